// The touch controls of the first-person player, driven by fingers through the UI routing:
// the movement stick, the look pad, the buttons; and the desktop pointer lock around pauses.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/player/FP_Button.h"
#include "game/player/FP_Input.h"
#include "game/player/FP_Joystick.h"
#include "game/player/FP_Lookpad.h"
#include "game/player/lockcusorState.h"

namespace {

// A 1280 x 720 overlay canvas; boxes are centred on a screen point.
struct Pantalla {
    eng::World w;
    eng::SceneObject* lienzo = nullptr;
    Pantalla() {
        w.system<eng::UISystem>();
        lienzo = w.CreateObject("Canvas");
        lienzo->AddComponent<eng::RectTransform>();
        lienzo->AddComponent<eng::Canvas>();
    }
    // A box without padre hangs from the canvas with its anchors at the corner (0, 0), so centro
    // is a screen point. With padre the anchors sit at the parent's middle and centro becomes an
    // offset from there: the knob's {0, 0} rests on the centre of the stick.
    eng::SceneObject* caja(const std::string& nombre, glm::vec2 centro, glm::vec2 tam, eng::SceneObject* padre = nullptr) {
        auto* o = w.CreateObject(nombre, (padre ? padre : lienzo)->transform());
        auto* rt = o->AddComponent<eng::RectTransform>();
        rt->anchorMin = rt->anchorMax = padre ? glm::vec2(0.5f) : glm::vec2(0);
        rt->anchoredPosition = centro;
        rt->sizeDelta = tam;
        return o;
    }
    // Injects the touch and runs one frame, so the UI has delivered the event before the caller
    // checks anything. Every call therefore costs a frame of dt, which matters to states that last
    // a single frame.
    void dedo(int id, glm::vec2 p, eng::TouchPhase fase, float dt = 0.02f) {
        w.input().InjectTouch(id, p, fase);
        w.Frame(dt);
    }
};

struct Palanca : Pantalla {
    // Both the centre of the box and the origin of the tests' finger positions, so whatever is
    // added to it is the drag offset in pixels.
    static constexpr glm::vec2 kCentro{300, 200};
    FP_Joystick* j = nullptr;
    eng::CanvasGroup* grupo = nullptr;
    Palanca() {
        auto* fondo = caja("Joystick", kCentro, {200, 200});
        fondo->AddComponent<eng::Image>();
        grupo = fondo->AddComponent<eng::CanvasGroup>();
        j = fondo->AddComponent<FP_Joystick>();
        // The pair is idle alpha, then pressed alpha; the tests below expect 0.9 under a finger
        // and 0.4 once the knob is home.
        j->colorAlpha = {0.4f, 0.9f};
        auto* knob = caja("Knob", {0, 0}, {60, 60}, fondo);
        // The knob lies over the background, which carries the FP_Joystick. As a raycast target it
        // would catch the finger in its place.
        knob->AddComponent<eng::Image>()->raycastTarget = false;
        j->stick = knob->GetComponent<eng::RectTransform>();
        j->_canvas = lienzo->GetComponent<eng::RectTransform>();
        w.Frame(0.02f);
    }
};

}  // namespace

TEST(Palanca, TheKnobStopsAtTheDragRadiusAndCoordinatesLieInTheUnitDisc) {
    Palanca p;
    p.dedo(1, Palanca::kCentro, eng::TouchPhase::Began);
    EXPECT_TRUE(p.j->IsPressed());
    EXPECT_FLOAT_EQ(p.grupo->alpha, 0.9f) << "the pressed alpha";
    // The drag radius is 65 pixels, so 130 is twice as far as the knob may go: it stops at 65, and
    // 65 / 65 gives the coordinate 1.
    p.dedo(1, Palanca::kCentro + glm::vec2(130, 0), eng::TouchPhase::Moved);
    EXPECT_NEAR(p.j->stick->anchoredPosition.x, 65.0f, 1e-3f);
    EXPECT_NEAR(p.j->stick->anchoredPosition.y, 0.0f, 1e-3f);
    EXPECT_NEAR(p.j->Coordinates().x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.j->Coordinates().y, 0.0f, 1e-5f);
    // Half the radius, inside the disc, passes unclamped: 32.5 / 65 = 0.5.
    p.dedo(1, Palanca::kCentro + glm::vec2(0, 32.5f), eng::TouchPhase::Moved);
    EXPECT_NEAR(p.j->Coordinates().x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.j->Coordinates().y, 0.5f, 1e-5f);
    // The stick's pair lands on the ground plane: x stays x, the stick's y becomes z, and the
    // height is 0.
    EXPECT_EQ(p.j->MoveInput(), glm::vec3(p.j->Coordinates().x, 0, p.j->Coordinates().y));
    // A finger far outside the stick still drags it (the stick keeps the drag), along its direction.
    p.dedo(1, Palanca::kCentro + glm::vec2(-300, -400), eng::TouchPhase::Moved);
    // The offset (-300, -400) is 500 long, so its direction is (-0.6, -0.8). Clamping shortens the
    // vector as a whole; clamping the axes one by one would give (-1, -1), which is longer than 1.
    EXPECT_NEAR(glm::length(p.j->Coordinates()), 1.0f, 1e-5f);
    EXPECT_NEAR(p.j->Coordinates().x, -0.6f, 1e-4f);
}

