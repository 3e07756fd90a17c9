#pragma once

namespace quorvel::window {

// The layout is designed in twips (1/1440 inch); at 96 dots per inch one logical pixel is 15
// twips. Qt scales logical pixels to the screen's density by itself.
inline constexpr int kTwipsPerPixel = 15;

constexpr int Pixels(int twips) {
    return twips / kTwipsPerPixel;
}

}  // namespace quorvel::window
