/*
 * Reads a text of NAME = TEMPLATE lines into user formats and writes colours with them.
 * ReadUserFormats splits the text into lines and hands each to ReadLine, which checks the name
 * against the built-in words and the formats already read. ReadTemplate then breaks the template
 * into literal text and placeholders that PlaceholderNamed resolves. A line that fails is kept
 * with its reason and line number. UserFormatText later walks the parts in order, writing channels
 * itself and notation components through NotationComponentText, and FormatText tries a built-in
 * notation before a user format.
 */
#include "colour/user_formats.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "colour/trimmed.h"

namespace quorvel::colour {

namespace {

// Entries are matched by exact, case-sensitive name, so r writes decimal 0-255 while R writes
// upper-case hex.
struct ChannelEntry {
    std::u16string_view name;
    ChannelPlaceholder placeholder;
};

// clang-format off
constexpr std::array<ChannelEntry, 12> kChannelPlaceholders{{
    {u"r",  {0, ChannelStyle::Decimal}},  {u"g",  {1, ChannelStyle::Decimal}},
    {u"b",  {2, ChannelStyle::Decimal}},
    {u"R",  {0, ChannelStyle::UpperHex}}, {u"G",  {1, ChannelStyle::UpperHex}},
    {u"B",  {2, ChannelStyle::UpperHex}},
    {u"rf", {0, ChannelStyle::Fraction}}, {u"gf", {1, ChannelStyle::Fraction}},
    {u"bf", {2, ChannelStyle::Fraction}},
    {u"rx", {0, ChannelStyle::LowerHex}}, {u"gx", {1, ChannelStyle::LowerHex}},
    {u"bx", {2, ChannelStyle::LowerHex}},
}};
// clang-format on

constexpr bool IsBlank(char16_t c) {
    // A carriage return counts as blank, so the lines of a CRLF text, which is split at \n only,
    // lose their \r.
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\u3000';
}

TextView Trimmed(TextView text) {
    return TrimmedBy(text, IsBlank);
}

constexpr bool IsNameCharacter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'-' || c == u'_';
}

// Appended in turn: GCC 12 takes "literal" + Text for an overlapping copy (-Wrestrict).
Text Joined(std::initializer_list<TextView> parts) {
    Text text;
    for (const TextView part : parts) {
        text += part;
    }
    return text;
}

// Only for text already known to be ASCII.
std::string Narrow(TextView ascii) {
    return {ascii.begin(), ascii.end()};
}

std::optional<TemplatePart> PlaceholderNamed(TextView name) {
    // Channel names are tried first. Anything else must be word.component made only of name
    // characters and dots, split at its first dot, so a second dot stays in the component and
    // matches none.
    for (const ChannelEntry& entry : kChannelPlaceholders) {
        if (entry.name == name) {
            return entry.placeholder;
        }
    }
    const auto dot = name.find(u'.');
    if (dot == TextView::npos ||
        !std::ranges::all_of(name, [](char16_t c) { return c == u'.' || IsNameCharacter(c); })) {
        return std::nullopt;
    }
    // Narrowing is sound here because the all_of check has limited every character to ASCII.
    const auto notation = NotationOfWord(Narrow(name.substr(0, dot)));
    if (!notation) {
        return std::nullopt;
    }
    const std::string component = Narrow(name.substr(dot + 1));
    for (const std::string_view known : NotationComponents(*notation)) {
        if (known == component) {
            // The view from NotationComponents is stored rather than `component`, a local string
            // destroyed on return.
            return ComponentPlaceholder{*notation, known};
        }
    }
    return std::nullopt;
}

// The template's parts, or why it is none.
std::variant<std::vector<TemplatePart>, Text> ReadTemplate(TextView text) {
    std::vector<TemplatePart> parts;
    Text literal;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A doubled brace is a literal brace: "{{R}}" reads as the text {R}.
        const bool doubled = i + 1 < text.size() && text[i + 1] == c;
        if ((c == u'{' || c == u'}') && doubled) {
            literal += c;
            ++i;
        } else if (c == u'}') {
            return Text(u"a } without its {; write }} for a brace");
        } else if (c == u'{') {
            // The name runs to the first } after the {, so "{a{b}" names a{b, which fails the
            // name-character check and is reported as unknown.
            const auto end = text.find(u'}', i);
            if (end == TextView::npos) {
                return Text(u"a { without its }; write {{ for a brace");
            }
            const TextView name = text.substr(i + 1, end - i - 1);
            const auto placeholder = PlaceholderNamed(name);
            if (!placeholder) {
                return Joined({u"unknown placeholder {", name, u"}"});
            }
            if (!literal.empty()) {
                // Consecutive characters merge into one literal that a placeholder closes:
                // "Color(0xFF{R}{G}{B})" gives Color(0xFF, R, G, B and ")". The literal is cleared
                // after the move because a moved-from string's value is unspecified, and the next
                // run must start empty.
                parts.emplace_back(std::move(literal));
                literal.clear();
            }
            parts.push_back(*placeholder);
            i = end;
        } else {
            literal += c;
        }
    }
    if (!literal.empty()) {
        parts.emplace_back(std::move(literal));
    }
    return parts;
}

