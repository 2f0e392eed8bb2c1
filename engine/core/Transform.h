// Position, rotation and scale of a scene object, local to its parent.
//
// Axes follow the usual game convention: +Y up, +Z forward, +X right; rotations are
// quaternions, Euler angles are degrees applied Z, then X, then Y. World values are computed
// on demand and cached until something in the parent chain moves.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

class Transform final : public Component {
public:
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return children_.at(i); }
    // worldPositionStays: keep the world pose (the local one changes) or keep the local one.
    void SetParent(Transform* p, bool worldPositionStays = true);
    Transform* root();
    Transform* Find(const std::string& relativePath) const;  // "a/b/c" by child names
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* t) const;

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& r);
    void setLocalScale(const glm::vec3& s);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& p);
    void setRotation(const glm::quat& r);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);

    // Degrees in [0, 360). Reading back what was set returns the same angles.
    glm::vec3 eulerAngles() const;
    glm::vec3 localEulerAngles() const;
    void setEulerAngles(const glm::vec3& deg);
    void setLocalEulerAngles(const glm::vec3& deg);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    void setForward(const glm::vec3& f);

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

    void Translate(const glm::vec3& d, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDeg, bool worldSpace = false);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float deg);
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& up = {0, 1, 0});

    // Bumped on every change of this transform or a parent; bodies and renderers compare it.
    unsigned long long version() const;

    // A system that mirrors transforms elsewhere (physics) watches the ones it mirrors (counted:
    // as many false as true). A change of a watched transform or of a parent, or of its object's
    // layer, puts it once on the world's list (World::TakeMovedTransforms), so the system looks
    // at what changed instead of at every copy.
    void watch(bool on);

    ~Transform() override;

private:
    friend class SceneObject;
    friend class World;
    void markDirty();
    void noteChanged();  // onto the world's list, if watched and not there yet

    // What a change of the local pose touches comes first, in as few cache lines as it takes.
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable unsigned long long version_ = 1;
    unsigned watchers_ = 0;
    int movedSlot_ = -1;  // place on the world's list, -1 when not on it
    mutable bool dirty_ = true;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1.0f};
    std::optional<glm::vec3> eulerHint_;  // local angles as last set, while the rotation is unchanged
    mutable glm::mat4 world_{1.0f};
};

// The rotation whose forward (+Z) is forward and whose up is as close to up as it can be.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

// Quaternion from Euler degrees (Z, then X, then Y) and back to [0, 360).
glm::quat EulerToQuat(const glm::vec3& deg);
glm::vec3 QuatToEuler(const glm::quat& q);

}  // namespace eng
