/*
 * Blends weighted clip samples into transforms and active flags, and also dispatches named method
 * calls to an object's components. A frame runs Begin, then Add for the playing clips, then Apply;
 * Begin sets the group count that lays out the sums, so it must come first. Add resolves a clip's
 * tracks to slots once and caches the indices, while Apply turns the sums into one value per slot
 * and hands it to write. Slots and their rest values live until the next Bind.
 */
#include "engine/anim/PoseMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentHandles.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace eng {

void PoseMixer::Bind(SceneObject* root, std::string owner) {
    root_ = root;
    owner_ = std::move(owner);
    // Dropping the slots drops their rest values too, so later binding takes whatever pose the
    // objects have then. Call RestoreRest first if the old pose must not become the new rest.
    slots_.clear();
    clipSlots_.clear();
    acc_.clear();
    groups_ = 0;
}

int PoseMixer::slotFor(const std::string& path, Kind kind) {
    SceneObject* root = root_.get();
    if (!root) return -1;
    SceneObject* target = root;
    if (!path.empty()) {
        Transform* t = root->transform()->Find(path);
        if (!t) return -1;
        target = t->object();
    }
    // Clips that animate the same object and kind share one slot, which is what lets their samples
    // blend. Euler and quaternion tracks both land in the rotation slot.
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].kind == kind && slots_[i].target.get() == target) return int(i);
    Slot s;
    s.target = target;
    s.kind = kind;
    Transform* tr = target->transform();
    switch (kind) {
        case Kind::Position:
            s.restV = tr->localPosition();
            break;
        case Kind::Scale:
            s.restV = tr->localScale();
            break;
        case Kind::Rotation:
            s.restQ = tr->localRotation();
            // Kept beside the quaternion because Add takes the axes a clip does not key from here.
            s.restEuler = tr->localEulerAngles();
            break;
        case Kind::Active:
            s.restB = target->activeSelf();
            break;
    }
    slots_.push_back(s);
    // groups_ is 0 before the first Begin, hence the minimum of one.
    acc_.resize(slots_.size() * size_t(std::max(groups_, 1)));
    return int(slots_.size() - 1);
}

int PoseMixer::EnsureRotationSlot(const std::string& path) { return slotFor(path, Kind::Rotation); }

const std::vector<int>& PoseMixer::slotsOf(const AnimationClip& clip) {
    auto it = clipSlots_.find(clip.id());
    if (it != clipSlots_.end()) return it->second;
    std::vector<int> out;
    for (const auto& t : clip.tracks) {
        Kind k = t.channel == ClipChannel::Position ? Kind::Position
                 : t.channel == ClipChannel::Scale  ? Kind::Scale
                 : t.channel == ClipChannel::Active ? Kind::Active
                                                    : Kind::Rotation;
        int s = slotFor(t.path, k);
        if (s < 0 && root_)
            Log::Warn(owner_, ": clip '", clip.name, "' animates '", t.path, "', which is not under '", root_->path(),
                      "'");
        // Misses are stored as -1 to keep one entry per track, since Add looks slots up by track
        // index. They are cached too, so the warning comes once per clip and an object added later
        // is not picked up until Bind clears the cache.
        out.push_back(s);
    }
    return clipSlots_.emplace(clip.id(), std::move(out)).first->second;
}

void PoseMixer::Begin(int groups) {
    groups_ = std::max(groups, 1);
    acc_.assign(slots_.size() * size_t(groups_), Accum{});
}

