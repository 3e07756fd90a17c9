#pragma once

#include <QImage>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

#include "colour/colour_value.h"
#include "pick/pick_painter.h"
#include "pick/pick_session.h"
#include "pick/wlroots/wlr_connection.h"

struct wl_compositor;
struct wl_seat;
struct wl_surface;
struct wp_viewporter;
struct zwlr_layer_shell_v1;

namespace quorvel::pick {

namespace wlr {
class OutputCapture;
class OverlaySurface;
class SeatInput;
struct CapturedOutput;
}  // namespace wlr

// Picks a colour off the screen of a wlroots compositor (Sway and the like) through its own
// protocols, on a connection of the program's own made for the pick: every output is copied
// the moment the pick starts and covered by an overlay showing that copy, with the magnifier,
// as on X11. What the pointer, the keys and the wheel do is the PickSession's; the pointer
// stays where it is as the keys move the pick point. An output that comes or goes cancels the
// pick. However it ends, every overlay goes and every object made on the compositor is
// destroyed with the connection.
class WlrScreenPick : public QObject {
    Q_OBJECT

public:
    explicit WlrScreenPick(QObject* parent);
    ~WlrScreenPick() override;

    // Whether the compositor WAYLAND_DISPLAY names can copy its outputs and cover them: asks
    // it, and waits for its answer.
    static bool Possible();

    // Starts a pick unless one is under way.
    void Start();
    bool Active() const { return connection_ != nullptr && !ending_; }

signals:
    void picked(quorvel::colour::ColourValue colour);
    void failed(const QString& reason);

private:
    // One output, frozen and covered.
    struct Cover {
        QImage frozen;  // its device pixels when the pick began
        std::unique_ptr<wlr::OverlaySurface> overlay;
        bool shown = false;
    };

    void CoverOutputs(const QList<wlr::CapturedOutput>& outputs);
    void StartSession(std::vector<PickScreen> screens);
    void PointerAt(wl_surface* surface, double x, double y);
    void Button(std::uint32_t button);
    void PaintCover(std::size_t index, QPainter& painter, const QRegion& area);
    void Take(std::size_t screen, QPoint pixel);
    void End(const QString& failure);
    void LetGo();

    std::unique_ptr<wlr::Connection> connection_;
    std::unique_ptr<wlr::OutputCapture> capture_;
    wlr::Bound<wl_compositor> compositor_;
    wlr::Bound<zwlr_layer_shell_v1> layerShell_;
    wlr::Bound<wp_viewporter> viewporter_;
    wlr::Bound<wl_seat> seat_;
    std::unique_ptr<wlr::SeatInput> input_;
    std::vector<Cover> covers_;
    std::optional<PickSession> session_;  // once every output is covered
    MagnifierPainter painter_;
    QTimer answerLimit_;   // for the compositor to copy and show every output
    bool ending_ = false;  // ended, and about to let go of what it made
};

}  // namespace quorvel::pick
