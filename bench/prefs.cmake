# Benchmarks of the preference store: get, set, and committing a batch of changed keys.
restaurant_bench(bench_prefs ${CMAKE_CURRENT_SOURCE_DIR}/prefs/PrefsBench.cpp)
target_link_libraries(bench_prefs PRIVATE engine_prefs)
