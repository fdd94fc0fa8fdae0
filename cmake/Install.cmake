# Installation (GNUInstallDirs) and the Debian package (CPack). Included from CMakeLists.txt.
#
#   scripts/build-root build && cmake --install build --prefix DIR
#   scripts/package                       # build/tovanel_<version>_<arch>.deb
#
# The data root is built by scripts/build-root into build/root, outside CMake (it needs the
# Quran sources scripts/setup fetches); installing without it is an error that says so.

set(TOVANEL_APP_ID org.tovanel.Tovanel)
set(TOVANEL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/tovanel) # the Debian name, lower case
set(TOVANEL_GENERATED ${CMAKE_BINARY_DIR}/packaging)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS tovanel tovanel-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The commands of tovanel-cli that need fonts, sound or the network; tovanel-cli finds it from
# its own folder.
install(TARGETS tovanel-cli-full RUNTIME DESTINATION ${TOVANEL_HELPER_DIR})
# Sound, the network and printers, loaded at first use from the programs' folders.
install(TARGETS ${TOVANEL_PLUGINS} LIBRARY DESTINATION ${TOVANEL_PLUGIN_DIR})

# --- the default data root
install(CODE "
  if(NOT EXISTS \"${CMAKE_BINARY_DIR}/root/data\")
    message(FATAL_ERROR \"no data root in ${CMAKE_BINARY_DIR}/root: build it first with scripts/build-root ${CMAKE_BINARY_DIR}\")
  endif()")
install(DIRECTORY ${CMAKE_BINARY_DIR}/root/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tovanel/root
  PATTERN .stamp EXCLUDE)

# --- menu entry, AppStream, icon
install(FILES packaging/${TOVANEL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(packaging/${TOVANEL_APP_ID}.metainfo.xml
  ${TOVANEL_GENERATED}/${TOVANEL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${TOVANEL_GENERATED}/${TOVANEL_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES packaging/${TOVANEL_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

find_program(RSVG_CONVERT rsvg-convert)
find_program(GZIP_PROGRAM gzip REQUIRED)
set(packaging_outputs)
if(RSVG_CONVERT)
  foreach(size 48 256)
    set(png ${TOVANEL_GENERATED}/icons/${size}x${size}/${TOVANEL_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${TOVANEL_GENERATED}/icons/${size}x${size}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
              ${CMAKE_SOURCE_DIR}/packaging/${TOVANEL_APP_ID}.svg
      DEPENDS packaging/${TOVANEL_APP_ID}.svg VERBATIM)
    list(APPEND packaging_outputs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  message(WARNING "rsvg-convert not found (librsvg2-bin): only the scalable icon is installed")
endif()

# --- manual pages and documentation, compressed as Debian wants them
function(tovanel_gzip source name destination)
  set(plain ${TOVANEL_GENERATED}/gz/${name})
  configure_file(${source} ${plain} @ONLY)
  add_custom_command(OUTPUT ${plain}.gz
    COMMAND ${GZIP_PROGRAM} -9nkf ${plain}
    DEPENDS ${plain} VERBATIM)
  set(packaging_outputs ${packaging_outputs} ${plain}.gz PARENT_SCOPE)
  install(FILES ${plain}.gz DESTINATION ${destination})
endfunction()
tovanel_gzip(packaging/tovanel.1.in tovanel.1 ${CMAKE_INSTALL_MANDIR}/man1)
tovanel_gzip(packaging/tovanel-cli.1.in tovanel-cli.1 ${CMAKE_INSTALL_MANDIR}/man1)
tovanel_gzip(packaging/changelog.in changelog ${TOVANEL_DOCDIR})
tovanel_gzip(CHANGELOG.md CHANGELOG.md ${TOVANEL_DOCDIR})
tovanel_gzip(README.md README.md ${TOVANEL_DOCDIR})
tovanel_gzip(content/README.md CONTENT.md ${TOVANEL_DOCDIR})
add_custom_target(tovanel_packaging ALL DEPENDS ${packaging_outputs})
# The licences: the code's (GPL-3.0-or-later) and, in Debian's form, every part's.
install(FILES LICENSE packaging/copyright DESTINATION ${TOVANEL_DOCDIR})
# Pictures of the windows, when scripts/package has taken them (the AppStream screenshots).
install(DIRECTORY ${CMAKE_BINARY_DIR}/release-screenshots/
  DESTINATION ${TOVANEL_DOCDIR}/screenshots OPTIONAL FILES_MATCHING PATTERN "*.png")

# --- the Debian package
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tovanel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tovanel developers")
set(CPACK_PACKAGE_CONTACT "The Tovanel developers <tovanel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quran study companion, aya by aya, in Arabic")
set(CPACK_PACKAGE_DESCRIPTION
  "Tovanel is a desktop study companion for the Quran, in Arabic and right
to left. The reader moves one aya at a time; beside the aya it shows the
material linked to it: readings in detail, hadith, rulings, benefits,
abrogation, grammar and causes of revelation, with twenty-two tafseer works
side by side, the Quranic stories, introductions, books, searches,
recitation and printed reports.
.
The package holds the program, the command-line tool tovanel-cli and a
default data root with the full Quran text and a demonstration set of
content.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # tovanel_<version>_<arch>.deb
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tovanel.example.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The free fonts: stand-ins for the fonts the screens name, and one for the Chinese translation.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-hosny-amiri, fonts-noto-core, fonts-kacst, fonts-wqy-microhei")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
include(CPack)
