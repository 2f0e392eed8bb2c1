/*
 * Reads a LayerMask from a number, taken as the bits themselves, or from a list of names resolved
 * through a project's layers.
 */
#include "engine/core/LayerMask.h"

#include <string>

#include "engine/core/World.h"

namespace eng {

void Codec<LayerMask>::read(LayerMask& o, const json& j, LoadContext& c) {
    if (j.is_number_unsigned() || (j.is_number_integer() && j.get<long long>() >= 0)) {
        long long v = j.get<long long>();
        if (v > 0xffffffffLL) c.fail("a layer mask has 32 bits");
        o.value = static_cast<std::uint32_t>(v);
        return;
    }
    if (!j.is_array()) c.fail("expected a list of layer names or a bit number");
    World* w = c.world ? c.world : World::currentOrNull();
    std::uint32_t bits = 0;
    for (const auto& n : j) {
        if (!n.is_string()) c.fail("expected a list of layer names");
        // Without a world there is no project to ask, so every name counts as unknown.
        int i = w ? w->project().layerIndex(n.get<std::string>()) : -1;
        if (i < 0) c.fail("unknown layer '" + n.get<std::string>() + "'");
        // layerIndex gives 0..31 here, so the shift stays inside 32 bits: layers 0 and 3 give 1 |
        // 8 = 9.
        bits |= 1u << i;
    }
    o.value = bits;
}

}  // namespace eng
