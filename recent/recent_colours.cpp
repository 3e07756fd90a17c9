#include "recent/recent_colours.h"

#include <algorithm>
#include <optional>

#include "colour/hex_code.h"
#include "colour/notation.h"

namespace quorvel::recent {

using colour::ColourValue;

namespace {

constexpr std::size_t kLineLength = 7;  // #RRGGBB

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

// A line holds its colour as #RRGGBB, with ASCII digits only: the code after the # is read as
// the code field reads one.
std::optional<ColourValue> ColourOfLine(std::string_view line) {
    line = Trimmed(line);
    if (line.size() != kLineLength || line.front() != '#') {
        return std::nullopt;
    }
    colour::Text code;
    for (const char c : line.substr(1)) {
        code += static_cast<char16_t>(static_cast<unsigned char>(c));
    }
    return colour::ColourOfCode(code);
}

}  // namespace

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
    if (!colour::IsColourValue(colour) || (!colours_.empty() && colours_.front() == colour)) {
        return false;
    }
    const auto kept = std::ranges::find(colours_, colour);
    if (kept != colours_.end()) {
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
    text.reserve(recent.Colours().size() * (kLineLength + 1));
    for (const ColourValue colour : recent.Colours()) {
        // #RRGGBB, as the menu copies it: ASCII alone.
        for (const char16_t c : colour::NotationText(colour::Notation::Web, colour)) {
            text += static_cast<char>(c);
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
    // The list leaves out the repeats and what lies beyond its capacity.
    std::vector<ColourValue> colours;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos && cut) {
            break;
        }
        if (const auto colour = ColourOfLine(text.substr(0, end))) {
            colours.push_back(*colour);
        }
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return RecentColours(colours);
}

}  // namespace quorvel::recent
