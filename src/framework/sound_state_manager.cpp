#include "framework/sound_state_manager.h"

#include "engine/audio/audio.h"
#include "framework/common_pref_keys.h"
#include "framework/player_prefs_utils.h"

namespace gallop::framework {

void SoundStateManager::Awake() {
    soundEnabled = PlayerPrefsUtils::LoadBool(CommonPrefKeys::SoundEnabled, true);
    // At once, not at Start: a sound of the first frame already obeys the stored switch.
    engine::Audio::SetMasterVolume(soundEnabled ? 1.0f : 0.0f);
}

void SoundStateManager::Start() {
    OnSoundStateLoaded.Invoke(soundEnabled);
}

void SoundStateManager::SetSoundState(bool enabled) {
    soundEnabled = enabled;
    engine::Audio::SetMasterVolume(enabled ? 1.0f : 0.0f);
    OnSoundStateChanged.Invoke(enabled);
    PlayerPrefsUtils::SaveInt(CommonPrefKeys::SoundEnabled, enabled ? 1 : 0);
}

}  // namespace gallop::framework
