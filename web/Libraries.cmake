# The web build's libraries, made from Debian's source packages by scripts/web/libraries.sh into
# PERCH_WEB_PREFIX, under the target names the native build gets from its packages. Nothing here
# looks in /usr/include: the web compiler sees only its own sysroot and this prefix.
set(PERCH_WEB_PREFIX "" CACHE PATH "Folder of the web libraries (made by scripts/web.sh)")
if(NOT EXISTS "${PERCH_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "PERCH_WEB_PREFIX=\"${PERCH_WEB_PREFIX}\" holds no web libraries; build with scripts/web.sh")
endif()
set(_lib "${PERCH_WEB_PREFIX}/lib")
set(_inc "${PERCH_WEB_PREFIX}/include")

function(perch_web_library name)
  cmake_parse_arguments(L "" "" "INCLUDE;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDE}"
                                           INTERFACE_LINK_LIBRARIES "${L_LINK}")
endfunction()

perch_web_library(box2d::box2d INCLUDE "${_inc}" LINK "${_lib}/libbox2d.a")
perch_web_library(SQLite::SQLite3 INCLUDE "${_inc}" LINK "${_lib}/libsqlite3.a")
perch_web_library(nlohmann_json::nlohmann_json INCLUDE "${_inc}")
perch_web_library(CLI11::CLI11 INCLUDE "${_inc}")
perch_web_library(PkgConfig::SDL2 INCLUDE "${_inc}/SDL2;${_inc}"
  LINK "${_lib}/libSDL2_ttf.a;${_lib}/libfreetype.a;${_lib}/libSDL2_image.a;${_lib}/libSDL2.a")
# OpenAL is emscripten's own, on WebAudio.
perch_web_library(PkgConfig::OPENAL LINK "-lopenal")

# C++20 coroutines through libc++ 13's experimental header (see web/compat/coroutine).
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/compat")
# Exceptions as WebAssembly instructions: smaller and faster than JavaScript-emulated ones.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