void PoseMixer::Add(int group, const AnimationClip& clip, float clipTime, float weight) {
    if (weight <= 0 || group < 0 || group >= groups_) return;
    const std::vector<int>& map = slotsOf(clip);
    // Binding a new clip may have added slots; they go at the end, so sums so far stay put.
    if (acc_.size() < slots_.size() * size_t(groups_)) acc_.resize(slots_.size() * size_t(groups_));
    for (size_t ti = 0; ti < clip.tracks.size(); ++ti) {
        int si = map[ti];
        if (si < 0) continue;
        const ClipTrack& track = clip.tracks[ti];
        const Slot& s = slots_[size_t(si)];
        Accum& a = acc_[size_t(si) * size_t(groups_) + size_t(group)];
        switch (track.channel) {
            case ClipChannel::Position:
            case ClipChannel::Scale: {
                for (const auto& c : track.curves) {
                    glm::vec4 x = c.Sample(clipTime);
                    // A negative component marks a curve that carries all three values. Otherwise
                    // the value is in x, and only the keyed component gains weight.
                    if (c.component < 0) {
                        a.v += glm::vec3(x) * weight;
                        a.wv += glm::vec3(weight);
                    } else {
                        a.v[c.component] += x.x * weight;
                        a.wv[c.component] += weight;
                    }
                }
                break;
            }
            case ClipChannel::Euler:
            case ClipChannel::Quaternion: {
                glm::quat q;
                if (track.channel == ClipChannel::Quaternion) {
                    glm::vec4 x = track.curves.front().Sample(clipTime);
                    q = glm::normalize(glm::quat(x.w, x.x, x.y, x.z));
                } else {
                    // With a rest of (10, 20, 30) and a clip that keys only component 1 as 90, the
                    // rotation is built from (10, 90, 30).
                    glm::vec3 e = s.restEuler;
                    for (const auto& c : track.curves) {
                        glm::vec4 x = c.Sample(clipTime);
                        if (c.component < 0)
                            e = glm::vec3(x);
                        else
                            e[c.component] = x.x;
                    }
                    q = EulerToQuat(e);
                }
                // q and -q are the same rotation, but summed at equal weight they cancel to zero.
                // Turning each sample to the rest value's side prevents that.
                if (glm::dot(q, s.restQ) < 0) q = -q;
                a.q = a.q + q * weight;
                break;
            }
            case ClipChannel::Active: {
                bool b = track.curves.front().Sample(clipTime).x > 0.5f;
                // A flag cannot be averaged, so the heaviest sample wins: on at 0.3 and off at 0.7
                // gives off. A tie keeps the one added first.
                if (weight > a.bestW) {
                    a.bestW = weight;
                    a.b = b;
                }
                break;
            }
        }
        a.w += weight;
    }
}

void PoseMixer::Apply(bool fillWithRest, const std::vector<float>& groupWeights) {
    const size_t n = slots_.size();
    if (acc_.size() < n * size_t(groups_)) acc_.resize(n * size_t(groups_));
    // Groups past the end of the list count as weight 1. Entry 0 is never used, as the loops over
    // upper groups start at 1.
    auto groupWeight = [&](int g) { return g < int(groupWeights.size()) ? groupWeights[size_t(g)] : 1.0f; };
    for (size_t si = 0; si < n; ++si) {
        Slot& s = slots_[si];
        SceneObject* o = s.target.get();
        if (!o) continue;
        bool touched = fillWithRest;
        Transform* tr = o->transform();
        if (s.kind == Kind::Position || s.kind == Kind::Scale) {
            glm::vec3 current = s.kind == Kind::Position ? tr->localPosition() : tr->localScale();
            glm::vec3 v = s.restV;
            const Accum& a0 = acc_[si * size_t(groups_)];
            for (int c = 0; c < 3; ++c) {
                float w = a0.wv[c];
                if (w > 0) {
                    touched = true;
                    // With rest 4 and one sample of 8 at weight 0.25, filling gives 2 + 4 * 0.75 =
                    // 5, while not filling gives 2 / 0.25 = 8. Weights that sum to 1 or more are
                    // averaged in both modes.
                    v[c] = fillWithRest && w < 1 ? a0.v[c] + s.restV[c] * (1 - w) : a0.v[c] / w;
                } else if (!fillWithRest) {
                    // write sets all three components together, so one without samples has to
                    // carry its current value to stay unchanged.
                    v[c] = current[c];
                }
            }
            for (int g = 1; g < groups_; ++g) {
                const Accum& a = acc_[si * size_t(groups_) + size_t(g)];
                for (int c = 0; c < 3; ++c) {
                    if (a.wv[c] <= 0) continue;
                    // A group weight of 0.5 over samples that cover 0.5 gives t = 0.25, so a value
                    // of 4 below and a mean of 8 here end at 5.
                    float t = std::clamp(groupWeight(g) * std::min(a.wv[c], 1.0f), 0.0f, 1.0f);
                    if (t <= 0) continue;
                    touched = true;
                    v[c] += (a.v[c] / a.wv[c] - v[c]) * t;
                }
            }
            if (touched) write(s, v, s.restQ, s.restB);
            continue;
        }
        glm::quat q = s.restQ;
        bool b = s.restB;
        const Accum& a0 = acc_[si * size_t(groups_)];
        if (a0.w > 0) {
            touched = true;
            if (fillWithRest && a0.w < 1) {
                float rest = 1 - a0.w;
                q = glm::normalize(a0.q + s.restQ * rest);
                // The rest flag competes with the missing weight: two samples of 0.3 leave 0.4 for
                // rest, so rest wins although the samples cover more in total.
                b = a0.bestW >= rest ? a0.b : s.restB;
            } else {
                q = glm::normalize(a0.q);
                b = a0.b;
            }
        } else if (!fillWithRest) {
            // Untouched so far: upper groups blend over the current value.
            q = tr->localRotation();
            b = o->activeSelf();
        }
        for (int g = 1; g < groups_; ++g) {
            const Accum& a = acc_[si * size_t(groups_) + size_t(g)];
            if (a.w <= 0) continue;
            float t = std::clamp(groupWeight(g) * std::min(a.w, 1.0f), 0.0f, 1.0f);
            if (t <= 0) continue;
            touched = true;
            glm::quat lq = glm::normalize(a.q);
            // Compared with q and not with rest, because q may be the object's current rotation or
            // already blended. The flip makes the blend take the shorter way round.
            if (glm::dot(lq, q) < 0) lq = -lq;
            q = glm::normalize(q * (1 - t) + lq * t);
            // The flag cannot fade, so it switches once this group has at least half the say.
            if (t >= 0.5f) b = a.b;
        }
        if (touched) write(s, s.restV, q, b);
    }
}

