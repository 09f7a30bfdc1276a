restaurant_bench(bench_input ${CMAKE_CURRENT_SOURCE_DIR}/input/InputBench.cpp)
target_link_libraries(bench_input PRIVATE engine_input)
