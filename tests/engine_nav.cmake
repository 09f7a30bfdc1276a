restaurant_test(test_engine_nav engine/nav engine_nav)
