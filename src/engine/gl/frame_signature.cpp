/*
 * Boils down what a frame would show to three 64-bit hashes, one for the 3D scene, one for the UI
 * canvases and one for the overlay. Each method walks the live state in drawing data order and
 * feeds it to a fresh Hasher, so nothing is kept between calls. GlBackend compares the results
 * with those of the frame before. A new property that changes the picture has to be added here, or
 * a change to it alone will not cause a redraw.
 */
#include "engine/gl/frame_signature.h"

#include <cstring>
#include <string_view>

#include "engine/animation/particle_system.h"
#include "engine/app/app.h"
#include "engine/app/display.h"
#include "engine/app/gui_draw_list.h"
#include "engine/app/shared_state_store.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture_library.h"
#include "engine/scene/camera.h"
#include "engine/scene/object_store.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"

namespace gallop::engine::gl {
namespace {

// FNV-1a over raw bytes: fast, and collisions only cost one skipped frame.
class Hasher {
  public:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value = (value ^ bytes[i]) * 0x100000001B3ull;
        }
    }
    template <class T>
    void Add(const T& item) {
        // Hashes the object's memory as it lies, so padding bytes would count as content, and a
        // pointer counts as an address, not as what it points to.
        Bytes(&item, sizeof(item));
    }
    void Text(std::string_view text) {
        // The length keeps neighbouring texts apart: without it "ab" then "c" would feed the same
        // bytes as "a" then "bc".
        Add(text.size());
        Bytes(text.data(), text.size());
    }
    std::uint64_t Value() const { return value; }

  private:
    std::uint64_t value = 0xCBF29CE484222325ull;
};

}  // namespace

std::uint64_t FrameSignature::Scene(App& app) {
    Hasher hash;
    hash.Add(app.GetDisplay().Size());
    const auto& settings = app.SharedState().Get<RenderSettings>(RenderSettings::NAME);
    hash.Add(settings.backgroundTop);
    hash.Add(settings.backgroundBottom);
    hash.Add(settings.lightDirection);
    hash.Add(settings.lightColor);
    hash.Add(settings.ambientSky);
    hash.Add(settings.ambientGround);
    // Without a main camera nothing is added for it, so gaining or losing one changes the bytes
    // fed in.
    if (const Camera* camera = Camera::Main()) {
        hash.Add(camera->GetTransform().LocalToWorld());
        hash.Add(camera->FieldOfView());
    }
    for (const MeshRenderer* renderer : app.Objects().FindComponents<MeshRenderer>()) {
        const Material& material = renderer->GetMaterial();
        // The renderer's address tells apart two objects with equal looks, and the order of the
        // list counts as well.
        hash.Add(renderer);
        hash.Add(renderer->GetMesh().get());
        if (renderer->GetMesh()) {
            // The address stays the same when a mesh is edited in place; the version is what shows
            // such an edit. The texture below is handled the same way.
            hash.Add(renderer->GetMesh()->Version());
        }
        hash.Add(renderer->GetTransform().LocalToWorld());
        hash.Add(material.color);
        hash.Add(material.texture.get());
        if (material.texture) {
            hash.Add(material.texture->Version());
        }
        hash.Add(material.transparent);
        hash.Add(material.unlit);
        hash.Add(material.additive);
        hash.Add(material.specular);
        hash.Add(renderer->SortingOrder());
    }
    for (const ParticleSystem* system : app.Objects().FindComponents<ParticleSystem>()) {
        // Particles are hashed by value, so a moving one changes the signature on every frame,
        // while a system with no particles adds nothing.
        for (const Particle& particle : system->Particles()) {
            hash.Add(particle.position);
            hash.Add(particle.color);
            hash.Add(particle.size);
        }
    }
    return hash.Value();
}

std::uint64_t FrameSignature::Ui(App& app) {
    Hasher hash;
    const auto& library = app.SharedState().Get<TextureLibrary>(TextureLibrary::NAME);
    // Field by field: the structs have padding whose bytes are not part of the value.
    auto rect = [&](const Rect& r) {
        hash.Add(r.x);
        hash.Add(r.y);
        hash.Add(r.width);
        hash.Add(r.height);
    };
    for (const ui::Canvas* canvas : ui::Canvas::ActiveRootCanvases()) {
        const ui::DrawList& list = canvas->GetDrawList();
        // The count marks where one canvas's commands end and the next one's begin.
        hash.Add(list.Commands().size());
        for (const ui::DrawList::Command& command : list.Commands()) {
            // The kind decides which array the command's index points into: Quads here, GlyphRuns
            // below.
            if (command.kind == ui::DrawList::Command::Kind::QUAD) {
                const ui::DrawList::Quad& quad = list.Quads()[command.index];
                hash.Add(quad.corners);
                hash.Add(quad.textureId);
                // The id alone would miss new pixels under an old id. An id the library does not
                // find adds just the id.
                if (const auto texture = library.ById(quad.textureId)) {
                    hash.Add(texture->Version());
                }
                rect(quad.uv);
                hash.Add(quad.color);
                hash.Add(quad.clipped);
                rect(quad.clip);
                continue;
            }
            const ui::DrawList::GlyphRun& run = list.GlyphRuns()[command.index];
            hash.Add(run.fontId);
            hash.Add(run.pixelSize);
            hash.Add(run.clipped);
            rect(run.clip);
            // A run is a slice of the list's shared glyph array: with firstGlyph 10 and glyphCount
            // 3 it reads glyphs 10, 11 and 12.
            for (std::uint32_t i = 0; i < run.glyphCount; ++i) {
                const ui::DrawList::Glyph& glyph = list.Glyphs()[run.firstGlyph + i];
                hash.Add(glyph.glyphIndex);
                hash.Add(glyph.origin);
                hash.Add(glyph.color);
            }
        }
    }
    return hash.Value();
}

// Kept apart from the other two because GlBackend asks for it later, in RenderOverlay, after it
// has decided whether to draw the scene.
std::uint64_t FrameSignature::Overlay(App& app) {
    Hasher hash;
    for (const GuiCommand& command : app.GetGui().Commands()) {
        hash.Add(command.kind);
        hash.Add(command.rect);
        hash.Add(command.color);
        hash.Add(command.depth);
        hash.Text(command.texture);
        hash.Text(command.text);
    }
    return hash.Value();
}

}  // namespace gallop::engine::gl
