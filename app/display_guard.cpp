/*
 * Installs a Qt message handler for a DisplayGuard's lifetime that holds back each Qt message,
 * except a fatal one. On a fatal message it prints one prepared line about the display and ends
 * the process with status 1. The constructor builds that line and saves the previous handler in a
 * heap GuardState reached through a file-level pointer, because the handler is a plain function.
 * The destructor restores the previous handler, replays the held messages in order and frees the
 * state; a second guard alive at the same time would overwrite that pointer.
 */
#include "app/display_guard.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace quorvel::app {

namespace {

// Copies category, file and function into byte arrays, because the context's character pointers
// need not outlive the handler call.
struct HeldMessage {
    QtMsgType type;
    QByteArray category, file, function;
    int line;
    QString text;
};

// Qt's message handler is a plain function, so what it needs lives here, for the guard's life.
struct GuardState {
    QtMessageHandler previous = nullptr;
    QByteArray noDisplayLine;
    QList<HeldMessage> held;
};
GuardState* state = nullptr;

QByteArray NoDisplayLine(const QString& display) {
    const QByteArray x11 = display.isEmpty() ? qgetenv("DISPLAY") : display.toLocal8Bit();
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (x11.isEmpty() && wayland.isEmpty()) {
        return "quorvel: no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set; start "
               "Quorvel from a desktop session, or set DISPLAY or WAYLAND_DISPLAY.\n";
    }
    // DISPLAY is named over WAYLAND_DISPLAY when both are set: with DISPLAY=:1 the line names
    // DISPLAY=:1.
    const QByteArray named = x11.isEmpty() ? "WAYLAND_DISPLAY=" + wayland : "DISPLAY=" + x11;
    return "quorvel: cannot open the display (" + named +
           "): it refused the connection or is not running; start Quorvel from a desktop "
           "session, or name a display that is running.\n";
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt is about to abort: no display could be opened.
        std::fputs(state->noDisplayLine.constData(), stderr);
        // _Exit ends the process at once without running destructors or atexit handlers, so Qt's
        // abort after the fatal message never comes.
        std::_Exit(1);
    }
    state->held.append(
        {type, context.category, context.file, context.function, context.line, text});
}

}  // namespace

DisplayGuard::DisplayGuard(const QString& display) {
    state = new GuardState{nullptr, NoDisplayLine(display), {}};
    state->previous = qInstallMessageHandler(Hold);
}

DisplayGuard::~DisplayGuard() {
    // Restored before the replay, so the replayed messages reach the previous handler and not Hold
    // again.
    qInstallMessageHandler(state->previous);
    for (const HeldMessage& m : state->held) {
        const QMessageLogContext context(m.file.constData(), m.line, m.function.constData(),
                                         m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
    delete state;
    state = nullptr;
}

}  // namespace quorvel::app
