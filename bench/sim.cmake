restaurant_bench(bench_sim ${CMAKE_CURRENT_SOURCE_DIR}/sim/SimSpeedBench.cpp)
target_link_libraries(bench_sim PRIVATE restaurant_app)
target_compile_definitions(bench_sim PRIVATE RESTAURANT_ASSETS_DIR="${RESTAURANT_ASSETS_DIR}")
