// Measures the frozen-screen pick of a running Quorvel window on the X server in $DISPLAY, seen
// from outside, the way a user meets it. Each round:
//   - the bare capture of the whole screen: the server's own copy of it into a pixmap (what the
//     pick does), and reading it all to a client (what a program that keeps its own copy does);
//   - Ctrl+P pressed (through XTEST) until the cover over the screen is mapped, which shows the
//     frozen screen as it maps;
//   - the program's CPU time per pointer motion, at the largest zoom, with the pointer moved a
//     thousand times a second as a fast mouse does, then 125 times a second;
//   - the program's resident memory before the pick, at its peak during it, and after it.
// Prints one line a round:
//   copy_ms read_ms overlay_ms cpu_us_per_fast_motion cpu_us_per_slow_motion rss_before_kb
//   peak_kb rss_after_kb
// Usage: pick_probe PID ROUNDS   (PID: the Quorvel window's process, its window focused)
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

template <typename T>
std::unique_ptr<T, decltype(&std::free)> Owned(T* reply) {
    return {reply, &std::free};
}

long StatusField(int pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return -1;
}

// User and system CPU time, in clock ticks.
long CpuTicks(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stol(field);
        if (i == 15)
            stime = std::stol(field);
    }
    return utime + stime;
}

// Peak resident memory is counted again from now on.
void ResetPeak(int pid) {
    std::ofstream("/proc/" + std::to_string(pid) + "/clear_refs") << "5";
}

class Probe {
public:
    Probe() : connection_(xcb_connect(nullptr, nullptr)) {
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, screen_->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~Probe() { xcb_disconnect(connection_); }

    bool Ok() const { return xcb_connection_has_error(connection_) == 0; }
    int Width() const { return screen_->width_in_pixels; }
    int Height() const { return screen_->height_in_pixels; }

    double CopyToPixmap() {
        const auto start = Clock::now();
        const xcb_pixmap_t pixmap = xcb_generate_id(connection_);
        xcb_create_pixmap(connection_, screen_->root_depth, pixmap, screen_->root, Width(),
                          Height());
        const xcb_gcontext_t gc = xcb_generate_id(connection_);
        const std::uint32_t values[] = {XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS};
        xcb_create_gc(connection_, gc, pixmap, XCB_GC_SUBWINDOW_MODE, values);
        xcb_copy_area(connection_, screen_->root, pixmap, gc, 0, 0, 0, 0, Width(), Height());
        Sync();
        const double elapsed = MillisecondsSince(start);
        xcb_free_gc(connection_, gc);
        xcb_free_pixmap(connection_, pixmap);
        return elapsed;
    }

    double ReadToClient() {
        const auto start = Clock::now();
        Owned(xcb_get_image_reply(connection_,
                                  xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP,
                                                screen_->root, 0, 0, Width(), Height(), ~0U),
                                  nullptr));
        return MillisecondsSince(start);
    }

    // Presses the keys (keysyms; all down, then all up) and gives the time until a window
    // covering the screen is mapped, or a negative number if none is within five seconds.
    double KeysUntilCovered(std::initializer_list<xcb_keysym_t> keys) {
        Drain();
        const auto start = Clock::now();
        Press(keys);
        while (MillisecondsSince(start) < 5000) {
            const auto event = Owned(xcb_poll_for_event(connection_));
            if (!event) {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
                continue;
            }
            if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event.get());
                const auto geometry = Owned(xcb_get_geometry_reply(
                    connection_, xcb_get_geometry(connection_, map->window), nullptr));
                if (map->override_redirect && geometry && geometry->width == Width() &&
                    geometry->height == Height()) {
                    return MillisecondsSince(start);
                }
            }
        }
        return -1;
    }

    void Press(std::initializer_list<xcb_keysym_t> keys) {
        for (const xcb_keysym_t key : keys) {
            xcb_test_fake_input(connection_, XCB_KEY_PRESS, KeycodeOf(key), XCB_CURRENT_TIME,
                                XCB_NONE, 0, 0, 0);
        }
        for (const xcb_keysym_t key : keys) {
            xcb_test_fake_input(connection_, XCB_KEY_RELEASE, KeycodeOf(key), XCB_CURRENT_TIME,
                                XCB_NONE, 0, 0, 0);
        }
        Sync();
    }

    void MovePointer(int x, int y) {
        xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, screen_->root,
                            static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
        xcb_flush(connection_);
    }

private:
    void Sync() {
        Owned(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    void Drain() {
        while (auto* event = xcb_poll_for_event(connection_)) {
            std::free(event);
        }
    }

    xcb_keycode_t KeycodeOf(xcb_keysym_t keysym) {
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        const auto mapping = Owned(xcb_get_keyboard_mapping_reply(
            connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, count),
            nullptr));
        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
        for (int i = 0; i < count * mapping->keysyms_per_keycode; ++i) {
            if (keysyms[i] == keysym) {
                return static_cast<xcb_keycode_t>(setup->min_keycode +
                                                  i / mapping->keysyms_per_keycode);
            }
        }
        return 0;
    }

    xcb_connection_t* connection_;
    xcb_screen_t* screen_;
};

constexpr xcb_keysym_t kControl = 0xFFE3, kP = 0x70, kKeypadPlus = 0xFFAB, kEscape = 0xFF1B;
constexpr int kMotions = 1000;

// The program's CPU time per pointer motion, with the pointer moved every `interval`.
double CpuPerMotionUs(Probe& probe, int pid, std::chrono::microseconds interval) {
    const long before = CpuTicks(pid);
    for (int i = 0; i < kMotions; ++i) {
        probe.MovePointer(200 + i % 400, 200 + (i / 400) * 40);
        std::this_thread::sleep_for(interval);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 1e6 * static_cast<double>(CpuTicks(pid) - before) / sysconf(_SC_CLK_TCK) / kMotions;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: pick_probe PID ROUNDS\n", stderr);
        return 2;
    }
    const int pid = std::atoi(argv[1]);
    const int rounds = std::atoi(argv[2]);
    Probe probe;
    if (!probe.Ok()) {
        std::fputs("pick_probe: no X server\n", stderr);
        return 2;
    }
    for (int round = 0; round < rounds; ++round) {
        const double copy = probe.CopyToPixmap();
        const double read = probe.ReadToClient();
        const long before = StatusField(pid, "VmRSS");
        ResetPeak(pid);
        const double overlay = probe.KeysUntilCovered({kControl, kP});
        if (overlay < 0) {
            std::fputs("pick_probe: the screen was never covered\n", stderr);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        for (int i = 0; i < 6; ++i) {
            probe.Press({kKeypadPlus});  // up to the largest zoom
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // A thousand motions a second, as a fast mouse sends them (the program may fold several
        // into one update), then 125 a second, slow enough for every one to be drawn.
        const double fastUs = CpuPerMotionUs(probe, pid, std::chrono::microseconds(1000));
        const double slowUs = CpuPerMotionUs(probe, pid, std::chrono::microseconds(8000));
        const long peak = StatusField(pid, "VmHWM");
        probe.Press({kEscape});
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const long after = StatusField(pid, "VmRSS");
        std::printf("%.2f %.2f %.2f %.1f %.1f %ld %ld %ld\n", copy, read, overlay, fastUs, slowUs,
                    before, peak, after);
        std::fflush(stdout);
    }
    return 0;
}
