/*
 * Checks the window's static layout against a design table and the toolkit's own measurements.
 * kDesign lists each direct child with its class, geometry, text, alignment, font, enabled state
 * and length limit. EveryControlIsWhereTheDesignPutsIt walks that table, reading texts and
 * alignments through TextOf and HorizontalAlignmentOf, which hide the differences between the
 * widget classes. Other tests cover the fixed size and window flags, scaling under
 * QT_SCALE_FACTOR, slider ranges, the start state and focus, tab order, whether the widest values
 * fit, and what an accessibility client reads.
 */
#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include "form1_fixture.h"

namespace quorvel::window {
namespace {

// The background every caption label must be painted with, sampled at the label's bottom-right
// pixel.
constexpr QColor kGrey(224, 224, 224);

// The font a control's text is drawn in. NoText marks the sliders, whose font is not checked.
enum Face { Gothic, Mincho, NoText };

// The window's design, in pixels at 96 dots per inch (15 twips each).
struct DesignedControl {
    const char* name;
    const char* className;
    // Position relative to the window and size, compared exactly with QWidget::geometry.
    QRect geometry;
    // UTF-8 text, empty for the sliders, to match the empty string TextOf returns for them.
    const char* text;
    // Only the horizontal part is compared, and it is empty for the sliders, which report no
    // alignment.
    Qt::Alignment alignment;
    Face face;
    int pixelSize;
    bool bold;
    // False for Text0 to Text6, which the focus test relies on: clicks and typing must not reach
    // them.
    bool enabled;
    // Compared only for line edits. Each value field's limit matches its widest value, for example
    // 8 for the eight digits of 16777215 and 2 for FF.
    int maxLength;
};

// clang-format off
const DesignedControl kDesign[] = {
    {"Text0",     "QLineEdit",   {8, 8, 57, 18},    "0",   Qt::AlignRight,   Gothic, 12, false, false, 8},
    {"Command1",  "QPushButton", {72, 8, 49, 17},   "色決め", Qt::AlignHCenter, Gothic, 12, false, true,  0},
    {"Textf",     "QLineEdit",   {8, 32, 57, 18},   "0",   Qt::AlignRight,   Gothic, 12, false, true,  7},
    {"Label1(0)", "QLabel",      {32, 56, 17, 17},  "R",   Qt::AlignLeft,    Gothic, 19, true,  true,  0},
    {"Label1(2)", "QLabel",      {64, 56, 17, 17},  "G",   Qt::AlignLeft,    Gothic, 19, true,  true,  0},
    {"Label1(1)", "QLabel",      {96, 56, 17, 17},  "B",   Qt::AlignLeft,    Gothic, 19, true,  true,  0},
    {"Label2(0)", "QLabel",      {0, 80, 33, 17},   "１０進", Qt::AlignHCenter, Mincho, 12, true,  true,  0},
    {"Text3",     "QLineEdit",   {32, 80, 25, 18},  "0",   Qt::AlignRight,   Gothic, 12, false, false, 3},
    {"Text2",     "QLineEdit",   {64, 80, 25, 18},  "0",   Qt::AlignRight,   Gothic, 12, false, false, 3},
    {"Text1",     "QLineEdit",   {96, 80, 25, 18},  "0",   Qt::AlignRight,   Gothic, 12, false, false, 3},
    {"Label2(1)", "QLabel",      {0, 104, 33, 17},  "１６進", Qt::AlignHCenter, Mincho, 12, true,  true,  0},
    {"Text6",     "QLineEdit",   {32, 104, 25, 18}, "0",   Qt::AlignRight,   Gothic, 12, false, false, 2},
    {"Text5",     "QLineEdit",   {64, 104, 25, 18}, "0",   Qt::AlignRight,   Gothic, 12, false, false, 2},
    {"Text4",     "QLineEdit",   {96, 104, 25, 18}, "0",   Qt::AlignRight,   Gothic, 12, false, false, 2},
    {"Label1(5)", "QLabel",      {0, 128, 17, 17},  "R",   Qt::AlignLeft,    Gothic, 19, true,  true,  0},
    {"Slider3",   "QSlider",     {16, 128, 105, 17}, "",   {},               NoText, 0,  false, true,  0},
    {"Label1(3)", "QLabel",      {0, 152, 17, 17},  "G",   Qt::AlignLeft,    Gothic, 19, true,  true,  0},
    {"Slider2",   "QSlider",     {16, 152, 105, 17}, "",   {},               NoText, 0,  false, true,  0},
    {"Label1(4)", "QLabel",      {0, 176, 17, 17},  "B",   Qt::AlignLeft,    Gothic, 19, true,  true,  0},
    {"Slider1",   "QSlider",     {16, 176, 105, 17}, "",   {},               NoText, 0,  false, true,  0},
};
// clang-format on

QString TextOf(const QWidget* widget) {
    // Returns the visible text of the three classes that have one. Any other widget, such as a
    // slider, gives an empty string, matching the design's empty text.
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        return edit->text();
    }
    if (auto* button = qobject_cast<const QPushButton*>(widget)) {
        return button->text();
    }
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    return {};
}

Qt::Alignment HorizontalAlignmentOf(const QWidget* widget) {
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        return edit->alignment();
    }
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->alignment();
    }
    // QPushButton has no alignment property and centres its text, so a button is reported as
    // centred.
    if (qobject_cast<const QPushButton*>(widget)) {
        return Qt::AlignHCenter;
    }
    return {};
}

