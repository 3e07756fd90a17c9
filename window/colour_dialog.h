#pragma once

#include <QPointer>
#include <QWidget>

#include "panel/colour_chooser.h"

namespace quorvel::window {

// The colour button's chooser: Qt's own colour dialog, modal over the window.
class ColourDialogChooser : public panel::ColourChooser {
public:
    explicit ColourDialogChooser(QWidget* parent) : parent_(parent) {}

    std::optional<colour::ColourValue> ChooseColour(colour::ColourValue initial) override;

private:
    QPointer<QWidget> parent_;
};

}  // namespace quorvel::window
