#pragma once

#include <cstdlib>
#include <memory>

namespace quorvel::x11 {

// Replies and events from xcb are the caller's to free, with free(): held this way, each is
// freed on every way out of the scope that asked for it.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> Owned(T* reply) {
    return Reply<T>(reply, &std::free);
}

}  // namespace quorvel::x11
