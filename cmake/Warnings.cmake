# Every warning the compiler offers that is useful for this code base.
add_library(loopstage_warnings INTERFACE)
target_compile_options(loopstage_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough
  -Wmisleading-indentation -Wduplicated-cond -Wlogical-op)
if(LOOPSTAGE_WERROR)
  target_compile_options(loopstage_warnings INTERFACE -Werror)
endif()

if(LOOPSTAGE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
