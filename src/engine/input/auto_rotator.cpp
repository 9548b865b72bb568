/*
 * Adds yaw to an orbit on each Update, and does nothing while there is no orbit.
 */
#include "engine/input/auto_rotator.h"

#include "engine/app/time.h"
#include "engine/input/orbit_controller.h"

namespace gallop::engine::inline input {

void AutoRotator::SetOrbit(OrbitController* value) {
    orbit = Ref<OrbitController>(value);
}

OrbitController* AutoRotator::Orbit() const {
    return orbit.Get();
}

void AutoRotator::Awake() {
    // An orbit set before Awake takes precedence over the search.
    if (!orbit) {
        orbit = Ref<OrbitController>(Object().GetComponentInParent<OrbitController>());
    }
}

void AutoRotator::Update() {
    if (OrbitController* target = orbit.Get()) {
        // At the default speed, a frame of 0.02 s turns the orbit by 0.2 degrees.
        target->Rotate(0.0f, speed * Time::DeltaTime());
    }
}

}  // namespace gallop::engine::input
