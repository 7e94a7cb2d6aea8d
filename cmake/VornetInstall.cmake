# Installation (cmake --install) and the Debian package (cpack -G DEB): the programs under
# names of their own (vornet-creator, vornet-tester, vornet-results) and the converter qbconvert,
# their help books, manual pages, icons, desktop entries, the .qb file type and the sample test,
# in the usual places; and the exam session (vornet-exam-session, a session entry in
# wayland-sessions) that runs the tester alone under cage. The build tree keeps the short names
# (build/creator/creator, build/tester/tester, build/results/results).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Installed programs are stripped; their debug data stays in the build tree (build/debug), tied
# to them by a debug link: gdb -iex "set debug-file-directory build/debug" /usr/bin/vornet-tester.
set(VORNET_DEBUG_DIR ${CMAKE_BINARY_DIR}/debug)
# Each program as target=command: the command is its name in /usr/bin.
foreach(entry creator=vornet-creator tester=vornet-tester results=vornet-results
    qbconvert=qbconvert)
  string(REPLACE "=" ";" entry ${entry})
  list(GET entry 0 program)
  list(GET entry 1 command)
  install(PROGRAMS $<TARGET_FILE:${program}> DESTINATION ${CMAKE_INSTALL_BINDIR}
          RENAME ${command})
  install(CODE "
    set(installed \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${command}\")
    set(debug \"${VORNET_DEBUG_DIR}/usr/bin/${command}.debug\")
    file(MAKE_DIRECTORY \"${VORNET_DEBUG_DIR}/usr/bin\")
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --only-keep-debug \"\${installed}\" \"\${debug}\"
                    COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --strip-unneeded --remove-section=.comment
                            --remove-section=.note \"--add-gnu-debuglink=\${debug}\" \"\${installed}\"
                    COMMAND_ERROR_IS_FATAL ANY)")
endforeach()
# The exam session, offered by display managers on the login screen; its entry names cage as
# TryExec, so it is offered only where cage is installed.
install(PROGRAMS ${CMAKE_SOURCE_DIR}/resources/session/vornet-exam-session
        DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/resources/session/vornet-exam.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/wayland-sessions)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vornet/help)
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/vornet-creator.desktop
              ${CMAKE_SOURCE_DIR}/resources/desktop/vornet-tester.desktop
              ${CMAKE_SOURCE_DIR}/resources/desktop/vornet-results.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The test file's type: shared-mime-info's trigger rebuilds the database when the package is
# installed; `cmake --install` to a prefix of one's own needs update-mime-database run by hand.
install(FILES ${CMAKE_SOURCE_DIR}/resources/mime/vornet.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# Manual pages (English and Russian) and the Debian documents, compressed as Debian wants them:
# gzip -9 without a name or time stamp, so the package is the same from one build to the next.
find_program(VORNET_GZIP gzip REQUIRED)
set(doc_outputs)
foreach(command vornet-creator vornet-tester vornet-results vornet-exam-session qbconvert)
  foreach(language en ru)
    if(language STREQUAL en)
      set(page ${CMAKE_SOURCE_DIR}/resources/man/${command}.1)
      set(mandir ${CMAKE_INSTALL_MANDIR}/man1)
    else()
      set(page ${CMAKE_SOURCE_DIR}/resources/man/${language}/${command}.1)
      set(mandir ${CMAKE_INSTALL_MANDIR}/${language}/man1)
    endif()
    set(gz ${CMAKE_BINARY_DIR}/packaging/${language}/${command}.1.gz)
    add_custom_command(OUTPUT ${gz}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/${language}
      COMMAND sh -c "${VORNET_GZIP} -9nc \"$0\" > \"$1\"" ${page} ${gz}
      DEPENDS ${page} VERBATIM)
    list(APPEND doc_outputs ${gz})
    install(FILES ${gz} DESTINATION ${mandir})
  endforeach()
endforeach()
# A native package: its history is changelog.gz, not changelog.Debian.gz.
set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND sh -c "${VORNET_GZIP} -9nc \"$0\" > \"$1\""
          ${CMAKE_SOURCE_DIR}/resources/debian/changelog ${changelog}
  DEPENDS ${CMAKE_SOURCE_DIR}/resources/debian/changelog VERBATIM)
list(APPEND doc_outputs ${changelog})
add_custom_target(package_documents ALL DEPENDS ${doc_outputs})
install(FILES ${changelog} ${CMAKE_SOURCE_DIR}/resources/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vornet)

# Icons: the pixel drawings scaled to the usual sizes, and the scalable version. The creator's
# drawing is also the icon of the test file's type (application-x-vornet-test).
find_program(VORNET_CONVERT convert REQUIRED)
set(icon_outputs)
foreach(program creator tester results)
  foreach(size 16 22 24 32 48 64 128 256)
    set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/vornet-${program}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
      COMMAND ${VORNET_CONVERT} ${CMAKE_SOURCE_DIR}/resources/icons/${program}.xpm
              -filter point -resize ${size}x${size} ${png}
      DEPENDS ${CMAKE_SOURCE_DIR}/resources/icons/${program}.xpm)
    list(APPEND icon_outputs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    if(program STREQUAL creator)
      install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/mimetypes
              RENAME application-x-vornet-test.png)
    endif()
  endforeach()
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/${program}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          RENAME vornet-${program}.svg)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/creator.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes
        RENAME application-x-vornet-test.svg)
add_custom_target(icons ALL DEPENDS ${icon_outputs})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vornet)
set(CPACK_PACKAGE_VENDOR "Vornet")
set(CPACK_PACKAGE_CONTACT "Vornet developers <vornet@example.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "multiple-choice tests: test editor, test-taking and results programs")
set(CPACK_PACKAGE_DESCRIPTION
    "Vornet is a set of desktop programs for multiple-choice testing in Russian.
In vornet-creator a teacher writes a test: questions with answer variants,
each worth a share of the credit, pictures and sounds, time limits, random
order and an edit password; the whole test is saved as one .qb file.
In vornet-tester a candidate takes the test; the result is shown at the end
and a report is appended to a results log beside the test file.
In vornet-results the teacher collects those logs into an archive (SQLite,
or PostgreSQL for a whole school), sees every run in a table, analyses each
question and charts the scores; exports go to CSV and .xlsx.
Question banks in Moodle XML, GIFT, Aiken and IMS QTI 2.1 are imported into
and exported from the test editor, and converted on the command line by
qbconvert.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the libraries found by dpkg-shlibdeps: the browser launcher for the About boxes, the
# fonts that give "Arial" its metrics, wxWidgets' own Russian texts and GTK's (its catalogue for
# the file and font choosers is in libgtk-3-common), and espeak-ng's voices for reading aloud.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "xdg-utils, fonts-liberation2, wx3.2-i18n, libgtk-3-common, espeak-ng-data")
# The exam session needs cage, and runs the tester best through Xwayland; both programs work
# without them, and the session is not offered where cage is missing (TryExec), so they are
# recommended, not required: a teacher's computer that only makes tests need not carry a
# compositor.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cage, xwayland")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
