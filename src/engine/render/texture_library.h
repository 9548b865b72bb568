#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

namespace gallop::engine::ui {
class Sprite;
}

namespace gallop::engine::inline assets {
class AssetReader;
}

namespace gallop::engine::inline render {

// Textures by resource name, for the overlay's DrawTexture, for content that looks a sprite up
// by name and for the UI: every texture gets a numeric id on its first Add (1, 2, ...; 0 is
// "none"), which UI sprites and draw lists carry and the renderer resolves with ById. One per
// app: Resources::Shared<TextureLibrary>(TextureLibrary::NAME).
class TextureLibrary {
  public:
    static constexpr const char* NAME = "TextureLibrary";

    // Replacing a name keeps its id, so sprites made before still draw the new texture.
    // `border` is the nine-slice border in pixels (left, bottom, right, top), zero for none.
    std::uint32_t Add(const std::string& name, std::shared_ptr<const Texture> texture,
                      glm::vec4 border = glm::vec4(0.0f));
    // Null for an unknown name.
    std::shared_ptr<const Texture> Find(const std::string& name) const;
    // 0 for an unknown name.
    std::uint32_t IdOf(const std::string& name) const;
    // Null for an unknown id.
    std::shared_ptr<const Texture> ById(std::uint32_t id) const;
    // A UI sprite over the whole texture (with its border), made once per name; null for an
    // unknown name.
    std::shared_ptr<const ui::Sprite> Sprite(const std::string& name) const;
    // Sprite(name) of the current app's library.
    static std::shared_ptr<const ui::Sprite> AppSprite(const std::string& name);
    // The sprites a settings asset's list of names gives, in order; an unknown name is an
    // AssetError naming the field and the entry.
    std::vector<std::shared_ptr<const ui::Sprite>> ReadSprites(const AssetReader& reader,
                                                               std::string_view field) const;
    std::size_t Count() const { return byId.size(); }
    const std::map<std::string, std::shared_ptr<const Texture>, std::less<>>& All() const {
        return textures;
    }

  private:
    struct Entry {
        std::uint32_t id = 0;
        glm::vec4 border{0.0f};
        mutable std::shared_ptr<const ui::Sprite> sprite;
    };
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures;
    std::map<std::string, Entry, std::less<>> entries;
    std::vector<std::shared_ptr<const Texture>> byId;
};

}  // namespace gallop::engine::render
