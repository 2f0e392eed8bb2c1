// The reflection registry: type name to factory, field name to member, method name to call.
//
// Every component (and every nested record a scene may write) registers itself once, in its
// own .cpp, with ENG_REGISTER:
//
//     ENG_REGISTER(IT_Cajon) {
//         r.base<IT_Interactivo>();
//         r.field("eje", &IT_Cajon::eje);
//         r.method("Abrir", &IT_Cajon::Abrir);   // void(), void(bool|int|float|string|SceneObject*|vec2|enum)
//     }
//
// Scene files, copies, scripts, events, delayed calls and animation events all go through it.
// Unknown names are errors naming the file, the object and the field.
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Value.h"

namespace eng {

class Component;
class SceneObject;
class World;
class Routine;
using json = nlohmann::json;

// A content error: bad scene, prefab, project or asset file. Carries where it happened.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& what) : std::runtime_error(what) {}
};

// Where a value is being read from, for messages, and how references resolve.
struct LoadContext {
    World* world = nullptr;
    std::string file;        // content-relative path of the file being read
    std::string object;      // id or path of the object being read
    std::string field;       // dotted field path inside the component
    // "#id" (without the '#') to an object of this load; nullptr when unknown.
    std::function<SceneObject*(const std::string&)> resolve;

    [[noreturn]] void fail(const std::string& message) const;
    std::string where() const;
};

// How references are written when a component is saved (copies, round trips).
struct SaveContext {
    std::function<std::string(const SceneObject*)> idOf;
};

enum class ArgKind { None, Bool, Int, Float, String, Object, Vector2 };

struct FieldInfo {
    std::string name;
    // obj is the Component* for components, the record itself for records.
    std::function<void(void* obj, const json&, LoadContext&)> read;
    std::function<json(const void* obj, SaveContext&)> write;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component*, const Value&)> call;                 // plain methods
    std::function<Routine(Component*, const Value&)> routine;           // methods returning a routine
    bool isRoutine() const { return static_cast<bool>(routine); }
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::type_index baseType = typeid(void);
    bool isComponent = false;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types and records
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const TypeInfo* base() const;
    // Searches this type, then its bases.
    const FieldInfo* findField(const std::string& n) const;
    const MethodInfo* findMethod(const std::string& n) const;
    bool isA(const TypeInfo& other) const;
    // All fields, bases first.
    std::vector<const FieldInfo*> allFields() const;
};

class Registry {
public:
    static Registry& get();
    const TypeInfo* byName(const std::string& name) const;
    const TypeInfo* byType(std::type_index t) const;
    template <class T> const TypeInfo* of() const { return byType(typeid(T)); }
    TypeInfo& add(const std::string& name, std::type_index t);
    std::vector<const TypeInfo*> all() const;

private:
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

// ---- enums by name ---------------------------------------------------------------------------
struct EnumInfo {
    std::vector<std::pair<std::string, int>> values;
    const std::string* nameOf(int v) const;
    const int* valueOf(const std::string& n) const;
};
EnumInfo* FindEnum(std::type_index t);
void RegisterEnum(std::type_index t, std::vector<std::pair<std::string, int>> values);

template <class E>
struct EnumRegistrar {
    EnumRegistrar(std::initializer_list<const char*> names) {
        std::vector<std::pair<std::string, int>> v;
        int i = 0;
        for (auto* n : names) v.emplace_back(n, i++);
        RegisterEnum(typeid(E), std::move(v));
    }
};
// ENG_ENUM(Estado, "Patrulla", "Alerta", "Persecucion") — names in declaration order from 0.
#define ENG_ENUM_CAT2(a, b) a##b
#define ENG_ENUM_CAT(a, b) ENG_ENUM_CAT2(a, b)
#define ENG_ENUM(E, ...) \
    static ::eng::EnumRegistrar<E> ENG_ENUM_CAT(eng_enum_registrar_, __COUNTER__){__VA_ARGS__}

// ---- numbers -----------------------------------------------------------------------------------
// A JSON number as T, when it is one and T holds it: whole numbers exactly (an integral float
// counts), reals within T's finite range. nullopt otherwise: narrowing a number out of range
// would be undefined behaviour, and an infinity read from 1e300 would spread NaN.
template <class T>
std::optional<T> NumberAs(const json& j) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return std::nullopt;
        double d = j.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(d);
    } else {
        using L = std::numeric_limits<T>;
        if (j.is_number_unsigned()) {
            auto u = j.get<unsigned long long>();
            if (u > static_cast<unsigned long long>(L::max())) return std::nullopt;
            return static_cast<T>(u);
        }
        long long v = 0;
        if (j.is_number_integer()) {
            v = j.get<long long>();
        } else if (j.is_number_float()) {
            double d = j.get<double>();
            // [-2^63, 2^63): the doubles a long long holds.
            if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0) || d != std::floor(d)) return std::nullopt;
            v = static_cast<long long>(d);
        } else {
            return std::nullopt;
        }
        if constexpr (std::is_signed_v<T>) {
            if (v < static_cast<long long>(L::min()) || v > static_cast<long long>(L::max())) return std::nullopt;
        } else {
            if (v < 0 || static_cast<unsigned long long>(v) > static_cast<unsigned long long>(L::max()))
                return std::nullopt;
        }
        return static_cast<T>(v);
    }
}
// "a whole number from -2147483648 to 2147483647", "a number" (finite, within T).
template <class T>
std::string NumberKind() {
    if constexpr (std::is_floating_point_v<T>)
        return "a finite number";
    else
        return "a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
               std::to_string(std::numeric_limits<T>::max());
}

