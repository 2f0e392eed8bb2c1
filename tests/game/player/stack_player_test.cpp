// The second stack's player: what it sees within reach, its stances, control stopped, blocked and
// brought back, pushing loose bodies, the hand and the camera animation.
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/DatosDePrueba.h"
#include "support/PilaSegunda.h"

namespace {
using pila::json;

// Every test starts with its own pila::Pila, already settled, and reaches scene objects through it
// by id. Input is given either by calling a button's handler or by moving the stick's knob, and
// time passes only when the test asks for frames, so a check right after a call sees what the call
// itself did.
class StackPlayer : public DatosDePrueba {
protected:
    void SetUp() override {
        DatosDePrueba::SetUp();
        p.reset();
        p = std::make_unique<pila::Pila>();
        p->settle();
    }
    void TearDown() override {
        // The scene goes before the base class cleans up, the reverse of the order in SetUp.
        p.reset();
        DatosDePrueba::TearDown();
    }
    Player* pl() const { return p->player(); }
    glm::vec3 view() const { return p->obj("view")->transform()->position(); }
    bool shown(const std::string& id) const { return p->obj(id)->activeSelf(); }
    // The button toggles the stance, so this crawls only from standing; a second call would try to
    // stand up again.
    void crawl() {
        p->ui()->OnClickStandUp();
        p->settle();
    }
    // Long enough for one interaction update.
    void look() { p->frames(16); }
    std::vector<json> records(const std::string& type) const { return deTipo(type); }
    std::unique_ptr<pila::Pila> p;
};

// Held still in the air: without its rigid body.
json still(json o) {
    auto& cs = o["components"];
    // Erasing shifts the next component into the freed slot, so the index steps back to visit it.
    // At slot 0 the unsigned index wraps round and the loop's increment brings it back to 0.
    for (size_t i = 0; i < cs.size(); ++i)
        if (cs[i]["type"] == "Rigidbody") cs.erase(i--);
    return o;
}
// Returns a reference into the object passed in, so a write through it changes that object, and it
// must not outlive it. An object with neither component throws, which fails the test instead of
// quietly editing nothing.
json& element(json& o) {
    for (auto& c : o["components"])
        if (c["type"] == "TakeableObject" || c["type"] == "TouchableElement") return c;
    throw std::runtime_error("no touchable");
}

TEST_F(StackPlayer, WhatCountsAsInViewAndWhatItShows) {
    // The object comes in by value, so cup and note stay unchanged for the other rows. Layer and
    // tag belong to the object itself, while other keys go into its touchable component; the key
    // is wrapped in a std::string to compare text and not pointers.
    auto with = [](json o, const char* key, json value) {
        if (std::string(key) == "layer" || std::string(key) == "tag")
            o[key] = value;
        else
            element(o)[key] = value;
        return o;
    };
    json cup = pila::Takeable("cup", {0, 0, 0}), note = pila::Touchable("note", {0, 0, 0});
    struct Case {
        const char* name;
        bool crawling;
        json object;
        // In metres: 1 is within reach and 1.8 is beyond it, so the rows at 1 that expect nothing
        // in front fail for another reason than distance.
        float distance;  // in front of the eyes' view
        bool inFront, button;
        const char* nameLabel;    // nullptr: hidden while crawling, untouched while standing
        const char* actionLabel;  // nullptr: not written
    } cases[] = {
        {"takeable while standing", false, cup, 1, true, true, "cup", "Take"},
        {"plain touchable while standing", false, note, 1, false, false, nullptr, "Read"},
        {"plain touchable while crawling", true, note, 1, true, true, "Note", "Read"},
        {"empty label while crawling", true, with(note, "labelName", "-"), 1, true, true, nullptr, "Read"},
        {"id 3000 while crawling", true, with(note, "id", 3000), 1, true, false, "Note", "Read"},
        {"out of reach", false, cup, 1.8f, false, false, nullptr, nullptr},
        {"on another layer", false, with(cup, "layer", "Default"), 1, false, false, nullptr, nullptr},
        {"switched off for the ray", false, with(cup, "startInteractuable", false), 1, false, false, nullptr, nullptr},
        {"untagged", false, with(cup, "tag", "Untagged"), 1, false, false, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old scene is destroyed before the new one is built. A plain assignment would
        // construct the new one first, and the two would exist together for a moment.
        p.reset();
        p = std::make_unique<pila::Pila>();
        p->settle();
        if (c.crawling) crawl();
        // Without its rigid body the object cannot fall out of the view during the 16 frames
        // before the check.
        json o = still(c.object);
        glm::vec3 at = view() + glm::vec3(0, 0, c.distance);
        o["position"] = {at.x, at.y, at.z};
        p->add(json::array({o}));
        look();
        EXPECT_EQ(pl()->hasTouchableInFront, c.inFront);
        EXPECT_EQ(shown("btn_action"), c.button);
        // The name label is checked in two ways. While crawling, a missing name means that the
        // label is disabled; while standing, the label must still hold its empty text, whether or
        // not it is enabled.
        auto* name = p->get<eng::Text>("name_label");
        if (c.nameLabel) {
            EXPECT_TRUE(name->enabled());
            EXPECT_EQ(name->text, c.nameLabel);
        } else if (c.crawling) {
            EXPECT_FALSE(name->enabled());
        }
        if (!c.inFront && !c.crawling) { EXPECT_EQ(name->text, "") << "not written"; }
        // The action text does not follow the other two results: a plain touchable seen while
        // standing writes "Read" although nothing counts as in front and the button stays hidden.
        EXPECT_EQ(p->get<eng::Text>("action_label")->text, c.actionLabel ? c.actionLabel : "");
    }
}

TEST_F(StackPlayer, TheViewIsCheckedEveryThreeTenthsOfASecondAndNotWhileBlocked) {
    p->frames(15);  // just after an update: the next is 0.3 s later
    glm::vec3 at = view() + glm::vec3(0, 0, 1);
    p->add(json::array({still(pila::Takeable("cup", {at.x, at.y, at.z}))}));
    // A frame lasts 0.02 s, so 15 of them make the 0.3 s between updates. One frame after the cup
    // appears is too early to see it; the 15 that follow are sure to include an update.
    p->frames(1);
    EXPECT_FALSE(pl()->hasTouchableInFront);
    p->frames(15);
    EXPECT_TRUE(pl()->hasTouchableInFront);
    EXPECT_TRUE(p->get<TakeableObject>("cup")->firstSeen);
    // The flag is set directly, not through BlockPlayer, which would also hide the buttons and
    // disable the movement. With the cup switched off meanwhile, the old result stays until the
    // player is unblocked and looks again.
    pl()->blocked = true;
    p->obj("cup")->SetActive(false);
    look();
    EXPECT_TRUE(pl()->hasTouchableInFront) << "a blocked player does not look";
    pl()->blocked = false;
    look();
    EXPECT_FALSE(pl()->hasTouchableInFront);
    EXPECT_FALSE(shown("btn_action"));
}

TEST_F(StackPlayer, StandUpButtonCrawlsAndStandsWithTheBodyReshaped) {
    float y0 = p->pos().y;
    p->ui()->OnClickStandUp();
    EXPECT_FALSE(pl()->standup);
    EXPECT_FLOAT_EQ(p->body()->height, 0.4f);
    EXPECT_FLOAT_EQ(p->body()->stepOffset, 0.15f);
    EXPECT_EQ(p->obj("eyes")->transform()->localPosition(), glm::vec3(0, 0.13f, 0));
    EXPECT_EQ(p->obj("feet")->transform()->localPosition(), glm::vec3(0, -0.15f, 0));
    // No frame has run since y0 was read, so the 0.6 m drop is made by the button's handler and
    // not by gravity.
    EXPECT_NEAR(p->pos().y, y0 - 0.6f, 1e-4f);
    p->ui()->OnClickStandUp();  // at once, under the open sky
    EXPECT_TRUE(pl()->standup);
    EXPECT_FLOAT_EQ(p->body()->height, 1.35f);
    EXPECT_FLOAT_EQ(p->body()->stepOffset, 0.45f);
    EXPECT_EQ(p->obj("eyes")->transform()->localPosition(), glm::vec3(0, 0.6f, 0));
    EXPECT_EQ(p->obj("feet")->transform()->localPosition(), glm::vec3(0, -0.6f, 0));
    // One record is written per change of stance, in order: first the crawl, then the standing up.
    auto stances = records("stance");
    ASSERT_EQ(stances.size(), 2u);
    EXPECT_FALSE(stances[0]["standup"].get<bool>());
    EXPECT_FLOAT_EQ(stances[0]["height"].get<float>(), 0.4f);
    EXPECT_TRUE(stances[1]["standup"].get<bool>());
}

TEST_F(StackPlayer, CrawlingKeepsTheBodyOnTheFloorAndItWalksOn) {
    crawl();
    p->frames(50);
    EXPECT_TRUE(p->body()->isGrounded());
    // Half the crawling height of 0.4 m is 0.2 m, which gives the underside of the body. The lower
    // bound catches a body sunk into the floor, the upper one a body left hanging above it.
    float bottom = p->pos().y - 0.2f;
    EXPECT_GT(bottom, -0.01f) << "not sunk into the floor";
    EXPECT_LT(bottom, 0.15f);
    // The knob's offset stands for a finger pushing the stick up, which walks forward. The 50
    // frames that follow are 1 s, so at the crawling speed of 1.6 m/s the body covers about 1.6 m;
    // the bound of 1.4 m leaves some slack.
    p->obj("knob")->GetComponent<eng::RectTransform>()->anchoredPosition = {0, 40};
    glm::vec3 a = p->pos();
    p->frames(50);
    EXPECT_GT(p->pos().z - a.z, 1.4f);
    EXPECT_GT(p->pos().y - 0.2f, -0.01f);
}

TEST_F(StackPlayer, UnderALowCeilingTheStandUpButtonDoesNothing) {
    crawl();
    // The slab is 0.1 m thick, so its underside is 0.85 m above the crawling body's position, too
    // low to stand. Raised by 0.3 m further down, it leaves 1.15 m and the same button works.
    glm::vec3 at = p->pos() + glm::vec3(0, 0.9f, 0);
    p->add(json::array({pila::Box("ceiling", {at.x, at.y, at.z}, {3, 0.1f, 3})}));
    p->frames(2);
    EXPECT_FALSE(pl()->CanStandup());
    p->ui()->OnClickStandUp();
    EXPECT_FALSE(pl()->standup);
    EXPECT_FLOAT_EQ(p->body()->height, 0.4f);
    p->obj("ceiling")->transform()->setPosition(at + glm::vec3(0, 0.3f, 0));
    p->frames(2);
    p->ui()->OnClickStandUp();
    EXPECT_TRUE(pl()->standup) << "1 m of room is enough";
}

TEST_F(StackPlayer, StartControllingPutsThePlayerAtTheStartStanding) {
    // Crawling first makes the standing height and step offset below a result of StartChild and
    // not just the state the scene began in.
    crawl();
    auto* start = p->obj("start")->transform();
    start->setPosition({3, 0.76f, 4});
    start->setEulerAngles({0, 90, 0});
    p->get<PlayerMovementClimb>("switch")->StartChild();
    EXPECT_EQ(p->pos(), glm::vec3(3, 0.76f, 4));
    EXPECT_TRUE(pl()->standup);
    EXPECT_FLOAT_EQ(p->body()->height, 1.35f);
    EXPECT_FLOAT_EQ(p->body()->stepOffset, 0.45f);
    // The turn is checked after 0.6 s of updates because the camera also sets the player's
    // heading; one that still held its old angle would have turned the body back by then. A yaw of
    // 90 degrees points forward along +x.
    p->frames(30);
    EXPECT_NEAR(p->obj("player")->transform()->eulerAngles().y, 90, 0.01f) << "the camera's turn keeps the start's";
    EXPECT_NEAR(p->obj("view")->transform()->forward().x, 1, 0.01f);
}

TEST_F(StackPlayer, StoppedAndBlockedDifferAndResumingBringsTheButtonsBack) {
    for (bool block : {false, true}) {
        SCOPED_TRACE(block ? "blocked" : "stopped");
        p.reset();
        p = std::make_unique<pila::Pila>();
        p->settle();
        auto* knob = p->obj("knob")->GetComponent<eng::RectTransform>();
        // The ladder and the off-centre knob are set up so that a change can be seen: both calls
        // must centre the knob, but only BlockPlayer may clear onLadder.
        p->movement()->onLadder = true;
        knob->anchoredPosition = {30, 30};
        if (block)
            pl()->BlockPlayer();
        else
            pl()->StopControlling();
        EXPECT_TRUE(pl()->blocked);
        EXPECT_FALSE(p->movement()->enabled());
        EXPECT_EQ(knob->anchoredPosition, glm::vec2(0, 0));
        for (const char* id : {"btn_standup", "btn_release", "btn_action", "stick_base"}) EXPECT_FALSE(shown(id)) << id;
        EXPECT_EQ(p->movement()->onLadder, !block) << "only blocking leaves the ladder";
        EXPECT_EQ(shown("btn_pause"), !block);
        EXPECT_EQ(shown("center"), !block);

        pl()->ResumeControlling();
        EXPECT_FALSE(pl()->blocked);
        EXPECT_TRUE(p->movement()->enabled());
        for (const char* id : {"btn_standup", "btn_pause", "center", "stick_base"}) EXPECT_TRUE(shown(id)) << id;
        // The flags alone would not show that looking has started again, so a cup is put in view
        // and has to be found.
        glm::vec3 at = view() + glm::vec3(0, 0, 1);
        p->add(json::array({still(pila::Takeable("cup", {at.x, at.y, at.z}))}));
        look();
        EXPECT_TRUE(pl()->hasTouchableInFront) << "the interaction updates run again";
        EXPECT_TRUE(shown("btn_action"));
    }
}

TEST_F(StackPlayer, PushingFollowsTheTagTheBodyAndThePlayersSpeed) {
    struct Case {
        const char* name;
        const char* tag;
        bool body, kinematic;
        float lastVelocity;
        // The forces recorded for one hit, in order. A light push gives two records, 15 and then
        // 30; an empty list means that the body is not pushed.
        std::vector<float> forces;
    } cases[] = {
        {"untagged", "Untagged", true, false, 1, {30}},
        {"light push", "LightPush", true, false, 1, {15, 30}},
        {"heavy push", "HeavyPush", true, false, 1, {800}},
        {"takeable at 2 m/s", "Takeable", true, false, 2, {}},
        {"takeable at 4 m/s", "Takeable", true, false, 4, {30}},
        {"touchable", "Touchable", true, false, 4, {}},
        {"kinematic", "Untagged", true, true, 1, {}},
        {"no body", "Untagged", false, false, 1, {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string id = "crate" + std::to_string(n++);
        // The counter has already gone up here, so the crates stand at x = 13, 16, 19 and so on.
        // At 3 m apart the 1 m boxes cannot touch one another, which matters because this test
        // keeps one scene for all its rows.
        json crate = pila::Box(id, {10.0f + 3 * n, 0.5f, 10}, {1, 1, 1}, c.tag, "Default");
        if (c.body) crate["components"].push_back({{"type", "Rigidbody"}, {"mass", 20}, {"isKinematic", c.kinematic}});
        p->add(json::array({crate}));
        p->frames(1);
        // Records pile up across the rows, so those present before the hit are counted and skipped
        // afterwards.
        size_t before = records("push").size();
        // Set after the frame and just before the hit, so that no update can replace the speed the
        // row asks for. The hit is built by hand, with its point in the middle of the crate's near
        // face, so the player need not walk there.
        pl()->lastVelocity = c.lastVelocity;
        eng::ControllerColliderHit hit;
        hit.collider = p->get<eng::Collider>(id);
        hit.rigidbody = p->get<eng::Rigidbody>(id);
        hit.point = p->obj(id)->transform()->position() - glm::vec3(0, 0, 0.5f);
        pl()->OnControllerColliderHit(hit);
        auto pushes = records("push");
        std::vector<float> forces;
        for (size_t i = before; i < pushes.size(); ++i) forces.push_back(pushes[i]["force"].get<float>());
        EXPECT_EQ(forces, c.forces);
    }
}

TEST_F(StackPlayer, PushesOnlyWhatIsNearlyStillAlongThePlayersForward) {
    // Floating, so that no friction takes from the push.
    json crate = pila::Box("crate", {0, 3, 3}, {1, 1, 1}, "HeavyPush", "Default");
    crate["components"].push_back({{"type", "Rigidbody"}, {"mass", 100}, {"useGravity", false}});
    p->add(json::array({crate}));
    p->frames(5);
    auto* body = p->get<eng::Rigidbody>("crate");
    eng::ControllerColliderHit hit;
    hit.collider = p->get<eng::Collider>("crate");
    hit.rigidbody = body;
    hit.point = {0, 3, 2.5f};
    pl()->OnControllerColliderHit(hit);
    // The force becomes speed only when a physics step runs: 800 / 100 x 0.02 = 0.16 m/s. That is
    // already above the 0.1 m/s limit, so the second hit below adds no record.
    p->frames(1);
    EXPECT_NEAR(body->velocity().z, 800.0f / 100 * 0.02f, 0.005f) << "800 N on 100 kg over one step";
    EXPECT_NEAR(body->velocity().x, 0, 1e-3f);
    pl()->OnControllerColliderHit(hit);
    EXPECT_EQ(records("push").size(), 1u) << "moving faster than 0.1 m/s: no second push";
}

TEST_F(StackPlayer, TakingASecondObjectReleasesTheFirstIntoTheWorld) {
    p->add(json::array({pila::Takeable("cup", {2, 0.15f, 2}), pila::Takeable("jar", {-2, 0.15f, 2})}));
    p->frames(5);
    auto* cup = p->get<TakeableObject>("cup");
    auto* jar = p->get<TakeableObject>("jar");
    cup->Touched(true, false, nullptr);
    EXPECT_TRUE(pl()->hasObjectOnHand);
    EXPECT_EQ(pl()->objectOnHand.get(), cup);
    EXPECT_EQ(p->obj("cup")->transform()->parent(), p->obj("hand")->transform());
    EXPECT_EQ(p->obj("cup")->transform()->localScale(), glm::vec3(0.15f));
    EXPECT_TRUE(cup->rb->isKinematic);
    EXPECT_FALSE(cup->col->enabled());
    EXPECT_TRUE(shown("btn_release"));
    // Nothing releases the cup explicitly; taking the jar has to do it. The cup must get back its
    // parentless place, its full scale, its collider and its moving body, and the single throw
    // record is its own.
    jar->Touched(true, false, nullptr);
    EXPECT_EQ(pl()->objectOnHand.get(), jar);
    EXPECT_EQ(p->obj("cup")->transform()->parent(), nullptr);
    EXPECT_EQ(p->obj("cup")->transform()->localScale(), glm::vec3(0.3f));
    EXPECT_FALSE(cup->rb->isKinematic);
    EXPECT_TRUE(cup->col->enabled());
    EXPECT_EQ(p->obj("jar")->transform()->parent(), p->obj("hand")->transform());
    auto takes = records("take");
    ASSERT_EQ(takes.size(), 2u);
    EXPECT_EQ(records("throw").size(), 1u);
}

TEST_F(StackPlayer, TheHeldObjectFollowsTheItemPointRaisedByItsOffset) {
    p->add(json::array({pila::Takeable("cup", {2, 0.15f, 2})}));
    p->frames(2);
    auto* cup = p->get<TakeableObject>("cup");
    cup->takenHeightOffset = 0.1f;
    cup->forwardAxis = {1, 0, 0};
    cup->Touched(true, false, nullptr);
    // Turning the view while the cup is held makes the item point move, so the cup has to follow
    // it. The 60 frames are 1.2 s for the camera and the cup to catch up, and the 0.05 m tolerance
    // covers what lag is left.
    p->camera()->desiredX = 90;
    p->frames(60);
    glm::vec3 item = p->obj("item")->transform()->position();
    EXPECT_NEAR(glm::distance(p->obj("cup")->transform()->position(), item + glm::vec3(0, 0.1f, 0)), 0, 0.05f);
    // The cup's forward must match its own forwardAxis turned by the camera's rotation. For unit
    // vectors a dot product near 1 means the same direction.
    glm::vec3 want = p->obj("camera")->transform()->rotation() * glm::vec3(1, 0, 0);
    EXPECT_NEAR(glm::dot(p->obj("cup")->transform()->forward(), want), 1, 1e-3f);
}

TEST_F(StackPlayer, TheCameraStepsWhileWalkingOnceAnimatingIsAllowed) {
    auto* anim = p->get<eng::Animation>("rig");
    auto* knob = p->obj("knob")->GetComponent<eng::RectTransform>();
    knob->anchoredPosition = {0, 40};
    // Two calls make 32 frames, or 0.64 s: enough for an update to choose the clip and for a 0.25
    // s fade to end before the check.
    look();
    look();
    EXPECT_FALSE(anim->isPlaying()) << "nothing before ResetAnimation";
    p->get<PlayerAnimator>("rig")->ResetAnimation();
    look();
    look();
    EXPECT_TRUE(anim->IsPlaying("CameraStep"));
    p->movement()->usingBoots = true;
    look();
    look();
    EXPECT_TRUE(anim->IsPlaying("CameraBootsStep"));
    knob->anchoredPosition = {0, 0};
    look();
    look();
    EXPECT_TRUE(anim->IsPlaying("CameraIdle"));
    EXPECT_FALSE(anim->IsPlaying("CameraBootsStep")) << "faded out over 0.25 s";
    // This shuts the animation off until another ResetAnimation: the knob is pushed again below,
    // yet no clip starts.
    p->get<PlayerAnimator>("rig")->StopAllAnimations();
    knob->anchoredPosition = {0, 40};
    look();
    look();
    EXPECT_FALSE(anim->isPlaying());
}

}  // namespace
