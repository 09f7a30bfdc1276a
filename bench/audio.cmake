restaurant_bench(bench_audio ${CMAKE_CURRENT_SOURCE_DIR}/audio/AudioBench.cpp)
target_link_libraries(bench_audio PRIVATE engine_audio)
