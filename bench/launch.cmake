restaurant_bench(bench_launch ${CMAKE_CURRENT_SOURCE_DIR}/launch/LaunchBench.cpp)
add_dependencies(bench_launch restaurant)
target_compile_definitions(bench_launch PRIVATE RESTAURANT_GAME="$<TARGET_FILE:restaurant>")
