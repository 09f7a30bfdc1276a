# Tests of the preference store, with the helper process the crash test kills.
add_executable(prefs_crash_child ${CMAKE_CURRENT_SOURCE_DIR}/engine/prefs_child/PrefsCrashChild.cpp)
target_include_directories(prefs_crash_child PRIVATE "${CMAKE_SOURCE_DIR}")
target_link_libraries(prefs_crash_child PRIVATE engine_prefs)
restaurant_warnings(prefs_crash_child)

restaurant_test(test_engine_prefs engine/prefs engine_prefs SQLite::SQLite3)
add_dependencies(test_engine_prefs prefs_crash_child)
target_compile_definitions(test_engine_prefs PRIVATE PREFS_CRASH_CHILD="$<TARGET_FILE:prefs_crash_child>")
