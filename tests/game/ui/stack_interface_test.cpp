// The second stack's interface: the three buttons and their desktop keys, the stand-up button's
// picture, the release refused under a low ceiling, and the message box that hides itself.
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UISystem.h"
#include "support/DatosDePrueba.h"
#include "support/PilaSegunda.h"

namespace {
using pila::json;

// Frames in these tests last 0.02 s, so 150 of them make 3 s.
class StackInterface : public DatosDePrueba {
protected:
    void SetUp() override {
        DatosDePrueba::SetUp();
        p = std::make_unique<pila::Pila>();
        glm::vec3 at = p->obj("player")->transform()->position() + glm::vec3(0, 0.6f, 1);
        json cup = pila::Takeable("cup", {at.x, at.y, at.z});
        // Removes the second component by position, so it depends on the order in which Takeable
        // lists them.
        cup["components"].erase(1);  // held in the air in front of the eyes: no body
        p->add(json::array({cup}));
        p->settle();
        // Lets the player's view find the cup, so that a test can press the action button at once.
        p->frames(16);
    }
    void TearDown() override {
        p.reset();
        DatosDePrueba::TearDown();
    }
    Player* pl() const { return p->player(); }
    GameUIController* ui() const { return p->ui(); }
    bool shown(const std::string& id) const { return p->obj(id)->activeSelf(); }
    std::vector<std::string> messages() const { return campos("message", "text"); }
    // The key is held for one frame and released for another, so that a second call with the same
    // key counts as a new press.
    void key(const std::string& k) {
        p->w.input().InjectKey(k, true);
        p->frames(1);
        p->w.input().InjectKey(k, false);
        p->frames(1);
    }
    std::unique_ptr<pila::Pila> p;
};

TEST_F(StackInterface, TheActionButtonTouchesWhatIsInViewAndRestsHalfASecond) {
    ASSERT_TRUE(shown("btn_action"));
    ui()->OnClickAction();
    EXPECT_FALSE(shown("btn_action"));
    EXPECT_EQ(pl()->objectOnHand.get(), p->get<TakeableObject>("cup"));
    EXPECT_FALSE(pl()->canCheckAction);
    auto touches = deTipo("touch");
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0]["object"], "cup");
    // 24 frames are 0.48 s, just short of the half second; the two after them bring it to 0.52 s.
    p->frames(24);
    EXPECT_FALSE(pl()->canCheckAction);
    p->frames(2);
    EXPECT_TRUE(pl()->canCheckAction) << "0.5 s later";
}

// Each condition is set alone and then lifted, so a refusal has one cause. The last release
// succeeds with nothing changed but isBaby.
TEST_F(StackInterface, ButtonsDoNothingWhileTheirPlayerCannotAct) {
    pl()->blocked = true;
    ui()->OnClickAction();
    ui()->OnClickStandUp();
    EXPECT_TRUE(deTipo("touch").empty());
    EXPECT_TRUE(pl()->standup);
    pl()->blocked = false;
    pl()->jumpActionEnabled = true;
    ui()->OnClickStandUp();
    EXPECT_TRUE(pl()->standup) << "the stand-up button is off while jumping is enabled";
    pl()->jumpActionEnabled = false;
    ui()->OnClickRelease();  // empty hand
    EXPECT_TRUE(deTipo("throw").empty());
    ui()->OnClickAction();
    p->get<PlayerMovementClimb>("switch")->isBaby = true;
    ui()->OnClickRelease();
    EXPECT_TRUE(pl()->hasObjectOnHand) << "no release in baby mode";
    p->get<PlayerMovementClimb>("switch")->isBaby = false;
    ui()->OnClickRelease();
    EXPECT_FALSE(pl()->hasObjectOnHand);
}

TEST_F(StackInterface, NothingEverInViewMakesTheActionButtonANoOp) {
    // Replaces the fixture's scene with one that has no cup, destroying the old one before the new
    // one is built.
    p.reset();
    p = std::make_unique<pila::Pila>();
    p->settle();
    ui()->OnClickAction();
    EXPECT_TRUE(deTipo("touch").empty());
    EXPECT_FALSE(pl()->canCheckAction);
}

