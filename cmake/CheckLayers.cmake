# The layer check: every #include "folder/Header.h" of a source file must point down.
#   core:  base < refdata < calendar < chart < numerology < generation; a core file includes
#          core headers of its own layer or below, never a window header;
#   print: drawing and paper on Qt's GUI module: core headers of any layer and its own, never
#          a window header or the cli's;
#   cli:   core headers only, except that the PDF output (cli/PdfOutput.cpp), the one part of
#          the command line that links Qt's GUI module, includes print headers and Qt's;
#   GUI:   print < widgets < the pages of calendar .. generation < app.
#          widgets (the window helpers every page shares) includes core and print headers of any
#          layer and window headers of widgets only, never a page's or app's;
#          a page's window file of folder F includes core headers of F's layer or below, print
#          headers, window headers of F, of a lower folder or of widgets, never app's;
#          app (the frame, its own pages and the start-up) includes anything.
# Run as: cmake -DSOURCE_DIR=<src> -DCORE_FILES=<list> -DPRINT_FILES=<list> -DGUI_FILES=<list>
#         -DCLI_FILES=<list> -P CheckLayers.cmake
# with the files relative to SOURCE_DIR, each list joined by "|". Fails with the list of the
# includes that point up.
cmake_minimum_required(VERSION 3.25)

# The lists arrive joined by "|" (a ";" would split the command line).
foreach(_list IN ITEMS CORE_FILES PRINT_FILES GUI_FILES CLI_FILES)
  string(REPLACE "|" ";" ${_list} "${${_list}}")
endforeach()

set(_ranks base 0 refdata 1 calendar 2 chart 3 numerology 4 generation 5 print 6 widgets 7 app 8
    cli 8)
set(_pdf_output cli/PdfOutput.cpp)
function(_rank folder out)
  list(FIND _ranks ${folder} _at)
  if(_at EQUAL -1)
    set(${out} "" PARENT_SCOPE)
  else()
    math(EXPR _at "${_at} + 1")
    list(GET _ranks ${_at} _r)
    set(${out} ${_r} PARENT_SCOPE)
  endif()
endfunction()

set(_violations "")
foreach(kind IN ITEMS CORE PRINT GUI CLI)
  foreach(file IN LISTS ${kind}_FILES)
    string(REGEX MATCH "^[^/]+" folder "${file}")
    _rank(${folder} own)
    if(own STREQUAL "" OR NOT EXISTS "${SOURCE_DIR}/${file}")
      continue()
    endif()
    if(kind STREQUAL "CLI" AND NOT file STREQUAL _pdf_output)
      file(STRINGS "${SOURCE_DIR}/${file}" qt REGEX "^[ \t]*#[ \t]*include[ \t]*<Q")
      foreach(line IN LISTS qt)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*(<[^>]+>).*" "\\1" header "${line}")
        list(APPEND _violations "${file} includes ${header}")
      endforeach()
    endif()
    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
      string(REGEX MATCH "^[^/]+" target "${header}")
      _rank("${target}" rank)
      if(rank STREQUAL "" OR header STREQUAL file)
        continue()
      endif()
      # A header is a window header when it or its .cpp belongs to the GUI.
      string(REGEX REPLACE "\\.h$" ".cpp" source "${header}")
      list(FIND GUI_FILES "${header}" gui_header)
      list(FIND GUI_FILES "${source}" gui_source)
      if(gui_header EQUAL -1 AND gui_source EQUAL -1)
        set(window_header FALSE)
      else()
        set(window_header TRUE)
      endif()
      set(bad FALSE)
      if(kind STREQUAL "CORE")
        if(window_header OR rank GREATER own)
          set(bad TRUE)
        endif()
      elseif(kind STREQUAL "CLI")
        if((window_header AND NOT target STREQUAL "cli") OR
           (target STREQUAL "print" AND NOT file STREQUAL _pdf_output))
          set(bad TRUE)
        endif()
      elseif(kind STREQUAL "PRINT")
        if(window_header OR rank GREATER own)
          set(bad TRUE)
        endif()
      elseif(folder STREQUAL "app")
        # The frame includes every page.
      elseif(folder STREQUAL "widgets")
        if(rank GREATER own OR (window_header AND NOT target STREQUAL "widgets"))
          set(bad TRUE)
        endif()
      elseif(rank GREATER own AND NOT target STREQUAL "widgets" AND NOT target STREQUAL "print")
        set(bad TRUE)
      endif()
      if(bad)
        list(APPEND _violations "${file} includes ${header}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(_violations)
  list(JOIN _violations "\n  " text)
  message(FATAL_ERROR "includes that point up a layer:\n  ${text}")
endif()
