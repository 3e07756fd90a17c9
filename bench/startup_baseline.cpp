// The naive floor for start-up: a minimal Qt 6 Widgets window with the same twenty controls,
// texts and font family names as Quorvel's, written the obvious way, with no font
// substitution, no icon, no accessible names and no translation.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

// setPointSizeF is used because sizes such as 8.25 and 14.25 are fractional, and the integer
// setPointSize would drop the quarter point.
QFont Font(const char* family, double points, bool bold) {
    QFont font(QString::fromUtf8(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Every control below is created with new as a child of this stack window, which deletes them
    // when main returns.
    QWidget window;
    window.setWindowTitle("Quorvel");
    // No layout is used: each control is placed by setGeometry inside this fixed size, the
    // rightmost ending at x 121 (72 + 49, 16 + 105) and the lowest at y 193 (176 + 17).
    window.setFixedSize(123, 195);
    window.setFont(Font("ＭＳ Ｐ明朝", 8.25, false));
    const QFont field = Font("ＭＳ Ｐゴシック", 9, false);
    const QFont letter = Font("ＭＳ Ｐゴシック", 14.25, true);
    const QFont row = Font("ＭＳ Ｐ明朝", 9, true);

    auto edit = [&](int x, int y, int w, bool enabled) {
        auto* e = new QLineEdit("0", &window);
        e->setGeometry(x, y, w, 18);
        e->setFont(field);
        e->setAlignment(Qt::AlignRight);
        e->setEnabled(enabled);
    };
    auto label = [&](const char* text, int x, int y, int w, const QFont& font) {
        auto* l = new QLabel(QString::fromUtf8(text), &window);
        l->setGeometry(x, y, w, 17);
        l->setFont(font);
        // Without autoFillBackground the label leaves its background unpainted, so the grey Window
        // colour set below would not show.
        l->setAutoFillBackground(true);
        QPalette palette = l->palette();
        palette.setColor(QPalette::Window, QColor(224, 224, 224));
        l->setPalette(palette);
    };
    auto slider = [&](int y) {
        auto* s = new QSlider(Qt::Horizontal, &window);
        s->setGeometry(16, y, 105, 17);
        s->setRange(0, 255);
        // With a page step of 5, each PageUp or PageDown moves the 0 to 255 value by five.
        s->setPageStep(5);
    };

    // Controls are created top to bottom, which is also Qt's default tab order among the enabled
    // ones.
    edit(8, 8, 57, false);
    auto* button = new QPushButton(QString::fromUtf8("色決め"), &window);
    button->setGeometry(72, 8, 49, 17);
    button->setFont(field);
    edit(8, 32, 57, true);
    label("R", 32, 56, 17, letter);
    label("G", 64, 56, 17, letter);
    label("B", 96, 56, 17, letter);
    label("１０進", 0, 80, 33, row);
    edit(32, 80, 25, false);
    edit(64, 80, 25, false);
    edit(96, 80, 25, false);
    label("１６進", 0, 104, 33, row);
    edit(32, 104, 25, false);
    edit(64, 104, 25, false);
    edit(96, 104, 25, false);
    label("R", 0, 128, 17, letter);
    slider(128);
    label("G", 0, 152, 17, letter);
    slider(152);
    label("B", 0, 176, 17, letter);
    slider(176);

    window.show();
    return QApplication::exec();
}
