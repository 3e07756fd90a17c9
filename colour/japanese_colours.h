#pragma once

#include <optional>
#include <span>

#include "colour/named_colours.h"

namespace quorvel::colour {

// The traditional colours of Japan (桜色, 藍色, 萌黄…), in the order of the published list
// they come from (data/colour-names/japanese-traditional.txt). One entry, 唐紅/韓紅, is one
// colour under two names; 桑染 is listed twice, with two values.
std::span<const NamedColour> JapaneseColourNames();

// The colour of a traditional name, as the list writes it or with its trailing 色 added or
// left off (萌黄 and 萌黄色, 桜色 and 桜); each of the two names of 唐紅/韓紅 alone too.
// 桑染 reads as its first entry, the light brown of the mulberry-bark dye (#C57F2E).
std::optional<ColourValue> ColourOfJapaneseName(TextView name);

}  // namespace quorvel::colour
