// The window's events as the world's input: key names, the mouse from the bottom left, typed
// text, the mouse as finger 0, and closing.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "GLContext.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "support/TempFolder.h"

using namespace eng;
using namespace testgl;

namespace {

// Pushes SDL events into the queue and checks what the world's input makes of them. The fixture's
// helpers build the events; a step then hands the queue to the world and runs one frame, and only
// after that is the input worth reading. The recording test sends events the same way with a
// recorder attached, then plays the written script into a second world and compares the two frame
// by frame. Key names and frame pacing are tested on their own, with no window involved.
TEST(WindowKeys, SdlKeysGetTheEngineNames) {
    const std::pair<int, const char*> table[] = {
        {SDLK_a, "a"},           {SDLK_z, "z"},           {SDLK_0, "0"},         {SDLK_9, "9"},
        {SDLK_SPACE, "space"},   {SDLK_ESCAPE, "escape"}, {SDLK_RETURN, "return"}, {SDLK_TAB, "tab"},
        {SDLK_LSHIFT, "left shift"}, {SDLK_RSHIFT, "right shift"}, {SDLK_LCTRL, "left ctrl"},
        {SDLK_UP, "up"},         {SDLK_DOWN, "down"},     {SDLK_LEFT, "left"},   {SDLK_RIGHT, "right"},
        {SDLK_F1, "f1"},         {SDLK_F12, "f12"},       {SDLK_BACKSPACE, "backspace"}};
    for (auto [code, name] : table) EXPECT_EQ(KeyNameForSdl(code), name) << code;
}

class WindowEvents : public RenderTest {
protected:
    void Push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        // SDL answers 1 when the event was queued, 0 when a filter dropped it and a negative
        // number on error, so only 1 will do. A failure here leaves this helper, not the test that
        // called it.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void Key(SDL_Keycode k, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        // SDL marks the presses it repeats for a held key with this field.
        e.key.repeat = repeat ? 1 : 0;
        Push(e);
    }
    // Coordinates are SDL's, in window units from the top left.
    void Button(int x, int y, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    void Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        Push(e);
    }
    // One frame with the window's events.
    bool Step() {
        // Events go in before the frame, so that frame sees them. The answer is false once the
        // window was asked to close.
        bool open = Window()->PumpEvents(*world);
        world->Frame(1 / 60.f);
        return open;
    }
    void SetUp() override {
        RenderTest::SetUp();
        if (!world) return;
        // Pumping first brings waiting system events into the queue, where the flush drops them;
        // the other way round they would turn up in the test's first step.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        size_ = Window()->windowSize();
    }
    glm::ivec2 size_{0};
};

TEST_F(WindowEvents, KeyPressesGiveDownHeldAndUpAndRepeatsAreIgnored) {
    Key(SDLK_w, true);
    ASSERT_TRUE(Step());
    InputState& in = world->input();
    EXPECT_TRUE(in.GetKeyDown("w"));
    EXPECT_TRUE(in.GetKey("w"));
    Key(SDLK_w, true, true);
    Step();
    // A press counts as down for one frame only, while GetKey stays true until the release.
    EXPECT_FALSE(in.GetKeyDown("w")) << "a held key's repeat counted as a new press";
    EXPECT_TRUE(in.GetKey("w"));
    Key(SDLK_w, false);
    Step();
    EXPECT_TRUE(in.GetKeyUp("w"));
    EXPECT_FALSE(in.GetKey("w"));
}

TEST_F(WindowEvents, MouseIsMeasuredFromTheBottomLeftAndTextArrives) {
    Motion(10, 8);
    Step();
    InputState& in = world->input();
    // Pixels per window unit, which is more than 1 on a high-density display; the world's mouse is
    // in pixels.
    glm::vec2 scale = glm::vec2(Window()->drawableSize()) / glm::vec2(size_);
    EXPECT_FLOAT_EQ(in.mousePosition().x, 10 * scale.x);
    // SDL counts y from the top, so it is turned over before scaling: in a window 48 high, 8 from
    // the top is 40 from the bottom.
    EXPECT_FLOAT_EQ(in.mousePosition().y, (size_.y - 8) * scale.y);
    Button(10, 8, true);
    Step();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.touchCount(), 0) << "no touches unless the mouse is asked to act as a finger";
    Button(10, 8, false);
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    // The letter takes two bytes in UTF-8 and has to arrive whole.
    SDL_strlcpy(t.text.text, "ñ", sizeof t.text.text);
    Push(t);
    Step();
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_EQ(in.inputString(), "ñ");
}