// A scene listener of the stick: a method that takes the pair.
class OyentePalanca : public eng::Component {
public:
    std::vector<glm::vec2> recibidas;
    void Apuntar(glm::vec2 c) { recibidas.push_back(c); }
};
// The persistent call below finds its target by the strings "OyentePalanca" and "Apuntar", so the
// method has to be registered under that very name.
ENG_REGISTER(OyentePalanca) { r.method("Apuntar", &OyentePalanca::Apuntar); }

TEST(Palanca, ItsEventsCarryBothCoordinates) {
    Palanca p;
    std::vector<glm::vec2> inicio, movimiento;
    // Listeners added in code get the payload as an eng::Value and unpack the pair themselves,
    // while the registered method receives a plain vec2.
    p.j->OnStartJoystickMovement.AddListener([&](const eng::Value& v) { inicio.push_back(v.asVec2()); });
    p.j->OnJoystickMovement.AddListener([&](const eng::Value& v) { movimiento.push_back(v.asVec2()); });
    auto* oyente = p.w.CreateObject("oyente")->AddComponent<OyentePalanca>();
    // The entry holds target, component type, method name and an empty argument. The method still
    // receives the coordinates, so the event's own payload reaches it when no fixed argument is
    // set.
    p.j->OnJoystickMovement.persistent.push_back(
        {eng::Ref<eng::SceneObject>(oyente->object()), "OyentePalanca", "Apuntar", {}});
    // The finger lands off centre, and the start event already carries that offset: 32.5 / 65 =
    // 0.5. The press itself raises no movement event, since movimiento holds one entry after the
    // drag that follows.
    p.dedo(1, Palanca::kCentro + glm::vec2(0, 32.5f), eng::TouchPhase::Began);
    p.dedo(1, Palanca::kCentro + glm::vec2(39, 52), eng::TouchPhase::Moved);  // 65 long: the rim
    // ASSERT rather than EXPECT, because the next lines index element 0 and an empty vector must
    // stop the test here.
    ASSERT_EQ(inicio.size(), 1u);
    EXPECT_NEAR(inicio[0].x, 0.0f, 1e-5f);
    EXPECT_NEAR(inicio[0].y, 0.5f, 1e-5f);
    ASSERT_EQ(movimiento.size(), 1u);
    EXPECT_NEAR(movimiento[0].x, 0.6f, 1e-4f);
    EXPECT_NEAR(movimiento[0].y, 0.8f, 1e-4f);
    ASSERT_EQ(oyente->recibidas.size(), 1u);
    EXPECT_NEAR(oyente->recibidas[0].y, 0.8f, 1e-4f) << "a method of the scene gets the pair too";
}

