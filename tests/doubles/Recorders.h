// Recording doubles of the sound, haptic and analytics services: a test installs one and
// reads what the game asked of the service. Each restores the service's default when it
// goes out of scope.
#pragma once

#include "framework/analytics/AnalyticsManager.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Haptics.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace TestDoubles {

// One clip a source started on the audio device.
struct SoundPlay {
    std::string Clip;
    Engine::VoiceSettings Settings;
};

// The audio device of the test: plays nothing, records every start.
class AudioRecorder {
public:
    AudioRecorder()
    {
        auto device = std::make_unique<Device>(m_Plays);
        Engine::Audio::SetDevice(std::move(device));
    }
    ~AudioRecorder() { Engine::Audio::SetDevice(nullptr); }
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    const std::vector<SoundPlay>& Plays() const { return *m_Plays; }
    int CountPlays(std::string_view i_Clip) const
    {
        return static_cast<int>(std::count_if(m_Plays->begin(), m_Plays->end(),
                                              [&](const SoundPlay& i_Play) { return i_Play.Clip == i_Clip; }));
    }
    void Clear() { m_Plays->clear(); }

private:
    class Device final : public Engine::AudioDevice {
    public:
        explicit Device(std::shared_ptr<std::vector<SoundPlay>> i_Plays) : m_Plays(std::move(i_Plays)) {}
        std::string_view Name() const override { return "recording"; }
        bool IsAudible() const override { return false; }
        void Start(Engine::VoiceId, Engine::AudioClipPtr i_Clip, const Engine::VoiceSettings& i_Settings) override
        {
            m_Plays->push_back(SoundPlay{i_Clip ? i_Clip->Name() : std::string(), i_Settings});
        }
        void Change(Engine::VoiceId, const Engine::VoiceSettings&) override {}
        void Stop(Engine::VoiceId) override {}
        void StopAll() override {}

    private:
        std::shared_ptr<std::vector<SoundPlay>> m_Plays;
    };

    std::shared_ptr<std::vector<SoundPlay>> m_Plays = std::make_shared<std::vector<SoundPlay>>();
};

// The vibration backend of the test: records every request that reached the device.
class HapticsRecorder {
public:
    HapticsRecorder() { Engine::Haptics::SetBackend(std::make_unique<Backend>(m_Played)); }
    ~HapticsRecorder() { Engine::Haptics::SetBackend(nullptr); }
    HapticsRecorder(const HapticsRecorder&) = delete;
    HapticsRecorder& operator=(const HapticsRecorder&) = delete;

    int Count(Engine::HapticType i_Type) const
    {
        return static_cast<int>(std::count_if(m_Played->begin(), m_Played->end(),
                                              [&](const Engine::HapticRecord& i_Played) { return i_Played.Type == i_Type; }));
    }
    std::size_t Size() const { return m_Played->size(); }
    const std::vector<Engine::HapticRecord>& Played() const { return *m_Played; }

private:
    class Backend final : public Engine::HapticsBackend {
    public:
        explicit Backend(std::shared_ptr<std::vector<Engine::HapticRecord>> i_Played) : m_Played(std::move(i_Played)) {}
        void Play(const Engine::HapticRecord& i_Request) override { m_Played->push_back(i_Request); }

    private:
        std::shared_ptr<std::vector<Engine::HapticRecord>> m_Played;
    };

    std::shared_ptr<std::vector<Engine::HapticRecord>> m_Played = std::make_shared<std::vector<Engine::HapticRecord>>();
};

// An analytics service that keeps every event; register it with each world's manager.
class AnalyticsRecorder final : public BrindleKit::IAnalyticsService {
public:
    void LogEvent(const BrindleKit::AnalyticsEvent& i_Event) override { Events.push_back(i_Event); }
    std::vector<BrindleKit::AnalyticsEvent> Events;
};

} // namespace TestDoubles
