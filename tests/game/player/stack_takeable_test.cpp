// The second stack's touchable and takeable objects: the throw's force, the ceiling in front, the
// resting watch and its shine, and the ways an object leaves the hand.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "support/DatosDePrueba.h"
#include "support/PilaSegunda.h"

namespace {
using pila::json;

// Each test gets a settled scene with two takeables of 2 kg, to the left and right of the player's
// way forward. Most tests take an object by calling Touched directly, so it need not be in view or
// within reach.
class StackTakeable : public DatosDePrueba {
protected:
    void SetUp() override {
        DatosDePrueba::SetUp();
        p = std::make_unique<pila::Pila>();
        p->add(json::array(
            {pila::Takeable("cup", {1.5f, 0.15f, 1.5f}, 2), pila::Takeable("jar", {-1.5f, 0.15f, 1.5f}, 2)}));
        p->settle();
        cup = p->get<TakeableObject>("cup");
        jar = p->get<TakeableObject>("jar");
    }
    void TearDown() override {
        p.reset();
        DatosDePrueba::TearDown();
    }
    Player* pl() const { return p->player(); }
    glm::vec3 at(const std::string& id) const { return p->obj(id)->transform()->position(); }
    // Needs at least one throw on record, since back() on an empty list is undefined. The result
    // is a copy, so it outlives the temporary list.
    json lastThrow() const { return deTipo("throw").back(); }
    static glm::vec3 vec(const json& a) { return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()}; }
    std::unique_ptr<pila::Pila> p;
    // Plain pointers to components owned by the scene: they must not be used once their object is
    // destroyed or the scene is gone.
    TakeableObject *cup = nullptr, *jar = nullptr;
};

TEST_F(StackTakeable, TakenItIsSmallStillAndWithoutItsShine) {
    EXPECT_TRUE(p->obj("cup_shine")->activeSelf());
    cup->Touched(true, false, nullptr);
    EXPECT_TRUE(cup->firstTaken);
    EXPECT_FALSE(p->obj("cup_shine")->activeSelf());
    EXPECT_TRUE(cup->rb->isKinematic);
    EXPECT_EQ(cup->rb->collisionDetectionMode, eng::CollisionDetectionMode::Discrete);
    EXPECT_FALSE(cup->col->enabled());
    EXPECT_EQ(p->obj("cup")->transform()->localScale(), glm::vec3(0.15f));
    EXPECT_TRUE(p->obj("btn_release")->activeSelf());
}

TEST_F(StackTakeable, ReleasedAtRestItGetsHalfItsMassAlongTheCameraForward) {
    cup->Touched(true, false, nullptr);
    // Turning both angles gives the forward vector a sideways and a downward part, so a throw
    // along a fixed axis would not pass. The camera needs the frames to reach the desired angles
    // before the release.
    p->camera()->desiredX = 40;
    p->camera()->desiredY = 20;
    p->frames(60);
    cup->OnReleaseItem();
    glm::vec3 forward = p->obj("view")->transform()->forward();
    glm::vec3 camera = p->obj("camera")->transform()->position();
    json t = lastThrow();
    EXPECT_NEAR(glm::distance(vec(t["force"]), forward * 1.0f), 0, 1e-3f) << "factor 0.5 x 2 kg";
    EXPECT_NEAR(glm::distance(at("cup"), camera + p->obj("camera")->transform()->forward() * 0.3f), 0, 1e-4f);
    EXPECT_EQ(p->obj("cup")->transform()->localScale(), glm::vec3(0.3f));
    EXPECT_EQ(p->obj("cup")->transform()->parent(), nullptr);
    EXPECT_TRUE(cup->col->enabled());
    EXPECT_FALSE(cup->rb->isKinematic);
    EXPECT_TRUE(eng::Physics::GetIgnoreCollision(cup->col.get(), p->body())) << "it never hits the player's body";
    EXPECT_FALSE(pl()->hasObjectOnHand);
    EXPECT_FALSE(p->obj("btn_release")->activeSelf());
}

TEST_F(StackTakeable, TheForceGrowsWithThePlayersSpeedUpToEightTimesTheMass) {
    cup->Touched(true, false, nullptr);
    // Boots are needed to reach the limit: at the normal 3.2 m/s the factor would be 2 x 3.2 =
    // 6.4, still under 8, while 5 m/s gives 10 and is cut.
    p->movement()->usingBoots = true;
    p->obj("knob")->GetComponent<eng::RectTransform>()->anchoredPosition = {0, 40};
    p->frames(30);
    // An assertion that stops the test, because the force expected below means nothing if the
    // player has not reached full speed.
    ASSERT_NEAR(glm::length(p->body()->velocity()), 5.0f, 0.1f);
    cup->OnReleaseItem();
    EXPECT_NEAR(glm::length(vec(lastThrow()["force"])), 16.0f, 1e-3f) << "2 x 5 m/s = 10, cut to 8, x 2 kg";
}

TEST_F(StackTakeable, ACeilingRightInFrontOfTheCameraMakesItDrop) {
    cup->Touched(true, false, nullptr);
    glm::vec3 view = p->obj("view")->transform()->position();
    // The wall is 0.1 m thick and centred 0.45 m ahead, so its near face is 0.4 m from the view.
    // The cup is still placed 0.3 m in front of the camera, but with no force.
    p->add(json::array({pila::Box("wall", {view.x, view.y, view.z + 0.45f}, {2, 2, 0.1f})}));
    p->frames(1);
    cup->OnReleaseItem();
    EXPECT_EQ(vec(lastThrow()["force"]), glm::vec3(0));
    EXPECT_NEAR(glm::distance(at("cup"), p->obj("camera")->transform()->position() + glm::vec3(0, 0, 0.3f)), 0, 1e-3f);
}

