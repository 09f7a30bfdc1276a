// Additive synthesis of the game's clips: sines with a few harmonics under simple envelopes.
#include "engine/audio/ClipSynth.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <string>
#include <vector>

namespace Engine {
namespace {
// Each clip is built by adding waves into a SampleCanvas, a float buffer that Finish scales to a
// chosen peak and moves into a const AudioClip. A wave is a function of seconds since its own
// start, usually Sine shaped by an envelope (Pluck or Sustain), sometimes with Sweep or Noise. Get
// turns a name into a Make function and keeps the result in a map under a lock, while a Make
// function called directly builds a new clip each time. The music loop differs twice: its canvas
// wraps, and Get makes its clip from a length and a function that renders the samples.
constexpr double TwoPi = 2.0 * std::numbers::pi;

// A sine from a table with linear interpolation (error below 1e-6): the synthesis calls it
// millions of times, and the table is several times faster than std::sin.
double Sine(double i_Phase)
{
    constexpr int size = 4096;
    // Filled on the first call; the language runs this initialisation once even if several threads
    // arrive together.
    static const std::vector<double> s_Table = [] {
        // One entry more than size, because the interpolation reads s_Table[i + 1] and i can be
        // 4095.
        std::vector<double> table(size + 1);
        for (int i = 0; i <= size; ++i)
            table[static_cast<std::size_t>(i)] = std::sin(TwoPi * i / size);
        return table;
    }();
    const double turns = i_Phase / TwoPi;
    // Only the fraction of a turn counts: 2.25 turns leaves 0.25, so at is 1024, where the table
    // holds 1.
    const double at = (turns - std::floor(turns)) * size;
    const auto i = static_cast<std::size_t>(at);
    const double t = at - static_cast<double>(i);
    return s_Table[i] + (s_Table[i + 1] - s_Table[i]) * t;
}

double NoteFrequency(int i_Midi)
{
    // Note 69 is 440 Hz and 12 steps double the frequency, so 81 gives 880 and 57 gives 220.
    return 440.0 * std::pow(2.0, (i_Midi - 69) / 12.0);
}

// Attack to full over i_Attack seconds, then exponential decay with time constant i_Decay.
double Pluck(double i_T, double i_Attack, double i_Decay)
{
    if (i_T < i_Attack) return i_T / i_Attack;
    // Meets the attack at 1, then falls to about 0.37 after each further i_Decay seconds. It never
    // reaches zero, so the length given to Add decides where the tail ends.
    return std::exp(-(i_T - i_Attack) / i_Decay);
}

// Rises over i_Attack, holds until i_Hold, then fades out over i_Release.
double Sustain(double i_T, double i_Attack, double i_Hold, double i_Release)
{
    if (i_T < i_Attack) return i_T / i_Attack;
    if (i_T < i_Hold) return 1.0;
    // i_Hold counts from the start of the note, not from the end of the attack, so the sound is
    // over at i_Hold + i_Release. Without the max the envelope would turn negative there and the
    // wave would come back inverted.
    return std::max(0.0, 1.0 - (i_T - i_Hold) / i_Release);
}

// A deterministic noise source, so every build makes the same clips.
class Noise {
public:
    float Next()
    {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        // Dividing by 2^31 spreads the 32-bit state over 0..2, and the subtraction centres it on
        // -1..1.
        return static_cast<float>(m_State) / 2147483648.0f - 1.0f;
    }

private:
    // Must not be zero: the shifts and xors keep zero at zero, and Next would then return -1 for
    // ever.
    std::uint32_t m_State = 0x9E3779B9u;
};

// A mono buffer that Add sums into, so overlapping sounds mix. Finish moves the samples out, so it
// has to be the last call on a canvas.
class SampleCanvas {
public:
    SampleCanvas(double i_Seconds, bool i_Wrap, int i_Rate = ClipSynth::SampleRate)
        : m_Rate(i_Rate), m_Samples(static_cast<std::size_t>(std::ceil(i_Seconds * i_Rate))), m_Wrap(i_Wrap)
    {
    }

    // Adds i_Wave(t) for t in [0, i_Length) seconds from i_Start.
    template <class F> void Add(double i_Start, double i_Length, F i_Wave)
    {
        // Starts must be 0 or later, as only the upper end is checked below. At 44100 Hz a start
        // of 0.06 s is sample 2646.
        const auto first = static_cast<std::int64_t>(std::llround(i_Start * m_Rate));
        const auto count = static_cast<std::int64_t>(std::ceil(i_Length * m_Rate));
        const auto size = static_cast<std::int64_t>(m_Samples.size());
        for (std::int64_t i = 0; i < count; ++i) {
            std::int64_t at = first + i;
            // On a wrapping canvas the tail lands at the beginning: in the music loop, 0.3 s past
            // the end fills the first 6615 samples. Otherwise the rest is dropped.
            if (m_Wrap)
                at %= size;
            else if (at >= size)
                break;
            // Time restarts at 0 for each Add and i_Wave runs once per sample in rising order,
            // which waves that carry state, such as the noise ones, depend on.
            m_Samples[static_cast<std::size_t>(at)] += static_cast<float>(i_Wave(static_cast<double>(i) / m_Rate));
        }
    }

