/*
 * Feeds faulty controller, clip and timeline JSON to their loaders and checks that each is refused
 * with an eng::ContentError that tells a content author where to look. The first test runs a
 * table: each row picks a loader, gives the text and holds the part of the message that must
 * appear, and Load does the parsing and the call. The second covers text that is not JSON at all
 * and a scene that names a controller file which does not exist.
 */
#include <gtest/gtest.h>

#include "AnimTestKit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Timeline.h"
#include "engine/core/SceneFile.h"

namespace {

enum class Kind { Controller, Clip, Timeline };

// The expected text is searched for inside the message, so a row may hold the full message or only
// its telling part. Places are written as a path with indexes from zero: curves[0].keys[0][1] is
// the value, after the time, in the first key of the first curve.
struct BadFile {
    Kind kind;
    const char* text;
    const char* expected;  // part of the message: the place and what is wrong
};

// The loaded object is thrown away, since only the exception matters. Parsing happens in here too,
// so a syntax error reaches the caller in the same way as a fault in the content.
void Load(eng::World& w, Kind kind, const std::string& text) {
    eng::json doc = eng::ParseJsonText(text, "bad.json");
    switch (kind) {
        case Kind::Controller: eng::AnimatorController::FromJson(doc, "bad.json", &w); break;
        case Kind::Clip: eng::AnimationClip::FromJson(doc, "bad.json", "", "clip"); break;
        case Kind::Timeline: eng::Timeline::FromJson(doc, "bad.json", &w); break;
    }
}

TEST(AnimContentErrors, NameTheFileThePlaceAndTheFault) {
    // Loading ends at the first error thrown, so a new row should hold a single fault or it may
    // report another one. Some faults lie between entries: a position curve already covers x, y
    // and z, so adding position.y makes two curves for y. For key times 1 and then 0.5, the second
    // key is blamed, keys[1]. An event at 2 in a clip of length 1 lies outside it.
    const BadFile cases[] = {
        {Kind::Controller, R"({"layers": []})", "bad.json: layers: a controller needs at least one layer"},
        {Kind::Controller, R"({"layers": [{"states": [{"name": "A", "speed": "fast"}]}]})",
         "bad.json: layers[0].states[0].speed: expected a number"},
        {Kind::Controller, R"({"layers": [{"states": [{"name": "A", "sped": 1}]}]})",
         "layers[0].states[0]: unknown key 'sped'"},
        {Kind::Controller, R"({"version": 2, "layers": [{"states": [{"name": "A"}]}]})", "version 2 is not supported"},
        {Kind::Controller,
         R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]}]})",
         "layers[0].transitions[0].to: no state 'B'"},
        {Kind::Controller,
         R"({"layers": [{"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B",
            "conditions": [{"parameter": "Speed", "mode": "greater", "value": 1}]}]}]})",
         "conditions[0].parameter: no parameter 'Speed'"},
        {Kind::Controller,
         R"({"parameters": [{"name": "F", "type": "float"}], "layers": [{"states": [{"name": "A"}, {"name": "B"}],
            "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "F", "mode": "equals", "value": 1}]}]}]})",
         "a float 'F' takes \"greater\" or \"less\""},
        {Kind::Controller,
         R"({"parameters": [{"name": "T", "type": "trigger"}], "layers": [{"states": [{"name": "A"}, {"name": "B"}],
            "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "T", "mode": "ifNot"}]}]}]})",
         "a trigger 'T' only takes \"if\""},
        {Kind::Controller, R"({"layers": [{"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]}]})",
         "needs at least one condition"},
        {Kind::Controller, R"({"parameters": [{"name": "P", "type": "int"}, {"name": "P", "type": "bool"}], "layers": [{"states": [{"name": "A"}]}]})",
         "parameters[1].name: a second parameter named 'P'"},
        {Kind::Controller, R"({"layers": [{"states": [{"name": "A", "events": [{"time": 0.5, "method": "NoSuchMethod"}]}]}]})",
         "events[0]: no registered component has a method 'NoSuchMethod'"},
        {Kind::Controller, R"({"layers": [{"states": [{"name": "A", "clip": "animators/clips/missing.json"}]}]})",
         "layers[0].states[0].clip: animators/clips/missing.json: cannot read"},
        {Kind::Controller, R"({"layers": [{"states": [{"name": "A", "length": 0}]}]})", "a state's length is > 0"},
        {Kind::Clip, R"({"curves": [{"property": "colour", "keys": [[0, 1]]}]})", "curves[0].property: unknown property 'colour'"},
        {Kind::Clip, R"({"curves": [{"property": "position", "keys": [[0, [1, 2]]]}]})", "curves[0].keys[0][1]: expected [x, y, z]"},
        {Kind::Clip, R"({"curves": [{"property": "position.x", "keys": [[1, 0], [0.5, 1]]}]})", "curves[0].keys[1]: key times must rise strictly"},
        {Kind::Clip, R"({"curves": [{"property": "rotation", "keys": [[0, [0, 0, 0]]]}, {"property": "quaternion", "keys": [[0, [0, 0, 0, 1]]]}]})",
         "both Euler and quaternion rotation curves"},
        {Kind::Clip, R"({"curves": [{"property": "position", "keys": [[0, [0, 0, 0]]]}, {"property": "position.y", "keys": [[0, 1]]}]})",
         "two curves for position.y"},
        {Kind::Clip, R"({"length": 1, "events": [{"time": 2, "method": "Ping"}]})", "events[0].time: an event time lies inside"},
        {Kind::Clip, R"({"wrapMode": "bounce"})", "wrapMode: unknown wrap mode 'bounce'"},
        {Kind::Timeline, R"({"tracks": []})", "needs a \"duration\""},
        {Kind::Timeline, R"({"duration": 2, "tracks": [{"type": "video"}]})", "tracks[0].type: unknown track type 'video'"},
        {Kind::Timeline, R"({"duration": 2, "tracks": [{"type": "activation", "clips": [{"start": 3, "end": 4}]}]})",
         "lies beyond the duration"},
        {Kind::Timeline, R"({"duration": 5, "tracks": [{"type": "activation", "clips": [{"start": 3, "end": 2}]}]})",
         "tracks[0].clips[0]: a clip ends after it starts"},
        {Kind::Timeline, R"({"duration": 5, "tracks": [{"type": "audio", "clips": [{"start": 1, "clip": "a.wav"}]}]})",
         "tracks[0].clips[0]: missing \"end\" or \"duration\""},
        {Kind::Timeline, R"({"duration": 5, "tracks": [{"type": "signal", "markers": [{"time": 1, "method": "Value", "component": "Nobody"}]}]})",
         "markers[0]: unknown component type 'Nobody'"},
        {Kind::Timeline, R"({"duration": 5, "tracks": [{"type": "activation", "postPlayback": "maybe", "clips": []}]})",
         "tracks[0].postPlayback: unknown post-playback 'maybe'"},
    };
    eng::World w;
    // The row with missing.json needs a project to look in, so that it fails on the file and not
    // for want of a content folder.
    w.LoadProject(TEST_CONTENT_DIR);
    for (const auto& c : cases) {
        try {
            Load(w, c.kind, c.text);
            // Reached only if the loader accepted the text. ADD_FAILURE does not end the test, so
            // the remaining rows are still tried.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const eng::ContentError& e) {
            std::string m = e.what();
            // rfind with position 0 can match only at the very start, so this demands that the
            // message begins with the file name; find would accept it anywhere.
            EXPECT_EQ(m.rfind("bad.json: ", 0), 0u) << m;
            EXPECT_NE(m.find(c.expected), std::string::npos) << "message: " << m << "\nexpected part: " << c.expected;
        }
    }
}

