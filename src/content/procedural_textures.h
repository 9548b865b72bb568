#pragma once

#include <memory>

#include "engine/render/texture.h"

namespace gallop::content {

// Textures painted from code for the 3D content, painted once per app (kept in its shared
// state) so every piece shares one GPU copy.
class ProceduralTextures {
  public:
    // A round soft shadow: black, alpha falling from the centre to the rim.
    static std::shared_ptr<const engine::Texture> SoftShadow();
    // A white radial glow for additive light effects.
    static std::shared_ptr<const engine::Texture> Glow();
    // The six die faces side by side (face value v in column v-1): ivory with rounded pips.
    static std::shared_ptr<const engine::Texture> DieFaces();
    // Where pip k of face value v sits on a unit face (0..1), for the die and the sprites.
    static int PipCount(int value);
    static void PipCentre(int value, int pip, float& u, float& v);

    struct Cached {
        std::shared_ptr<const engine::Texture> softShadow;
        std::shared_ptr<const engine::Texture> glow;
        std::shared_ptr<const engine::Texture> dieFaces;
    };

  private:
    static Cached& Cache();
};

}  // namespace gallop::content
