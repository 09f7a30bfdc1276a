# Physics step and particle step costs at the game's scale.
restaurant_bench(bench_physics ${CMAKE_CURRENT_SOURCE_DIR}/physics/PhysicsBench.cpp
                 ${CMAKE_CURRENT_SOURCE_DIR}/physics/ParticleBench.cpp)
target_link_libraries(bench_physics PRIVATE engine_physics engine_particles benchmark::benchmark_main)
