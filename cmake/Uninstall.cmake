# cmake -DMANIFEST=BUILD/install_manifest.txt -P Uninstall.cmake: removes every file the last
# `cmake --install` of that build wrote, then the program's own folders (share/qinghe,
# share/doc/qinghe) once they are empty. Folders shared with other programs are left.
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} does not exist (install first)")
endif()
file(STRINGS "${MANIFEST}" _files)
set(_own_folders "")
foreach(_file IN LISTS _files)
  if(EXISTS "${_file}" OR IS_SYMLINK "${_file}")
    message(STATUS "Removing ${_file}")
    file(REMOVE "${_file}")
  endif()
  cmake_path(GET _file PARENT_PATH _folder)
  # A folder named after the program is the program's own.
  while(_folder MATCHES "/qinghe(/|$)")
    list(APPEND _own_folders "${_folder}")
    cmake_path(GET _folder PARENT_PATH _folder)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES _own_folders)
# Deepest first, so a folder is empty when its turn comes.
list(SORT _own_folders ORDER DESCENDING)
foreach(_folder IN LISTS _own_folders)
  file(GLOB _left "${_folder}/*")
  if(IS_DIRECTORY "${_folder}" AND NOT _left)
    file(REMOVE_RECURSE "${_folder}")
  endif()
endforeach()
