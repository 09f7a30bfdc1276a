# The cross-promotion catalogue and its views against a cpp-httplib server inside the test process.
restaurant_test(test_crosspromo crosspromo crosspromo services_analytics PkgConfig::HTTPLIB Threads::Threads)
