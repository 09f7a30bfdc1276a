if(TARGET engine_render)
  restaurant_test(test_engine_render engine/render engine_render)
  # The tests decode the screenshots they write.
  target_link_libraries(test_engine_render PRIVATE PkgConfig::STB)
  # A video plays on a UI image.
  target_link_libraries(test_engine_render PRIVATE engine_video)
endif()
