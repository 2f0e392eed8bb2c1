/*
 * Holds the tables behind scene reading and writing: types by name and by C++ type, and enum names
 * by type. Static registrars fill them through Registry::add and RegisterEnum, and lookups then
 * walk from a type to its bases. ReadRecordFields and WriteRecordFields use the entries to move
 * JSON in and out of an object, one field at a time. LoadContext goes along, so an error can name
 * the file, object and field.
 */
#include "engine/core/Reflect.h"

#include <cstdio>

#include "engine/core/MathCodecs.h"

namespace eng {

std::string LoadContext::where() const {
    std::string s = file.empty() ? std::string("<memory>") : file;
    if (!object.empty()) s += ": object '" + object + "'";
    if (!field.empty()) s += ", field '" + field + "'";
    return s;
}

void LoadContext::fail(const std::string& message) const { throw ContentError(where() + ": " + message); }

Registry& Registry::get() {
    // Built on first use, because static registrars in other .cpp files call this before main, in
    // no fixed order between files.
    static Registry r;
    return r;
}

// The returned reference stays good while more types are added, since each TypeInfo has its own
// heap block; byType_ relies on this too.
TypeInfo& Registry::add(const std::string& name, std::type_index t) {
    auto& slot = byName_[name];
    if (slot) {
        // Two types under one name would make scene files ambiguous.
        std::fprintf(stderr, "reflection: type name '%s' registered twice\n", name.c_str());
        std::abort();
    }
    slot = std::make_unique<TypeInfo>();
    slot->name = name;
    slot->type = t;
    byType_[t] = slot.get();
    return *slot;
}

const TypeInfo* Registry::byName(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}
const TypeInfo* Registry::byType(std::type_index t) const {
    auto it = byType_.find(t);
    return it == byType_.end() ? nullptr : it->second;
}
std::vector<const TypeInfo*> Registry::all() const {
    std::vector<const TypeInfo*> v;
    for (auto& [n, t] : byName_) v.push_back(t.get());
    return v;
}

const TypeInfo* TypeInfo::base() const {
    // void marks a type without a base. A base that was named but not registered also gives null,
    // so the walk up ends there.
    if (baseType == std::type_index(typeid(void))) return nullptr;
    return Registry::get().byType(baseType);
}
const FieldInfo* TypeInfo::findField(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}
const MethodInfo* TypeInfo::findMethod(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (auto& m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}
bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base())
        if (t == &other) return true;
    return false;
}
std::vector<const FieldInfo*> TypeInfo::allFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base()) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& f : (*it)->fields) out.push_back(&f);
    return out;
}

void ReadRecordFields(const TypeInfo& t, void* obj, const json& j, LoadContext& ctx) {
    // Nested records extend the path: outer "IT_Cajon.ruta" and key "x" give "IT_Cajon.ruta.x".
    // The old path is put back at the end for the caller's next field.
    std::string outer = ctx.field;
    for (auto& [key, value] : j.items()) {
        const FieldInfo* f = t.findField(key);
        ctx.field = outer.empty() ? key : outer + "." + key;
        if (!f) ctx.fail("no field '" + key + "' in " + t.name);
        f->read(obj, value, ctx);
    }
    ctx.field = outer;
}

json WriteRecordFields(const TypeInfo& t, const void* obj, SaveContext& ctx) {
    json o = json::object();
    // Bases come first, so a derived field with the same name overwrites the base's entry;
    // findField() picks the same one on reading.
    for (const FieldInfo* f : t.allFields()) o[f->name] = f->write(obj, ctx);
    return o;
}

namespace {
std::unordered_map<std::type_index, EnumInfo>& enums() {
    static std::unordered_map<std::type_index, EnumInfo> m;
    return m;
}
}  // namespace

// If two names share a number, the first in the list wins.
const std::string* EnumInfo::nameOf(int v) const {
    for (auto& [n, x] : values)
        if (x == v) return &n;
    return nullptr;
}
const int* EnumInfo::valueOf(const std::string& n) const {
    for (auto& [k, x] : values)
        if (k == n) return &x;
    return nullptr;
}
EnumInfo* FindEnum(std::type_index t) {
    auto it = enums().find(t);
    return it == enums().end() ? nullptr : &it->second;
}
void RegisterEnum(std::type_index t, std::vector<std::pair<std::string, int>> values) {
    enums()[t].values = std::move(values);
}

template <int N>
glm::vec4 VecCodec<N>::parseColor(const std::string& s, LoadContext& c) {
    auto hex = [&](size_t i) {
        auto d = [&](char ch) -> int {
            if (ch >= '0' && ch <= '9') return ch - '0';
            if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
            if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
            c.fail("bad colour '" + s + "': use #RRGGBB or #RRGGBBAA");
        };
        // "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        return static_cast<float>(d(s[i]) * 16 + d(s[i + 1])) / 255.0f;
    };
    // The length is checked before hex() runs, as hex() indexes s without a bounds check.
    if (s.size() != 7 && s.size() != 9) c.fail("bad colour '" + s + "': use #RRGGBB or #RRGGBBAA");
    if (s[0] != '#') c.fail("bad colour '" + s + "': use #RRGGBB or #RRGGBBAA");
    return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
}
template struct VecCodec<4>;

}  // namespace eng
