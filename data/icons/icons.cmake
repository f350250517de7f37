# The game's icon for desktops: data/icons/velkar.svg drawn by xal-art at every size the
# hicolor theme looks for, into ${CMAKE_BINARY_DIR}/icons/hicolor/<N>x<N>/apps/; the SVG
# itself is installed as the scalable one. Built with the program, independent of the data
# pack, because the desktop entry names it.
set(XAL_ICON_SOURCE ${CMAKE_CURRENT_LIST_DIR}/velkar.svg)
set(XAL_ICON_SIZES 16 24 32 48 64 128 256 512)
set(XAL_ICON_ROOT ${CMAKE_BINARY_DIR}/icons/hicolor)
set(XAL_ICON_OUTPUTS)
foreach(size ${XAL_ICON_SIZES})
  set(out ${XAL_ICON_ROOT}/${size}x${size}/apps/${VELKAR_APP_ID}.png)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${XAL_ICON_ROOT}/${size}x${size}/apps
    COMMAND xal-art ${XAL_ICON_SOURCE} ${out} --size ${size}x${size}
    DEPENDS ${XAL_ICON_SOURCE} xal-art
    COMMENT "icon: ${size}x${size}" VERBATIM)
  list(APPEND XAL_ICON_OUTPUTS ${out})
endforeach()
add_custom_target(game_icons ALL DEPENDS ${XAL_ICON_OUTPUTS})
