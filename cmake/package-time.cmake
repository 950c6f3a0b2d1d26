# Read by cpack before it makes the packages (CPACK_PROJECT_CONFIG_FILE in
# cmake/package.cmake). cpack dates the files and archive members of a
# package by SOURCE_DATE_EPOCH where it is set, and by the clock otherwise,
# so that two runs would differ: unless the environment names a time, the
# time is that of the last commit of the sources packaged.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C ${CPACK_TONE_SOURCE_DIR} log -1 --format=%ct
                  OUTPUT_VARIABLE last_commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(last_commit MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} ${last_commit})
  else()
    message(WARNING "No commit to date the packages by: set SOURCE_DATE_EPOCH for packages that do not change")
  endif()
endif()