// A format, or why the line defines none.
std::variant<UserFormat, SkippedFormatLine> ReadLine(TextView line, const UserFormats& earlier) {
    // The first = splits the name from the template, so a template may itself hold = signs.
    const auto equals = line.find(u'=');
    if (equals == TextView::npos) {
        // The line is 0 here; ReadUserFormats sets the real line number after this returns.
        return SkippedFormatLine{0, {}, u"no = between a name and a template"};
    }
    const TextView name = Trimmed(line.substr(0, equals));
    if (name.empty()) {
        return SkippedFormatLine{0, {}, u"no name before ="};
    }
    if (!std::ranges::all_of(name, IsNameCharacter)) {
        return SkippedFormatLine{
            0, {}, Joined({u"the name '", name, u"' may hold only letters, digits, - and _"})};
    }
    UserFormat format{Narrow(name), {}};
    // Reasons given after the name has passed its checks carry that name, so SkippedNamed can find
    // them. Reasons given earlier carry an empty name.
    const auto skip = [&](Text reason) {
        return SkippedFormatLine{0, format.name, std::move(reason)};
    };
    // NotationOfWord refuses every built-in word, including the words of notations that IsWritten
    // leaves out.
    if (NotationOfWord(format.name)) {
        return skip(Joined({u"'", name, u"' is a built-in format"}));
    }
    // Only formats already read block a name, so a name whose earlier line was skipped may still
    // be defined on a later line.
    if (earlier.Find(format.name) != nullptr) {
        return skip(Joined({u"'", name, u"' is defined on an earlier line"}));
    }
    const TextView text = Trimmed(line.substr(equals + 1));
    if (text.empty()) {
        return skip(u"no template after =");
    }
    auto parts = ReadTemplate(text);
    if (auto* reason = std::get_if<Text>(&parts)) {
        return skip(std::move(*reason));
    }
    format.parts = std::move(std::get<std::vector<TemplatePart>>(parts));
    return format;
}

Text HexPair(std::int32_t component, std::u16string_view digits) {
    // Expects a component of 0-255: 217 splits into 13 and 9, which write as D9 or d9.
    return {digits[static_cast<std::size_t>(component >> 4)],
            digits[static_cast<std::size_t>(component & 15)]};
}

// component / 255 to three decimals. No component lands on a half: 2000 × c is even and
// 255 × an odd number is odd.
Text FractionText(std::int32_t component) {
    // This is the rounded quotient of 1000 × component / 255, halves up. For example, 217 gives
    // (434000 + 255) / 510 = 851, written 0.851, and 255 gives 1.000. Three decimals are always
    // written, unlike AppendFixedDecimal, which trims trailing zeros.
    const std::int32_t thousandths = (component * 2000 + 255) / 510;
    const std::int32_t decimals = thousandths % 1000;
    Text text = DecimalText(thousandths / 1000) + u'.';
    text += static_cast<char16_t>(u'0' + decimals / 100);
    text += static_cast<char16_t>(u'0' + decimals / 10 % 10);
    text += static_cast<char16_t>(u'0' + decimals % 10);
    return text;
}

