restaurant_test(test_engine_ui engine/ui engine_ui)
