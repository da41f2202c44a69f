# Warnings on, and floating point exactly as written: no contraction into FMA,
# no reassociation. Extended precision is the x87 80-bit long double.
if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
  message(FATAL_ERROR "The analysis relies on the x87 80-bit long double of x86-64")
endif()

add_compile_options(-Wall -Wextra -ffp-contract=off -fno-fast-math)

# Compile options for a target built a second time under the sanitizers.
set(QUORVEL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
