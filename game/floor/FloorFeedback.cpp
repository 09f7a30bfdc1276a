// Floor feedback: the recorder behind the floor's sound and haptic calls.
#include "game/floor/FloorFeedback.h"

#include "game/floor/GameSounds.h"

#include "engine/core/Scene.h"

#include <algorithm>

namespace Restaurant {
namespace {
// Keeps a bounded log of the floor's sound and haptic calls and forwards each one to the game's
// sound and haptic functions. The play calls build a record, pass it to Record and then play, so a
// call is logged even when no manager exists to sound it. The counters scan that same shared
// deque, which a scene reset empties.
std::deque<FeedbackRecord>& History()
{
    static std::deque<FeedbackRecord> s_History;
    // Registered once, so each torn-down world leaves an empty history behind.
    static const bool s_Hooked = [] {
        Engine::Scene::AddResetHook([] { FloorFeedback::Reset(); });
        return true;
    }();
    (void)s_Hooked;
    return s_History;
}

void Record(FeedbackRecord i_Record)
{
    auto& history = History();
    // Dropping the oldest entry before the push keeps the size at HistoryLimit or below: with 256
    // held, one leaves and one enters. Counts therefore cover the latest calls, not the whole
    // session.
    if (history.size() >= FloorFeedback::HistoryLimit) history.pop_front();
    history.push_back(std::move(i_Record));
}
} // namespace

void FloorFeedback::PlaySound(std::string_view i_Clip, float i_VolumeScale)
{
    // Returns before recording, so a silent call does not show up in SoundCount either.
    if (i_VolumeScale <= 0.0f) return;
    FeedbackRecord record;
    record.What = FeedbackRecord::Kind::Sound;
    record.Clip = std::string(i_Clip);
    record.Volume = std::min(i_VolumeScale, 1.0f);
    Record(std::move(record));
    PlayGameSound(i_Clip, std::min(i_VolumeScale, 1.0f));
}

void FloorFeedback::PlaySoundAt(std::string_view i_Clip, const glm::vec3& i_Point)
{
    FeedbackRecord record;
    record.What = FeedbackRecord::Kind::SoundAtPoint;
    record.Clip = std::string(i_Clip);
    record.Point = i_Point;
    Record(std::move(record));
    PlayGameSound(i_Clip);
}

void FloorFeedback::Haptic(HapticKind i_Kind)
{
    FeedbackRecord record;
    record.What = FeedbackRecord::Kind::Haptic;
    record.Haptic = i_Kind;
    Record(std::move(record));
    PlayGameHaptic(i_Kind);
}

const std::deque<FeedbackRecord>& FloorFeedback::Records() { return History(); }

int FloorFeedback::SoundCount(std::string_view i_Clip)
{
    return static_cast<int>(std::count_if(History().begin(), History().end(), [&](const FeedbackRecord& r) {
        // Excluding haptics matters for an empty clip name, which would otherwise match their
        // empty Clip.
        return r.What != FeedbackRecord::Kind::Haptic && r.Clip == i_Clip;
    }));
}

int FloorFeedback::HapticCount(HapticKind i_Kind)
{
    return static_cast<int>(std::count_if(History().begin(), History().end(), [&](const FeedbackRecord& r) {
        return r.What == FeedbackRecord::Kind::Haptic && r.Haptic == i_Kind;
    }));
}

void FloorFeedback::Reset() { History().clear(); }

} // namespace Restaurant
