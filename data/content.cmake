# Generated game data. Every editable source below data/ is turned by a content tool into
# the file the game reads, under the staging folder ${CMAKE_BINARY_DIR}/data-stage with
# the path the game asks for:
#   art/<path>.svg                  -> <path>.png            (xal-art, RGBA)
#   atlases/<name>/<path>.svg       -> atlases/<name>_0.png + .xml (xal-art, then xal-atlas)
#   fonts/fonts.txt                 -> fonts/<font>.xml + .png, xml/fonts.xml (xal-fontbake)
#   sounds/<path>.sfx               -> sounds/<path>.ogg     (xal-sfx)
#   video/<path>.vid + video/art/*  -> video/<path>.ogg      (xal-video)
#   text/strings.tsv                -> xml/strings.xml       (xal-strings)
#   houses/pictures.txt             -> the houses' pictures  (xal-houses)
# Each file is rebuilt only when its source or its tool changed. XAL_CONTENT_OUTPUTS lists
# the staged files; the target game_content builds them all.

set(XAL_STAGE_DIR ${CMAKE_BINARY_DIR}/data-stage)
set(XAL_CONTENT_WORK ${CMAKE_BINARY_DIR}/content-work)
set(XAL_CONTENT_SRC ${CMAKE_CURRENT_LIST_DIR})
set(XAL_CONTENT_OUTPUTS)

# Adds one generating command whose outputs are staged game files (paths relative to the
# staging folder).
function(xal_content_command)
  cmake_parse_arguments(ARG "" "COMMENT" "OUTPUTS;COMMAND;DEPENDS" ${ARGN})
  set(outputs)
  set(dirs)
  foreach(rel ${ARG_OUTPUTS})
    list(APPEND outputs ${XAL_STAGE_DIR}/${rel})
    get_filename_component(dir ${XAL_STAGE_DIR}/${rel} DIRECTORY)
    list(APPEND dirs ${dir})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dirs}
    COMMAND ${ARG_COMMAND}
    DEPENDS ${ARG_DEPENDS}
    COMMENT "content: ${ARG_COMMENT}" VERBATIM)
  set(XAL_CONTENT_OUTPUTS ${XAL_CONTENT_OUTPUTS} ${outputs} PARENT_SCOPE)
endfunction()

