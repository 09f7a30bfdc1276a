# Tests of the menu framework: the registry and the open and close pipelines.
restaurant_test(test_framework_menus framework/menus framework)
