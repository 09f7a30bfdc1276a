restaurant_bench(bench_sim ${CMAKE_CURRENT_SOURCE_DIR}/sim/SimSpeedBench.cpp)
target_link_libraries(bench_sim PRIVATE restaurant_app)
# The same allocator as the game, so its frames cost what the game's do.
restaurant_use_fast_malloc(bench_sim)
target_compile_definitions(bench_sim PRIVATE RESTAURANT_ASSETS_DIR="${RESTAURANT_ASSETS_DIR}")
