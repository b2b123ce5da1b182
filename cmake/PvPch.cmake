# Precompiled headers, shared.
# Every target of one kind reuses a single precompiled header instead of
# building its own copy: each copy costs 150-200 MB of disk and a compile of
# the Qt, JSON and coroutine headers, and thirty of them filled CI's disk.
# A kind's header is built by a small target of its own (pv_pch_<kind>) that
# links only the interface libraries whose flags every user of the kind has,
# so no user waits for another library to be built before its own compiles.

set(PV_COMMON_PCH
  <QtCore/QObject> <QtCore/QString> <QtCore/QDateTime> <QtCore/QPointer>
  <nlohmann/json.hpp> <qcoro/qcorotask.h>
  <string> <vector> <optional> <functional> <memory>)
# The layers that paint (ui, services, features, app and their tests) also
# share the widget and painting headers nearly every one of their files uses.
set(PV_UI_PCH ${PV_COMMON_PCH}
  <QtWidgets/QWidget> <QtWidgets/QBoxLayout> <QtWidgets/QApplication>
  <QtWidgets/QScrollArea> <QtWidgets/QLineEdit> <QtWidgets/QLabel>
  <QtGui/QPainter> <QtGui/QPainterPath> <QtGui/QFontMetrics> <QtGui/QColor>
  <QtGui/QMouseEvent> <QtGui/QKeyEvent> <QtCore/QList> <QtCore/QVariant>)

set(PV_PCH_LIB_DEPS Qt6::Core Qt6::Gui Qt6::Network Qt6::Concurrent
    QCoro6::Core nlohmann_json::nlohmann_json)
set(PV_PCH_TEST_DEPS ${PV_PCH_LIB_DEPS} Qt6::Widgets Qt6::Test GTest::gtest GTest::gmock)

# pv_precompile(<target> <kind>): kind is one of lib_common, lib_ui,
# test_common, test_ui.
function(pv_precompile target kind)
  set(donor pv_pch_${kind})
  if(NOT TARGET ${donor})
    if(kind STREQUAL "lib_common")
      set(headers ${PV_COMMON_PCH})
      set(deps ${PV_PCH_LIB_DEPS})
    elseif(kind STREQUAL "lib_ui")
      set(headers ${PV_UI_PCH})
      set(deps ${PV_PCH_LIB_DEPS} Qt6::Widgets)
    elseif(kind STREQUAL "test_common")
      set(headers <gtest/gtest.h> ${PV_COMMON_PCH})
      set(deps ${PV_PCH_TEST_DEPS})
    elseif(kind STREQUAL "test_ui")
      set(headers <gtest/gtest.h> ${PV_UI_PCH})
      set(deps ${PV_PCH_TEST_DEPS})
    else()
      message(FATAL_ERROR "pv_precompile(${target}): unknown kind ${kind}")
    endif()
    set(unit "${CMAKE_BINARY_DIR}/pch/${donor}.cpp")
    file(WRITE "${unit}" "// builds the shared precompiled header of its kind\n")
    add_library(${donor} OBJECT "${unit}")
    set_target_properties(${donor} PROPERTIES AUTOMOC OFF PV_UNITY OFF)
    target_link_libraries(${donor} PRIVATE ${deps})
    target_compile_options(${donor} PRIVATE ${PV_WARNINGS})
    target_precompile_headers(${donor} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()
