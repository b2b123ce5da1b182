# The file codecs have their own test executable and label: their suites run
# external readers (unzip, Python's zipfile, csv and openpyxl, xmllint) and
# compare the inflater with zlib, which only tests and benchmarks link.
find_package(ZLIB REQUIRED)
set(PV_CODECS_TEST_DIR "${CMAKE_CURRENT_LIST_DIR}")
file(GLOB pv_codecs_test_srcs CONFIGURE_DEPENDS "${PV_CODECS_TEST_DIR}/*.cpp" "${PV_CODECS_TEST_DIR}/*.h")
list(FILTER pv_codecs_test_srcs EXCLUDE REGEX "/interop_[^/]*\\.cpp$")
add_executable(pv_codecs_tests ${pv_codecs_test_srcs})
target_link_libraries(pv_codecs_tests PRIVATE pv_test_support pv_core ZLIB::ZLIB)
target_compile_options(pv_codecs_tests PRIVATE ${PV_WARNINGS})
target_include_directories(pv_codecs_tests PRIVATE "${PROJECT_SOURCE_DIR}/tests")
pv_precompile(pv_codecs_tests test_common)
add_dependencies(pv_codecs_tests pv-codec)
add_test(NAME pv_codecs_tests COMMAND pv_codecs_tests --gtest_brief=1)
set_tests_properties(pv_codecs_tests PROPERTIES
  LABELS codecs
  TIMEOUT 900
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PV_SOURCE_DIR=${PROJECT_SOURCE_DIR};PV_CODEC_TOOL=$<TARGET_FILE:pv-codec>")

# Round trips through LibreOffice: skipped without soffice.
file(GLOB pv_codecs_interop_srcs CONFIGURE_DEPENDS "${PV_CODECS_TEST_DIR}/interop_*.cpp")
if(pv_codecs_interop_srcs)
  add_executable(pv_codecs_interop_tests ${pv_codecs_interop_srcs} "${PV_CODECS_TEST_DIR}/codec_test_support.cpp")
  target_link_libraries(pv_codecs_interop_tests PRIVATE pv_test_support pv_core)
  target_compile_options(pv_codecs_interop_tests PRIVATE ${PV_WARNINGS})
  target_include_directories(pv_codecs_interop_tests PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  add_test(NAME pv_codecs_interop_tests COMMAND pv_codecs_interop_tests --gtest_brief=1)
  set_tests_properties(pv_codecs_interop_tests PROPERTIES
    LABELS interop
    TIMEOUT 900
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PV_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endif()

# The readers once more under AddressSanitizer and UndefinedBehaviorSanitizer:
# the codec sources and the damaged-input suite only, built on their own so
# that nothing else needs the instrumented runtime.
option(PV_CODECS_SANITIZE "Run the codec damage suite under ASan/UBSan" ON)
if(PV_CODECS_SANITIZE)
  file(GLOB pv_codecs_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/core/codecs/*.cpp")
  add_executable(pv_codecs_sanitized_tests ${pv_codecs_sources}
    "${PV_CODECS_TEST_DIR}/codec_damage_test.cpp" "${PV_CODECS_TEST_DIR}/codec_test_support.cpp")
  target_include_directories(pv_codecs_sanitized_tests PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(pv_codecs_sanitized_tests PRIVATE Qt6::Core nlohmann_json::nlohmann_json QCoro6::Core
    GTest::gtest GTest::gtest_main)
  set(pv_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_compile_options(pv_codecs_sanitized_tests PRIVATE ${PV_WARNINGS} ${pv_san} -O1)
  target_link_options(pv_codecs_sanitized_tests PRIVATE ${pv_san})
  target_compile_definitions(pv_codecs_sanitized_tests PRIVATE PV_CODECS_SANITIZED)
  add_test(NAME pv_codecs_sanitized_tests COMMAND pv_codecs_sanitized_tests --gtest_brief=1)
  set_tests_properties(pv_codecs_sanitized_tests PROPERTIES
    LABELS codecs
    TIMEOUT 900
    ENVIRONMENT "PV_SOURCE_DIR=${PROJECT_SOURCE_DIR};ASAN_OPTIONS=detect_leaks=0")
endif()
