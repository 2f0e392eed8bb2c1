// Contacts and triggers: pairs found after each step, turned into enter, stay and exit events,
// and delivered to components outside the Bullet step.
#include <algorithm>

#include "engine/core/ComponentHandles.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternal.h"

namespace eng::detail {

namespace {

// A solid pair touches while its nearest point is closer than this, metres.
constexpr float kTouchDistance = 0.01f;

}  // namespace

namespace {
// Clearing the contact list keeps its capacity, so a reused record fills again without allocating.
void resetCollision(Collision& c) {
    c.collider = nullptr;
    c.rigidbody = nullptr;
    c.relativeVelocity = c.impulse = glm::vec3(0);
    c.contacts.clear();
}
}  // namespace

// Gathers the touching pairs from Bullet's manifolds, then compares them with the pairs of the
// step before: a new pair gives Enter, a known one Stay, a missing one Exit. Events are only
// queued here; deliverEvents() calls the components.
void PhysicsImpl::collectContacts() {
    // Every step's storage is kept for the next: the records of the pairs touching now, in the
    // order they were met, and the indexes by pair.
    touchingCount = 0;
    // A first guess at the size, since the index grows past half full. With 10 known pairs it
    // expects 26 and makes at least 64 slots.
    touchingIndex.reset(pairs.size() + 16);
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            // The collider is looked up for each point by its shape index, so the points of one
            // manifold can belong to different pairs.
            Collider* c0 = colliderOf(o0, p.m_index0);
            Collider* c1 = colliderOf(o1, p.m_index1);
            if (!c0 || !c1 || c0 == c1 || !c0->alive() || !c1->alive()) continue;
            bool trig = (c0->slot_ && c0->slot_->trigger) || (c1->slot_ && c1->slot_->trigger);
            // A positive distance is a gap. At 0.006 a solid pair counts as touching, while a
            // trigger pair needs 0 or less.
            if (p.getDistance() > (trig ? 0.0f : kTouchDistance)) continue;
            // Ordering by address gives a pair one key whichever way round Bullet lists the
            // bodies. Everything taken from body 0 or 1 below has to follow the swap.
            bool swap = c1 < c0;
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            bool fresh = false;
            // The index stores a position in touching, not a pointer, because emplace_back may
            // move the records. A new pair gets the current count, which is the record filled
            // next.
            size_t at = touchingIndex.findOrInsert({a, b}, touchingCount, fresh);
            if (fresh) {
                if (touchingCount == touching.size()) touching.emplace_back();
                PairContacts& acc = touching[touchingCount++];
                acc.state = {a, b, trig};
                resetCollision(acc.forA);
                resetCollision(acc.forB);
            }
            PairContacts& acc = touching[at];
            if (trig) continue;
            // Bullet's normal points from body 1 toward body 0.
            glm::vec3 n0 = toGlm(p.m_normalWorldOnB);
            glm::vec3 normalA = swap ? -n0 : n0;
            glm::vec3 onB = toGlm(swap ? p.getPositionWorldOnA() : p.getPositionWorldOnB());
            glm::vec3 onA = toGlm(swap ? p.getPositionWorldOnB() : p.getPositionWorldOnA());
            acc.forA.contacts.push_back({onB, normalA, p.getDistance(), a, b});
            acc.forB.contacts.push_back({onA, -normalA, p.getDistance(), b, a});
            // Sums over all points of the pair, with opposite signs for the two sides. Impulses 3
            // and 2 along (0, 1, 0) give forA (0, 5, 0) and forB (0, -5, 0).
            acc.forA.impulse += normalA * p.getAppliedImpulse();
            acc.forB.impulse -= normalA * p.getAppliedImpulse();
        }
    }
    // The last known pairs become the ones to compare with, and pairs is built anew below. Pairs
    // removed by dropPairsOf() are already gone from it, so they get no second Exit here.
    previousPairs.swap(pairs);
    pairs.clear();
    pairIndex.reset(previousPairs.size());
    for (size_t i = 0; i < previousPairs.size(); ++i) {
        bool fresh = false;
        pairIndex.findOrInsert({previousPairs[i].a, previousPairs[i].b}, i, fresh);
    }

    // The queue slot still holds an older event, so both sides are either overwritten or reset
    // before the early return for triggers. An Exit comes with no contacts and keeps zero velocity
    // and impulse.
    auto makeEvent = [&](Phase ph, const PairState& st, const PairContacts* acc, bool preStep) {
        ContactEvent& e = events.push();
        e.phase = ph;
        e.trigger = st.trigger;
        e.a = st.a;
        e.b = st.b;
        e.bodyA = bodyOf(st.a);
        e.bodyB = bodyOf(st.b);
        if (acc && !st.trigger) {
            e.forA = acc->forA;  // copied into the slot's own lists: no allocation once they have grown
            e.forB = acc->forB;
        } else {
            resetCollision(e.forA);
            resetCollision(e.forB);
        }
        if (st.trigger) return;
        e.forA.collider = st.b;
        e.forA.rigidbody = e.bodyB.get();
        e.forB.collider = st.a;
        e.forB.rigidbody = e.bodyA.get();
        if (ph != Phase::Exit) {
            glm::vec3 va = velocityOf(st.a, preStep), vb = velocityOf(st.b, preStep);
            // Velocity of the other side as seen from this one. If a falls at (0, -5, 0) onto a
            // resting b, forA gets (0, 5, 0) and forB (0, -5, 0).
            e.forA.relativeVelocity = vb - va;
            e.forB.relativeVelocity = va - vb;
        }
    };

    for (size_t i = 0; i < touchingCount; ++i) {
        const PairContacts& acc = touching[i];
        bool fresh = false;
        // The value passed for a missing pair is one past the end of previousPairs; it must not be
        // used as an index, and the fresh branch doesn't read it.
        size_t before = pairIndex.findOrInsert({acc.state.a, acc.state.b}, previousPairs.size(), fresh);
        if (fresh) {
            makeEvent(Phase::Enter, acc.state, &acc, true);
        } else if (previousPairs[before].trigger != acc.state.trigger) {
            // The pair changed between solid and trigger. Exit uses the old state and comes first,
            // so the kind of callback that saw the Enter also sees the Exit.
            makeEvent(Phase::Exit, previousPairs[before], nullptr, false);
            makeEvent(Phase::Enter, acc.state, &acc, true);
        } else {
            makeEvent(Phase::Stay, acc.state, &acc, false);
        }
        pairs.push_back(acc.state);
    }
    for (const PairState& p : previousPairs) {
        if (touchingIndex.contains({p.a, p.b})) continue;
        // Bullet stops testing a pair whose bodies sleep: the touch goes on.
        if (asleep(p.a) && asleep(p.b)) {
            // Carried over without a Stay event, so that waking up continues the touch instead of
            // starting with another Enter.
            pairs.push_back(p);
            continue;
        }
        makeEvent(Phase::Exit, p, nullptr, false);
    }
}

