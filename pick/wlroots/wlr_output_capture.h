#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

struct wl_output;

namespace quorvel::pick::wlr {

class Connection;

// One output as it was captured: its pixels (device pixels, top row first), where the output
// lies in the layout (logical pixels), and the output itself with its buffer scale.
struct CapturedOutput {
    QString name;
    QRect logicalGeometry;
    QImage image;
    wl_output* output = nullptr;
    int scale = 1;
};

// Copies every output of a connection at once through zwlr_screencopy_manager_v1 into
// shared memory, and hands the copies over as images. Every frame and buffer it made is
// destroyed by the time it reports, and with it.
class OutputCapture : public QObject {
    Q_OBJECT

public:
    explicit OutputCapture(Connection& connection, QObject* parent = nullptr);
    ~OutputCapture() override;

    // Asks for a copy of each output; `captured` or `failed` follows, once.
    void Start();

signals:
    void captured(const QList<quorvel::pick::wlr::CapturedOutput>& outputs);
    void failed(const QString& reason);

private:
    struct Frame;

    void FrameReady(Frame& frame);
    void Fail(const QString& reason);
    void Finish();

    Connection& connection_;
    std::vector<std::unique_ptr<Frame>> frames_;
    bool finished_ = true;
};

}  // namespace quorvel::pick::wlr
