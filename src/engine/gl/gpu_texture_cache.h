#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/gl/gl_handle.h"
#include "engine/render/texture.h"

namespace gallop::engine::gl {

// GPU copies of textures (with mipmaps for linear filtering), uploaded again when a
// texture's version changes. A plain white texture stands in for "no texture".
class GpuTextureCache {
  public:
    GpuTextureCache();
    // Binds to texture unit 0.
    void Bind(const std::shared_ptr<const Texture>& texture);
    void Collect();

  private:
    struct Entry {
        std::weak_ptr<const Texture> texture;
        std::uint64_t version = 0;
        GlTextureName name;
    };
    static void Upload(const Texture& texture, GLuint name);
    std::unordered_map<const Texture*, Entry> entries;
    GlTextureName white;
};

}  // namespace gallop::engine::gl
