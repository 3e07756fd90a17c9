#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "colour/colour_value.h"

namespace quorvel::recent {

// The colours the user last took into the window, newest first, each once. Only colours the
// user chose to take count (a pick from the screen, a paste, a drop, the colour dialog's OK, a
// code applied with Enter); a slider's every step would push out the rest.
class RecentColours {
public:
    static constexpr std::size_t kCapacity = 12;

    RecentColours() = default;
    // `newestFirst` as it comes: values that are not colours, repeats and the oldest beyond
    // kCapacity are left out.
    explicit RecentColours(const std::vector<colour::ColourValue>& newestFirst);

    const std::vector<colour::ColourValue>& Colours() const { return colours_; }
    bool IsEmpty() const { return colours_.empty(); }

    // Puts `colour` first, moving it there if it is already kept, and lets the oldest go beyond
    // kCapacity. False when nothing changed: it was first already, or it is not a colour.
    bool Add(colour::ColourValue colour);
    // False when there was nothing to forget.
    bool Clear();

    bool operator==(const RecentColours&) const = default;

private:
    std::vector<colour::ColourValue> colours_;
};

// The list as it is kept in a file: UTF-8 text, one #RRGGBB a line, newest first.
std::string RecentColoursText(const RecentColours& recent);

// Only this much of a file is read: a list of twelve is a hundred bytes, and a file of any size
// must not hold up the window.
inline constexpr std::size_t kRecentColoursReadLimit = 64 * 1024;

// The list that a file's text holds. Each line that is #RRGGBB in either case (white space
// around it, and the CR of a CRLF, aside) is a colour; any other line is skipped and the rest
// kept. Repeats after the first and colours beyond the twelfth are left out. Nothing after
// kRecentColoursReadLimit is read, and an unended last line at the limit is taken as cut.
RecentColours ReadRecentColours(std::string_view text);

}  // namespace quorvel::recent
