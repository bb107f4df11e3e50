# Precompiled headers: the standard library and the JSON library are parsed once per target
# instead of once per file, which is most of a clean build's time. Off for the web and fuzzer
# builds (other compilers, other flags), and with -DPERCH_PCH=OFF.
option(PERCH_PCH "Precompile the headers every file includes" ON)
if(EMSCRIPTEN OR PERCH_FUZZ)
  set(PERCH_PCH OFF)
endif()

set(PERCH_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <cstdio> <filesystem> <functional> <map> <memory>
  <optional> <set> <string> <string_view> <unordered_map> <utility> <vector>
  <nlohmann/json.hpp>)

# perch_precompile(TARGET [HEADERS...]): the common headers (and any given) precompiled for TARGET.
# GCC 12 inlines std::string's copies differently through a precompiled header and then warns of
# out-of-bounds copies in plain string concatenation (known false positives of that compiler),
# so those warnings are off where the headers are precompiled.
function(perch_precompile target)
  if(PERCH_PCH)
    target_precompile_headers(${target} PRIVATE ${PERCH_PCH_HEADERS} ${ARGN})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overread -Wno-stringop-overflow)
    endif()
  endif()
endfunction()
