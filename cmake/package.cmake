# `cpack -G DEB` in a build folder (scripts/make-deb.sh does it all) makes
# the Debian package: the programs stripped, Depends computed from the
# shared libraries they link (and FluidSynth's, which they load), Recommends for what they look for at run time
# (a General MIDI SoundFont, the IPA Gothic font, GTK's file chooser).
set(TONE_PACKAGE_MAINTAINER "The tonewright authors <tonewright@example.org>"
    CACHE STRING "The packages' maintainer, name and address")

set(CPACK_PACKAGE_NAME tonewright)
set(CPACK_PACKAGE_VENDOR "The tonewright authors")
set(CPACK_PACKAGE_CONTACT "${TONE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "converters for the music of the KORVINE handheld")
set(CPACK_PACKAGE_DESCRIPTION
"tonewright turns a tune written as MML text into the binary SND file that
the KORVINE handheld plays and into a Standard MIDI File, and offers to
play it; toneback turns an SND file back into MML text and MIDI; tonekit
does both from the command line, for batches and build scripts.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# FluidSynth is loaded when something is played, not linked, so the computed
# list lacks it: the package that holds the library the programs load
# (platform/fluidsynth names it) is named here and the computed list follows.
get_property(playback_library GLOBAL PROPERTY TONE_PLAYBACK_LIBRARY)
if(playback_library)
  execute_process(COMMAND dpkg-query -S ${playback_library} OUTPUT_VARIABLE playback_owner ERROR_QUIET)
  if(playback_owner MATCHES "^([^:, ]+)")
    set(CPACK_DEBIAN_PACKAGE_DEPENDS ${CMAKE_MATCH_1})
  endif()
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "timgm6mb-soundfont | fluid-soundfont-gm | musescore-general-soundfont, fonts-ipafont-gothic, libgtk2.0-0")

# Debian's copyright file and changelog, which only the package holds.
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/debian/doc)
execute_process(COMMAND gzip -9 -n -c ${PROJECT_BINARY_DIR}/debian/changelog
                OUTPUT_FILE ${PROJECT_BINARY_DIR}/debian/doc/changelog.gz)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/debian/doc/copyright COPYONLY)
set(CPACK_INSTALLED_DIRECTORIES "${PROJECT_BINARY_DIR}/debian/doc;${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/tonewright")

set(CPACK_GENERATOR DEB)
include(CPack)
