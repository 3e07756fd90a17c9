#pragma once

#include "colour/colour_value.h"
#include "panel/panel.h"

class QMenu;

namespace quorvel::window {

// Adds a greyed-out entry that names `shown`: the nearest of Japan's traditional colours, then
// the nearest of the web's names, each after ≈ where the colour is only near it, as in
// 「≈ 群青色 · steelblue」 for steelblue's own colour.
void AddColourNameEntry(QMenu& menu, colour::ColourValue shown);

// Adds the submenu 濃淡, filled when it first opens: the 11 shades of `shown`, lightest first,
// each as a small swatch and its #RRGGBB, the one nearest `shown` itself checked and in bold.
// Choosing one applies it to `panel` as a paste applies a colour, so it joins the recent
// colours too.
void AddShadesMenu(QMenu& menu, colour::ColourValue shown, panel::Panel& panel);

}  // namespace quorvel::window