// Ends a pair outside the step comparison. The bodies are taken now and kept in the event for
// delivery later.
void PhysicsImpl::queueExit(const PairState& p) {
    ContactEvent& e = events.push();
    e.phase = Phase::Exit;
    e.trigger = p.trigger;
    e.a = p.a;
    e.b = p.b;
    e.bodyA = bodyOf(p.a);
    e.bodyB = bodyOf(p.b);
    resetCollision(e.forA);
    resetCollision(e.forB);
    e.forA.collider = p.b;
    e.forA.rigidbody = e.bodyB.get();
    e.forB.collider = p.a;
    e.forB.rigidbody = e.bodyA.get();
}

// With other null, every pair of c is dropped. The predicate also queues the Exit, which is fine
// because it runs once per pair and queueExit() touches events, not pairs.
void PhysicsImpl::dropPairsOf(const Collider* c, const Collider* other) {
    std::erase_if(pairs, [&](const PairState& p) {
        bool hit = other ? ((p.a == c && p.b == other) || (p.a == other && p.b == c)) : (p.a == c || p.b == c);
        if (hit) queueExit(p);
        return hit;
    });
}

namespace {
// Every switched-on component of the collider's object, then of its body's object.
void receiversOf(Collider* c, const Ref<Rigidbody>& body, ComponentHandles& out) {
    out.add(c->object());
    // A body on the collider's own object is skipped, or its components would be called twice.
    if (Rigidbody* rb = body.get(); rb && rb->object() != c->object()) out.add(rb->object());
}

template <class F>
void callEach(const ComponentHandles& rs, const char* hook, F&& f) {
    for (const auto& r : rs) {
        Component* c = r.get();
        // Checked right before each call, since an earlier callback may have destroyed or disabled
        // this component.
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            // An exception is logged and the loop goes on, so one failing component doesn't keep
            // the event from the others.
            f(c);
        } catch (const std::exception& ex) {
            Log::Error(pathOf(c), ".", hook, ": ", ex.what());
        }
    }
}
}  // namespace

void PhysicsImpl::deliverEvents() {
    // A nested call from a callback returns here; the outer loop delivers whatever was queued
    // meanwhile.
    if (delivering || stepping || holdEvents) return;
    delivering = true;
    ContactEvent& e = delivered;  // the slot's storage is traded, not copied
    while (!events.empty()) {
        // The event leaves the queue before any callback runs. Callbacks may queue more events and
        // make the queue's storage move, which would break a reference into a slot.
        events.pop(e);
        ComponentHandles ra, rb;
        receiversOf(e.a, e.bodyA, ra);
        receiversOf(e.b, e.bodyB, rb);
        if (e.trigger) {
            switch (e.phase) {
                case Phase::Enter:
                    callEach(ra, "OnTriggerEnter", [&](Component* c) { c->OnTriggerEnter(e.b); });
                    callEach(rb, "OnTriggerEnter", [&](Component* c) { c->OnTriggerEnter(e.a); });
                    break;
                case Phase::Stay:
                    callEach(ra, "OnTriggerStay", [&](Component* c) { c->OnTriggerStay(e.b); });
                    callEach(rb, "OnTriggerStay", [&](Component* c) { c->OnTriggerStay(e.a); });
                    break;
                case Phase::Exit:
                    callEach(ra, "OnTriggerExit", [&](Component* c) { c->OnTriggerExit(e.b); });
                    callEach(rb, "OnTriggerExit", [&](Component* c) { c->OnTriggerExit(e.a); });
                    break;
            }
        } else {
            switch (e.phase) {
                case Phase::Enter:
                    callEach(ra, "OnCollisionEnter", [&](Component* c) { c->OnCollisionEnter(e.forA); });
                    callEach(rb, "OnCollisionEnter", [&](Component* c) { c->OnCollisionEnter(e.forB); });
                    break;
                case Phase::Stay:
                    callEach(ra, "OnCollisionStay", [&](Component* c) { c->OnCollisionStay(e.forA); });
                    callEach(rb, "OnCollisionStay", [&](Component* c) { c->OnCollisionStay(e.forB); });
                    break;
                case Phase::Exit:
                    callEach(ra, "OnCollisionExit", [&](Component* c) { c->OnCollisionExit(e.forA); });
                    callEach(rb, "OnCollisionExit", [&](Component* c) { c->OnCollisionExit(e.forB); });
                    break;
            }
        }
    }
    delivering = false;
}

}  // namespace eng::detail