TEST(Palanca, AfterReleaseTheKnobIsNearlyCentredInOneStepAndCentredSoonAfter) {
    Palanca p;
    p.dedo(1, Palanca::kCentro, eng::TouchPhase::Began);
    p.dedo(1, Palanca::kCentro + glm::vec2(0, 130), eng::TouchPhase::Moved);
    ASSERT_NEAR(p.j->Coordinates().y, 1.0f, 1e-5f);
    int evFin = 0;
    p.j->OnEndJoystickMovement.AddListener([&](const eng::Value&) { ++evFin; });
    // The finger lifts far from the centre, at full deflection, so the knob has the whole radius
    // to travel back. The end event fires once, in the frame of the release.
    p.dedo(1, Palanca::kCentro + glm::vec2(0, 130), eng::TouchPhase::Ended);
    EXPECT_FALSE(p.j->IsPressed());
    EXPECT_EQ(evFin, 1);
    // Both bounds matter: under 0.03 the player practically stops in one step, and above 0 shows
    // that the knob eases home instead of jumping as it does on a reset.
    EXPECT_LT(glm::length(p.j->Coordinates()), 0.03f) << "first physics step after the release";
    EXPECT_GT(glm::length(p.j->Coordinates()), 0.0f);
    for (int i = 0; i < 4; ++i) p.w.Frame(0.02f);
    // An exact comparison: the return has to finish on the centre itself, not merely come closer
    // to it, and clear returningToCentre when it does.
    EXPECT_EQ(p.j->Coordinates(), glm::vec2(0));
    EXPECT_FALSE(p.j->returningToCentre);
    EXPECT_FLOAT_EQ(p.grupo->alpha, 0.4f) << "the idle alpha";
}

TEST(Palanca, ADisabledStickIsHiddenAndRefusesTouchesButKeepsItsLastCoordinates) {
    Palanca p;
    p.dedo(1, Palanca::kCentro, eng::TouchPhase::Began);
    p.dedo(1, Palanca::kCentro + glm::vec2(130, 0), eng::TouchPhase::Moved);
    // Disabled while finger 1 still holds it at the rim. The frame after it lets the group take
    // its hidden state before the checks.
    p.j->Enable(false);
    p.w.Frame(0.02f);
    EXPECT_FLOAT_EQ(p.grupo->alpha, 0.0f);
    // Alpha 0 alone only hides a group. With blocksRaycasts off as well, the finger tried later
    // passes through the invisible stick.
    EXPECT_FALSE(p.grupo->blocksRaycasts);
    EXPECT_FALSE(p.grupo->interactable);
    EXPECT_NEAR(p.j->Coordinates().x, 1.0f, 1e-5f) << "still answers until the knob is back";
    p.dedo(1, Palanca::kCentro + glm::vec2(130, 0), eng::TouchPhase::Ended);
    // Five frames are enough for the knob to get home, so the zero coordinates checked after
    // finger 2 show that this finger moved nothing.
    for (int i = 0; i < 5; ++i) p.w.Frame(0.02f);
    // A new finger on the hidden stick goes through it.
    p.dedo(2, Palanca::kCentro + glm::vec2(20, 20), eng::TouchPhase::Began);
    EXPECT_FALSE(p.j->IsPressed());
    EXPECT_EQ(p.j->Coordinates(), glm::vec2(0));
    p.dedo(2, Palanca::kCentro + glm::vec2(20, 20), eng::TouchPhase::Ended);
    p.j->Enable(true);
    // The enabled state needs a frame to reach the group, otherwise finger 3 could still meet a
    // group that lets touches through.
    p.w.Frame(0.02f);
    p.dedo(3, Palanca::kCentro + glm::vec2(20, 0), eng::TouchPhase::Began);
    EXPECT_TRUE(p.j->IsPressed()) << "enabled again, it takes touches";
}

TEST(Palanca, ASecondFingerOnTheStickNeitherMovesNorReleasesIt) {
    Palanca p;
    p.dedo(1, Palanca::kCentro, eng::TouchPhase::Began);
    p.dedo(1, Palanca::kCentro + glm::vec2(0, 65), eng::TouchPhase::Moved);
    // Finger 2 lands 50 pixels left of the centre, well within the 200 pixel box, so it really
    // hits the stick and is turned down because finger 1 holds it.
    p.dedo(2, Palanca::kCentro + glm::vec2(-50, 0), eng::TouchPhase::Began);
    p.dedo(2, Palanca::kCentro + glm::vec2(-90, 0), eng::TouchPhase::Moved);
    EXPECT_NEAR(p.j->Coordinates().y, 1.0f, 1e-5f) << "the first finger keeps the stick";
    EXPECT_NEAR(p.j->Coordinates().x, 0.0f, 1e-5f);
    // A release counts only from the finger that holds the stick. Were any release accepted, the
    // player would stop while the first thumb is still down.
    p.dedo(2, Palanca::kCentro + glm::vec2(-90, 0), eng::TouchPhase::Ended);
    EXPECT_TRUE(p.j->IsPressed());
    EXPECT_NEAR(p.j->Coordinates().y, 1.0f, 1e-5f);
    p.dedo(1, Palanca::kCentro + glm::vec2(0, 65), eng::TouchPhase::Ended);
    EXPECT_FALSE(p.j->IsPressed());
    for (int i = 0; i < 5; ++i) p.w.Frame(0.02f);
    // Finger 3 shows that the hold ended with finger 1: it presses halfway to the rim and reads
    // 32.5 / 65 = 0.5 at once.
    p.dedo(3, Palanca::kCentro + glm::vec2(32.5f, 0), eng::TouchPhase::Began);
    EXPECT_TRUE(p.j->IsPressed()) << "free again for the next finger";
    EXPECT_NEAR(p.j->Coordinates().x, 0.5f, 1e-4f);
}

