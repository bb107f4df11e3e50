# The package's version, from the repository: a tag vX.Y.Z on the commit gives X.Y.Z; otherwise the
# project's version with the commit's date and short hash (0.1.0+git20261231.95317ae), so two
# builds of different commits never share a version. Outside a git checkout: the project's version.
# The commit's time also dates the release, so the same commit builds the same files.
set(PERCH_PACKAGE_VERSION "${PROJECT_VERSION}")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${CMAKE_SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" describe --tags --exact-match --match "v[0-9]*"
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}" OUTPUT_VARIABLE tag RESULT_VARIABLE tagged
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct.%h
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}" OUTPUT_VARIABLE stamp RESULT_VARIABLE logged
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(logged EQUAL 0 AND stamp MATCHES "^([0-9]+)\\.([0-9a-f]+)$")
    set(commit_time "${CMAKE_MATCH_1}")
    set(commit_hash "${CMAKE_MATCH_2}")
    if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
      set(ENV{SOURCE_DATE_EPOCH} "${commit_time}")
    endif()
    if(tagged EQUAL 0 AND tag MATCHES "^v([0-9][0-9A-Za-z.+~-]*)$")
      set(PERCH_PACKAGE_VERSION "${CMAKE_MATCH_1}")
    else()
      string(TIMESTAMP commit_day "%Y%m%d" UTC)
      set(PERCH_PACKAGE_VERSION "${PROJECT_VERSION}+git${commit_day}.${commit_hash}")
    endif()
  endif()
endif()
