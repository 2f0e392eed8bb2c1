#include "engine/core/Project.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace eng {

namespace {
using json = nlohmann::json;

std::string lineCol(const std::string& text, size_t byte) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') { ++line; col = 1; } else ++col;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}
}  // namespace

json ParseJsonText(const std::string& text, const std::string& fileName) {
    try {
        return json::parse(text, nullptr, true, true);
    } catch (const json::parse_error& e) {
        std::string msg = e.what();
        size_t p = msg.find("]: ");
        if (p != std::string::npos) msg = msg.substr(p + 3);
        throw ContentError(fileName + ": " + lineCol(text, e.byte > 0 ? e.byte - 1 : 0) + ": bad JSON: " + msg);
    }
}

Project Project::Parse(const std::string& text, const std::string& fileName) {
    Project p;
    json j = ParseJsonText(text, fileName);
    p.raw = j;
    auto fail = [&](const std::string& where, const std::string& what) {
        throw ContentError(fileName + ": " + where + ": " + what);
    };
    if (!j.is_object()) fail("top level", "expected an object");
    if (j.contains("gameId")) {
        if (!j["gameId"].is_string()) fail("gameId", "expected a text");
        p.gameId = j["gameId"];
        for (char c : p.gameId)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.'))
                fail("gameId", "only letters, digits, '-', '_' and '.' are allowed");
    }
    if (j.contains("scenes")) {
        if (!j["scenes"].is_array()) fail("scenes", "expected a list of scene names");
        for (size_t i = 0; i < j["scenes"].size(); ++i) {
            const json& s = j["scenes"][i];
            if (!s.is_string() || s.get<std::string>().empty()) fail("scenes[" + std::to_string(i) + "]", "expected a scene name");
            p.scenes.push_back(s);
        }
    }
    p.tags.push_back("Untagged");
    if (j.contains("tags")) {
        if (!j["tags"].is_array()) fail("tags", "expected a list of tag names");
        for (auto& t : j["tags"]) {
            if (!t.is_string()) fail("tags", "expected texts");
            if (t.get<std::string>() != "Untagged") p.tags.push_back(t);
        }
    }
    p.layers[0] = "Default";
    if (j.contains("layers")) {
        const json& l = j["layers"];
        if (l.is_object()) {
            for (auto& [k, v] : l.items()) {
                if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > 31) fail("layers." + k, "expected an index 0..31");
                p.layers[v.get<int>()] = k;
            }
        } else if (l.is_array()) {
            if (l.size() > 32) fail("layers", "at most 32 layers");
            for (size_t i = 0; i < l.size(); ++i) {
                if (!l[i].is_string()) fail("layers[" + std::to_string(i) + "]", "expected a text");
                p.layers[i] = l[i];
            }
        } else {
            fail("layers", "expected a list of names or an object of name to index");
        }
    }
    p.collides.fill(0xffffffffu);
    if (j.contains("ignoreCollisions")) {
        const json& m = j["ignoreCollisions"];
        if (!m.is_array()) fail("ignoreCollisions", "expected a list of [layerA, layerB] pairs");
        for (size_t i = 0; i < m.size(); ++i) {
            const json& pr = m[i];
            std::string where = "ignoreCollisions[" + std::to_string(i) + "]";
            if (!pr.is_array() || pr.size() != 2 || !pr[0].is_string() || !pr[1].is_string())
                fail(where, "expected [layerA, layerB]");
            int a = p.layerIndex(pr[0]), b = p.layerIndex(pr[1]);
            if (a < 0 || b < 0) fail(where, "unknown layer");
            p.setLayersCollide(a, b, false);
        }
    }
    if (j.contains("axes")) {
        if (!j["axes"].is_object()) fail("axes", "expected an object of axis name to binding");
        for (auto& [name, a] : j["axes"].items()) {
            if (!a.is_object()) fail("axes." + name, "expected an object");
            AxisBinding b;
            b.name = name;
            try {
                b.negative = a.value("negative", "");
                b.positive = a.value("positive", "");
                b.altNegative = a.value("altNegative", "");
                b.altPositive = a.value("altPositive", "");
                b.mouse = a.value("mouse", "");
                b.gravity = a.value("gravity", 3.0f);
                b.sensitivity = a.value("sensitivity", b.mouse.empty() ? 3.0f : 0.1f);
                b.dead = a.value("dead", 0.001f);
                b.snap = a.value("snap", false);
                b.invert = a.value("invert", false);
            } catch (const json::exception&) {
                fail("axes." + name, "a binding has texts for keys and numbers for gravity, sensitivity, dead");
            }
            p.axes.push_back(b);
        }
    }
    if (j.contains("quality")) {
        const json& q = j["quality"];
        if (!q.is_object() || !q.contains("levels") || !q["levels"].is_array()) fail("quality", "expected {\"levels\": [...], \"default\": n}");
        for (auto& l : q["levels"]) {
            QualityLevel ql;
            if (l.is_string()) ql.name = l;
            else if (l.is_object() && l.contains("name") && l["name"].is_string()) {
                ql.name = l["name"];
                ql.resolutionScale = l.value("resolutionScale", 1.0f);
                ql.pixelLights = l.value("pixelLights", 4);
            } else fail("quality.levels", "a level is a name or {\"name\": ...}");
            p.quality.push_back(ql);
        }
        p.defaultQuality = q.value("default", 0);
        if (p.defaultQuality < 0 || (!p.quality.empty() && p.defaultQuality >= static_cast<int>(p.quality.size())))
            fail("quality.default", "out of range");
    }
    if (j.contains("settings")) {
        if (!j["settings"].is_object()) fail("settings", "expected an object");
        p.settings = j["settings"];
    }
    if (j.contains("navigation")) {
        if (!j["navigation"].is_object()) fail("navigation", "expected an object");
        p.navigation = j["navigation"];
    }
    return p;
}

Project Project::Load(const std::string& path) { return Parse(ReadTextFile(path, path), path); }

int Project::sceneIndex(const std::string& name) const {
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == name) return static_cast<int>(i);
    return -1;
}
int Project::layerIndex(const std::string& name) const {
    for (int i = 0; i < 32; ++i)
        if (!layers[i].empty() && layers[i] == name) return i;
    return -1;
}
bool Project::hasTag(const std::string& tag) const {
    for (auto& t : tags)
        if (t == tag) return true;
    return false;
}
std::uint32_t Project::layerMask(const std::vector<std::string>& names) const {
    std::uint32_t m = 0;
    for (auto& n : names) {
        int i = layerIndex(n);
        if (i < 0) Log::Warn("layer mask: unknown layer '", n, "'");
        else m |= 1u << i;
    }
    return m;
}
void Project::setLayersCollide(int a, int b, bool on) {
    if (on) { collides[a] |= 1u << b; collides[b] |= 1u << a; }
    else { collides[a] &= ~(1u << b); collides[b] &= ~(1u << a); }
}
std::string Project::setting(const std::string& key, const std::string& fallback) const {
    if (settings.contains(key) && settings[key].is_string()) return settings[key];
    return fallback;
}

}  // namespace eng
