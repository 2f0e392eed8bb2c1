// The input recorder: what it writes reads back through the script parser as the same input, in
// the same frames; typed text of any form survives; a path that cannot be written is refused
// clearly, by the recorder and by the executable.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/World.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "support/TempFolder.h"

using namespace eng;

namespace {
// A file that cannot be opened gives an empty string and no error, so a missing recording shows up
// as a text mismatch.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What a frame's input shows, in one line.
std::string seen(const InputState& in) {
    // For keys, "v" marks going down, "=" held and "^" going up, so a key just pressed and held
    // prints as "wv=". Numbers use the stream's default of six significant digits, and positions
    // are compared to that precision.
    std::ostringstream o;
    for (const char* k : {"w", "left shift", "space"})
        o << k << (in.GetKeyDown(k) ? "v" : "") << (in.GetKey(k) ? "=" : "") << (in.GetKeyUp(k) ? "^" : "") << ' ';
    for (int b = 0; b < 3; ++b)
        o << 'b' << b << in.GetMouseButtonDown(b) << in.GetMouseButton(b) << in.GetMouseButtonUp(b) << ' ';
    o << "m" << in.mousePosition().x << ',' << in.mousePosition().y << " d" << in.mouseDelta().x << ','
      << in.mouseDelta().y << " wh" << in.mouseWheel();
    for (const auto& t : in.touches())
        o << " t" << t.fingerId << '@' << t.position.x << ',' << t.position.y << " d" << t.deltaPosition.x << ','
          << t.deltaPosition.y << " p" << static_cast<int>(t.phase);
    o << " [" << in.inputString() << ']';
    return o.str();
}
}  // namespace

class Grabacion : public ::testing::Test {
protected:
    // Must stay above the path, which is built from it: members are initialised in the order they
    // are declared.
    TempFolder tmp{"recorder"};
    std::string path = tmp.file("rec.txt");

    // Frames of uneven length (as a window's are), with the events fed before frame i by feed(i).
    template <class Feed>
    std::vector<std::string> record(int frames, Feed feed) {
        World w;
        InputRecorder rec(path, 7);
        std::vector<std::string> out;
        double clock = 0;
        for (int i = 0; i < frames; ++i) {
            // Frame lengths repeat as about 16.7, 20.4 and 24.1 ms. The replay uses the same
            // formula, without which events could fall in other frames.
            double dt = 1.0 / 60 + (i % 3) * 0.0037;
            feed(rec, w.input(), i);
            // Called after the events and before the frame, so they carry the end time of the
            // frame that shows them. The replay asks for what is due at that same time.
            rec.Stamp(clock + dt);
            w.Frame(static_cast<float>(dt));
            clock += dt;
            out.push_back(seen(w.input()));
        }
        return out;
    }
    std::vector<std::string> replay(int frames) {
        World w;
        InputScript s = InputScript::Load(path);
        std::vector<std::string> out;
        double clock = 0;
        for (int i = 0; i < frames; ++i) {
            double dt = 1.0 / 60 + (i % 3) * 0.0037;
            // Written times are rounded down, so an event is never later than the clock value it
            // came from and is due in its own frame. The loss is under a microsecond, far too
            // little to reach the frame before.
            s.RunDue(w, clock + dt);
            w.Frame(static_cast<float>(dt));
            clock += dt;
            out.push_back(seen(w.input()));
        }
        return out;
    }
};

TEST_F(Grabacion, ARecordingReplaysToTheSameInputInEveryFrame) {
    auto feed = [](InputRecorder& r, InputState& in, int i) {
        switch (i) {
            case 1:
                r.Key(in, "left shift", true);
                r.Key(in, "w", true);
                break;
            case 2:
                r.Key(in, "space", true);
                r.Key(in, "space", false);
                break;  // a tap within one frame
            case 4:
                r.MouseMove(in, {640.25f, 359.1f});
                r.MouseButton(in, 0, true);
                break;
            case 5:
                // One third has no exact decimal form, so this tests that the position is written
                // with enough digits.
                r.MouseMove(in, {1.0f / 3, 700});
                r.MouseButton(in, 0, false);
                r.Wheel(in, -1.5f);
                break;
            case 6:
                r.MouseDelta(in, {5.125f, -0.3f});
                r.Text(in, "a b");
                break;
            case 7:
                // The finger begins and ends in different places within one frame, so both events
                // get the same time and only their order in the file separates them.
                r.Touch(in, 2, {100, 200}, TouchPhase::Began);
                r.Touch(in, 2, {130, 210}, TouchPhase::Ended);
                break;
            case 9:
                r.Touch(in, 3, {10, 20}, TouchPhase::Began);
                break;
            case 10:
                r.Touch(in, 3, {12.5f, 20}, TouchPhase::Moved);
                r.Key(in, "w", false);
                break;
            case 11:
                r.Touch(in, 3, {15, 21}, TouchPhase::Canceled);
                break;
            case 12:
                r.Touch(in, 4, {1, 1}, TouchPhase::Began);
                r.MouseButton(in, 1, true);
                break;
            case 14:
                // Left shift, the second mouse button and finger 4 are still down here, so one
                // call has to end a key, a button and a touch.
                r.ReleaseAll(in);
                break;  // the window lost the focus
            default:
                break;
        }
    };
    // The last event comes in frame 14. The two frames after it check that nothing stays held or
    // comes back.
    auto recorded = record(17, feed);
    auto replayed = replay(17);
    EXPECT_EQ(replayed, recorded);
    // Recorded only when something happened, and replayable with the seed it names.
    std::string text = readFile(path);
    EXPECT_EQ(text.find("# Input recorded at the window. Replay: --script " + path + " --seed 7\n"), 0u) << text;
    // One header line and one for each call in the feed: 19 up to frame 12, then a single line for
    // releasing everything, however much was held.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 20) << text;
}