// Only the argument that matches the slot's kind is read, so callers pass rest values for the
// others.
void PoseMixer::write(Slot& s, const glm::vec3& v, const glm::quat& q, bool b) {
    SceneObject* o = s.target.get();
    if (!o) return;
    Transform* tr = o->transform();
    switch (s.kind) {
        case Kind::Position:
            if (tr->localPosition() != v) tr->setLocalPosition(v);
            break;
        case Kind::Scale:
            if (tr->localScale() != v) tr->setLocalScale(v);
            break;
        case Kind::Rotation:
            if (tr->localRotation() != q) tr->setLocalRotation(q);
            break;
        case Kind::Active:
            if (o->activeSelf() != b) o->SetActive(b);
            break;
    }
}

void PoseMixer::RestoreRest() {
    for (auto& s : slots_) write(s, s.restV, s.restQ, s.restB);
}

void SendToComponents(SceneObject* obj, const std::string& component, const std::string& method, const Value& arg,
                      const std::function<std::string()>& context) {
    if (!obj || obj->destroyed()) return;
    // Without a component name, SetActive and Destroy go to the object itself. A component's own
    // method of that name is reached only by naming its type.
    if (component == "SceneObject" || (component.empty() && (method == "SetActive" || method == "Destroy"))) {
        if (!obj->CallOwnMethod(method, arg)) Log::Error(context(), ": SceneObject has no method '", method, "'");
        return;
    }
    const TypeInfo* want = component.empty() ? nullptr : Registry::get().byName(component);
    if (!component.empty() && !want) {
        Log::Error(context(), ": unknown component type '", component, "'");
        return;
    }
    // A call may add or destroy components: run over handles taken first.
    ComponentHandles targets(obj);
    // A called method may destroy the object; this handle then stops further calls and keeps the
    // error message below from using a dead pointer.
    Ref<SceneObject> self(obj);
    bool any = false;
    for (auto& r : targets) {
        Component* c = r.get();
        if (!c || !self) continue;
        const TypeInfo* t = c->typeInfo();
        if (!t || (want && !t->isA(*want))) continue;
        const MethodInfo* m = t->findMethod(method);
        if (!m) continue;
        any = true;
        // A routine method is handed to StartRoutine on its component under the method's name,
        // instead of being called directly.
        if (m->isRoutine())
            c->StartRoutine(m->routine(c, arg), method);
        else
            m->call(c, arg);
    }
    if (!any)
        Log::Error(context(), ": no ", component.empty() ? std::string("component") : component, " on '",
                   self ? self->path() : std::string("?"), "' has a method '", method, "'");
}

}  // namespace eng
