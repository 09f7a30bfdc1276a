# Benchmarks of the preference store: get, set, and committing a batch of changed keys.
restaurant_bench(bench_prefs ${CMAKE_CURRENT_SOURCE_DIR}/prefs/PrefsBench.cpp)
target_link_libraries(bench_prefs PRIVATE engine_prefs)

# --dump-prefs over stores of a thousand to a million keys.
restaurant_bench(bench_prefs_dump ${CMAKE_CURRENT_SOURCE_DIR}/prefs/PrefsDumpBench.cpp)
target_link_libraries(bench_prefs_dump PRIVATE restaurant_app)
