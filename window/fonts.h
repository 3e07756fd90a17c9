#pragma once

#include <QFont>

#include "window/control_table.h"

namespace quorvel::window {

// The design names two Windows faces. Its fonts are asked for by the installed Japanese face
// that stands in for each; where none is installed they are asked for by the design's name,
// and Qt is told here which faces would do, so that the captions never fall to a font without
// kana. Call it before the first of these fonts is resolved; calling it again changes nothing.
void RegisterJapaneseFaceSubstitutes();

// The window's own font, and the font of each role in the control table.
QFont WindowFont();
QFont FontFor(FontRole role);

// A text box's font: the role's font, one pixel tighter between characters. The design's
// boxes were drawn for narrower digits than the stand-in faces have ("16777215" must fit in
// 57 pixels); this keeps every text whole without changing the face or its size.
QFont TextBoxFont(FontRole role);

}  // namespace quorvel::window
