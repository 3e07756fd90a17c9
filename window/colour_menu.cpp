#include "window/colour_menu.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QWidget>

#include "window/colour_mime.h"
#include "window/colour_names_menu.h"
#include "window/format_choice_menu.h"
#include "window/recent_colours_menu.h"

namespace quorvel::window {

namespace {

using panel::TextField;

QString ToQString(const colour::Text& text) {
    return QString::fromStdU16String(text);
}

std::optional<colour::ColourValue> ClipboardColour() {
    return ColourOf(QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard));
}

// Ctrl+P: P for pick. Nothing in the window prints.
const QKeyCombination kPickKey(Qt::ControlModifier, Qt::Key_P);

bool IsMenuKey(const QKeyEvent& key) {
    return key.key() == Qt::Key_Menu ||
           (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier);
}

}  // namespace

ColourMenu::ColourMenu(QWidget& window, panel::Panel& panel, std::span<QLineEdit* const> fields,
                       pick::ScreenColourPick& screenPick, recent::RecentColoursFile& recentColours,
                       settings::CopyFormats& copyFormats)
    : QObject(&window),
      window_(window),
      panel_(panel),
      fields_(fields),
      screenPick_(screenPick),
      recentColours_(recentColours),
      copyFormats_(copyFormats) {
    window.installEventFilter(this);
}

void ColourMenu::AddColourEntries(QMenu& menu, ShowKeys showKeys) {
    const bool keys = showKeys == ShowKeys::Yes;
    if (const auto shown = panel_.ShownColour()) {
        AddColourNameEntry(menu, *shown);
        AddCopyEntries(menu, copyFormats_, *shown, keys ? ShowShortcut::Yes : ShowShortcut::No);
        menu.addSeparator();
    }
    QAction* paste = menu.addAction(QStringLiteral("色を貼り付け"), this, &ColourMenu::Paste);
    if (keys) {
        paste->setShortcut(QKeySequence::Paste);
    }
    paste->setEnabled(ClipboardColour().has_value());
    if (const auto shown = panel_.ShownColour()) {
        AddShadesMenu(menu, *shown, panel_);
    }
    AddRecentColoursMenu(menu, recentColours_, panel_, recentSwatches_);

    menu.addSeparator();
    QAction* pick =
        menu.addAction(QStringLiteral("画面から色を取得"), this, &ColourMenu::PickFromScreen);
    pick->setShortcut(QKeySequence(kPickKey));
    // Whether the desktop has a screen picker may become known while the menu is open.
    const auto showAvailability = [this, pick] {
        const bool available = screenPick_.Available();
        pick->setEnabled(available);
        pick->setToolTip(available ? QString() : pick::ScreenPickUnavailableReason());
    };
    showAvailability();
    connect(&screenPick_, &pick::ScreenColourPick::availabilityChanged, pick, showAvailability);
    menu.setToolTipsVisible(true);
}

void ColourMenu::ExtendCodeFieldMenu(QMenu* menu) {
    menu->addSeparator();
    AddColourEntries(*menu, ShowKeys::No);
}

bool ColourMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) {
        return false;
    }
    switch (event->type()) {
        case QEvent::ContextMenu: {
            // Comes here from wherever on the window it was asked for, unless a control (the
            // code field) answered it with a menu of its own.
            const auto* request = static_cast<QContextMenuEvent*>(event);
            const bool byMouse = request->reason() == QContextMenuEvent::Mouse;
            Open(request->globalPos(), byMouse ? ValueFieldAt(request->pos()) : std::nullopt);
            return true;
        }
        case QEvent::KeyPress: {
            // Keys that the button and the sliders leave unused come on to the window.
            const auto* key = static_cast<QKeyEvent*>(event);
            if (IsMenuKey(*key)) {
                OpenFromKeyboard();
            } else if (key->matches(QKeySequence::Copy)) {
                CopyInShortcutFormat();
            } else if (key->matches(QKeySequence::Paste)) {
                Paste();
            } else if (key->keyCombination() == kPickKey) {
                PickFromScreen();
            } else {
                return false;
            }
            return true;
        }
        default: return false;
    }
}

void ColourMenu::Open(const QPoint& globalPosition, std::optional<TextField> field) {
    auto* menu = new QMenu(&window_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (field) {
        const QString text = ToQString(panel_.FieldText(*field));
        menu->addAction(CopyLabel(text), [text] { CopyToClipboard(text); });
        menu->addSeparator();
    }
    AddColourEntries(*menu, ShowKeys::Yes);
    menu->popup(globalPosition);
}

std::optional<TextField> ColourMenu::ValueFieldAt(const QPoint& position) const {
    const QWidget* control = window_.childAt(position);
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const auto field = static_cast<TextField>(i);
        if (fields_[i] == control && !panel::InfoOf(field).typedByUser) {
            return field;
        }
    }
    return std::nullopt;
}

// The menu opens as if asked for by the focused control, so that the code field opens its own.
void ColourMenu::OpenFromKeyboard() {
    QWidget* focus = window_.focusWidget();
    if (focus == nullptr) {
        focus = &window_;
    }
    const QPoint centre = focus->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, centre, focus->mapToGlobal(centre));
    QApplication::sendEvent(focus, &request);
}

void ColourMenu::CopyInShortcutFormat() {
    if (const auto shown = panel_.ShownColour()) {
        copyFormats_.Load();
        CopyToClipboard(copyFormats_.Text(copyFormats_.ShortcutWord(), *shown));
    }
}

void ColourMenu::Paste() {
    if (const auto colour = ClipboardColour()) {
        panel_.ApplyColour(*colour);
    }
}

void ColourMenu::PickFromScreen() {
    if (!screenPick_.Available()) {
        return;
    }
    // After the menu that asked for it has closed and let go of the pointer, and the windows
    // it covered have been told and painted again: where no compositor keeps them, a screen
    // frozen sooner would show the menu's remains instead of what lay under it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            QGuiApplication::sync();
            screenPick_.Start(window_.windowHandle());
        },
        Qt::QueuedConnection);
}

}  // namespace quorvel::window
