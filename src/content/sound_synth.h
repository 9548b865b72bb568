#pragma once

#include <memory>
#include <string>

#include "engine/audio_clip.h"

namespace gallop::content {

// Sounds synthesised from code (mono, 44.1 kHz), deterministic: the same samples every run.
class SoundSynth {
public:
    static constexpr int SAMPLE_RATE = 44100;
    // A hoof on wood: a knocked low body with a short noisy click; variants 1 and 2 differ
    // in pitch so alternating steps gallop.
    static std::shared_ptr<engine::AudioClip> HoofStep(int variant);
    // A die landing: two quick knocks of a small hard body on the board.
    static std::shared_ptr<engine::AudioClip> DiceLanding();
    // A short soft UI click.
    static std::shared_ptr<engine::AudioClip> Click();
    // A rising major arpeggio with a bell-like tone, for the start of a match.
    static std::shared_ptr<engine::AudioClip> StartJingle();
};

}  // namespace gallop::content
