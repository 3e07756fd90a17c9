#pragma once

#include <QColor>
#include <QWidget>
#include <array>

#include "panel/panel.h"
#include "pick/screen_colour_pick.h"
#include "recent/recent_colours_file.h"
#include "settings/copy_formats.h"
#include "window/colour_dialog.h"
#include "window/colour_drag.h"
#include "window/colour_menu.h"
#include "window/control_table.h"

class QLineEdit;
class QPushButton;
class QSlider;

namespace quorvel::window {

// The program's one window. It shows the panel's fields as controls, passes the user's input
// to the panel's handlers, and mirrors every field the panel writes. It computes nothing.
class Form1 : public QWidget, private panel::PanelObserver {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* CreateControl(const ControlSpec& design);
    QLineEdit* CreateTextBox(const ControlSpec& design, panel::TextField field);
    QSlider* CreateSlider(panel::SliderField field);
    void KeepValueLegible(panel::TextField field);
    // Runs once, as soon as the first frame is painted: the place for whatever start-up work
    // the first frame does not need.
    void FirstFrameShown();

    void TextWritten(panel::TextField field, const colour::Text& text) override;
    void SliderWritten(panel::SliderField field, std::int32_t position) override;
    void BackgroundWritten(colour::ColourValue background) override;
    void ColourTaken(colour::ColourValue colour) override;

    panel::Panel panel_;
    ColourDialogChooser commonDialog1_;
    recent::RecentColoursFile recentColours_;
    settings::CopyFormats copyFormats_;
    QColor background_;

    QPushButton* command1_ = nullptr;
    std::array<QLineEdit*, panel::kTextFields.size()> textBoxes_{};
    std::array<QSlider*, panel::kSliderFields.size()> sliders_{};
    pick::ScreenColourPick* screenPick_ = nullptr;
    ColourMenu* colourMenu_ = nullptr;
    bool painted_ = false;
};

}  // namespace quorvel::window
