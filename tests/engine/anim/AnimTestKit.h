// Small helpers shared by the animation tests: a probe component whose methods animation
// events and markers call, and builders for controllers and clips from JSON text.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"

struct AnimProbe : eng::Component {
    int pings = 0;
    std::vector<int> values;
    std::vector<std::string> texts;
    std::vector<double> pingTimes;  // game time of each ping
    std::vector<int> ikLayers;
    // What OnAnimatorIK sets on the animator of the object, when asked.
    bool lookAtInIK = false;
    glm::vec3 lookTarget{0};

    void Ping();
    void Value(int v) { values.push_back(v); }
    void Text(std::string s) { texts.push_back(std::move(s)); }
    void Vanish();  // destroys its own object
    void OnAnimatorIK(int layer) override;
};

inline std::shared_ptr<eng::AnimatorController> ControllerFrom(eng::World& w, const std::string& text) {
    return eng::AnimatorController::FromJson(eng::ParseJsonText(text, "test.json"), "test.json", &w);
}

inline std::shared_ptr<eng::AnimationClip> ClipFrom(const std::string& text, const std::string& name = "clip") {
    return eng::AnimationClip::FromJson(eng::ParseJsonText(text, "clip.json"), "clip.json", "", name);
}

// Runs frames of dt seconds for a total of seconds.
inline void RunFor(eng::World& w, float seconds, float dt = 0.1f) {
    int n = int(seconds / dt + 0.5f);
    for (int i = 0; i < n; ++i) w.Frame(dt);
}
