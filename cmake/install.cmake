# What `cmake --install` puts beside the programs (apps/ installs those and
# their desktop entries): the manual pages, the icon, the completion of
# tonekit, and under share/doc the README, the licence, the MML reference
# and the example tunes. `cmake --install build --strip` strips the programs.
include(GNUInstallDirs)

# Manual pages, compressed as manual readers and packages expect them.
find_program(GZIP gzip REQUIRED)
file(GLOB tone_man_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.1)
set(tone_compressed_pages "")
foreach(page IN LISTS tone_man_pages)
  get_filename_component(name ${page} NAME)
  set(compressed ${PROJECT_BINARY_DIR}/man/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND ${GZIP} -9 -n -c ${page} > ${compressed}
    DEPENDS ${page} VERBATIM)
  list(APPEND tone_compressed_pages ${compressed})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${tone_compressed_pages})
install(FILES ${tone_compressed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(EXISTS ${PROJECT_SOURCE_DIR}/completion/tonekit.bash)
  install(FILES ${PROJECT_SOURCE_DIR}/completion/tonekit.bash
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME tonekit)
endif()

if(TARGET tonewright)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
  install(FILES ${PROJECT_SOURCE_DIR}/icons/tonewright.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

set(tone_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/tonewright)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${tone_doc_dir})
if(EXISTS ${PROJECT_SOURCE_DIR}/docs/mml.md)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/mml.md DESTINATION ${tone_doc_dir})
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${tone_doc_dir}/examples PATTERN ".git*" EXCLUDE)
