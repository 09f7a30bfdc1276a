# Benchmarks of the UI toolkit: hit testing a press, a layout pass, the draw list, idle frames.
restaurant_bench(bench_ui ${CMAKE_CURRENT_SOURCE_DIR}/ui/UiBench.cpp)
target_link_libraries(bench_ui PRIVATE engine_ui)
