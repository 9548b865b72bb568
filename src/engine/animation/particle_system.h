#pragma once

#include <random>
#include <vector>

#include "engine/animation/animation_system.h"
#include "engine/animation/particle.h"
#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace gallop::engine::inline animation {

// Bursts of particles from its object's position: each particle flies in a random direction
// within a cone around the object's forward (180 degrees: any direction) at `speed`, pulled by
// gravity, and fades from the start colour to the end colour over its lifetime. The renderer
// draws Particles(); this component only simulates them, on scaled time.
class ParticleSystem : public Component, public AnimationSystem::Animated {
  public:
    struct Settings {
        int burstCount = 20;
        float lifetime = 1.0f;
        float speed = 2.0f;
        float coneAngle = 180.0f;
        float size = 0.1f;
        glm::vec3 gravity{0.0f};
        Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
        Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
        bool playOnAwake = false;
    };

    Settings& GetSettings() { return settings; }
    void SetSettings(const Settings& value) { settings = value; }

    // Clears what is alive and emits a new burst.
    void Play();
    // Stops; with clear the live particles vanish at once, otherwise they live out their lives.
    void Stop(bool clear = true);
    bool IsPlaying() const { return playing; }
    std::size_t AliveCount() const { return particles.size(); }
    const std::vector<Particle>& Particles() const { return particles; }

    void Animate(double deltaTime, double unscaledDeltaTime) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    Settings settings;
    std::vector<Particle> particles;
    std::mt19937 random;
    bool playing = false;
};

}  // namespace gallop::engine::animation
