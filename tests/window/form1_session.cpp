/*
 * Drives a shown Form1 the way a user would and reads back what it shows. The Form1Session
 * constructor shows the window and records whether it became active. Controls are found by object
 * name through Find, and Shown gathers every field, slider and one background pixel into a Views,
 * to be compared with Expected, which works the same views out from red, green and blue. The menu
 * helpers act on whatever popup is active, so they work on the menu the last click opened.
 * WhenDialogOpens must be called before the action that opens the modal colour dialog, because its
 * timer fires inside the dialog's own event loop.
 */
#include "form1_session.h"

#include <QApplication>
#include <QColorDialog>
#include <QDeadlineTimer>
#include <QDropEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <ostream>

namespace quorvel::window {

// Used by googletest to print a Views in a failure message; the background is printed by its name,
// as #rrggbb.
void PrintTo(const Views& v, std::ostream* out) {
    *out << "Text0=" << v.text0.toStdString() << " RGB=" << v.red.toStdString() << ","
         << v.green.toStdString() << "," << v.blue.toStdString()
         << " hex=" << v.redHex.toStdString() << "," << v.greenHex.toStdString() << ","
         << v.blueHex.toStdString() << " Textf=" << v.code.toStdString()
         << " sliders=" << v.redSlider << "," << v.greenSlider << "," << v.blueSlider
         << " background=" << v.background.name().toStdString();
}

// text0 packs the colour with blue highest: red 74, green 144, blue 217 give 217*65536 + 144*256 +
// 74 = 14258250. The hex fields are uppercase and unpadded, so 10 shows as "A". The code pads each
// channel to two digits, so 1, 2, 3 give "010203".
Views Expected(int red, int green, int blue, const QColor& background) {
    const auto hex = [](int n) { return QString::number(n, 16).toUpper(); };
    return Views{
        .text0 = QString::number(blue * 65536 + green * 256 + red),
        .red = QString::number(red),
        .green = QString::number(green),
        .blue = QString::number(blue),
        .redHex = hex(red),
        .greenHex = hex(green),
        .blueHex = hex(blue),
        .code = QStringLiteral("%1%2%3")
                    .arg(red, 2, 16, QLatin1Char('0'))
                    .arg(green, 2, 16, QLatin1Char('0'))
                    .arg(blue, 2, 16, QLatin1Char('0'))
                    .toUpper(),
        .redSlider = red,
        .greenSlider = green,
        .blueSlider = blue,
        .background = background,
    };
}

// Used where nothing has covered the window, so the pixel read by Background is the colour itself.
Views Expected(int red, int green, int blue) {
    return Expected(red, green, blue, QColor(red, green, blue));
}

namespace {

// Set by DropOffscreenSizeHintWarnings to the handler it replaced; every message not dropped is
// passed on to it.
QtMessageHandler previousHandler = nullptr;

// What the offscreen platform cannot do for a window, a menu or a dialog says nothing about
// the program.
void DropSizeHintWarning(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Only a whole message equal to one of these three texts is dropped; any other warning goes on
    // to the previous handler.
    for (const char* unsupported : {"propagateSizeHints()", "grabbing the keyboard", "raise()"}) {
        if (text == QLatin1String("This plugin does not support ") + QLatin1String(unsupported)) {
            return;
        }
    }
    previousHandler(type, context, text);
}

}  // namespace

void DropOffscreenSizeHintWarnings() {
    previousHandler = qInstallMessageHandler(DropSizeHintWarning);
}

QMenu* OpenMenu() {
    // Null when no popup is open, or when the active popup is not a QMenu.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QStringList EntriesOf(const QMenu* menu) {
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            entries << action->text();
        }
    }
    return entries;
}

bool Choose(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->text() == text) {
            // Only the first entry showing the text is clicked, at the centre of its geometry, as
            // a pointer click would land.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return true;
        }
    }
    return false;
}

QAction* EntryOf(const QMenu* menu, const QString& text) {
    const auto actions = menu->actions();
    const auto found = std::ranges::find(actions, text, &QAction::text);
    return found == actions.end() ? nullptr : *found;
}

