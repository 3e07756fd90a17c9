#pragma once

// OKLab worked out here, independently of the program: straight from linear sRGB through the
// cone responses, with the matrices of OKLab's original publication. It agrees with the
// program's conversion (by way of XYZ, as CSS Color 4 goes) to far below any visible
// difference, but not always to the last bit.
#include <array>
#include <cmath>

#include "colour/colour_value.h"

namespace quorvel::colour::reference {

struct Lab {
    double l, a, b;
};

inline double Linear(int component) {
    const double c = component / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline Lab OklabOf(ColourValue value) {
    const double r = Linear(value & 0xFF);
    const double g = Linear(value >> 8 & 0xFF);
    const double b = Linear(value >> 16 & 0xFF);
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

inline double Distance(const Lab& x, const Lab& y) {
    return std::hypot(x.l - y.l, x.a - y.a, x.b - y.b);
}

}  // namespace quorvel::colour::reference
