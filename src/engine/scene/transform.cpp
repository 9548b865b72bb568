/*
 * Keeps a tree of local positions, rotations and scales and derives world values from it. The
 * local fields are the source; the world matrix is a cache that the setters mark dirty down the
 * subtree and LocalToWorld rebuilds on the next read. World setters convert their value through
 * the parent and end in the local setters. Rotation and LossyScale do not use the matrix but
 * multiply up the parent chain.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/scene/scene_object.h"

namespace gallop::engine::inline scene {

void Transform::SetLocalPosition(const glm::vec3& position) {
    localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // Normalizing stops rounding errors from building up over repeated Rotate calls.
    localRotation = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    localScale = scale;
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return QuatToEuler(localRotation);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorld()[3]);
}

void Transform::SetPosition(const glm::vec3& position) {
    if (parent == nullptr) {
        SetLocalPosition(position);
    } else {
        // The inverse undoes the parent's scale and rotation too: under an unrotated parent at x
        // 10 with scale 2, world x 14 is stored as local x 2.
        SetLocalPosition(parent->InverseTransformPoint(position));
    }
}

glm::quat Transform::Rotation() const {
    return parent == nullptr ? localRotation : parent->Rotation() * localRotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
    if (parent == nullptr) {
        SetLocalRotation(rotation);
    } else {
        // World is parent times local, so local is the parent's inverse times world; quaternion
        // products depend on this order.
        SetLocalRotation(glm::inverse(parent->Rotation()) * rotation);
    }
}

glm::vec3 Transform::EulerAngles() const {
    return QuatToEuler(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

// Multiplies axis by axis and ignores rotation, so under a rotated parent with uneven scale it
// only approximates what the world matrix does.
glm::vec3 Transform::LossyScale() const {
    return parent == nullptr ? localScale : parent->LossyScale() * localScale;
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

const glm::mat4& Transform::LocalToWorld() const {
    if (dirty) {
        // The rightmost factor acts first: a point is scaled, then rotated, then moved.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) *
                          glm::mat4_cast(localRotation) * glm::scale(glm::mat4(1.0f), localScale);
        // Going through the parent's LocalToWorld cleans dirty ancestors first, so a clean
        // transform never sits below a dirty one. MarkDirty relies on this when it stops early.
        world = parent == nullptr ? local : parent->LocalToWorld() * local;
        dirty = false;
    }
    return world;
}

glm::mat4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(WorldToLocal() * glm::vec4(point, 1.0f));
}

// Applies rotation only, so position and scale have no effect and the length is kept.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return Rotation() * local;
}

void Transform::Translate(const glm::vec3& offset) {
    SetPosition(Position() + offset);
}

void Transform::Rotate(const glm::vec3& degrees) {
    // Multiplying on the right turns about the object's own axes, whereas Translate moves along
    // world axes.
    SetLocalRotation(localRotation * EulerToQuat(degrees));
}

void Transform::LookAt(const glm::vec3& point, const glm::vec3& up) {
    const glm::vec3 direction = point - Position();
    // A point at the object's own position gives no direction, so the rotation is left alone.
    if (glm::length(direction) < 1e-6f) {
        return;
    }
    const glm::vec3 forward = glm::normalize(direction);
    glm::vec3 right = glm::cross(up, forward);
    // When up is parallel to forward the cross product vanishes. With both at (0, 1, 0), the Z
    // axis steps in and gives right as (-1, 0, 0).
    if (glm::length(right) < 1e-6f) {
        right = glm::cross(glm::vec3(0.0f, 0.0f, 1.0f), forward);
    }
    right = glm::normalize(right);
    const glm::vec3 trueUp = glm::cross(forward, right);
    // The columns are where the X, Y and Z axes end up, matching Right, Up and Forward. The cross
    // product order keeps the basis right-handed, as a rotation must be.
    const glm::mat3 basis(right, trueUp, forward);
    SetRotation(glm::quat_cast(basis));
}

Transform* Transform::Child(std::size_t index) const {
    return index < children.size() ? children[index] : nullptr;
}

// An empty path returns this transform, and "A/" gives the same as "A". The first child with a
// matching name is followed without backtracking, so "A/B" is null if B sits only under a second
// A.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : current->children) {
            if (child->owner.Name() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::Root() {
    Transform* current = this;
    while (current->parent != nullptr) {
        current = current->parent;
    }
    return current;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

std::size_t Transform::SiblingIndex() const {
    if (parent == nullptr) {
        return 0;
    }
    const auto it = std::find(parent->children.begin(), parent->children.end(), this);
    return static_cast<std::size_t>(it - parent->children.begin());
}

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat yaw = glm::angleAxis(r.y, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat pitch = glm::angleAxis(r.x, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat roll = glm::angleAxis(r.z, glm::vec3(0.0f, 0.0f, 1.0f));
    // Roll acts first, then pitch, then yaw. QuatToEuler inverts exactly this order, so the two
    // must change together.
    return yaw * pitch * roll;
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
    // Inverse of yaw * pitch * roll; angles come back in 0..360 like authored values.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm indexes columns first, so m[2] is the rotated Z axis and its y is minus the sine of the
    // pitch. The clamp keeps rounding from handing asin a value beyond 1, which would give NaN.
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    if (std::abs(sinPitch) < 0.99999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near a pitch of 90 or -90 degrees, yaw and roll turn about the same axis, so yaw takes
        // the whole turn and roll stays 0. At pitch 90, yaw 30 with roll 10 comes back as yaw 20.
        yaw = std::atan2(-m[0][2], m[0][0]);
    }
    auto wrap = [](float radians) {
        float d = glm::degrees(radians);
        d = std::fmod(d, 360.0f);
        // fmod keeps the sign, so -90 becomes 270.
        if (d < 0.0f) {
            d += 360.0f;
        }
        // Rounding just below zero would otherwise read as nearly a full turn: -0.0001 becomes
        // 359.9999 and then 0.
        if (d >= 359.9995f) {
            d = 0.0f;
        }
        return d;
    };
    return {wrap(pitch), wrap(yaw), wrap(roll)};
}

void Transform::AttachTo(Transform* newParent, bool worldPositionStays) {
    // These are computed through the old parent, so they must be read before the link changes.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();
    if (parent != nullptr) {
        parent->DetachChild(*this);
    }
    parent = newParent;
    if (parent != nullptr) {
        parent->children.push_back(this);
    }
    // Needed even when the local values stay the same, because the cached matrix was built with
    // the old parent.
    MarkDirty();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent == nullptr ? glm::vec3(1.0f) : parent->LossyScale();
        // World scale 6 under a parent scale of 2 becomes local 3; an axis where the parent's
        // scale is 0 gets 0 instead of a division by zero.
        SetLocalScale(glm::vec3(parentScale.x != 0.0f ? worldScale.x / parentScale.x : 0.0f,
                                parentScale.y != 0.0f ? worldScale.y / parentScale.y : 0.0f,
                                parentScale.z != 0.0f ? worldScale.z / parentScale.z : 0.0f));
    }
}

void Transform::DetachChild(Transform& child) {
    // Removes only the list entry; the child's parent pointer is left for the caller to set, as
    // AttachTo does.
    std::erase(children, &child);
}

void Transform::MarkDirty() {
    if (dirty) {
        // Invariant: below a dirty transform everything is dirty already.
        return;
    }
    dirty = true;
    for (Transform* child : children) {
        child->MarkDirty();
    }
}

}  // namespace gallop::engine::scene
