#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace gallop::engine::inline scene {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
// The world is left-handed: +X right, +Y up, +Z forward; Euler angles are in degrees and
// applied roll (Z), then pitch (X), then yaw (Y), so a positive pitch looks down and a
// positive yaw turns right.
class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return owner; }

    glm::vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(const glm::vec3& position);
    glm::quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(const glm::quat& rotation);
    glm::vec3 LocalScale() const { return localScale; }
    void SetLocalScale(const glm::vec3& scale);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // World scale, ignoring the skew a rotated parent with uneven scale would add.
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;

    void Translate(const glm::vec3& offset);  // in world space
    void Rotate(const glm::vec3& degrees);    // about the local axes
    // Turns forward towards the point, keeping `up` as up where possible.
    void LookAt(const glm::vec3& point, const glm::vec3& up = {0.0f, 1.0f, 0.0f});

    Transform* Parent() const { return parent; }
    std::size_t ChildCount() const { return children.size(); }
    Transform* Child(std::size_t index) const;
    const std::vector<Transform*>& Children() const { return children; }
    // Finds a descendant by a relative path of names ("Arm/Hand"); null when absent.
    Transform* Find(std::string_view path) const;
    Transform* Root();
    bool IsChildOf(const Transform& ancestor) const;
    std::size_t SiblingIndex() const;

    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& rotation);

  private:
    friend class ObjectStore;

    // Called by the object store, which keeps active flags and scenes in step.
    void AttachTo(Transform* newParent, bool worldPositionStays);
    void DetachChild(Transform& child);
    void MarkDirty();

    SceneObject& owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    mutable glm::mat4 world{1.0f};
    mutable bool dirty = true;
};

}  // namespace gallop::engine::scene
