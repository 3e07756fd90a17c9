/*
 * Talks to a wlroots compositor over its own Wayland connection, beside Qt's. Opening it runs two
 * bounded round trips, one for the globals and one for each output's logical place and size, and
 * fails unless shared memory, screencopy and the xdg output manager are offered. The globals and
 * outputs are then kept current from registry events. Once bound, the socket is read through a
 * QSocketNotifier and flushed before Qt's loop blocks; a failed read or flush emits lost once, and
 * outputs that come or go emit outputsChanged.
 */
#include "pick/wlroots/wlr_connection.h"

#include <poll.h>
#include <wayland-client.h>

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>

#include "wlr-screencopy-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"

namespace quorvel::pick::wlr {

namespace {

// How long the compositor may take to answer while the connection is made: one that is stuck
// must not leave the program waiting for ever.
constexpr std::chrono::milliseconds kAnswerLimit{2000};

// The versions this code speaks: later ones add events it has no listener for.
constexpr std::uint32_t kScreencopyVersion = 3;
// The wl_output version 3 is the first with the release request that Forget uses.
constexpr std::uint32_t kOutputVersion = 3;
constexpr std::uint32_t kOutputManagerVersion = 3;

// Binds at the lower of the compositor's version and this code's: an offer of 5 against 3 binds
// version 3.
template <typename Proxy>
Proxy* BindGlobal(wl_registry* registry, std::uint32_t name, const wl_interface& interface,
                  std::uint32_t offered, std::uint32_t spoken) {
    return static_cast<Proxy*>(
        wl_registry_bind(registry, name, &interface, std::min(offered, spoken)));
}

// The xdg description belongs to the wl_output, so it is destroyed before the output itself.
void Forget(Output& output) {
    if (output.description != nullptr) {
        zxdg_output_v1_destroy(output.description);
    }
    // Before version 3 there is no release request, and the object is only freed on this side.
    if (wl_output_get_version(output.output) >= WL_OUTPUT_RELEASE_SINCE_VERSION) {
        wl_output_release(output.output);
    } else {
        wl_output_destroy(output.output);
    }
}

// Waits until the compositor has answered everything asked so far, dispatching what comes,
// for at most `limit`; false if it does not answer in time or the connection fails.
bool RoundTrip(wl_display* display, std::chrono::milliseconds limit) {
    // The callback's done event comes once the compositor has handled every request sent before
    // the sync.
    static const wl_callback_listener listener = {
        .done = [](void* data, wl_callback*, std::uint32_t) { *static_cast<bool*>(data) = true; },
    };
    bool answered = false;
    wl_callback* callback = wl_display_sync(display);
    wl_callback_add_listener(callback, &listener, &answered);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (wl_display_dispatch_pending(display) >= 0 && !answered) {
        // EAGAIN means the socket is full for now; the rest is sent on a later turn of the loop.
        if (wl_display_flush(display) < 0 && errno != EAGAIN) {
            break;
        }
        // A nonzero result means events are already queued, and libwayland needs them dispatched
        // before a read.
        if (wl_display_prepare_read(display) != 0) {
            continue;  // events came in meanwhile: dispatched first
        }
        // Rounded up, so that 0.4 ms left waits 1 ms rather than giving up at 0.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd readable{wl_display_get_fd(display), POLLIN, 0};
        // A read that was prepared must be cancelled when nothing will be read, or the display
        // stays waiting on this thread.
        if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) {
            wl_display_cancel_read(display);
            break;
        }
        if (wl_display_read_events(display) < 0) {
            break;
        }
    }
    // Destroyed whether or not it was answered, so that a late done event cannot write to
    // `answered` once this function has returned.
    wl_callback_destroy(callback);
    return answered;
}

}  // namespace

// Uses a short connection of its own that is closed again, and binds nothing.
bool Connection::Offered(std::initializer_list<std::string_view> interfaces) {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        return false;
    }
    static const wl_registry_listener listener = {
        .global =
            [](void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
                static_cast<std::vector<std::string>*>(data)->emplace_back(interface);
            },
        .global_remove = [](void*, wl_registry*, std::uint32_t) {},
    };
    std::vector<std::string> offered;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &offered);
    // A single round trip is enough, because the registry sends every global in answer to the
    // request for it.
    const bool answered = RoundTrip(display, kAnswerLimit);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    const auto offers = [&offered](std::string_view interface) {
        return std::ranges::find(offered, interface) != offered.end();
    };
    // Beyond the interfaces asked for, every answer also needs the three globals that Bind
    // requires.
    return answered && offers(wl_shm_interface.name) &&
           offers(zwlr_screencopy_manager_v1_interface.name) &&
           offers(zxdg_output_manager_v1_interface.name) && std::ranges::all_of(interfaces, offers);
}

