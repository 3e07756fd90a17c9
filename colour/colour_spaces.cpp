/*
 * Converts colours between sRGB, Display P3, A98 RGB, ProPhoto RGB, Rec. 2020, CIE XYZ with D65
 * and D50 whites, Lab and LCH, and Oklab and OKLCH. Each RGB space goes from its encoded values to
 * linear light through a transfer curve that EachMirrored applies to the magnitude, and from
 * linear light to XYZ through a 3x3 matrix; the reverse path applies the inverse curve and the
 * inverse matrix. Lab is reached from XYZ D50 and Oklab from XYZ D65, and two adaptation matrices
 * move between those whites. The polar forms LCH and OKLCH come from the rectangular ones through
 * one pair of helpers. LinearSrgbOfComponents looks up a table built once, and DeltaEOk measures
 * distance in Oklab.
 */
#include "colour/colour_spaces.h"

#include <cmath>
#include <numbers>

namespace quorvel::colour {

namespace {

using Matrix = std::array<Coordinates, 3>;

// Row i of the matrix dotted with the column vector v gives component i of the result.
constexpr Coordinates operator*(const Matrix& m, const Coordinates& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// A transfer curve applied to each channel, mirrored for negative values as CSS extends it.
template <typename Curve>
Coordinates EachMirrored(const Coordinates& channels, Curve curve) {
    Coordinates result{};
    for (std::size_t i = 0; i < channels.size(); ++i) {
        // The curve sees only the magnitude and the sign is put back: with the sRGB curve, -0.5
        // becomes -0.214, the negative of what 0.5 gives.
        const double magnitude = curve(std::abs(channels[i]));
        result[i] = channels[i] < 0 ? -magnitude : magnitude;
    }
    return result;
}

// The whites, from their four-figure CIE x, y chromaticities.
constexpr Coordinates kD50{0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};

// clang-format off
constexpr Matrix kXyzD65OfLinearSrgb{{
    {506752.0 / 1228815, 87881.0 / 245763, 12673.0 / 70218},
    {87098.0 / 409605, 175762.0 / 245763, 12673.0 / 175545},
    {7918.0 / 409605, 87881.0 / 737289, 1001167.0 / 1053270},
}};
// The inverse of the matrix above, taking XYZ D65 back to linear sRGB.
constexpr Matrix kLinearSrgbOfXyzD65{{
    {12831.0 / 3959, -329.0 / 214, -1974.0 / 3959},
    {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
    {705.0 / 12673, -2585.0 / 12673, 705.0 / 667},
}};
// Display P3 shares sRGB's curve; only these primaries set it apart.
constexpr Matrix kXyzD65OfLinearDisplayP3{{
    {608311.0 / 1250200, 189793.0 / 714400, 198249.0 / 1000160},
    {35783.0 / 156275, 247089.0 / 357200, 198249.0 / 2500400},
    {0.0, 32229.0 / 714400, 5220557.0 / 5000800},
}};
constexpr Matrix kLinearDisplayP3OfXyzD65{{
    {446124.0 / 178915, -333277.0 / 357830, -72051.0 / 178915},
    {-14852.0 / 17905, 63121.0 / 35810, 423.0 / 17905},
    {11844.0 / 330415, -50337.0 / 660830, 316169.0 / 330415},
}};
// A98 RGB's primaries to XYZ D65, and its inverse below.
constexpr Matrix kXyzD65OfLinearA98Rgb{{
    {573536.0 / 994567, 263643.0 / 1420810, 187206.0 / 994567},
    {591459.0 / 1989134, 6239551.0 / 9945670, 374412.0 / 4972835},
    {53769.0 / 1989134, 351524.0 / 4972835, 4929758.0 / 4972835},
}};
constexpr Matrix kLinearA98RgbOfXyzD65{{
    {1829569.0 / 896150, -506331.0 / 896150, -308931.0 / 896150},
    {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
    {16779.0 / 1248040, -147721.0 / 1248040, 1266979.0 / 1248040},
}};
// ProPhoto's matrices have no rational form; these are worked out to 64-bit accuracy.
constexpr Matrix kXyzD50OfLinearProphotoRgb{{
    {0.79776664490064230, 0.13518129740053308, 0.03134773412839220},
    {0.28807482881940130, 0.71183523424187300, 0.00008993693872564},
    {0.00000000000000000, 0.00000000000000000, 0.82510460251046020},
}};
// Its last row is zero in X and Y, just as the forward matrix's is, so blue alone sets Z and Z
// alone sets blue.
constexpr Matrix kLinearProphotoRgbOfXyzD50{{
    {1.34578688164715830, -0.25557208737979464, -0.05110186497554526},
    {-0.54463070512490190, 1.50824774284514680, 0.02052744743642139},
    {0.00000000000000000, 0.00000000000000000, 1.21196754563894520},
}};
// Rec. 2020's primaries to XYZ D65, and its inverse below.
constexpr Matrix kXyzD65OfLinearRec2020{{
    {63426534.0 / 99577255, 20160776.0 / 139408157, 47086771.0 / 278816314},
    {26158966.0 / 99577255, 472592308.0 / 697040785, 8267143.0 / 139408157},
    {0.0, 19567812.0 / 697040785, 295819943.0 / 278816314},
}};
constexpr Matrix kLinearRec2020OfXyzD65{{
    {30757411.0 / 17917100, -6372589.0 / 17917100, -4539589.0 / 17917100},
    {-19765991.0 / 29648200, 47925759.0 / 29648200, 467509.0 / 29648200},
    {792561.0 / 44930125, -1921689.0 / 44930125, 42328811.0 / 44930125},
}};
// Adapts XYZ from the D65 white to D50 for Lab and ProPhoto RGB; the next matrix undoes it.
constexpr Matrix kXyzD50OfXyzD65{{
    {1.0479297925449969, 0.022946870601609652, -0.05019226628920524},
    {0.02962780877005599, 0.9904344267538799, -0.017073799063418826},
    {-0.009243040646204504, 0.015055191490298152, 0.7518742814281371},
}};
constexpr Matrix kXyzD65OfXyzD50{{
    {0.955473421488075, -0.02309845494876471, 0.06325924320057072},
    {-0.0283697093338637, 1.0099953980813041, 0.021041441191917323},
    {0.012314014864481998, -0.020507649298898964, 1.330365926242124},
}};
// Oklab's first step, XYZ D65 to cone-like LMS; the matrix below acts on the cube roots of LMS.
constexpr Matrix kLmsOfXyzD65{{
    {0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
    {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
    {0.0481771893596242, 0.2642395317527308, 0.6335478284694309},
}};
constexpr Matrix kOklabOfLmsRoot{{
    {0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
    {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
    {0.0259040424655478, 0.7827717124575296, -0.8086757549230774},
}};
// The way back: kLmsRootOfOklab gives the roots, which are cubed and then taken to XYZ by this
// matrix.
constexpr Matrix kXyzD65OfLms{{
    {1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
    {-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
    {-0.0763729366746601, -0.4214933324022432, 1.5869240198367816},
}};
// Its first column is all 1, so a = b = 0 gives three equal roots, and any L then gives a grey.
constexpr Matrix kLmsRootOfOklab{{
    {1.0000000000000000, 0.3963377773761749, 0.2158037573099136},
    {1.0000000000000000, -0.1055613458156586, -0.0638541728258133},
    {1.0000000000000000, -0.0894841775298119, -1.2914855480194092},
}};
// clang-format on

// Lab's constants, which CIE now gives as fractions.
constexpr double kLabEpsilon = 216.0 / 24389;  // 6^3 / 29^3
// kLabKappa x kLabEpsilon works out to 216/27 = 8, the lightness below which XyzD50OfLab uses its
// straight line.
constexpr double kLabKappa = 24389.0 / 27;     // 29^3 / 3^3

// The hue of a, b in degrees, from 0 up to 360.
double HueDegrees(double a, double b) {
    // atan2 gives -180 to 180; negative hues are turned by 360.
    const double hue = std::atan2(b, a) * 180 / std::numbers::pi;
    const double turned = hue < 0 ? hue + 360 : hue;
    // A hue just below 0 can round to exactly 360 after the turn; it becomes 0, so results stay in
    // [0, 360).
    return turned < 360 ? turned : 0;
}

Coordinates RectangularOfPolar(const Coordinates& polar) {
    // Degrees to radians: C = 10 at h = 90 gives a of about 0 and b = 10.
    const double radians = polar[2] * std::numbers::pi / 180;
    return {polar[0], polar[1] * std::cos(radians), polar[1] * std::sin(radians)};
}

Coordinates PolarOfRectangular(const Coordinates& rectangular) {
    // With a = b = 0 the chroma is 0 and atan2(0, 0) is 0, so a grey gets hue 0.
    return {rectangular[0], std::hypot(rectangular[1], rectangular[2]),
            HueDegrees(rectangular[1], rectangular[2])};
}

}  // namespace

Coordinates LinearOfSrgb(const Coordinates& srgb) {
    return EachMirrored(srgb, [](double v) {
        // A straight line below 0.04045 and a power curve above it: 0.5 gives ((0.5 + 0.055) /
        // 1.055)^2.4, about 0.214.
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    });
}

Coordinates SrgbOfLinear(const Coordinates& linear) {
    return EachMirrored(linear, [](double v) {
        // The threshold 0.0031308 is 0.04045 / 12.92, where the two halves of the inverse meet.
        return v > 0.0031308 ? 1.055 * std::pow(v, 1 / 2.4) - 0.055 : 12.92 * v;
    });
}

Coordinates XyzD65OfLinearSrgb(const Coordinates& linear) {
    return kXyzD65OfLinearSrgb * linear;
}

Coordinates LinearSrgbOfXyzD65(const Coordinates& xyz) {
    return kLinearSrgbOfXyzD65 * xyz;
}

Coordinates LinearOfDisplayP3(const Coordinates& p3) {
    return LinearOfSrgb(p3);
}

Coordinates DisplayP3OfLinear(const Coordinates& linear) {
    return SrgbOfLinear(linear);
}

Coordinates XyzD65OfLinearDisplayP3(const Coordinates& linear) {
    return kXyzD65OfLinearDisplayP3 * linear;
}

Coordinates LinearDisplayP3OfXyzD65(const Coordinates& xyz) {
    return kLinearDisplayP3OfXyzD65 * xyz;
}

Coordinates LinearOfA98Rgb(const Coordinates& a98) {
    // A pure power of 563/256, about 2.2, with no straight segment near zero.
    return EachMirrored(a98, [](double v) { return std::pow(v, 563.0 / 256); });
}

Coordinates A98RgbOfLinear(const Coordinates& linear) {
    return EachMirrored(linear, [](double v) { return std::pow(v, 256.0 / 563); });
}

Coordinates XyzD65OfLinearA98Rgb(const Coordinates& linear) {
    return kXyzD65OfLinearA98Rgb * linear;
}

Coordinates LinearA98RgbOfXyzD65(const Coordinates& xyz) {
    return kLinearA98RgbOfXyzD65 * xyz;
}

Coordinates LinearOfProphotoRgb(const Coordinates& prophoto) {
    // The encoded threshold 16/512 is where the straight segment v / 16 reaches 1/512, the linear
    // threshold the inverse below uses.
    return EachMirrored(prophoto,
                        [](double v) { return v <= 16.0 / 512 ? v / 16 : std::pow(v, 1.8); });
}

Coordinates ProphotoRgbOfLinear(const Coordinates& linear) {
    return EachMirrored(linear,
                        [](double v) { return v >= 1.0 / 512 ? std::pow(v, 1 / 1.8) : 16 * v; });
}

Coordinates XyzD50OfLinearProphotoRgb(const Coordinates& linear) {
    return kXyzD50OfLinearProphotoRgb * linear;
}

Coordinates LinearProphotoRgbOfXyzD50(const Coordinates& xyz) {
    return kLinearProphotoRgbOfXyzD50 * xyz;
}

// Rec. 2020's curve, with ITU-R BT.2020's alpha and beta.
constexpr double kRec2020Alpha = 1.09929682680944;
constexpr double kRec2020Beta = 0.018053968510807;

Coordinates LinearOfRec2020(const Coordinates& rec2020) {
    return EachMirrored(rec2020, [](double v) {
        // The encoded threshold is 4.5 x beta, about 0.081, the value the inverse's straight
        // segment reaches at beta.
        return v < kRec2020Beta * 4.5 ? v / 4.5
                                      : std::pow((v + kRec2020Alpha - 1) / kRec2020Alpha, 1 / 0.45);
    });
}

Coordinates Rec2020OfLinear(const Coordinates& linear) {
    return EachMirrored(linear, [](double v) {
        return v > kRec2020Beta ? kRec2020Alpha * std::pow(v, 0.45) - (kRec2020Alpha - 1) : 4.5 * v;
    });
}

Coordinates XyzD65OfLinearRec2020(const Coordinates& linear) {
    return kXyzD65OfLinearRec2020 * linear;
}

Coordinates LinearRec2020OfXyzD65(const Coordinates& xyz) {
    return kLinearRec2020OfXyzD65 * xyz;
}

Coordinates XyzD50OfXyzD65(const Coordinates& xyz) {
    return kXyzD50OfXyzD65 * xyz;
}

Coordinates XyzD65OfXyzD50(const Coordinates& xyz) {
    return kXyzD65OfXyzD50 * xyz;
}

Coordinates LabOfXyzD50(const Coordinates& xyz) {
    Coordinates f{};
    for (std::size_t i = 0; i < f.size(); ++i) {
        // Each component is taken relative to the D50 white, so that white itself gives f = 1 for
        // all three: L = 100, a = b = 0.
        const double relative = xyz[i] / kD50[i];
        // Above epsilon, a cube root; below it, the straight segment that meets the cube root at
        // the threshold.
        f[i] = relative > kLabEpsilon ? std::cbrt(relative) : (kLabKappa * relative + 16) / 116;
    }
    return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

Coordinates XyzD50OfLab(const Coordinates& lab) {
    const double fy = (lab[0] + 16) / 116;
    const double fx = lab[1] / 500 + fy;
    const double fz = fy - lab[2] / 200;
    const auto relative = [](double f) {
        const double cube = std::pow(f, 3);
        return cube > kLabEpsilon ? cube : (116 * f - 16) / kLabKappa;
    };
    // Y comes straight from L: L = 50 gives fy = 66/116, about 0.569, and Y about 0.184, while L
    // of 8 or less gives Y = L / kappa.
    const double y = lab[0] > kLabKappa * kLabEpsilon ? std::pow(fy, 3) : lab[0] / kLabKappa;
    return {relative(fx) * kD50[0], y * kD50[1], relative(fz) * kD50[2]};
}

Coordinates LchOfLab(const Coordinates& lab) {
    return PolarOfRectangular(lab);
}

Coordinates LabOfLch(const Coordinates& lch) {
    return RectangularOfPolar(lch);
}

Coordinates OklabOfXyzD65(const Coordinates& xyz) {
    const Coordinates lms = kLmsOfXyzD65 * xyz;
    // The cube root keeps the sign, where a power of 1/3 would give NaN.
    return kOklabOfLmsRoot * Coordinates{std::cbrt(lms[0]), std::cbrt(lms[1]), std::cbrt(lms[2])};
}

Coordinates XyzD65OfOklab(const Coordinates& oklab) {
    const Coordinates root = kLmsRootOfOklab * oklab;
    // Cubing by multiplication keeps the sign of a negative root, as cbrt does on the way in.
    return kXyzD65OfLms * Coordinates{root[0] * root[0] * root[0], root[1] * root[1] * root[1],
                                      root[2] * root[2] * root[2]};
}

Coordinates OklchOfOklab(const Coordinates& oklab) {
    return PolarOfRectangular(oklab);
}

Coordinates OklabOfOklch(const Coordinates& oklch) {
    return RectangularOfPolar(oklch);
}

Coordinates LinearSrgbOfColour(ColourValue value) {
    const auto rgb = ComponentsOf(value);
    // When ComponentsOf gives no components, the result is linear black.
    return rgb ? LinearSrgbOfComponents(*rgb) : Coordinates{0, 0, 0};
}

Coordinates LinearSrgbOfComponents(const Components& rgb) {
    // Each of the 256 channel values' linear light, worked out once: the writers convert every
    // colour they write, and the power function is most of the cost.
    static const std::array<double, 256> kLinearOfChannel = [] {
        std::array<double, 256> table{};
        for (std::size_t channel = 0; channel < table.size(); ++channel) {
            // Channel 0 reads 0 and channel 255 reads 1 from the table.
            table[channel] = LinearOfSrgb({channel / 255.0, 0, 0})[0];
        }
        return table;
    }();
    const auto linear = [](std::int32_t channel) {
        // The mask keeps the index within the table's 256 entries.
        return kLinearOfChannel[static_cast<std::size_t>(channel & 0xFF)];
    };
    return {linear(rgb.red), linear(rgb.green), linear(rgb.blue)};
}

Oklab OklabOfLinearSrgb(const Coordinates& linear) {
    // Linear sRGB goes to XYZ D65 and then to Oklab, with no stop at D50.
    const Coordinates oklab = OklabOfXyzD65(XyzD65OfLinearSrgb(linear));
    return {oklab[0], oklab[1], oklab[2]};
}

Oklab OklabOfColour(ColourValue value) {
    return OklabOfLinearSrgb(LinearSrgbOfColour(value));
}

// The straight-line distance in Oklab: equal colours give 0, and white against black about 1,
// since their L values are about 1 apart.
double DeltaEOk(const Oklab& x, const Oklab& y) {
    return std::sqrt((x.l - y.l) * (x.l - y.l) + (x.a - y.a) * (x.a - y.a) +
                     (x.b - y.b) * (x.b - y.b));
}

}  // namespace quorvel::colour