using LayoutTest = Form1Test;

TEST_F(LayoutTest, WindowIsTheDesignedFixedSize) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quorvel"));
    EXPECT_EQ(form->size(), QSize(123, 195));
    // Equal minimum and maximum sizes make the window's size fixed.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(form->windowIcon().isNull());
    // QFontInfo reports the font actually resolved, so a missing family fails here instead of
    // silently falling back.
    EXPECT_EQ(QFontInfo(form->font()).family(), QStringLiteral("IPAPMincho"));
    EXPECT_EQ(QFontInfo(form->font()).pixelSize(), 11);
}

// The whole layout suite also runs at QT_SCALE_FACTOR 1.5 and 2: the window keeps its
// logical size and is drawn that many times larger.
TEST_F(LayoutTest, IsDrawnAtTheScreensScale) {
    bool set = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&set);
    const double expected = set ? factor : 1.0;
    EXPECT_EQ(form->size(), QSize(123, 195));
    EXPECT_DOUBLE_EQ(form->devicePixelRatioF(), expected);
    // The logical size stays 123 by 195, while the grabbed pixmap is that size times the factor;
    // at 2 it is 246 by 390.
    EXPECT_EQ(form->grab().size(), QSize(123, 195) * expected);
}

TEST_F(LayoutTest, EveryControlIsWhereTheDesignPutsIt) {
    const auto children = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Matching the count means the window has no direct child outside the design's twenty
    // controls.
    EXPECT_EQ(children.size(), std::size(kDesign));
    for (const DesignedControl& d : kDesign) {
        SCOPED_TRACE(d.name);
        auto* widget = form->findChild<QWidget*>(QLatin1String(d.name));
        ASSERT_NE(widget, nullptr);
        // inherits also accepts subclasses, and the failure message names the actual class.
        EXPECT_TRUE(widget->inherits(d.className)) << widget->metaObject()->className();
        EXPECT_EQ(widget->geometry(), d.geometry);
        EXPECT_EQ(TextOf(widget), QString::fromUtf8(d.text));
        // Line edit and label alignments also carry a vertical flag, so the mask keeps only the
        // horizontal part.
        EXPECT_EQ(HorizontalAlignmentOf(widget) & Qt::AlignHorizontal_Mask, d.alignment);
        EXPECT_EQ(widget->isEnabled(), d.enabled);
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            EXPECT_EQ(edit->maxLength(), d.maxLength);
        }
        if (d.face != NoText) {
            const QFontInfo font(widget->font());
            // Family, pixel size and weight are read from the resolved font, so a fallback family
            // fails.
            EXPECT_EQ(font.family(), d.face == Gothic ? "IPAPGothic" : "IPAPMincho");
            EXPECT_EQ(font.pixelSize(), d.pixelSize);
            EXPECT_EQ(font.bold(), d.bold);
        }
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            const QImage pixels = label->grab().toImage();
            // The bottom-right pixel lies away from the caption text, so it shows the label's own
            // background.
            EXPECT_EQ(pixels.pixelColor(pixels.width() - 1, pixels.height() - 1), kGrey);
        }
        // Each control needs an accessible name or visible text. The sliders have no text, so they
        // depend on their accessible name.
        EXPECT_FALSE(widget->accessibleName().isEmpty() && TextOf(widget).isEmpty());
    }
}

// Every slider matches what the input tests rely on: 0 to 255, arrow keys by 1, and page keys and
// track clicks by 5.
TEST_F(LayoutTest, SlidersRunFrom0To255InSteps1And5) {
    for (const char* name : {"Slider1", "Slider2", "Slider3"}) {
        SCOPED_TRACE(name);
        const QSlider* slider = Slider(name);
        EXPECT_EQ(slider->orientation(), Qt::Horizontal);
        EXPECT_EQ(slider->minimum(), 0);
        EXPECT_EQ(slider->maximum(), 255);
        EXPECT_EQ(slider->singleStep(), 1);
        EXPECT_EQ(slider->pageStep(), 5);
        EXPECT_EQ(slider->tickPosition(), QSlider::NoTicks);
    }
}