# Loose art.
file(GLOB_RECURSE art_sources CONFIGURE_DEPENDS RELATIVE ${XAL_CONTENT_SRC}/art ${XAL_CONTENT_SRC}/art/*.svg)
foreach(rel ${art_sources})
  string(REGEX REPLACE "\\.svg$" ".png" out ${rel})
  xal_content_command(OUTPUTS ${out}
    COMMAND xal-art ${XAL_CONTENT_SRC}/art/${rel} ${XAL_STAGE_DIR}/${out}
    DEPENDS ${XAL_CONTENT_SRC}/art/${rel} xal-art
    COMMENT ${out})
endforeach()

# Atlases: one page per folder. The pictures are drawn into a work folder first; pictures
# whose source is gone are removed there so the packer never sees them.
file(GLOB atlas_dirs LIST_DIRECTORIES true ${XAL_CONTENT_SRC}/atlases/*)
foreach(dir ${atlas_dirs})
  if(NOT IS_DIRECTORY ${dir})
    continue()
  endif()
  get_filename_component(atlas ${dir} NAME)
  set(work ${XAL_CONTENT_WORK}/atlases/${atlas})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*.svg)
  set(pictures)
  foreach(rel ${sources})
    string(REGEX REPLACE "\\.svg$" ".png" png ${rel})
    get_filename_component(png_dir ${work}/${png} DIRECTORY)
    add_custom_command(OUTPUT ${work}/${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
      COMMAND xal-art ${dir}/${rel} ${work}/${png}
      DEPENDS ${dir}/${rel} xal-art
      COMMENT "content: atlas ${atlas}: ${png}" VERBATIM)
    list(APPEND pictures ${work}/${png})
  endforeach()
  file(GLOB_RECURSE stale ${work}/*.png)
  foreach(file ${stale})
    if(NOT file IN_LIST pictures)
      file(REMOVE ${file})
    endif()
  endforeach()
  xal_content_command(OUTPUTS atlases/${atlas}_0.png atlases/${atlas}_0.xml
    COMMAND xal-atlas ${work} ${XAL_STAGE_DIR}/atlases/${atlas}_0
    DEPENDS ${pictures} xal-atlas
    COMMENT "atlases/${atlas}_0")
endforeach()

# Characters: one atlas page per rig (or rig/page) named in the character manifest.
set(character_manifest ${XAL_CONTENT_SRC}/characters/animations.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${character_manifest})
file(STRINGS ${character_manifest} character_lines REGEX "^[a-z]")
set(character_pages)
foreach(line ${character_lines})
  string(REGEX MATCH "^[a-z/]+" page "${line}")
  if(NOT page STREQUAL "directions")
    list(APPEND character_pages ${page})
  endif()
endforeach()
list(REMOVE_DUPLICATES character_pages)
foreach(page ${character_pages})
  string(REPLACE "/" "_" file ${page})
  xal_content_command(OUTPUTS atlases/characters_${file}_0.png atlases/characters_${file}_0.xml
    COMMAND xal-characters ${character_manifest} ${page} ${XAL_STAGE_DIR}/atlases/characters_${file}_0
    DEPENDS ${character_manifest} xal-characters
    COMMENT "atlases/characters_${file}_0")
endforeach()

# Trophy pictures: one medal each, drawn as SVG by xal-trophies from the manifest, then
# to PNG by xal-art.
set(trophy_manifest ${XAL_CONTENT_SRC}/trophies/trophies.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${trophy_manifest})
file(STRINGS ${trophy_manifest} trophy_lines REGEX "^trophy ")
foreach(line ${trophy_lines})
  string(REGEX MATCH "id=([A-Za-z0-9_]+)" ignored "${line}")
  set(trophy ${CMAKE_MATCH_1})
  set(svg ${XAL_CONTENT_WORK}/trophies/${trophy}.svg)
  add_custom_command(OUTPUT ${svg}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${XAL_CONTENT_WORK}/trophies
    COMMAND xal-trophies ${trophy_manifest} ${trophy} ${svg}
    DEPENDS ${trophy_manifest} xal-trophies
    COMMENT "content: trophy ${trophy}" VERBATIM)
  xal_content_command(OUTPUTS images/trophies/${trophy}.png
    COMMAND xal-art ${svg} ${XAL_STAGE_DIR}/images/trophies/${trophy}.png
    DEPENDS ${svg} xal-art
    COMMENT "images/trophies/${trophy}")
endforeach()

# Fonts, one command per font named in the manifest, and the font list.
set(font_manifest ${XAL_CONTENT_SRC}/fonts/fonts.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${font_manifest})
file(STRINGS ${font_manifest} font_lines REGEX "^font ")
foreach(line ${font_lines})
  string(REGEX MATCH "name=([A-Za-z0-9_]+)" ignored "${line}")
  set(font ${CMAKE_MATCH_1})
  xal_content_command(OUTPUTS fonts/${font}.xml fonts/${font}.png
    COMMAND xal-fontbake --manifest ${font_manifest} --name ${font} --out-dir ${XAL_STAGE_DIR}/fonts
    DEPENDS ${font_manifest} xal-fontbake
    COMMENT "fonts/${font}")
endforeach()
xal_content_command(OUTPUTS xml/fonts.xml
  COMMAND xal-fontbake --manifest ${font_manifest} --fonts-xml ${XAL_STAGE_DIR}/xml/fonts.xml
  DEPENDS ${font_manifest} xal-fontbake
  COMMENT "xml/fonts.xml")

# Sounds.
file(GLOB_RECURSE sound_sources CONFIGURE_DEPENDS RELATIVE ${XAL_CONTENT_SRC}/sounds ${XAL_CONTENT_SRC}/sounds/*.sfx)
foreach(rel ${sound_sources})
  string(REGEX REPLACE "\\.sfx$" ".ogg" out sounds/${rel})
  xal_content_command(OUTPUTS ${out}
    COMMAND xal-sfx ${XAL_CONTENT_SRC}/sounds/${rel} ${XAL_STAGE_DIR}/${out}
    DEPENDS ${XAL_CONTENT_SRC}/sounds/${rel} xal-sfx
    COMMENT ${out})
endforeach()

# Videos: their pictures come from video/art/*.svg, drawn into a work folder.
set(video_art_dir ${XAL_CONTENT_WORK}/video-art)
file(GLOB video_art CONFIGURE_DEPENDS RELATIVE ${XAL_CONTENT_SRC}/video/art ${XAL_CONTENT_SRC}/video/art/*.svg)
set(video_pictures)
foreach(rel ${video_art})
  string(REGEX REPLACE "\\.svg$" ".png" png ${rel})
  add_custom_command(OUTPUT ${video_art_dir}/${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${video_art_dir}
    COMMAND xal-art ${XAL_CONTENT_SRC}/video/art/${rel} ${video_art_dir}/${png}
    DEPENDS ${XAL_CONTENT_SRC}/video/art/${rel} xal-art
    COMMENT "content: video art ${png}" VERBATIM)
  list(APPEND video_pictures ${video_art_dir}/${png})
endforeach()
file(GLOB_RECURSE video_sources CONFIGURE_DEPENDS RELATIVE ${XAL_CONTENT_SRC}/video ${XAL_CONTENT_SRC}/video/*.vid)
foreach(rel ${video_sources})
  string(REGEX REPLACE "\\.vid$" ".ogg" out video/${rel})
  xal_content_command(OUTPUTS ${out}
    COMMAND xal-video ${XAL_CONTENT_SRC}/video/${rel} ${XAL_STAGE_DIR}/${out} --art-dir ${video_art_dir}
    DEPENDS ${XAL_CONTENT_SRC}/video/${rel} ${video_pictures} xal-video
    COMMENT ${out})
endforeach()

# The string table.
xal_content_command(OUTPUTS xml/strings.xml
  COMMAND xal-strings ${XAL_CONTENT_SRC}/text/strings.tsv ${XAL_STAGE_DIR}/xml/strings.xml
  DEPENDS ${XAL_CONTENT_SRC}/text/strings.tsv xal-strings
  COMMENT "xml/strings.xml")

# Splash pictures: drawn straight into the loose folder, because the splash looks for them
# on disk ("Branch/<n>.png").
file(GLOB splash_sources CONFIGURE_DEPENDS RELATIVE ${XAL_CONTENT_SRC}/splash ${XAL_CONTENT_SRC}/splash/*.svg)
foreach(rel ${splash_sources})
  string(REGEX REPLACE "\\.svg$" ".png" png ${rel})
  add_custom_command(OUTPUT ${XAL_DATA_LOOSE}/Branch/${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${XAL_DATA_LOOSE}/Branch
    COMMAND xal-art ${XAL_CONTENT_SRC}/splash/${rel} ${XAL_DATA_LOOSE}/Branch/${png}
    DEPENDS ${XAL_CONTENT_SRC}/splash/${rel} xal-art
    COMMENT "content: splash Branch/${png}" VERBATIM)
  xal_loose_output(Branch/${png})
endforeach()

# Houses: every picture the manifest names, drawn by one run of xal-houses.
set(house_manifest ${XAL_CONTENT_SRC}/houses/pictures.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${house_manifest})
file(STRINGS ${house_manifest} house_lines REGEX "^[a-z]")
set(house_outputs)
foreach(line ${house_lines})
  string(REGEX MATCH "^[^ ]+" out "${line}")
  list(APPEND house_outputs ${out})
endforeach()
xal_content_command(OUTPUTS ${house_outputs}
  COMMAND xal-houses ${house_manifest} ${XAL_STAGE_DIR}
  DEPENDS ${house_manifest} xal-houses
  COMMENT "houses")

# The same pictures packed again, one atlas page per climate and one for the tavern and the
# elevator, which look the same in every climate: a level's houses draw from one or two
# textures instead of one each. The loose pictures stay in the pack for whatever asks for a
# file by name.
foreach(group summer winter shared)
  set(group_lines)
  foreach(line ${house_lines})
    if(group STREQUAL "shared")
      if(line MATCHES "^images/buildings/(tavern|elevator)/")
        list(APPEND group_lines "${line}")
      endif()
    elseif(line MATCHES "^images/buildings/${group}/")
      list(APPEND group_lines "${line}")
    endif()
  endforeach()
  string(REPLACE ";" "\n" group_text "${group_lines}")
  set(group_manifest ${XAL_CONTENT_WORK}/houses/${group}.txt)
  file(CONFIGURE OUTPUT ${group_manifest} CONTENT "${group_text}\n" @ONLY)
  set(group_work ${XAL_CONTENT_WORK}/atlases/buildings_${group})
  set(group_page ${XAL_STAGE_DIR}/atlases/buildings_${group}_0)
  add_custom_command(OUTPUT ${group_page}.png ${group_page}.xml
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${group_work}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${group_work} ${XAL_STAGE_DIR}/atlases
    COMMAND xal-houses ${group_manifest} ${group_work}
    COMMAND xal-atlas ${group_work} ${group_page}
    DEPENDS ${group_manifest} xal-houses xal-atlas
    COMMENT "content: atlases/buildings_${group}_0" VERBATIM)
  list(APPEND XAL_CONTENT_OUTPUTS ${group_page}.png ${group_page}.xml)
endforeach()

# The houses' marks and figures: drawn by xal-houses into a work folder and packed into one
# atlas page, so that a house and the marks over it share a texture.
set(marks_manifest ${XAL_CONTENT_SRC}/houses/marks.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${marks_manifest})
set(marks_work ${XAL_CONTENT_WORK}/atlases/house_marks)
add_custom_command(OUTPUT ${XAL_STAGE_DIR}/atlases/house_marks_0.png ${XAL_STAGE_DIR}/atlases/house_marks_0.xml
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${marks_work}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${marks_work} ${XAL_STAGE_DIR}/atlases
  COMMAND xal-houses ${marks_manifest} ${marks_work}
  COMMAND xal-atlas ${marks_work} ${XAL_STAGE_DIR}/atlases/house_marks_0
  DEPENDS ${marks_manifest} xal-houses xal-atlas
  COMMENT "content: atlases/house_marks_0" VERBATIM)
list(APPEND XAL_CONTENT_OUTPUTS ${XAL_STAGE_DIR}/atlases/house_marks_0.png ${XAL_STAGE_DIR}/atlases/house_marks_0.xml)

# Every staged file goes into the pack; the pack rule waits for this target.
foreach(staged ${XAL_CONTENT_OUTPUTS})
  file(RELATIVE_PATH rel ${XAL_STAGE_DIR} ${staged})
  xal_pack_output(${rel})
endforeach()
add_custom_target(game_content ALL DEPENDS ${XAL_CONTENT_OUTPUTS})
set_property(GLOBAL APPEND PROPERTY XAL_PACK_TARGETS game_content)

