restaurant_bench(bench_hud ${CMAKE_CURRENT_SOURCE_DIR}/hud/CoinFlightBench.cpp)
target_link_libraries(bench_hud PRIVATE framework)
target_compile_definitions(bench_hud PRIVATE RESTAURANT_ASSETS_DIR="${RESTAURANT_ASSETS_DIR}")
