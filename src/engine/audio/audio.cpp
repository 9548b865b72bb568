/*
 * Passes master volume reads and writes to the current app's mixer, looked up afresh on each call.
 */
#include "engine/audio/audio.h"

#include "engine/app/app.h"
#include "engine/audio/audio_mixer.h"

namespace gallop::engine::inline audio {

float Audio::MasterVolume() {
    return App::Require().Audio().MasterVolume();
}
void Audio::SetMasterVolume(float volume) {
    App::Require().Audio().SetMasterVolume(volume);
}

}  // namespace gallop::engine::audio
