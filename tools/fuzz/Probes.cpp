#include "tools/fuzz/Probes.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Project.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/services/DataFolder.h"

namespace fuzz {
namespace {

struct Setting {
    std::string content, sceneFile, firstRoom;
    eng::Project project;
};
Setting& setting() {
    static Setting s;
    return s;
}

// A fresh world on the game's project and content; the project file is read once.
void prepare(eng::World& w) {
    w.SetProject(setting().project);
    w.assets().setRoot(setting().content);
}

}  // namespace

void SetUpFuzzer(const std::string& contentDir, const std::string& name) {
    static std::string work;
    work = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
    if (!::mkdtemp(work.data())) std::abort();
    std::atexit([] { std::filesystem::remove_all(work); });
    eng::Log::SetMinimumLevel(eng::LogLevel::Error);
    SetUp(contentDir, work);
}

void SetUp(const std::string& contentDir, const std::string& workDir) {
    Setting& s = setting();
    s.content = contentDir;
    // Absolute: a relative path would be read inside the content folder.
    s.sceneFile = std::filesystem::absolute(workDir + "/input.json").string();
    s.project = eng::Project::Load(contentDir + "/project.json");
    // The house's first room, where the player starts.
    s.firstRoom = "Game";
    if (s.project.sceneIndex(s.firstRoom) < 0) throw eng::ContentError(contentDir + "/project.json: no scene 'Game'");
    eng::DataFolder::SetPath(workDir + "/data");
    eng::AudioSystem::SetOutput(eng::AudioOutput::None);
    // An input must not write files where it names: screenshots are not taken.
    eng::RegisterVerb("screenshot", {1, 1, [](eng::World&, const eng::ScriptCommand&) {}});
}

void ProbeScene(std::string_view text) {
    // The real load reads a file: the input becomes one, outside the content folder.
    std::ofstream(setting().sceneFile, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    eng::World w;
    prepare(w);
    try {
        w.LoadSceneFileNow(setting().sceneFile, "Fuzz");
    } catch (const eng::ContentError&) {
        return;
    }
    for (int i = 0; i < 3; ++i) w.Frame(1 / 60.f);
    try {
        for (eng::SceneObject* root : w.roots()) w.Instantiate(root);
        eng::Prefab prefab;
        prefab.doc = eng::ReadSceneDocument(w, setting().sceneFile);
        if (prefab.doc["objects"].size() == 1) w.Instantiate(prefab);
    } catch (const eng::ContentError&) {
    }
    for (int i = 0; i < 3; ++i) w.Frame(1 / 60.f);
}

void ProbeScript(std::string_view text) {
    eng::InputScript script;
    try {
        script = eng::InputScript::Parse(std::string(text), "input.txt");
    } catch (const eng::ScriptError&) {
        return;
    }
    eng::World w;
    prepare(w);
    w.LoadSceneFileNow("scenes/" + setting().firstRoom + ".json", setting().firstRoom);
    // Every command runs within a dozen frames, however late the script says.
    const auto& commands = script.commands();
    double last = commands.empty() ? 0 : commands.back().time;
    constexpr int kFrames = 12;
    for (int i = 1; i <= kFrames && !w.quitRequested(); ++i) {
        script.RunDue(w, last * i / kFrames);
        w.Frame(1 / 60.f);
    }
}

}  // namespace fuzz
