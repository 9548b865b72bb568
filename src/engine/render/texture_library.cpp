/*
 * Registers textures under names and numeric ids and builds UI sprites from them on demand. Add
 * stores each texture both by name and by id, while an entry per name links the two and holds the
 * border and the cached sprite. Sprite goes from name to entry to texture, and ReadSprites and
 * AppSprite are built on it.
 */
#include "engine/render/texture_library.h"

#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/assets/asset_error.h"
#include "engine/assets/asset_reader.h"
#include "engine/ui/sprite.h"

namespace gallop::engine::inline render {

std::uint32_t TextureLibrary::Add(const std::string& name, std::shared_ptr<const Texture> texture,
                                  glm::vec4 border) {
    Entry& entry = entries[name];
    // Indexing the map creates a missing entry with id 0, which no registered texture has, so 0
    // here means the name is new.
    if (entry.id == 0) {
        byId.push_back(texture);
        // Taken after the push, so the first texture gets id 1 and sits in slot 0. Slots are not
        // removed, which keeps ids stable.
        entry.id = static_cast<std::uint32_t>(byId.size());
    } else {
        byId[entry.id - 1] = texture;
    }
    entry.border = border;
    // The cached sprite was built with the previous size and border; dropping it makes the next
    // Sprite call build a new one.
    entry.sprite.reset();
    // The move comes last because byId needed its own copy of the pointer above.
    textures[name] = std::move(texture);
    return entry.id;
}

std::shared_ptr<const Texture> TextureLibrary::Find(const std::string& name) const {
    const auto found = textures.find(name);
    return found == textures.end() ? nullptr : found->second;
}

std::uint32_t TextureLibrary::IdOf(const std::string& name) const {
    const auto found = entries.find(name);
    return found == entries.end() ? 0 : found->second.id;
}

std::shared_ptr<const Texture> TextureLibrary::ById(std::uint32_t id) const {
    return id == 0 || id > byId.size() ? nullptr : byId[id - 1];
}

std::shared_ptr<const ui::Sprite> TextureLibrary::Sprite(const std::string& name) const {
    const auto found = entries.find(name);
    if (found == entries.end()) {
        return nullptr;
    }
    const Entry& entry = found->second;
    // Built on first request and kept in a mutable field, so this const lookup can fill the cache
    // and later calls return the same object.
    if (!entry.sprite) {
        const Texture& texture = *byId[entry.id - 1];
        const glm::ivec2 size{texture.Width(), texture.Height()};
        entry.sprite = std::make_shared<const ui::Sprite>(
            name, entry.id, size,
            Rect{0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)}, entry.border);
    }
    return entry.sprite;
}

std::shared_ptr<const ui::Sprite> TextureLibrary::AppSprite(const std::string& name) {
    return App::Require().SharedState().Get<TextureLibrary>(NAME).Sprite(name);
}

std::vector<std::shared_ptr<const ui::Sprite>> TextureLibrary::ReadSprites(
    const AssetReader& reader, std::string_view field) const {
    std::vector<std::shared_ptr<const ui::Sprite>> sprites;
    const auto names = reader.Get<std::vector<std::string>>(field);
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto sprite = Sprite(names[i]);
        if (!sprite) {
            // The first unknown name ends the read and no partial list is returned. The position
            // counts from 0, so a bad third name is reported as [2].
            throw AssetError(reader.FieldPath(field) + "[" + std::to_string(i) +
                             "]: no sprite named '" + names[i] + "'");
        }
        sprites.push_back(std::move(sprite));
    }
    return sprites;
}

}  // namespace gallop::engine::render
