# Tests of the HTTP client against a cpp-httplib server inside the test process.
restaurant_test(test_engine_http engine/http engine_http PkgConfig::HTTPLIB Threads::Threads)
