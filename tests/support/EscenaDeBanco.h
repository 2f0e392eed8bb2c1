// A world running one scene of the content folder headless, for the benchmarks: its own data
// folder, made for the run and removed after, and sound rendered to nowhere.
#pragma once

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/services/DataFolder.h"
#include "tests/support/TempFolder.h"

struct EscenaDeBanco {
    TempFolder data;
    eng::World w;

    EscenaDeBanco(const std::string& label, const std::string& file, const std::string& name)
        : data((eng::AudioSystem::SetOutput(eng::AudioOutput::Loopback), label)) {
        eng::DataFolder::SetPath(data.str());
        w.LoadProject(BENCH_CONTENT_DIR);
        w.LoadSceneFileNow(file, name);
    }
    ~EscenaDeBanco() { eng::DataFolder::SetPath({}); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) w.Frame(1.0f / 60);
    }
};
