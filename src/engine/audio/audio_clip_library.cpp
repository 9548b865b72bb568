/*
 * Keeps one entry per name, holding either a finished clip or a maker that runs at the first
 * lookup. Find does that work; Read adds an error for a null result, and AppClip applies it to the
 * current app's shared library.
 */
#include "engine/audio/audio_clip_library.h"

#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/assets/asset_error.h"
#include "engine/assets/asset_reader.h"

namespace gallop::engine::inline audio {

// Replaces any entry under the name; clips already handed out live on through their shared
// pointers.
void AudioClipLibrary::Add(const std::string& name, std::shared_ptr<const AudioClip> clip) {
    entries[name] = Entry{nullptr, std::move(clip)};
}

void AudioClipLibrary::AddMaker(const std::string& name, Maker maker) {
    entries[name] = Entry{std::move(maker), nullptr};
}

bool AudioClipLibrary::Contains(const std::string& name) const {
    return entries.find(name) != entries.end();
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Find(const std::string& name) {
    const auto found = entries.find(name);
    if (found == entries.end()) {
        return nullptr;
    }
    Entry& entry = found->second;
    // The maker is dropped only once it has returned, so one that throws is tried again at the
    // next lookup. One that returns null is dropped too and is not run again.
    if (!entry.clip && entry.maker) {
        entry.clip = entry.maker();
        entry.maker = nullptr;
    }
    return entry.clip;
}

std::shared_ptr<const AudioClip> AudioClipLibrary::AppClip(const std::string& name) {
    return App::Require().SharedState().Get<AudioClipLibrary>(NAME).Find(name);
}

std::vector<std::string> AudioClipLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const auto& [name, entry] : entries) {
        names.push_back(name);
    }
    return names;
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Read(const AssetReader& reader,
                                                        std::string_view field) {
    const auto name = reader.Get<std::string>(field);
    auto clip = Find(name);
    // Also reached when the name is registered but its maker made nothing.
    if (!clip) {
        throw AssetError(reader.FieldPath(field) + ": unknown audio clip '" + name + "'");
    }
    return clip;
}

}  // namespace gallop::engine::audio
