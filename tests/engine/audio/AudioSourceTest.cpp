// Audio sources: timing on the stepped real-time clock, one-shots, mute and the device voices.
#include "engine/audio/AudioSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>

using namespace Engine;

namespace {
// Drives audio sources through a scene stepped in fixed frames and checks what they report against
// what the audio device was told. The device is global, so the fixture puts back the headless one
// before each test; its play records and live voices then show what a source started, changed or
// stopped. Nothing waits for real playback: sound time moves on only as the scene is stepped.
// Clips are silent because only their length matters here. The later tests cover sources made by
// PlayClipAtPoint, whose objects are put away and used again, and swapping the device in mid-play.
AudioClipPtr SilentClip(const char* i_Name, double i_Seconds, int i_Rate = 1000)
{
    return std::make_shared<const AudioClip>(i_Name, i_Rate,
                                             std::vector<float>(static_cast<std::size_t>(i_Seconds * i_Rate), 0.0f));
}

class AudioSourceTest : public ::testing::Test {
protected:
    // A null device installs a new headless one, so no plays of an earlier test are left in its
    // records.
    void SetUp() override { Audio::SetDevice(nullptr); }

    AudioSource& MakeSource(AudioClipPtr i_Clip)
    {
        AudioSource& source = m_Scene.CreateObject("Speaker").AddComponent<AudioSource>();
        source.SetClip(std::move(i_Clip));
        return source;
    }
    // Steps whole frames of 1/50 s until i_Seconds of real time have passed.
    void Advance(double i_Seconds)
    {
        // Rounded, not cut, so that a product just under a whole number does not lose a frame:
        // 0.46 s is 23 frames.
        const int frames = static_cast<int>(std::lround(i_Seconds * 50.0));
        for (int i = 0; i < frames; ++i)
            m_Scene.Step(0.02f);
    }
    // Valid only while the headless device is installed; Headless() is null once another device
    // takes its place.
    HeadlessAudioDevice& Device() { return *Audio::Headless(); }

    Scene m_Scene;
};
} // namespace

TEST_F(AudioSourceTest, PlayingLastsTheClipLengthDividedByThePitch)
{
    struct Case {
        float Pitch;
        double Expected;
    };
    for (const Case c : {Case{1.0f, 1.0}, Case{2.0f, 0.5}, Case{0.5f, 2.0}}) {
        Scene scene;
        AudioSource& source = scene.CreateObject("Speaker").AddComponent<AudioSource>();
        source.SetClip(SilentClip("Beep", 1.0));
        source.SetPitch(c.Pitch);
        source.Play();
        // Stops three frames short of the expected end: at pitch 2 the clip lasts 0.5 s, so 22
        // frames (0.44 s) must still play and 28 (0.56 s) must not. The margin takes up the
        // rounding of the clock.
        const int before = static_cast<int>(std::lround((c.Expected - 0.06) * 50.0));
        for (int i = 0; i < before; ++i)
            scene.Step(0.02f);
        EXPECT_TRUE(source.IsPlaying()) << "pitch " << c.Pitch;
        for (int i = 0; i < 6; ++i)
            scene.Step(0.02f);
        EXPECT_FALSE(source.IsPlaying()) << "pitch " << c.Pitch;
    }
}

TEST_F(AudioSourceTest, TimeScaleZeroDoesNotHoldTheSound)
{
    AudioSource& source = MakeSource(SilentClip("Beep", 0.5));
    // Scaled time stands still from here on, so only the real-time clock can end the clip.
    m_Scene.Clock().SetTimeScale(0.0f);
    source.Play();
    Advance(0.6);
    EXPECT_FALSE(source.IsPlaying()) << "sound plays on real time";
}

