restaurant_bench(bench_autoplay ${CMAKE_CURRENT_SOURCE_DIR}/autoplay/AutoplayScreenBench.cpp)
target_link_libraries(bench_autoplay PRIVATE restaurant_app)
target_compile_definitions(bench_autoplay PRIVATE RESTAURANT_ASSETS_DIR="${RESTAURANT_ASSETS_DIR}")