TEST_F(StackInterface, TheStandUpPictureFollowsTheStance) {
    auto standing = std::make_shared<eng::Sprite>(), crawling = std::make_shared<eng::Sprite>();
    ui()->standupSprite = standing;
    ui()->crawlSprite = crawling;
    auto* image = p->get<eng::Image>("btn_standup");
    ui()->OnClickStandUp();
    EXPECT_EQ(image->sprite, crawling);
    ui()->OnClickStandUp();
    EXPECT_EQ(image->sprite, standing);
    // Changes the stance without the button: the picture must follow the player and not the
    // presses.
    pl()->UpdateStandUp(false);
    EXPECT_EQ(image->sprite, crawling);
}

TEST_F(StackInterface, ReleaseFacingALowCeilingShowsTheMessageAndKeepsTheObject) {
    ui()->OnClickAction();
    glm::vec3 c = p->obj("camera")->transform()->position();
    // A surface 0.35 m in front of the camera: within twice the object's size of 0.2 m.
    p->add(json::array({pila::Box("shelf", {c.x, c.y, c.z + 0.4f}, {2, 2, 0.1f})}));
    p->frames(1);
    ui()->OnClickRelease();
    EXPECT_TRUE(pl()->hasObjectOnHand);
    EXPECT_EQ(messages(), std::vector<std::string>{"There is no room to let go of it here."});
    EXPECT_TRUE(shown("msg_box"));
    // The shelf is 0.1 m deep, so its near face is now at 0.5 - 0.05 = 0.45 m, beyond the limit of
    // 2 x 0.2 = 0.4 m that 0.35 m fell short of.
    p->obj("shelf")->transform()->setPosition({c.x, c.y, c.z + 0.5f});
    p->frames(1);
    ui()->OnClickRelease();
    EXPECT_FALSE(pl()->hasObjectOnHand) << "0.45 m away leaves room";
}

TEST_F(StackInterface, AMessageHidesFiveSecondsAfterTheLastOne) {
    p->messages()->ShowMessage("one");
    EXPECT_TRUE(shown("msg_box"));
    EXPECT_EQ(p->get<eng::Text>("msg_text")->text, "one");
    p->frames(150);  // 3 s
    p->messages()->ShowMessage("two");
    // The first message would have hidden the box 2 s, or 100 frames, after the second appeared,
    // so 200 frames go well past that moment.
    p->frames(200);  // 4 s after the second
    EXPECT_TRUE(shown("msg_box")) << "the first message's hide was cancelled";
    // 251 frames make 5.02 s, one frame past the limit. The 0.021 below likewise allows for that
    // one frame.
    p->frames(51);
    EXPECT_FALSE(shown("msg_box"));
    EXPECT_EQ(messages(), (std::vector<std::string>{"one", "two"}));
    auto hidden = deTipo("message_hidden");
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_NEAR(hidden[0]["t"].get<double>() - deTipo("message")[1]["t"].get<double>(), 5.0, 0.021);
}

TEST_F(StackInterface, DesktopKeysPressTheButtonsOnlyInDesktopPlay) {
    key("e");
    EXPECT_FALSE(pl()->hasObjectOnHand) << "touch play ignores keys";
    p->movement()->pc = true;
    key("e");
    EXPECT_TRUE(pl()->hasObjectOnHand);
    key("c");
    EXPECT_FALSE(pl()->standup);
    key("g");
    EXPECT_FALSE(pl()->hasObjectOnHand);
    EXPECT_EQ(deTipo("throw").size(), 1u);
    // Moves the cup out of view. The 30 frames are 0.6 s, longer than the button's half-second
    // rest, so the rest cannot be what stops the next press.
    p->obj("cup")->transform()->setPosition({10, 0.3f, 10});
    p->frames(30);
    key("e");  // nothing in view any more: the button is hidden
    EXPECT_EQ(deTipo("touch").size(), 1u);
}

TEST_F(StackInterface, TheOnScreenButtonsAreWiredToTheirPresses) {
    auto& system = p->w.system<eng::UISystem>();
    // Clicks the middle of the button's rectangle on screen through the UI system, which returns
    // the object hit. A wrong result would mean that something else lies over the button there.
    auto click = [&](const std::string& id) {
        auto* box = p->get<eng::RectTransform>(id);
        return system.ClickAt(box->screenRect().center());
    };
    EXPECT_EQ(click("btn_action"), p->obj("btn_action"));
    EXPECT_TRUE(pl()->hasObjectOnHand);
    p->frames(1);
    EXPECT_EQ(click("btn_standup"), p->obj("btn_standup"));
    EXPECT_FALSE(pl()->standup);
    EXPECT_EQ(click("btn_release"), p->obj("btn_release"));
    EXPECT_FALSE(pl()->hasObjectOnHand);
}

}  // namespace