TEST_F(AudioSourceTest, PitchChangedHalfWayPlaysTheRestAtTheNewRate)
{
    AudioSource& source = MakeSource(SilentClip("Beep", 1.0));
    source.Play();
    Advance(0.5);
    EXPECT_NEAR(source.Time(), 0.5, 1e-3);
    source.SetPitch(2.0f);
    Advance(0.2);
    // 0.5 s at pitch 1 plus 0.2 s at pitch 2 is 0.5 + 0.4 = 0.9 s into the clip. The 0.1 s left
    // takes 0.05 s, which the three frames below cover.
    EXPECT_NEAR(source.Time(), 0.9, 1e-3);
    EXPECT_TRUE(source.IsPlaying());
    Advance(0.06);
    EXPECT_FALSE(source.IsPlaying());
    // The pitch change acts on the running voice; a restart would have left a second record.
    EXPECT_EQ(Device().Plays().size(), 1u);
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingAndWrapsItsTime)
{
    AudioSource& source = MakeSource(SilentClip("Music", 1.0));
    source.SetLoop(true);
    source.Play();
    Advance(2.5);
    EXPECT_TRUE(source.IsPlaying());
    // Two whole turns are taken off: 2.5 - 2 = 0.5.
    EXPECT_NEAR(source.Time(), 0.5, 1e-3);
    ASSERT_EQ(Device().Plays().size(), 1u);
    EXPECT_TRUE(Device().Plays().back().Settings.Loop);

    // Turning the loop off lets the current turn finish.
    source.SetLoop(false);
    // Brings the current turn to 0.96 s, just short of its end; the next three frames carry it
    // past 1 s.
    Advance(0.46);
    EXPECT_TRUE(source.IsPlaying());
    Advance(0.06);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapTheMainClipAndStopEndsThemAll)
{
    AudioSource& source = MakeSource(SilentClip("Music", 10.0));
    source.SetVolume(0.5f);
    source.Play();
    source.PlayOneShot(SilentClip("Coin", 0.2), 0.5f);
    source.PlayOneShot(SilentClip("Coin", 0.2), 2.0f);
    EXPECT_EQ(source.VoiceCount(), 3);
    // Records stand in the order of the starts: the main clip at 0, the one-shots at 1 and 2.
    ASSERT_EQ(Device().Plays().size(), 3u);
    EXPECT_FLOAT_EQ(Device().Plays()[1].Settings.Volume, 0.25f) << "source volume times the scale";
    EXPECT_FLOAT_EQ(Device().Plays()[2].Settings.Volume, 0.5f) << "the scale is clamped to 1";
    Advance(0.3);
    EXPECT_EQ(source.VoiceCount(), 1) << "the one-shots are over";

    // Play again replaces the main clip on the device.
    const VoiceId first = Device().Plays()[0].Voice;
    // The main clip is still running, so this must end its old voice before the new one counts.
    source.Play();
    EXPECT_EQ(Device().Voice(first), nullptr);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Device().LiveVoiceCount(), 0u);
}

TEST_F(AudioSourceTest, MuteSilencesTheVoicesButKeepsThemPlaying)
{
    AudioSource& source = MakeSource(SilentClip("Music", 1.0));
    source.Play();
    source.PlayOneShot(SilentClip("Coin", 0.5));
    source.SetMute(true);
    for (const AudioPlayRecord& r : Device().Plays()) {
        // The mute came after these voices started, so it is read from the live voice and not from
        // the record of the start.
        ASSERT_NE(Device().Voice(r.Voice), nullptr);
        EXPECT_TRUE(Device().Voice(r.Voice)->Muted) << r.Clip;
    }
    EXPECT_TRUE(source.IsPlaying());
    source.PlayOneShot(SilentClip("Tick", 0.5));
    EXPECT_TRUE(Device().Plays().back().Settings.Muted) << "new voices start muted";
}

