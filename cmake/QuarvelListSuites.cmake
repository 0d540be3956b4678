# Run after each test executable is linked: asks it for its tests and writes the ctest file
# that registers one ctest test per test suite, "<executable>.<suite>", running the suite's
# cases in one process. A process per case spent most of the test time starting programs
# under the sanitizers; a suite still runs beside the others, and ctest's log of a failed
# suite names the failed case (the test program prints it).
#
# Variables: TEST_EXECUTABLE, TEST_TARGET, TEST_WORKING_DIRECTORY, CTEST_FILE, LONG_SUITES
# (suite names joined by "|": they start first, so they do not end the run alone).
cmake_minimum_required(VERSION 3.25)

execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${TEST_WORKING_DIRECTORY}"
  TIMEOUT 60
  RESULT_VARIABLE result
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  file(REMOVE "${CTEST_FILE}")
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}\n${errors}")
endif()

# Suites are the lines "Suite.", "Prefix/Suite." or "Suite/0.  # TypeParam = ..."; the
# indented lines below them are their cases.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
# A suite that hangs (a box no scripted answer reaches) fails alone instead of holding the
# whole run until CI gives up. The bound is the outer safety net only and must outlast a
# suite on a busy machine: beside a load of twice the cores and other builds, under the
# sanitizers, a suite that starts the programs many times took more than ten minutes (one
# case of the kernel's process tests alone 524 s), others up to four.
set(SUITE_TIMEOUT 1800)
set(LONG_SUITE_TIMEOUT 3600)
set(content "# Written by cmake/QuarvelListSuites.cmake after ${TEST_TARGET} was linked.\n")
set(count 0)
foreach(line IN LISTS lines)
  # Anything else (gtest_main's greeting) is not a suite.
  if(NOT line MATCHES "^([^ \t#]+)\\.([ \t]+#.*)?$")
    continue()
  endif()
  set(suite "${CMAKE_MATCH_1}")
  if(suite MATCHES "^DISABLED_")
    continue()
  endif()
  set(test_name "${TEST_TARGET}.${suite}")
  string(APPEND content
    "add_test([==[${test_name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${test_name}]==] PROPERTIES WORKING_DIRECTORY [==[${TEST_WORKING_DIRECTORY}]==] TIMEOUT ${SUITE_TIMEOUT})\n")
  if("|${LONG_SUITES}|" MATCHES "\\|${suite}\\|")
    string(APPEND content "set_tests_properties([==[${test_name}]==] PROPERTIES COST 1000 TIMEOUT ${LONG_SUITE_TIMEOUT})\n")
  endif()
  math(EXPR count "${count} + 1")
endforeach()
if(count EQUAL 0)
  # A test program without tests still runs once, so a broken one fails.
  string(APPEND content
    "add_test([==[${TEST_TARGET}]==] [==[${TEST_EXECUTABLE}]==])\n"
    "set_tests_properties([==[${TEST_TARGET}]==] PROPERTIES WORKING_DIRECTORY [==[${TEST_WORKING_DIRECTORY}]==] TIMEOUT ${SUITE_TIMEOUT})\n")
endif()
file(WRITE "${CTEST_FILE}" "${content}")
