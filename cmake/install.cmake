# What `cmake --install` puts beside the programs (apps/ installs those and
# their desktop entries): the manual pages, the icon, the completion of
# tonekit, the file types of the tunes, and under share/doc/tonekit the
# README, the licence, the MML reference and the example tunes.
# `cmake --install build --strip` strips the programs.
#
# Each rule names its component, which is the Debian package it goes into
# (cmake/package.cmake): `tonekit` holds what the command line needs alone,
# `desktop` the two desktop programs and what only they use.
include(GNUInstallDirs)
find_program(GZIP gzip REQUIRED)

# Compresses FILE into OUTPUT at build time, without a name or a time in the
# gzip header, so that the same text always gives the same bytes.
function(tone_compressed file output)
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${GZIP} -9 -n -c ${file} > ${output}
    DEPENDS ${file} VERBATIM)
endfunction()

# Manual pages, compressed as manual readers and packages expect them.
set(tone_compressed_files "")
foreach(program tonekit tonewright toneback)
  set(compressed ${PROJECT_BINARY_DIR}/man/${program}.1.gz)
  tone_compressed(${PROJECT_SOURCE_DIR}/man/${program}.1 ${compressed})
  list(APPEND tone_compressed_files ${compressed})
endforeach()
install(FILES ${PROJECT_BINARY_DIR}/man/tonekit.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tonekit)
if(TARGET tonewright)
  install(FILES ${PROJECT_BINARY_DIR}/man/tonewright.1.gz ${PROJECT_BINARY_DIR}/man/toneback.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT desktop)
endif()

if(EXISTS ${PROJECT_SOURCE_DIR}/completion/tonekit.bash)
  install(FILES ${PROJECT_SOURCE_DIR}/completion/tonekit.bash
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME tonekit COMPONENT tonekit)
endif()

# Editor support for the tunes (editors/), where the editors look without
# being told: Vim's and Neovim's runtime files (file type, syntax, compiler,
# settings, the ALE linter and Neovim's client), Emacs' major mode in
# site-lisp (loaded by `(require 'tonemml-mode)`), and the VS Code
# extension's folder, from which scripts/make-vsix.sh makes its .vsix.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/editors/vim/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vim/vimfiles COMPONENT tonekit
        PATTERN lua EXCLUDE)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/editors/vim/ DESTINATION ${CMAKE_INSTALL_DATADIR}/nvim/site COMPONENT tonekit)
install(FILES ${PROJECT_SOURCE_DIR}/editors/emacs/tonemml-mode.el DESTINATION ${CMAKE_INSTALL_DATADIR}/emacs/site-lisp
        COMPONENT tonekit)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/editors/vscode/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tonekit/vscode COMPONENT tonekit
        PATTERN node_modules EXCLUDE PATTERN .gitignore EXCLUDE)

# The MML text and the SND file as types of their own, so that file managers
# name them and offer the desktop programs for them (their entries say
# MimeType=). With tonekit: a file manager knows the files without the
# desktop programs too.
install(FILES ${PROJECT_SOURCE_DIR}/apps/tonewright.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME tonewright.xml COMPONENT tonekit)

if(TARGET tonewright)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT desktop)
  install(FILES ${PROJECT_SOURCE_DIR}/icons/tonewright.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT desktop)
endif()

# The documentation, compressed where it is longer than 4 kB as Debian
# compresses it (dh_compress), so that the paths the manual pages give hold
# for every installation. The licence is not in the Debian packages: their
# copyright file holds it (cmake/package.cmake).
set(TONE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tonekit)
foreach(doc README.md docs/mml.md)
  set(file ${PROJECT_SOURCE_DIR}/${doc})
  get_filename_component(name ${doc} NAME)
  file(SIZE ${file} size)
  if(size GREATER 4096)
    set(compressed ${PROJECT_BINARY_DIR}/doc/${name}.gz)
    tone_compressed(${file} ${compressed})
    list(APPEND tone_compressed_files ${compressed})
    set(file ${compressed})
  endif()
  install(FILES ${file} DESTINATION ${TONE_DOC_DIR} COMPONENT tonekit)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${TONE_DOC_DIR} COMPONENT licence)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${TONE_DOC_DIR}/examples COMPONENT tonekit
        PATTERN ".git*" EXCLUDE)
add_custom_target(compressed_docs ALL DEPENDS ${tone_compressed_files})
