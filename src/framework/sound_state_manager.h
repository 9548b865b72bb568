#pragma once

#include "engine/base/event_types.h"
#include "engine/scene/component.h"

namespace gallop::framework {

// The global sound switch, persisted as "sound_enabled". It mutes everything at once through
// the master volume; music and effects are not switched separately. The boot scene creates
// the app's one instance, kept across scene loads; it applies the stored switch as it wakes
// and reports it to listeners (OnSoundStateLoaded) when it starts.
class SoundStateManager : public engine::Component {
  public:
    engine::BoolEvent OnSoundStateLoaded;
    engine::BoolEvent OnSoundStateChanged;

    bool SoundEnabled() const { return soundEnabled; }
    void SetSoundState(bool enabled);

  protected:
    void Awake() override;
    void Start() override;

  private:
    bool soundEnabled = true;
};

}  // namespace gallop::framework
