// Animation costs: animators advanced per frame (state machine, cross-fades, pose writes),
// legacy clip players, and a timeline with many tracks.
#include <benchmark/benchmark.h>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimSystem.h"
#include "engine/anim/Timeline.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace {

// A walking figure: two layers, a looping walk moving three bones, an idle, a run reached by
// a float, and an upper-body layer at half weight.
const char* kFigure = R"({
  "parameters": [{"name": "Speed", "type": "float"}, {"name": "Hit", "type": "trigger"}],
  "layers": [
    {"name": "Base", "states": [
      {"name": "Idle", "loop": true, "clip": {"curves": [
        {"path": "Body", "property": "position.y", "keys": [[0, 0], [0.5, 0.05], [1, 0]]}]}},
      {"name": "Walk", "loop": true, "clip": {"curves": [
        {"path": "Body", "property": "position", "keys": [[0, [0, 0, 0]], [0.5, [0, 0.1, 0]], [1, [0, 0, 0]]]},
        {"path": "Body/LegL", "property": "rotation.x", "keys": [[0, -30], [0.5, 30], [1, -30]]},
        {"path": "Body/LegR", "property": "rotation.x", "keys": [[0, 30], [0.5, -30], [1, 30]]}]}},
      {"name": "Run", "loop": true, "speed": 1.5, "clip": {"curves": [
        {"path": "Body/LegL", "property": "rotation.x", "keys": [[0, -50], [0.5, 50], [1, -50]]},
        {"path": "Body/LegR", "property": "rotation.x", "keys": [[0, 50], [0.5, -50], [1, 50]]}]}}],
     "transitions": [
       {"from": "Idle", "to": "Walk", "duration": 0.2, "conditions": [{"parameter": "Speed", "mode": "greater", "value": 0.1}]},
       {"from": "Walk", "to": "Run", "duration": 0.2, "conditions": [{"parameter": "Speed", "mode": "greater", "value": 0.6}]},
       {"from": "Run", "to": "Walk", "duration": 0.2, "conditions": [{"parameter": "Speed", "mode": "less", "value": 0.6}]},
       {"from": "Walk", "to": "Idle", "duration": 0.2, "conditions": [{"parameter": "Speed", "mode": "less", "value": 0.1}]}]},
    {"name": "Upper", "weight": 0.5, "states": [
      {"name": "Sway", "loop": true, "clip": {"curves": [
        {"path": "Body/Head", "property": "rotation", "keys": [[0, [0, -10, 0]], [1, [0, 10, 0]], [2, [0, -10, 0]]]}]}}]}]
})";

// The child names and their nesting have to match the curve paths in kFigure: "Body/LegL" is
// looked up from the object that holds the Animator, so a renamed or moved bone would leave its
// curve with nothing to move. All figures are given the same controller.
eng::SceneObject* MakeFigure(eng::World& w, const std::shared_ptr<eng::AnimatorController>& ctl, int i) {
    auto* root = w.CreateObject("Figure" + std::to_string(i));
    auto* body = w.CreateObject("Body", root->transform());
    w.CreateObject("LegL", body->transform());
    w.CreateObject("LegR", body->transform());
    w.CreateObject("Head", body->transform());
    root->AddComponent<eng::Animator>()->SetController(ctl);
    return root;
}

