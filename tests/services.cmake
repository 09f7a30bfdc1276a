# Tests of the service stand-ins, run as their own executables.
restaurant_test(test_services services engine_http services_analytics services_review nlohmann_json::nlohmann_json Threads::Threads)
add_dependencies(test_services studio-server)
target_compile_definitions(test_services PRIVATE STUDIO_SERVER="$<TARGET_FILE:studio-server>")
