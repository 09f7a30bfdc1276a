restaurant_bench(bench_world ${CMAKE_CURRENT_SOURCE_DIR}/world/WorldBench.cpp)
target_link_libraries(bench_world PRIVATE game)
target_compile_definitions(bench_world PRIVATE RESTAURANT_ASSETS_DIR="${RESTAURANT_ASSETS_DIR}")