TEST(AnimContentErrors, BrokenJsonAndABadControllerInASceneNameTheSceneObjectAndField) {
    eng::World w;
    w.LoadProject(TEST_CONTENT_DIR);
    // The array is closed by the wrong bracket, so this fails in the parser before any loader
    // runs, yet must surface as the same exception type.
    EXPECT_THROW(Load(w, Kind::Controller, "{\"layers\": [}"), eng::ContentError);

    // The scene itself is well formed. The fault appears only when BuildObjects sets up the
    // Animator and tries to load its controller, so the parse stays outside the try block.
    auto doc = eng::ParseJsonText(R"({"format": 1, "objects": [{"id": "door", "name": "Door", "components": [
        {"type": "Animator", "controller": "animators/nowhere.json"}]}]})", "scene.json");
    try {
        eng::BuildObjects(w, doc, "scene.json", w.activeScene().handle);
        ADD_FAILURE() << "a missing controller file was accepted";
    } catch (const eng::ContentError& e) {
        std::string m = e.what();
        // The message has to link both ends of the problem: the scene and field that hold the
        // reference, and the path that could not be loaded. Its exact wording and order are left
        // open.
        EXPECT_NE(m.find("scene.json"), std::string::npos) << m;
        EXPECT_NE(m.find("controller"), std::string::npos) << m;
        EXPECT_NE(m.find("animators/nowhere.json"), std::string::npos) << m;
    }
}

}  // namespace
