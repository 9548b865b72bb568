/*
 * Forwards the static master volume calls to the current app's mixer and keeps nothing itself.
 */
#include "engine/audio.h"

#include "engine/app.h"
#include "engine/audio_mixer.h"

namespace gallop::engine {

float Audio::MasterVolume() { return App::Require().Audio().MasterVolume(); }
void Audio::SetMasterVolume(float volume) { App::Require().Audio().SetMasterVolume(volume); }

}  // namespace gallop::engine
