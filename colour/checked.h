#pragma once

#include <concepts>
#include <optional>

namespace quorvel::colour {

// Arithmetic on the fixed widths the colour texts are read into. An overflow is an empty
// result rather than undefined behaviour, so a caller can stop where the value went wrong.
template <std::signed_integral Int>
constexpr std::optional<Int> CheckedAdd(Int a, Int b) {
    Int sum{};
    if (__builtin_add_overflow(a, b, &sum)) {
        return std::nullopt;
    }
    return sum;
}

template <std::signed_integral Int>
constexpr std::optional<Int> CheckedSub(Int a, Int b) {
    Int difference{};
    if (__builtin_sub_overflow(a, b, &difference)) {
        return std::nullopt;
    }
    return difference;
}

template <std::signed_integral Int>
constexpr std::optional<Int> CheckedMul(Int a, Int b) {
    Int product{};
    if (__builtin_mul_overflow(a, b, &product)) {
        return std::nullopt;
    }
    return product;
}

}  // namespace quorvel::colour