std::unique_ptr<Connection> Connection::Open() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        return nullptr;
    }
    std::unique_ptr<Connection> connection(new Connection);
    connection->display_ = display;
    if (!connection->Bind()) {
        // The half-made Connection is destroyed here, and its destructor disconnects the display.
        return nullptr;
    }
    return connection;
}

bool Connection::Bind() {
    static const wl_registry_listener listener = {&Connection::Global, &Connection::GlobalRemove};
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &listener, this);
    // The first round trip brings the globals; the second, the outputs' descriptions.
    if (!RoundTrip(display_, kAnswerLimit) || !RoundTrip(display_, kAnswerLimit)) {
        // The descriptions were asked for during the first round trip, in Global, so only a second
        // one brings their answers.
        return false;
    }
    // A missing requirement fails the whole connection, rather than leaving a partial one.
    if (shm_ == nullptr || screencopy_ == nullptr || outputManager_ == nullptr) {
        return false;
    }
    // From here on, outputs that come or go are changes made during use and are signalled; the
    // outputs found while binding are not.
    bound_ = true;
    notifier_ = new QSocketNotifier(wl_display_get_fd(display_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &Connection::Dispatch);
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
        // Requests made outside an event, such as a bind or a capture, would otherwise wait in the
        // buffer until the next event is read.
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &Connection::Flush);
    }
    return true;
}

Connection::~Connection() {
    // The notifier goes first, so that nothing is dispatched into objects as they are being
    // destroyed.
    delete notifier_;
    for (const auto& output : outputs_) {
        Forget(*output);
    }
    if (outputManager_ != nullptr) {
        zxdg_output_manager_v1_destroy(outputManager_);
    }
    if (screencopy_ != nullptr) {
        zwlr_screencopy_manager_v1_destroy(screencopy_);
    }
    if (shm_ != nullptr) {
        wl_shm_destroy(shm_);
    }
    if (registry_ != nullptr) {
        wl_registry_destroy(registry_);
    }
    // Flushed so that the destroy and release requests reach the compositor before the socket
    // closes.
    wl_display_flush(display_);
    wl_display_disconnect(display_);
}

void Connection::Flush() {
    if (lost_) {
        return;
    }
    // Events read by a round trip elsewhere wait here until dispatched.
    if (wl_display_dispatch_pending(display_) < 0 ||
        (wl_display_flush(display_) < 0 && errno != EAGAIN)) {
        // A dispatch error means the connection has failed; EAGAIN on a flush does not.
        Lose();
    }
}

void Connection::Dispatch() {
    // The notifier has found the socket readable, so the read within dispatch finds data waiting.
    if (!lost_ && wl_display_dispatch(display_) < 0) {
        Lose();
    }
}

// Both callers return early once `lost_` is set, so lost is emitted only once.
void Connection::Lose() {
    lost_ = true;
    // A broken socket stays readable, and without this the notifier would fire again on every turn
    // of the loop.
    notifier_->setEnabled(false);
    emit lost();
}

void Connection::Global(void* data, wl_registry* registry, std::uint32_t name,
                        const char* interface, std::uint32_t version) {
    auto& connection = *static_cast<Connection*>(data);
    // Every global is recorded, so that Offers and BindFirstOffered can look it up later.
    connection.globals_.push_back({name, QString::fromUtf8(interface), version});
    const std::string_view kind = interface;
    // Only the first global of each kind is bound; any further ones are only recorded.
    if (kind == wl_shm_interface.name && connection.shm_ == nullptr) {
        connection.shm_ = BindGlobal<wl_shm>(registry, name, wl_shm_interface, version, 1);
    } else if (kind == zwlr_screencopy_manager_v1_interface.name &&
               connection.screencopy_ == nullptr) {
        connection.screencopy_ = BindGlobal<zwlr_screencopy_manager_v1>(
            registry, name, zwlr_screencopy_manager_v1_interface, version, kScreencopyVersion);
    } else if (kind == zxdg_output_manager_v1_interface.name &&
               connection.outputManager_ == nullptr) {
        connection.outputManager_ = BindGlobal<zxdg_output_manager_v1>(
            registry, name, zxdg_output_manager_v1_interface, version, kOutputManagerVersion);
        // Outputs can be announced before the manager, so those that came first get their
        // descriptions now.
        for (const auto& output : connection.outputs_) {
            connection.DescribeOutput(*output);
        }
    } else if (kind == wl_output_interface.name) {
        connection.AddOutput(name, version);
    }
}