    AudioClipPtr Finish(const char* i_Name, float i_Peak = 0.85f)
    {
        // The weights used in Add set only the balance within a clip; the final loudness comes
        // from here. A raw peak of 1.2 with i_Peak 0.6 halves every sample.
        float peak = 0.0f;
        for (float s : m_Samples)
            peak = std::max(peak, std::abs(s));
        // A silent canvas stays as it is, which avoids dividing by zero.
        if (peak > 0.0f)
            for (float& s : m_Samples)
                s *= i_Peak / peak;
        return std::make_shared<const AudioClip>(i_Name, m_Rate, std::move(m_Samples));
    }

private:
    int m_Rate;
    std::vector<float> m_Samples;
    bool m_Wrap;
};

// A tone whose frequency glides exponentially from i_From to i_To over i_Length.
template <class Shape> auto Sweep(double i_From, double i_To, double i_Length, Shape i_Shape)
{
    return [=](double t) {
        // Phase of an exponential glide: integral of f0 * (f1/f0)^(t/L).
        const double k = std::log(i_To / i_From) / i_Length;
        // The phase has to be the integral, since multiplying the current frequency by t would
        // overshoot: 520 to 1040 Hz in 0.12 s takes about 90 turns, not 1040 * 0.12 = 125. i_From
        // and i_To must differ, or k is 0 and this divides by it.
        const double phase = TwoPi * i_From * (std::exp(k * t) - 1.0) / k;
        return i_Shape(phase);
    };
}
} // namespace

AudioClipPtr ClipSynth::MakeCoinTick()
{
    SampleCanvas c(0.22, false);
    const double f1 = NoteFrequency(95), f2 = NoteFrequency(100);
    c.Add(0.0, 0.07, [=](double t) {
        return 0.6 * Pluck(t, 0.002, 0.03) * (Sine(TwoPi * f1 * t) + 0.25 * Sine(3 * TwoPi * f1 * t));
    });
    // Starts 10 ms before the first note's end, so the two overlap, and ends exactly with the
    // canvas at 0.22 s.
    c.Add(0.06, 0.16, [=](double t) {
        return 0.7 * Pluck(t, 0.002, 0.05) * (Sine(TwoPi * f2 * t) + 0.25 * Sine(3 * TwoPi * f2 * t));
    });
    return c.Finish("CoinTick", 0.7f);
}

AudioClipPtr ClipSynth::MakePickUp()
{
    SampleCanvas c(0.14, false);
    auto tone = Sweep(520.0, 1040.0, 0.12, [](double p) { return Sine(p) + 0.3 * Sine(2 * p); });
    // Sweep does not stop at its own length: the glide reaches 1040 Hz at 0.12 s and goes on to
    // about 1167 Hz by 0.14 s.
    c.Add(0.0, 0.14, [=](double t) { return Pluck(t, 0.005, 0.045) * tone(t); });
    return c.Finish("PickUp", 0.6f);
}

AudioClipPtr ClipSynth::MakePlace()
{
    SampleCanvas c(0.3, false);
    auto thump = Sweep(220.0, 110.0, 0.08, [](double p) { return Sine(p); });
    c.Add(0.0, 0.2, [=](double t) { return 0.9 * Pluck(t, 0.003, 0.05) * thump(t); });
    const double bell = NoteFrequency(88);
    c.Add(0.02, 0.28, [=](double t) {
        // A partial at 2.76 times the base is no whole multiple of it, which makes the tone ring
        // like metal.
        return 0.4 * Pluck(t, 0.003, 0.09) * (Sine(TwoPi * bell * t) + 0.2 * Sine(TwoPi * bell * 2.76 * t));
    });
    return c.Finish("Place", 0.65f);
}

AudioClipPtr ClipSynth::MakeFanfare()
{
    SampleCanvas c(1.0, false);
    auto brass = [](double f, double t) {
        return Sine(TwoPi * f * t) + 0.45 * Sine(2 * TwoPi * f * t) + 0.2 * Sine(3 * TwoPi * f * t);
    };
    const int steps[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) {
        const double f = NoteFrequency(steps[i]);
        // Notes start every 0.11 s but last 0.2 s, so each overlaps the next; the top note at 0.33
        // s falls on the following step.
        c.Add(0.11 * i, 0.2, [=](double t) { return 0.5 * Pluck(t, 0.01, 0.08) * brass(f, t); });
    }
    const double top = NoteFrequency(84);
    c.Add(0.33, 0.67, [=](double t) {
        const double vibrato = 1.0 + 0.004 * Sine(TwoPi * 5.5 * t) * std::min(1.0, t / 0.2);
        // The envelope reaches zero at 0.65 s, just inside the 0.67 s added, so the held note is
        // not cut off.
        return 0.55 * Sustain(t, 0.02, 0.4, 0.25) * brass(top * vibrato, t);
    });
    for (int note : steps) {
        // The same three notes an octave lower (60, 64, 67), quietly under the top note.
        const double f = NoteFrequency(note - 12);
        c.Add(0.33, 0.67, [=](double t) { return 0.15 * Sustain(t, 0.05, 0.4, 0.25) * Sine(TwoPi * f * t); });
    }
    return c.Finish("Fanfare", 0.75f);
}

AudioClipPtr ClipSynth::MakeUIClick()
{
    SampleCanvas c(0.05, false);
    Noise noise;
    // Captured by reference because Next changes the generator; Add has finished with the lambda
    // before noise goes out of scope.
    c.Add(0.0, 0.05, [&noise](double t) {
        return 0.6 * std::exp(-t / 0.008) * Sine(TwoPi * 1800.0 * t) + 0.35 * std::exp(-t / 0.003) * noise.Next();
    });
    return c.Finish("UIClick", 0.5f);
}

AudioClipPtr ClipSynth::MakePopUpOpen()
{
    SampleCanvas c(0.16, false);
    auto tone = Sweep(600.0, 1200.0, 0.16, [](double p) { return Sine(p); });
    // Hold and release add up to 0.16 s, so the sound fades to zero just as the canvas ends.
    c.Add(0.0, 0.16, [=](double t) { return Sustain(t, 0.01, 0.08, 0.08) * tone(t); });
    return c.Finish("PopUpOpen", 0.45f);
}

AudioClipPtr ClipSynth::MakePopUpClose()
{
    SampleCanvas c(0.16, false);
    auto tone = Sweep(1000.0, 500.0, 0.16, [](double p) { return Sine(p); });
    c.Add(0.0, 0.16, [=](double t) { return Sustain(t, 0.01, 0.08, 0.08) * tone(t); });
    return c.Finish("PopUpClose", 0.45f);
}

namespace {
constexpr double kMusicBeat = 60.0 / 112.0;
constexpr int kMusicBars = 4;
// 16 beats of about 0.536 s, or 8.57 s. MakeMusicLoop and Get both take the length from here, so
// the two agree.
constexpr double kMusicSeconds = kMusicBars * 4 * kMusicBeat;
} // namespace

AudioClipPtr ClipSynth::MakeMusicLoop()
{
    constexpr double beat = kMusicBeat;
    constexpr int bars = kMusicBars;
    SampleCanvas c(kMusicSeconds, true, ClipSynth::MusicSampleRate);
    // Root, third, fifth of each bar's chord (MIDI, octave 4).
    const int chords[bars][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};

    for (int bar = 0; bar < bars; ++bar) {
        const double start = bar * 4 * beat;
        const int* chord = chords[bar];
        // Bass: root on beats 1 and 3, the fifth as a pickup on the last eighth.
        const double root = NoteFrequency(chord[0] - 24), fifth = NoteFrequency(chord[2] - 24);
        auto bass = [](double f) {
            // f is copied into the inner lambda, as the outer call's parameter is gone by the time
            // Add runs the wave.
            return [f](double t) {
                // A triangle wave straight from the phase.
                const double turns = f * t - std::floor(f * t);
                // Runs from -1 at the start of a turn through 0 at a quarter to 1 at half, then
                // back down.
                const double tri = turns < 0.5 ? 4.0 * turns - 1.0 : 3.0 - 4.0 * turns;
                return 0.32 * Pluck(t, 0.01, 0.3) * tri;
            };
        };
        c.Add(start, 2 * beat, bass(root));
        c.Add(start + 2 * beat, 1.5 * beat, bass(root));
        // Begins where the second root ends (2 + 1.5 beats) and rings 0.2 s into the next bar, or
        // into the loop's start from the last bar.
        c.Add(start + 3.5 * beat, 0.5 * beat + 0.2, bass(fifth));
        // Pad: the chord held through the bar, slightly detuned for width.
        for (int n = 0; n < 3; ++n) {
            const double f = NoteFrequency(chord[n]);
            c.Add(start, 4 * beat + 0.3, [=](double t) {
                // The release after four beats overlaps the next chord's 0.25 s attack, so chords
                // cross-fade. For a 261.6 Hz note the second sine is about 0.8 Hz higher, a slow
                // beating.
                return 0.045 * Sustain(t, 0.25, 4 * beat, 0.3) * (Sine(TwoPi * f * t) + Sine(TwoPi * f * 1.003 * t));
            });
        }
        // Arpeggio in eighths: root, third, fifth, octave, fifth, third, root, third.
        const int pattern[8] = {chord[0], chord[1], chord[2], chord[0] + 12, chord[2], chord[1], chord[0], chord[1]};
        for (int e = 0; e < 8; ++e) {
            const double f = NoteFrequency(pattern[e]);
            c.Add(start + e * beat / 2, 0.6, [=](double t) {
                return 0.07 * Pluck(t, 0.004, 0.15) * (Sine(TwoPi * f * t) + 0.4 * Sine(2 * TwoPi * f * t));
            });
        }
    }
    // Melody (note, start beat, beats).
    struct Note {
        int Midi;
        // Counted from the start of the loop, not of the bar.
        double Beat;
        double Beats;
    };
    // Each note starts where the one before ends, and the last ends at beat 16, the length of the
    // loop.
    const Note melody[] = {{76, 0, 1.5},   {74, 1.5, 0.5}, {72, 2, 1},   {67, 3, 1},     {69, 4, 1.5},
                           {72, 5.5, 0.5}, {76, 6, 2},     {77, 8, 1.5}, {76, 9.5, 0.5}, {72, 10, 1},
                           {69, 11, 1},    {71, 12, 1},    {74, 13, 1},  {79, 14, 2}};
    for (const Note& n : melody) {
        const double f = NoteFrequency(n.Midi);
        // A one-beat note holds for 0.48 s and fades by 0.63 s, slightly past the next note's
        // start at 0.54 s.
        const double hold = n.Beats * beat * 0.9;
        c.Add(n.Beat * beat, hold + 0.15, [=](double t) {
            const double vibrato = 1.0 + 0.003 * Sine(TwoPi * 5.0 * t) * std::min(1.0, t / 0.3);
            const double phase = TwoPi * f * vibrato * t;
            return 0.14 * Sustain(t, 0.02, hold, 0.15) * std::exp(-t / 1.5) * (Sine(phase) + 0.3 * Sine(2 * phase));
        });
    }
    // A soft tick on every off-beat eighth: differenced noise, which keeps the highs.
    Noise noise;
    for (int e = 0; e < bars * 8; ++e) {
        if (e % 2 == 0) continue;
        float previous = 0.0f;
        // By reference, so the generator runs on from tick to tick and no two ticks replay the
        // same stretch, while previous starts afresh each time.
        c.Add(e * beat / 2, 0.05, [&](double t) {
            const float n = noise.Next();
            const double hiss = n - previous;
            previous = n;
            return 0.03 * std::exp(-t / 0.012) * hiss;
        });
    }
    return c.Finish("MusicLoop", 0.8f);
}

AudioClipPtr ClipSynth::Get(std::string_view i_Name)
{
    static std::mutex s_Mutex;
    static std::map<std::string, AudioClipPtr, std::less<>> s_Made;
    // Held while a clip is made, so a second thread waits instead of making it again. A Make
    // function must therefore not call Get, as this mutex cannot be locked twice by one thread.
    std::lock_guard lock(s_Mutex);
    if (const auto it = s_Made.find(i_Name); it != s_Made.end()) return it->second;
    AudioClipPtr (*make)() = nullptr;
    if (i_Name == "CoinTick")
        make = MakeCoinTick;
    else if (i_Name == "PickUp")
        make = MakePickUp;
    else if (i_Name == "Place")
        make = MakePlace;
    else if (i_Name == "Fanfare")
        make = MakeFanfare;
    else if (i_Name == "UIClick")
        make = MakeUIClick;
    else if (i_Name == "PopUpOpen")
        make = MakePopUpOpen;
    else if (i_Name == "PopUpClose")
        make = MakePopUpClose;
    else if (i_Name == "MusicLoop")
        // The costliest clip by far, and a run with no sound never mixes it: made when
        // first played instead.
        make = [] {
            // The same rounding as SampleCanvas uses, so the length declared here matches what
            // MakeMusicLoop renders.
            const auto count = static_cast<std::size_t>(std::ceil(kMusicSeconds * MusicSampleRate));
            return AudioClipPtr(std::make_shared<const AudioClip>("MusicLoop", MusicSampleRate, count, [] {
                return MakeMusicLoop()->Samples();
            }));
        };
    if (!make) {
        // Failures are not stored, so each request for an unknown name logs again.
        Log::Warning("no synthesised clip named '{}'", i_Name);
        return nullptr;
    }
    AudioClipPtr clip = make();
    s_Made.emplace(std::string(i_Name), clip);
    return clip;
}

} // namespace Engine
