# The browser build (emcmake): the libraries come from build-web/prefix, where scripts/web built
# them from Debian's source packages; header-only libraries are Debian's own headers. The
# targets carry the same names as the desktop's, so the folders' CMakeLists are the same.
set(LOOPSTAGE_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the libraries built for the web")
set(LOOPSTAGE_WEB_DATA_JS "" CACHE FILEPATH "The loader of the packed first data, linked in front of the game")
if(NOT LOOPSTAGE_WEB_PREFIX)
  message(FATAL_ERROR "The web build is configured by scripts/web (LOOPSTAGE_WEB_PREFIX is not set)")
endif()
set(LOOPSTAGE_TESTS OFF CACHE BOOL "" FORCE)
set(LOOPSTAGE_BENCH OFF CACHE BOOL "" FORCE)
set(LOOPSTAGE_FUZZ OFF CACHE BOOL "" FORCE)

# Threads (the decoding and loading workers) need shared memory, so every object is built with
# -pthread; exceptions are caught by the game (JSON readers, file system calls).
set(web_compile -pthread -fexceptions)
add_compile_options(${web_compile})
# Small stand-ins for what emscripten's headers lack (see the files).
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web/include)
# That library's coroutines are the TS's, the only ones it has: clang notes it at every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-pthread -fexceptions)

# Debian's header-only libraries, seen through a folder of their own so that no other host
# header can shadow emscripten's C library.
set(web_headers ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(dir glm nlohmann stb)
  if(NOT EXISTS ${web_headers}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${web_headers}/${dir} SYMBOLIC)
  endif()
endforeach()

set(web_lib ${LOOPSTAGE_WEB_PREFIX}/lib)
set(web_inc ${LOOPSTAGE_WEB_PREFIX}/include)

function(web_target name)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(arg_INCLUDES)
    target_include_directories(${name} SYSTEM INTERFACE ${arg_INCLUDES})
  endif()
  if(arg_LIBS)
    target_link_libraries(${name} INTERFACE ${arg_LIBS})
  endif()
  if(arg_OPTIONS)
    target_link_options(${name} INTERFACE ${arg_OPTIONS})
  endif()
endfunction()

web_target(Threads::Threads)
web_target(PkgConfig::SDL2 INCLUDES ${web_inc}/SDL2 LIBS ${web_lib}/libSDL2.a)
web_target(PkgConfig::SDL2TTF INCLUDES ${web_inc}/SDL2 ${web_inc}/freetype2
           LIBS ${web_lib}/libSDL2_ttf.a ${web_lib}/libfreetype.a)
# The page's first data holds the fonts at the path the game falls back to: no fontconfig.
web_target(PkgConfig::FONTCONFIG)
web_target(PkgConfig::SNDFILE INCLUDES ${web_inc}
           LIBS ${web_lib}/libsndfile.a ${web_lib}/libFLAC.a ${web_lib}/libvorbisenc.a ${web_lib}/libvorbis.a
                ${web_lib}/libopus.a ${web_lib}/libogg.a)
# WebGL 2 is OpenGL ES 3.0: the GL headers are emscripten's, no loader is needed.
web_target(PkgConfig::EPOXY OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
# The page sends its HTTP requests with the browser's fetch (platform/net/web).
web_target(PkgConfig::CURL)
web_target(nlohmann_json::nlohmann_json INCLUDES ${web_headers})
web_target(glm::glm INCLUDES ${web_headers})
add_library(loopstage_bullet INTERFACE)
target_include_directories(loopstage_bullet SYSTEM INTERFACE ${web_inc}/bullet)
target_link_libraries(loopstage_bullet INTERFACE ${web_lib}/libBulletCollision.a ${web_lib}/libLinearMath.a)

# stb's decoders and PNG writer, compiled here (Debian ships them built only for the host).
add_library(loopstage_web_stb STATIC ${CMAKE_SOURCE_DIR}/cmake/web/StbImage.c)
target_include_directories(loopstage_web_stb SYSTEM PUBLIC ${web_headers} ${web_headers}/stb)
web_target(PkgConfig::STB LIBS loopstage_web_stb)
