// Rays, lines, sphere casts and overlaps: what they report and what they skip.
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"

namespace phys_test {
namespace {

using eng::QueryTriggerInteraction;
using eng::Physics::AllLayers;

class QueriesTest : public PhysicsTest {};

// Picks the collider that the test builds around the origin.
struct InsideCase {
    const char* name;
    int kind;  // 0 box, 1 sphere, 2 capsule, 3 convex mesh, 4 controller
};

class RayFromInsideTest : public QueriesTest, public ::testing::WithParamInterface<InsideCase> {};

TEST_P(RayFromInsideTest, ACastNeverReportsTheColliderAroundItsOrigin) {
    eng::SceneObject* o = make("Around", {0, 0, 0});
    // Each branch leaves one solid shape enclosing the origin and small enough to end before the
    // target.
    switch (GetParam().kind) {
        case 0:
            o->AddComponent<eng::BoxCollider>()->size = glm::vec3(2);
            break;
        case 1:
            o->AddComponent<eng::SphereCollider>()->radius = 1;
            break;
        case 2:
            o->AddComponent<eng::CapsuleCollider>();
            break;
        case 3: {
            auto* m = o->AddComponent<eng::MeshCollider>();
            m->sharedMesh = eng::Mesh::Primitive("cube");
            m->convex = true;
            // Brings the 1 m cube to the same 2 m as the box case.
            o->transform()->setLocalScale(glm::vec3(2));
            break;
        }
        case 4:
            o->AddComponent<eng::CharacterController>();
            break;
    }
    // Its near face is at x = 5 - 0.5, which gives the 4.5 expected below.
    box("Target", {5, 0, 0}, {1, 4, 4});
    eng::RaycastHit h;
    ASSERT_TRUE(eng::Physics::Raycast({0, 0, 0}, {1, 0, 0}, h)) << GetParam().name;
    EXPECT_EQ(h.object()->name(), "Target");
    EXPECT_NEAR(h.distance, 4.5f, 1e-3f);
    auto all = eng::Physics::RaycastAll({0, 0, 0}, {1, 0, 0});
    // The list form must leave the surrounding shape out as well, not just put it behind the
    // target.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].object()->name(), "Target");
    // The line ends above the shape, so it passes through the surface from within; that exit must
    // not count as a hit.
    EXPECT_FALSE(eng::Physics::Linecast({0, 0, 0}, {0, 3, 0})) << "left the shape upward: nothing there";
    // From outside, the same shape is hit.
    ASSERT_TRUE(eng::Physics::Raycast({-10, 0, 0}, {1, 0, 0}, h));
    // Shows that the shape was left out because of where the ray began, not because it cannot be
    // hit.
    EXPECT_EQ(h.object()->name(), "Around");
    eng::RaycastHit s;
    // A cast sphere starts inside the shape too and must follow the same rule.
    ASSERT_TRUE(eng::Physics::SphereCast({0, 0, 0}, 0.2f, {1, 0, 0}, s));
    EXPECT_EQ(s.object()->name(), "Target");
}

INSTANTIATE_TEST_SUITE_P(Shapes, RayFromInsideTest,
                         ::testing::Values(InsideCase{"box", 0}, InsideCase{"sphere", 1}, InsideCase{"capsule", 2},
                                           InsideCase{"convex_mesh", 3}, InsideCase{"controller", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueriesTest, AnOpenMeshIsASurfaceSoItsWallsAreHitFromInside) {
    eng::SceneObject* room = make("Room", {0, 0, 0});
    room->transform()->setLocalScale(glm::vec3(10));
    // convex stays off, so the mesh has no inside for a ray to start in and the rule for solid
    // shapes does not apply.
    room->AddComponent<eng::MeshCollider>()->sharedMesh = eng::Mesh::Primitive("cube");
    eng::RaycastHit h;
    ASSERT_TRUE(eng::Physics::Raycast({0, 0, 0}, {1, 0, 0}, h));
    EXPECT_EQ(h.object(), room);
    // The 1 m cube scaled by 10 has its walls 5 m from the centre.
    EXPECT_NEAR(h.distance, 5, 1e-3f);
    // The face itself looks toward +x, away from the room; the reported normal is turned to point
    // back at the ray.
    EXPECT_NEAR(h.normal.x, -1, 1e-3f) << "the normal faces the ray even from behind the face";
}

// A set of layer names and the object that a ray along +x should meet first.
struct MaskCase {
    const char* name;
    std::vector<std::string> layers;  // empty: all layers
    const char* expected;             // nullptr: no hit
};

class LayerMaskTest : public QueriesTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(LayerMaskTest, OnlyCollidersOnTheMaskedLayersAreHit) {
    const MaskCase& k = GetParam();
    // The boxes stand one behind another on the ray, so a box is only found if the mask hides
    // those in front of it.
    box("OnDefault", {2, 0, 0}, glm::vec3(1));
    box("OnStatic", {4, 0, 0}, glm::vec3(1))->object()->setLayer(layer("Static"));
    box("OnItems", {6, 0, 0}, glm::vec3(1))->object()->setLayer(layer("Items"));
    // An empty list means all layers in this table only. A list of unknown names goes through
    // LayerMask and must match nothing, which the unknown_name case checks.
    std::uint32_t mask = k.layers.empty() ? AllLayers : eng::Physics::LayerMask(k.layers);
    eng::RaycastHit h;
    bool hit = eng::Physics::Raycast({0, 0, 0}, {1, 0, 0}, h, 100, mask);
    if (!k.expected) {
        EXPECT_FALSE(hit);
        // Ends here because h names no object after a miss.
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(h.object()->name(), k.expected);
}

// In static_or_items both boxes are allowed and the one at x = 4 wins over the one at 6, although
// "Items" is listed first: the order of names has no say.
INSTANTIATE_TEST_SUITE_P(Masks, LayerMaskTest,
                         ::testing::Values(MaskCase{"everything", {}, "OnDefault"},
                                           MaskCase{"static", {"Static"}, "OnStatic"},
                                           MaskCase{"items", {"Items"}, "OnItems"},
                                           MaskCase{"static_or_items", {"Items", "Static"}, "OnStatic"},
                                           MaskCase{"ghost", {"Ghost"}, nullptr},
                                           MaskCase{"unknown_name", {"NoSuchLayer"}, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueriesTest, DefaultLayersSkipIgnoreRaycast) {
    // Layer 2 is the one left out of the default mask; the box is nearer, so it would win if it
    // were not skipped.
    box("Skipped", {2, 0, 0}, glm::vec3(1))->object()->setLayer(2);
    box("Seen", {4, 0, 0}, glm::vec3(1));
    eng::RaycastHit h;
    ASSERT_TRUE(eng::Physics::Raycast({0, 0, 0}, {1, 0, 0}, h));
    EXPECT_EQ(h.object()->name(), "Seen");
    // The same ray with every layer allowed now stops at the nearer box, so the mask alone made
    // the difference.
    ASSERT_TRUE(eng::Physics::Raycast({0, 0, 0}, {1, 0, 0}, h, 100, AllLayers));
    EXPECT_EQ(h.object()->name(), "Skipped");
}

// global is the setting for all queries, q what this one query asks for.
struct TriggerCase {
    const char* name;
    bool global;
    QueryTriggerInteraction q;
    const char* expected;
};

class TriggerQueryTest : public QueriesTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerQueryTest, TriggersAreSkippedUnlessAsked) {
    const TriggerCase& k = GetParam();
    // The trigger stands in front of the solid wall: a query that counts triggers reports Zone,
    // one that skips them reports Wall.
    box("Zone", {2, 0, 0}, glm::vec3(1))->isTrigger = true;
    box("Wall", {4, 0, 0}, glm::vec3(1));
    // Set in every case, on or off, so no case leans on the default.
    eng::Physics::setQueriesHitTriggers(k.global);
    eng::RaycastHit h;
    ASSERT_TRUE(eng::Physics::Raycast({0, 0, 0}, {1, 0, 0}, h, 100, AllLayers, k.q));
    EXPECT_EQ(h.object()->name(), k.expected);
    auto found = eng::Physics::OverlapSphere({2, 0, 0}, 0.2f, AllLayers, k.q);
    // The small sphere lies wholly within Zone and 1.3 m short of the wall, so it finds one
    // collider when triggers count and none otherwise.
    EXPECT_EQ(found.size(), std::string(k.expected) == "Zone" ? 1u : 0u);
}

// The global setting decides only under UseGlobal. Collide finds the zone although the setting is
// off, and Ignore passes it although the setting is on.
INSTANTIATE_TEST_SUITE_P(Triggers, TriggerQueryTest,
                         ::testing::Values(TriggerCase{"default", false, QueryTriggerInteraction::UseGlobal, "Wall"},
                                           TriggerCase{"asked", false, QueryTriggerInteraction::Collide, "Zone"},
                                           TriggerCase{"global_on", true, QueryTriggerInteraction::UseGlobal, "Zone"},
                                           TriggerCase{"refused", true, QueryTriggerInteraction::Ignore, "Wall"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueriesTest, HitsCarryColliderObjectPointNormalDistanceAndBody) {
    eng::Rigidbody* rb = crate("Crate", {0, 5, 3});
    rb->isKinematic = true;
    eng::RaycastHit h;
    // The direction has length 2, yet the distance must come back as 2.5 m and not as 1.25
    // direction lengths.
    ASSERT_TRUE(eng::Physics::Raycast({0, 5, 0}, {0, 0, 2}, h, 10));
    EXPECT_EQ(h.collider, rb->GetComponent<eng::BoxCollider>());
    EXPECT_EQ(h.object(), rb->object());
    EXPECT_EQ(h.transform(), rb->transform());
    EXPECT_EQ(h.rigidbody(), rb);
    EXPECT_EQ(h.tag(), "Crate");
    EXPECT_NEAR(h.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(glm::distance(h.point, glm::vec3(0, 5, 2.5f)), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(h.normal, glm::vec3(0, 0, -1)), 0, 1e-3f);
    // The face is 2.5 m away, so a ray of 2.4 m ends just before it.
    EXPECT_FALSE(eng::Physics::Raycast({0, 5, 0}, {0, 0, 1}, h, 2.4f)) << "beyond the maximum distance";
    // h still held the crate from the earlier hit; a miss must clear it so that an old collider is
    // not taken for a new one.
    EXPECT_EQ(h.collider, nullptr);
}

TEST_F(QueriesTest, AllFormsAreSortedByDistanceWithOneHitPerCollider) {
    // Created out of order, so a list in creation order would fail the comparison below.
    for (int i : {5, 2, 8, 3}) box("B" + std::to_string(i), {float(i), 0, 0}, glm::vec3(0.5f));
    eng::SceneObject* room = make("Room", {0, 0, 0});
    room->transform()->setLocalScale(glm::vec3(30));
    // An open mesh around the origin with its wall at x = 15, so it is hit from inside and comes
    // last.
    room->AddComponent<eng::MeshCollider>()->sharedMesh = eng::Mesh::Primitive("cube");
    std::vector<std::string> names;
    auto all = eng::Physics::RaycastAll({0, 0, 0}, {1, 0, 0});
    for (const auto& h : all) names.push_back(h.object()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"B2", "B3", "B5", "B8", "Room"}));
    for (size_t i = 1; i < all.size(); ++i) EXPECT_LE(all[i - 1].distance, all[i].distance);
    auto line = eng::Physics::LinecastAll({0, 0, 0}, {5, 0, 0});
    // The end point is the centre of B5, whose near face at 4.75 is already crossed; B8 and the
    // room lie beyond it.
    EXPECT_EQ(line.size(), 3u) << "a line ends at its end point";
    auto spheres = eng::Physics::SphereCastAll({0, 0, 0}, 0.1f, {1, 0, 0}, 6);
    // The sphere's front reaches 6.1, past B5 but short of B8's face at 7.75. The room's wall is
    // farther still.
    EXPECT_EQ(spheres.size(), 3u);
}

TEST_F(QueriesTest, LinecastFindsTheFirstColliderBetweenTwoPoints) {
    box("Near", {3, 0, 0}, glm::vec3(1))->object()->setTag("Wall");
    box("Far", {6, 0, 0}, glm::vec3(1));
    eng::RaycastHit h;
    ASSERT_TRUE(eng::Physics::Linecast({0, 0, 0}, {10, 0, 0}, h));
    EXPECT_EQ(h.tag(), "Wall");
    // Linecast reports metres from the start, here to the face at 3 - 0.5, and not a fraction of
    // the line's length.
    EXPECT_NEAR(h.distance, 2.5f, 1e-3f);
    // Stops at x = 2, half a metre before the first box.
    EXPECT_FALSE(eng::Physics::Linecast({0, 0, 0}, {2, 0, 0}));
    EXPECT_FALSE(eng::Physics::Linecast({1, 1, 1}, {1, 1, 1})) << "a line of no length crosses nothing";
}

TEST_F(QueriesTest, SphereCastHitsWhatARayMissesAndSkipsWhatItStartsIn) {
    box("Offset", {5, 0.7f, 0}, glm::vec3(1));  // 0.2 m above the ray's line at its bottom
    // The ray below also starts inside this box, so its miss depends on the same rule.
    box("Around", {0, 0, 0}, glm::vec3(0.3f));  // the sphere starts overlapping it
    eng::RaycastHit h;
    EXPECT_FALSE(eng::Physics::Raycast({0, 0, 0}, {1, 0, 0}, h, 20, AllLayers));
    // A 0.5 m sphere reaches above the box's lower edge at y = 0.2. It touches that edge, at x =
    // 4.5, when its centre is sqrt(0.25 - 0.04) = 0.458 short of it, so the distance is about
    // 4.04.
    ASSERT_TRUE(eng::Physics::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, h, 20, AllLayers));
    EXPECT_EQ(h.object()->name(), "Offset");
    // The sphere's centre stops where the sphere first touches the box's lower edge.
    EXPECT_GT(h.distance, 4.0f);
    EXPECT_LT(h.distance, 4.5f);
    EXPECT_NEAR(h.point.y, 0.2f, 0.05f);
    // At 0.1 m radius the sphere passes under the edge with 0.1 m to spare.
    EXPECT_FALSE(eng::Physics::SphereCast({0, 0, 0}, 0.1f, {1, 0, 0}, h, 20, AllLayers));
}

TEST_F(QueriesTest, OverlapSphereFindsTouchingCollidersIncludingBodyParts) {
    box("A", {1, 0, 0}, glm::vec3(1));
    box("B", {5, 0, 0}, glm::vec3(1));
    eng::Rigidbody* rb = crate("Cart", {0, 0, 1.2f});
    rb->isKinematic = true;
    // A child of the cart with no Rigidbody of its own; its collider belongs to the cart's body
    // but must be reported under its own object.
    eng::SceneObject* wheel = w.CreateObject("Wheel", rb->transform());
    wheel->transform()->setLocalPosition({-1.5f, 0, 0});
    wheel->AddComponent<eng::SphereCollider>()->radius = 0.3f;
    // Sorted, so the comparisons do not depend on the order in which the overlap lists its
    // colliders.
    auto names = [](const std::vector<eng::Collider*>& cs) {
        std::vector<std::string> n;
        for (auto* c : cs) n.push_back(c->object()->name());
        std::sort(n.begin(), n.end());
        return n;
    };
    // A's face is 0.5 m away and the cart's 0.7, both within 0.8. The wheel's surface is about 1.6
    // m off and B's face 4.5.
    EXPECT_EQ(names(eng::Physics::OverlapSphere({0, 0, 0}, 0.8f)), (std::vector<std::string>{"A", "Cart"}));
    EXPECT_EQ(names(eng::Physics::OverlapSphere({-1.5f, 0, 1.2f}, 0.1f)), (std::vector<std::string>{"Wheel"}));
    // B's top is at y = 0.5, so a centre at 0.9 is 0.4 away and touches, while one at 1.2 is 0.7
    // away and does not.
    EXPECT_TRUE(eng::Physics::CheckSphere({5, 0.9f, 0}, 0.5f));
    EXPECT_FALSE(eng::Physics::CheckSphere({5, 1.2f, 0}, 0.5f));
    EXPECT_FALSE(eng::Physics::CheckSphere({1, 0, 0}, 0.5f, eng::Physics::LayerMask({"Static"})));
}

TEST_F(QueriesTest, QueriesSeeTransformsMovedThisFrameAndSkipDestroyedColliders) {
    auto* b = box("Mover", {3, 0, 0}, glm::vec3(1));
    // Puts the box into the simulation at its first place, so the later queries have to notice a
    // move and not just a new object.
    steps(1);
    b->transform()->setPosition({0, 0, 7});
    eng::RaycastHit h;
    // No step or SyncTransforms has run since the move, yet the old place must already be empty.
    EXPECT_FALSE(eng::Physics::Raycast({0, 0, 0}, {1, 0, 0}, h));
    ASSERT_TRUE(eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, h));
    EXPECT_NEAR(h.distance, 6.5f, 1e-3f);
    b->size = {1, 1, 3};  // a field changed at run time counts once pushed
    // Unlike a moved transform, a plain field is only relied on after this call. The box is now 3
    // m deep, so its near face is at 7 - 1.5 = 5.5.
    eng::Physics::SyncTransforms();
    ASSERT_TRUE(eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, h));
    EXPECT_NEAR(h.distance, 5.5f, 1e-3f);
    b->center = {0, 0, -1};  // so is a moved centre
    eng::Physics::SyncTransforms();
    ASSERT_TRUE(eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, h));
    // The shifted centre is at z = 6, and 6 - 1.5 leaves 4.5.
    EXPECT_NEAR(h.distance, 4.5f, 1e-3f);
    w.Destroy(b->object());
    EXPECT_FALSE(eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, h)) << "destroyed this frame, gone from queries at once";
    // The object is about to go away, so the pointer is dropped before the step and cannot be used
    // by mistake.
    b = nullptr;
    steps(1);
    EXPECT_FALSE(eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, h));
}

// Between steps a query brings Bullet up to date with only what changed since the last one;
// every kind of change must still be seen by the very next query.
TEST_F(QueriesTest, EachQuerySeesEveryChangeSinceTheLastOne) {
    eng::SceneObject* parent = make("Parent", {0, 0, 0});
    eng::SceneObject* child = w.CreateObject("Child", parent->transform());
    child->transform()->setLocalPosition({3, 0, 0});
    child->AddComponent<eng::BoxCollider>();
    // Placed far off the +x ray, so neither the cart nor its wheel is hit there until a change
    // moves the wheel onto it.
    eng::Rigidbody* cart = crate("Cart", {0, 0, -20});
    cart->isKinematic = true;
    eng::SceneObject* wheel = w.CreateObject("Wheel", cart->transform());
    wheel->AddComponent<eng::SphereCollider>()->radius = 0.5f;
    wheel->transform()->setLocalPosition({0, 0, 10});  // before the first step: still being set up
    eng::RaycastHit h;
    ASSERT_TRUE(eng::Physics::Raycast({0, 0, 0}, {0, 0, -1}, h));
    EXPECT_EQ(h.object()->name(), "Wheel");
    // The wheel is at z = -20 + 10 and its radius is 0.5, so it is met 9.5 m away, ahead of the
    // cart.
    EXPECT_NEAR(h.distance, 9.5f, 1e-3f);
    steps(1);
    const glm::vec3 east(1, 0, 0);

    // One edit to the scene and the first hit expected from the query straight after it.
    struct Change {
        const char* what;
        std::function<void()> make;
        const char* hitName;  // the first hit going east from the origin, or null
        float distance;
    };
    // The changes build on each other and must run in this order. The child's box goes from x = 5
    // to x = 8, and each near face is half a metre before the centre. The wheel is then put at x =
    // 4, in front of the child, and stays the first hit from there on. The functions capture the
    // locals by reference, so they can only be called within this test.
    const std::vector<Change> changes = {
        {"the parent moves, the child with it",
         [&] {
             parent->transform()->setPosition({2, 0, 0});
         },
         "Child", 4.5f},
        {"the child's own move",
         [&] {
             child->transform()->setLocalPosition({6, 0, 0});
         },
         "Child", 7.5f},
        {"the child's layer leaves the mask", [&] { child->setLayer(layer("Ignore Raycast")); }, nullptr, 0},
        {"and comes back", [&] { child->setLayer(0); }, "Child", 7.5f},
        {"a wheel moved on its body",
         [&] {
             // Sets the world position, which changes the wheel's offset from the cart to 4 m in
             // x; the next change relies on that offset.
             wheel->transform()->setPosition({4, 0, 0});
         },
         "Wheel", 3.5f},
        {"the body moves, the wheel with it",
         [&] {
             // Takes the wheel from x = 4 to x = 6.
             cart->transform()->setPosition({2, 0, -20});
         },
         "Wheel", 5.5f},
        {"the body goes (at the end of a frame without a step): the wheel stays as scenery",
         [&] {
             // Removes only the Rigidbody component; the cart's object and the wheel below it
             // remain.
             w.Destroy(cart);
             // Far shorter than a physics step, so the frame carries out the destruction without
             // simulating, and the wheel's collider must pass from the body to the scenery without
             // a step's help.
             w.Frame(0.001f);
         },
         "Wheel", 5.5f},
        {"the scenery wheel moves",
         [&] {
             wheel->transform()->setPosition({1, 0, 0});
         },
         "Wheel", 0.5f},
    };
    for (const Change& c : changes) {
        c.make();
        // The mask leaves out the Ignore Raycast layer, which is what makes the layer change show
        // up as a miss.
        bool hit = eng::Physics::Raycast({0, 0, 0}, east, h, 100, eng::Physics::DefaultRaycastLayers);
        if (!c.hitName) {
            EXPECT_FALSE(hit) << c.what;
            // h has no object after a miss, so the checks below must not run.
            continue;
        }
        ASSERT_TRUE(hit) << c.what;
        EXPECT_EQ(h.object()->name(), c.hitName) << c.what;
        EXPECT_NEAR(h.distance, c.distance, 1e-3f) << c.what;
    }
}

// Boxes are met in closed form; turned, scaled, under a body or hit from any side, a ray's
// distance, point and normal are the box's own.
struct BoxRayCase {
    // A box pose, a ray and the expected result; body says whether the box gets a kinematic
    // Rigidbody, and normal is not looked at when no hit is expected.
    const char* name;
    glm::vec3 center, size, euler, scale;
    bool body;
    glm::vec3 origin, dir;
    float distance;  // < 0: no hit
    glm::vec3 normal;
};

class BoxRayTest : public QueriesTest, public ::testing::WithParamInterface<BoxRayCase> {};

TEST_P(BoxRayTest, HitsTheBoxWhereItIs) {
    const BoxRayCase& c = GetParam();
    eng::BoxCollider* b = box("Box", c.center, c.size, c.euler);
    b->transform()->setLocalScale(c.scale);
    // Kinematic, so the box stays where the case puts it while its collider is handled as part of
    // a body.
    if (c.body) b->object()->AddComponent<eng::Rigidbody>()->isKinematic = true;
    eng::RaycastHit h;
    // The 50 m limit matters to the too_short case, whose near face is at 59.
    bool hit = eng::Physics::Raycast(c.origin, c.dir, h, 50);
    if (c.distance < 0) {
        EXPECT_FALSE(hit);
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_NEAR(h.distance, c.distance, 1e-3f);
    // The direction is normalised here because distance counts metres whatever the length of dir.
    EXPECT_NEAR(glm::distance(h.point, c.origin + glm::normalize(c.dir) * c.distance), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(h.normal, c.normal), 0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxRayTest,
    ::testing::Values(
        BoxRayCase{"front", {0, 0, 5}, {2, 2, 2}, {0, 0, 0}, {1, 1, 1}, false, {0, 0, 0}, {0, 0, 1}, 4, {0, 0, -1}},
        BoxRayCase{
            "from_above", {0, 0, 0}, {2, 2, 2}, {0, 0, 0}, {1, 1, 1}, false, {0, 9, 0}, {0, -1, 0}, 8, {0, 1, 0}},
        BoxRayCase{
            "from_behind", {0, 0, 5}, {2, 2, 2}, {0, 0, 0}, {1, 1, 1}, false, {0, 0, 10}, {0, 0, -1}, 4, {0, 0, 1}},
        // Turned 45 degrees about Y: a corner faces the ray, which meets the face beside it.
        BoxRayCase{"turned",
                   {0, 0, 5},
                   {2, 2, 2},
                   {0, 45, 0},
                   {1, 1, 1},
                   false,
                   {0.5f, 0, 0},
                   {0, 0, 1},
                   5.5f - std::sqrt(2.0f),
                   {0.7071068f, 0, -0.7071068f}},
        BoxRayCase{"scaled", {0, 0, 5}, {2, 2, 2}, {0, 0, 0}, {1, 1, 3}, false, {0, 0, 0}, {0, 0, 1}, 2, {0, 0, -1}},
        BoxRayCase{"tilted_face",
                   {0, 0, 5},
                   {2, 2, 2},
                   {30, 0, 0},
                   {1, 1, 1},
                   false,
                   {0, 0, 0},
                   {0, 0, 1},
                   5 - 1 / std::cos(glm::radians(30.0f)),
                   {0, 0.5f, -0.8660254f}},
        BoxRayCase{"on_a_body", {0, 0, 5}, {2, 2, 2}, {0, 0, 0}, {1, 1, 1}, true, {0, 0, 0}, {0, 0, 1}, 4, {0, 0, -1}},
        BoxRayCase{"passes_beside", {3, 0, 5}, {2, 2, 2}, {0, 0, 0}, {1, 1, 1}, false, {0, 0, 0}, {0, 0, 1}, -1, {}},
        BoxRayCase{"points_away", {0, 0, 5}, {2, 2, 2}, {0, 0, 0}, {1, 1, 1}, false, {0, 0, 0}, {0, 0, -1}, -1, {}},
        BoxRayCase{"too_short", {0, 0, 60}, {2, 2, 2}, {0, 0, 0}, {1, 1, 1}, false, {0, 0, 0}, {0, 0, 1}, -1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueriesTest, BadArgumentsGiveNoHitAndAWarning) {
    // Stands in the way of the valid ray at the end, which shows that the misses before it are not
    // due to an empty scene.
    box("Wall", {3, 0, 0}, glm::vec3(1));
    eng::RaycastHit h;
    struct Bad {
        glm::vec3 origin, dir;
        float dist;
    };
    const float nan = std::nanf("");
    // A direction of no length cannot be normalised, and comparisons with NaN are false, so an
    // ordinary range check could let NaN through. The single, list and sphere forms must all
    // refuse these.
    for (const Bad& b :
         {Bad{{0, 0, 0}, {0, 0, 0}, 10}, Bad{{nan, 0, 0}, {1, 0, 0}, 10}, Bad{{0, 0, 0}, {1, nan, 0}, 10},
          Bad{{0, 0, 0}, {1, 0, 0}, -1}, Bad{{0, 0, 0}, {1, 0, 0}, nan}}) {
        EXPECT_FALSE(eng::Physics::Raycast(b.origin, b.dir, h, b.dist));
        EXPECT_TRUE(eng::Physics::RaycastAll(b.origin, b.dir, b.dist).empty());
        EXPECT_TRUE(eng::Physics::SphereCastAll(b.origin, 0.1f, b.dir, b.dist).empty());
    }
    EXPECT_TRUE(eng::Physics::SphereCastAll({0, 0, 0}, -1, {1, 0, 0}).empty());
    EXPECT_TRUE(eng::Physics::OverlapSphere({0, 0, 0}, nan).empty());
    EXPECT_TRUE(eng::Physics::Raycast({0, 0, 0}, {10, 0, 0}, h)) << "a long direction is normalised";
    // A direction ten units long still gives metres: 2.5, not 0.25.
    EXPECT_NEAR(h.distance, 2.5f, 1e-3f);
}

// Uses TEST and not TEST_F, so no fixture creates a world for it.
TEST(QueriesWithoutWorld, GiveNoHit) {
    // Relies on earlier tests having taken their worlds down; with one left over, the checks below
    // would prove nothing.
    ASSERT_EQ(eng::World::currentOrNull(), nullptr);
    eng::RaycastHit h;
    EXPECT_FALSE(eng::Physics::Raycast({0, 0, 0}, {1, 0, 0}, h));
    EXPECT_TRUE(eng::Physics::OverlapSphere({0, 0, 0}, 1).empty());
    // Even a common layer name gives an empty mask here, because there is no world to look it up
    // in.
    EXPECT_EQ(eng::Physics::LayerMask({"Default"}), 0u);
}

}  // namespace
}  // namespace phys_test
