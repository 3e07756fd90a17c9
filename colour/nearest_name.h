#pragma once

#include "colour/colour_value.h"
#include "colour/number_text.h"

namespace quorvel::colour {

// The name a list gives the colour nearest `value`, by deltaE OK (the distance in OKLab, as
// CSS Color 4 defines it). Where names share a value, or lie equally near, the one the list
// gives first.
struct NearestName {
    TextView name;       // empty for a value that is not a colour
    bool exact = false;  // `value` is the name's own colour, not only near it
};

// Among the web's 148 names: where two share a value, the first in alphabetical order (gray,
// not grey).
NearestName NearestCssName(ColourValue value);
// Among the traditional colours of Japan.
NearestName NearestJapaneseName(ColourValue value);

}  // namespace quorvel::colour
