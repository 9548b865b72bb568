/*
 * Keeps one GL texture per Texture address and binds it to unit 0 for the next draw. Bind uploads
 * again when the entry is new, its weak pointer no longer matches or the version differs. Upload
 * leaves the texture bound, so that path needs no second bind.
 */
#include "engine/gl/gpu_texture_cache.h"

namespace gallop::engine::gl {

// One texel covers the whole surface, whatever the uv.
GpuTextureCache::GpuTextureCache() : white(MakeTexture()) {
    Upload(Texture(1, 1), white.Get());
}

void GpuTextureCache::Upload(const Texture& texture, GLuint name) {
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture.Pixels().data());
    // Mipmaps are built just for linear filtering; GL_NEAREST reads level 0 alone, so the texture
    // is complete without them.
    const bool linear = texture.GetFilter() == Texture::Filter::LINEAR;
    if (linear) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = texture.Repeat() ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void GpuTextureCache::Bind(const std::shared_ptr<const Texture>& texture) {
    // The unit is chosen before any bind, because Upload binds on the active unit too.
    glActiveTexture(GL_TEXTURE0);
    if (!texture) {
        glBindTexture(GL_TEXTURE_2D, white.Get());
        return;
    }
    Entry& entry = entries[texture.get()];
    if (!entry.name || entry.texture.lock() != texture || entry.version != texture->Version()) {
        if (!entry.name) {
            entry.name = MakeTexture();
        }
        entry.texture = texture;
        entry.version = texture->Version();
        Upload(*texture, entry.name.Get());
    } else {
        glBindTexture(GL_TEXTURE_2D, entry.name.Get());
    }
}

void GpuTextureCache::Collect() {
    std::erase_if(entries, [](const auto& item) { return item.second.texture.expired(); });
}

}  // namespace gallop::engine::gl
