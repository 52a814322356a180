# Fails when a header or source under src/ includes a folder of a higher layer.
# The ranks are the layer order of docs/architecture.md, bottom to top; a file
# may include its own rank and any rank below it. The longest matching prefix
# gives a path its rank.
#
#   cmake -DSOURCE_DIR=<repository> -P CheckLayers.cmake

set(LAYER_RANKS
  "platform/=0"
  "frame/core/utils/=1"
  "frame/core/events/=1"
  "frame/core/commands/=1"
  # The card library and the frame's models, core and display services.
  "engine/table/=2"
  "engine/deal/=2"
  "engine/rules/=2"
  "engine/undo/=2"
  "engine/support/=2"
  "frame/=2"
  # The engine's commands, its bot and the opponent's mirror.
  "engine/=3"
  "services/=4"
  # The frame's start-up runs the web API's first calls.
  "frame/loading/=4"
  "frame/main/=4"
  "online/=5"
  "ui/=6"
  "screens/=7"
  "app/=8"
)

# Lower prefixes that a folder may not include although its rank allows it.
set(LAYER_BARRED
  "engine/=platform/net/"
)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# Sets out_var to the rank of path (below src/), or to -1 when no prefix matches.
function(layer_rank path out_var)
  set(best_length -1)
  set(best_rank -1)
  foreach(entry IN LISTS LAYER_RANKS)
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 prefix)
    list(GET pair 1 rank)
    string(LENGTH "${prefix}" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL prefix AND length GREATER best_length)
      set(best_length ${length})
      set(best_rank ${rank})
    endif()
  endforeach()
  set(${out_var} ${best_rank} PARENT_SCOPE)
endfunction()

function(starts_with text prefix out_var)
  string(LENGTH "${prefix}" length)
  string(SUBSTRING "${text}" 0 ${length} head)
  if(head STREQUAL prefix)
    set(${out_var} TRUE PARENT_SCOPE)
  else()
    set(${out_var} FALSE PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}/src"
  "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.hpp" "${SOURCE_DIR}/src/*.cpp")
list(SORT files)

set(violations "")
set(checked 0)
foreach(file IN LISTS files)
  layer_rank("${file}" file_rank)
  if(file_rank EQUAL -1)
    string(APPEND violations "  ${file}: its folder has no layer; add it to LAYER_RANKS\n")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/src/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" target "${line}")
    layer_rank("${target}" target_rank)
    # Includes outside the layered folders (none today) are not judged.
    if(target_rank EQUAL -1)
      continue()
    endif()
    math(EXPR checked "${checked} + 1")
    if(target_rank GREATER file_rank)
      string(APPEND violations
        "  ${file} (layer ${file_rank}) includes ${target} (layer ${target_rank})\n")
    endif()
    foreach(entry IN LISTS LAYER_BARRED)
      string(REPLACE "=" ";" pair "${entry}")
      list(GET pair 0 folder)
      list(GET pair 1 barred)
      starts_with("${file}" "${folder}" in_folder)
      starts_with("${target}" "${barred}" is_barred)
      if(in_folder AND is_barred)
        string(APPEND violations "  ${file} includes ${target}, barred for ${folder}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes against the layer order:\n${violations}")
endif()
message(STATUS "${checked} includes follow the layer order")
