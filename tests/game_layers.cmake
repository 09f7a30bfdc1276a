# The layering check of game/ passes on the real tree and refuses each wrong include,
# naming the file and what it includes.
add_test(NAME GameLayers.TreeKeepsItsOrder
  COMMAND ${CMAKE_COMMAND} -DGAME_DIR=${CMAKE_SOURCE_DIR}/game -P ${CMAKE_SOURCE_DIR}/cmake/CheckGameLayers.cmake)
set(layer_faults
  "upward|floor/Upward.h includes game/progression/Unit.h"
  "top|data/Top.h includes game/GameScene.h"
  "sideways|meta/Sideways.h includes game/screens/LevelScreen.h")
foreach(entry ${layer_faults})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 fault)
  list(GET parts 1 expected)
  add_test(NAME GameLayers.Refuses_${fault}
    COMMAND ${CMAKE_COMMAND} -DGAME_DIR=${CMAKE_CURRENT_SOURCE_DIR}/game/layers/${fault}
      -P ${CMAKE_SOURCE_DIR}/cmake/CheckGameLayers.cmake)
  # Only the wrong include is named: the allowed ones beside it are not.
  set_tests_properties(GameLayers.Refuses_${fault} PROPERTIES
    PASS_REGULAR_EXPRESSION "${expected}\n\n" FAIL_REGULAR_EXPRESSION "includes game/data/|Sideways.h includes game/progression/")
endforeach()
