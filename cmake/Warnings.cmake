# Every warning the compiler offers that is useful for this code base.
add_library(loopstage_warnings INTERFACE)
target_compile_options(loopstage_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough -Wmisleading-indentation)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(loopstage_warnings INTERFACE -Wduplicated-cond -Wlogical-op)
else()
  # clang (the fuzz tree): class/struct mismatches only matter to the Microsoft ABI.
  target_compile_options(loopstage_warnings INTERFACE -Wno-mismatched-tags)
endif()
# GCC 12 reports false -Wrestrict overlaps inside libstdc++'s inlined string copies at -O3
# (for example "text" + std::string), so that one diagnostic stays a warning there. The
# optimiser's -Wnull-dereference guesses are left out for the same reason: at -O3 it flags
# every inlined reference return; the sanitizer build checks real null dereferences at run time.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(loopstage_warnings INTERFACE -Wno-error=restrict)
endif()
if(LOOPSTAGE_WERROR)
  target_compile_options(loopstage_warnings INTERFACE -Werror)
endif()

if(LOOPSTAGE_SANITIZE)
  # GCC's "undefined" leaves out float-to-int overflow; data read from files can cause it.
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

# The fuzz tree: every library instrumented for libFuzzer, with the same sanitizers.
if(LOOPSTAGE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "LOOPSTAGE_FUZZ needs clang (CXX=clang++)")
  endif()
  # clang 14 cannot emit its function-type check in coroutines together with the fuzzer's
  # coverage ("Cannot represent a difference across sections"), so that one check is left out.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# The hardening Debian builds its packages with: a position-independent binary, fortified libc
# calls, stack protection and a read-only, immediately bound relocation table. Left out of the
# sanitizer and fuzz trees, where the sanitizers replace the fortified calls, and out of the web
# build: WebAssembly has neither native stacks to guard nor a relocation table.
if(NOT LOOPSTAGE_SANITIZE AND NOT LOOPSTAGE_FUZZ AND NOT EMSCRIPTEN)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
  add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection)
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>")
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
