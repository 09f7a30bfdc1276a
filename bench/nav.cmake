restaurant_bench(bench_nav ${CMAKE_CURRENT_SOURCE_DIR}/nav/NavBench.cpp)
target_link_libraries(bench_nav PRIVATE engine_nav)
