# Benchmarks of the window renderer's CPU side: the UI canvases turned into overlay quads.
if(TARGET engine_render)
  restaurant_bench(bench_render ${CMAKE_CURRENT_SOURCE_DIR}/render/UiPainterBench.cpp)
  target_link_libraries(bench_render PRIVATE engine_render)
endif()
