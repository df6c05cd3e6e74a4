# Test helpers shared by every test folder.
#
# GL needs an X display: one Xvfb serves the whole ctest run (a fixture), and test programs find it
# through VORLUND_XVFB_DIR. Run alone, a test program starts a private Xvfb itself when it needs one.
set(VORLUND_XVFB_SH ${PROJECT_SOURCE_DIR}/scripts/xvfb.sh)
set(VORLUND_XVFB_DIR ${PROJECT_BINARY_DIR}/xvfb-state)

if(NOT TARGET vorlund_xvfb_fixture_defined)
  add_custom_target(vorlund_xvfb_fixture_defined)
  add_test(NAME xvfb_start COMMAND ${VORLUND_XVFB_SH} start ${VORLUND_XVFB_DIR})
  add_test(NAME xvfb_stop COMMAND ${VORLUND_XVFB_SH} stop ${VORLUND_XVFB_DIR})
  set_tests_properties(xvfb_start PROPERTIES FIXTURES_SETUP XVFB)
  set_tests_properties(xvfb_stop PROPERTIES FIXTURES_CLEANUP XVFB)
endif()

# One precompiled header serves every test program: gtest and the heaviest standard headers the tests
# use, parsed once instead of in each of some hundreds of test sources. Nothing of the project goes in:
# its headers' macros and definitions may differ between programs. The owner is a program of its own
# so that the header is compiled with exactly the flags of the test programs (-fPIE among them).
if(NOT TARGET vorlund_test_pch)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/vorlund_test_pch.cpp CONTENT "// Owns the test programs' precompiled header.\n")
  add_executable(vorlund_test_pch EXCLUDE_FROM_ALL ${PROJECT_BINARY_DIR}/vorlund_test_pch.cpp)
  target_link_libraries(vorlund_test_pch PRIVATE GTest::gtest GTest::gtest_main)
  target_precompile_headers(vorlund_test_pch PRIVATE
    <gtest/gtest.h> <cmath> <algorithm> <functional> <fstream> <deque> <filesystem>)
endif()

# vorlund_add_gtest(NAME SOURCES ... LIBS ... [GL] [PIXELS])
# ctest runs every test case in its own process, and every program whole as well (`<program>.whole`,
# all its cases in one process, as a developer runs it by hand): a fixture that leaves state behind
# fails there, so fixtures put back what they change.
# GL: the test uses the shared Xvfb of the run (llvmpipe).
# PIXELS: the test reads back what windows show. It runs with softpipe (llvmpipe reads back black
# front buffers after a swap) and on a private Xvfb that each test process starts itself (DISPLAY
# cleared, no shared server named), so that no other test's windows can cover its views.
function(vorlund_add_gtest name)
  cmake_parse_arguments(T "GL;PIXELS" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_precompile_headers(${name} REUSE_FROM vorlund_test_pch)
  # gtest_discover_tests cannot pass a list here: anything else a test needs comes as a compile definition.
  # NO_PRETTY_VALUES: a parameterised case is named by its name generator (or its index), never by a
  # dump of its parameter's bytes.
  set(env "VORLUND_XVFB_DIR=${VORLUND_XVFB_DIR}")
  # A case's process mostly starts the host, its display and the plug-in: a GL program run whole costs
  # about a fifth of its cases run one by one. The whole runs are the longest tests of the suite, so
  # they start first (COST) rather than end it alone.
  add_test(NAME ${name}.whole COMMAND ${name})
  # The sanitizers make a case three to five times slower; the longest whole run (121 symmetry cases)
  # took 2,800 s of a loaded 8-core machine under them against 520 s without.
  if(VORLUND_SANITIZE)
    set(slow 4)
  else()
    set(slow 1)
  endif()
  math(EXPR case_timeout "120 * ${slow}")
  math(EXPR pixel_timeout "240 * ${slow}")
  math(EXPR whole_timeout "1500 * ${slow}")
  math(EXPR plain_whole_timeout "300 * ${slow}")
  if(T_PIXELS)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
      PROPERTIES ENVIRONMENT "GALLIUM_DRIVER=softpipe" ENVIRONMENT_MODIFICATION "DISPLAY=unset:" TIMEOUT ${pixel_timeout})
    set_tests_properties(${name}.whole PROPERTIES ENVIRONMENT "GALLIUM_DRIVER=softpipe"
      ENVIRONMENT_MODIFICATION "DISPLAY=unset:" TIMEOUT ${whole_timeout} COST 1000 LABELS whole)
  elseif(T_GL)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
      PROPERTIES FIXTURES_REQUIRED XVFB ENVIRONMENT "${env}" TIMEOUT ${case_timeout})
    set_tests_properties(${name}.whole PROPERTIES FIXTURES_REQUIRED XVFB ENVIRONMENT "${env}" TIMEOUT ${whole_timeout}
      COST 1000 LABELS whole)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${case_timeout})
    set_tests_properties(${name}.whole PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${plain_whole_timeout} LABELS whole)
  endif()
endfunction()
