/*
 * Reads timed command scripts and runs them against the world. Verbs live in one table that maps a
 * name to its argument limits, argument kinds and action; the built-in ones are entered during
 * static initialisation and others can be added through RegisterVerb. Parsing checks each line
 * against that table and throws ScriptError with file and line, so the actions can convert their
 * arguments without testing them again. Included scripts are shifted in time and merged, and the
 * whole list is sorted once. RunDue then walks that list forward as the clock advances; problems
 * that show up only while running, such as a missing object, are logged and the script goes on.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <sstream>

#include "engine/core/Assets.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace eng {

namespace {
// The table is created on first use, so verbs can be registered from static initialisers in
// whatever order those run.
std::map<std::string, ScriptVerb>& verbs() {
    static std::map<std::string, ScriptVerb> v;
    return v;
}

// The number the whole text spells, when it is finite: from_chars, unlike stod, takes no
// leading spaces and no trailing rest, and "nan" and "inf" are refused here.
std::optional<double> finiteNumber(const std::string& s) {
    double d = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    // For "12abc" the parse stops at the 'a', short of the end, so the text is refused. An empty
    // text fails as well.
    if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<float> floatNumber(const std::string& s) {
    std::optional<double> d = finiteNumber(s);
    // A value such as 1e39 is a finite double but too large for a float, and is refused before the
    // cast.
    if (!d || std::fabs(*d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*d);
}

// Text such as "3.5" is refused because of the unread rest, and a number outside the range of int
// because from_chars reports an error.
std::optional<int> wholeNumber(const std::string& s) {
    int n = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return n;
}

// Arguments were checked when the script was loaded.
float num(const ScriptCommand& c, size_t i) { return *floatNumber(c.args.at(i)); }
// An empty result is dereferenced unchecked, so a verb that uses this must declare kind 'i' for
// that argument, and 'n' or 'p' where it uses num.
int whole(const ScriptCommand& c, size_t i) { return *wholeNumber(c.args.at(i)); }

// Throws ScriptError "file:line: ..." for the first argument that is not of its verb's kind.
void checkArguments(const ScriptCommand& c, const std::string& kinds) {
    // Each argument is matched with the letter at its position. Arguments beyond the letters, and
    // letters with no case below such as '.', accept any text.
    for (size_t i = 0; i < c.args.size() && i < kinds.size(); ++i) {
        const std::string& a = c.args[i];
        // Throws, so code after a call to it can count on the test having passed. The quoted
        // argument is cut at 80 characters to keep messages short.
        auto bad = [&](const std::string& what) {
            throw ScriptError(c.where + ": '" + a.substr(0, 80) + "' is not " + what);
        };
        switch (kinds[i]) {
            case 'n':
                if (!floatNumber(a)) bad("a finite number");
                break;
            case 'p':
                if (!floatNumber(a) || *floatNumber(a) < 0) bad("a finite number, 0 or more");
                break;
            case 'i':
                if (!wholeNumber(a))
                    bad("a whole number from " + std::to_string(std::numeric_limits<int>::min()) + " to " +
                        std::to_string(std::numeric_limits<int>::max()));
                break;
            case 's':
                if (!wholeNumber(a) || *wholeNumber(a) < 1 || *wholeNumber(a) > kMaxScreenPixels)
                    bad("a size in pixels from 1 to " + std::to_string(kMaxScreenPixels));
                break;
            case 'm': {
                // Both sides of the first dot must hold something: "Door.open" passes, ".open" and
                // "Door." do not.
                size_t dot = a.find('.');
                if (dot == std::string::npos || dot == 0 || dot + 1 == a.size()) bad("Component.member");
                break;
            }
            case 'j':
                try {
                    ParseJson(a, true);
                } catch (const json::parse_error& e) {
                    bad("a JSON value (" + ParseErrorReason(e) + ")");
                }
                break;
            case 't':
                // Only text that opens with a quote has to be valid JSON; other text is taken as
                // it stands.
                if (a[0] == '"') {
                    json j;
                    try {
                        j = ParseJson(a);
                    } catch (const json::parse_error& e) {
                        bad("a JSON string (" + ParseErrorReason(e) + ")");
                    }
                    if (!j.is_string()) bad("a JSON string");
                }
                break;
            case 'a': {
                // Whether the object exists can only be known when the command runs, so parseArg
                // reports that.
                if (a.rfind('#', 0) == 0) break;
                json j;
                try {
                    j = ParseJson(a);
                } catch (const json::parse_error&) {
                    break;  // a bare word is a text
                }
                // Without this check, parseArg would quietly pass a number that is too large as
                // text.
                if (j.is_number() && !ValueFromJson(j)) bad("a number an int or a float holds");
                break;
            }
            default:
                break;
        }
    }
}

// Returns null after logging, and the calling verb then does nothing.
SceneObject* target(World& w, const ScriptCommand& c) {
    SceneObject* o = w.Find(c.args.at(0), true);
    if (!o) Log::Error(c.where, ": no object '", c.args[0], "'");
    return o;
}

// "Type.member" split (checked at load).
std::pair<std::string, std::string> member(const ScriptCommand& c) {
    const std::string& s = c.args.at(1);
    // Splits at the first dot, so "A.b.c" gives "A" and "b.c".
    size_t dot = s.find('.');
    return {s.substr(0, dot), s.substr(dot + 1)};
}

// Tries the forms in order: "#path" is an object, valid JSON is its value, and the rest is text.
// So 3 is passed as a number and the bare word open as text. JSON that no Value can hold also
// falls back to its own text.
Value parseArg(World& w, const std::string& text, const std::string& where) {
    if (!text.empty() && text[0] == '#') {
        SceneObject* o = w.Find(text.substr(1), true);
        if (!o) Log::Error(where, ": no object '", text.substr(1), "'");
        // A missing object is logged, but the call still goes ahead with an empty reference.
        return Value(Ref<SceneObject>(o));
    }
    json j;
    try {
        j = ParseJson(text);
    } catch (const json::parse_error&) {
        return Value(text);  // a bare word is a text
    }
    return ValueFromJson(j).value_or(Value(text));
}

json describe(SceneObject* o) {
    SaveContext sc;
    // References to other objects are written as their paths, so the dump can be read without
    // knowing ids.
    sc.idOf = [](const SceneObject* x) { return x->path(); };
    json comps = json::object();
    for (auto& c : o->components()) {
        // The transform is left out here because its values are reported separately below.
        if (!c->alive() || dynamic_cast<Transform*>(c.get()) || !c->typeInfo()) continue;
        json f = WriteRecordFields(*c->typeInfo(), c.get(), sc);
        f["enabled"] = c->enabled();
        comps[c->typeName()] = f;
    }
    Transform* t = o->transform();
    auto v3 = [](glm::vec3 v) { return json::array({v.x, v.y, v.z}); };
    return {{"path", o->path()},           {"active", o->activeInHierarchy()}, {"position", v3(t->position())},
            {"rotation", v3(t->eulerAngles())}, {"scale", v3(t->localScale())},  {"components", comps}};
}

// The initialiser does the registering; the bool exists so that this code runs at start-up. Each
// entry gives the fewest and most arguments, the action, and the kinds that checkArguments tests.
bool builtinsRegistered = [] {
    auto key = [](bool down, bool tap) {
        return ScriptVerb{1, 1, [down, tap](World& w, const ScriptCommand& c) {
                              w.input().InjectKey(c.args[0], tap ? true : down);
                              // Both events go into the same queue. BeginFrame holds the release
                              // back one frame, so a tap is seen as held for a frame.
                              if (tap) w.input().InjectKey(c.args[0], false);
                          }};
    };
    RegisterVerb("key_down", key(true, false));
    RegisterVerb("key_up", key(false, false));
    RegisterVerb("key_tap", key(true, true));
    RegisterVerb("mouse_move", {2, 2,
                                [](World& w, const ScriptCommand& c) {
                                    w.input().InjectMouseMove({num(c, 0), num(c, 1)});
                                },
                                "nn"});
    RegisterVerb("mouse_delta", {2, 2,
                                 [](World& w, const ScriptCommand& c) {
                                     w.input().InjectMouseDelta({num(c, 0), num(c, 1)});
                                 },
                                 "nn"});
    RegisterVerb("mouse_down",
                 {1, 1, [](World& w, const ScriptCommand& c) { w.input().InjectMouseButton(whole(c, 0), true); }, "i"});
    RegisterVerb(
        "mouse_up",
        {1, 1, [](World& w, const ScriptCommand& c) { w.input().InjectMouseButton(whole(c, 0), false); }, "i"});
    RegisterVerb("wheel", {1, 1, [](World& w, const ScriptCommand& c) { w.input().InjectWheel(num(c, 0)); }, "n"});
    RegisterVerb("touch_down", {3, 3,
                                [](World& w, const ScriptCommand& c) {
                                    w.input().InjectTouch(whole(c, 0), {num(c, 1), num(c, 2)}, TouchPhase::Began);
                                },
                                "inn"});
    RegisterVerb("touch_move", {3, 3,
                                [](World& w, const ScriptCommand& c) {
                                    w.input().InjectTouch(whole(c, 0), {num(c, 1), num(c, 2)}, TouchPhase::Moved);
                                },
                                "inn"});
    // Without a place the finger lifts where it is, counting a move queued in the same frame.
    auto lift = [](TouchPhase phase) {
        return ScriptVerb{1, 3,
                          [phase](World& w, const ScriptCommand& c) {
                              int id = whole(c, 0);
                              // The third argument may be read only when all three are there;
                              // firstOrAll, set below, rules out exactly two.
                              glm::vec2 at =
                                  c.args.size() == 3 ? glm::vec2(num(c, 1), num(c, 2)) : w.input().touchPosition(id);
                              w.input().InjectTouch(id, at, phase);
                          },
                          "inn"};
    };
    ScriptVerb up = lift(TouchPhase::Ended), cancel = lift(TouchPhase::Canceled);
    up.firstOrAll = cancel.firstOrAll = true;
    RegisterVerb("touch_up", up);
    RegisterVerb("touch_cancel", cancel);
    // The rest of the line, or a JSON string for text a bare word cannot hold.
    RegisterVerb("text", {1, 1,
                          [](World& w, const ScriptCommand& c) {
                              const std::string& a = c.args[0];
                              // Parsing cannot fail here, as kind 't' had the quoted form checked
                              // at load.
                              w.input().InjectText(a[0] == '"' ? ParseJson(a).get<std::string>() : a);
                          },
                          "t"});
    RegisterVerb("release_all", {0, 0, [](World& w, const ScriptCommand&) { w.input().ReleaseAll(); }});
    RegisterVerb(
        "call", {2, 3,
                 [](World& w, const ScriptCommand& c) {
                     auto [type, method] = member(c);
                     SceneObject* o = target(w, c);
                     if (!o) return;
                     Value arg = c.args.size() > 2 ? parseArg(w, c.args[2], c.where) : Value();
                     // Recorded before the call is made, so the trace shows the call ahead of
                     // whatever it causes.
                     Trace::Record("call", {{"path", o->path()}, {"method", type + "." + method}, {"arg", arg.describe()}});
                     CallMethod(o, type, method, arg, c.where);
                 },
                 ".ma"});
    RegisterVerb("set",
                 {3, 3,
                  [](World& w, const ScriptCommand& c) {
                      auto [type, field] = member(c);
                      SceneObject* o = target(w, c);
                      if (!o) return;
                      Component* comp = o->GetComponentByName(type);
                      const FieldInfo* f = comp ? comp->typeInfo()->findField(field) : nullptr;
                      if (!f) {
                          Log::Error(c.where, ": '", o->path(), "' has no ", type, " with a field '", field, "'");
                          return;
                      }
                      LoadContext ctx;
                      ctx.world = &w;
                      // The script position, object path and field go along so that a failed read
                      // can name them. Object references in the value are looked up by path in
                      // this world.
                      ctx.file = c.where;
                      ctx.object = o->path();
                      ctx.field = type + "." + field;
                      ctx.resolve = [&w](const std::string& p) { return w.Find(p, true); };
                      try {
                          json v = ParseJson(c.args[2], true);
                          f->read(comp, v, ctx);
                          // Reached only if the field was read without an error, so a refused
                          // value leaves no record in the trace.
                          Trace::Record("set", {{"path", o->path()}, {"field", type + "." + field}, {"value", v}});
                      } catch (const ContentError& e) {
                          Log::Error(e.what());
                      }
                  },
                  ".mj"});
    RegisterVerb("dump", {1, 1, [](World& w, const ScriptCommand& c) {
                     if (SceneObject* o = target(w, c)) Trace::Record("dump", describe(o));
                 }});
    RegisterVerb("teleport", {4, 4,
                              [](World& w, const ScriptCommand& c) {
                                  if (SceneObject* o = target(w, c))
                                      o->transform()->setPosition({num(c, 1), num(c, 2), num(c, 3)});
                              },
                              ".nnn"});
    RegisterVerb("load", {1, 1, [](World& w, const ScriptCommand& c) { w.LoadScene(c.args[0]); }});
    // Kind 'p' has already refused a negative scale at load.
    RegisterVerb("timescale", {1, 1, [](World& w, const ScriptCommand& c) { w.time().timeScale = num(c, 0); }, "p"});
    RegisterVerb("quit", {0, 0, [](World& w, const ScriptCommand&) { w.Quit(0); }});
    return true;
}();

// A verb that takes an object path first may be given one with spaces: for call and set (a
// Component.member second) the path is every word before the first word of that form; for a path
// followed by numbers only (teleport) it is every word before those numbers.
void joinPath(ScriptCommand& c, const std::string& kinds) {
    // Verbs with fewer than two kinds, or whose first kind is not '.', do not need joining.
    if (kinds.size() < 2 || kinds[0] != '.') return;
    // The word must begin with a letter, so a number like 1.5 is not taken for a member. A path
    // word such as "Mk.2" after the first word does fit the form and would end the path there.
    auto isMember = [](const std::string& w) {
        size_t dot = w.find('.');
        return dot != std::string::npos && dot > 0 && dot + 1 < w.size() &&
               std::isalpha(static_cast<unsigned char>(w[0]));
    };
    size_t k = 1;  // the first word after the path
    if (kinds[1] == 'm') {
        while (k < c.args.size() && !isMember(c.args[k])) ++k;
        // No member was found, so the words stay as they are and the checks that follow in Parse
        // report the line.
        if (k == c.args.size()) return;
    } else if (kinds.find_first_not_of('n', 1) == std::string::npos) {
        if (c.args.size() <= kinds.size()) return;
        // Counts back from the end: "teleport Big Red Door 1 2 3" has six arguments and three
        // numbers, so k is 3 and the path is "Big Red Door".
        k = c.args.size() - (kinds.size() - 1);
    } else {
        return;
    }
    if (k <= 1) return;
    std::string path = c.args[0];
    // Joined with single spaces, so a wider gap in the script shrinks to one.
    for (size_t i = 1; i < k; ++i) path += " " + c.args[i];
    // Removes the words now in the path and leaves the first slot for it: Menu, Canvas,
    // Button.press, 3 becomes "Menu Canvas", Button.press, 3.
    c.args.erase(c.args.begin() + 1, c.args.begin() + static_cast<long>(k));
    c.args[0] = path;
}

// Key names ("left shift") and object paths ("Menu Canvas/Play") may hold spaces: those verbs take
// the rest of the line.
bool restIsOne(const std::string& verb) {
    return verb == "key_down" || verb == "key_up" || verb == "key_tap" || verb == "ui_click" || verb == "dump" ||
           verb == "text";
}
}  // namespace

// Registering a name again replaces the earlier verb, built-in ones included.
void RegisterVerb(const std::string& name, ScriptVerb verb) { verbs()[name] = std::move(verb); }

namespace {
std::string readScript(const std::string& path, const std::string& where) {
    try {
        return ReadTextFile(path, path);
    } catch (const ContentError& e) {
        // For an included file the position of the include line is put in front, so the message
        // shows who asked for it.
        throw ScriptError(where.empty() ? std::string(e.what()) : where + ": " + e.what());
    }
}
}  // namespace

// The path also serves as the file name in error positions and as the base for relative includes.
InputScript InputScript::Load(const std::string& path) { return Parse(readScript(path, ""), path); }

InputScript InputScript::Parse(const std::string& text, const std::string& fileName) {
    return Parse(text, fileName, 0);
}

// Throws at the first bad line, so a script with a mistake runs none of its commands. Depth is 0
// for the outermost script and grows by one with each include.
InputScript InputScript::Parse(const std::string& text, const std::string& fileName, int depth) {
    (void)builtinsRegistered;
    InputScript s;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    double last = 0;
    while (std::getline(in, line)) {
        ++n;
        std::string where = fileName + ":" + std::to_string(n);
        // '#' opens a comment at the start of a line or before a space; "#path" is an argument.
        size_t firstChar = line.find_first_not_of(" \t");
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] != '#') continue;
            // In "1 call Door Door.open #Key" the '#' starts a word but has text right behind it,
            // so it stays an argument. In "1 quit # done" it stands alone and the line is cut
            // there.
            bool startsToken = i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t';
            bool bare = i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t' || line[i + 1] == '\r';
            if (startsToken && (i == firstChar || bare)) {
                line = line.substr(0, i);
                break;
            }
        }
        std::istringstream ls(line);
        std::string t, verb;
        // Blank lines and lines holding only a comment end here, but they were counted above, so
        // reported line numbers stay right.
        if (!(ls >> t)) continue;
        if (!(ls >> verb)) throw ScriptError(where + ": expected 'TIME VERB ARGS'");
        ScriptCommand c;
        c.where = where;
        c.verb = verb;
        std::optional<double> time = finiteNumber(t);
        if (!time || *time < 0) throw ScriptError(where + ": '" + t + "' is not a time in seconds");
        c.time = *time;
        // Compared within one file only. An included script starts its own clock at 0, whatever
        // the time of the include line.
        if (c.time < last) throw ScriptError(where + ": times must not go backwards");
        last = c.time;
        if (verb == "include") {
            std::string rest;
            std::getline(ls, rest);
            // The carriage return is trimmed too, or a file with Windows line endings would end
            // its path with one.
            size_t a = rest.find_first_not_of(" \t"), b = rest.find_last_not_of(" \t\r");
            if (a == std::string::npos) throw ScriptError(where + ": 'include' takes a script file");
            // Stops a script that includes itself, directly or through others, before the
            // recursion can exhaust the stack.
            if (depth >= kMaxIncludeDepth)
                throw ScriptError(where + ": includes nested more than " + std::to_string(kMaxIncludeDepth) +
                                  " deep (a script that includes itself?)");
            std::filesystem::path inc(rest.substr(a, b - a + 1));
            // Relative paths are taken from the folder of the including script, not from the
            // working directory.
            if (inc.is_relative()) inc = std::filesystem::path(fileName).parent_path() / inc;
            std::error_code ec;
            // Not a device or a pipe: reading one could wait for ever.
            if (std::filesystem::exists(inc, ec) && !std::filesystem::is_regular_file(inc, ec) &&
                !std::filesystem::is_directory(inc, ec))
                throw ScriptError(where + ": " + inc.string() + ": cannot read (not a regular file)");
            InputScript part = Parse(readScript(inc.string(), where), inc.string(), depth + 1);
            for (ScriptCommand& pc : part.commands_) {
                // A command at 0.5 in a script included at 2.0 runs at 2.5. Deeper includes add up
                // the same way, one level at a time.
                pc.time += c.time;
                s.commands_.push_back(std::move(pc));
            }
            continue;
        }
        auto it = verbs().find(verb);
        if (it == verbs().end()) throw ScriptError(where + ": unknown verb '" + verb + "'");
        if (restIsOne(verb)) {
            std::string rest;
            std::getline(ls, rest);
            size_t a = rest.find_first_not_of(" \t"), b = rest.find_last_not_of(" \t\r");
            // When nothing follows the verb no argument is added, and the count check below
            // reports it.
            if (a != std::string::npos) c.args.push_back(rest.substr(a, b - a + 1));
        } else {
            std::string a;
            while (ls >> a) c.args.push_back(a);
        }
        // Must come before the counting, or a path with spaces would be refused as too many
        // arguments.
        joinPath(c, it->second.kinds);
        int count = static_cast<int>(c.args.size());
        const ScriptVerb& v = it->second;
        if (v.firstOrAll && count != 1 && count != v.maxArgs)
            throw ScriptError(where + ": '" + verb + "' takes 1 or " + std::to_string(v.maxArgs) + " arguments");
        // A negative maximum means there is no upper limit.
        if (count < v.minArgs || (v.maxArgs >= 0 && count > v.maxArgs))
            throw ScriptError(where + ": '" + verb + "' takes " + std::to_string(v.minArgs) +
                              (v.maxArgs != v.minArgs ? " or more" : "") + " argument(s)");
        checkArguments(c, it->second.kinds);
        s.commands_.push_back(std::move(c));
    }
    // An included script's commands run among the including script's by time; at one time, in
    // the order the lines were written.
    if (depth == 0)
        std::stable_sort(s.commands_.begin(), s.commands_.end(),
                         [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    // Only the outermost list is sorted; the list of an included script goes back in written
    // order, with its times still to be shifted by the caller.
    return s;
}

// Runs what is due and leaves the rest for a later call: at 0.5, commands timed 0.2 and 0.5 run
// and one at 0.7 waits. The tiny allowance keeps rounding in the clock from delaying a command by
// a frame.
void InputScript::RunDue(World& w, double now) {
    while (next_ < commands_.size() && commands_[next_].time <= now + 1e-9) {
        // The position moves on before the command runs, so a command that throws is not tried
        // again.
        const ScriptCommand& c = commands_[next_++];
        // The result needs no test: parsing refused unknown verbs, and RegisterVerb only adds or
        // replaces entries.
        auto it = verbs().find(c.verb);
        try {
            it->second.run(w, c);
        } catch (const ScriptError& e) {
            Log::Error(e.what());
        }
    }
}

}  // namespace eng
