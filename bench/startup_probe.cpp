// Starts a program on the X server in $DISPLAY and watches it from outside, the way a user sees
// it: when its window is mapped, and when the window's pixels first stop being one flat colour
// (a freshly mapped window is flat until the toolkit has drawn into it). Prints one line:
//   map_ms paint_ms cpu_ms peak_rss_kb anonymous_kb
// times from just before exec; CPU time of all the program's threads, its peak resident memory
// and its private (anonymous) resident memory as they stand at the first paint. Most of the
// resident memory is pages of shared libraries and font files, the same in every program that
// maps them; the anonymous part is the program's own. The program is then ended.
// For a program that opens no window but picks from the screen, two other moments end the
// watch instead, each printed in place of both times:
//   --until-grab       an unmanaged window is mapped: the cover showing the frozen screen,
//                      through which the pick grabs the pointer at once (probing for the grab
//                      itself, with grabs of this probe's own, would get in its way);
//   --until-file FILE  FILE is no longer empty (a fake portal writes there when called).
// Usage: startup_probe [--until-grab | --until-file FILE] PROGRAM [ARGUMENTS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The CPU time of every thread of `pid`, from the scheduler's nanosecond counts.
double CpuMilliseconds(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double total = 0;
    if (DIR* dir = opendir(tasks.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.') {
                continue;
            }
            std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
            double nanoseconds = 0;
            schedstat >> nanoseconds;
            total += nanoseconds / 1e6;
        }
        closedir(dir);
    }
    return total;
}

// A "Name: N kB" line of /proc/PID/status.
long StatusKilobytes(pid_t pid, const std::string& name) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name + ":", 0) == 0) {
            return std::stol(line.substr(name.size() + 1));
        }
    }
    return -1;
}

struct Snapshot {
    double cpu;
    long peak, anonymous;
};

Snapshot Measure(pid_t pid) {
    return {CpuMilliseconds(pid), StatusKilobytes(pid, "VmHWM"), StatusKilobytes(pid, "RssAnon")};
}

bool IsFlat(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
        return true;
    }
    // Only the part on the screen can be read: a window wider than the screen (GTK's colour
    // chooser on a small one) is read up to the screen's edge.
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    const int width = std::min(attributes.width, DisplayWidth(display, DefaultScreen(display)) - x);
    const int height =
        std::min(attributes.height, DisplayHeight(display, DefaultScreen(display)) - y);
    if (x < 0 || y < 0 || width <= 0 || height <= 0) {
        return true;
    }
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return true;
    }
    bool flat = true;
    if (image->bits_per_pixel == 32) {
        // Read straight from the rows: this runs every 200 microseconds while the program
        // starts, and pixel by pixel through XGetPixel it took the CPU time of a small program,
        // which a busy machine then took from the program being measured.
        // Only the depth's bits are the colour, as XGetPixel reads it; the rest is padding.
        const std::uint32_t colour =
            image->depth >= 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << image->depth) - 1;
        std::uint32_t first = 0;
        std::memcpy(&first, image->data, sizeof first);
        for (int row = 0; flat && row < height; ++row) {
            const char* pixels =
                image->data + static_cast<std::ptrdiff_t>(row) * image->bytes_per_line;
            for (int column = 0; flat && column < width; ++column) {
                std::uint32_t pixel = 0;
                std::memcpy(&pixel, pixels + static_cast<std::ptrdiff_t>(column) * 4, sizeof pixel);
                flat = ((pixel ^ first) & colour) == 0;
            }
        }
    } else {
        const unsigned long first = XGetPixel(image, 0, 0);
        for (int row = 0; flat && row < height; ++row) {
            for (int column = 0; flat && column < width; ++column) {
                flat = XGetPixel(image, column, row) == first;
            }
        }
    }
    XDestroyImage(image);
    return flat;
}

bool FileHasContent(const char* path) {
    struct stat info {};
    return stat(path, &info) == 0 && info.st_size > 0;
}

// The first window mapped after the call, managed by a window manager or not
// (`overrideRedirect`); 0 if none is by the deadline.
Window WaitForMap(Display* display, bool overrideRedirect, Clock::time_point deadline) {
    while (Clock::now() < deadline) {
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        if (XPending(display) == 0 && poll(&connection, 1, 100) <= 0) {
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && (event.xmap.override_redirect != 0) == overrideRedirect) {
            return event.xmap.window;
        }
    }
    return 0;
}

// Checks every 200 microseconds until `reached` says so; false if the deadline comes first.
template <typename Condition>
bool PollUntil(Clock::time_point deadline, Condition reached) {
    while (Clock::now() < deadline) {
        if (reached()) {
            return true;
        }
        usleep(200);
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    enum class Until { Paint, Grab, File } until = Until::Paint;
    const char* file = nullptr;
    if (argc > 1 && std::string(argv[1]) == "--until-grab") {
        until = Until::Grab;
        ++argv, --argc;
    } else if (argc > 2 && std::string(argv[1]) == "--until-file") {
        until = Until::File;
        file = argv[2];
        argv += 2, argc -= 2;
    }
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: startup_probe [--until-grab | --until-file FILE] PROGRAM "
                     "[ARGUMENTS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup_probe: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });  // windows may go at any time
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }

    const auto deadline = start + std::chrono::seconds(120);  // long enough for valgrind
    // The first moment (the window mapped) and the one the watch ends at; the same moment for
    // a program that opens no window.
    double first = -1, reached = -1;
    switch (until) {
        case Until::Paint:
            if (const Window window = WaitForMap(display, false, deadline)) {
                first = MillisecondsSince(start);
                if (PollUntil(deadline, [&] { return !IsFlat(display, window); })) {
                    reached = MillisecondsSince(start);
                }
            }
            break;
        case Until::Grab:
            if (WaitForMap(display, true, deadline) != 0) {
                first = reached = MillisecondsSince(start);
            }
            break;
        case Until::File:
            if (PollUntil(deadline, [&] { return FileHasContent(file); })) {
                first = reached = MillisecondsSince(start);
            }
            break;
    }
    const Snapshot snapshot = Measure(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    if (reached < 0) {
        std::fprintf(stderr, "startup_probe: %s never got that far\n", argv[1]);
        return 1;
    }
    std::printf("%.2f %.2f %.2f %ld %ld\n", first, reached, snapshot.cpu, snapshot.peak,
                snapshot.anonymous);
    return 0;
}
