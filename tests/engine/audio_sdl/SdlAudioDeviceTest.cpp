// The SDL device: drivers that cannot play fall back to the silent headless device.
#include "engine/audio_sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Engine;

TEST(SdlAudioDevice, FallsBackToHeadlessWhenNothingCanPlay)
{
    for (const char* driver : {"dummy", "disk", "no_such_driver"}) {
        ::setenv("SDL_AUDIODRIVER", driver, 1);
        const std::unique_ptr<AudioDevice> device = SdlAudioDevice::Open();
        ASSERT_NE(device, nullptr) << driver;
        EXPECT_EQ(device->Name(), "headless") << driver;
        EXPECT_FALSE(device->IsAudible()) << driver;
    }
    ::unsetenv("SDL_AUDIODRIVER");
}
