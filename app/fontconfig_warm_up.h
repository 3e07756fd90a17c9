#pragma once

#include <thread>

namespace quorvel::app {

// Loads fontconfig's configuration and the caches of every installed font on a second core
// while the first connects to the display. The window needs fontconfig only once it is built,
// and loading it takes longer the more fonts are installed. Join before anything uses fonts:
// fontconfig would otherwise load a second configuration of its own on that thread.
class FontconfigWarmUp {
public:
    FontconfigWarmUp();
    ~FontconfigWarmUp();
    FontconfigWarmUp(const FontconfigWarmUp&) = delete;
    FontconfigWarmUp& operator=(const FontconfigWarmUp&) = delete;

    void Join();

private:
    std::thread thread_;
};

}  // namespace quorvel::app
