#include "clipboard/clipboard_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <vector>

#include "clipboard/clipboard_text.h"
#include "clipboard/ready_report.h"

namespace quorvel::clipboard {

namespace {

// The serving process may take this long to reach the display and take the clipboard, every
// way it tries included (a window's wait for the focus is the longest, two seconds).
constexpr int kReadyTimeoutMs = 5000;

// QUORVEL_CLIPBOARD_SERVER is the server's path relative to the program's folder, the same in
// the build tree and when installed.
std::string ServerPath() {
    std::array<char, PATH_MAX> self{};
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (length <= 0) {
        return {};
    }
    std::string path(self.data(), static_cast<std::size_t>(length));
    path.erase(path.rfind('/') + 1);
    return path + QUORVEL_CLIPBOARD_SERVER;
}

// In the forked child, where only async-signal-safe calls may be made: a session of its own,
// so that no terminal's hang-up or job control reaches it, and a second fork, so that it is
// nobody's child but init's; the ready report on file descriptor 3, /dev/null for the standard
// ones, and nothing else of the caller's open.
[[noreturn]] void ExecDetached(const char* path, char* const argv[], int reportFd) {
    setsid();
    if (fork() != 0) {
        _exit(0);
    }
    if (reportFd != 3) {
        dup2(reportFd, 3);
    } else {
        fcntl(3, F_SETFD, 0);
    }
    const int null = open("/dev/null", O_RDWR);
    for (int fd = 0; fd < 3; ++fd) {
        dup2(null, fd);
    }
    close_range(4, ~0U, 0);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execv(path, argv);
    _exit(127);
}

std::string ReadReport(int fd) {
    std::string report;
    std::array<char, 256> buffer{};
    pollfd waiting{fd, POLLIN, 0};
    while (report.find('\n') == std::string::npos && poll(&waiting, 1, kReadyTimeoutMs) > 0) {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got <= 0) {
            break;
        }
        report.append(buffer.data(), static_cast<std::size_t>(got));
    }
    if (report.empty()) {
        return "the clipboard process did not answer";
    }
    report.erase(report.find('\n'));
    return report == kReadyLine ? std::string() : report;
}

}  // namespace

std::string PutOnClipboard(const ClipboardRequest& request) {
    const std::string server = ServerPath();
    // The arguments' strings stay in place until the exec: ARGV points into them.
    std::vector<std::string> arguments{server, ColourArgument(request.colour), request.text};
    for (const auto& [way, display] : request.ways) {
        arguments.emplace_back(NameOf(way));
        arguments.push_back(display);
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        return "no pipe to the clipboard process";
    }
    const pid_t child = fork();
    if (child == 0) {
        ExecDetached(server.c_str(), argv.data(), report[1]);
    }
    close(report[1]);
    if (child < 0) {
        close(report[0]);
        return "the clipboard process could not be started";
    }
    waitpid(child, nullptr, 0);
    std::string problem = ReadReport(report[0]);
    close(report[0]);
    return problem;
}

}  // namespace quorvel::clipboard
