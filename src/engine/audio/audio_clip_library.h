#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace gallop::engine::inline assets {
class AssetReader;
}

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
    // Find(name) in the current app's library.
    static std::shared_ptr<const AudioClip> AppClip(const std::string& name);
    std::vector<std::string> Names() const;
    // The clip a settings asset's string field names; an unknown name is an AssetError
    // naming the field.
    std::shared_ptr<const AudioClip> Read(const AssetReader& reader, std::string_view field);

  private:
    struct Entry {
        Maker maker;
        std::shared_ptr<const AudioClip> clip;
    };
    std::map<std::string, Entry, std::less<>> entries;
};

}  // namespace gallop::engine::audio
