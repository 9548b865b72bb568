#include "engine/render/texture_library.h"

namespace gallop::engine {

void TextureLibrary::Add(const std::string& name, std::shared_ptr<const Texture> texture) {
    textures[name] = std::move(texture);
}

std::shared_ptr<const Texture> TextureLibrary::Find(const std::string& name) const {
    const auto found = textures.find(name);
    return found == textures.end() ? nullptr : found->second;
}

}  // namespace gallop::engine
