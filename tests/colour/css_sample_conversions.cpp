/*
 * Turns CSS colour components into 8-bit sRGB with the CSS Color 4 sample conversions, apart from
 * the program's own colour code. NumbersOf reads the three components from the text. Each RgbOf
 * function then chains the sample steps: from its space into XYZ, from D50 to D65 white for Lab
 * and LCH, by matrix into linear sRGB, through the sRGB curve, and into Rounded. Rounded clamps
 * each channel on its own, so colours outside sRGB come back clipped rather than gamut-mapped.
 */
#include "css_sample_conversions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace css_sample {

namespace {

using Vector = std::array<double, 3>;
using Matrix = std::array<Vector, 3>;

// multiply-matrices.js, for a 3x3 matrix and a vector: each row summed from the left.
Vector Multiply(const Matrix& m, const Vector& v) {
    // Each entry is summed left to right from 0, which fixes the order of the floating-point
    // additions.
    Vector product{};
    for (int row = 0; row < 3; ++row) {
        double sum = 0;
        for (int i = 0; i < 3; ++i) {
            sum = sum + m[row][i] * v[i];
        }
        product[row] = sum;
    }
    return product;
}

// D50 white from its chromaticity x 0.3457, y 0.3585: X is x / y, about 0.9643, Y is 1, and Z is
// (1 - x - y) / y, about 0.8251.
const Vector D50 = {0.3457 / 0.3585, 1.00000, (1.0 - 0.3457 - 0.3585) / 0.3585};

// Decodes the sRGB curve per channel; the sign is split off and restored so negative input mirrors
// positive input, and 0.5 decodes to about 0.214.
Vector lin_sRGB(const Vector& RGB) {
    Vector out{};
    for (int i = 0; i < 3; ++i) {
        const double val = RGB[i];
        const double sign = val < 0 ? -1 : 1;
        const double abs = std::abs(val);
        // At or below 0.04045 the straight segment divides by 12.92; it keeps the sign by itself,
        // so val is used rather than abs.
        out[i] = abs <= 0.04045 ? val / 12.92 : sign * std::pow((abs + 0.055) / 1.055, 2.4);
    }
    return out;
}

// Encodes linear light with the sRGB curve, the inverse of lin_sRGB: 0.214 comes back to about
// 0.5, and at or below 0.0031308, which is 0.04045 / 12.92, the straight segment applies.
Vector gam_sRGB(const Vector& RGB) {
    Vector out{};
    for (int i = 0; i < 3; ++i) {
        const double val = RGB[i];
        const double sign = val < 0 ? -1 : 1;
        const double abs = std::abs(val);
        out[i] = abs > 0.0031308 ? sign * (1.055 * std::pow(abs, 1 / 2.4) - 0.055) : 12.92 * val;
    }
    return out;
}

// XYZ D65 to linear sRGB, with coefficients written as exact fractions rather than rounded
// decimals.
Vector XYZ_to_lin_sRGB(const Vector& XYZ) {
    const Matrix M = {{
        {12831.0 / 3959, -329.0 / 214, -1974.0 / 3959},
        {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
        {705.0 / 12673, -2585.0 / 12673, 705.0 / 667},
    }};
    return Multiply(M, XYZ);
}

// Linear Display P3 to XYZ D65; P3 shares sRGB's white, so no adaptation follows.
Vector lin_P3_to_XYZ(const Vector& rgb) {
    const Matrix M = {{
        {608311.0 / 1250200, 189793.0 / 714400, 198249.0 / 1000160},
        {35783.0 / 156275, 247089.0 / 357200, 198249.0 / 2500400},
        {0.0 / 1, 32229.0 / 714400, 5220557.0 / 5000800},
    }};
    return Multiply(M, rgb);
}

// Adapts XYZ relative to D50 white to D65 white; Lab yields D50 XYZ, so RgbOfLab passes through
// here.
Vector D50_to_D65(const Vector& XYZ) {
    const Matrix M = {{
        {0.955473421488075, -0.02309845494876471, 0.06325924320057072},
        {-0.0283697093338637, 1.0099953980813041, 0.021041441191917323},
        {0.012314014864481998, -0.020507649298898964, 1.330365926242124},
    }};
    return Multiply(M, XYZ);
}

// kappa * epsilon is 216 / 27 = 8, so Y is cubed only above lightness 8 and is linear below it.
// f[1] comes first because f[0] and f[2] are offset from it by a / 500 and b / 200. The result is
// scaled by D50 white, so L 100 with a and b at 0 gives D50 itself.
Vector Lab_to_XYZ(const Vector& Lab) {
    const double kappa = 24389.0 / 27;
    const double epsilon = 216.0 / 24389;
    Vector f{};
    f[1] = (Lab[0] + 16) / 116;
    f[0] = Lab[1] / 500 + f[1];
    f[2] = f[1] - Lab[2] / 200;
    const Vector xyz = {
        std::pow(f[0], 3) > epsilon ? std::pow(f[0], 3) : (116 * f[0] - 16) / kappa,
        Lab[0] > kappa * epsilon ? std::pow((Lab[0] + 16) / 116, 3) : Lab[0] / kappa,
        std::pow(f[2], 3) > epsilon ? std::pow(f[2], 3) : (116 * f[2] - 16) / kappa,
    };
    return {xyz[0] * D50[0], xyz[1] * D50[1], xyz[2] * D50[2]};
}

Vector LCH_to_Lab(const Vector& LCH) {
    // Hue in degrees is turned into radians; hue 90 gives a of about 0 and b equal to the chroma.
    return {LCH[0], LCH[1] * std::cos(LCH[2] * M_PI / 180), LCH[1] * std::sin(LCH[2] * M_PI / 180)};
}

// Runs OKLab back through nonlinear LMS, cubes each cone value, then goes to D65 XYZ; OKLab (1, 0,
// 0) gives LMS (1, 1, 1) and so the row sums, about 0.9505, 1 and 1.0891, which is D65 white.
Vector OKLab_to_XYZ(const Vector& OKLab) {
    const Matrix LMStoXYZ = {{
        {1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
        {-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
        {-0.0763729366746601, -0.4214933324022432, 1.5869240198367816},
    }};
    const Matrix OKLabtoLMS = {{
        {1.0000000000000000, 0.3963377773761749, 0.2158037573099136},
        {1.0000000000000000, -0.1055613458156586, -0.0638541728258133},
        {1.0000000000000000, -0.0894841775298119, -1.2914855480194092},
    }};
    const Vector LMSnl = Multiply(OKLabtoLMS, OKLab);
    // pow with the integral exponent 3 keeps a negative cone value negative, so colours outside
    // the gamut still convert.
    return Multiply(LMStoXYZ,
                    {std::pow(LMSnl[0], 3), std::pow(LMSnl[1], 3), std::pow(LMSnl[2], 3)});
}

Vector OKLCH_to_OKLab(const Vector& OKLCH) {
    return {OKLCH[0], OKLCH[1] * std::cos(OKLCH[2] * M_PI / 180),
            OKLCH[1] * std::sin(OKLCH[2] * M_PI / 180)};
}

// Hue is wrapped into 0 to 360 because fmod keeps the sign of its first argument, so -30 becomes
// 330; saturation and lightness arrive as percentages.
Vector hslToRgb(double hue, double sat, double light) {
    hue = std::fmod(hue, 360);
    if (hue < 0) {
        hue += 360;
    }
    sat /= 100;
    light /= 100;
    // For hue 0, saturation 100 and lightness 50, f(0) gives 0.5 + 0.5 = 1 while f(8) and f(4)
    // give 0.5 - 0.5 = 0, which is pure red; f(0), f(8) and f(4) are red, green and blue.
    const auto f = [&](double n) {
        // n + hue / 30 is never negative after the wrap, so k stays in 0 to 12.
        const double k = std::fmod(n + hue / 30, 12);
        const double a = sat * std::min(light, 1 - light);
        return light - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    return {f(0), f(8), f(4)};
}

Vector hwbToRgb(double hue, double white, double black) {
    white /= 100;
    black /= 100;
    // When white and black add up to 100% or more no hue is left: 60% and 60% give the grey 0.5 in
    // every channel.
    if (white + black >= 1) {
        const double gray = white / (white + black);
        return {gray, gray, gray};
    }
    // Otherwise the fully saturated hue at half lightness is scaled by what white and black leave,
    // then lifted by white.
    Vector rgb = hslToRgb(hue, 100, 50);
    for (int i = 0; i < 3; i++) {
        rgb[i] *= (1 - white - black);
        rgb[i] += white;
    }
    return rgb;
}

Rgb8 Rounded(const Vector& srgb) {
    Rgb8 rgb{};
    for (int i = 0; i < 3; ++i) {
        // floor(x * 255 + 0.5) rounds halves up as Math.round does, so 0.5 gives 127.5 and then
        // 128; the clamp clips each channel to 0-255 on its own.
        rgb[i] = std::clamp(static_cast<int>(std::floor(srgb[i] * 255 + 0.5)), 0, 255);
    }
    return rgb;
}

// CSS writes Lab's and OKLab's lightness as a percentage; the sample code takes 0-100 and 0-1.
Vector OklabOfWritten(const Vector& written) {
    // Only lightness is rescaled; a, b and chroma pass through unchanged. NumbersOf has already
    // dropped the percent sign, so 64.1% arrives as 64.1 and becomes 0.641, while a bare 0.641
    // would become 0.00641.
    return {written[0] / 100, written[1], written[2]};
}

}  // namespace

std::array<double, 3> NumbersOf(std::string_view text) {
    // Skips past the first '('; when there is none, find's npos plus 1 wraps to 0 and nothing is
    // removed.
    text.remove_prefix(text.find('(') + 1);
    if (text.starts_with("display-p3 ")) {
        // 11 is the length of "display-p3 " with its trailing space.
        text.remove_prefix(11);
    }
    std::array<double, 3> numbers{};
    for (double& number : numbers) {
        // On failure from_chars consumes nothing and leaves the slot at its zero; no more than
        // three numbers are read, so anything after them, such as an alpha after '/', is ignored.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
        while (!text.empty() && (text.front() == '%' || text.front() == ' ')) {
            text.remove_prefix(1);
        }
    }
    return numbers;
}

// Whiteness and blackness arrive as percentages, which hwbToRgb divides by 100.
Rgb8 RgbOfHwb(const std::array<double, 3>& hwb) {
    return Rounded(hwbToRgb(hwb[0], hwb[1], hwb[2]));
}

Rgb8 RgbOfLab(const std::array<double, 3>& lab) {
    // Lab goes to D50 XYZ, is adapted to D65, then goes into linear sRGB, is encoded and rounded;
    // Lab's lightness is already on 0-100, so the dropped percent sign changes nothing.
    return Rounded(gam_sRGB(XYZ_to_lin_sRGB(D50_to_D65(Lab_to_XYZ(lab)))));
}

Rgb8 RgbOfLch(const std::array<double, 3>& lch) {
    // LCH is first unrolled to Lab, then follows the Lab path.
    return RgbOfLab(LCH_to_Lab(lch));
}

Rgb8 RgbOfOklab(const std::array<double, 3>& oklab) {
    // OKLab's XYZ is already relative to D65, so no adaptation step is needed.
    return Rounded(gam_sRGB(XYZ_to_lin_sRGB(OKLab_to_XYZ(OklabOfWritten(oklab)))));
}

Rgb8 RgbOfOklch(const std::array<double, 3>& oklch) {
    // Lightness is rescaled before the polar form is unrolled; OklabOfWritten touches only the
    // first component, so the order does not disturb chroma or hue.
    return Rounded(gam_sRGB(XYZ_to_lin_sRGB(OKLab_to_XYZ(OKLCH_to_OKLab(OklabOfWritten(oklch))))));
}

Rgb8 RgbOfDisplayP3(const std::array<double, 3>& p3) {
    // Display P3 uses the sRGB transfer curve, so lin_sRGB decodes it before the P3 matrix.
    return Rounded(gam_sRGB(XYZ_to_lin_sRGB(lin_P3_to_XYZ(lin_sRGB(p3)))));
}

}  // namespace css_sample
