// The cost of the work behind each user input: the panel's handlers and routines on their own,
// and on the real window (offscreen) one slider step from the key event through the handler,
// every widget it updates and the repaint of the window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QSlider>
#include <QTest>

#include <algorithm>

#include "colour/notation.h"

#include "panel/panel.h"
#include "window/form1.h"

namespace {

using namespace quorvel;

class AlternatingChooser : public panel::ColourChooser {
public:
    std::optional<colour::ColourValue> ChooseColour(colour::ColourValue) override {
        next_ = next_ == 0x123456 ? 0xFEDCBA : 0x123456;
        return next_;
    }

private:
    colour::ColourValue next_ = 0;
};

void PickInDialog(benchmark::State& state) {
    panel::Panel panel{0};
    AlternatingChooser chooser;
    for (auto _ : state) {
        panel.Command1_Click(
            chooser);  // the chooser answers at once; UpdateFromDecimal does the work
        benchmark::DoNotOptimize(panel.Background());
    }
}
BENCHMARK(PickInDialog);

void MoveSlider(benchmark::State& state) {
    panel::Panel panel{0};
    int position = 0;
    for (auto _ : state) {
        position = 255 - position;
        panel.SetMovedSliderPosition(panel::SliderField::Slider2, position);
        panel.Slider2_Scroll();  // UpdateFromComponents does the work
        benchmark::DoNotOptimize(panel.Background());
    }
}
BENCHMARK(MoveSlider);

void EnterCode(benchmark::State& state) {
    panel::Panel panel{0};
    bool first = true;
    for (auto _ : state) {
        panel.SetTypedCode(first ? u"FF8000" : u"0a0b0c");
        panel.Textf_KeyPress(13);
        first = !first;
        benchmark::DoNotOptimize(panel.Background());
    }
}
BENCHMARK(EnterCode);

// A routine run again on fields it has just written: the cost of reading them back when
// nothing changes.
template <void (panel::Panel::*Routine)()>
void WhenCurrent(benchmark::State& state) {
    panel::Panel panel{0};
    AlternatingChooser chooser;
    panel.Command1_Click(chooser);
    for (auto _ : state) {
        (panel.*Routine)();
    }
}
BENCHMARK(WhenCurrent<&panel::Panel::UpdateFromDecimal>)->Name("UpdateFromDecimalWhenCurrent");
BENCHMARK(WhenCurrent<&panel::Panel::UpdateFromComponents>)
    ->Name("UpdateFromComponentsWhenCurrent");

// Shows the window and waits until it can be drawn; false where it cannot.
bool Show(window::Form1& form, benchmark::State& state) {
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        state.SkipWithError("the window was not exposed");
        return false;
    }
    return true;
}

// One arrow key on the red slider of a shown window, then the window painted in full.
void WindowSliderStep(benchmark::State& state) {
    window::Form1 form;
    if (!Show(form, state)) {
        return;
    }
    auto* red = form.findChild<QSlider*>(QStringLiteral("Slider3"));
    bool up = true;
    for (auto _ : state) {
        QTest::keyClick(red, up ? Qt::Key_PageUp : Qt::Key_PageDown);
        form.repaint();
        up = !up;
    }
}
BENCHMARK(WindowSliderStep)->Unit(benchmark::kMicrosecond);

// 256 arrow keys queued at once, as a fast drag or a held key sends them; then the queue is
// handled. The last position must be what every view shows.
void WindowQueuedSteps(benchmark::State& state) {
    window::Form1 form;
    if (!Show(form, state)) {
        return;
    }
    auto* green = form.findChild<QSlider*>(QStringLiteral("Slider2"));
    auto* greenText = form.findChild<QLineEdit*>(QStringLiteral("Text2"));
    bool up = true;
    for (auto _ : state) {
        const Qt::Key key = up ? Qt::Key_Right : Qt::Key_Left;
        for (int i = 0; i < 256; ++i) {
            QCoreApplication::postEvent(green,
                                        new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
            QCoreApplication::postEvent(green,
                                        new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
        }
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QString expected = up ? QStringLiteral("255") : QStringLiteral("0");
        if (green->value() != expected.toInt() || greenText->text() != expected) {
            state.SkipWithError("the last position is not what the window shows");
            return;
        }
        up = !up;
    }
}
BENCHMARK(WindowQueuedSteps)->Unit(benchmark::kMicrosecond);

// The window's menu with every format listed, five of the user's own among them, from the
// right click to the menu painted; then its submenu 書式の選択 of check and radio entries for
// them all, opened and painted. Each is closed before the next round.
void WriteEveryFormatChosen() {
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/quorvel");
    QDir().mkpath(folder);
    QFile formats(folder + QStringLiteral("/formats"));
    formats.open(QIODevice::WriteOnly);
    formats.write(
        "flutter = Color(0xFF{R}{G}{B})\n"
        "glsl = vec3({rf}, {gf}, {bf})\n"
        "swiftui = Color(red: {rf}, green: {gf}, blue: {bf})\n"
        "android = #FF{R}{G}{B}\n"
        "tuple = ({r}, {g}, {b})\n");
    formats.close();
    QStringList words = {"flutter", "glsl", "swiftui", "android", "tuple"};
    for (const colour::Notation notation : colour::kNotations) {
        words << QString::fromLatin1(colour::NotationWord(notation));
    }
    QSettings(folder + QStringLiteral("/quorvel.conf"), QSettings::IniFormat)
        .setValue(QStringLiteral("copy/menu"), words);
}

template <bool kSubmenu>
void WindowCopyMenuEveryFormat(benchmark::State& state) {
    if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME")) {
        state.SkipWithError("XDG_CONFIG_HOME is not set: run it through bench/events");
        return;
    }
    WriteEveryFormatChosen();
    window::Form1 form;
    if (!Show(form, state)) {
        return;
    }
    const QPoint at(1, 1);
    for (auto _ : state) {
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, form.mapToGlobal(at));
        QApplication::sendEvent(&form, &click);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || menu->actions().size() < 20) {
            state.SkipWithError("the menu did not open with every format");
            return;
        }
        menu->repaint();
        if constexpr (kSubmenu) {
            const auto actions = menu->actions();
            const auto entry =
                std::ranges::find(actions, QStringLiteral("書式の選択"), &QAction::text);
            QMenu* choice = entry == actions.end() ? nullptr : (*entry)->menu();
            if (choice == nullptr) {
                state.SkipWithError("no submenu where 書式の選択 should be");
                return;
            }
            choice->popup(form.mapToGlobal(at));
            choice->repaint();
            choice->close();
        }
        menu->close();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(WindowCopyMenuEveryFormat<false>)
    ->Name("WindowCopyMenuEveryFormat")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(WindowCopyMenuEveryFormat<true>)
    ->Name("WindowCopyMenuEveryFormatAndItsChoice")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
