#include "window/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace quorvel::window {

namespace {

// The design's two faces, and the installed faces that stand in for them, best first.
struct Face {
    const char16_t* design;
    const char* standIns[2];
    const char* generic;
};
constexpr Face kGothic{u"ＭＳ Ｐゴシック", {"IPAPGothic", "Noto Sans CJK JP"}, "sans-serif"};
constexpr Face kMincho{u"ＭＳ Ｐ明朝", {"IPAPMincho", "Noto Serif CJK JP"}, "serif"};

struct FontStyle {
    const Face& face;
    qreal pointSize;
    QFont::Weight weight;
};

// At 96 dots per inch these are 11, 12 and 19 pixels.
const FontStyle kWindowFont{kMincho, 8.25, QFont::Normal};
const FontStyle kRoleFonts[] = {
    /* Field */ {kGothic, 9, QFont::Normal},
    /* Letter */ {kGothic, 14.25, QFont::Bold},
    /* Row */ {kMincho, 9, QFont::Bold},
};

// The one family a face is asked for by: its first stand-in that is installed. Asked for by
// a name that is not installed, or by several names (a list, or a name with substitutes), Qt
// works out the face's fallback families as soon as the font is loaded, by sorting every
// installed face, and the more faces a desktop has the longer that takes. Asked for by one
// installed family, it does so only if a character is ever missing from it.
// A family is installed if it has styles: QFontDatabase::hasFamily would run each name
// through fontconfig's substitution rules, and QFontDatabase::families() lists every family
// each time it is asked.
QString FamilyFor(const Face& face) {
    for (const char* standIn : face.standIns) {
        const QString family = QString::fromLatin1(standIn);
        if (!QFontDatabase::styles(family).isEmpty()) {
            return family;
        }
    }
    return QString::fromUtf16(face.design);  // its substitutes take over
}

QFont Make(const FontStyle& style) {
    QFont font(FamilyFor(style.face));
    font.setPointSizeF(style.pointSize);
    font.setWeight(style.weight);
    // The Japanese faces' hinting programs touch megabytes of the font files to hint a few
    // glyphs; at these sizes antialiased outlines read as well without them.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace

void RegisterJapaneseFaceSubstitutes() {
    for (const Face* face : {&kGothic, &kMincho}) {
        QStringList substitutes;
        for (const char* standIn : face->standIns) {
            substitutes << QString::fromLatin1(standIn);
        }
        substitutes << QString::fromLatin1(face->generic);
        QFont::insertSubstitutions(QString::fromUtf16(face->design), substitutes);
    }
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
