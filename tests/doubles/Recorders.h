// Recording doubles of the sound, haptic, analytics and store review services: a test
// installs one and reads what the game asked of the service. Each restores the service's
// default when it goes out of scope.
#pragma once

#include "framework/analytics/AnalyticsManager.h"
#include "framework/prompts/StoreReview.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Haptics.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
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

// The store review service of the test: keeps every request and launch unanswered until
// the test answers them, with the error it chose.
class ReviewRecorder {
public:
    ReviewRecorder() { BrindleKit::IReviewService::Use(m_Service); }
    // Unanswered requests hold their client (this service): dropped here, as a store drops them.
    ~ReviewRecorder()
    {
        BrindleKit::IReviewService::Use(nullptr);
        m_Service->PendingRequests.clear();
        m_Service->PendingLaunches.clear();
    }
    ReviewRecorder(const ReviewRecorder&) = delete;
    ReviewRecorder& operator=(const ReviewRecorder&) = delete;

    // What the next answered requests report.
    BrindleKit::eReviewErrorCode Error = BrindleKit::eReviewErrorCode::NoError;

    int Requests() const { return m_Service->Requests; }
    int Launches() const { return m_Service->Launches; }
    // Ends every flow launched before the call, then answers every request waiting (a
    // flow launched by an answer waits for the next call).
    void AnswerAll()
    {
        auto launches = std::move(m_Service->PendingLaunches);
        m_Service->PendingLaunches.clear();
        for (auto& done : launches) done();
        auto requests = std::move(m_Service->PendingRequests);
        m_Service->PendingRequests.clear();
        for (auto& answer : requests) {
            std::optional<BrindleKit::ReviewTicket> ticket;
            if (Error == BrindleKit::eReviewErrorCode::NoError) ticket = BrindleKit::ReviewTicket{++m_Service->Tickets};
            answer(Error, ticket);
        }
    }

private:
    struct Service final : BrindleKit::IReviewService, BrindleKit::IReviewClient, std::enable_shared_from_this<Service> {
        std::shared_ptr<BrindleKit::IReviewClient> CreateClient() override { return shared_from_this(); }
        void RequestReviewFlow(std::function<void(BrindleKit::eReviewErrorCode, std::optional<BrindleKit::ReviewTicket>)> i_Answer) override
        {
            ++Requests;
            PendingRequests.push_back(std::move(i_Answer));
        }
        void LaunchReviewFlow(const BrindleKit::ReviewTicket&, std::function<void()> i_Done) override
        {
            ++Launches;
            PendingLaunches.push_back(std::move(i_Done));
        }
        int Requests = 0;
        int Launches = 0;
        std::uint64_t Tickets = 0;
        std::vector<std::function<void(BrindleKit::eReviewErrorCode, std::optional<BrindleKit::ReviewTicket>)>> PendingRequests;
        std::vector<std::function<void()>> PendingLaunches;
    };
    std::shared_ptr<Service> m_Service = std::make_shared<Service>();
};

} // namespace TestDoubles