// ---- field codecs ----------------------------------------------------------------------------
// Codec<T>::read(T&, const json&, LoadContext&) and Codec<T>::write(const T&, SaveContext&).
// Specialisations for library types live next to them (Ref, Event, assets, math).
template <class T, class Enable = void>
struct Codec {
    // Fallback: a registered record (plain struct with ENG_REGISTER).
    static void read(T& out, const json& j, LoadContext& ctx);
    static json write(const T& v, SaveContext& ctx);
};

void ReadRecordFields(const TypeInfo& t, void* obj, const json& j, LoadContext& ctx);
json WriteRecordFields(const TypeInfo& t, const void* obj, SaveContext& ctx);

template <class T, class E>
void Codec<T, E>::read(T& out, const json& j, LoadContext& ctx) {
    const TypeInfo* t = Registry::get().of<T>();
    if (!t) ctx.fail("this field's type is not registered for scene files");
    if (!j.is_object()) ctx.fail("expected an object with the fields of " + t->name);
    ReadRecordFields(*t, &out, j, ctx);
}
template <class T, class E>
json Codec<T, E>::write(const T& v, SaveContext& ctx) {
    const TypeInfo* t = Registry::get().of<T>();
    return t ? WriteRecordFields(*t, &v, ctx) : json();
}

template <>
struct Codec<bool> {
    static void read(bool& o, const json& j, LoadContext& c) {
        if (j.is_boolean()) o = j.get<bool>();
        else if (j.is_number_integer()) o = j.get<long long>() != 0;
        else c.fail("expected true or false");
    }
    static json write(const bool& v, SaveContext&) { return v; }
};
template <class T>
struct Codec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void read(T& o, const json& j, LoadContext& c) {
        std::optional<T> v = NumberAs<T>(j);
        if (!v) c.fail("expected " + NumberKind<T>());
        o = *v;
    }
    static json write(const T& v, SaveContext&) { return v; }
};
template <>
struct Codec<std::string> {
    static void read(std::string& o, const json& j, LoadContext& c) {
        if (!j.is_string()) c.fail("expected a text");
        o = j.get<std::string>();
    }
    static json write(const std::string& v, SaveContext&) { return v; }
};
template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void read(T& o, const json& j, LoadContext& c) {
        const EnumInfo* e = FindEnum(typeid(T));
        if (j.is_number_integer()) {
            std::optional<int> v = NumberAs<int>(j);
            if (!v || (e && !e->nameOf(*v))) c.fail("no value " + j.dump() + " in this enumeration");
            o = static_cast<T>(*v);
        } else if (j.is_string()) {
            if (!e) c.fail("this enumeration has no registered names; write a number");
            const int* v = e->valueOf(j.get<std::string>());
            if (!v) c.fail("unknown name '" + j.get<std::string>() + "' for this enumeration");
            o = static_cast<T>(*v);
        } else {
            c.fail("expected a name or a number");
        }
    }
    static json write(const T& v, SaveContext&) {
        const EnumInfo* e = FindEnum(typeid(T));
        if (e)
            if (const std::string* n = e->nameOf(static_cast<int>(v))) return *n;
        return static_cast<int>(v);
    }
};
template <class T>
struct Codec<std::vector<T>> {
    static void read(std::vector<T>& o, const json& j, LoadContext& c) {
        if (!j.is_array()) c.fail("expected a list");
        std::vector<T> out(j.size());
        std::string f = c.field;
        for (size_t i = 0; i < j.size(); ++i) {
            c.field = f + "[" + std::to_string(i) + "]";
            Codec<T>::read(out[i], j[i], c);
        }
        c.field = f;
        o = std::move(out);
    }
    static json write(const std::vector<T>& v, SaveContext& s) {
        json a = json::array();
        for (const auto& x : v) a.push_back(Codec<T>::write(x, s));
        return a;
    }
};

