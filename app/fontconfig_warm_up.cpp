#include "app/fontconfig_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace quorvel::app {

FontconfigWarmUp::FontconfigWarmUp() {
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No second thread: Qt loads fontconfig itself when it first needs it.
    }
}

FontconfigWarmUp::~FontconfigWarmUp() {
    Join();
}

void FontconfigWarmUp::Join() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

}  // namespace quorvel::app
