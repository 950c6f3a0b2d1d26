# `cpack -G DEB` in a build folder (scripts/make-deb.sh does it all) makes
# the Debian packages, one per install component (cmake/install.cmake):
# - tonekit: the command line alone, with the documentation, the examples
#   and the file types. It links only the C library; FluidSynth, which it
#   loads to play or render, and a SoundFont are recommended.
# - tonewright: the two desktop programs, their manual pages, desktop
#   entries, AppStream descriptions and icon. It depends on tonekit of the
#   same version, for the documentation and the file types its entries
#   name, and on FLTK, X and FluidSynth.
# The programs are stripped; Depends is computed from the shared libraries
# they link. Two runs over the same build give the same bytes (see the
# timestamps below).
set(TONE_PACKAGE_MAINTAINER "The tonewright authors <tonewright@example.org>"
    CACHE STRING "The packages' maintainer, name and address")

set(CPACK_PACKAGE_NAME tonewright)
set(CPACK_PACKAGE_VENDOR "The tonewright authors")
set(CPACK_PACKAGE_CONTACT "${TONE_PACKAGE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL tonekit)
if(TARGET tonewright)
  list(APPEND CPACK_COMPONENTS_ALL desktop)
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_TONEKIT_PACKAGE_NAME tonekit)
set(CPACK_COMPONENT_TONEKIT_DESCRIPTION
"command-line converters for the music of the KORVINE handheld
tonekit turns a tune written as MML text into the binary SND file that
the KORVINE handheld plays and into a Standard MIDI File, turns SND files
back into MML text, checks, normalizes and verifies tunes, and plays them,
for batches and build scripts. The desktop programs are in the package
tonewright.")

set(CPACK_DEBIAN_DESKTOP_PACKAGE_NAME tonewright)
set(CPACK_COMPONENT_DESKTOP_DEPENDS tonekit)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_DESKTOP_DESCRIPTION
"converters for the music of the KORVINE handheld, for the desktop
tonewright turns a tune written as MML text into the binary SND file that
the KORVINE handheld plays and into a Standard MIDI File, and offers to
play it; toneback turns an SND file back into MML text and MIDI. Both are
offered by file managers for their files. The command line is in the
package tonekit.")

# FluidSynth is loaded when something is played, not linked, so the computed
# list lacks it: the package that holds the library the programs load
# (platform/fluidsynth names it) is named here. The desktop programs depend
# on it (their window plays), tonekit only recommends it (converting needs
# none of it).
get_property(playback_library GLOBAL PROPERTY TONE_PLAYBACK_LIBRARY)
set(tone_soundfonts "timgm6mb-soundfont | fluid-soundfont-gm | musescore-general-soundfont")
set(CPACK_DEBIAN_TONEKIT_PACKAGE_RECOMMENDS ${tone_soundfonts})
if(playback_library)
  execute_process(COMMAND dpkg-query -S ${playback_library} OUTPUT_VARIABLE playback_owner ERROR_QUIET)
  if(playback_owner MATCHES "^([^:, ]+)")
    set(CPACK_DEBIAN_DESKTOP_PACKAGE_DEPENDS ${CMAKE_MATCH_1})
    set(CPACK_DEBIAN_TONEKIT_PACKAGE_RECOMMENDS "${CMAKE_MATCH_1}, ${tone_soundfonts}")
  endif()
endif()
set(CPACK_DEBIAN_DESKTOP_PACKAGE_RECOMMENDS "${tone_soundfonts}, fonts-ipafont-gothic, libgtk2.0-0")

# Debian's copyright file and changelog, in each package's own folder under
# share/doc, installed only where a package is made.
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/debian/doc)
execute_process(COMMAND ${GZIP} -9 -n -c ${PROJECT_BINARY_DIR}/debian/changelog
                OUTPUT_FILE ${PROJECT_BINARY_DIR}/debian/doc/changelog.gz)
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER ${component} upper)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/debian/doc/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME}
          COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()

# Reproducible: cpack dates every file and archive member by
# SOURCE_DATE_EPOCH, which is the time of the last commit unless the
# environment sets it (cmake/package-time.cmake, read by cpack itself).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package-time.cmake)
set(CPACK_TONE_SOURCE_DIR ${PROJECT_SOURCE_DIR})

set(CPACK_GENERATOR DEB)
include(CPack)
