#pragma once

#include <QObject>
#include <optional>
#include <span>

#include "panel/panel.h"
#include "pick/screen_colour_pick.h"
#include "recent/recent_colours_file.h"
#include "settings/copy_formats.h"
#include "window/recent_colours_menu.h"

class QLineEdit;
class QMenu;
class QPoint;
class QWidget;

namespace quorvel::window {

// The window's menu and its keys, for taking a colour out of the window and putting one in.
// A right click anywhere on the window, or Shift+F10 or the Menu key, opens a menu that copies
// the colour shown in each format the user lists (and, over a value field, that field's text),
// chooses those formats, pastes a colour from the clipboard, shows one of the recent colours
// again, or picks one from anywhere on the screen. With the focus on the button or a slider,
// Ctrl+C copies in the format chosen for it (the code at first), Ctrl+V pastes and Ctrl+P picks
// from the screen. It watches
// the window's events, so every control keeps its own behaviour.
class ColourMenu : public QObject {
    Q_OBJECT

public:
    // `fields` are the window's text boxes, in the order of panel::TextField.
    ColourMenu(QWidget& window, panel::Panel& panel, std::span<QLineEdit* const> fields,
               pick::ScreenColourPick& screenPick, recent::RecentColoursFile& recentColours,
               settings::CopyFormats& copyFormats);

    // Adds the colour entries below the code field's own editing entries.
    void ExtendCodeFieldMenu(QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The entries every menu of the window ends with: the colour's names, a copy in each listed
    // format and their choice, paste, the colour's shades, the recent colours, and the pick
    // from the screen.
    // The code field's menu leaves out their keys: there Ctrl+C and Ctrl+V edit text.
    enum class ShowKeys { No, Yes };
    void AddColourEntries(QMenu& menu, ShowKeys showKeys);
    void Open(const QPoint& globalPosition, std::optional<panel::TextField> field);
    std::optional<panel::TextField> ValueFieldAt(const QPoint& position) const;
    void OpenFromKeyboard();
    void CopyInShortcutFormat();
    void Paste();
    void PickFromScreen();

    QWidget& window_;
    panel::Panel& panel_;
    std::span<QLineEdit* const> fields_;
    pick::ScreenColourPick& screenPick_;
    recent::RecentColoursFile& recentColours_;
    settings::CopyFormats& copyFormats_;
    RecentSwatches recentSwatches_;
};

}  // namespace quorvel::window
