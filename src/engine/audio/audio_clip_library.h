#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace gallop::engine::inline audio {

// Audio clips by resource name ("Sounds/Kick"), for settings assets that name their clips.
// Content registers a maker per name; the clip is made on first use and then shared, so an
// app that never plays the music never synthesises it. One per app:
// Resources::Shared<AudioClipLibrary>(AudioClipLibrary::NAME).
class AudioClipLibrary {
  public:
    static constexpr const char* NAME = "AudioClipLibrary";
    using Maker = std::function<std::shared_ptr<const AudioClip>()>;

    void Add(const std::string& name, std::shared_ptr<const AudioClip> clip);
    void AddMaker(const std::string& name, Maker maker);
    bool Contains(const std::string& name) const;
    // Null for an unknown name (or a maker that made nothing).
    std::shared_ptr<const AudioClip> Find(const std::string& name);
    std::vector<std::string> Names() const;

  private:
    struct Entry {
        Maker maker;
        std::shared_ptr<const AudioClip> clip;
    };
    std::map<std::string, Entry, std::less<>> entries;
};

}  // namespace gallop::engine::audio