TEST_F(StackTakeable, WithoutGravityItIsReleasedWithoutAForceAndWatchedUntilItRests) {
    cup->Touched(true, false, nullptr);
    cup->rb->useGravity = false;
    cup->OnReleaseItem();
    EXPECT_EQ(vec(lastThrow()["force"]), glm::vec3(0));
    // Without gravity the cup keeps drifting as the test tells it to, so the watch can be tried on
    // both sides of the 0.1 m/s resting limit: 1 m/s is moving, 0.05 m/s is at rest.
    cup->rb->setVelocity({0, 0, 1});
    p->frames(10);
    EXPECT_FALSE(p->obj("cup_shine")->activeSelf()) << "still moving";
    cup->rb->setVelocity({0, 0, 0.05f});
    p->frames(2);
    EXPECT_TRUE(p->obj("cup_shine")->activeSelf());
}

TEST_F(StackTakeable, TheShineComesBackOnlyOnceTheThrownObjectRests) {
    cup->Touched(true, false, nullptr);
    p->frames(2);
    cup->OnReleaseItem();
    p->frames(2);
    EXPECT_FALSE(p->obj("cup_shine")->activeSelf()) << "falling";
    // Stops at the first frame that lights the shine, so the speed and height read below belong to
    // that moment. The limit of 200 frames, 4 s, ends the loop if it never lights.
    for (int i = 0; i < 200 && !p->obj("cup_shine")->activeSelf(); ++i) p->frames(1);
    EXPECT_TRUE(p->obj("cup_shine")->activeSelf());
    EXPECT_LE(glm::length(cup->rb->velocity()), 0.1f);
    EXPECT_LT(at("cup").y, 0.3f) << "on the floor";
    // Taken again straight after a release, the watch left running does not light it in the hand.
    cup->Touched(true, false, nullptr);
    p->frames(2);
    // No frame runs between the release and the second taking, so the watch begun by the release
    // is still pending when the cup is back in the hand.
    cup->OnReleaseItem();
    cup->Touched(true, false, nullptr);
    p->frames(30);
    EXPECT_FALSE(p->obj("cup_shine")->activeSelf());
}

TEST_F(StackTakeable, OnlyTheHeldObjectLetsGoAndDeactivatingLeavesTheHandToItsOwner) {
    cup->Touched(true, false, nullptr);
    // Releasing an object that is not held must leave no trace: the hand keeps the cup and no
    // throw is recorded.
    jar->OnReleaseItem();  // not in the hand
    EXPECT_EQ(pl()->objectOnHand.get(), cup);
    EXPECT_TRUE(pl()->hasObjectOnHand);
    EXPECT_TRUE(deTipo("throw").empty());
    jar->DeActivateItem();
    EXPECT_FALSE(p->obj("jar")->activeSelf()) << "switched off even when not held";
    EXPECT_EQ(pl()->objectOnHand.get(), cup) << "the held one stays in the hand";
    cup->DeActivateItem();
    EXPECT_FALSE(p->obj("cup")->activeSelf());
    EXPECT_FALSE(pl()->hasObjectOnHand);
    EXPECT_FALSE(p->obj("btn_release")->activeSelf());
    EXPECT_EQ(p->obj("cup")->transform()->parent(), nullptr);
    EXPECT_EQ(p->obj("cup")->transform()->localScale(), glm::vec3(0.3f));
    EXPECT_TRUE(cup->col->enabled());
    // Brought back by the scene later.
    cup->ReleaseDelayed();
    EXPECT_TRUE(p->obj("cup")->activeSelf());
    EXPECT_FALSE(cup->rb->isKinematic);
}

TEST_F(StackTakeable, DestroyedFromTheHandTheHandIsEmpty) {
    cup->Touched(true, false, nullptr);
    cup->OnDestroyItem();
    EXPECT_FALSE(pl()->hasObjectOnHand);
    EXPECT_FALSE(p->obj("btn_release")->activeSelf());
    // The hand's flag and the button change at once, but the reference to the object is checked a
    // frame later, when the destruction has been carried out. From here on cup must not be used.
    p->frames(1);
    EXPECT_FALSE(pl()->objectOnHand);
    jar->Touched(true, false, nullptr);
    // Destroyed through the world and not through OnDestroyItem, so the item never tells the
    // player. The hand has to notice the loss by itself, within the two frames allowed.
    p->w.Destroy(p->obj("jar"));
    p->frames(2);
    EXPECT_FALSE(pl()->hasObjectOnHand) << "destroyed without a word, the hand still empties";
    EXPECT_FALSE(p->obj("btn_release")->activeSelf());
}

TEST_F(StackTakeable, APlainTouchableRaisesItsSceneEvent) {
    json note = pila::Touchable("note", {3, 0.3f, 3});
    // Index 1 has to be the note's touchable component, as pila::Touchable lays it out. The event
    // names the note itself as its target and calls SetActive(false), so the note going inactive
    // proves that the event was raised.
    note["components"][1]["onTouched"] =
        json::array({{{"target", "#note"}, {"component", "SceneObject"}, {"method", "SetActive"}, {"arg", false}}});
    p->add(json::array({note}));
    p->frames(1);
    p->get<TouchableElement>("note")->Touched(true, false, nullptr);
    EXPECT_FALSE(p->obj("note")->activeSelf());
}

}  // namespace
