#pragma once

#include <string_view>

namespace quorvel::clipboard {

// What a report says when the clipboard is held.
inline constexpr std::string_view kReadyLine = "ok";

// The line the serving process sends back on the pipe it was started with, once: "ok" when
// the clipboard is its own, else why not. The program that started it waits for that line
// only, then goes its way; the pipe is closed after it, so nothing else reaches the caller.
class ReadyReport {
public:
    explicit ReadyReport(int fd) : fd_(fd) {}
    ReadyReport(const ReadyReport&) = delete;
    ReadyReport& operator=(const ReadyReport&) = delete;
    ~ReadyReport() { Send("the clipboard process stopped before it held the clipboard"); }

    void Ready() { Send(kReadyLine); }
    void Failed(std::string_view reason) { Send(reason); }

private:
    void Send(std::string_view line);

    int fd_;
};

}  // namespace quorvel::clipboard
