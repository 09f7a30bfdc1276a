restaurant_test(test_framework_ui framework/ui framework)
