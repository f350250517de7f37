# What `cmake --install` (and so the package) puts under the prefix: the program in bin/,
# its data as build/run holds it (game.pack and the loose Resources/) in share/velkar/, the
# desktop entry, the icons, the AppStream metadata and the man page.
set(VELKAR_LINUX_BUILD ${CMAKE_BINARY_DIR}/linux)
configure_file(${PROJECT_SOURCE_DIR}/App/linux/velkar.desktop.in
  ${VELKAR_LINUX_BUILD}/${VELKAR_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/App/linux/velkar.metainfo.xml.in
  ${VELKAR_LINUX_BUILD}/${VELKAR_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/App/linux/velkar.6.in ${VELKAR_LINUX_BUILD}/velkar.6 @ONLY)
include(${PROJECT_SOURCE_DIR}/data/icons/icons.cmake)

install(TARGETS velkar_game RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(XAL_BUILD_DATA)
  install(FILES ${XAL_RUN_DIR}/game.pack DESTINATION ${VELKAR_DATA_INSTALL_DIR})
  install(DIRECTORY ${XAL_RUN_DIR}/Resources DESTINATION ${VELKAR_DATA_INSTALL_DIR})
endif()
install(FILES ${VELKAR_LINUX_BUILD}/${VELKAR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VELKAR_LINUX_BUILD}/${VELKAR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${XAL_ICON_ROOT} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${XAL_ICON_SOURCE} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${VELKAR_APP_ID}.svg)
install(FILES ${VELKAR_LINUX_BUILD}/velkar.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
