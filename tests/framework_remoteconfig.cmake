# Remote configuration: the typed values, the remote config object, the manager in a
# scene, the stand-in against a cpp-httplib server inside the test process, and the game
# executable with --remote-config.
restaurant_test(test_framework_remoteconfig framework/remoteconfig framework services_remoteconfig engine_http
  PkgConfig::HTTPLIB Threads::Threads nlohmann_json::nlohmann_json)
add_dependencies(test_framework_remoteconfig restaurant)