// A value that may be absent: null in scene files.
template <class T>
struct Codec<std::optional<T>> {
    static void read(std::optional<T>& o, const json& j, LoadContext& c) {
        if (j.is_null()) {
            o.reset();
            return;
        }
        T v{};
        Codec<T>::read(v, j, c);
        o = std::move(v);
    }
    static json write(const std::optional<T>& v, SaveContext& s) { return v ? Codec<T>::write(*v, s) : json(); }
};

// ---- method adapters -------------------------------------------------------------------------
namespace detail {
template <class A> struct ArgOf;
template <> struct ArgOf<bool> { static constexpr ArgKind kind = ArgKind::Bool; static bool get(const Value& v) { return v.asBool(); } };
template <> struct ArgOf<int> { static constexpr ArgKind kind = ArgKind::Int; static int get(const Value& v) { return v.asInt(); } };
template <> struct ArgOf<float> { static constexpr ArgKind kind = ArgKind::Float; static float get(const Value& v) { return v.asFloat(); } };
template <> struct ArgOf<std::string> { static constexpr ArgKind kind = ArgKind::String; static std::string get(const Value& v) { return v.asString(); } };
template <> struct ArgOf<SceneObject*> { static constexpr ArgKind kind = ArgKind::Object; static SceneObject* get(const Value& v) { return v.asObject(); } };
template <>
struct ArgOf<glm::vec2> {
    static constexpr ArgKind kind = ArgKind::Vector2;
    static glm::vec2 get(const Value& v) { return v.asVec2(); }
};
template <class A> struct ArgOfE { static constexpr ArgKind kind = ArgKind::Int; static A get(const Value& v) { return static_cast<A>(v.asInt()); } };
template <class A> using Arg = std::conditional_t<std::is_enum_v<std::decay_t<A>>, ArgOfE<std::decay_t<A>>, ArgOf<std::decay_t<A>>>;

template <class R> inline constexpr bool IsRoutine = std::is_same_v<R, Routine>;
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.baseType = typeid(B);
        return *this;
    }

    template <class F, class C>
    TypeBuilder& field(const std::string& name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.read = [member](void* obj, const json& j, LoadContext& ctx) {
            Codec<F>::read(self(obj)->*member, j, ctx);
        };
        f.write = [member](const void* obj, SaveContext& ctx) {
            return Codec<F>::write(self(const_cast<void*>(obj))->*member, ctx);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class R, class C>
    TypeBuilder& method(const std::string& name, R (C::*fn)()) {
        MethodInfo m;
        m.name = name;
        if constexpr (detail::IsRoutine<R>) {
            m.routine = [fn](Component* c, const Value&) { return (self(c)->*fn)(); };
        } else {
            m.call = [fn](Component* c, const Value&) { (self(c)->*fn)(); };
        }
        info_.methods.push_back(std::move(m));
        return *this;
    }
    template <class R, class C, class A>
    TypeBuilder& method(const std::string& name, R (C::*fn)(A)) {
        MethodInfo m;
        m.name = name;
        m.arg = detail::Arg<A>::kind;
        if constexpr (detail::IsRoutine<R>) {
            m.routine = [fn](Component* c, const Value& v) { return (self(c)->*fn)(detail::Arg<A>::get(v)); };
        } else {
            m.call = [fn](Component* c, const Value& v) { (self(c)->*fn)(detail::Arg<A>::get(v)); };
        }
        info_.methods.push_back(std::move(m));
        return *this;
    }

private:
    static T* self(void* obj) {
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(static_cast<Component*>(obj));
        else return static_cast<T*>(obj);
    }
    static T* self(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
        else return nullptr;
    }
    TypeInfo& info_;
};

template <class T>
struct Registrar {
    Registrar(const char* name, void (*build)(TypeBuilder<T>&)) {
        TypeInfo& info = Registry::get().add(name, typeid(T));
        if constexpr (std::is_base_of_v<Component, T>) {
            info.isComponent = true;
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
                info.create = [] { return std::unique_ptr<Component>(new T()); };
        }
        TypeBuilder<T> b(info);
        build(b);
    }
};

#define ENG_REGISTER(T)                                                              \
    static void eng_reflect_##T(::eng::TypeBuilder<T>& r);                          \
    static ::eng::Registrar<T> eng_registrar_##T(#T, &eng_reflect_##T);             \
    static void eng_reflect_##T([[maybe_unused]] ::eng::TypeBuilder<T>& r)

}  // namespace eng
