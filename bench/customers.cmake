# Per-frame cost of the customer loop (spawning, walking, seats, direct pay) and of cash piles.
restaurant_bench(bench_customers ${CMAKE_CURRENT_SOURCE_DIR}/customers/CustomerLoopBench.cpp)
target_link_libraries(bench_customers PRIVATE game)
target_compile_definitions(bench_customers PRIVATE RESTAURANT_ASSETS_DIR="${RESTAURANT_ASSETS_DIR}")
