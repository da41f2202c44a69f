# Warnings on everywhere. Extended precision is the x87 80-bit long double.
if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
  message(FATAL_ERROR "The analysis relies on the x87 80-bit long double of x86-64")
endif()

add_compile_options(-Wall -Wextra)

# Floating point exactly as written for a target whose results must stay bit
# for bit: no contraction into FMA, no reassociation. Only the target's own
# sources get the flags; apply it to every target that compiles code doing the
# engine's long double arithmetic.
function(quorvel_exact_arithmetic target)
  target_compile_options(${target} PRIVATE -ffp-contract=off -fno-fast-math)
endfunction()

# The asan preset: every target of the build compiled and linked under
# AddressSanitizer and UBSan, optimised lightly so that the stacks stay readable.
if(QUORVEL_SANITIZE)
  set(sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  add_compile_options(${sanitizer_flags} -O1 -g)
  add_link_options(${sanitizer_flags})
endif()
