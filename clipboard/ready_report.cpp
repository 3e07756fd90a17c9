#include "clipboard/ready_report.h"

#include <unistd.h>

#include <string>

namespace quorvel::clipboard {

void ReadyReport::Send(std::string_view line) {
    if (fd_ < 0) {
        return;
    }
    const std::string text = std::string(line) + '\n';
    // A caller that has gone already is no reason to stop serving.
    [[maybe_unused]] const ssize_t written = write(fd_, text.data(), text.size());
    close(fd_);
    fd_ = -1;
}

}  // namespace quorvel::clipboard
