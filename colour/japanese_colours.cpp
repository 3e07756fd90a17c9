#include "colour/japanese_colours.h"

#include <array>

namespace quorvel::colour {

namespace {

constexpr auto kJapaneseColours = std::to_array<NamedColour>({
#include "japanese_traditional_colours.inc"
});

constexpr TextView kColourSuffix = u"色";
constexpr char16_t kNameSeparator = u'/';

// Whether `name` is the list's `entry`, or one of the names it holds apart by a slash.
bool Names(TextView entry, TextView name) {
    if (entry == name) {
        return true;
    }
    for (TextView rest = entry;;) {
        const auto separator = rest.find(kNameSeparator);
        if (rest.substr(0, separator) == name) {
            return true;
        }
        if (separator == TextView::npos) {
            return false;
        }
        rest.remove_prefix(separator + 1);
    }
}

std::optional<ColourValue> ColourOfListedName(TextView name) {
    for (const NamedColour& entry : kJapaneseColours) {
        if (Names(entry.name, name)) {
            return ColourOf(entry);
        }
    }
    return std::nullopt;
}

}  // namespace

std::span<const NamedColour> JapaneseColourNames() {
    return kJapaneseColours;
}

std::optional<ColourValue> ColourOfJapaneseName(TextView name) {
    if (name.empty()) {
        return std::nullopt;
    }
    if (const auto colour = ColourOfListedName(name)) {
        return colour;
    }
    // No name of the list is another with 色 added, so either form names one colour.
    if (name.ends_with(kColourSuffix)) {
        name.remove_suffix(kColourSuffix.size());
        // 桜色色 is no name: only one 色 comes or goes.
        if (name.empty() || name.ends_with(kColourSuffix)) {
            return std::nullopt;
        }
        return ColourOfListedName(name);
    }
    return ColourOfListedName(Text(name) + Text(kColourSuffix));
}

}  // namespace quorvel::colour
