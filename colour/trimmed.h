#pragma once

#include "colour/number_text.h"

namespace quorvel::colour {

// `text` without the characters at either end that `isBlank` takes for white space.
template <typename IsBlank>
constexpr TextView TrimmedBy(TextView text, IsBlank isBlank) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace quorvel::colour