TEST(Palanca, SwitchedOffUnderAFingerItIsFreeForTheNextFingerWhenBack) {
    Palanca p;
    p.dedo(1, Palanca::kCentro, eng::TouchPhase::Began);
    p.dedo(1, Palanca::kCentro + glm::vec2(65, 0), eng::TouchPhase::Moved);
    // The release that follows happens while the object is inactive, so the stick cannot count on
    // hearing it. It has to let go of the finger on being switched off, or finger 2 would be
    // refused like any second finger.
    p.j->object()->SetActive(false);  // a death scene hides the controls
    p.dedo(1, Palanca::kCentro + glm::vec2(65, 0), eng::TouchPhase::Ended);
    p.j->object()->SetActive(true);
    for (int i = 0; i < 5; ++i) p.w.Frame(0.02f);
    EXPECT_EQ(p.j->Coordinates(), glm::vec2(0));
    p.dedo(2, Palanca::kCentro + glm::vec2(0, 32.5f), eng::TouchPhase::Began);
    EXPECT_TRUE(p.j->IsPressed());
    EXPECT_NEAR(p.j->Coordinates().y, 0.5f, 1e-4f);
}

TEST(Palanca, ResetPutsTheKnobBackAtOnce) {
    Palanca p;
    p.dedo(1, Palanca::kCentro, eng::TouchPhase::Began);
    p.dedo(1, Palanca::kCentro + glm::vec2(40, 0), eng::TouchPhase::Moved);
    // No frame runs between the call and the check, so the reset does its work within the call,
    // even with the finger still down and the knob 40 pixels out.
    p.j->ReseteaarJoystick();
    EXPECT_EQ(p.j->Coordinates(), glm::vec2(0));
}

namespace {
struct Almohadilla : Pantalla {
    FP_Lookpad* pad = nullptr;
    Almohadilla() {
        // The pad spans x from 550 to 1250 over the full height of 720, so all the fingers and
        // pointer positions used below fall on it.
        auto* o = caja("LookPad", {900, 360}, {700, 720});
        o->AddComponent<eng::Image>();
        o->AddComponent<eng::EventTrigger>();
        o->AddComponent<eng::CanvasGroup>();
        pad = o->AddComponent<FP_Lookpad>();
        w.Frame(1 / 60.f);
    }
};
}  // namespace

TEST(LookPad, ItIsInvisibleAndAFingerDragGivesItsMovementInPixels) {
    Almohadilla a;
    // Only the drawing is gone: the next touch still presses the pad, unlike the disabled stick,
    // which also stops blocking raycasts.
    EXPECT_FLOAT_EQ(a.pad->GetComponent<eng::CanvasGroup>()->alpha, 0.0f);
    a.dedo(1, {800, 300}, eng::TouchPhase::Began, 1 / 60.f);
    EXPECT_TRUE(a.pad->IsPressed());
    a.dedo(1, {812, 300}, eng::TouchPhase::Moved, 1 / 60.f);
    a.dedo(1, {824, 305}, eng::TouchPhase::Moved, 1 / 60.f);
    // The look is the movement of the last frame, not of the whole drag: from (812, 300) to (824,
    // 305) is (12, 5), while the total from the start would be 24 in x.
    EXPECT_NEAR(a.pad->LookInput().x, 12.0f, 1e-3f);
    EXPECT_NEAR(a.pad->LookInput().y, 5.0f, 1e-3f);
    a.dedo(1, {824, 305}, eng::TouchPhase::Stationary, 1 / 60.f);
    EXPECT_EQ(a.pad->LookInput(), glm::vec2(0)) << "a resting finger gives nothing";
    a.dedo(1, {824, 305}, eng::TouchPhase::Ended, 1 / 60.f);
    EXPECT_FALSE(a.pad->IsPressed());
    EXPECT_EQ(a.pad->touchInput, glm::vec2(0));
}

