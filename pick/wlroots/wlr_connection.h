#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

struct wl_display;
struct wl_interface;
struct wl_output;
struct wl_registry;
struct wl_shm;
struct zwlr_screencopy_manager_v1;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;

class QSocketNotifier;

namespace quorvel::pick::wlr {

// One output of the compositor: its name and where it lies in the layout, in logical pixels.
struct Output {
    std::uint32_t registryName = 0;
    wl_output* output = nullptr;
    zxdg_output_v1* description = nullptr;
    QString name;
    QRect logicalGeometry;
    int scale = 1;
};

// A global bound for whoever asked for it, destroyed with the handle, which must go before its
// connection does.
template <typename Proxy>
struct ProxyDestroyer {
    void (*destroy)(Proxy*) = nullptr;
    void operator()(Proxy* proxy) const { destroy(proxy); }
};
template <typename Proxy>
using Bound = std::unique_ptr<Proxy, ProxyDestroyer<Proxy>>;

// A connection of the program's own to a wlroots compositor, for reading the screen: the
// globals it needs, bound from the registry in one place, and its events dispatched from Qt's
// event loop. Everything bound is destroyed with it.
class Connection : public QObject {
    Q_OBJECT

public:
    // Connects to the compositor WAYLAND_DISPLAY names; nothing if there is none, if it does
    // not answer within two seconds, or if it offers no screencopy, shared memory or output
    // layout.
    static std::unique_ptr<Connection> Open();
    // Whether that compositor offers every global of `interfaces` (as "wl_seat") besides those
    // Open needs, asked on a connection that binds nothing and lasts one round trip.
    static bool Offered(std::initializer_list<std::string_view> interfaces);
    ~Connection() override;

    wl_display* Display() const { return display_; }
    wl_shm* Shm() const { return shm_; }
    zwlr_screencopy_manager_v1* Screencopy() const { return screencopy_; }
    const std::vector<std::unique_ptr<Output>>& Outputs() const { return outputs_; }

    // Whether the compositor offers the global `interface` (its name, as "wl_seat").
    bool Offers(const char* interface) const;
    // Binds the first global of `interface` the compositor offers, at its version or `version`
    // if lower, to be let go of through `destroy`; nothing if none is offered.
    template <typename Proxy>
    Bound<Proxy> BindOffered(const wl_interface& interface, std::uint32_t version,
                             void (*destroy)(Proxy*)) {
        return Bound<Proxy>(static_cast<Proxy*>(BindFirstOffered(interface, version)), {destroy});
    }

    // Sends the requests made so far; done by itself before the event loop waits.
    void Flush();

signals:
    // An output came or went after the connection was made.
    void outputsChanged();
    // The compositor closed the connection or it failed; nothing more will come.
    void lost();

private:
    Connection() = default;
    bool Bind();
    void* BindFirstOffered(const wl_interface& interface, std::uint32_t version);
    void Dispatch();
    void Lose();
    void AddOutput(std::uint32_t registryName, std::uint32_t version);
    void DescribeOutput(Output& output);
    void RemoveOutput(std::uint32_t registryName);

    static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
    static void GlobalRemove(void* data, wl_registry* registry, std::uint32_t name);

    // A global the compositor offers, whether bound or not.
    struct OfferedGlobal {
        std::uint32_t name;
        QString interface;
        std::uint32_t version;
    };

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_shm* shm_ = nullptr;
    zwlr_screencopy_manager_v1* screencopy_ = nullptr;
    zxdg_output_manager_v1* outputManager_ = nullptr;
    std::vector<std::unique_ptr<Output>> outputs_;
    std::vector<OfferedGlobal> globals_;
    QSocketNotifier* notifier_ = nullptr;
    bool bound_ = false;
    bool lost_ = false;
};

}  // namespace quorvel::pick::wlr
