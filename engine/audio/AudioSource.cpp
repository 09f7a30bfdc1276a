// Audio sources: voices on the current device, timed on the scene's real-time clock.
#include "engine/audio/AudioSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void AudioSource::SetVolume(float i_Volume)
{
    m_Volume = std::clamp(i_Volume, 0.0f, 1.0f);
    Refresh(false);
}

void AudioSource::SetPitch(float i_Pitch)
{
    // The lower bound keeps Rate above zero, so a clip that does not loop does reach its end.
    m_Pitch = std::clamp(i_Pitch, 0.1f, 3.0f);
    Refresh(true);
}

void AudioSource::SetLoop(bool i_Loop)
{
    // A main clip that stops looping ends at the end of its current turn.
    if (m_Main.Voice && m_Loop && !i_Loop) {
        // Drops the completed turns while m_Main.Loop is still set, since ClipTimeOf wraps by it.
        // A 2 s clip looped for 5 s at rate 1 is anchored at 1 s and ends 1 s later; without this,
        // 5 >= 2 would make it finished at once.
        m_Main.ClipTime = ClipTimeOf(m_Main);
        m_Main.AnchorTime = Now();
    }
    m_Loop = i_Loop;
    m_Main.Loop = i_Loop;
    Refresh(false);
}

void AudioSource::SetMute(bool i_Mute)
{
    m_Mute = i_Mute;
    Refresh(false);
}

double AudioSource::Now() const
{
    return GetScene().Clock().UnscaledTime();
}

double AudioSource::ClipTimeOf(const Playing& i_Playing) const
{
    // Anchored at 0.5 s, 2 s ago, at rate 1.5, this gives 3.5 s. In a 3 s clip that is 0.5 when
    // looping and 3 otherwise.
    const double t = i_Playing.ClipTime + (Now() - i_Playing.AnchorTime) * i_Playing.Rate;
    const double length = i_Playing.Clip ? i_Playing.Clip->Length() : 0.0;
    if (length <= 0) return 0;
    return i_Playing.Loop ? std::fmod(t, length) : std::min(t, length);
}

bool AudioSource::Finished(const Playing& i_Playing) const
{
    // A default Playing has voice 0 and so counts as finished.
    if (!i_Playing.Voice || !i_Playing.Clip) return true;
    if (i_Playing.Loop) return false;
    return i_Playing.ClipTime + (Now() - i_Playing.AnchorTime) * i_Playing.Rate >= i_Playing.Clip->Length();
}

VoiceSettings AudioSource::SettingsOf(const Playing& i_Playing) const
{
    // The product is sent as one gain: source volume 0.5 and scale 0.4 play at 0.2.
    return VoiceSettings{std::clamp(m_Volume * i_Playing.VolumeScale, 0.0f, 1.0f), m_Pitch, i_Playing.Loop, m_Mute};
}

void AudioSource::StartVoice(Playing& io_Playing)
{
    io_Playing.Voice = Audio::NewVoiceId();
    // ClipTime, AnchorTime and Rate are set together, as elapsed clip time is computed from all
    // three.
    io_Playing.ClipTime = 0;
    io_Playing.AnchorTime = Now();
    io_Playing.Rate = m_Pitch;
    Audio::Device().Start(io_Playing.Voice, io_Playing.Clip, SettingsOf(io_Playing));
}

void AudioSource::Play()
{
    if (!m_Clip) return;
    if (!IsActiveAndEnabled()) {
        Log::Debug("audio source on '{}' is not active: Play ignored", GetGameObject().Name());
        return;
    }
    // The device must hear of the old voice before m_Main is reset, because the reset loses its
    // id.
    if (m_Main.Voice) Audio::Device().Stop(m_Main.Voice);
    m_Main = Playing{};
    m_Main.Clip = m_Clip;
    m_Main.Loop = m_Loop;
    StartVoice(m_Main);
}

void AudioSource::PlayOneShot(AudioClipPtr i_Clip, float i_VolumeScale)
{
    if (!i_Clip || !IsActiveAndEnabled()) return;
    // Clearing finished shots at each new one keeps the list from growing when nobody queries the
    // source.
    Prune();
    Playing shot;
    shot.Clip = std::move(i_Clip);
    shot.VolumeScale = std::clamp(i_VolumeScale, 0.0f, 1.0f);
    StartVoice(shot);
    m_OneShots.push_back(std::move(shot));
}

void AudioSource::Stop()
{
    if (m_Main.Voice) Audio::Device().Stop(m_Main.Voice);
    m_Main = Playing{};
    for (const Playing& shot : m_OneShots)
        Audio::Device().Stop(shot.Voice);
    m_OneShots.clear();
}

