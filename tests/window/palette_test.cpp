// Every caption and every value field stays legible whatever the palette: the contrast between
// its text and its own background, measured on the rendered pixels, meets WCAG 2 AA (4.5 : 1).
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <cmath>
#include <map>
#include <optional>

#include <gtest/gtest.h>

#include "form1_session.h"

namespace quorvel::window {
namespace {

double Luminance(QRgb rgb) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}

double Contrast(QRgb a, QRgb b) {
    const auto [dark, light] = std::minmax({Luminance(a), Luminance(b)});
    return (light + 0.05) / (dark + 0.05);
}

// A control's background as drawn: its most common pixel.
QRgb BackgroundOf(const QImage& image, std::map<QRgb, int>* counts) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++(*counts)[image.pixel(x, y)];
        }
    }
    return std::max_element(counts->begin(), counts->end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// The contrast of a control's text with its background, as drawn: the text's colour is that of
// its strongest pixel against the background.
double TextContrast(QWidget* control) {
    std::map<QRgb, int> counts;
    const QRgb background = BackgroundOf(control->grab().toImage(), &counts);
    double strongest = 1;
    for (const auto& [pixel, count] : counts) {
        strongest = std::max(strongest, Contrast(pixel, background));
    }
    return strongest;
}

QPalette DarkPalette() {
    QPalette dark;
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230), faint(127, 127, 127);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::WindowText, disabled ? faint : text);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::AlternateBase, window);
        dark.setColor(group, QPalette::Text, disabled ? faint : text);
        dark.setColor(group, QPalette::Button, window);
        dark.setColor(group, QPalette::ButtonText, disabled ? faint : text);
        dark.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
        dark.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    return dark;
}

const char* const kCaptions[] = {"Label1(0)", "Label1(1)", "Label1(2)", "Label1(3)",
                                 "Label1(4)", "Label1(5)", "Label2(0)", "Label2(1)"};
const char* const kFields[] = {"Text0", "Text1", "Text2", "Text3",
                               "Text4", "Text5", "Text6", "Textf"};

// The palette is the application's before the window is made, as a desktop theme sets it.
class PaletteTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) {
            QApplication::setPalette(DarkPalette());
        }
        session_.emplace();
        ASSERT_TRUE(session_->IsActive());
    }
    void TearDown() override {
        session_.reset();
        QApplication::setPalette(QPalette());
    }

    void ExpectLegible(const char* when) {
        for (const char* name : kCaptions) {
            EXPECT_GE(TextContrast(session_->form->findChild<QLabel*>(name)), 4.5)
                << name << ' ' << when;
        }
        for (const char* name : kFields) {
            EXPECT_GE(TextContrast(session_->Field(name)), 4.5) << name << ' ' << when;
        }
    }

    std::optional<Form1Session> session_;
};

TEST_P(PaletteTest, TextStandsOutFromItsBackgroundAtStartAndAfterColourChanges) {
    ExpectLegible("at start");
    for (const char* code : {"FFFFFF", "000000", "E0E0E0", "4A90D9"}) {
        session_->TypeCode(QString::fromLatin1(code));
        QTest::keyClick(session_->Slider("Slider1"), Qt::Key_PageUp);  // the background follows
        ExpectLegible(code);
    }
}

TEST_P(PaletteTest, APaletteChangedWhileTheWindowIsOpenIsFollowed) {
    QApplication::setPalette(GetParam() ? QPalette() : DarkPalette());
    QApplication::processEvents();  // the widgets learn of it through the event loop
    session_->TypeCode(QStringLiteral("4A90D9"));
    ExpectLegible("after the palette changed");
    // The fields follow it: their background is the new palette's.
    for (const char* name : kFields) {
        QLineEdit* field = session_->Field(name);
        const QColor base = QApplication::palette().color(
            field->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Base);
        std::map<QRgb, int> counts;
        EXPECT_EQ(QColor(BackgroundOf(field->grab().toImage(), &counts)), base) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, PaletteTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
}  // namespace quorvel::window
