# Registers the GoogleTest cases of a test executable with ctest, each named
# <PREFIX><suite>.<case>, with the NAME=VALUE pairs of ENVIRONMENT set while
# it runs. In the asan build a sanitizer's first finding ends the test with
# its stack, and leaks are findings too, except those the file
# LEAK_SUPPRESSIONS names.
#
#   quorvel_add_google_tests(<target> [PREFIX <prefix>] [ENVIRONMENT <NAME=VALUE>...]
#                            [LEAK_SUPPRESSIONS <file>])
include(GoogleTest)

function(quorvel_add_google_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX;LEAK_SUPPRESSIONS" "ENVIRONMENT")
  set(environment ${arg_ENVIRONMENT})
  if(QUORVEL_SANITIZE)
    list(APPEND environment "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1"
         "UBSAN_OPTIONS=print_stacktrace=1")
    if(arg_LEAK_SUPPRESSIONS)
      list(APPEND environment "LSAN_OPTIONS=suppressions=${arg_LEAK_SUPPRESSIONS}")
    endif()
  endif()
  set(properties)
  if(environment)
    set(properties PROPERTIES ENVIRONMENT "${environment}")
  endif()
  gtest_discover_tests(${target} TEST_PREFIX "${arg_PREFIX}" DISCOVERY_TIMEOUT 120 ${properties})
endfunction()
