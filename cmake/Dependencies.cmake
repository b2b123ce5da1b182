find_package(Qt6 6.4 REQUIRED COMPONENTS
  Core Gui Widgets Network Concurrent DBus Svg SvgWidgets PrintSupport Pdf
  Multimedia TextToSpeech Test HttpServer)
find_package(QCoro6 REQUIRED COMPONENTS Core Network)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(SQLiteCpp REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(OpenSSL 3 REQUIRED)
# The test library's interface defines the build and source folders as
# strings (for a lookup of test data the tests do not use); they would put the
# clone's own path into every test unit and its precompiled header, and no two
# clones would then share a compiler-cache entry.
if(TARGET Qt6::Test)
  get_target_property(pv_qttest_defs Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
  list(FILTER pv_qttest_defs EXCLUDE REGEX "^QT_TESTCASE_(BUILD|SOURCE)DIR=")
  set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${pv_qttest_defs}")
endif()
find_package(Qt6Keychain REQUIRED)
find_package(ZXing REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(ARGON2 REQUIRED IMPORTED_TARGET libargon2)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
if(PV_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
qcoro_enable_coroutines()
