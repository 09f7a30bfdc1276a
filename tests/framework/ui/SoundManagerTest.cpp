// Sound manager: persisted mutes, the run-time mute over them, effects on muted sources,
// the music loop with the level.
#include "UiShellFixture.h"

#include "framework/core/GameManager.h"
#include "framework/ui/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <vector>

using namespace BrindleKit;

namespace {
// Checks what SoundManager lets through under two stored mute switches and a temporary mute laid
// over them. BuildWorld makes the storage and the manager; the tests then flip switches and look
// at the sources' mute flags, at the plays the headless device has recorded, or at the samples of
// a real mixer. A restart is played by calling NewWorld and BuildWorld again without clearing
// Prefs, which outlive the world.
class SoundManagerTest : public UiShellTest {
protected:
    // The reference belongs to the current world, so after NewWorld a test has to take a new one
    // from a second call.
    SoundManager& BuildWorld()
    {
        UseConfig();
        Engine::Scene::BuildScope scope(*m_Scene);
        m_Scene->CreateObject("StorageManager").AddComponent<StorageManager>();
        return SoundManager::Build(*m_Scene);
    }
};

// Whether anything but silence comes out of a mixer.
bool Audible(Engine::SoftwareMixer& i_Mixer)
{
    std::vector<float> out(4096);
    i_Mixer.Mix(out);
    // A single non-zero sample counts as sound, so a muted voice has to mix to exactly zero, not
    // merely to something quiet.
    return std::any_of(out.begin(), out.end(), [](float s) { return s != 0.0f; });
}
} // namespace

TEST_F(SoundManagerTest, MuteSwitchesPersistAndANewWorldReadsThemBack)
{
    struct Case {
        bool Music;
        bool Effects;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        // Cleared before the new world is built; otherwise the manager would start with the
        // switches the previous case stored.
        Engine::Prefs::DeleteAll();
        NewWorld();
        SoundManager& first = BuildWorld();
        first.SetMusicMute(c.Music);
        first.SetSFXMute(c.Effects);
        // The default of -1 tells a switch stored as off, which reads 0, from one that was never
        // written.
        EXPECT_EQ(Engine::Prefs::GetInt("IsMusicMuted", -1), c.Music ? 1 : 0);
        EXPECT_EQ(Engine::Prefs::GetInt("IsSFXMuted", -1), c.Effects ? 1 : 0);

        NewWorld();
        SoundManager& second = BuildWorld();
        EXPECT_EQ(second.IsMusicMuted(), c.Music);
        EXPECT_EQ(second.IsSFXMuted(), c.Effects);
        EXPECT_EQ(second.MusicSource->Mute(), c.Music) << "applied when the manager is created";
        EXPECT_EQ(second.SFXGameAudioSource->Mute(), c.Effects);
        EXPECT_EQ(second.SFXUIAudioSource->Mute(), c.Effects);

        // Toggling starts from the value read back from Prefs, so each source must end up opposite
        // to the stored choice, not just muted.
        second.ToggleMusicMute();
        second.ToggleSFXMute();
        EXPECT_EQ(second.MusicSource->Mute(), !c.Music);
        EXPECT_EQ(second.SFXGameAudioSource->Mute(), !c.Effects);
    }
}

TEST_F(SoundManagerTest, WithoutTheUiSourceTheEffectsMuteReachesNoSource)
{
    SoundManager& sound = BuildWorld();
    // The UI source is dropped before the switch is set, so SetSFXMute and both UI sounds run
    // without it and must neither crash nor start a clip elsewhere.
    sound.SFXUIAudioSource = nullptr;
    sound.SetSFXMute(true);
    EXPECT_FALSE(sound.SFXGameAudioSource->Mute())
        << "the effect sources follow the switch only with the UI source present";
    sound.PlayUIClickSound();
    sound.PlayPopUpEnable();
    EXPECT_EQ(Engine::Audio::Headless()->TotalStarts(), 0u);
}

TEST_F(SoundManagerTest, PlaySFXPlaysSilentlyWhenMutedAndNotAtAllAtScaleZero)
{
    SoundManager& sound = BuildWorld();
    auto mixer = std::make_unique<Engine::SoftwareMixer>(48000, 1);
    // The reference is taken before the mixer is moved into Audio, which owns it from then on; the
    // test needs it to mix samples and count voices.
    Engine::SoftwareMixer& device = *mixer;
    Engine::Audio::SetDevice(std::move(mixer));
    const Engine::AudioClipPtr coin = Engine::ClipSynth::Get("CoinTick");

    sound.SetSFXMute(true);
    sound.PlaySFX(coin, 1.0f);
    EXPECT_TRUE(sound.SFXGameAudioSource->IsPlaying()) << "a muted source still plays";
    EXPECT_FALSE(Audible(device));
    sound.PlayClipAtPoint(coin, glm::vec3(1, 0, 1));
    EXPECT_EQ(m_Scene->FindObject("One shot audio"), nullptr) << "no clip at a point while effects are muted";

    sound.SetSFXMute(false);
    // The coin started under the mute may still be running. Stopping it means that whatever is
    // heard next comes from the new PlaySFX.
    device.StopAll();
    sound.PlaySFX(coin, 1.0f);
    EXPECT_TRUE(Audible(device));
    sound.PlayClipAtPoint(coin, glm::vec3(1, 0, 1));
    EXPECT_NE(m_Scene->FindObject("One shot audio"), nullptr);

    device.StopAll();
    sound.SFXGameAudioSource->Stop();
    // A negative scale is treated like zero: no voice is started at all, unlike under the mute,
    // where the source does play.
    for (float scale : {0.0f, -1.0f})
        sound.PlaySFX(coin, scale);
    EXPECT_FALSE(sound.SFXGameAudioSource->IsPlaying());
    EXPECT_EQ(device.VoiceCount(), 0u);
}

