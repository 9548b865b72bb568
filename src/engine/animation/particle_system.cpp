/*
 * Emits a burst of particles in world space and moves, fades and removes them each frame. Play
 * creates the whole burst at once; Animate then runs for as long as particles are alive, whatever
 * the playing flag says, and clears that flag when the last one is gone.
 */
#include "engine/animation/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/app/app.h"
#include "engine/scene/scene_object.h"

namespace gallop::engine::inline animation {

void ParticleSystem::Awake() {
    // One draw from the app's generator seeds a private one, so later bursts draw nothing more
    // from the shared source.
    random.seed(GetApp().Random()());
    if (settings.playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnEnable() {
    GetApp().Animation().Register(*this, *this);
}

void ParticleSystem::OnDisable() {
    GetApp().Animation().Unregister(*this);
    Stop(true);
}

void ParticleSystem::Play() {
    particles.clear();
    playing = true;
    const Transform& t = GetTransform();
    const glm::vec3 origin = t.Position();
    const glm::quat rotation = t.Rotation();
    const float cone = glm::radians(std::clamp(settings.coneAngle, 0.0f, 180.0f));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const int count = std::max(settings.burstCount, 0);
    particles.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Uniform over the spherical cap of the cone around +Z.
        const float cosTheta = 1.0f - unit(random) * (1.0f - std::cos(cone));
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = unit(random) * 2.0f * 3.14159265f;
        const glm::vec3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
        Particle particle;
        particle.position = origin;
        particle.velocity = rotation * local * settings.speed;
        particle.color = settings.startColor;
        particle.size = settings.size;
        // Keeps the lifetime above zero because Animate divides by it.
        particle.lifetime = std::max(settings.lifetime, 1e-4f);
        particles.push_back(particle);
    }
}

void ParticleSystem::Stop(bool clear) {
    playing = false;
    if (clear) {
        particles.clear();
    }
}

void ParticleSystem::Animate(double deltaTime, double) {
    if (particles.empty()) {
        playing = false;
        return;
    }
    const auto dt = static_cast<float>(deltaTime);
    for (Particle& p : particles) {
        p.age += dt;
        // Velocity changes before position: from rest with gravity -10 and dt 0.1, velocity
        // becomes -1 and the particle moves -0.1 in the same step.
        p.velocity += settings.gravity * dt;
        p.position += p.velocity * dt;
        // The colour is computed afresh from the settings, so changing them also recolours live
        // particles. At a quarter of the lifetime, alpha going from 1 to 0 is 0.75.
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const Color& a = settings.startColor;
        const Color& b = settings.endColor;
        p.color = Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                        a.a + (b.a - a.a) * t};
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (particles.empty()) {
        playing = false;
    }
}

}  // namespace gallop::engine::animation
