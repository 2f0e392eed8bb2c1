// Bit-flag enumerations: ENG_FLAGS(E) after `enum class E : unsigned-type {...}` gives it |, &
// and HasFlag(set, flag).
#pragma once

#include <type_traits>

// Scoped enumerations have no bit operators of their own, so these go through the underlying type
// and stay usable in constant expressions. HasFlag asks for a shared bit, not for all of them:
// with a set of 5, flag 4 is true, 2 is false, and 6 is true because bit 4 is common to both. A
// flag of 0 is never found. Use the macro at namespace scope, beside the enumeration, so that
// argument-dependent lookup finds the functions.
#define ENG_FLAGS(E)                                                                            \
    constexpr E operator|(E a, E b) {                                                           \
        using U = std::underlying_type_t<E>;                                                    \
        return static_cast<E>(static_cast<U>(a) | static_cast<U>(b));                           \
    }                                                                                           \
    constexpr E operator&(E a, E b) {                                                           \
        using U = std::underlying_type_t<E>;                                                    \
        return static_cast<E>(static_cast<U>(a) & static_cast<U>(b));                           \
    }                                                                                           \
    constexpr bool HasFlag(E set, E f) {                                                        \
        using U = std::underlying_type_t<E>;                                                    \
        return (static_cast<U>(set) & static_cast<U>(f)) != 0;                                  \
    }
