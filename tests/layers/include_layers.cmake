# Checks that every #include under src/ points down the layers:
#
#   app/, gui/modules/     may include anything (the composition root knows every module window)
#   module folders         their own folder, lists/, shell/, widgets/, report/ (never another module)
#   gui/lists/             lists/, shell/, widgets/, report/
#   gui/shell/             shell/, widgets/, report/ (no module window, no list helper)
#   gui/widgets/, report/  widgets/, report/
#   engine/                engine/ and the standard library only: no gui/, app/, cli/, no Qt
#   cli/                   cli/ and engine/
#
# Run as `cmake -DQUILLUX_SOURCE_DIR=<repository> -P include_layers.cmake`; every include that
# breaks a rule is listed and the script fails.

if(NOT QUILLUX_SOURCE_DIR)
  message(FATAL_ERROR "QUILLUX_SOURCE_DIR is not set")
endif()
set(src ${QUILLUX_SOURCE_DIR}/src)

# The gui folders every module window may use.
set(below_modules lists shell widgets report)
set(allowed_lists lists shell widgets report)
set(allowed_shell shell widgets report)
set(allowed_widgets widgets report)
set(allowed_report report widgets)

set(violations "")
file(GLOB_RECURSE sources RELATIVE ${src} ${src}/*.h ${src}/*.cpp)
foreach(source ${sources})
  file(STRINGS ${src}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  string(REGEX MATCH "^[^/]+" top ${source})
  set(folder "")
  if(top STREQUAL "gui")
    string(REGEX MATCH "^gui/([^/]+)/" match ${source})
    set(folder ${CMAKE_MATCH_1})
  endif()
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*" "" target "${line}")
    string(REGEX REPLACE "^([<\"][^>\"]*[>\"]).*$" "\\1" target "${target}")
    set(why "")
    if(top STREQUAL "engine")
      if(target MATCHES "^\"(gui|app|cli)/")
        set(why "the engine knows no program layer above it")
      elseif(target MATCHES "^<Q")
        set(why "the engine is built without Qt")
      endif()
    elseif(top STREQUAL "cli")
      if(target MATCHES "^\"(gui|app)/")
        set(why "quillux-calc links the engine only")
      endif()
    elseif(top STREQUAL "gui" AND NOT folder STREQUAL "modules" AND target MATCHES "^\"gui/([^/]+)/")
      set(included ${CMAKE_MATCH_1})
      if(DEFINED allowed_${folder})
        set(allowed ${allowed_${folder}})
      else()
        set(allowed ${folder} ${below_modules})
      endif()
      list(FIND allowed ${included} position)
      if(position EQUAL -1)
        string(REPLACE ";" "/, " names "${allowed}")
        set(why "gui/${folder}/ may include only ${names}/")
      endif()
    endif()
    if(why)
      string(APPEND violations "\n  src/${source}: ${target} (${why})")
    endif()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes against the layers:${violations}")
endif()
message(STATUS "Every include under src/ points down the layers")
