#pragma once

#include <memory>
#include <string>

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_library.h"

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
    // The click that starts a match: a click with a rising sweep and a bright chord.
    static std::shared_ptr<engine::AudioClip> ClickEpic();
    // A rising major arpeggio with a bell-like tone, for the start of a match.
    static std::shared_ptr<engine::AudioClip> StartJingle();
    // A piece enters the track: a quick rising sweep under a bright chime.
    static std::shared_ptr<engine::AudioClip> Activation();
    // A kick: a heavy thump and a falling tone.
    static std::shared_ptr<engine::AudioClip> Kick();
    // A step up the finish ladder: a short high chime.
    static std::shared_ptr<engine::AudioClip> FinishStep();
    // The board resets: a falling sweep of soft knocks.
    static std::shared_ptr<engine::AudioClip> ResetBoard();
    // The winning fanfare: an arpeggio up to a held major chord.
    static std::shared_ptr<engine::AudioClip> WinJingle();
    // Applause: many random claps thinning out over two seconds.
    static std::shared_ptr<engine::AudioClip> Applause();
    // Two rising notes when a player joins a room, two falling ones when one leaves.
    static std::shared_ptr<engine::AudioClip> PlayerJoin();
    static std::shared_ptr<engine::AudioClip> PlayerLeave();
    // Told to the player whose piece was sent home: a slow falling minor third.
    static std::shared_ptr<engine::AudioClip> Kicked();
    // Music for a looping source (whole bars, the last notes' tails wrapped onto the start,
    // so the loop point is seamless): a bright, relaxed menu track and a busier match track;
    // short win and lose tunes that fade out.
    static std::shared_ptr<engine::AudioClip> MenuMusic();
    static std::shared_ptr<engine::AudioClip> MatchMusic();
    static std::shared_ptr<engine::AudioClip> WinMusic();
    static std::shared_ptr<engine::AudioClip> LoseMusic();
    // The clip of a name above ("HorseRun1", "HorseRun2", "DiceLanding", "Click",
    // "ClickEpic", "StartJingle", "Activation", "Kick", "FinishStep", "ResetBoard", "WinJingle",
    // "Applause", "PlayerJoin", "PlayerLeave", "Kicked", "MenuMusic", "MatchMusic",
    // "WinMusic", "LoseMusic"), or null.
    static std::shared_ptr<engine::AudioClip> ByName(const std::string& name);
    static std::vector<std::string> Names();
    // ContentManifest lists every clip above as "Sounds/<name>", made on first use.
    static constexpr const char* RESOURCE_PREFIX = "Sounds/";
};

}  // namespace gallop::content
