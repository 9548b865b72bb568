/*
 * Applies Active at Start, overriding the object's earlier active state.
 */
#include "framework/start_active.h"

#include "engine/scene/scene_object.h"

namespace gallop::framework {

void StartActive::Start() {
    Object().SetActive(Active);
}

}  // namespace gallop::framework
