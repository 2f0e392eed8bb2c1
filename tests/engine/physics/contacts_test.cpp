// Trigger and contact callbacks: order, data, who receives them, and what ends them.
#include "PhysicsFixture.h"

namespace phys_test {
namespace {

using Lines = std::vector<std::string>;

// The zone made here has no body, so it is a static trigger until a test adds one; the flyer has
// no gravity, and with speed 0 it simply stays where it is put.
class ContactsTest : public PhysicsTest {
protected:
    // A crate flying along +x without gravity.
    eng::Rigidbody* flyer(const glm::vec3& pos, float speed) {
        eng::Rigidbody* rb = crate("Crate", pos);
        rb->useGravity = false;
        rb->setVelocity({speed, 0, 0});
        return rb;
    }
    eng::BoxCollider* zone(const glm::vec3& pos, const glm::vec3& size) {
        auto* z = box("Zone", pos, size);
        // Makes the box report overlaps without blocking, so a crate can be placed inside it or
        // fly through.
        z->isTrigger = true;
        z->object()->setTag("Zone");
        return z;
    }
};

TEST_F(ContactsTest, PassingThroughAZoneEntersStaysThenExitsOnBothSides) {
    auto* z = zone({5, 0, 0}, {2, 2, 2});
    auto* zoneLog = z->object()->AddComponent<ContactLog>();
    eng::Rigidbody* rb = flyer({0, 0, 0}, 5);
    auto* crateLog = rb->object()->AddComponent<ContactLog>();
    // The crate's front is at 1.5 by then and the zone begins at 4.
    steps(10);  // 1 m travelled: not there yet
    EXPECT_TRUE(zoneLog->lines.empty());
    // After 80 steps in all the crate is at x = 8 and its rear at 7.5, clear of the zone's end at
    // 6.
    steps(70);  // 8 m: through and out
    // The whole list is compared, so a repeated enter or a second exit fails as well. The overlap
    // lasts from x = 3.5 to 6.5, about 30 steps; the first reports an enter and not a stay, which
    // is why 29 stays are expected below.
    EXPECT_EQ(zoneLog->lines, (Lines{"TriggerEnter Crate", "TriggerExit Crate"}));
    EXPECT_EQ(crateLog->lines, (Lines{"TriggerEnter Zone", "TriggerExit Zone"}));
    // About 3 m inside (2 m zone + 1 m crate) at 0.1 m a step.
    EXPECT_NEAR(double(zoneLog->stays.size()), 29, 3);
    EXPECT_GT(rb->transform()->position().x, 7);  // a trigger does not slow it down
}

TEST_F(ContactsTest, StaticTriggersDoNotReportStaticColliders) {
    floor();
    auto* z = zone({0, 0, 0}, {2, 2, 2});  // overlaps the floor, neither moves
    auto* zoneLog = z->object()->AddComponent<ContactLog>();
    steps(5);
    EXPECT_TRUE(zoneLog->lines.empty());
}

// A kinematic carrier moved by its transform (a claw) with a trigger on it, lowered onto a
// kinematic body at rest and lifted off again: both sides hear the whole touch.
TEST_F(ContactsTest, AMovedKinematicTriggerMeetsAKinematicBodyAtRest) {
    auto* z = zone({0, 3, 0}, {0.3f, 0.3f, 0.3f});
    // Kinematic, so the zone goes where its transform is put and is not pulled down by gravity.
    z->object()->AddComponent<eng::Rigidbody>()->isKinematic = true;
    auto* zoneLog = z->object()->AddComponent<ContactLog>();
    eng::Rigidbody* prize = crate("Crate", {0, 0, 0}, 0.2f);
    prize->isKinematic = true;
    auto* prizeLog = prize->object()->AddComponent<ContactLog>();
    // A few steps with the two far apart, so that the first touch comes from the move and not from
    // the starting positions.
    steps(5);
    // Moves the zone in one jump and then runs three steps: one can report the enter or exit, and
    // the others leave time for stays.
    auto lowerTo = [&](float y) {
        z->transform()->setPosition({0, y, 0});
        steps(3);
    };
    // At y = 0.1 the zone spans -0.05 to 0.25 and the prize -0.1 to 0.1, so they overlap although
    // neither is dynamic.
    lowerTo(0.1f);
    EXPECT_EQ(zoneLog->lines, (Lines{"TriggerEnter Crate"}));
    EXPECT_EQ(prizeLog->lines, (Lines{"TriggerEnter Zone"}));
    EXPECT_FALSE(zoneLog->stays.empty());
    lowerTo(3);
    EXPECT_EQ(zoneLog->lines, (Lines{"TriggerEnter Crate", "TriggerExit Crate"}));
    EXPECT_EQ(prizeLog->lines, (Lines{"TriggerEnter Zone", "TriggerExit Zone"}));
}

TEST_F(ContactsTest, AThrownBoxLandsWithOneCollisionEnterCarryingTheFloorTag) {
    auto* fl = floor();
    auto* floorLog = fl->object()->AddComponent<ContactLog>();
    eng::Rigidbody* rb = crate("Crate", {0, 2, 0});
    auto* log = rb->object()->AddComponent<ContactLog>();
    // Thrown up and sideways, it comes down after about 0.94 s and some 1.9 m further along x,
    // still well within the floor. The 150 steps leave it 2 s more to come to rest.
    rb->setVelocity({2, 3, 0});
    steps(150);
    // An assertion that stops the test, because the code below reads the first recorded enter.
    // Sliding or settling must not add a second one.
    ASSERT_EQ(log->count("CollisionEnter Floor"), 1) << ::testing::PrintToString(log->lines);
    EXPECT_EQ(log->count("CollisionExit Floor"), 0);
    EXPECT_EQ(floorLog->count("CollisionEnter Crate"), 1);
    const eng::Collision& c = log->enters.at(0);
    EXPECT_EQ(c.tag(), "Floor");
    EXPECT_EQ(c.collider, fl);
    // The floor has no body, so from the crate's side there is a collider but no rigidbody; the
    // floor's own record, at the end, names the crate's body.
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_FALSE(c.contacts.empty());
    // Each contact is described from the receiver's side: thisCollider is the crate's, and the
    // normal points toward the crate.
    for (const auto& p : c.contacts) {
        EXPECT_NEAR(p.point.y, 0, 0.05f);
        EXPECT_GT(p.normal.y, 0.9f) << "normal points from the floor toward the crate";
        EXPECT_EQ(p.thisCollider, rb->GetComponent<eng::BoxCollider>());
        EXPECT_EQ(p.otherCollider, fl);
    }
    // Falling onto a still floor: the floor moves up relative to the crate.
    EXPECT_GT(c.relativeVelocity.y, 3.0f);
    EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.05f);
    // Seen from the floor the sign is reversed. The crate lands at sqrt(3 * 3 + 2 * 9.81 * 1.5) =
    // 6.2 m/s, so about -6.2 is expected here; the bound of -100 just rules out absurd values.
    EXPECT_GT(floorLog->enters.at(0).relativeVelocity.y, -100.0f);
    EXPECT_LT(floorLog->enters.at(0).relativeVelocity.y, -3.0f);
    EXPECT_EQ(floorLog->enters.at(0).rigidbody, rb);
}

// Three ways for a collider to vanish in the middle of a touch, each tried on a trigger and on a
// solid contact.
struct EndCase {
    const char* name;
    bool trigger;
    int action;  // 0 switch the collider off, 1 destroy the object, 2 switch the object off
};

class ContactEndTest : public ContactsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ContactEndTest, LeavingWhileTouchingSendsTheExit) {
    const EndCase& k = GetParam();
    // The log sits on the side that stays. The crate may be destroyed by the test, and its own log
    // would go with it.
    ContactLog* otherLog = nullptr;
    eng::Rigidbody* rb = nullptr;
    std::string enter, exit;
    if (k.trigger) {
        auto* z = zone({0, 0, 0}, {4, 4, 4});
        otherLog = z->object()->AddComponent<ContactLog>();
        // Speed 0 in the middle of the zone: the crate overlaps from the start and cannot leave by
        // itself, so an exit has to come from the action.
        rb = flyer({0, 0, 0}, 0);
        enter = "TriggerEnter Crate";
        exit = "TriggerExit Crate";
    } else {
        otherLog = floor()->object()->AddComponent<ContactLog>();
        rb = crate("Crate", {0, 0.6f, 0});
        enter = "CollisionEnter Crate";
        exit = "CollisionExit Crate";
    }
    steps(20);
    // The touch must have begun and not ended before the action, or the counts at the end would
    // prove nothing.
    ASSERT_EQ(otherLog->count(enter), 1);
    ASSERT_EQ(otherLog->count(exit), 0);
    switch (k.action) {
        case 0:
            rb->GetComponent<eng::BoxCollider>()->setEnabled(false);
            break;
        case 1:
            w.Destroy(rb->object());
            break;
        case 2:
            rb->object()->SetActive(false);
            break;
    }
    steps(3);
    // One exit and no more, although nothing moved apart. The enter count stays at 1, so the pair
    // was not picked up again either.
    EXPECT_EQ(otherLog->count(exit), 1) << k.name;
    EXPECT_EQ(otherLog->count(enter), 1) << k.name;
}

