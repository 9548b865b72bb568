/*
 * Connects a component to its owner: lookups go through the scene object, enabling through the
 * app's object store, and routines through the component's own runner. The lookups need an owner,
 * so they work only once the component is attached.
 */
#include "engine/scene/component.h"

#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/base/log.h"
#include "engine/scene/object_store.h"

namespace gallop::engine::inline scene {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return owner->GetTransform();
}
App& Component::GetApp() const {
    return owner->GetApp();
}
const std::string& Component::Name() const {
    return owner->Name();
}

void Component::SetEnabled(bool value) {
    // Before attachment there is no store to notify; the flag is just kept, and activation reads
    // it later.
    if (owner == nullptr) {
        enabled = value;
        return;
    }
    owner->GetApp().Objects().SetEnabled(*this, value);
}

bool Component::IsActiveAndEnabled() const {
    return owner != nullptr && !destroyed && enabled && owner->ActiveInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    // The null test comes first because the later tests use the owner. The enabled flag is not
    // tested, so a disabled component on an active object can still start routines.
    if (owner == nullptr || destroyed || destroyPending || owner->IsDestroyed() ||
        !owner->ActiveInHierarchy()) {
        Log::Error("Component", "routine not started: '" +
                                    (owner != nullptr ? owner->Name() : std::string("?")) +
                                    "' is inactive or destroyed");
        return 0;
    }
    // The first run reads the clock of this component's app, whichever app is current.
    const AppScope scope(owner->GetApp());
    return routines.Start(std::move(routine));
}

bool Component::StopRoutine(RoutineId id) {
    return routines.Stop(id);
}
void Component::StopAllRoutines() {
    routines.StopAll();
}

}  // namespace gallop::engine::scene
