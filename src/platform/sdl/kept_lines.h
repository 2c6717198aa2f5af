#pragma once
// What the fonts worked out for the first frame, kept between runs: the file
// of each game font, the size of each line and each face's line height, with
// the pictures of the lines in a RasterStore. The next start draws its first
// frame without looking a font up, opening it or shaping a line, which is
// most of what its text costs. Answers about a font file that has changed
// since (its length or time) are dropped when read back; which file
// fontconfig chooses is confirmed once the first frame is shown.
#include <SDL.h>

#include <map>
#include <optional>
#include <string>

#include "platform/sdl/raster_store.h"

namespace pellam::sdl {

// A face: a font file drawn at a pixel size in a TTF style.
struct FaceKey {
    std::string file;
    int pixelSize = 0;
    int style = 0;
    auto operator<=>(const FaceKey&) const = default;
};

class KeptLines {
public:
    // Kept in `folder` ("" keeps nothing); what the last run kept is read at once.
    explicit KeptLines(std::string folder);

    std::optional<std::string> file(const std::string& fontKey) const;
    std::optional<SDL_Point> size(const FaceKey& face, const std::string& text) const;
    std::optional<int> lineHeight(const FaceKey& face) const;
    // The picture of a line as kept (a new surface), or nullptr.
    SDL_Surface* picture(const FaceKey& face, SDL_Color color, const std::string& text) const;

    void keepFile(const std::string& fontKey, const std::string& file);
    void keepSize(const FaceKey& face, const std::string& text, SDL_Point size);
    void keepLineHeight(const FaceKey& face, int height);
    void keepPicture(const FaceKey& face, SDL_Color color, const std::string& text, const SDL_Surface* picture);

    // Forgets everything (a font's file changed), on disk too at the next save.
    void clear();
    // Writes what is kept for the next start; quiet on failure.
    void save() const;

private:
    void read();
    // The file's identity as kept: its length and time ("" when it has none).
    const std::string& stampOf(const std::string& file);
    std::string pictureKey(const FaceKey& face, SDL_Color color, const std::string& text) const;

    std::string folder_;
    RasterStore pictures_;
    std::map<std::string, std::string> stamps_;  // font file -> identity
    std::map<std::string, std::string> files_;   // game font -> font file
    std::map<std::pair<FaceKey, std::string>, SDL_Point> sizes_;
    std::map<FaceKey, int> heights_;
    bool changed_ = false;  // since read: only then is it written again
};

// The identity of a file as "length:time", or "" when it cannot be read.
std::string fileStamp(const std::string& path);

}  // namespace pellam::sdl
