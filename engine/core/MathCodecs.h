// Scene-file forms of math values: vectors as [x, y, z], rotations as Euler degrees [x, y, z],
// colours as [r, g, b, a] in 0..1 or "#RRGGBB" / "#RRGGBBAA".
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Reflect.h"

namespace eng {

using Color = glm::vec4;

glm::quat EulerToQuat(const glm::vec3& deg);
glm::vec3 QuatToEuler(const glm::quat& q);

// Shared base of the float vector codecs. A list must have exactly N entries, except that
// four-part vectors also take a colour text or three numbers.
template <int N>
struct VecCodec {
    using V = glm::vec<N, float, glm::defaultp>;
    static void read(V& o, const json& j, LoadContext& c) {
        // Decided at compile time: the smaller vectors have no colour path, so a string fails
        // their list check below.
        if constexpr (N == 4) {
            if (j.is_string()) { o = parseColor(j.get<std::string>(), c); return; }
            if (j.is_array() && j.size() == 3) {  // colour without alpha
                for (int i = 0; i < 3; ++i) o[i] = element(j[i], c);
                // Three numbers mean an opaque colour: [1, 0, 0] reads as (1, 0, 0, 1).
                o[3] = 1.0f;
                return;
            }
        }
        if (!j.is_array() || j.size() != N) c.fail("expected a list of " + std::to_string(N) + " numbers");
        for (int i = 0; i < N; ++i) o[i] = element(j[i], c);
    }
    // NumberAs yields nothing for an entry it cannot take; the dereference below relies on c.fail
    // leaving by an exception.
    static float element(const json& e, LoadContext& c) {
        std::optional<float> f = NumberAs<float>(e);
        if (!f) c.fail("expected a list of finite numbers");
        return *f;
    }
    // Writes the list form whatever was read, so a colour given as text is saved as four numbers.
    static json write(const V& v, SaveContext&) {
        json a = json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
    static glm::vec4 parseColor(const std::string& s, LoadContext& c);
};
template <> struct Codec<glm::vec2> : VecCodec<2> {};
template <> struct Codec<glm::vec3> : VecCodec<3> {};
template <> struct Codec<glm::vec4> : VecCodec<4> {};
template <>
struct Codec<glm::ivec2> {
    static void read(glm::ivec2& o, const json& j, LoadContext& c) {
        std::optional<int> x, y;
        // The integer test comes before NumberAs, so 2.0 is refused although its value is whole. A
        // wrong shape leaves x and y empty and ends in the same error.
        if (j.is_array() && j.size() == 2 && j[0].is_number_integer() && j[1].is_number_integer()) {
            x = NumberAs<int>(j[0]);
            y = NumberAs<int>(j[1]);
        }
        if (!x || !y) c.fail("expected a list of 2 whole numbers");
        o = {*x, *y};
    }
    static json write(const glm::ivec2& v, SaveContext&) { return json::array({v.x, v.y}); }
};
template <>
struct Codec<glm::quat> {
    static void read(glm::quat& o, const json& j, LoadContext& c) {
        glm::vec3 e;
        VecCodec<3>::read(e, j, c);
        o = EulerToQuat(e);
    }
    // The angles written may differ from those read, because several Euler triples describe the
    // same rotation.
    static json write(const glm::quat& q, SaveContext& s) { return VecCodec<3>::write(QuatToEuler(q), s); }
};

}  // namespace eng
