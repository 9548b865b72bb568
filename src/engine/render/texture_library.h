#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace gallop::engine {

// Textures by resource name, for the overlay's DrawTexture and for content that looks a
// sprite up by name. One per app: Resources::Shared<TextureLibrary>(TextureLibrary::NAME).
class TextureLibrary {
public:
    static constexpr const char* NAME = "TextureLibrary";

    void Add(const std::string& name, std::shared_ptr<const Texture> texture);
    // Null for an unknown name.
    std::shared_ptr<const Texture> Find(const std::string& name) const;
    std::size_t Count() const { return textures.size(); }
    const std::map<std::string, std::shared_ptr<const Texture>, std::less<>>& All() const {
        return textures;
    }

private:
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures;
};

}  // namespace gallop::engine
