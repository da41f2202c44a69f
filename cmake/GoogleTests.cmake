# Registers the GoogleTest cases of a test executable with ctest, each named
# <PREFIX><suite>.<case>, with the NAME=VALUE pairs of ENVIRONMENT set while
# it runs.
#
# In the asan build a sanitizer's first finding ends the test with its stack,
# and leaks are findings too, except those the file LEAK_SUPPRESSIONS names.
# ASAN_OPTIONS adds options (colon-separated) to those; NOT_SANITIZED names
# the cases (<suite>.<case>) that cannot run under the sanitizers, which the
# asan build leaves out.
#
#   quorvel_add_google_tests(<target> [PREFIX <prefix>] [ENVIRONMENT <NAME=VALUE>...]
#                            [LEAK_SUPPRESSIONS <file>] [ASAN_OPTIONS <options>]
#                            [NOT_SANITIZED <case>...])
include(GoogleTest)

function(quorvel_add_google_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX;LEAK_SUPPRESSIONS;ASAN_OPTIONS"
                        "ENVIRONMENT;NOT_SANITIZED")
  set(environment ${arg_ENVIRONMENT})
  set(filter)
  if(QUORVEL_SANITIZE)
    set(asan_options detect_leaks=1:abort_on_error=1)
    if(arg_ASAN_OPTIONS)
      string(APPEND asan_options :${arg_ASAN_OPTIONS})
    endif()
    list(APPEND environment "ASAN_OPTIONS=${asan_options}" "UBSAN_OPTIONS=print_stacktrace=1")
    if(arg_LEAK_SUPPRESSIONS)
      list(APPEND environment "LSAN_OPTIONS=suppressions=${arg_LEAK_SUPPRESSIONS}")
    endif()
    if(arg_NOT_SANITIZED)
      list(JOIN arg_NOT_SANITIZED ":" left_out)
      set(filter TEST_FILTER "-${left_out}")
    endif()
  endif()
  gtest_discover_tests(${target} TEST_PREFIX "${arg_PREFIX}" DISCOVERY_TIMEOUT 120 ${filter})
  # gtest_discover_tests would hand a list-valued property on as separate
  # arguments, which keeps only its first pair; so a script of our own, read
  # by ctest after the discovered tests (named in <target>_TESTS), sets it.
  if(environment)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
    file(WRITE ${script}
         "if(${target}_TESTS)\n"
         "  set_tests_properties(\${${target}_TESTS}\n"
         "                       PROPERTIES ENVIRONMENT [==[${environment}]==])\n"
         "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
  endif()
endfunction()
