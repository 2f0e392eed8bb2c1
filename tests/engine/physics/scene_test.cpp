// Physics components written in scene files: field names, value forms, copies and bad input.
#include <gmock/gmock.h>

#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "PhysicsFixture.h"

namespace phys_test {
namespace {

using ::testing::HasSubstr;

// Feeds small scene documents, written as JSON text in the tests, through the engine's scene
// builder and checks the components that come out. build() wraps an array of objects in a
// document, builds it into the active scene of w and activates the roots; failure() takes the same
// path but hands back the text of a ContentError. The tests then read fields from components found
// by name, and some also run physics steps or cast rays.
class SceneFileTest : public PhysicsTest {
protected:
    std::vector<eng::SceneObject*> build(const std::string& objectsJson) {
        eng::json doc = eng::json::parse(R"({"format": 1, "objects": )" + objectsJson + "}");
        // The path is a label here, as the document is already parsed; BadFieldTest expects to see
        // it in the error text. Activation comes after the build, so a document that makes
        // BuildObjects throw activates nothing.
        auto built = eng::BuildObjects(w, doc, "scenes/test.json", w.activeScene().handle);
        w.activateBuilt(built.roots);
        return built.roots;
    }
    // Returns an empty string when the build succeeds, so a HasSubstr check for some text then
    // fails. Exceptions that are not a ContentError pass through and fail the test.
    std::string failure(const std::string& objectsJson) {
        try {
            build(objectsJson);
        } catch (const eng::ContentError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(SceneFileTest, EveryFieldIsReadByItsPlainName) {
    auto roots = build(R"([
      {"id": "floor", "name": "Floor", "tag": "Floor", "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "size": [20, 1, 20], "center": [0, 0, 0]}]},
      {"id": "crate", "name": "Crate", "position": [0, 3, 0],
       "components": [
         {"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": false},
         {"type": "Rigidbody", "mass": 2.5, "drag": 0.1, "angularDrag": 0.2, "useGravity": true,
          "isKinematic": false, "constraints": ["FreezeRotationX", "FreezeRotationZ"],
          "collisionDetectionMode": "Continuous"}]},
      {"id": "ball", "name": "Ball", "position": [5, 1, 0],
       "components": [{"type": "SphereCollider", "radius": 0.25, "center": [0, 0.5, 0], "isTrigger": true}]},
      {"id": "pill", "name": "Pill", "position": [8, 1, 0],
       "components": [{"type": "CapsuleCollider", "radius": 0.3, "height": 1.5, "direction": 2}]},
      {"id": "rock", "name": "Rock", "position": [-5, 1, 0],
       "components": [{"type": "MeshCollider", "sharedMesh": "primitive:cube", "convex": true}]},
      {"id": "player", "name": "Player", "position": [0, 0, 5],
       "components": [{"type": "CharacterController", "height": 1.8, "radius": 0.4, "center": [0, 0.9, 0],
                       "slopeLimit": 50, "stepOffset": 0.35, "skinWidth": 0.05, "minMoveDistance": 0}]},
      {"id": "door", "name": "Door", "position": [0, 1, -5],
       "components": [{"type": "Rigidbody", "useGravity": false},
                      {"type": "HingeJoint", "anchor": [-0.5, 0, 0], "axis": [0, 1, 0], "useLimits": true,
                       "limits": {"min": 0, "max": 90}, "useMotor": false,
                       "motor": {"targetVelocity": 30, "force": 5, "freeSpin": false}}]},
      {"id": "weight", "name": "Weight", "position": [3, 4, 0],
       "components": [{"type": "Rigidbody"},
                      {"type": "SpringJoint", "connectedBody": "#door", "spring": 30, "damper": 1.5,
                       "minDistance": 0.5, "maxDistance": 1, "autoConfigureConnectedAnchor": false,
                       "connectedAnchor": [0, 1, 0], "breakForce": 1000},
                      {"type": "CharacterJoint", "swingAxis": [1, 0, 0], "lowTwistLimit": {"limit": -10},
                       "highTwistLimit": {"limit": 30}, "swing1Limit": {"limit": 15}, "swing2Limit": {"limit": 25}}]}
    ])");
    // The lookups below use their results without a null check, so the test stops here unless all
    // eight top-level objects were built.
    ASSERT_EQ(roots.size(), 8u);
    auto* rb = w.Find("Crate")->GetComponent<eng::Rigidbody>();
    EXPECT_FLOAT_EQ(rb->mass, 2.5f);
    EXPECT_FLOAT_EQ(rb->drag, 0.1f);
    EXPECT_FLOAT_EQ(rb->angularDrag, 0.2f);
    EXPECT_EQ(rb->constraints, eng::RigidbodyConstraints::FreezeRotationX | eng::RigidbodyConstraints::FreezeRotationZ);
    // 80 is 16 + 64, the two rotation bits joined with OR. The number matters as well as the
    // names: a scene may give it directly, as the copy test does.
    EXPECT_EQ(unsigned(rb->constraints), 80u);
    EXPECT_EQ(rb->collisionDetectionMode, eng::CollisionDetectionMode::Continuous);
    auto* ball = w.Find("Ball")->GetComponent<eng::SphereCollider>();
    EXPECT_FLOAT_EQ(ball->radius, 0.25f);
    EXPECT_TRUE(ball->isTrigger);
    EXPECT_EQ(ball->center, glm::vec3(0, 0.5f, 0));
    auto* pill = w.Find("Pill")->GetComponent<eng::CapsuleCollider>();
    EXPECT_EQ(pill->direction, 2);
    EXPECT_FLOAT_EQ(pill->height, 1.5f);
    auto* rock = w.Find("Rock")->GetComponent<eng::MeshCollider>();
    ASSERT_TRUE(rock->sharedMesh);
    EXPECT_TRUE(rock->convex);
    auto* cc = w.Find("Player")->GetComponent<eng::CharacterController>();
    EXPECT_FLOAT_EQ(cc->slopeLimit, 50);
    EXPECT_FLOAT_EQ(cc->stepOffset, 0.35f);
    EXPECT_FLOAT_EQ(cc->skinWidth, 0.05f);
    EXPECT_FLOAT_EQ(cc->height, 1.8f);
    auto* hinge = w.Find("Door")->GetComponent<eng::HingeJoint>();
    EXPECT_TRUE(hinge->useLimits);
    EXPECT_FLOAT_EQ(hinge->limits.max, 90);
    EXPECT_FLOAT_EQ(hinge->motor.targetVelocity, 30);
    auto* spring = w.Find("Weight")->GetComponent<eng::SpringJoint>();
    // "#door" is the id of another object in this document. The joint must end up with that
    // object's own Rigidbody, so the pointers are compared.
    EXPECT_EQ(spring->connectedBody.get(), w.Find("Door")->GetComponent<eng::Rigidbody>());
    EXPECT_FLOAT_EQ(spring->maxDistance, 1);
    EXPECT_FLOAT_EQ(spring->breakForce, 1000);
    EXPECT_FALSE(spring->autoConfigureConnectedAnchor);
    auto* cj = w.Find("Weight")->GetComponent<eng::CharacterJoint>();
    EXPECT_FLOAT_EQ(cj->lowTwistLimit.limit, -10);
    EXPECT_FLOAT_EQ(cj->swing2Limit.limit, 25);

    steps(100);
    // The floor is 1 high and centred at -0.5, so its top is at y = 0 and a crate of height 1
    // rests with its centre at 0.5. The steps must cover a fall of 2.5 from y = 3.
    EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.1f) << "the scene's crate landed on the scene's floor";
    eng::RaycastHit h;
    // The cube mesh is centred at y = 1, so its top is at 1.5. The floor also lies under this ray,
    // with its top at 0, so the rock has to be the nearer hit.
    ASSERT_TRUE(eng::Physics::Raycast({-5, 10, 0}, {0, -1, 0}, h));
    EXPECT_EQ(h.object()->name(), "Rock");
    EXPECT_NEAR(h.point.y, 1.5f, 0.006f);
}

struct BadField {
    const char* name;
    const char* component;
    const char* expectInMessage;
};

class BadFieldTest : public SceneFileTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(BadFieldTest, ABadValueIsAnErrorNamingTheFileObjectAndField) {
    const BadField& k = GetParam();
    std::string msg =
        failure(std::string(R"([{"id": "thing", "name": "Thing", "components": [)") + k.component + "]}]");
    EXPECT_THAT(msg, HasSubstr("scenes/test.json")) << k.name;
    // The match is case-sensitive, so the object's name "Thing" would not satisfy it; the id does.
    EXPECT_THAT(msg, HasSubstr("thing")) << k.name;
    EXPECT_THAT(msg, HasSubstr(k.expectInMessage)) << k.name;
}

// A number is not wrong in itself for constraints: the copy test uses 80, while 1 is refused here.
// The first strings become test names, so they must be unique and hold just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadFieldTest,
    ::testing::Values(
        BadField{"constraint_name", R"({"type": "Rigidbody", "constraints": "FreezeEverything"})", "FreezeEverything"},
        BadField{"constraint_bits", R"({"type": "Rigidbody", "constraints": 1})", "constraints"},
        BadField{"constraint_kind", R"({"type": "Rigidbody", "constraints": true})", "constraints"},
        BadField{"mode_name", R"({"type": "Rigidbody", "collisionDetectionMode": "Sometimes"})", "Sometimes"},
        BadField{"size_text", R"({"type": "BoxCollider", "size": "big"})", "size"},
        BadField{"unknown_field", R"({"type": "SphereCollider", "diameter": 1})", "diameter"},
        BadField{"limits_kind", R"({"type": "HingeJoint", "limits": 90})", "limits"},
        BadField{"missing_body", R"({"type": "SpringJoint", "connectedBody": "#nobody"})", "nobody"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFileTest, AMeshColliderWithoutAMeshCollidesWithNothingAndSaysSo) {
    // The count may already hold earlier errors, so what matters is a rise. The new error may come
    // during the build or in the two steps.
    int errors = eng::Log::ErrorCount();
    build(R"([{"id": "m", "name": "Empty", "components": [{"type": "MeshCollider"}]}])");
    steps(2);
    EXPECT_GT(eng::Log::ErrorCount(), errors);
    EXPECT_FALSE(eng::Physics::Raycast({0, 10, 0}, {0, -1, 0}));
}

TEST_F(SceneFileTest, ACopyKeepsTheSettingsAndRemapsTheConnectedBody) {
    auto roots = build(R"([
      {"id": "pair", "name": "Pair", "children": [
        {"id": "a", "name": "A", "position": [0, 5, 0],
         "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true}]},
        {"id": "b", "name": "B", "position": [0, 3.5, 0],
         "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 3, "constraints": 80},
                        {"type": "FixedJoint", "connectedBody": "#a"}]}]}])");
    eng::SceneObject* copy = w.Instantiate(roots[0], glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0));
    // Looked up under the copy, since the original's children have the same names and a search of
    // the whole world could return those.
    eng::SceneObject* a = copy->transform()->Find("A")->object();
    eng::SceneObject* b = copy->transform()->Find("B")->object();
    auto* j = b->GetComponent<eng::FixedJoint>();
    // A joint still tied to the original A could also hold B in place, so the height check at the
    // end would not reveal it; this comparison does.
    EXPECT_EQ(j->connectedBody.get(), a->GetComponent<eng::Rigidbody>()) << "points into the copy";
    EXPECT_EQ(j->breakForce, std::numeric_limits<float>::max()) << "the unbreakable default survives the copy";
    EXPECT_EQ(unsigned(b->GetComponent<eng::Rigidbody>()->constraints), 80u);
    EXPECT_FLOAT_EQ(b->GetComponent<eng::Rigidbody>()->mass, 3);
    steps(50);
    // A is kinematic and B has nothing below it, so without a joint B would have fallen well away
    // from 3.5 in 50 steps.
    EXPECT_NEAR(b->transform()->position().y, 3.5f, 0.05f) << "held by the copied joint";
}

}  // namespace
}  // namespace phys_test
