/*
 * Tests timed input scripts at two levels. Inside the test process, script text is parsed or
 * loaded and its due commands are run against a World, whose keys, components and trace records
 * are then compared. From outside, the game executable is started through a shell and judged by
 * its exit code and output: 2 for a bad command line, 3 for bad content, 0 for a finished run.
 * Trace output is read as one JSON record per line, so those runs send standard error elsewhere.
 * Further tests cover the seeded generator and the pointer delta.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "TestComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/input/InputScript.h"
#include "support/TempFolder.h"

using namespace eng;

namespace {
// Runs cmd through the shell, returns its standard output and stores its exit code in *code, which
// must not be null. Standard error is not captured unless the command redirects it, so callers
// settle that in the command text.
std::string run(const std::string& cmd, int* code) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    // pclose waits for the process and returns a wait status, not an exit code: for exit(3),
    // WEXITSTATUS picks the 3 out of it. A process ended by a signal has no exit code and gives
    // -1, which no test here expects.
    int st = pclose(p);
    *code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return out;
}
const std::string kData = TEST_SOURCE_DIR "/tests/engine/core/data";
}  // namespace

// A case passes when the error text contains the fragment, so the message may say more. Line
// numbers count from 1 and include comment lines: after "# ok" the bad time is on s.txt:2.
TEST(InputScript, BadLinesNameFileAndLine) {
    struct Case { const char* text; const char* mention; } cases[] = {
        {"0.5 fly away", "s.txt:1: unknown verb 'fly'"},
        {"# ok\nsoon key_down w", "s.txt:2: 'soon' is not a time"},
        {"1 key_down w\n0.5 key_up w", "s.txt:2: times must not go backwards"},
        {"1 mouse_move 10", "s.txt:1: 'mouse_move' takes 2"},
        {"1 timescale", "s.txt:1"},
        {"1", "s.txt:1: expected 'TIME VERB ARGS'"},
    };
    for (auto& c : cases) {
        try {
            InputScript::Parse(c.text, "s.txt");
            ADD_FAILURE() << c.text;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << e.what();
        }
    }
}

TEST(InputScript, AnIncludedScriptRunsFromItsLinesTimeAmongTheIncludingLines) {
    TempFolder tmp("include");
    std::ofstream(tmp.file("parts/step.txt")) << "0 key_down w\n0.5 key_up w  # a comment\n1 include deeper.txt\n";
    std::ofstream(tmp.file("parts/deeper.txt")) << "0.25 key_tap e\n";
    std::ofstream(tmp.file("run.txt")) << "1 key_tap a\n2 include parts/step.txt\n2 key_tap b\n2.4 key_tap c\n";
    InputScript s = InputScript::Load(tmp.file("run.txt"));
    std::vector<std::string> order;
    // to_string writes six decimals, so four characters keep two of them for times below 10: 2.4
    // becomes "2.400000" and then "2.40".
    for (const auto& c : s.commands()) order.push_back(std::to_string(c.time).substr(0, 4) + " " + c.args.at(0));
    // Commands due at the same time keep their reading order: w from the included file comes
    // before b, whose line follows the include.
    EXPECT_EQ(order, (std::vector<std::string>{"1.00 a", "2.00 w", "2.00 b", "2.40 c", "2.50 w", "3.25 e"}));
    EXPECT_EQ(s.commands()[1].where, tmp.file("parts/step.txt") + ":1") << "errors name the included file";

    // Included names are looked up from the folder of the including script. When r.txt includes
    // itself, the depth limit ends it, and /dev/zero is refused because it is not a regular file;
    // reading it would have no end.
    struct Case {
        std::string text, mention;
    } cases[] = {
        {"1 include missing.txt", tmp.file("r.txt") + ":1: " + tmp.file("missing.txt") + ": cannot read"},
        {"1 include r.txt", "includes nested more than 8 deep"},
        {"1 include", "'include' takes a script file"},
        {"1 include /dev/zero", "/dev/zero: cannot read (not a regular file)"},
        {"1 include parts/bad.txt", tmp.file("parts/bad.txt") + ":2: unknown verb 'fly'"},
    };
    std::ofstream(tmp.file("parts/bad.txt")) << "0 key_tap w\n1 fly\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(tmp.file("r.txt")) << c.text << "\n";
        try {
            InputScript::Load(tmp.file("r.txt"));
            ADD_FAILURE() << "loaded";
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << e.what();
        }
    }
}

// A frame takes the commands due up to its end. At 60 frames a second 0.05 s is 3 frames, so shift
// goes down in frame 2, counted from 0; 0.1 s lands in frame 5 and 0.2 s in frame 11. key_tap
// releases in the frame after its press, so both edges can be seen.
TEST(InputScript, KeysLandInTheFramesTheyAreDue) {
    World w;
    InputScript s = InputScript::Parse("# press and hold\n0.05 key_down left shift  # comment\n0.1 key_tap space\n0.2 key_up left shift\n", "s.txt");
    std::vector<std::string> seen;
    double clock = 0;
    for (int i = 0; i < 20; ++i) {
        // Keys must be injected before the frame runs, or GetKeyDown would report them a frame
        // late. The time passed in is the end of the coming frame.
        s.RunDue(w, clock + 1.0 / 60);
        w.Frame(1.0f / 60);
        clock += 1.0 / 60;
        if (w.input().GetKeyDown("left shift")) seen.push_back("shift down " + std::to_string(i));
        if (w.input().GetKeyDown("space")) seen.push_back("space down " + std::to_string(i));
        if (w.input().GetKeyUp("space")) seen.push_back("space up " + std::to_string(i));
        if (w.input().GetKeyUp("left shift")) seen.push_back("shift up " + std::to_string(i));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"shift down 2", "space down 5", "space up 6", "shift up 11"}));
}

TEST(InputScript, CallSetAndDumpReachComponentsAndTheTrace) {
    World w;
    w.LoadProject(kData);
    w.LoadSceneFileNow("scenes/Events.json", "Events");
    auto* viejo = w.CreateObject("Old Lamp")->AddComponent<Recorder>();
    std::vector<nlohmann::json> records;
    // The listener writes to the local records, so it is taken off again right after the script
    // has run, before records goes out of scope.
    Trace::SetListener([&](const nlohmann::json& j) { records.push_back(j); });
    InputScript s = InputScript::Parse(
        "0 call Lamp Recorder.Add 7\n0 set Lamp Recorder.speed 2.5\n0 dump Lamp\n0 call Nobody Recorder.Ping\n"
        "0 dump Old Lamp\n0 call Old Lamp Recorder.Add 3\n0 set Old  Lamp Recorder.speed 1.5\n"
        "0 teleport Old Lamp 1 -2 3.5\n",
        "s.txt");
    int errors = Log::ErrorCount();
    // Time 0 is already due at clock 0, so a single call runs all eight lines without a frame.
    s.RunDue(w, 0);
    Trace::SetListener(nullptr);
    auto* r = w.Find("Lamp")->GetComponent<Recorder>();
    EXPECT_EQ(r->counter, 7);
    EXPECT_FLOAT_EQ(r->speed, 2.5f);
    EXPECT_EQ(Log::ErrorCount(), errors + 1) << "the unknown object is logged, not fatal";
    // call and set take a path with spaces too (words split by any run of blanks).
    EXPECT_EQ(viejo->counter, 3);
    EXPECT_FLOAT_EQ(viejo->speed, 1.5f);
    bool dumped = false, spaced = false;
    for (auto& j : records)
        if (j["type"] == "dump" && j["path"] == "Old Lamp") {
            spaced = true;  // a path with a space is one argument
        } else if (j["type"] == "dump") {
            dumped = true;
            EXPECT_EQ(j["path"], "Lamp");
            EXPECT_FLOAT_EQ(j["components"]["Recorder"]["speed"].get<float>(), 2.5f);
            EXPECT_FLOAT_EQ(j["position"][2].get<float>(), 3.0f);
        }
    EXPECT_TRUE(dumped);
    EXPECT_TRUE(spaced);
    // A teleport's path may hold a space too: everything before its three numbers.
    EXPECT_EQ(w.Find("Old Lamp")->transform()->position(), glm::vec3(1, -2, 3.5f));
}

TEST(Executable, ExitCodesAndCleanTraceOnStandardOutput) {
    int code = 0;
    std::string exe = TEST_GAME_EXE;
    run(exe + " --frobnicate 2>/dev/null", &code);
    EXPECT_EQ(code, 2);
    // Values that would run forever, overflow or lose digits are usage errors, not runs.
    for (const char* bad : {"--frames x", "--frames -3", "--frames 1.5", "--frames 1e30", "--frames 99999999999999999999",
                            "--dt 0", "--dt nan", "--dt inf", "--dt -0.1", "--seconds nan", "--seconds 1e400",
                            "--seconds -1", "--seed abc", "--seed -1", "--seed 1e3", "--screenshot-at inf", "--frames"}) {
        // The bad option comes after a valid --frames 5, which would end the run soon if the value
        // were let through. In the last case --frames is the final argument, as the shell takes
        // the redirection away, so its value is absent.
        run(exe + " --headless --content " + kData + " --scene A --frames 5 " + bad + " 2>/dev/null", &code);
        EXPECT_EQ(code, 2) << bad;
    }
    // This is 2^64 - 1, the top of an unsigned 64-bit integer; a signed type or a double on the
    // way would not hold it.
    run(exe + " --headless --content " + kData + " --scene A --frames 2 --seed 18446744073709551615 2>/dev/null", &code);
    EXPECT_EQ(code, 0) << "the largest seed";
    std::string out = run(exe + " --version", &code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(out.find("game "), std::string::npos);
    out = run(exe + " --headless --content " + kData + " --scene A --frames 30 --trace - 2>/dev/null", &code);
    EXPECT_EQ(code, 0);
    // Only JSON lines: the seed, the scene, then the end.
    std::istringstream lines(out);
    std::string line, last;
    std::vector<std::string> first;
    while (std::getline(lines, line)) {
        // parse throws on text that is not JSON, so a stray log line on standard output fails the
        // test.
        auto j = nlohmann::json::parse(line);
        if (first.size() < 2) first.push_back(j["type"]);
        last = j["type"];
    }
    EXPECT_EQ(first, (std::vector<std::string>{"seed", "scene"}));
    EXPECT_EQ(last, "end");
    run(exe + " --headless --content " + kData + " --scene Nowhere 2>/dev/null", &code);
    EXPECT_EQ(code, 3);
}

TEST(Executable, ScriptQuitsAndABadScriptIsAContentError) {
    TempFolder tmp("script-runs");
    const std::string dir = tmp.str();
    {
        std::ofstream(dir + "/quit.txt") << "0.5 quit\n";
    }
    int code = 0;
    std::string out = run(std::string(TEST_GAME_EXE) + " --headless --content " + kData + " --scene A --script " + dir +
                              "/quit.txt --trace - 2>/dev/null",
                          &code);
    EXPECT_EQ(code, 0);
    // The last opening brace starts the last record, provided that record holds no nested object.
    auto end = nlohmann::json::parse(out.substr(out.rfind('{')));
    EXPECT_EQ(end["type"], "end");
    EXPECT_NEAR(end["frames"].get<int>(), 30, 1);
    std::ofstream(dir + "/bad.txt") << "0 key_down\n";
    run(std::string(TEST_GAME_EXE) + " --headless --content " + kData + " --scene A --script " + dir + "/bad.txt 2>/dev/null",
        &code);
    EXPECT_EQ(code, 3);
}

// Every bad number, time or value is found when the script is loaded, before any frame runs.
TEST(Executable, BadScriptsExitWithCodeThreeNamingTheFileAndTheLine) {
    TempFolder tmp("bad-scripts");
    // Well-formed JSON with balanced brackets, so depth is its one fault. The message quotes the
    // first 80 characters instead of the whole 200,000.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        std::string text;
        std::string mention;  // after "<file>:2: "
    };
    // Several values sit past a type's limit: 1e39 fits a double but not a float, 1e400 fits
    // neither, and 4294967296 is 2^32, one more than 32 unsigned bits hold.
    const Case cases[] = {
        {"nan key_down w", "'nan' is not a time in seconds"},
        {"inf key_down w", "'inf' is not a time in seconds"},
        {"1 mouse_move nan 3", "'nan' is not a finite number"},
        {"1 mouse_delta 0 -inf", "'-inf' is not a finite number"},
        {"1 touch_down 1 1e39 0", "'1e39' is not a finite number"},
        {"1 wheel 1e400", "'1e400' is not a finite number"},
        {"1 mouse_down 4294967296", "'4294967296' is not a whole number"},
        {"1 mouse_up 1.5", "'1.5' is not a whole number"},
        {"1 touch_up nan", "'nan' is not a whole number"},
        {"1 teleport Player 0 nan 0", "'nan' is not a finite number"},
        {"1 timescale -1", "'-1' is not a finite number, 0 or more"},
        {"1 call Player FP_Controller.SetCrouch 4294967296", "'4294967296' is not a number an int or a float holds"},
        {"1 call Player FP_Controller.SetSpeed 1e39", "'1e39' is not a number an int or a float holds"},
        {"1 set Player FP_Controller.speed {oops", "'{oops' is not a JSON value"},
        {"1 set Player FP_Controller.speed " + deep,
         "'" + deep.substr(0, 80) + "' is not a JSON value (nested more than 256 levels deep)"},
        {"1 set Player speed 3", "'speed' is not Component.member"},
        {"1 screen 0 720", "'0' is not a size in pixels from 1 to 16384"},
        {"1 screen 1280 16385", "'16385' is not a size in pixels from 1 to 16384"},
        {"1 screen 1280.5 720", "'1280.5' is not a size in pixels from 1 to 16384"},
    };
    int code = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        std::string script = tmp.file("s.txt");
        std::ofstream(script) << "# a good line first\n" << c.text << "\n";
        // The order of the redirections matters: standard error is first joined to the pipe, then
        // standard output alone is thrown away. The other way round, both would be lost.
        std::string err = run(std::string(TEST_GAME_EXE) + " --headless --content " + kData + " --scene A --script " +
                                  script + " 2>&1 >/dev/null",
                              &code);
        EXPECT_EQ(code, 3);
        EXPECT_NE(err.find(script + ":2: " + c.mention), std::string::npos) << err.substr(0, 300);
    }
    // A folder is not a script.
    std::string err = run(std::string(TEST_GAME_EXE) + " --headless --content " + kData + " --scene A --script " +
                              tmp.str() + " 2>&1 >/dev/null",
                          &code);
    EXPECT_EQ(code, 3);
    EXPECT_NE(err.find(tmp.str() + ": cannot read (a folder, not a file)"), std::string::npos) << err;
}

// Footstep clips are drawn from the shared generator, so they show whether two runs drew alike.
TEST(Executable, UnseededRunsDifferAndTheTracedSeedPlaysARunAgain) {
    TempFolder tmp("seeds");
    // Back and forth across the first room: some thirty footsteps, each one a draw.
    std::ofstream(tmp.file("walk.txt")) << "0.5 key_down w\n3 key_up w\n3 key_down s\n5.5 key_up s\n"
                                           "5.5 key_down w\n8 key_up w\n8 key_down s\n10.5 key_up s\n";
    struct Played {
        nlohmann::json seed;
        std::vector<std::string> steps;
    };
    int runs = 0;
    auto play = [&](const std::string& options) {
        std::string data = tmp.file("data" + std::to_string(++runs) + "/");  // each run starts with no saves
        int code = 0;
        std::string out = run(std::string(TEST_GAME_EXE) + " --headless --content " TEST_CONTENT_DIR " --scene Game" +
                                  " --data-dir " + data + " --script " + tmp.file("walk.txt") +
                                  " --seconds 10.6 --trace - " + options + " 2>/dev/null",
                              &code);
        EXPECT_EQ(code, 0);
        Played p;
        std::istringstream lines(out);
        std::string line;
        while (std::getline(lines, line)) {
            auto j = nlohmann::json::parse(line);
            if (p.seed.is_null()) {
                EXPECT_EQ(j["type"], "seed") << "the seed is the first record";
                p.seed = j;
            }
            if (j["type"] == "footstep") p.steps.push_back(j["clip"]);
        }
        return p;
    };
    Played a = play(""), b = play("");
    // With few footsteps two different seeds could give the same clips by chance, which would make
    // the comparison below mean little.
    ASSERT_GE(a.steps.size(), 20u);
    EXPECT_EQ(a.seed["given"], false);
    EXPECT_NE(a.seed["seed"], b.seed["seed"]);
    EXPECT_NE(a.steps, b.steps) << "two unseeded runs drew the same footsteps";
    Played again = play("--seed " + a.seed["seed"].dump());
    EXPECT_EQ(again.seed["seed"], a.seed["seed"]);
    EXPECT_EQ(again.seed["given"], true);
    EXPECT_EQ(again.steps, a.steps) << "the traced seed did not play the run again";
}

TEST(Random, SeededGeneratorsRepeatAndRangesHoldTheirBounds) {
    World w;
    w.Seed(42);
    std::vector<int> a;
    for (int i = 0; i < 50; ++i) a.push_back(w.random().range(0, 3));
    w.Seed(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(w.random().range(0, 3), a[i]);
    bool sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper bound, so 0 to 3 gives 0, 1 or 2, while the float
        // range may return its top.
        int v = w.random().range(0, 3);
        EXPECT_TRUE(v >= 0 && v < 3);
        float f = w.random().range(1.0f, 2.0f);
        EXPECT_TRUE(f >= 1.0f && f <= 2.0f);
        sawTop |= v == 2;
    }
    EXPECT_TRUE(sawTop);
    EXPECT_EQ(w.random().range(5, 5), 5);
}

TEST(Input, TheFirstPointerPositionIsNotAMovement) {
    World w;
    // There is no earlier position to subtract, so the delta stays zero; measured from the origin
    // it would be a jump of (640, 360).
    w.input().InjectMouseMove({640, 360});
    w.Frame(1.0f / 60);
    EXPECT_EQ(w.input().mouseDelta(), glm::vec2(0, 0));
    w.input().InjectMouseMove({650, 355});
    w.Frame(1.0f / 60);
    EXPECT_EQ(w.input().mouseDelta(), glm::vec2(10, -5));
    w.Frame(1.0f / 60);
    EXPECT_EQ(w.input().mouseDelta(), glm::vec2(0, 0));
}