TEST_F(LayoutTest, StartsShowingZeroOnTheMenuTextColourWithFocusOnTheButton) {
    // The start colour comes from the palette used for QMenu, so the expected views follow the
    // platform's theme.
    const QColor menuText = QApplication::palette("QMenu").color(QPalette::WindowText);
    Views start = Expected(0, 0, 0, menuText);
    // At start the code field shows a single 0, not a six-digit code.
    start.code = QStringLiteral("0");
    EXPECT_EQ(Shown(), start);
    // Focus starts on the button, and the tab order test begins from there.
    EXPECT_EQ(QApplication::focusWidget(), Command1());
}

// Tab climbs the sliders from Slider1 at the bottom to Slider3, then goes to the code field and
// wraps round to the button. Shift+Backtab retraces the same ring in reverse and ends on the
// button again. Each key is sent to whichever widget holds the focus at that moment.
TEST_F(LayoutTest, TabVisitsButtonSlidersFromTheBottomThenCodeField) {
    const QStringList forward{"Slider1", "Slider2", "Slider3", "Textf", "Command1"};
    for (const QString& expected : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), expected);
    }
    const QStringList backward{"Textf", "Slider3", "Slider2", "Slider1", "Command1"};
    for (const QString& expected : backward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), expected);
    }
}

TEST_F(LayoutTest, FieldsThatShowValuesNeverTakeTheFocus) {
    // All seven are disabled in the design, so neither the click nor the typing can give them
    // focus or change their 0.
    for (const char* name : {"Text0", "Text1", "Text2", "Text3", "Text4", "Text5", "Text6"}) {
        QLineEdit* field = Field(name);
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, "12");
        EXPECT_EQ(QApplication::focusWidget(), Command1()) << name;
        EXPECT_EQ(field->text(), QStringLiteral("0")) << name;
    }
}

// The width a line edit has for its text: the style's contents rectangle less the toolkit's
// fixed inner margin of two pixels on each side.
int TextWidthOf(const QLineEdit* edit) {
    // Builds the same style option QLineEdit builds for itself, so the style computes the same
    // contents rectangle.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    // Without the frame width, SE_LineEditContents would not subtract the frame and the width
    // would come out too large.
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    const QRect contents =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    // For example, a 49-pixel contents rectangle with no text margins leaves 45 pixels for text.
    return contents.width() - margins.left() - margins.right() - 2 * 2;
}

TEST_F(LayoutTest, TheWidestTextOfEveryFieldFitsWhole) {
    // Each field's longest value: 16777215 is the largest 24-bit number in decimal, FF8000 is a
    // six-character code, and 255 and FF are the largest channel value in decimal and in hex.
    const std::pair<const char*, const char*> widest[] = {
        {"Text0", "16777215"}, {"Textf", "FF8000"}, {"Text1", "255"}, {"Text2", "255"},
        {"Text3", "255"},      {"Text4", "FF"},     {"Text5", "FF"},  {"Text6", "FF"},
    };
    for (const auto& [name, text] : widest) {
        const QLineEdit* field = Field(name);
        // A width measured in another face would prove nothing, so a missing font stops the test
        // here.
        ASSERT_EQ(QFontInfo(field->font()).family(), QStringLiteral("IPAPGothic"));
        EXPECT_LE(field->fontMetrics().horizontalAdvance(QLatin1String(text)), TextWidthOf(field))
            << name << " cannot show " << text;
    }
    // findChildren also searches below the window's direct children, so every label anywhere must
    // fit its own width.
    for (auto* label : form->findChildren<QLabel*>()) {
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
            << label->objectName().toStdString();
    }
}

TEST_F(LayoutTest, AScreenReaderCanNameAndReadEveryControl) {
    for (const DesignedControl& d : kDesign) {
        auto* widget = form->findChild<QWidget*>(QLatin1String(d.name));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr) << d.name;
        // Every control must have an accessible name. Line edits also expose their text as the
        // Value, which is 0 at start.
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << d.name;
        if (qobject_cast<QLineEdit*>(widget)) {
            EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("0")) << d.name;
        }
    }
    // PageUp moves green to 5, and both the slider's value interface and the decimal green field
    // Text2 must then report it.
    QTest::keyClick(Slider("Slider2"), Qt::Key_PageUp);
    QAccessibleValueInterface* green =
        QAccessible::queryAccessibleInterface(Slider("Slider2"))->valueInterface();
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->currentValue().toInt(), 5);
    EXPECT_EQ(green->maximumValue().toInt(), 255);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Field("Text2"))->text(QAccessible::Value),
              QStringLiteral("5"));
}

}  // namespace
}  // namespace quorvel::window
