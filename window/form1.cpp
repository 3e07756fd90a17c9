#include "window/form1.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "window/code_field.h"
#include "window/fonts.h"
#include "window/qt_colour.h"
#include "window/translation.h"
#include "window/units.h"

namespace quorvel::window {

namespace {

using panel::IndexOf;
using panel::SliderField;
using panel::TextField;

constexpr QColor kLabelGrey(224, 224, 224);
constexpr QColor kCaptionText(0, 0, 0);

constexpr void (panel::Panel::*kScrollHandlers[])() = {
    &panel::Panel::Slider1_Scroll,
    &panel::Panel::Slider2_Scroll,
    &panel::Panel::Slider3_Scroll,
};

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Qt::Alignment ToQt(Alignment alignment) {
    switch (alignment) {
        case Alignment::Left: return Qt::AlignLeft | Qt::AlignTop;
        case Alignment::Centre: return Qt::AlignHCenter | Qt::AlignTop;
        case Alignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
        case Alignment::None: break;
    }
    return {};
}

colour::ColourValue MenuTextColour() {
    return FromQColor(QApplication::palette("QMenu").color(QPalette::WindowText)).value_or(0);
}

bool TakesFocus(const ControlSpec& design) {
    switch (design.kind) {
        case ControlKind::Button:
        case ControlKind::Slider: return true;
        case ControlKind::TextBox:
            return panel::InfoOf(std::get<TextField>(design.binding)).typedByUser;
        case ControlKind::Label: return false;
    }
    return false;
}

// The icon's pixels are stored raw (see tools/icon_pixels): reading a PNG through Qt's image
// reader would load every image format plugin first.
QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        QFile file(QStringLiteral(":/icons/quorvel-%1.argb").arg(size));
        const QByteArray pixels = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (pixels.size() == size * size * 4) {
            const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), size, size,
                               QImage::Format_ARGB32_Premultiplied);
            icon.addPixmap(QPixmap::fromImage(image.copy()));
        }
    }
    return icon;
}

}  // namespace

Form1::Form1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      panel_(MenuTextColour()),
      commonDialog1_(this),
      recentColours_(recent::RecentColoursFile::DefaultPath()),
      background_(ToQColor(panel_.Background())) {
    RegisterJapaneseFaceSubstitutes();
    setWindowTitle(QStringLiteral("Quorvel"));
    setWindowIcon(ProgramIcon());
    // The controls are made under the text boxes' font, which each replaces with its own or,
    // a slider, draws no text in: made under the window's, every text box would lay out its
    // empty text first in a face that nothing in the window draws, and load that face.
    setFont(TextBoxFont(FontRole::Field));
    setFixedSize(Pixels(kClientWidth), Pixels(kClientHeight));
    // The whole client area is painted with the panel's background in paintEvent.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Colours in and out of the window; the text boxes they read are made below.
    screenPick_ = new pick::ScreenColourPick(this);
    connect(screenPick_, &pick::ScreenColourPick::picked, this,
            [this](colour::ColourValue picked) { panel_.ApplyColour(picked); });
    colourMenu_ =
        new ColourMenu(*this, panel_, textBoxes_, *screenPick_, recentColours_, copyFormats_);
    new ColourDrag(*this, panel_);

    std::vector<std::pair<int, QWidget*>> focusChain;
    for (const ControlSpec& design : kControls) {
        QWidget* control = CreateControl(design);
        control->setObjectName(FromUtf8(design.name));
        control->setGeometry(Pixels(design.left), Pixels(design.top), Pixels(design.width),
                             Pixels(design.height));
        if (!design.accessibleName.empty()) {
            control->setAccessibleName(FromUtf8(design.accessibleName));
        }
        if (TakesFocus(design)) {
            control->setFocusPolicy(Qt::StrongFocus);
            focusChain.emplace_back(design.tabIndex, control);
        } else {
            control->setFocusPolicy(Qt::NoFocus);
        }
    }
    // Tab follows the design's tab indices among the controls that take the focus.
    std::ranges::sort(focusChain);
    for (std::size_t i = 1; i < focusChain.size(); ++i) {
        setTabOrder(focusChain[i - 1].second, focusChain[i].second);
    }
    setFont(WindowFont());  // each control has its own font by now, or draws no text
    command1_->setFocus();
    panel_.SetObserver(this);
}

Form1::~Form1() {
    panel_.SetObserver(nullptr);
}

QWidget* Form1::CreateControl(const ControlSpec& design) {
    switch (design.kind) {
        case ControlKind::TextBox:
            return CreateTextBox(design, std::get<TextField>(design.binding));
        case ControlKind::Slider: return CreateSlider(std::get<SliderField>(design.binding));
        case ControlKind::Button: {
            command1_ = new QPushButton(FromUtf8(design.caption), this);
            command1_->setFont(FontFor(design.font));
            command1_->setAutoDefault(true);  // Enter presses it too while it has the focus
            connect(command1_, &QPushButton::clicked, this,
                    [this] { panel_.Command1_Click(commonDialog1_); });
            return command1_;
        }
        case ControlKind::Label: {
            auto* label = new QLabel(FromUtf8(design.caption), this);
            label->setFont(FontFor(design.font));
            label->setAlignment(ToQt(design.alignment));
            if (design.greyBackground) {
                // The caption's box is always light grey, so its text is always dark: left to
                // follow a dark palette it would turn light grey on light grey.
                label->setAutoFillBackground(true);
                QPalette palette;  // only these roles: the others follow the application's
                palette.setColor(QPalette::Window, kLabelGrey);
                palette.setColor(QPalette::WindowText, kCaptionText);
                label->setPalette(palette);
            }
            return label;
        }
    }
    return nullptr;
}

