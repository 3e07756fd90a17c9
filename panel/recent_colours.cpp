/*
 * Keeps a newest-first list of distinct colour values, at most kCapacity long, and turns it to and
 * from text with one #RRGGBB line per colour. The constructor and ReadRecentColours drop values
 * that are not colours and later repeats, keeping each colour's newest place. Add moves a colour
 * to the front and reports whether the list changed. RecentColoursText writes uppercase hex, and
 * ReadRecentColours accepts either case, surrounding blanks, a byte order mark and lines it cannot
 * read, which it skips.
 */
#include "panel/recent_colours.h"

#include <algorithm>
#include <optional>

namespace quorvel::panel {

using colour::ColourValue;

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";
constexpr std::size_t kLineLength = 7;  // #RRGGBB

// Accepts either case, so "#ff8000" and "#FF8000" read alike.
std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

// The newline is left out because lines are split on it; the carriage return is in, so lines ended
// by CR LF still read.
constexpr bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && IsSpace(line.front())) {
        line.remove_prefix(1);
    }
    while (!line.empty() && IsSpace(line.back())) {
        line.remove_suffix(1);
    }
    return line;
}

std::optional<ColourValue> ColourOfLine(std::string_view line) {
    line = Trimmed(line);
    // After trimming, a line must be exactly seven characters and begin with '#'.
    if (line.size() != kLineLength || line.front() != '#') {
        return std::nullopt;
    }
    std::int32_t components[3] = {};  // red, green, blue
    for (std::size_t i = 0; i < 3; ++i) {
        // Pair i sits at 1+2i and 2+2i: red at 1-2, green at 3-4, blue at 5-6; "#FF8000" gives
        // 255, 128 and 0.
        const auto high = HexDigit(line[1 + 2 * i]);
        const auto low = HexDigit(line[2 + 2 * i]);
        if (!high || !low) {
            return std::nullopt;
        }
        components[i] = *high * 16 + *low;
    }
    // ColourFromComponents takes blue first, so the array is passed in reverse.
    return colour::ColourFromComponents(components[2], components[1], components[0]);
}

}  // namespace

// Input beyond kCapacity distinct colours is ignored, and a repeat keeps its first, newest place.
RecentColours::RecentColours(const std::vector<ColourValue>& newestFirst) {
    for (const ColourValue colour : newestFirst) {
        if (colours_.size() == kCapacity) {
            break;
        }
        if (colour::IsColourValue(colour) &&
            std::ranges::find(colours_, colour) == colours_.end()) {
            colours_.push_back(colour);
        }
    }
}

bool RecentColours::Add(ColourValue colour) {
    // False means nothing changed: the value is no colour or is already newest.
    if (!colour::IsColourValue(colour) || (!colours_.empty() && colours_.front() == colour)) {
        return false;
    }
    const auto kept = std::ranges::find(colours_, colour);
    if (kept != colours_.end()) {
        // A colour already listed moves to the front without dropping anything; a new one drops
        // the oldest only when the list is full.
        colours_.erase(kept);
    } else if (colours_.size() == kCapacity) {
        colours_.pop_back();
    }
    colours_.insert(colours_.begin(), colour);
    return true;
}

bool RecentColours::Clear() {
    if (colours_.empty()) {
        return false;
    }
    colours_.clear();
    return true;
}

std::string RecentColoursText(const RecentColours& recent) {
    std::string text;
    // Each line is seven characters and a newline.
    text.reserve(recent.Colours().size() * (kLineLength + 1));
    for (const ColourValue colour : recent.Colours()) {
        const auto components = colour::ComponentsOf(colour);
        if (!components) {
            continue;
        }
        text += '#';
        for (const std::int32_t component :
             {components->red, components->green, components->blue}) {
            // A component of 255 gives "FF", one of 128 gives "80".
            text += kHexDigits[static_cast<std::size_t>(component / 16)];
            text += kHexDigits[static_cast<std::size_t>(component % 16)];
        }
        text += '\n';
    }
    return text;
}

RecentColours ReadRecentColours(std::string_view text) {
    // A text that fills the limit may have been cut there: its last line, unless ended, is
    // only the start of one.
    const bool cut = text.size() >= kRecentColoursReadLimit;
    text = text.substr(0, kRecentColoursReadLimit);
    // Some editors begin a UTF-8 file with a byte order mark.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    std::vector<ColourValue> colours;
    // Lines after the list fills are not read.
    while (!text.empty() && colours.size() < RecentColours::kCapacity) {
        const std::size_t end = text.find('\n');
        // The unended last line of a cut text is dropped, not read as a colour.
        if (end == std::string_view::npos && cut) {
            break;
        }
        const std::string_view line = text.substr(0, end);
        if (const auto colour = ColourOfLine(line);
            colour && std::ranges::find(colours, *colour) == colours.end()) {
            colours.push_back(*colour);
        }
        // Moves past the line and its newline, or to the end when no newline is left.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return RecentColours(colours);
}

}  // namespace quorvel::panel
