/*
 * Turns the text of a project file into a Project and answers lookups on it. Parse works through
 * the sections in order, starting from defaults, and throws ContentError with the place of the
 * first problem, so a caller gets a complete Project or none. Layers are read before the collision
 * pairs, which refer to them by name. The lookups afterwards are linear searches over the small
 * lists that Parse filled.
 */
#include "engine/core/Project.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace eng {

namespace {
using json = nlohmann::json;
}  // namespace

Project Project::Parse(const std::string& text, const std::string& fileName) {
    Project p;
    json j = ParseJsonText(text, fileName);
    p.raw = j;
    // Never returns. The code after each call counts on that, for instance when it dereferences an
    // optional that was just found empty.
    auto fail = [&](const std::string& where, const std::string& what) {
        throw ContentError(fileName + ": " + where + ": " + what);
    };
    if (!j.is_object()) fail("top level", "expected an object");
    // Optional members of an object, type-checked; `where` names the object.
    auto optText = [&](const json& o, const char* key, const std::string& where, const std::string& fallback) {
        // Only a missing key gives the fallback; a key that is present with null or another type
        // is an error.
        auto it = o.find(key);
        if (it == o.end()) return fallback;
        if (!it->is_string()) fail(where + "." + key, "expected a text");
        return it->get<std::string>();
    };
    auto optNumber = [&](const json& o, const char* key, const std::string& where, float fallback) {
        auto it = o.find(key);
        if (it == o.end()) return fallback;
        std::optional<float> v = NumberAs<float>(*it);
        if (!v) fail(where + "." + key, "expected " + NumberKind<float>());
        return *v;
    };
    auto optWhole = [&](const json& o, const char* key, const std::string& where, int fallback) {
        auto it = o.find(key);
        if (it == o.end()) return fallback;
        std::optional<int> v = NumberAs<int>(*it);
        if (!v) fail(where + "." + key, "expected " + NumberKind<int>());
        return *v;
    };
    auto optFlag = [&](const json& o, const char* key, const std::string& where, bool fallback) {
        auto it = o.find(key);
        if (it == o.end()) return fallback;
        if (!it->is_boolean()) fail(where + "." + key, "expected true or false");
        return it->get<bool>();
    };
    if (j.contains("gameId")) {
        if (!j["gameId"].is_string()) fail("gameId", "expected a text");
        p.gameId = j["gameId"];
        // The cast to unsigned char is needed because isalnum is undefined for negative values,
        // which plain char can hold for non-ASCII bytes.
        for (char c : p.gameId)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.'))
                fail("gameId", "only letters, digits, '-', '_' and '.' are allowed");
    }
    if (j.contains("scenes")) {
        if (!j["scenes"].is_array()) fail("scenes", "expected a list of scene names");
        // File order is kept, since a scene's position is its build index.
        for (size_t i = 0; i < j["scenes"].size(); ++i) {
            const json& s = j["scenes"][i];
            if (!s.is_string() || s.get<std::string>().empty()) fail("scenes[" + std::to_string(i) + "]", "expected a scene name");
            p.scenes.push_back(s);
        }
    }
    // Added first so that it is there without a "tags" section; a repeat of it in the file is
    // skipped below.
    p.tags.push_back("Untagged");
    if (j.contains("tags")) {
        if (!j["tags"].is_array()) fail("tags", "expected a list of tag names");
        for (auto& t : j["tags"]) {
            if (!t.is_string()) fail("tags", "expected texts");
            if (t.get<std::string>() != "Untagged") p.tags.push_back(t);
        }
    }
    // A default that the file may replace, by naming index 0 in the object form or through the
    // first entry of the list form.
    p.layers[0] = "Default";
    if (j.contains("layers")) {
        const json& l = j["layers"];
        if (l.is_object()) {
            // Tracks the indexes the file has named. Testing p.layers for a name instead would
            // report a clash on index 0, which already holds "Default".
            std::array<bool, 32> listed{};
            for (auto& [k, v] : l.items()) {
                // Checked whole, before narrowing: 4294967304 must not become layer 8.
                std::optional<int> idx = v.is_number_integer() ? NumberAs<int>(v) : std::nullopt;
                if (!idx || *idx < 0 || *idx > 31) fail("layers." + k, "expected an index 0..31");
                if (listed[*idx])
                    fail("layers." + k, "index " + std::to_string(*idx) + " is already layer '" + p.layers[*idx] + "'");
                listed[*idx] = true;
                p.layers[*idx] = k;
            }
        } else if (l.is_array()) {
            if (l.size() > 32) fail("layers", "at most 32 layers");
            for (size_t i = 0; i < l.size(); ++i) {
                if (!l[i].is_string()) fail("layers[" + std::to_string(i) + "]", "expected a text");
                // The position is the index, so an empty text leaves a slot unused without moving
                // the names after it.
                p.layers[i] = l[i];
            }
        } else {
            fail("layers", "expected a list of names or an object of name to index");
        }
    }
    p.collides.fill(0xffffffffu);
    // Has to follow the layers section: the names are resolved with layerIndex on the layers read
    // so far.
    if (j.contains("ignoreCollisions")) {
        const json& m = j["ignoreCollisions"];
        if (!m.is_array()) fail("ignoreCollisions", "expected a list of [layerA, layerB] pairs");
        for (size_t i = 0; i < m.size(); ++i) {
            const json& pr = m[i];
            std::string where = "ignoreCollisions[" + std::to_string(i) + "]";
            if (!pr.is_array() || pr.size() != 2 || !pr[0].is_string() || !pr[1].is_string())
                fail(where, "expected [layerA, layerB]");
            int a = p.layerIndex(pr[0].get<std::string>()), b = p.layerIndex(pr[1].get<std::string>());
            if (a < 0 || b < 0) fail(where, "unknown layer");
            p.setLayersCollide(a, b, false);
        }
    }
    if (j.contains("axes")) {
        if (!j["axes"].is_object()) fail("axes", "expected an object of axis name to binding");
        // nlohmann::json keeps object keys sorted, so the axes come out in name order, not in file
        // order.
        for (auto& [name, a] : j["axes"].items()) {
            if (!a.is_object()) fail("axes." + name, "expected an object");
            AxisBinding b;
            b.name = name;
            const std::string at = "axes." + name;
            b.negative = optText(a, "negative", at, "");
            b.positive = optText(a, "positive", at, "");
            b.altNegative = optText(a, "altNegative", at, "");
            b.altPositive = optText(a, "altPositive", at, "");
            b.mouse = optText(a, "mouse", at, "");
            b.gravity = optNumber(a, "gravity", at, 3.0f);
            // The fallback depends on b.mouse, so that must be read first: 0.1 for an axis bound
            // to the mouse, 3 for one that is not.
            b.sensitivity = optNumber(a, "sensitivity", at, b.mouse.empty() ? 3.0f : 0.1f);
            b.dead = optNumber(a, "dead", at, 0.001f);
            b.snap = optFlag(a, "snap", at, false);
            b.invert = optFlag(a, "invert", at, false);
            p.axes.push_back(b);
        }
    }
    if (j.contains("quality")) {
        const json& q = j["quality"];
        if (!q.is_object() || !q.contains("levels") || !q["levels"].is_array()) fail("quality", "expected {\"levels\": [...], \"default\": n}");
        for (size_t i = 0; i < q["levels"].size(); ++i) {
            const json& l = q["levels"][i];
            const std::string at = "quality.levels[" + std::to_string(i) + "]";
            QualityLevel ql;
            // A bare name keeps the defaults of QualityLevel, the same values as the fallbacks
            // used for the object form below.
            if (l.is_string()) ql.name = l;
            else if (l.is_object() && l.contains("name") && l["name"].is_string()) {
                ql.name = l["name"];
                ql.resolutionScale = optNumber(l, "resolutionScale", at, 1.0f);
                ql.pixelLights = optWhole(l, "pixelLights", at, 4);
                ql.drawDistance = optNumber(l, "drawDistance", at, 0.0f);
                ql.postEffects = optFlag(l, "postEffects", at, true);
                // Written as a negated comparison, which is also true for NaN.
                if (!(ql.drawDistance >= 0)) fail(at + ".drawDistance", "cannot be negative");
            } else
                fail(at, "a level is a name or {\"name\": ...}");
            p.quality.push_back(ql);
        }
        p.defaultQuality = optWhole(q, "default", "quality", 0);
        // The upper bound applies only when there are levels; otherwise the fallback 0 would fail
        // on an empty list. With two levels, 0 and 1 pass and 2 is refused.
        if (p.defaultQuality < 0 || (!p.quality.empty() && p.defaultQuality >= static_cast<int>(p.quality.size())))
            fail("quality.default", "out of range");
    }
    if (j.contains("settings")) {
        if (!j["settings"].is_object()) fail("settings", "expected an object");
        // Only the outer type is checked here; setting() deals with the type of a single value
        // when it is asked for.
        p.settings = j["settings"];
    }
    if (j.contains("navigation")) {
        if (!j["navigation"].is_object()) fail("navigation", "expected an object");
        p.navigation = j["navigation"];
    }
    return p;
}

