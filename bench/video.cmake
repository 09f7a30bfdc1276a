restaurant_bench(bench_video ${CMAKE_CURRENT_SOURCE_DIR}/video/VideoBench.cpp)
target_link_libraries(bench_video PRIVATE engine_video)
