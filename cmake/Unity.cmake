# Sources that cannot share a unity batch with the others of their target: each is
# compiled on its own. Included after every target exists.

# target, then its sources (relative to the source tree); a target this build leaves out
# (the tests, the window) is passed over
function(restaurant_unity_alone target)
  if(NOT TARGET ${target})
    return()
  endif()
  list(TRANSFORM ARGN PREPEND "${CMAKE_SOURCE_DIR}/")
  set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# Replaces the global operator new and delete: inlined next to other sources, GCC sees
# std::function's new meet that free.
restaurant_unity_alone(test_engine_tween tests/engine/tween/TweenAllocationTest.cpp)

# Helpers of the same name in an anonymous namespace of more than one file.
restaurant_unity_alone(engine_physics engine/physics/PhysicsWorld.cpp engine/physics/SphereCollider.cpp)
restaurant_unity_alone(engine_nav engine/nav/NavMeshWorld.cpp)
restaurant_unity_alone(restaurant_app app/autoplay/AutoplayWheel.cpp app/autoplay/AutoplayMoreGames.cpp
  app/autoplay/AutoplayWalk.cpp app/autoplay/AutoplayShop.cpp)
restaurant_unity_alone(framework framework/analytics/AnalyticsManager.cpp framework/prompts/StoreReview.cpp)
restaurant_unity_alone(game_floor game/floor/CustomerTemplates.cpp game/floor/WaiterTemplates.cpp)
restaurant_unity_alone(game_meta game/meta/QuestData.cpp)
restaurant_unity_alone(game_progression game/progression/GameUpgrades.cpp game/progression/UpgradesPanel.cpp)
restaurant_unity_alone(services_analytics services/analytics/GameAnalyticsStandIn.cpp)
