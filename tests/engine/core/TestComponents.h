// Small components that record what the engine does to them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"

// Keeps lines in call order, duplicates included, so a test can check both the order and the
// number of calls.
struct CallLog {
    std::vector<std::string> lines;
    void add(const std::string& s) { lines.push_back(s); }
    void clear() { lines.clear(); }
    // Compares whole lines: after Add(2) on label "r", "r.Add(2)" counts 1 and "r.Add" counts 0.
    size_t count(const std::string& s) const {
        size_t n = 0;
        for (auto& l : lines)
            if (l == s) ++n;
        return n;
    }
    // Empties the log as it returns it, so the next call gives only what happened since.
    std::vector<std::string> take() {
        auto v = lines;
        lines.clear();
        return v;
    }
};
CallLog& Calls();

class Recorder : public eng::Component {
public:
    std::string label = "r";
    int counter = 0;
    float speed = 1.5f;
    eng::Ref<eng::SceneObject> other;
    eng::Ref<Recorder> peer;
    std::vector<int> numbers;
    std::optional<int> limit;
    eng::Event onPing;

    // The label is read at the time of the call, so renaming a Recorder changes its later lines
    // but not those already logged.
    void Ping() { Calls().add(label + ".Ping"); ++counter; }
    void Add(int n) { Calls().add(label + ".Add(" + std::to_string(n) + ")"); counter += n; }
    void Say(std::string s) { Calls().add(label + ".Say(" + s + ")"); }
    void RaisePing() { onPing.Invoke(); }
    // Gates only the three per-frame callbacks, which would otherwise fill the log each frame; the
    // other callbacks are logged regardless.
    bool updateLogged = false;

private:
    void Awake() override { Calls().add(label + ".Awake"); }
    void OnEnable() override { Calls().add(label + ".OnEnable"); }
    void Start() override { Calls().add(label + ".Start"); }
    void FixedUpdate() override { if (updateLogged) Calls().add(label + ".FixedUpdate"); }
    void Update() override { if (updateLogged) Calls().add(label + ".Update"); }
    void LateUpdate() override { if (updateLogged) Calls().add(label + ".LateUpdate"); }
    void OnDisable() override { Calls().add(label + ".OnDisable"); }
    void OnDestroy() override { Calls().add(label + ".OnDestroy"); }
};

// A component whose whole job is to run routines written by the test.
class Runner : public eng::Component {};