TEST_F(Grabacion, TypedTextOfEveryFormReadsBackAsTyped) {
    // Blanks, comment signs, quotes, a tab and characters outside ASCII are what a line format
    // split at spaces could lose or misread.
    const std::string texts[] = {"hola", " ", "two  spaces ", "#", "a # b", "\"quoted\"", "tab\there", "ñ€", "x#"};
    {
        // The inner block ends the recorder's life before the file is loaded, so everything it
        // wrote is there to read.
        World w;
        InputRecorder rec(path, 1);
        for (size_t i = 0; i < std::size(texts); ++i) {
            rec.Text(w.input(), texts[i]);
            rec.Stamp(i + 1.0);
        }
    }
    InputScript s = InputScript::Load(path);
    World w;
    for (size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(texts[i]);
        // Each text has its own whole second, so only one falls due per turn and each frame shows
        // just its own text.
        s.RunDue(w, i + 1.0);
        w.Frame(1);
        EXPECT_EQ(w.input().inputString(), texts[i]);
    }
    EXPECT_TRUE(s.finished());
}

TEST(ScriptTimes, RoundedDownToTheMicrosecondWithoutTrailingZeros) {
    // Rounding to nearest would turn 1/60 into 0.016667, later than the moment it stands for. The
    // last case has no exact binary form and must still keep its final digit.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {2, "2"},
        {0.35000000000000003, "0.35"},
        {1.0 / 60, "0.016666"},
        {12.5000009, "12.5"},
        {3600.000001, "3600.000001"},
    };
    for (auto [t, text] : cases) EXPECT_EQ(ScriptTime(t), text) << t;
}

TEST(ScriptTouches, AFingerLiftedWithoutAPlaceLiftsWhereItWasLastPut) {
    // Down, moved and up at one time: the lift is where the move took it, not the origin.
    World w;
    InputScript s = InputScript::Parse("0 touch_down 1 100 200\n0 touch_move 1 120 210\n0 touch_up 1\n", "t");
    // All three commands are due before the first frame, yet the lift is checked after the second,
    // where the finger must still be listed once.
    s.RunDue(w, 0);
    w.Frame(0.01f);
    w.Frame(0.01f);
    ASSERT_EQ(w.input().touchCount(), 1);
    EXPECT_EQ(w.input().GetTouch(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(w.input().GetTouch(0)->position, glm::vec2(120, 210));
    EXPECT_EQ(w.input().GetTouch(0)->deltaPosition, glm::vec2(0, 0));

    // A lift takes a full place or none: one coordinate or three are refused. So are a quote left
    // open and a word after the closing quote.
    for (const char* bad : {"0 touch_up 1 5", "0 touch_cancel 1 5 6 7", "0 text \"unclosed", "0 text \"1\" 2"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(InputScript::Parse(bad, "t"), ScriptError);
    }
}

TEST(RecorderPath, AnUnwritablePathIsRefusedNamingItAndTheReason) {
    TempFolder tmp("recorder-path");
    const std::string missing = tmp.str() + "/no/such/folder/rec.txt";
    try {
        InputRecorder r(missing, 1);
        // Reached only if the constructor does not throw. It records the failure without throwing,
        // so the handler below is not entered.
        ADD_FAILURE() << "a recording in a missing folder";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "cannot write the recording '" + missing + "': No such file or directory");
    }

    // The executable stops before its first frame; --record with --headless is a usage error.
    auto run = [&](const std::string& args, int* code) {
        std::string out;
        // The command goes through a shell, and 2>&1 joins the error output to the normal one,
        // which is all the pipe carries.
        FILE* p = popen((std::string(TEST_GAME_EXE) + " --content " TEST_CONTENT_DIR " --data-dir " + tmp.str() +
                         " --frames 2 " + args + " 2>&1")
                            .c_str(),
                        "r");
        std::array<char, 4096> buf{};
        while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
        // Returns a wait status, not the exit code. A program ended by a signal has no exit code
        // and is reported as -1.
        int st = pclose(p);
        *code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        return out;
    };
    int code = 0;
    // The path given is the folder itself, which exists but cannot be opened as a file, so the
    // reason differs from the missing folder above.
    std::string err = run("--record " + tmp.str(), &code);
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("game: cannot write the recording '" + tmp.str() + "': Is a directory"), std::string::npos)
        << err;
    err = run("--headless --record " + tmp.file("r.txt"), &code);
    // The exit code tells the two failures apart: 2 for options that do not go together, 1 for a
    // recording that could not be opened.
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("--record records the window's input: not with --headless"), std::string::npos) << err;
}