TEST(LookPad, ASecondFingerDoesNotMoveTheLookAndATapLeavesThePadUsable) {
    Almohadilla a;
    a.dedo(1, {800, 300}, eng::TouchPhase::Began, 1 / 60.f);
    a.dedo(1, {810, 300}, eng::TouchPhase::Moved, 1 / 60.f);
    a.dedo(2, {1100, 600}, eng::TouchPhase::Began, 1 / 60.f);
    a.dedo(2, {1150, 650}, eng::TouchPhase::Moved, 1 / 60.f);
    // Finger 1 rested during this frame while finger 2 moved by (50, 50), so anything but zero
    // would come from the wrong finger.
    EXPECT_EQ(a.pad->LookInput(), glm::vec2(0)) << "the other finger is ignored";
    a.dedo(1, {813, 300}, eng::TouchPhase::Moved, 1 / 60.f);
    // Measured from finger 1's own last position: 813 - 810 = 3. The positions of finger 2 have
    // not replaced it.
    EXPECT_NEAR(a.pad->LookInput().x, 3.0f, 1e-3f);
    a.dedo(2, {1150, 650}, eng::TouchPhase::Ended, 1 / 60.f);
    EXPECT_TRUE(a.pad->IsPressed()) << "the other finger's end does not end the look";
    a.dedo(1, {813, 300}, eng::TouchPhase::Ended, 1 / 60.f);
    EXPECT_FALSE(a.pad->IsPressed());

    // A tap: down and up without a drag.
    a.dedo(3, {700, 400}, eng::TouchPhase::Began, 1 / 60.f);
    a.dedo(3, {700, 400}, eng::TouchPhase::Ended, 1 / 60.f);
    EXPECT_FALSE(a.pad->IsPressed());
    a.dedo(4, {700, 400}, eng::TouchPhase::Began, 1 / 60.f);
    a.dedo(4, {720, 400}, eng::TouchPhase::Moved, 1 / 60.f);
    EXPECT_NEAR(a.pad->LookInput().x, 20.0f, 1e-3f) << "the next finger looks";
}

TEST(LookPad, SwitchedOffUnderAFingerItIsFreeForTheNextFingerWhenBack) {
    Almohadilla a;
    a.dedo(1, {800, 300}, eng::TouchPhase::Began, 1 / 60.f);
    a.dedo(1, {820, 300}, eng::TouchPhase::Moved, 1 / 60.f);
    a.pad->object()->SetActive(false);
    // As with the stick, the finger ends while the pad is inactive, so being switched off must
    // itself forget the finger.
    a.dedo(1, {820, 300}, eng::TouchPhase::Ended, 1 / 60.f);
    a.pad->object()->SetActive(true);
    a.w.Frame(1 / 60.f);
    EXPECT_FALSE(a.pad->IsPressed());
    a.dedo(2, {700, 400}, eng::TouchPhase::Began, 1 / 60.f);
    a.dedo(2, {707, 400}, eng::TouchPhase::Moved, 1 / 60.f);
    EXPECT_NEAR(a.pad->LookInput().x, 7.0f, 1e-3f);
}

TEST(LookPad, TwelvePixelsInOneFrameGiveTwelveWhateverTheFrameTime) {
    // The list runs from frames shorter than a 0.02 s physics step to one as long as five, so a
    // look tied to either kind of time would miss 12 in some case.
    for (float dt : {1 / 144.f, 1 / 60.f, 1 / 30.f, 0.1f}) {
        SCOPED_TRACE(dt);
        Almohadilla a;
        // The handlers are called directly, with the same event data for press and drag, so the
        // pointer stays the same one and the offset is exactly (12, -3).
        eng::PointerEventData e;
        e.position = {700, 200};
        a.pad->OnPointerDown(e);
        EXPECT_TRUE(e.used);
        a.w.Frame(dt);
        e.position += glm::vec2(12, -3);
        a.pad->OnDrag(e);
        a.w.Frame(dt);
        EXPECT_NEAR(a.pad->LookInput().x, 12.0f, 1e-3f);
        EXPECT_NEAR(a.pad->LookInput().y, -3.0f, 1e-3f);
    }
}

