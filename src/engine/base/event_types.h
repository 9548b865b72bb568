#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/base/event.h"

namespace gallop::engine::inline scene {
class SceneObject;
}

namespace gallop::engine::inline base {

// The event shapes the game's components expose in their scene descriptions.
using VoidEvent = Event<>;
using BoolEvent = Event<bool>;
using IntEvent = Event<int>;
using FloatEvent = Event<float>;
using StringEvent = Event<const std::string&>;
using Vector3Event = Event<const glm::vec3&>;
using SceneObjectEvent = Event<SceneObject*>;

}  // namespace gallop::engine::base