// The path serves twice, to open the file and to name it in error messages.
Project Project::Load(const std::string& path) { return Parse(ReadTextFile(path, path), path); }

// If a name is listed twice, the first position wins.
int Project::sceneIndex(const std::string& name) const {
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == name) return static_cast<int>(i);
    return -1;
}
// Unused slots are skipped, so looking up an empty name gives -1 instead of the first free slot.
int Project::layerIndex(std::string_view name) const {
    for (int i = 0; i < 32; ++i)
        if (!layers[i].empty() && layers[i] == name) return i;
    return -1;
}
bool Project::hasTag(const std::string& tag) const {
    for (auto& t : tags)
        if (t == tag) return true;
    return false;
}
namespace {
// A template so that both layerMask overloads share one loop without copying their names into a
// common list type. No names give 0, which selects no layer.
template <class Names>
std::uint32_t maskOf(const Project& p, const Names& names) {
    std::uint32_t m = 0;
    for (const auto& n : names) {
        int i = p.layerIndex(n);
        if (i < 0) Log::Warn("layer mask: unknown layer '", n, "'");
        else m |= 1u << i;
    }
    return m;
}
}  // namespace
std::uint32_t Project::layerMask(const std::vector<std::string>& names) const { return maskOf(*this, names); }
std::uint32_t Project::layerMask(std::initializer_list<std::string_view> names) const { return maskOf(*this, names); }
// Changes both rows to keep the matrix symmetric, as layersCollide reads only row a. Switching off
// 3 and 5 clears bit 5 of row 3 and bit 3 of row 5. Both indexes must be 0..31: they are used
// unchecked as array index and shift count.
void Project::setLayersCollide(int a, int b, bool on) {
    if (on) { collides[a] |= 1u << b; collides[b] |= 1u << a; }
    else { collides[a] &= ~(1u << b); collides[b] &= ~(1u << a); }
}
std::string Project::setting(const std::string& key, const std::string& fallback) const {
    // contains comes first because operator[] on a const json must not be given a missing key. A
    // value that is not a text, such as a number, gives the fallback.
    if (settings.contains(key) && settings[key].is_string()) return settings[key];
    return fallback;
}

}  // namespace eng