TEST_F(WindowEvents, LeftButtonActsAsFingerZeroWhenAsked) {
    rs().display.mouseAsTouch = true;
    InputState& in = world->input();
    Button(5, 5, true);
    Step();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0)->fingerId, 0);
    EXPECT_EQ(in.GetTouch(0)->phase, TouchPhase::Began);
    EXPECT_FALSE(in.GetMouseButton(0)) << "one press would reach the interface twice";
    Motion(15, 5);
    Step();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0)->phase, TouchPhase::Moved);
    Button(15, 5, false);
    Step();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0)->phase, TouchPhase::Ended);
    // An ended touch is shown for one frame and is gone in the next.
    Step();
    EXPECT_EQ(in.touchCount(), 0);

    // Switched off while the finger is down: it is lifted, not left hanging.
    Button(5, 5, true);
    Step();
    rs().display.mouseAsTouch = false;
    Step();
    ASSERT_EQ(in.touchCount(), 1);
    // No event was pushed for this step: turning the setting off is enough to cancel the finger.
    EXPECT_EQ(in.GetTouch(0)->phase, TouchPhase::Canceled);
    // The real release comes after the touch was cancelled and must not start or end another one.
    Button(5, 5, false);
    Step();
    Step();
    EXPECT_EQ(in.touchCount(), 0);
}

// What a frame's input shows, in one line.
std::string Seen(const InputState& in) {
    // One string per frame makes whole runs comparable and a mismatch readable. Flags print as
    // down, held, up, so a key just pressed reads "w110". Numbers are compared as printed, to the
    // stream's six digits.
    std::ostringstream o;
    for (const char* k : {"w", "left shift"}) o << k << in.GetKeyDown(k) << in.GetKey(k) << in.GetKeyUp(k) << ' ';
    for (int b = 0; b < 2; ++b)
        o << 'b' << b << in.GetMouseButtonDown(b) << in.GetMouseButton(b) << in.GetMouseButtonUp(b);
    o << " m" << in.mousePosition().x << ',' << in.mousePosition().y << " d" << in.mouseDelta().x << ','
      << in.mouseDelta().y << " wh" << in.mouseWheel() << " [" << in.inputString() << ']';
    for (const auto& t : in.touches())
        o << " t" << t.fingerId << '@' << t.position.x << ',' << t.position.y << 'p' << static_cast<int>(t.phase);
    return o.str();
}

