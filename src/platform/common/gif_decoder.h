#pragma once
// The player's GIF, decoded by giflib, which is made to take hostile input:
// only the first image is read (an animation's later frames are never
// drawn, and each would cost its own pixels), and anything giflib cannot
// decode to the last pixel is refused. The caller checks the sizes first
// (gifWithinLimits).
#include <cstdint>
#include <optional>
#include <vector>

namespace pellam::platform {

struct DecodedPicture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;  // rows top down, 0xAARRGGBB, straight alpha
};

// The first image of the GIF at its own size, its transparent colour (if
// the graphic control before it names one) clear; nullopt for a file that
// is damaged anywhere up to that image's last pixel, or has a pixel outside
// its colour table.
std::optional<DecodedPicture> decodeGif(const std::vector<std::uint8_t>& bytes);

}  // namespace pellam::platform
