# Benchmarks of the main-thread queue and the HTTP client's per-frame poll.
restaurant_bench(bench_http ${CMAKE_CURRENT_SOURCE_DIR}/http/QueueHttpBench.cpp)
target_link_libraries(bench_http PRIVATE engine_http)
