// SDL2 audio output: open, mix in SDL's callback, fall back to silence.
#include "engine/audio_sdl/SdlAudioDevice.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <span>

namespace Engine {

SdlAudioDevice::SdlAudioDevice(std::string i_Driver) : m_Name("sdl:" + std::move(i_Driver)) {}

SdlAudioDevice::~SdlAudioDevice()
{
    // Closing waits for a running callback to return, so the mixer outlives it.
    if (m_Device != 0) SDL_CloseAudioDevice(m_Device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::SetPaused(bool i_Paused)
{
    if (m_Device != 0) SDL_PauseAudioDevice(m_Device, i_Paused ? 1 : 0);
}

void SdlAudioDevice::Callback(void* i_Self, std::uint8_t* o_Stream, int i_Bytes)
{
    auto* self = static_cast<SdlAudioDevice*>(i_Self);
    // Asked for AUDIO_F32SYS without allowing a format change, so the buffer holds floats.
    self->Mix(std::span<float>(reinterpret_cast<float*>(o_Stream), static_cast<std::size_t>(i_Bytes) / sizeof(float)));
}

std::unique_ptr<AudioDevice> SdlAudioDevice::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("audio: SDL audio did not start ({}); running without sound", SDL_GetError());
        return std::make_unique<HeadlessAudioDevice>();
    }
    const char* driverName = SDL_GetCurrentAudioDriver();
    const std::string driver = driverName ? driverName : "";
    if (driver == "dummy" || driver == "disk") {
        Log::Info("audio: SDL driver '{}' plays nothing; running without sound", driver);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<HeadlessAudioDevice>();
    }

    // From here the device owns one reference to SDL's audio subsystem.
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(driver));
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // A new device starts paused, so the callback waits until the mixer has the format.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (id == 0) {
        Log::Warning("audio: no output device opened ({}); running without sound", SDL_GetError());
        return std::make_unique<HeadlessAudioDevice>();
    }
    device->m_Device = id;
    if (have.channels != 1 && have.channels != 2) {
        Log::Warning("audio: the device gave {} channels; running without sound", static_cast<int>(have.channels));
        return std::make_unique<HeadlessAudioDevice>();
    }
    device->Configure(have.freq, have.channels);
    SDL_PauseAudioDevice(id, 0);
    Log::Info("audio: SDL '{}' at {} Hz, {} channels", driver, have.freq, static_cast<int>(have.channels));
    return device;
}

} // namespace Engine