TEST_F(AudioSourceTest, InactiveSourcePlaysNothingAndDeactivationStopsIt)
{
    AudioSource& source = MakeSource(SilentClip("Beep", 1.0));
    source.Play();
    source.GetGameObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Device().LiveVoiceCount(), 0u);
    source.Play();
    source.PlayOneShot(SilentClip("Coin", 0.2));
    // Still the one play from before the deactivation: neither call on the inactive source reached
    // the device.
    EXPECT_EQ(Device().Plays().size(), 1u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenActivated)
{
    GameObject& object = m_Scene.CreateObject("Speaker");
    // Off while the clip and the flag are set, so that switching the object on is what starts the
    // sound; Play is not called.
    object.SetActive(false);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.SetClip(SilentClip("Music", 1.0));
    source.PlayOnAwake = true;
    EXPECT_FALSE(source.IsPlaying());
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ClipAtPointPlaysOnceAndRemovesItsObject)
{
    AudioSource* temporary = AudioSource::PlayClipAtPoint(m_Scene, SilentClip("Door", 0.3), glm::vec3(1, 2, 3));
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->GetGameObject().Name(), "One shot audio");
    EXPECT_EQ(temporary->GetTransform().Position(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(temporary->IsPlaying());
    // Taken before the clip ends, to tell an object that was put away from one that was destroyed.
    const Handle<GameObject> object = temporary->GetGameObject().GetHandle();
    Advance(0.4);
    ASSERT_TRUE(object);
    EXPECT_FALSE(object->ActiveSelf()) << "put away once the clip is over";
    // The object still exists, but a search by name passes over it while it is inactive.
    EXPECT_EQ(m_Scene.FindObject("One shot audio"), nullptr);
    EXPECT_EQ(Device().LiveVoiceCount(), 0u);
    EXPECT_EQ(AudioSource::PlayClipAtPoint(m_Scene, nullptr, glm::vec3(0)), nullptr);
}

TEST_F(AudioSourceTest, ReusedClipAtPointPlaysItsWholeClipAndIsPutAwayInTheSameFrameAsAFreshOne)
{
    const AudioClipPtr clip = SilentClip("Coin", 0.3);
    // Frames in which the source plays, and the frame in which its object is put away.
    auto play = [&](const glm::vec3& i_At, const std::function<void(AudioSource&)>& i_Meanwhile) {
        AudioSource* source = AudioSource::PlayClipAtPoint(m_Scene, clip, i_At, 0.5f);
        EXPECT_NE(source, nullptr);
        // An ASSERT cannot be used in a lambda that returns a value, so a null source is turned
        // into an empty result here.
        if (!source) return std::tuple<AudioSource*, int, int>{nullptr, 0, 0};
        EXPECT_EQ(source->GetTransform().Position(), i_At);
        EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
        if (i_Meanwhile) i_Meanwhile(*source);
        int playing = 0;
        int putAway = -1;
        // At most 40 frames, 0.8 s for a 0.3 s clip, so an object that is never put away leaves
        // putAway at -1 instead of hanging the test.
        for (int frame = 0; frame < 40 && putAway < 0; ++frame) {
            if (source->IsPlaying()) ++playing;
            m_Scene.Step(0.02f);
            if (!source->GetGameObject().ActiveSelf()) putAway = frame;
        }
        return std::tuple<AudioSource*, int, int>{source, playing, putAway};
    };
    const auto [fresh, freshPlaying, freshPutAway] = play({1, 0, 0}, nullptr);
    ASSERT_NE(fresh, nullptr);
    // 0.3 s takes 15 or 16 frames of 0.02 s by the float clock; it is put away in the
    // step at whose end the clip is over.
    EXPECT_GE(freshPlaying, 15);
    EXPECT_LE(freshPlaying, 16);
    // Playing is counted before the step and frames count from 0: 15 playing frames are 0 to 14,
    // and the object goes in frame 14.
    EXPECT_EQ(freshPutAway, freshPlaying - 1);

    struct Case {
        const char* Name;
        std::function<void(AudioSource&)> Meanwhile;
    };
    // The order matters, as the cases share one object: the last one finds out whether the mute
    // and loop set in the second are gone. The loop must not keep the object out longer either.
    const Case cases[] = {
        {"left as it was", nullptr},
        // An ad silences whatever plays; the next user of the object must not inherit that.
        {"muted, slowed and looped while it played",
         [](AudioSource& i_Source) {
             i_Source.SetMute(true);
             i_Source.SetPitch(1.0f);
             i_Source.SetLoop(true);
         }},
        {"after a muted use", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto [source, playing, putAway] = play({2, 0, 3}, c.Meanwhile);
        EXPECT_EQ(source, fresh) << "the object put away is the one used again";
        EXPECT_EQ(playing, freshPlaying);
        EXPECT_EQ(putAway, freshPutAway);
        EXPECT_EQ(Device().LiveVoiceCount(), 0u);
    }
    // Reused as it starts: nothing of the last use's settings is left.
    AudioSource* again = AudioSource::PlayClipAtPoint(m_Scene, clip, glm::vec3(0));
    ASSERT_EQ(again, fresh);
    EXPECT_FALSE(again->Mute());
    EXPECT_FALSE(again->Loop());
    EXPECT_FLOAT_EQ(again->Pitch(), 1.0f);
    EXPECT_FLOAT_EQ(again->Volume(), 1.0f);

    // Two at once need two objects; both go back.
    AudioSource* second = AudioSource::PlayClipAtPoint(m_Scene, clip, glm::vec3(0));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, again);
    Advance(0.4);
    EXPECT_FALSE(again->GetGameObject().ActiveSelf());
    EXPECT_FALSE(second->GetGameObject().ActiveSelf());
}

TEST_F(AudioSourceTest, InstalledDeviceReceivesTheVoicesAndTheOldOneIsStopped)
{
    AudioSource& source = MakeSource(SilentClip("Music", 5.0));
    source.Play();
    auto mixer = std::make_unique<SoftwareMixer>(1000, 1);
    // Ownership goes to Audio below; this pointer is read only while the mixer is installed.
    SoftwareMixer* raw = mixer.get();
    Audio::SetDevice(std::move(mixer));
    EXPECT_EQ(Audio::Headless(), nullptr);
    source.PlayOneShot(SilentClip("Coin", 0.2));
    // Only the coin: the music started on the old device and is not carried over to the mixer.
    EXPECT_EQ(raw->VoiceCount(), 1u);
    Audio::SetDevice(nullptr);
    ASSERT_NE(Audio::Headless(), nullptr);
    // Zero starts although the music played on the first headless device, so this is a new one.
    EXPECT_EQ(Audio::Headless()->TotalStarts(), 0u);
}
