#include "window/fonts.h"

#include <QStringList>

namespace quorvel::window {

namespace {

constexpr auto kGothic = u"ＭＳ Ｐゴシック";
constexpr auto kMincho = u"ＭＳ Ｐ明朝";

struct FontSpec {
    const char16_t* family;
    qreal pointSize;
    QFont::Weight weight;
};

// At 96 dots per inch these are 11, 12 and 19 pixels.
constexpr FontSpec kWindowFont{kMincho, 8.25, QFont::Normal};
constexpr FontSpec kRoleFonts[] = {
    /* Field */ {kGothic, 9, QFont::Normal},
    /* Letter */ {kGothic, 14.25, QFont::Bold},
    /* Row */ {kMincho, 9, QFont::Bold},
};

QFont Make(const FontSpec& face) {
    QFont font(QString::fromUtf16(face.family));
    font.setPointSizeF(face.pointSize);
    font.setWeight(face.weight);
    // The Japanese faces' hinting programs touch megabytes of the font files to hint a few
    // glyphs; at these sizes antialiased outlines read as well without them.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace

void RegisterJapaneseFaceSubstitutes() {
    QFont::insertSubstitutions(QString::fromUtf16(kGothic),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"),
                                QStringLiteral("sans-serif")});
    QFont::insertSubstitutions(QString::fromUtf16(kMincho),
                               {QStringLiteral("IPAPMincho"), QStringLiteral("Noto Serif CJK JP"),
                                QStringLiteral("serif")});
}

QFont WindowFont() {
    return Make(kWindowFont);
}

QFont FontFor(FontRole role) {
    if (role == FontRole::None) {
        return WindowFont();
    }
    return Make(kRoleFonts[static_cast<int>(role)]);
}

QFont TextBoxFont(FontRole role) {
    QFont font = FontFor(role);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -1);
    return font;
}

}  // namespace quorvel::window
