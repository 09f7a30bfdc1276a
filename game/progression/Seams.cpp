// Stand-ins for the sound and analytics managers: plays and events are kept in a short
// history, which is also what the tests read.
#include "game/progression/Seams.h"

#include "game/floor/GameSounds.h"

#include "framework/core/StorageManager.h"
#include "framework/ui/SoundManager.h"

#include "engine/core/GameClock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Restaurant {
namespace {
// One instance, reached through State(), backs every static Seams function, so a pitch or a play
// set by one caller is seen by all the others until Reset.
struct SeamState {
    float UiPitch = 1.0f;
    // Negative means nothing has played since the last reset; UiIsPlaying checks for that before
    // it measures elapsed time.
    double UiPlayedAt = -1.0;
    std::deque<SoundPlay> Sounds;
    std::deque<GameEventRecord> Events;
};

SeamState& State()
{
    static SeamState s_State;
    // A static local is initialised once, on the first State() call, so the reset hook is
    // registered a single time.
    static const bool s_Hooked = [] {
        Engine::Scene::AddResetHook([] { Seams::Reset(); });
        return true;
    }();
    (void)s_Hooked;
    return s_State;
}

template <class T> void Keep(std::deque<T>& io_History, T i_Entry)
{
    // The oldest entries give way: with a limit of 256, the 257th push drops the first.
    io_History.push_back(std::move(i_Entry));
    while (io_History.size() > Seams::HistoryLimit) io_History.pop_front();
}

double Now() { return Engine::Scene::HasCurrent() ? Engine::Time::UnscaledTime() : 0.0; }
} // namespace

float Seams::UiPitch() { return State().UiPitch; }
void Seams::SetUiPitch(float i_Pitch) { State().UiPitch = i_Pitch; }

bool Seams::UiIsPlaying()
{
    const SeamState& s = State();
    // A tick played at 12.00 still sounds at 12.05 but no longer at 12.15.
    return s.UiPlayedAt >= 0.0 && Now() - s.UiPlayedAt < TickSeconds;
}

bool Seams::SfxMuted()
{
    const auto* storage = BrindleKit::StorageManager::Existing();
    // Without a storage manager, effects count as not muted.
    return storage && storage->IsSFXMuted();
}

void Seams::PlayUiOneShot(std::string_view i_Clip)
{
    SeamState& s = State();
    s.UiPlayedAt = Now();
    // The pitch is stored with the entry, so a later SetUiPitch leaves the history as it was.
    Keep(s.Sounds, SoundPlay{std::string(i_Clip), s.UiPitch, true});
    PlayGameSound(i_Clip);
}

void Seams::PlayUIClickSound()
{
    PlayUiOneShot(UIClickClip);
    if (BrindleKit::SoundManager* sound = BrindleKit::SoundManager::Existing()) sound->PlayUIClickSound();
}

void Seams::PlaySfx(std::string_view i_Clip)
{
    // A muted effect returns before Keep and so leaves no trace in the history.
    if (SfxMuted()) return;
    Keep(State().Sounds, SoundPlay{std::string(i_Clip), 1.0f, false});
    PlayGameSound(i_Clip);
}

void Seams::LogGameEvent(std::string_view i_Category, std::string_view i_Action, std::string_view i_Label)
{
    Engine::Log::Debug("game event {} / {} / {}", i_Category, i_Action, i_Label);
    Keep(State().Events, GameEventRecord{std::string(i_Category), std::string(i_Action), std::string(i_Label)});
}

// The reference is to the live history: later plays change it and Reset empties it.
const std::deque<SoundPlay>& Seams::Sounds() { return State().Sounds; }
const std::deque<GameEventRecord>& Seams::GameEvents() { return State().Events; }

void Seams::Reset()
{
    SeamState& s = State();
    s.UiPitch = 1.0f;
    s.UiPlayedAt = -1.0;
    s.Sounds.clear();
    s.Events.clear();
}

} // namespace Restaurant
