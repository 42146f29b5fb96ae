# SPDX-License-Identifier: GPL-3.0-or-later
# What a distribution needs: the installed files and a Debian package (cpack -G DEB).
include(GNUInstallDirs)

# The application's id names the desktop entry and the metainfo. The program hands it to the
# desktop (Wayland's app id, MPRIS, the launcher entry), which finds the entry by it.
set(KINORAMA_APP_ID io.github.kinorama.kinorama)
target_compile_definitions(kinorama_desktop PUBLIC KINORAMA_APP_ID="${KINORAMA_APP_ID}")

# One list of MIME types makes both the desktop entry and the program's MPRIS answer.
file(STRINGS assets/mime-types.list KINORAMA_MIME_TYPES REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS assets/mime-types.list)
set(KINORAMA_DESKTOP_MIME_TYPES "${KINORAMA_MIME_TYPES};")
list(JOIN KINORAMA_MIME_TYPES "\", \"" KINORAMA_MIME_TYPES_CXX)
set(KINORAMA_MIME_TYPES_CXX "\"${KINORAMA_MIME_TYPES_CXX}\"")
configure_file(assets/${KINORAMA_APP_ID}.desktop.in ${KINORAMA_APP_ID}.desktop @ONLY)
configure_file(cmake/MimeTypes.h.in generated/assets/MimeTypes.h @ONLY)
target_include_directories(kinorama_desktop PRIVATE ${PROJECT_BINARY_DIR}/generated)

# Debian wants the manual page and the changelog compressed, without a name or time that would
# make each build's package differ.
configure_file(assets/kinorama.1.in kinorama.1 @ONLY)
configure_file(assets/changelog changelog COPYONLY)
foreach(document kinorama.1 changelog)
  add_custom_command(OUTPUT ${document}.gz DEPENDS ${PROJECT_BINARY_DIR}/${document}
                     COMMAND gzip -9nkf ${document})
endforeach()
add_custom_target(documents ALL DEPENDS kinorama.1.gz changelog.gz)

install(TARGETS kinorama RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped program (cpack, install --strip) also loses the compiler's notes, as Debian's own
# packages do.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment --remove-section=.note
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:kinorama>\"
    COMMAND_ERROR_IS_FATAL ANY)
endif()")
install(FILES ${PROJECT_BINARY_DIR}/${KINORAMA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES assets/kinorama.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES assets/${KINORAMA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_BINARY_DIR}/kinorama.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The licence's text is Debian's common one; the copyright file names it in Debian's format.
install(FILES assets/copyright ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kinorama)
install(FILES assets/kinorama.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME kinorama)

set(CPACK_PACKAGE_NAME kinorama)
set(CPACK_PACKAGE_CONTACT "Kinorama maintainers <maintainers@users.noreply.c-seed-86fd4386.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small media player with a German user interface")
set(CPACK_PACKAGE_DESCRIPTION "Kinorama plays video and audio files in a borderless window with a playlist,
audio and subtitle track menus, snapshots and MPRIS media controls.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
# dpkg-shlibdeps finds the linked libraries (libVLC, Qt 6, liblnk). The rest is loaded at run time,
# unseen: libVLC's demuxers, decoders and outputs (libvlc-bin caches them for a fast start), its
# German messages (vlc-l10n), Qt's German texts (qt6-translations-l10n), and Liberation Sans Narrow,
# the bars' stand-in for "Arial Narrow".
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "vlc-plugin-base, vlc-plugin-video-output, libvlc-bin, vlc-l10n, qt6-translations-l10n, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "mkvtoolnix")
include(CPack)
