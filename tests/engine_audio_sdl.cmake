if(TARGET engine_audio_sdl)
  restaurant_test(test_engine_audio_sdl engine/audio_sdl engine_audio_sdl)
endif()
