# What an installation holds beside the program, and the Debian package made
# of it with CPack (./package). Every version number comes from project().
set(package_dir ${CMAKE_CURRENT_LIST_DIR})
set(TAVIX_VERSION ${PROJECT_VERSION})

foreach(size 48 128 256)
  install(FILES src/res/icons/png/tavix-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME tavix.png)
endforeach()

configure_file(${package_dir}/tavix.metainfo.xml ${CMAKE_BINARY_DIR}/package/com.kelvorsoftware.tavix.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/package/com.kelvorsoftware.tavix.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages are installed compressed, without a time stamp in the archive.
configure_file(${package_dir}/tavix.1 ${CMAKE_BINARY_DIR}/package/tavix.1 @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/package/tavix.1.gz
  COMMAND gzip -9nf -k ${CMAKE_BINARY_DIR}/package/tavix.1
  DEPENDS ${CMAKE_BINARY_DIR}/package/tavix.1)
add_custom_target(tavix_man ALL DEPENDS ${CMAKE_BINARY_DIR}/package/tavix.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/package/tavix.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${package_dir}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kelvor Software Inc.")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Kelvor Software Hex Editor: view and edit the bytes of any file")
set(CPACK_PACKAGE_DESCRIPTION "tavix shows a file as three columns: the offset of each line, the bytes in
hexadecimal and the same bytes as characters. It changes, inserts, cuts, copies, pastes, finds and
replaces bytes, keeps bookmarks, prints, exports hexdumps and undoes every change.")
set(CPACK_PACKAGE_CONTACT "Kelvor Software Inc. <tavix@kelvorsoftware.com>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so not found among the program's libraries: the
# toolbar's and the window's SVG pictures, and the fixed font.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
