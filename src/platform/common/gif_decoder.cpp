/*
 * Turns the first image of an in-memory GIF into ARGB pixels through giflib. decodeGif walks the
 * records in file order: extensions may set the transparent index, and the first image descriptor
 * ends the walk in readImage. A failure at any step gives nullopt, never a partly filled picture.
 */
#include "platform/common/gif_decoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace pellam::platform {

namespace {

// giflib's read position in the caller's bytes; `at` never passes their end, so the subtraction in
// readBytes cannot wrap.
struct Reader {
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
};

// Near the end of the data this returns fewer bytes than wanted, which giflib takes as a read
// failure.
int readBytes(GifFileType* gif, GifByteType* into, int wanted) {
    auto* r = static_cast<Reader*>(gif->UserData);
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(wanted, 0)), r->bytes.size() - r->at);
    std::memcpy(into, r->bytes.data() + r->at, n);
    r->at += n;
    return static_cast<int>(n);
}

struct Closer {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using Gif = std::unique_ptr<GifFileType, Closer>;

// The transparent colour a graphic control extension names, if any; the
// extension's other sub-blocks are read past.
bool readExtension(GifFileType* gif, int& transparent) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) != GIF_OK) return false;
    if (code == GRAPHICS_EXT_FUNC_CODE && block) {
        GraphicsControlBlock control{};
        // block[0] is the length and the data follows it. A control block without a transparent
        // colour sets NO_TRANSPARENT_COLOR, undoing an earlier one.
        if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) transparent = control.TransparentColor;
    }
    // The sub-blocks must be read to their end, or the next record type would be taken from the
    // middle of them.
    while (block) {
        if (DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
    }
    return true;
}

// The rows in the order the file holds them: an interlaced image comes in
// four passes.
std::vector<int> rowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) rows.push_back(y);
        return rows;
    }
    // With height 10 the passes give rows 0 8, then 4, then 2 6, then 1 3 5 7 9.
    constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < height; y += kStep[pass]) rows.push_back(y);
    return rows;
}

std::optional<DecodedPicture> readImage(GifFileType* gif, int transparent) {
    if (DGifGetImageDesc(gif) != GIF_OK) return std::nullopt;
    const GifImageDesc& desc = gif->Image;
    // The image's own colour table goes before the screen's; a GIF may have neither.
    const ColorMapObject* colours = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (desc.Width <= 0 || desc.Height <= 0 || !colours || !colours->Colors) return std::nullopt;
    DecodedPicture out{.width = desc.Width, .height = desc.Height};
    out.argb.resize(static_cast<std::size_t>(desc.Width) * static_cast<std::size_t>(desc.Height));
    std::vector<GifPixelType> line(static_cast<std::size_t>(desc.Width));
    for (int y : rowOrder(desc.Height, desc.Interlace)) {
        if (DGifGetLine(gif, line.data(), desc.Width) != GIF_OK) return std::nullopt;
        std::uint32_t* row = out.argb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(desc.Width);
        for (int x = 0; x < desc.Width; ++x) {
            const int index = line[static_cast<std::size_t>(x)];
            // Tested before transparency, so an index outside the table is refused even when it is
            // the transparent one.
            if (index >= colours->ColorCount) return std::nullopt;
            if (index == transparent) {
                row[x] = 0;
                continue;
            }
            const GifColorType& c = colours->Colors[index];
            // Opaque: red 255, green 128, blue 0 become 0xFFFF8000.
            row[x] = 0xFF000000u | (std::uint32_t{c.Red} << 16) | (std::uint32_t{c.Green} << 8) | c.Blue;
        }
    }
    return out;
}

}  // namespace

std::optional<DecodedPicture> decodeGif(const std::vector<std::uint8_t>& bytes) {
    // Declared before `gif` so that it outlives the handle that points to it.
    Reader reader{bytes};
    int error = 0;
    Gif gif(DGifOpen(&reader, readBytes, &error));
    if (!gif) return std::nullopt;
    // This value is -1, which no pixel index equals, so without a control block every pixel is
    // opaque.
    int transparent = NO_TRANSPARENT_COLOR;
    while (true) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) != GIF_OK) return std::nullopt;
        switch (record) {
            case IMAGE_DESC_RECORD_TYPE: return readImage(gif.get(), transparent);
            case EXTENSION_RECORD_TYPE:
                if (!readExtension(gif.get(), transparent)) return std::nullopt;
                break;
            default: return std::nullopt;  // the file ends, or is damaged, before any image
        }
    }
}

}  // namespace pellam::platform