QLineEdit* Form1::CreateTextBox(const ControlSpec& design, TextField field) {
    const panel::TextFieldInfo& info = panel::InfoOf(field);
    QLineEdit* edit = nullptr;
    if (field == TextField::Textf) {
        auto* textf = new CodeField(this);
        connect(textf, &QLineEdit::textEdited, this,
                [this](const QString& text) { panel_.SetTypedCode(text.toStdU16String()); });
        connect(textf, &CodeField::characterKeyPressed, this,
                [this](qint16 keyAscii) { panel_.Textf_KeyPress(keyAscii); });
        connect(textf, &CodeField::menuAboutToOpen, colourMenu_, &ColourMenu::ExtendCodeFieldMenu);
        edit = textf;
    } else {
        edit = new QLineEdit(this);
    }
    // The font first, so that the text is laid out once, in its own face: laid out in the
    // window's face first, it would pull in glyphs nothing else draws.
    edit->setFont(TextBoxFont(design.font));
    edit->setText(QString::fromStdU16String(panel_.FieldText(field)));
    edit->setAlignment(ToQt(design.alignment));
    edit->setMaxLength(info.maxTypedLength);
    edit->setEnabled(info.typedByUser);
    // A colour dropped anywhere on the window, this field included, is the window's to apply.
    edit->setAcceptDrops(false);
    // The fields that only show a value are barely wider than their widest text ("255" in 25
    // pixels): drawn flat, without the frame of the one field that takes typing, it fits.
    edit->setFrame(info.typedByUser);
    textBoxes_[IndexOf(field)] = edit;
    KeepValueLegible(field);
    return edit;
}

QSlider* Form1::CreateSlider(SliderField field) {
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setRange(panel::kSliderMinimum, panel::kSliderMaximum);
    slider->setSingleStep(1);
    slider->setPageStep(5);
    slider->setTickPosition(QSlider::NoTicks);
    slider->setValue(panel_.SliderPosition(field));
    // actionTriggered comes for every move the user makes (keys, wheel, track clicks, each
    // drag step), with the new position already in sliderPosition(), and never for setValue().
    connect(slider, &QAbstractSlider::actionTriggered, this, [this, slider, field] {
        panel_.SetMovedSliderPosition(field, slider->sliderPosition());
        (panel_.*kScrollHandlers[IndexOf(field)])();
    });
    sliders_[IndexOf(field)] = slider;
    return slider;
}

// The value fields take no input, but what they show is the point of the window: their text
// keeps the palette's colour for typed text instead of the faint disabled grey.
void Form1::KeepValueLegible(TextField field) {
    if (panel::InfoOf(field).typedByUser) {
        return;
    }
    // Only this one role is the field's own; the others follow the application's palette.
    QPalette palette;
    palette.setColor(
        QPalette::Disabled, QPalette::Text,
        QApplication::palette(textBoxes_[IndexOf(field)]).color(QPalette::Active, QPalette::Text));
    textBoxes_[IndexOf(field)]->setPalette(palette);
}

void Form1::changeEvent(QEvent* event) {
    // A new palette (a desktop switching to a dark theme) brings its own text colour.
    if (event->type() == QEvent::PaletteChange) {
        for (const panel::TextFieldInfo& info : panel::kTextFields) {
            KeepValueLegible(info.field);
        }
    }
    QWidget::changeEvent(event);
}

void Form1::paintEvent(QPaintEvent* event) {
    QPainter(this).fillRect(event->rect(), background_);
    if (!painted_) {
        painted_ = true;
        QTimer::singleShot(0, this, &Form1::FirstFrameShown);
    }
}

// What the first frame does not show waits until it is on the screen, so that start-up never
// waits on the bus, the disk or Qt's translations.
void Form1::FirstFrameShown() {
    screenPick_->CheckPortal();
    recentColours_.Load();
    copyFormats_.Load();
    // Qt's own texts (the code field's editing menu, the colour dialog) speak the window's
    // language; each also installs it before it first shows, should the user be quicker.
    InstallQtJapaneseTranslation(*QCoreApplication::instance());
}

void Form1::TextWritten(TextField field, const colour::Text& text) {
    textBoxes_[IndexOf(field)]->setText(QString::fromStdU16String(text));
}

void Form1::SliderWritten(SliderField field, std::int32_t position) {
    sliders_[IndexOf(field)]->setValue(position);
}

void Form1::BackgroundWritten(colour::ColourValue background) {
    background_ = ToQColor(background);
    update();
}

void Form1::ColourTaken(colour::ColourValue colour) {
    recentColours_.Add(colour);
}

}  // namespace quorvel::window