TEST(LookPad, APausedFrameKeepsTheVelocityFinite) {
    Almohadilla a;
    eng::PointerEventData e;
    e.position = {700, 200};
    a.pad->OnPointerDown(e);
    a.w.Frame(1 / 60.f);
    // With timeScale 0 the scaled frame time is 0, and a velocity of 8 pixels over 0 s would be
    // infinite. Such a value in touchInput would reach the camera's rotation.
    a.w.time().timeScale = 0;
    e.position += glm::vec2(8, 0);
    a.pad->OnDrag(e);
    a.w.Frame(1 / 60.f);
    EXPECT_TRUE(std::isfinite(a.pad->touchInput.x));
    EXPECT_EQ(a.pad->LookInput(), glm::vec2(0));
}

namespace {
struct Boton : Pantalla {
    FP_Button* b = nullptr;
    eng::CanvasGroup* grupo = nullptr;
    Boton() {
        auto* o = caja("Run", {1100, 150}, {120, 120});
        o->AddComponent<eng::Image>();
        grupo = o->AddComponent<eng::CanvasGroup>();
        b = o->AddComponent<FP_Button>();
        w.Frame(1 / 60.f);
    }
};
}  // namespace

TEST(BotonTactil, PressAndReleaseEachPulseForOneFrame) {
    Boton t;
    EXPECT_FLOAT_EQ(t.grupo->alpha, 0.5f);
    t.dedo(4, {1100, 150}, eng::TouchPhase::Began, 1 / 60.f);
    EXPECT_TRUE(t.b->IsPressed());
    EXPECT_TRUE(t.b->OnPress());
    EXPECT_TRUE(t.b->Toggle());
    EXPECT_FLOAT_EQ(t.grupo->alpha, 1.0f);
    // The finger is still down, but this is the next frame: OnPress has dropped while IsPressed
    // holds.
    t.dedo(4, {1100, 150}, eng::TouchPhase::Stationary, 1 / 60.f);
    EXPECT_FALSE(t.b->OnPress()) << "one frame only";
    EXPECT_TRUE(t.b->IsPressed());
    t.dedo(4, {1100, 150}, eng::TouchPhase::Ended, 1 / 60.f);
    EXPECT_FALSE(t.b->IsPressed());
    EXPECT_TRUE(t.b->OnRelease());
    EXPECT_TRUE(t.b->Toggle()) << "the toggle stays until the next press";
    EXPECT_FLOAT_EQ(t.grupo->alpha, 0.5f);
    t.w.Frame(1 / 60.f);
    EXPECT_FALSE(t.b->OnRelease());
    // The second press flips the toggle back to false; the release in between left it alone.
    t.dedo(5, {1100, 150}, eng::TouchPhase::Began, 1 / 60.f);
    EXPECT_FALSE(t.b->Toggle());
}

TEST(BotonTactil, APausedFrameKeepsTheDragFinite) {
    Boton t;
    t.dedo(4, {1100, 150}, eng::TouchPhase::Began, 1 / 60.f);
    t.w.time().timeScale = 0;
    // The finger moves 30 pixels while time stands still, then rests for another paused frame.
    // Neither may leave an infinite or NaN velocity behind.
    t.dedo(4, {1130, 150}, eng::TouchPhase::Moved, 1 / 60.f);
    t.dedo(4, {1130, 150}, eng::TouchPhase::Stationary, 1 / 60.f);
    EXPECT_TRUE(std::isfinite(t.b->dragVelocity.x));
    EXPECT_EQ(t.b->MoveInput(), glm::vec2(0));
    t.w.time().timeScale = 1;
    t.dedo(4, {1140, 150}, eng::TouchPhase::Moved, 1 / 60.f);
    // Counted from where the finger was at the end of the pause: 1140 - 1130 = 10. The 30 pixels
    // dragged during the pause are not added.
    EXPECT_NEAR(t.b->MoveInput().x, 10.0f, 1e-3f) << "the drag reads right again after the pause";
}

