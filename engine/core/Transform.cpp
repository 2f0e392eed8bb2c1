/*
 * Keeps local poses in a parent tree and derives world poses from them on demand. Setters write
 * the local pose and call markDirty, which walks down the tree; localToWorldMatrix walks up and
 * rebuilds what is dirty. World setters convert through the parent and end in the local ones. Code
 * that writes a local field directly must call markDirty itself. Watched transforms also queue
 * themselves on the world's movedTransforms_, which TakeMovedTransforms empties.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace eng {

glm::quat EulerToQuat(const glm::vec3& deg) {
    glm::vec3 r = glm::radians(deg);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

namespace {
float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 359.9995f) a = 0.0f;  // keep 360 - epsilon from reading as 360
    return a;
}
}  // namespace

glm::vec3 QuatToEuler(const glm::quat& qIn) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m = Ry * Rx * Rz; column-major m[col][row].
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin gives NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // gimbal lock: fold Z into Y
        // With X at 90 degrees up or down, Y and Z turn about the same axis, so only their
        // combination can be recovered.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

void Transform::markDirty() {
    dirty_ = true;
    ++version_;
    if (watchers_ && movedSlot_ < 0) noteChanged();
    // Goes on into children that are already dirty, because their version_ must rise with every
    // change too.
    for (Transform* c : children_) c->markDirty();
}

void Transform::noteChanged() {
    // At most one entry per transform until the list is taken, however often it moves.
    if (!watchers_ || movedSlot_ >= 0) return;
    World& w = object()->world();
    movedSlot_ = static_cast<int>(w.movedTransforms_.size());
    w.movedTransforms_.push_back(this);
}

void Transform::watch(bool on) {
    if (on)
        ++watchers_;
    else if (watchers_ > 0)
        --watchers_;
}

Transform::~Transform() {
    // Blank the entry instead of erasing it: the others' movedSlot_ indices stay right, and
    // TakeMovedTransforms drops nulls.
    if (movedSlot_ >= 0) object()->world().movedTransforms_[movedSlot_] = nullptr;
}

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    markDirty();
}
void Transform::setLocalRotation(const glm::quat& r) {
    localRotation_ = glm::normalize(r);
    // The remembered angles belong to the old rotation; if kept, localEulerAngles would still
    // return them.
    eulerHint_.reset();
    markDirty();
}
void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    markDirty();
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // Scale applies first, then rotation, then translation: unrotated, with scale 2 and
        // position (5, 0, 0), local (1, 0, 0) lands on (7, 0, 0).
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }
glm::quat Transform::rotation() const {
    glm::quat r = localRotation_;
    for (Transform* p = parent_; p; p = p->parent_) r = p->localRotation_ * r;
    return glm::normalize(r);
}
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}
void Transform::setPosition(const glm::vec3& p) {
    // For an unrotated parent at (10, 0, 0) with scale 2, world (14, 0, 0) is stored as local (2,
    // 0, 0).
    setLocalPosition(parent_ ? glm::vec3(glm::inverse(parent_->localToWorldMatrix()) * glm::vec4(p, 1)) : p);
}
void Transform::setRotation(const glm::quat& r) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    setPosition(p);
    setRotation(r);
}

glm::vec3 Transform::localEulerAngles() const {
    if (eulerHint_) return *eulerHint_;
    return QuatToEuler(localRotation_);
}
glm::vec3 Transform::eulerAngles() const {
    if (!parent_) return localEulerAngles();
    return QuatToEuler(rotation());
}
void Transform::setLocalEulerAngles(const glm::vec3& deg) {
    localRotation_ = EulerToQuat(deg);
    // Going through the quaternion, (100, 0, 0) would read back as about (80, 180, 180); the hint
    // keeps what was set.
    eulerHint_ = glm::vec3(wrap360(deg.x), wrap360(deg.y), wrap360(deg.z));
    markDirty();
}
void Transform::setEulerAngles(const glm::vec3& deg) {
    if (!parent_)
        setLocalEulerAngles(deg);
    else
        setRotation(EulerToQuat(deg));
}
void Transform::setForward(const glm::vec3& f) {
    if (glm::length(f) < 1e-6f) return;
    LookAt(position() + f);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(p, 1));
}

void Transform::Translate(const glm::vec3& d, bool worldSpace) {
    setPosition(position() + (worldSpace ? d : rotation() * d));
}
void Transform::Rotate(const glm::vec3& eulerDeg, bool worldSpace) {
    glm::quat q = EulerToQuat(eulerDeg);
    if (worldSpace)
        setRotation(q * rotation());
    else
        setLocalRotation(localRotation_ * q);
}
void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float deg) {
    if (glm::length(axis) < 1e-6f) return;
    glm::quat q = glm::angleAxis(glm::radians(deg), glm::normalize(axis));
    // Swings the position first: (0, 0, 1) turned 90 degrees about Y at the origin goes to (1, 0,
    // 0). The object then turns by the same angle.
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    if (glm::length(forward) < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = glm::normalize(forward);
    // Looking along up leaves no sideways direction, so +Z takes its place, as when looking
    // straight down with the default up.
    glm::vec3 u = glm::length(glm::cross(up, f)) < 1e-5f ? glm::vec3(0, 0, 1) : up;
    glm::vec3 r = glm::normalize(glm::cross(u, f));
    glm::vec3 u2 = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u2, f)));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 f = target - position();
    if (glm::length(f) < 1e-6f) return;
    setRotation(LookRotation(f, up));
}

unsigned long long Transform::version() const { return version_; }

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) return;
    for (Transform* t = p; t; t = t->parent_)
        if (t == this) return;  // would make a cycle
    // Taken before the links change, since afterwards they would be measured against the new
    // parent.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    if (parent_) {
        auto& c = parent_->children_;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
    parent_ = p;
    if (p) p->children_.push_back(this);
    if (worldPositionStays) {
        markDirty();
        setPosition(wp);
        setRotation(wr);
        glm::vec3 ps = p ? p->lossyScale() : glm::vec3(1);
        // World 6 under a parent of 2 stores 3. A parent axis of 0 cannot be divided out, so the
        // world value is kept.
        localScale_ =
            glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    // Needed for the scale written directly above, and for the case where the local pose stays and
    // the world pose changes.
    markDirty();
    object()->world().reparented(object());
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        // The first living child of that name wins, with no going back: if it lacks the next part,
        // a later sibling of the same name is not tried.
        for (Transform* c : cur->children_)
            if (c->object()->alive() && c->object()->name() == part) {
                next = c;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}
void Transform::SetSiblingIndex(int i) {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    // The index counts without this one: moving A to 2 in A, B, C leaves B, C and inserts at 2,
    // giving B, C, A.
    i = std::clamp(i, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + i, this);
    ++version_;
}
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform* t) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == t) return true;
    return false;
}

ENG_REGISTER(Transform) {}

}  // namespace eng
