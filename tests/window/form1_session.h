#pragma once

#include <QColor>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <functional>
#include <iosfwd>
#include <memory>

#include "window/form1.h"

class QAction;
class QColorDialog;
class QMenu;
class QMimeData;

namespace quorvel::window {

// What the window shows, read off its controls and its pixels.
struct Views {
    QString text0, red, green, blue, redHex, greenHex, blueHex, code;
    int redSlider = 0, greenSlider = 0, blueSlider = 0;
    QColor background;

    bool operator==(const Views&) const = default;
};
void PrintTo(const Views& views, std::ostream* out);

// Every view of one colour, worked out here from red, green and blue alone.
Views Expected(int red, int green, int blue, const QColor& background);
Views Expected(int red, int green, int blue);  // the background shows the colour too

// The offscreen platform warns each time a dialog or a menu is shown that it cannot pass size
// hints on, raise it or grab the keyboard for it; that says nothing about the program, so this
// drops those messages.
void DropOffscreenSizeHintWarnings();

// The open menu, if any.
QMenu* OpenMenu();
// A menu's entries as it shows them, separators left out.
QStringList EntriesOf(const QMenu* menu);
// Clicks the entry that shows `text`; false where there is none.
bool Choose(QMenu* menu, const QString& text);
// The entry of `menu` that shows `text`, or nullptr.
QAction* EntryOf(const QMenu* menu, const QString& text);
// Opens the submenu that the entry showing `text` holds by a click on it, as a user opens it.
// Returns the submenu once it shows, or nullptr.
QMenu* OpenSubmenu(QMenu* menu, const QString& text);
// Closes every open menu, innermost first.
void CloseMenus();

// A shown, active Form1, found control by control as the user sees it.
class Form1Session {
public:
    Form1Session();
    ~Form1Session();

    bool IsActive() const { return active_; }
    QLineEdit* Field(const char* name) const;
    QSlider* Slider(const char* name) const;
    QPushButton* Command1() const;
    QColor Background() const;  // a pixel of the client area that no control covers
    Views Shown() const;

    // Runs `answer` on the colour dialog as soon as it is open, from inside its own loop.
    static void WhenDialogOpens(std::function<void(QColorDialog&)> answer);
    void TypeCode(const QString& text, Qt::Key key = Qt::Key_Return,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // A right click at `at` in `control` (the window itself by default), sent through the
    // window as the platform sends it. Returns the menu it opened, or nullptr.
    QMenu* RightClick(QPoint at, QWidget* control = nullptr);
    // A point of the window's background, where no control is.
    static QPoint BackgroundPoint() { return {1, 1}; }
    // A drop onto the window at `at`, as the platform delivers one: the drag comes in, and is
    // dropped if the window takes it. Whether the drop was taken.
    bool Drop(QMimeData& data, QPoint at = BackgroundPoint());

    std::unique_ptr<Form1> form;

private:
    template <typename Control>
    Control* Find(const char* name) const;

    bool active_ = false;
};

}  // namespace quorvel::window
