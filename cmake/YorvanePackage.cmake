# Yorvane as a desktop program: the install rules of the desktop integration (desktop entry, AppStream
# metainfo, icons, the GEDZIP file type), the man pages and shell completions written at build time from the
# declared options, the package's documents, and CPack's Debian package and source archive:
#   cmake --build build && (cd build && cpack -G DEB)                       -> yorvane_VERSION_ARCH.deb
#   (cd build && cpack -G TGZ --config CPackSourceConfig.cmake)            -> yorvane-VERSION-Source.tar.gz

# Who makes it, where it lives, and the id software centres and desktops know it by.
set(YORVANE_APP_ID "uk.co.brackwen.yorvane")
set(YORVANE_HOMEPAGE "https://www.brackwen.co.uk/yorvane/")
set(YORVANE_MAINTAINER "Brackwen Software <yorvane@brackwen.co.uk>")
# The prefix of the Debian package's tree (cpack's own for DEB).
set(YORVANE_PACKAGE_PREFIX /usr)
# The sizes of the program icon's PNGs in the hicolor theme, beside the scalable SVG.
set(YORVANE_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(YORVANE_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
set(YORVANE_ICON_SVG ${CMAKE_SOURCE_DIR}/src/shell/resources/yorvane.svg)

# Directories of the installed tree are rwxr-xr-x whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# --- man pages and shell completions ----------------------------------------------------------------------
find_program(YORVANE_GZIP gzip REQUIRED)
set(docs_dir ${YORVANE_PACKAGING_DIR}/docs)
set(docs_outputs)
foreach(program yorvane yorvane-cli)
  list(APPEND docs_outputs ${docs_dir}/man/${program}.1 ${docs_dir}/bash/${program} ${docs_dir}/zsh/_${program}
       ${docs_dir}/fish/${program}.fish)
endforeach()
add_custom_command(
  OUTPUT ${docs_outputs} ${docs_dir}/man/yorvane.1.gz ${docs_dir}/man/yorvane-cli.1.gz
  # The pages name the data files where the package puts them.
  COMMAND yorvane-docs ${docs_dir} ${YORVANE_PACKAGE_PREFIX}/${YORVANE_INSTALL_DATADIR}
  # Compressed without a name or time stamp, so the same sources give the same bytes.
  COMMAND ${YORVANE_GZIP} -9nf ${docs_dir}/man/yorvane.1 -c > ${docs_dir}/man/yorvane.1.gz
  COMMAND ${YORVANE_GZIP} -9nf ${docs_dir}/man/yorvane-cli.1 -c > ${docs_dir}/man/yorvane-cli.1.gz
  DEPENDS yorvane-docs
  COMMENT "Writing the man pages and shell completions from the declared options")
add_custom_target(yorvane_docs ALL DEPENDS ${docs_outputs})

install(FILES ${docs_dir}/man/yorvane-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${docs_dir}/bash/yorvane-cli DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${docs_dir}/zsh/_yorvane-cli DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES ${docs_dir}/fish/yorvane-cli.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)

# --- the desktop program ----------------------------------------------------------------------------------
if(TARGET yorvane)
  install(FILES ${docs_dir}/man/yorvane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${docs_dir}/bash/yorvane DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
  install(FILES ${docs_dir}/zsh/_yorvane DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
  install(FILES ${docs_dir}/fish/yorvane.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)

  install(FILES ${CMAKE_SOURCE_DIR}/packaging/${YORVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/${YORVANE_APP_ID}.metainfo.xml.in
                 ${YORVANE_PACKAGING_DIR}/${YORVANE_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${YORVANE_PACKAGING_DIR}/${YORVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  # GEDZIP archives, a type Debian's shared-mime-info does not define (GEDCOM files it does).
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/yorvane-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
          RENAME yorvane.xml)

  # The program icon: the SVG the window draws from, and PNGs rendered from it (librsvg's rsvg-convert).
  install(FILES ${YORVANE_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  find_program(YORVANE_RSVG_CONVERT rsvg-convert)
  if(YORVANE_RSVG_CONVERT)
    set(icon_outputs)
    foreach(size IN LISTS YORVANE_ICON_SIZES)
      set(png ${YORVANE_PACKAGING_DIR}/icons/${size}x${size}/yorvane.png)
      add_custom_command(OUTPUT ${png}
                         COMMAND ${CMAKE_COMMAND} -E make_directory ${YORVANE_PACKAGING_DIR}/icons/${size}x${size}
                         COMMAND ${YORVANE_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${YORVANE_ICON_SVG}
                         DEPENDS ${YORVANE_ICON_SVG})
      list(APPEND icon_outputs ${png})
      install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    add_custom_target(yorvane_icons ALL DEPENDS ${icon_outputs})
  else()
    message(WARNING "rsvg-convert (librsvg2-bin) not found: the package gets the scalable icon alone")
  endif()
endif()

# --- the package's documents ------------------------------------------------------------------------------
execute_process(COMMAND date -u -R -d "${YORVANE_RELEASE_DATE} 12:00" OUTPUT_VARIABLE YORVANE_RELEASE_DATE_RFC2822
                OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${YORVANE_PACKAGING_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${YORVANE_PACKAGING_DIR}/changelog.gz
                   COMMAND ${YORVANE_GZIP} -9nf -c ${YORVANE_PACKAGING_DIR}/changelog > ${YORVANE_PACKAGING_DIR}/changelog.gz
                   DEPENDS ${YORVANE_PACKAGING_DIR}/changelog)
add_custom_target(yorvane_changelog ALL DEPENDS ${YORVANE_PACKAGING_DIR}/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${YORVANE_PACKAGING_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/yorvane)

# --- CPack ------------------------------------------------------------------------------------------------
set(CPACK_PACKAGE_NAME yorvane)
set(CPACK_PACKAGE_VENDOR "Brackwen Software")
set(CPACK_PACKAGE_VERSION ${YORVANE_PRODUCT_VERSION})
set(CPACK_PACKAGE_CONTACT ${YORVANE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "timeline of a person's life from a family history file")
set(CPACK_PACKAGE_DESCRIPTION
    "Yorvane reads a GEDCOM family history file (5.5, 5.5.1 or 7.0, or a GEDZIP\n"
    "archive) and shows the timeline of one person's life: the births, marriages,\n"
    "occupations and deaths of the relatives around them, what the file leaves\n"
    "out, and dated events of general history, in one date-ordered table with the\n"
    "person's age and a plain-English sentence per row. It draws the timeline as\n"
    "lifelines and saves it as .xlsx, .ods, .xls, .csv, text or a web page.\n"
    "\n"
    "The package holds the desktop program yorvane and the command-line tool\n"
    "yorvane-cli.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_HOMEPAGE_URL ${YORVANE_HOMEPAGE})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries' packages from the binaries (dpkg-shlibdeps), and the fonts the window and the saved sheets
# name: Calibri and Cambria, whose metrics Carlito and Caladea have.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-crosextra-carlito, fonts-crosextra-caladea")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME yorvane-${YORVANE_PRODUCT_VERSION})
# The patterns are matched against whole paths: anchored at the source folder, so that a folder named build
# above it (a clone inside a build folder) leaves the archive whole. Escaped twice, as cpack reads them again.
string(REPLACE "." "\\\\." source_dir_pattern "${CMAKE_SOURCE_DIR}")
set(CPACK_SOURCE_IGNORE_FILES "^${source_dir_pattern}/\\\\.git/" "^${source_dir_pattern}/\\\\.git$"
    "^${source_dir_pattern}/build[^/]*/" "/_CPack_Packages/" "\\\\.deb$" "~$")

include(CPack)
