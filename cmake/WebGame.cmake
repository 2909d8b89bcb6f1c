# Link options of the page build of the game (included by src/CMakeLists.txt for emscripten).
set(web_dir ${CMAKE_SOURCE_DIR}/src/platform/backend/web)
set_target_properties(loopstage PROPERTIES SUFFIX ".js")
target_link_options(loopstage PRIVATE
  # Threads come from a pool started with the page: the decoders, the audio loader, the device
  # opener and the analytics sender (a thread that starts later would wait for the main loop).
  -sPTHREAD_POOL_SIZE=8
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=268435456 -sMAXIMUM_MEMORY=2147483648
  -sTOTAL_STACK=8388608
  -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','addRunDependency','removeRunDependency']"
  # What the page calls in the game (PageCalls.cpp; named here, as nothing in the game calls it).
  "-sEXPORTED_FUNCTIONS=['_main','_loopstage_locate','_loopstage_page_hidden']"
  -sENVIRONMENT=web,worker
  # Growing memory shared with threads costs JavaScript a check on each access to it (the game's JS
  # glue touches memory little); a fixed size large enough for every mode would be too much for phones.
  -Wno-pthreads-mem-growth
  "SHELL:--js-library ${web_dir}/PageLibrary.js"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/src/platform/net/web/PageHttp.js"
  "SHELL:--pre-js ${web_dir}/PagePre.js")
set(web_link_inputs ${web_dir}/PageLibrary.js ${web_dir}/PagePre.js ${CMAKE_SOURCE_DIR}/src/platform/net/web/PageHttp.js)
if(LOOPSTAGE_WEB_DATA_JS)
  # The loader of the first data, so the page loads one script.
  target_link_options(loopstage PRIVATE "SHELL:--pre-js ${LOOPSTAGE_WEB_DATA_JS}")
  list(APPEND web_link_inputs ${LOOPSTAGE_WEB_DATA_JS})
endif()
set_target_properties(loopstage PROPERTIES LINK_DEPENDS "${web_link_inputs}")
