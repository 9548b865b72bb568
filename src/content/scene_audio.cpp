/*
 * Play-on-awake goes off before any clip is set, so a new source stays quiet until it is played;
 * an empty name skips the lookup.
 */
#include "content/scene_audio.h"

#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"

namespace gallop::content {

engine::AudioSource& SceneAudio::AddSource(engine::SceneObject& object, const std::string& clip) {
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    if (!clip.empty()) {
        source.SetClip(engine::AudioClipLibrary::AppClip(clip));
    }
    return source;
}

}  // namespace gallop::content
