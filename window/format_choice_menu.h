#pragma once

#include <QString>

#include "colour/colour_value.h"
#include "settings/copy_formats.h"

class QMenu;

namespace quorvel::window {

QString CopyLabel(const QString& text);
void CopyToClipboard(const QString& text);

// The copy entries of the window's menus: one for each format the user lists, the shown colour
// in it, then the submenu 書式の選択 that chooses them: a check box for every format (the menu
// stays open while they are ticked), Ctrl+C's format among radio entries, and 書式を追加… to
// edit the formats of the user's own. With `showShortcut`, the entry that Ctrl+C copies says so.
enum class ShowShortcut { No, Yes };
void AddCopyEntries(QMenu& menu, settings::CopyFormats& formats, colour::ColourValue shown,
                    ShowShortcut showShortcut);

}  // namespace quorvel::window
