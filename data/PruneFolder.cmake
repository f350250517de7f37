# cmake -DFOLDER=dir -DLIST=file -P PruneFolder.cmake
# Removes every file under FOLDER whose path relative to it is not a line of LIST, so that
# a data file deleted from the sources also leaves the archive and the loose folder.
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${LIST} keep)
file(GLOB_RECURSE present LIST_DIRECTORIES false RELATIVE ${FOLDER} ${FOLDER}/*)
foreach(file ${present})
  if(NOT file IN_LIST keep)
    file(REMOVE ${FOLDER}/${file})
    message(STATUS "data: removed stale ${FOLDER}/${file}")
  endif()
endforeach()
