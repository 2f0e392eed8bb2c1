// A set of layers as a scene field: a list of layer names of the project (["Static", "Player"])
// or a bit number (bit i = layer i). Converts to the bit mask that physics queries take.
#pragma once

#include <cstdint>

#include "engine/core/Reflect.h"

namespace eng {

struct LayerMask {
    std::uint32_t value = 0;

    LayerMask() = default;
    constexpr LayerMask(std::uint32_t bits) : value(bits) {}
    constexpr operator std::uint32_t() const { return value; }
    bool contains(int layer) const { return layer >= 0 && layer < 32 && ((value >> layer) & 1u); }
};

// Names are looked up in the loading world's project; an unknown name is a content error.
// Written back as the number, so copies need no project.
template <>
struct Codec<LayerMask> {
    static void read(LayerMask& o, const json& j, LoadContext& c);
    static json write(const LayerMask& v, SaveContext&) { return v.value; }
};

}  // namespace eng
