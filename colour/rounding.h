#pragma once

#include <cstdint>

namespace quorvel::colour {

// numerator / denominator to the nearest integer, halves up; both are positive or zero. Worked
// in integers, so that a value exactly halfway always rounds up, where binary fractions would
// put some halves a hair below.
constexpr std::int32_t RoundedQuotient(std::int32_t numerator, std::int32_t denominator) {
    return (2 * numerator + denominator) / (2 * denominator);
}

}  // namespace quorvel::colour