Text ChannelText(const ChannelPlaceholder& placeholder, const Components& rgb) {
    const std::array channels{rgb.red, rgb.green, rgb.blue};
    const std::int32_t component = channels[static_cast<std::size_t>(placeholder.channel)];
    switch (placeholder.style) {
        case ChannelStyle::Decimal: return DecimalText(component);
        case ChannelStyle::UpperHex: return HexPair(component, u"0123456789ABCDEF");
        case ChannelStyle::Fraction: return FractionText(component);
        case ChannelStyle::LowerHex: return HexPair(component, u"0123456789abcdef");
    }
    return {};
}

}  // namespace

const UserFormat* UserFormats::Find(std::string_view name) const {
    // Returns the first match by name. ReadLine refuses duplicates, so formats read by
    // ReadUserFormats hold each name once.
    const auto found = std::ranges::find(formats, name, &UserFormat::name);
    return found == formats.end() ? nullptr : &*found;
}

const SkippedFormatLine* UserFormats::SkippedNamed(std::string_view name) const {
    const auto found = std::ranges::find(skipped, name, &SkippedFormatLine::name);
    // Lines skipped before a valid name was read carry an empty name, so an empty name finds
    // nothing rather than the first of those lines.
    return found == skipped.end() || name.empty() ? nullptr : &*found;
}

UserFormats ReadUserFormats(TextView text) {
    UserFormats result;
    int number = 0;
    while (!text.empty()) {
        // For a last line with no newline, find returns npos, which is clamped to the text's size.
        // The prefix removal is clamped the same way, so the loop ends.
        const auto end = std::min(text.find(u'\n'), text.size());
        const TextView line = Trimmed(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        // Every line is counted, blank and comment lines included, so the number matches the
        // line's place in the text.
        ++number;
        // Only a # as the first visible character starts a comment; a # inside a template, as in
        // name = #{R}{G}{B}, is text.
        if (line.empty() || line.front() == u'#') {
            continue;
        }
        // ReadLine checks duplicates against `result` as it grows, which is why a name keeps its
        // first line.
        auto read = ReadLine(line, result);
        if (auto* format = std::get_if<UserFormat>(&read)) {
            result.formats.push_back(std::move(*format));
        } else {
            auto& skipped = std::get<SkippedFormatLine>(read);
            skipped.line = number;
            result.skipped.push_back(std::move(skipped));
        }
    }
    return result;
}

Text UserFormatText(const UserFormat& format, ColourValue value) {
    // A value that is no colour writes nothing, even for a template that is only literal text.
    const auto rgb = ComponentsOf(value);
    if (!rgb) {
        return {};
    }
    Text text;
    for (const TemplatePart& part : format.parts) {
        if (const auto* literal = std::get_if<Text>(&part)) {
            text += *literal;
        } else if (const auto* channel = std::get_if<ChannelPlaceholder>(&part)) {
            text += ChannelText(*channel, *rgb);
        } else {
            const auto& component = std::get<ComponentPlaceholder>(part);
            // Component parts are handed the whole value rather than its components, so the
            // notation converts it itself.
            text += NotationComponentText(component.notation, component.component, value);
        }
    }
    return text;
}

std::vector<std::string> FormatWords(const UserFormats& user) {
    std::vector<std::string> words;
    // Reserves the upper bound; notations that are not written add nothing.
    words.reserve(kNotations.size() + user.formats.size());
    for (const Notation notation : kNotations) {
        if (IsWritten(notation)) {
            words.emplace_back(NotationWord(notation));
        }
    }
    for (const UserFormat& format : user.formats) {
        words.push_back(format.name);
    }
    return words;
}

std::optional<Text> FormatText(const UserFormats& user, std::string_view word, ColourValue value) {
    // The word of a notation that is not written falls through to the user lookup. For formats
    // from ReadUserFormats that lookup finds nothing, since ReadLine refuses built-in words.
    if (const auto notation = NotationOfWord(word); notation && IsWritten(*notation)) {
        return NotationText(*notation, value);
    }
    if (const UserFormat* format = user.Find(word)) {
        return UserFormatText(*format, value);
    }
    return std::nullopt;
}

}  // namespace quorvel::colour
