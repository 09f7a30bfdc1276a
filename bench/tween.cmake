restaurant_bench(bench_tween ${CMAKE_CURRENT_SOURCE_DIR}/tween/TweenStepBench.cpp)
target_link_libraries(bench_tween PRIVATE engine_tween)