QMenu* OpenSubmenu(QMenu* menu, const QString& text) {
    QAction* entry = menu == nullptr ? nullptr : EntryOf(menu, text);
    if (entry == nullptr || entry->menu() == nullptr) {
        return nullptr;
    }
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    QMenu* submenu = entry->menu();
    // Null if the submenu is not visible within qWaitFor's default timeout.
    return QTest::qWaitFor([submenu] { return submenu->isVisible(); }) ? submenu : nullptr;
}

void CloseMenus() {
    // Closing the top popup makes the one beneath it active, so the loop ends only when no popup
    // is left.
    while (QMenu* menu = OpenMenu()) {
        menu->close();
    }
}

Form1Session::Form1Session() : form(std::make_unique<Form1>()) {
    form->show();
    // False if the window does not become active in time; Form1Test asserts on it before each
    // test.
    active_ = QTest::qWaitForWindowActive(form.get());
}

Form1Session::~Form1Session() = default;

template <typename Control>
Control* Form1Session::Find(const char* name) const {
    auto* control = form->findChild<Control*>(QLatin1String(name));
    if (control == nullptr) {
        // qFatal stops the whole test program, so a control that is renamed or missing fails
        // loudly instead of handing back null.
        qFatal("the window has no control %s", name);
    }
    return control;
}

QLineEdit* Form1Session::Field(const char* name) const {
    return Find<QLineEdit>(name);
}

QSlider* Form1Session::Slider(const char* name) const {
    return Find<QSlider>(name);
}

QPushButton* Form1Session::Command1() const {
    return Find<QPushButton>("Command1");
}

QColor Form1Session::Background() const {
    // Grabs the single pixel at (1, 1), the point that BackgroundPoint names as uncovered by any
    // control.
    return form->grab(QRect(1, 1, 1, 1)).toImage().pixelColor(0, 0);
}

Views Form1Session::Shown() const {
    return Views{
        .text0 = Field("Text0")->text(),
        .red = Field("Text3")->text(),
        .green = Field("Text2")->text(),
        .blue = Field("Text1")->text(),
        .redHex = Field("Text6")->text(),
        .greenHex = Field("Text5")->text(),
        .blueHex = Field("Text4")->text(),
        .code = Field("Textf")->text(),
        .redSlider = Slider("Slider3")->value(),
        .greenSlider = Slider("Slider2")->value(),
        .blueSlider = Slider("Slider1")->value(),
        .background = Background(),
    };
}

void Form1Session::WhenDialogOpens(std::function<void(QColorDialog&)> answer) {
    // Parented to qApp rather than to the session, so the timer also outlives a session that ends
    // first. Its 5 ms ticks keep firing inside the dialog's nested event loop.
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    // A dialog that never opens must not be answered by a later test.
    const QDeadlineTimer deadline(5000);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, deadline, answer = std::move(answer)] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        // The timer stops on the first tick that sees the dialog, or once 5 seconds have passed,
        // so `answer` runs at most once.
        if (dialog != nullptr || deadline.hasExpired()) {
            poll->stop();
            poll->deleteLater();
        }
        if (dialog != nullptr) {
            answer(*dialog);
        }
    });
    poll->start();
}

void Form1Session::TypeCode(const QString& text, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QLineEdit* textf = Field("Textf");
    // Ctrl+A then Backspace clears the field, so the typed text replaces the old code instead of
    // adding to it.
    QTest::keyClick(textf, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(textf, Qt::Key_Backspace);
    QTest::keyClicks(textf, text);
    QTest::keyClick(textf, key, modifiers);
}

bool Form1Session::Drop(QMimeData& data, QPoint at) {
    // As on a real platform, the drop is sent only if the drag-enter event was accepted.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(form.get(), &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(form.get(), &drop);
    return drop.isAccepted();
}

QMenu* Form1Session::RightClick(QPoint at, QWidget* control) {
    if (control != nullptr) {
        // mapTo turns a point local to `control` into window coordinates; the click then goes to
        // the window handle, so it passes through the platform window as a real click does.
        at = control->mapTo(form.get(), at);
    }
    QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, at);
    return OpenMenu();
}

}  // namespace quorvel::window
