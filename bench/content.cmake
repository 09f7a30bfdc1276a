restaurant_bench(bench_content ${CMAKE_CURRENT_SOURCE_DIR}/content/ContentLoadBench.cpp)
target_link_libraries(bench_content PRIVATE game)
target_compile_definitions(bench_content PRIVATE RESTAURANT_ASSETS_DIR="${RESTAURANT_ASSETS_DIR}")
