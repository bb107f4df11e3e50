# The web build's programs, from the same libraries as the native one:
# - perch.js + perch.wasm + perch.data: the game in a browser page (web/index.html), its content
#   packed into perch.data, its saves on IndexedDB;
# - perch-node.js: the command line under node with the machine's files (the headless
#   playthrough, compared with the native build's).
set(PERCH_WEB_LINK -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=2MB)

# Only what the game loads: the scenes (compacted), templates and the two fonts; the sounds are
# made in the page.
set(PERCH_WEB_PACKAGE "${CMAKE_BINARY_DIR}/package")
file(GLOB_RECURSE PERCH_WEB_CONTENT CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/scenes/* ${CMAKE_SOURCE_DIR}/assets/resources/*)
# The fonts go cut to the characters the game shows (web/fonts.mjs), under their own paths.
set(PERCH_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
add_custom_command(OUTPUT "${PERCH_WEB_PACKAGE}/stamp"
  COMMAND node "${CMAKE_SOURCE_DIR}/web/pack.mjs" "${CMAKE_SOURCE_DIR}/assets" "${PERCH_WEB_PACKAGE}"
  COMMAND node "${CMAKE_SOURCE_DIR}/web/fonts.mjs" "${PERCH_WEB_PACKAGE}/assets" "${PERCH_WEB_PACKAGE}/fonts" ${PERCH_FONTS}
  COMMAND ${CMAKE_COMMAND} -E touch "${PERCH_WEB_PACKAGE}/stamp"
  DEPENDS ${PERCH_WEB_CONTENT} "${CMAKE_SOURCE_DIR}/web/pack.mjs" "${CMAKE_SOURCE_DIR}/web/fonts.mjs"
  COMMENT "Packing the game's content for the web")
add_custom_target(perch_web_package DEPENDS "${PERCH_WEB_PACKAGE}/stamp")

set(PERCH_SITE "${CMAKE_BINARY_DIR}/site")
add_executable(perch src/app/main.cpp)
add_dependencies(perch perch_web_package)
set_target_properties(perch PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PERCH_SITE}")
target_link_libraries(perch PRIVATE ${PERCH_GAME_LIBS})
# (SHELL: keeps each repeated flag: CMake folds repeats of one option otherwise.)
set(_preload "SHELL:--preload-file ${PERCH_WEB_PACKAGE}/assets@/assets")
foreach(font ${PERCH_FONTS})
  get_filename_component(_font_name "${font}" NAME)
  list(APPEND _preload "SHELL:--preload-file ${PERCH_WEB_PACKAGE}/fonts/${_font_name}@${font}")
endforeach()
target_link_options(perch PRIVATE ${PERCH_WEB_LINK} -sENVIRONMENT=web -lidbfs.js -sFORCE_FILESYSTEM=1
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 "-sEXPORTED_FUNCTIONS=['_main','_perch_back','_perch_command']" "-sEXPORTED_RUNTIME_METHODS=['ccall']"
  --pre-js "${CMAKE_SOURCE_DIR}/web/pre.js" "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/save-lock.js" ${_preload})
set_property(TARGET perch APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js" "${CMAKE_SOURCE_DIR}/web/save-lock.js")

# The page, the files' hashed names and the compressed copies of what it loads (web/site.mjs).
# (A change to the page relinks, so that the site is written again.)
file(GLOB PERCH_PAGE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/page/*)
set_property(TARGET perch APPEND PROPERTY LINK_DEPENDS ${PERCH_PAGE} "${CMAKE_SOURCE_DIR}/web/site.mjs")
add_custom_command(TARGET perch POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${PERCH_PAGE} "${PERCH_SITE}/"
  COMMAND node "${CMAKE_SOURCE_DIR}/web/site.mjs" "${PERCH_SITE}"
  COMMENT "Writing the page, its files' hashed names and their compressed copies")

add_executable(perch-node src/app/main.cpp)
target_link_libraries(perch-node PRIVATE ${PERCH_GAME_LIBS})
target_link_options(perch-node PRIVATE ${PERCH_WEB_LINK} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
  --pre-js "${CMAKE_SOURCE_DIR}/web/node-pre.js")
set_property(TARGET perch-node APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/node-pre.js")