INSTANTIATE_TEST_SUITE_P(Ends, ContactEndTest,
                         ::testing::Values(EndCase{"trigger_collider_off", true, 0},
                                           EndCase{"trigger_destroyed", true, 1},
                                           EndCase{"trigger_object_off", true, 2},
                                           EndCase{"solid_collider_off", false, 0},
                                           EndCase{"solid_destroyed", false, 1}, EndCase{"solid_object_off", false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactsTest, ChildCollidersReportToTheirOwnObjectAndToTheBodysObject) {
    floor();
    eng::SceneObject* cart = make("Cart", {0, 1, 0});
    auto* cartLog = cart->AddComponent<ContactLog>();
    // The cart has a body but no collider of its own; the body exists before the child that brings
    // the shape.
    cart->AddComponent<eng::Rigidbody>();
    eng::SceneObject* bumper = w.CreateObject("Bumper", cart->transform());
    // The bumper is 0.5 m high and centred 0.25 m below the cart's origin, so its underside is 0.5
    // m below it. That is why the cart comes to rest at y = 0.5.
    bumper->transform()->setLocalPosition({0, -0.25f, 0});
    bumper->AddComponent<eng::BoxCollider>()->size = {1, 0.5f, 1};
    auto* bumperLog = bumper->AddComponent<ContactLog>();
    steps(60);
    // One touch is told twice: to the object that has the body and to the object that has the
    // collider, once each.
    EXPECT_EQ(cartLog->count("CollisionEnter Floor"), 1);
    EXPECT_EQ(bumperLog->count("CollisionEnter Floor"), 1);
    EXPECT_NEAR(cart->transform()->position().y, 0.5f, 0.05f) << "the child collider holds the body up";
}

// The layers and the ignored pair are separate filters: either of them is enough to stop the
// collision.
struct FilterCase {
    const char* name;
    const char* crateLayer;
    const char* floorLayer;
    bool ignorePair;
    bool collides;
};

class ContactFilterTest : public ContactsTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(ContactFilterTest, LayersAndIgnoredPairsDecideWhatCollides) {
    const FilterCase& k = GetParam();
    auto* fl = floor();
    // Layers are set before the first step, so the two have not touched under other rules.
    fl->object()->setLayer(layer(k.floorLayer));
    eng::Rigidbody* rb = crate("Crate", {0, 1, 0});
    rb->object()->setLayer(layer(k.crateLayer));
    if (k.ignorePair) eng::Physics::IgnoreCollision(rb->GetComponent<eng::Collider>(), fl);
    auto* log = rb->object()->AddComponent<ContactLog>();
    steps(60);
    // 60 steps are 1.2 s. A crate that nothing stops falls about 7 m in that time, so -1 separates
    // the two outcomes clearly.
    float y = rb->transform()->position().y;
    if (k.collides) {
        EXPECT_NEAR(y, 0.5f, 0.05f) << k.name;
        EXPECT_EQ(log->count("CollisionEnter Floor"), 1) << k.name;
    } else {
        EXPECT_LT(y, -1.0f) << k.name;
        // A filtered pair must be silent as well as passable: no enter and no exit.
        EXPECT_TRUE(log->lines.empty()) << k.name;
    }
}

// "matrix_on" keeps the floor on Static and changes just the crate's layer, which shows that the
// project file switches off a pair and not a whole layer.
INSTANTIATE_TEST_SUITE_P(Filters, ContactFilterTest,
                         ::testing::Values(FilterCase{"same_layer", "Default", "Default", false, true},
                                           FilterCase{"matrix_off", "Ghost", "Static", false, false},
                                           FilterCase{"matrix_on", "Items", "Static", false, true},
                                           FilterCase{"ignored_pair", "Default", "Default", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactsTest, ABodyOfSeveralCollidersReportsTheChildThatTouched) {
    auto* fl = floor();
    eng::SceneObject* cart = make("Cart", {0, 2, 0});
    // Keeps the cart upright. If it could tip over, the sphere on top might reach the floor as
    // well and blur which child touched.
    cart->AddComponent<eng::Rigidbody>()->constraints = eng::RigidbodyConstraints::FreezeRotation;
    auto* log = cart->AddComponent<ContactLog>();
    eng::SceneObject* low = w.CreateObject("Low", cart->transform());
    // The low box reaches 1 m below the cart's origin, so the cart rests at y = 1.0; the sphere
    // stays well above the floor.
    low->transform()->setLocalPosition({0, -0.5f, 0});
    auto* lowBox = low->AddComponent<eng::BoxCollider>();
    eng::SceneObject* high = w.CreateObject("High", cart->transform());
    high->transform()->setLocalPosition({0, 1.5f, 0});
    high->AddComponent<eng::SphereCollider>();
    steps(80);
    ASSERT_EQ(log->count("CollisionEnter Floor"), 1);
    const auto& c = log->enters.at(0);
    ASSERT_FALSE(c.contacts.empty());
    for (const auto& p : c.contacts) {
        // The log is on the cart, yet the contact has to name the child's collider and not merely
        // the body's object.
        EXPECT_EQ(p.thisCollider, lowBox);
        EXPECT_EQ(p.otherCollider, fl);
    }
    EXPECT_NEAR(cart->transform()->position().y, 1.0f, 0.05f);
}

TEST_F(ContactsTest, LayerCollisionsCanBeSwitchedOffAtRunTime) {
    floor();
    eng::Rigidbody* rb = crate("Crate", {0, 0.6f, 0});
    steps(20);
    ASSERT_NEAR(rb->transform()->position().y, 0.5f, 0.05f);
    // The floor and the crate are both on Default, layer 0, so the pair to switch off is layer 0
    // with itself.
    eng::Physics::IgnoreLayerCollision(0, 0);
    EXPECT_TRUE(eng::Physics::GetIgnoreLayerCollision(0, 0));
    // The crate was already resting on the floor, so the change must also end support that exists.
    // Free fall for 0.6 s is about 1.8 m, from 0.5 to roughly -1.3.
    steps(30);
    EXPECT_LT(rb->transform()->position().y, 0.0f) << "falls through the floor now";
    eng::Physics::IgnoreLayerCollision(0, 0, false);
    EXPECT_FALSE(eng::Physics::GetIgnoreLayerCollision(0, 0));
    // Changing one pair at run time must leave the others as the project set them: Items with
    // Static on, Ghost with Static off.
    EXPECT_FALSE(eng::Physics::GetIgnoreLayerCollision(layer("Items"), layer("Static")));
    EXPECT_TRUE(eng::Physics::GetIgnoreLayerCollision(layer("Ghost"), layer("Static"))) << "from the project file";
}

TEST_F(ContactsTest, IgnoringATouchingPairEndsItAndUnignoringRestoresIt) {
    auto* fl = floor();
    auto* floorLog = fl->object()->AddComponent<ContactLog>();
    eng::Rigidbody* rb = crate("Crate", {0, 0.6f, 0});
    steps(10);
    ASSERT_EQ(floorLog->count("CollisionEnter Crate"), 1);
    auto* col = rb->GetComponent<eng::Collider>();
    eng::Physics::IgnoreCollision(col, fl);
    // Checked before another step is run: the exit is sent during the call that ignores the pair.
    EXPECT_EQ(floorLog->count("CollisionExit Crate"), 1);
    steps(5);
    EXPECT_LT(rb->transform()->position().y, 0.5f);  // sinking through
    eng::Physics::IgnoreCollision(col, fl, false);
    EXPECT_FALSE(eng::Physics::GetIgnoreCollision(col, fl));
    // The crate has sunk a few centimetres into the floor. It is lifted clear and its speed
    // cleared, so that the contact starts afresh and is not resolved from an overlap.
    rb->transform()->setPosition({0, 0.6f, 0});
    rb->setVelocity(glm::vec3(0));
    steps(10);
    // The second enter shows that the pair was forgotten when it ended and counts as new after
    // being restored.
    EXPECT_EQ(floorLog->count("CollisionEnter Crate"), 2);
    EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.05f);
}

// Switches its own collider off from inside a callback.
class SwitchOffOnEnter : public ContactLog {
public:
    void OnTriggerEnter(eng::Collider* c) override {
        // Logs first, then makes the change, so an exit caused by the change can come no earlier
        // than second in this log.
        ContactLog::OnTriggerEnter(c);
        GetComponent<eng::Collider>()->setEnabled(false);
    }
};

TEST_F(ContactsTest, ChangesMadeInACallbackComeAfterTheCurrentEvent) {
    auto* z = zone({0, 0, 0}, {4, 4, 4});
    auto* zoneLog = z->object()->AddComponent<SwitchOffOnEnter>();
    eng::Rigidbody* rb = flyer({0, 0, 0}, 0);
    auto* crateLog = rb->object()->AddComponent<ContactLog>();
    // A single step has to be enough for both events: the enter found by the step and the exit
    // caused from inside its callback.
    steps(1);
    EXPECT_EQ(zoneLog->lines, (Lines{"TriggerEnter Crate", "TriggerExit Crate"}));
    // The crate still gets its enter although the zone may switch itself off before the crate is
    // told. The exit waits until both sides have heard the enter.
    EXPECT_EQ(crateLog->lines, (Lines{"TriggerEnter Zone", "TriggerExit Zone"}));
    steps(3);
    EXPECT_EQ(crateLog->lines.size(), 2u) << "the zone is off: no more events";
}

TEST_F(ContactsTest, ASleepingBodyKeepsItsContact) {
    auto* floorLog = floor()->object()->AddComponent<ContactLog>();
    eng::Rigidbody* rb = crate("Crate", {0, 0.55f, 0});
    // 6 s is enough for the crate to land and fall asleep.
    steps(300);
    EXPECT_TRUE(rb->IsSleeping());
    // Falling asleep ends the updates but not the touch: an exit here would tell the floor that
    // the crate had left while it still lies there.
    EXPECT_EQ(floorLog->lines, (Lines{"CollisionEnter Crate"}));
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
    // After the long sleep the contact must still be known, or lifting the crate off would have no
    // exit to send.
    rb->AddForce({0, 600, 0}, eng::ForceMode::Impulse);
    steps(5);
    EXPECT_EQ(floorLog->count("CollisionExit Crate"), 1);
}

TEST_F(ContactsTest, ABodysTriggerLiftedOffTheFloorLeavesItAndMeetsItAgainWhenItFallsBack) {
    floor();
    eng::Rigidbody* rb = crate("Vase", {0, 2, 0}, 0.3f);
    auto* sphere = rb->object()->AddComponent<eng::SphereCollider>();
    // The box's half height is 0.15, so at rest the sphere of radius 0.25 reaches 0.1 m below the
    // floor's top. The trigger overlaps the floor while the solid box holds the body up.
    sphere->radius = 0.25f;
    sphere->isTrigger = true;
    auto* log = rb->object()->AddComponent<ContactLog>();
    steps(150);  // fallen, and at rest long enough to sleep
    ASSERT_EQ(log->count("TriggerEnter Floor"), 1) << ::testing::PrintToString(log->lines);
    rb->isKinematic = true;
    rb->useGravity = false;
    // The body is taken from rest to 2 m up by its transform while kinematic, so the overlap has
    // to be found ended without any fall or push.
    rb->transform()->setPosition({0, 2, 0});
    steps(10);
    EXPECT_EQ(log->count("TriggerExit Floor"), 1) << "held up there, it no longer touches the floor";
    rb->isKinematic = false;
    rb->useGravity = true;
    // The sphere has 1.75 m to fall, about 0.6 s; 60 steps cover that twice over.
    steps(60);
    EXPECT_EQ(log->count("TriggerEnter Floor"), 2) << ::testing::PrintToString(log->lines);
}

TEST_F(ContactsTest, DisabledComponentsGetNoCallbacks) {
    floor();
    eng::Rigidbody* rb = crate("Crate", {0, 1, 0});
    // Two logs on the same object, one of them switched off before the first step. The enabled one
    // proves that the contact happened, so the empty one means it was skipped.
    auto* on = rb->object()->AddComponent<ContactLog>();
    auto* off = rb->object()->AddComponent<ContactLog>();
    off->setEnabled(false);
    steps(60);
    EXPECT_EQ(on->count("CollisionEnter Floor"), 1);
    EXPECT_TRUE(off->lines.empty());
}

}  // namespace
}  // namespace phys_test

namespace phys_test {
namespace {

// Uses a bare world and not the fixture, whose constructor would load a project.
TEST(PhysicsWithoutProject, EveryLayerCollides) {
    eng::World w;  // no project file loaded
    eng::SceneObject* f = w.CreateObject("Floor");
    f->transform()->setPosition({0, -0.5f, 0});
    f->AddComponent<eng::BoxCollider>()->size = {10, 1, 10};
    eng::SceneObject* c = w.CreateObject("Crate");
    c->transform()->setPosition({0, 2, 0});
    // A layer number for which no project gives a name or a rule; it must still collide with the
    // floor's default layer.
    c->setLayer(7);
    c->AddComponent<eng::BoxCollider>();
    c->AddComponent<eng::Rigidbody>();
    // The fall of 1.5 m takes about 0.55 s, and 100 frames are 2 s. A crate that missed the floor
    // would be far below it by then.
    for (int i = 0; i < 100; ++i) w.Frame(0.02f);
    EXPECT_NEAR(c->transform()->position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace phys_test
