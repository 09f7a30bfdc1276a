// The sound card: a software mixer fed to an SDL2 audio device by SDL's audio thread.
#pragma once

#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class SdlAudioDevice final : public SoftwareMixer {
public:
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the default output (48 kHz stereo float asked; SDL may give another rate).
    // When SDL's audio cannot start, no device opens, or the driver is one that plays
    // nothing ("dummy", "disk"), gives a headless device instead, with a log line.
    static std::unique_ptr<AudioDevice> Open();

    std::string_view Name() const override { return m_Name; }
    void SetPaused(bool i_Paused) override;

private:
    explicit SdlAudioDevice(std::string i_Driver);
    static void Callback(void* i_Self, std::uint8_t* o_Stream, int i_Bytes);

    std::uint32_t m_Device = 0;
    std::string m_Name;
};

} // namespace Engine