// Animators whose speed parameter sweeps, so states cross-fade all the time.
void BM_Animators(benchmark::State& state) {
    eng::World w;
    // The JSON is parsed once, before the timed loop, and the one controller serves every figure,
    // so parsing is not part of the measured time.
    auto ctl = eng::AnimatorController::FromJson(eng::ParseJsonText(kFigure, "figure.json"), "figure.json", &w);
    std::vector<eng::Animator*> animators;
    for (int i = 0; i < state.range(0); ++i) animators.push_back(MakeFigure(w, ctl, i)->GetComponent<eng::Animator>());
    auto& system = w.system<eng::AnimSystem>();
    long long frame = 0;
    for (auto _ : state) {
        // Integer division holds each speed for 30 frames (0.5 s): frames 0 to 29 give 0, 30 to 59
        // give 0.4, 60 to 89 give 0.8, then 0 again. Against the thresholds 0.1 and 0.6 this leads
        // from Idle to Walk to Run, and the drop to 0 leads back through Walk to Idle. Half a
        // second leaves room for two 0.2 s fades in a row.
        float speed = float((frame / 30) % 3) * 0.4f;
        for (auto* a : animators) a->SetFloat("Speed", speed);
        // Calls the animation system directly instead of World::Frame, so the rest of a frame
        // stays out of the figure. The step is fixed at 1/60 s, however long an iteration really
        // takes.
        system.animate(1.0f / 60);
        ++frame;
    }
    // One item is one animator advanced by one frame, which makes the rates for 64 and 256 figures
    // comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Animators)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

// The same 64 figures inside whole frames of the world.
void BM_FrameWith64Animators(benchmark::State& state) {
    eng::World w;
    auto ctl = eng::AnimatorController::FromJson(eng::ParseJsonText(kFigure, "figure.json"), "figure.json", &w);
    // A speed of 0.3 lies between the thresholds 0.1 and 0.6, so each figure goes from Idle to
    // Walk and stays there.
    for (int i = 0; i < 64; ++i) MakeFigure(w, ctl, i)->GetComponent<eng::Animator>()->SetFloat("Speed", 0.3f);
    // One frame runs untimed, to keep the work of the objects' first frame out of the measurement.
    w.Frame(1.0f / 60);
    for (auto _ : state) w.Frame(1.0f / 60);
}
BENCHMARK(BM_FrameWith64Animators)->Unit(benchmark::kMicrosecond);

// The curves name no path, so they move the object that carries the Animation itself. The clip
// lasts 2 s, or 120 steps; without the loop mode the players would reach its end and the remaining
// iterations would time players with nothing to do.
void BM_LegacyPlayers(benchmark::State& state) {
    eng::World w;
    auto clip = eng::AnimationClip::FromJson(eng::ParseJsonText(R"({"wrapMode": "loop", "curves": [
        {"property": "rotation.y", "keys": [[0, 0], [1, 90], [2, 0]]},
        {"property": "position", "keys": [[0, [0, 0, 0]], [2, [0, 1, 0]]]}]})", "c.json"), "c.json", "", "swing");
    for (int i = 0; i < state.range(0); ++i) {
        auto* a = w.CreateObject("Door")->AddComponent<eng::Animation>();
        // The clip is added under the name that Play then asks for, so the order of these two
        // calls matters.
        a->AddClip(clip, "swing");
        a->Play("swing");
    }
    auto& system = w.system<eng::AnimSystem>();
    for (auto _ : state) system.animate(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LegacyPlayers)->Arg(64)->Unit(benchmark::kMicrosecond);

// One timeline with 32 activation, 32 animation and 4 signal tracks.
void BM_Timeline(benchmark::State& state) {
    eng::World w;
    auto* root = w.CreateObject("Intro");
    eng::json tracks = eng::json::array();
    // Each item is a direct child of the object with the player, and its tracks reach it by the
    // bare name as path, for example "Item7".
    for (int i = 0; i < 32; ++i) {
        std::string n = "Item" + std::to_string(i);
        w.CreateObject(n, root->transform());
        // The starts are staggered over ten seconds: item 13 is on from 3 s to 8 s. The last of
        // these clips ends at 14 s, so switching on and off happens only early in each pass.
        tracks.push_back({{"type", "activation"}, {"name", n + "On"}, {"path", n},
                          {"clips", {{{"start", i % 10}, {"end", i % 10 + 5}}}}});
        // The 2 s movement loops inside a clip of 60 s, 30 rounds, so these 32 tracks have a pose
        // to write at every moment of the timeline.
        tracks.push_back({{"type", "animation"}, {"name", n + "Move"}, {"path", n},
                          {"clips", {{{"start", 0}, {"end", 60}, {"loop", true},
                                      {"clip", {{"curves", {{{"property", "position"},
                                                             {"keys", {{0, {0, 0, 0}}, {1, {0, 1, 0}}, {2, {0, 0, 0}}}}}}}}}}}}});
    }
    // The markers lie at 30, 31, 32 and 33 s, one to a track, so the signals fire at separate
    // moments in a pass.
    for (int i = 0; i < 4; ++i)
        tracks.push_back({{"type", "signal"}, {"name", std::to_string(i) + "S"},
                          {"markers", {{{"time", 30 + i}, {"method", "SetActive"}, {"component", "SceneObject"}, {"arg", true}}}}});
    eng::json doc = {{"duration", 60}, {"tracks", tracks}};
    auto* p = root->AddComponent<eng::TimelinePlayer>();
    // A pass of 60 s takes 3600 steps of 1/60 s. Looping keeps the timeline running however many
    // iterations the benchmark library chooses.
    p->wrapMode = eng::TimelineWrapMode::Loop;
    p->timeline = eng::Timeline::FromJson(doc, "bench.json", &w);
    p->Play();
    auto& system = w.system<eng::AnimSystem>();
    for (auto _ : state) system.animate(1.0f / 60);
}
BENCHMARK(BM_Timeline)->Unit(benchmark::kMicrosecond);

}  // namespace