TEST_F(SoundManagerTest, MusicLoopStartsWithTheLevelAndKeepsPlaying)
{
    SoundManager& sound = BuildWorld();
    m_Scene->CreateObject("GameManager").AddComponent<GameManager>();
    EXPECT_FALSE(sound.MusicSource->IsPlaying());
    GameManager::Instance()->StartGame();
    ASSERT_TRUE(sound.MusicSource->IsPlaying());
    const double length = sound.MusicSource->Clip()->Length();
    // Two whole rounds and half a second: a 4 s clip would be at 8.5 s, which a loop brings back
    // to 0.5 s on the source's clock.
    Run(length * 2.0 + 0.5);
    EXPECT_TRUE(sound.MusicSource->IsPlaying()) << "the music loops";
    EXPECT_NEAR(sound.MusicSource->Time(), 0.5, 0.05);
    const Engine::HeadlessAudioDevice& device = *Engine::Audio::Headless();
    ASSERT_EQ(device.CountPlays("MusicLoop"), 1) << "one start, looping on the device";
    EXPECT_TRUE(device.Plays().front().Settings.Loop);

    sound.SetMusicMute(true);
    // This asks the running voice, because the mute came after the start and has to reach a sound
    // already playing.
    EXPECT_TRUE(device.Voice(device.Plays().front().Voice)->Muted);
    sound.PlayMusic(Engine::ClipSynth::Get("Fanfare"));
    EXPECT_EQ(sound.MusicSource->Clip()->Name(), "Fanfare");
    EXPECT_TRUE(device.Plays().back().Settings.Muted) << "a new tune keeps the mute";
}

TEST_F(SoundManagerTest, UiSoundsPlayOnTheUiSource)
{
    SoundManager& sound = BuildWorld();
    sound.PlayUIClickSound();
    sound.PlayPopUpEnable();
    sound.PlayPopUpDisable();
    const Engine::HeadlessAudioDevice& device = *Engine::Audio::Headless();
    EXPECT_EQ(device.CountPlays("UIClick"), 1);
    EXPECT_EQ(device.CountPlays("PopUpOpen"), 1);
    EXPECT_EQ(device.CountPlays("PopUpClose"), 1);
    // All three were started with no time between them, so the source must hold them side by side;
    // a later sound does not cut off an earlier one.
    EXPECT_EQ(sound.SFXUIAudioSource->VoiceCount(), 3);
    EXPECT_FALSE(sound.SFXGameAudioSource->IsPlaying());
}

TEST_F(SoundManagerTest, RunTimeMuteSilencesEverySourceAndPutsTheStoredSwitchesBackWithoutWritingThem)
{
    // Both stored values are needed: with false alone, a release that simply unmuted everything
    // would pass too.
    for (const bool storedMusic : {false, true}) {
        Engine::Prefs::DeleteAll();
        NewWorld();
        SoundManager& sound = BuildWorld();
        sound.SetMusicMute(storedMusic);
        sound.SetRunTimeMute(true);
        EXPECT_TRUE(sound.MusicSource->Mute());
        EXPECT_TRUE(sound.SFXGameAudioSource->Mute());
        EXPECT_TRUE(sound.SFXUIAudioSource->Mute());
        EXPECT_EQ(Engine::Prefs::GetInt("IsMusicMuted", -1), storedMusic ? 1 : 0) << "the stored choice is not touched";
        // The effects switch was never set here, so a key in Prefs could only come from the
        // run-time mute writing itself down.
        EXPECT_FALSE(Engine::Prefs::HasKey("IsSFXMuted"));

        // The app dies mid-video: the next start hears the player's own choice.
        NewWorld();
        SoundManager& next = BuildWorld();
        EXPECT_EQ(next.MusicSource->Mute(), storedMusic);
        EXPECT_FALSE(next.SFXGameAudioSource->Mute());

        next.SetRunTimeMute(true);
        // Releasing the mute goes back to the stored switches: music stored as muted stays silent
        // while the effects are heard again.
        next.SetRunTimeMute(false);
        EXPECT_EQ(next.MusicSource->Mute(), storedMusic);
        EXPECT_FALSE(next.SFXUIAudioSource->Mute());
        EXPECT_FALSE(next.IsRunTimeMuted());
    }
}
