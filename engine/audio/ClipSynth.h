// The game's sounds, made by code at start: short effects and a music loop of four bars.
//
// Every clip is mono, at SampleRate (the music loop at MusicSampleRate, which keeps all it
// holds and halves its cost), and peaks below 0.9. The music loop's notes that ring
// past its end are wrapped round to its start, so it loops without a seam or a click.
#pragma once

#include "engine/audio/AudioClip.h"

#include <array>
#include <string_view>

namespace Engine {

struct ClipSynth {
    static constexpr int SampleRate = 44100;
    static constexpr int MusicSampleRate = 22050;

    // Names of the clips Get knows, in the order below.
    static constexpr std::array<std::string_view, 8> Names{"CoinTick", "PickUp",    "Place",      "Fanfare",
                                                           "UIClick",  "PopUpOpen", "PopUpClose", "MusicLoop"};

    // A bright two-note tick, 0.22 s: a coin landing.
    static AudioClipPtr MakeCoinTick();
    // A quick rising chirp, 0.14 s: something picked up.
    static AudioClipPtr MakePickUp();
    // A soft thump under a bell, 0.3 s: something set down (an order served).
    static AudioClipPtr MakePlace();
    // A rising major arpeggio ending on a held chord, 1.0 s: something unlocked.
    static AudioClipPtr MakeFanfare();
    // A short click, 0.05 s: a button press.
    static AudioClipPtr MakeUIClick();
    // Rising and falling sweeps, 0.16 s: a panel opening and closing.
    static AudioClipPtr MakePopUpOpen();
    static AudioClipPtr MakePopUpClose();
    // Four bars at 112 beats a minute (C, A minor, F, G): bass, arpeggio, pad, melody
    // and a soft off-beat tick, about 8.6 s, made to loop.
    static AudioClipPtr MakeMusicLoop();

    // The clip of one of the Names, made on first use and shared for the rest of the
    // process; null and a log line for any other name. Safe from any thread.
    static AudioClipPtr Get(std::string_view i_Name);
};

} // namespace Engine
