# Run by CPack after it installs the package's files and before it packs them: in a Debian package
# a game's program lives in /usr/games. From there too it finds its assets in ../share/perch.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/usr/bin/perch")
foreach(program ${programs})
  get_filename_component(bin "${program}" DIRECTORY)
  get_filename_component(usr "${bin}" DIRECTORY)
  file(MAKE_DIRECTORY "${usr}/games")
  file(RENAME "${program}" "${usr}/games/perch")
  file(REMOVE_RECURSE "${bin}")
  # (CPack strips the program already; the compiler's notes and comment go too, as dh_strip does.)
  execute_process(COMMAND strip --remove-section=.comment --remove-section=.note "${usr}/games/perch"
    RESULT_VARIABLE stripped)
  if(NOT stripped EQUAL 0)
    message(FATAL_ERROR "strip failed on ${usr}/games/perch")
  endif()
endforeach()
if(NOT programs)
  message(FATAL_ERROR "no usr/bin/perch under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