void Connection::GlobalRemove(void* data, wl_registry*, std::uint32_t name) {
    auto& connection = *static_cast<Connection*>(data);
    std::erase_if(connection.globals_,
                  [name](const OfferedGlobal& global) { return global.name == name; });
    // Does nothing if the removed name was not an output.
    connection.RemoveOutput(name);
}

bool Connection::Offers(const char* interface) const {
    return std::ranges::any_of(globals_, [interface](const OfferedGlobal& global) {
        return global.interface == QLatin1String(interface);
    });
}

// Picks the first recorded global of that interface, at the lower of the two versions; nullptr if
// none is offered.
void* Connection::BindFirstOffered(const wl_interface& interface, std::uint32_t version) {
    const auto found = std::ranges::find_if(globals_, [&interface](const OfferedGlobal& global) {
        return global.interface == QLatin1String(interface.name);
    });
    if (found == globals_.end()) {
        return nullptr;
    }
    return wl_registry_bind(registry_, found->name, &interface, std::min(found->version, version));
}

void Connection::AddOutput(std::uint32_t registryName, std::uint32_t version) {
    // Only the scale is kept. The empty handlers give each event that this version can send a
    // slot.
    static const wl_output_listener listener = {
        .geometry = [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                       std::int32_t, const char*, const char*, std::int32_t) {},
        .mode = [](void*, wl_output*, std::uint32_t, std::int32_t, std::int32_t, std::int32_t) {},
        .done = [](void*, wl_output*) {},
        .scale = [](void* data, wl_output*,
                    std::int32_t factor) { static_cast<Output*>(data)->scale = factor; },
        .name = [](void*, wl_output*, const char*) {},
        .description = [](void*, wl_output*, const char*) {},
    };
    // Held by unique_ptr, so the address used as listener data stays put when outputs_ grows.
    auto output = std::make_unique<Output>();
    output->registryName = registryName;
    output->output = BindGlobal<wl_output>(registry_, registryName, wl_output_interface, version,
                                           kOutputVersion);
    wl_output_add_listener(output->output, &listener, output.get());
    DescribeOutput(*output);
    outputs_.push_back(std::move(output));
    if (bound_) {
        emit outputsChanged();
    }
}

void Connection::DescribeOutput(Output& output) {
    // Without a manager, the description is made when the manager arrives; the null check stops an
    // output from being described twice.
    if (outputManager_ == nullptr || output.description != nullptr) {
        return;
    }
    static const zxdg_output_v1_listener listener = {
        .logical_position =
            [](void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
                // The logical place and size are in the compositor's layout coordinates, not in
                // device pixels.
                static_cast<Output*>(data)->logicalGeometry.moveTo(x, y);
            },
        .logical_size =
            [](void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
                static_cast<Output*>(data)->logicalGeometry.setSize({width, height});
            },
        .done = [](void*, zxdg_output_v1*) {},
        .name =
            [](void* data, zxdg_output_v1*, const char* name) {
                static_cast<Output*>(data)->name = QString::fromUtf8(name);
            },
        .description = [](void*, zxdg_output_v1*, const char*) {},
    };
    output.description = zxdg_output_manager_v1_get_xdg_output(outputManager_, output.output);
    zxdg_output_v1_add_listener(output.description, &listener, &output);
}

void Connection::RemoveOutput(std::uint32_t registryName) {
    const auto found = std::ranges::find_if(outputs_, [registryName](const auto& output) {
        return output->registryName == registryName;
    });
    if (found == outputs_.end()) {
        return;
    }
    // The output's proxies are given back before the entry that holds them is erased.
    Forget(**found);
    outputs_.erase(found);
    if (bound_) {
        emit outputsChanged();
    }
}

}  // namespace quorvel::pick::wlr