TEST(BotonTactil, TheInputSwitchReadsTheButtonsOfItsRecord) {
    Boton t;
    auto* in = t.w.CreateObject("player")->AddComponent<FP_Input>();
    // One button fills three slots, so a single touch shows how each query reads it: run and
    // crouch while it is held, reload on the release.
    in->mobileInputs.runButton = t.b;
    in->mobileInputs.reloadButton = t.b;
    in->mobileInputs.crouchButton = t.b;
    EXPECT_FALSE(in->Run());
    EXPECT_FALSE(in->Jump()) << "an absent button answers false";
    t.dedo(4, {1100, 150}, eng::TouchPhase::Began, 1 / 60.f);
    EXPECT_TRUE(in->Run());
    EXPECT_TRUE(in->Crouch());
    EXPECT_FALSE(in->Reload());
    t.dedo(4, {1100, 150}, eng::TouchPhase::Ended, 1 / 60.f);
    EXPECT_TRUE(in->Reload()) << "reload is the release pulse";
    // The record has no stick and no look pad, and both queries then answer zero.
    EXPECT_EQ(in->MoveInput(), glm::vec3(0));
    EXPECT_EQ(in->LookInput(), glm::vec2(0));
}

TEST(BotonTactil, HeldButNotInteractableKeepsItsAlphaAndADynamicButtonFollowsTheFinger) {
    Boton t;
    t.b->Interactable = false;
    // A value that is neither the idle 0.5 nor the pressed 1.0, so any write to the alpha would
    // show. The press leaves it; the release sets the idle alpha all the same.
    t.grupo->alpha = 0.3f;
    t.dedo(4, {1100, 150}, eng::TouchPhase::Began, 1 / 60.f);
    EXPECT_FLOAT_EQ(t.grupo->alpha, 0.3f);
    t.dedo(4, {1100, 150}, eng::TouchPhase::Ended, 1 / 60.f);
    EXPECT_FLOAT_EQ(t.grupo->alpha, 0.5f);

    t.b->Dynamic = true;
    t.b->myCanvas = t.lienzo->GetComponent<eng::Canvas>();
    auto* rt = t.b->GetComponent<eng::RectTransform>();
    t.dedo(4, {1100, 150}, eng::TouchPhase::Began, 1 / 60.f);
    // The press was on the button's centre, so the centre itself should end under the finger.
    // Interactable is still false here and does not stop the button from following.
    t.dedo(4, {1000, 250}, eng::TouchPhase::Moved, 1 / 60.f);
    t.dedo(4, {1000, 250}, eng::TouchPhase::Stationary, 1 / 60.f);
    EXPECT_NEAR(rt->screenPosition().x, 1000.0f, 0.01f);
    EXPECT_NEAR(rt->screenPosition().y, 250.0f, 0.01f);
    t.dedo(4, {1000, 250}, eng::TouchPhase::Ended, 1 / 60.f);
    t.w.Frame(1 / 60.f);
    EXPECT_EQ(rt->anchoredPosition, glm::vec2(1100, 150)) << "back where it rests";
}

TEST(CursorLock, ThePauseKeyFreesThePointerUntilSomethingLocksIt) {
    eng::World w;
    auto* in = w.CreateObject("player")->AddComponent<FP_Input>();
    in->UseMobileInput = false;
    auto* l = w.CreateObject("lock")->AddComponent<lockcusorState>();
    w.Frame(1 / 60.f);
    l->lockCursos();
    EXPECT_TRUE(w.input().cursorLocked);
    EXPECT_TRUE(l->lockcurs);
    // One full tap: a frame with the key down and a frame with it up. Without the second, the next
    // call would find the key still held and give no new press.
    auto tecla = [&] {
        w.input().InjectKey("escape", true);
        w.Frame(1 / 60.f);
        w.input().InjectKey("escape", false);
        w.Frame(1 / 60.f);
    };
    tecla();
    EXPECT_FALSE(w.input().cursorLocked);
    EXPECT_TRUE(w.input().cursorVisible);
    tecla();
    EXPECT_FALSE(w.input().cursorLocked) << "stays free after the second press";
    l->lockCursos();
    w.Frame(1 / 60.f);
    EXPECT_TRUE(w.input().cursorLocked);
    EXPECT_FALSE(w.input().cursorVisible);

    // In touch play the key and the menu calls leave the pointer alone.
    in->UseMobileInput = true;
    // The pointer was locked just before, so a key that still worked would free it here.
    // UnlockCursos is ignored too, and lockcurs keeps agreeing with the real lock.
    tecla();
    EXPECT_TRUE(w.input().cursorLocked);
    l->UnlockCursos();
    EXPECT_TRUE(w.input().cursorLocked);
    EXPECT_TRUE(l->lockcurs);
}