// Const because the queries call it; that is why m_OneShots is mutable.
void AudioSource::Prune() const
{
    // The device may not know a voice is over (the headless one never does): tell it.
    std::erase_if(m_OneShots, [this](const Playing& p) {
        if (!Finished(p)) return false;
        Audio::Device().Stop(p.Voice);
        return true;
    });
}

bool AudioSource::IsPlaying() const
{
    // A playing main clip settles the answer, and finished one-shots wait for a later Prune.
    if (m_Main.Voice && !Finished(m_Main)) return true;
    Prune();
    return !m_OneShots.empty();
}

double AudioSource::Time() const
{
    return m_Main.Voice && !Finished(m_Main) ? ClipTimeOf(m_Main) : 0.0;
}

int AudioSource::VoiceCount() const
{
    Prune();
    return static_cast<int>(m_OneShots.size()) + (m_Main.Voice && !Finished(m_Main) ? 1 : 0);
}

void AudioSource::Refresh(bool i_PitchChanged)
{
    auto update = [&](Playing& p) {
        if (!p.Voice) return;
        if (i_PitchChanged) {
            // Banks the time played at the old rate before the new one applies. After 2 s at rate
            // 1, a change to pitch 2 goes on from 2 s; without the new anchor those 2 s would
            // count as 4.
            p.ClipTime = p.ClipTime + (Now() - p.AnchorTime) * p.Rate;
            p.AnchorTime = Now();
            p.Rate = m_Pitch;
        }
        Audio::Device().Change(p.Voice, SettingsOf(p));
    };
    update(m_Main);
    // Runs before the shots are re-anchored, so finished ones are judged at their old rate and get
    // no further Change.
    Prune();
    for (Playing& shot : m_OneShots)
        update(shot);
}

void AudioSource::OnEnable()
{
    if (PlayOnAwake) Play();
}

void AudioSource::OnDisable()
{
    // Clears the voices for good: enabling again starts from the beginning, and that only with
    // PlayOnAwake set.
    Stop();
}
void AudioSource::OnDestroy()
{
    Stop();
}

namespace {
// Idle objects of PlayClipAtPoint, inactive until the next clip at a point: the game plays
// one for every bill picked up, and making and destroying an object each time cost more
// than the sound.
class OneShotPool final : public SceneSystem {
public:
    explicit OneShotPool(Scene& /*i_Scene*/) {}
    void Clear() override { m_Idle.clear(); }

    AudioSource* Take()
    {
        while (!m_Idle.empty()) {
            AudioSource* source = m_Idle.back().Get();
            m_Idle.pop_back();
            // Something else may have destroyed or woken it meanwhile.
            if (source && !source->GetGameObject().IsDestroyQueued() && !source->GetGameObject().ActiveSelf())
                return source;
        }
        return nullptr;
    }
    void Put(AudioSource& i_Source) { m_Idle.push_back(i_Source.GetHandle<AudioSource>()); }

private:
    std::vector<Handle<AudioSource>> m_Idle;
};

// Puts the temporary object of PlayClipAtPoint away once its clip is over; deactivating
// it stops its voices, as destroying it did.
Routine ReleaseWhenDone(AudioSource& i_Source, double i_Seconds)
{
    co_await WaitForSecondsRealtime(static_cast<float>(i_Seconds));
    GameObject& object = i_Source.GetGameObject();
    i_Source.GetScene().System<OneShotPool>().Put(i_Source);
    object.SetActive(false);
}
} // namespace

AudioSource* AudioSource::PlayClipAtPoint(Scene& i_Scene, AudioClipPtr i_Clip, const glm::vec3& i_Position,
                                          float i_Volume)
{
    if (!i_Clip) return nullptr;
    AudioSource* pooled = i_Scene.System<OneShotPool>().Take();
    GameObject& object = pooled ? pooled->GetGameObject() : i_Scene.CreateObject("One shot audio");
    object.GetTransform().SetPosition(i_Position);
    if (pooled) object.SetActive(true);
    AudioSource& source = pooled ? *pooled : object.AddComponent<AudioSource>();
    if (pooled) {
        // As fresh as a new source: whoever changed it while it played let go of it.
        source.PlayOnAwake = false;
        source.SetLoop(false);
        source.SetMute(false);
        source.SetPitch(1.0f);
    }
    source.SetClip(i_Clip);
    source.SetVolume(i_Volume);
    source.Play();
    source.StartRoutine(ReleaseWhenDone(source, i_Clip->Length()));
    return &source;
}

} // namespace Engine
