#pragma once

namespace quorvel::colour {

// The web's notations are ASCII and case-insensitive in ASCII only: "RED" is red, but the
// full-width "ＲＥＤ" is no colour.
constexpr char16_t AsciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

}  // namespace quorvel::colour
