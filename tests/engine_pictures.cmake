# Picture decoding; the JPEG case writes its picture with SDL2_image first.
restaurant_test(test_engine_pictures engine/pictures engine_pictures SDL2_image::SDL2_image SDL2::SDL2)
