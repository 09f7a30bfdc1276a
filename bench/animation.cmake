restaurant_bench(bench_animation ${CMAKE_CURRENT_SOURCE_DIR}/animation/AnimatorBench.cpp)
target_link_libraries(bench_animation PRIVATE engine_animation)
target_compile_definitions(bench_animation PRIVATE RESTAURANT_ASSETS_DIR="${RESTAURANT_ASSETS_DIR}")
