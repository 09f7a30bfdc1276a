restaurant_bench(bench_core ${CMAKE_CURRENT_SOURCE_DIR}/core/FrameBench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/core/RoutineBench.cpp)
target_link_libraries(bench_core PRIVATE framework)
