#include "engine/gl/sound_device.h"

#include <SDL2/SDL.h>

#include "engine/audio/audio_mixer.h"
#include "engine/base/log.h"
#include "engine/platform/thread_signal_stack.h"

namespace gallop::engine::gl {
namespace {}

SoundDevice::SoundDevice(AudioMixer& mixer) : mixer(mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(LOG_TAG, std::string("no audio: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    // About 21 ms at 48 kHz: short enough for taps to feel immediate.
    wanted.samples = 1024;
    wanted.callback = &SoundDevice::Callback;
    wanted.userdata = this;
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                                 SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device == 0) {
        Log::Warning(LOG_TAG, std::string("no audio device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mixer.SetDeviceDriven(true);
    SDL_PauseAudioDevice(device, 0);
    Log::Info(LOG_TAG, "opened at " + std::to_string(obtained.freq) + " Hz");
}

SoundDevice::~SoundDevice() {
    if (device != 0) {
        SDL_CloseAudioDevice(device);
        mixer.SetDeviceDriven(false);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SoundDevice::Callback(void* self, Uint8* stream, int length) {
    // SDL's audio thread is not ours to start: it gets its signal stack on its first call,
    // given back when the thread ends.
    static thread_local const ThreadSignalStack signalStack;
    auto& sound = *static_cast<SoundDevice*>(self);
    const int channels = sound.obtained.channels;
    const auto frames =
        static_cast<std::size_t>(length) / sizeof(float) / static_cast<std::size_t>(channels);
    sound.mixer.Mix(reinterpret_cast<float*>(stream), frames, channels, sound.obtained.freq);
}

}  // namespace gallop::engine::gl
