# The cross-promotion catalogue against a cpp-httplib server inside the test process.
restaurant_test(test_crosspromo crosspromo crosspromo PkgConfig::HTTPLIB Threads::Threads)