TEST_F(WindowEvents, WhatTheWindowFeedsIsRecordedAsAScriptThatReplaysTheSameInput) {
    TempFolder tmp("window-record");
    const std::string path = tmp.file("rec.txt");
    std::vector<std::string> played;
    glm::ivec2 first{0};
    {
        InputRecorder rec(path, 3);
        Window()->SetRecorder(&rec);
        // The size before the resize further down, needed to check the script's first line.
        first = Window()->drawableSize();
        auto wheel = [&](int y) {
            SDL_Event e{};
            e.type = SDL_MOUSEWHEEL;
            e.wheel.y = y;
            Push(e);
        };
        auto text = [&](const char* t) {
            SDL_Event e{};
            e.type = SDL_TEXTINPUT;
            SDL_strlcpy(e.text.text, t, sizeof e.text.text);
            Push(e);
        };
        // Frame by frame: keys, the mouse, the wheel, typed text (a space), then the left button
        // as a finger pressed, dragged (the window resized meanwhile) and lifted.
        const std::function<void()> frames[] = {
            [&] {
                Key(SDLK_LSHIFT, true);
                Key(SDLK_w, true);
            },
            [&] {
                Motion(10, 8);
                Button(10, 8, true);
            },
            [&] {
                Button(12, 9, false);
                wheel(-2);
                // A lone space here and a # in the next frame must come through the script
                // unchanged.
                text(" ");
            },
            [&] {
                Key(SDLK_w, false);
                text("x#");
            },
            [&] {
                rs().display.mouseAsTouch = true;
                Button(20, 20, true);
            },
            [&] {
                Motion(25, 22);
                // The positions after this belong to another screen size, so the script has to
                // carry the change at the right moment.
                Window()->Resize({80, 60});
            },
            [&] {
                Button(30, 24, false);
                Key(SDLK_LSHIFT, false);
            },
            [] {},
        };
        double clock = 0;
        // The last entry is empty: it shows that what lasts one frame, such as the lifted finger,
        // also ends in the replay.
        for (auto& f : frames) {
            f();
            ASSERT_TRUE(Window()->PumpEvents(*world));
            // Dates what was just pumped with the time of this frame's end, the same sum the
            // replay passes to RunDue. The first is 1/60, written as 0.016666: cut, not rounded,
            // as 0.016667 would lie after the replay's first moment.
            rec.Stamp(clock + 1 / 60.0);
            world->Frame(1 / 60.f);
            clock += 1 / 60.0;
            played.push_back(Seen(world->input()));
        }
        // Unhooked before the block ends, since the window lives on and would keep a pointer to a
        // destroyed recorder.
        Window()->SetRecorder(nullptr);
        // The window is shared with other tests, so it gets its usual size back, and the pump
        // takes the resize events out of the queue.
        Window()->Resize({kWidth, kHeight});
        ASSERT_TRUE(Window()->PumpEvents(*world));
    }
    // One world at a time: the replay's takes the place of the recorded one.
    rs().DetachGL();
    world.reset();
    World again;
    InputScript script = InputScript::Load(path);
    double clock = 0;
    std::vector<std::string> replayed;
    // Runs as many frames as were recorded, with the same clock steps and with the input again
    // given before each frame.
    for (size_t i = 0; i < played.size(); ++i) {
        script.RunDue(again, clock + 1 / 60.0);
        again.Frame(1 / 60.f);
        clock += 1 / 60.0;
        replayed.push_back(Seen(again.input()));
    }
    EXPECT_EQ(replayed, played);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // The replay's screen has the sizes the window had, so its positions mean the same there.
    EXPECT_NE(text.str().find("0.016666 screen " + std::to_string(first.x) + " " + std::to_string(first.y)),
              std::string::npos)
        << text.str();
    EXPECT_NE(text.str().find(" screen 80 60\n"), std::string::npos) << text.str();
    // The second world never attached to GL, so this size can only come from the script.
    EXPECT_EQ(glm::ivec2(RenderSystem::of(again).display.width, RenderSystem::of(again).display.height),
              glm::ivec2(80, 60));
    // The drag is written as a touch and not as a mouse button, so the replay works without
    // turning mouseAsTouch on.
    EXPECT_NE(text.str().find("touch_down 0 "), std::string::npos) << text.str();
}

TEST_F(WindowEvents, ClosingTheWindowEndsTheRun) {
    // Shows that the window counts as open first, so the false below comes from the quit event.
    ASSERT_TRUE(Step());
    SDL_Event e{};
    e.type = SDL_QUIT;
    Push(e);
    EXPECT_FALSE(Step());
}

}  // namespace

namespace {
TEST(FramePacing, TargetFrameRateWaitsOnlyWithVerticalSyncOff) {
    FramePacer p;
    // The first call has no frame before it to measure from, so its result is left out of the sum.
    p.Next(-1, 0);
    // Lower bounds only: a loaded machine may be slower, never faster.
    double paced = p.Next(20, 0) + p.Next(20, 0);
    // At 20 frames a second each takes 0.05 s, so two take 0.1 s; 2 ms are allowed for the clock's
    // precision.
    EXPECT_GE(paced, 2 * 0.05 - 0.002);
    FramePacer q;
    double free = 0;
    for (int i = 0; i < 3; ++i) free += q.Next(20, 1);
    // Three frames held to 20 a second would take 0.15 s, so a shorter total shows that the pacer
    // did not wait.
    EXPECT_LT(free, 0.15) << "vertical sync on: the rate is left to the display";
}
}  // namespace
