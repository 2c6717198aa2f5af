#pragma once
// Files the player names or drops in: saved games and the optional tree
// picture. Only regular files are ever opened (a FIFO or a device named
// "x.pqs" must not hang or harm the game), a save never destroys the old
// file, and a picture is checked before anything decodes it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/gif_decoder.h"

namespace pellam::platform {

// Up to maxBytes from the start of a regular file (a symbolic link to one
// counts); nullopt for anything that is not one or cannot be read.
std::optional<std::vector<std::uint8_t>> readRegularFile(const std::string& path, std::size_t maxBytes);

// Whether a regular file (or a link to one) is there.
bool regularFileExists(const std::string& path);
// Deletes a regular file; false when there is none or it cannot go.
bool deleteRegularFile(const std::string& path);

// The step that moves the finished temporary file over the old one; the
// same contract as rename(2): 0 on success.
using RenameStep = std::function<int(const std::string& from, const std::string& to)>;
int renameFile(const std::string& from, const std::string& to);

// Writes `bytes` over the start of the file at `path` without ever leaving it
// half written: a temporary file beside it gets the bytes plus whatever the
// old file held beyond them, is flushed to disk and then renamed over it.
// Temporary files that saves of processes no longer running left in the
// folder (".NAME.saving-PID-N", killed mid-write) are removed first.
// False (and the old file untouched) when the file is read-only, is not a
// regular file, or anything on the way fails.
bool replaceFileStart(const std::string& path, const std::vector<std::uint8_t>& bytes,
                      const RenameStep& rename = renameFile);

// Removes the ".NAME.saving-PID-N" files in `folder` whose process no
// longer runs.


// Writes `bytes` as the whole file at `path`, its folder made as needed,
// through a temporary file beside it that is then renamed into place: a
// reader (another copy of the game too) sees the old file or the new one,
// never half of one, and a full disk leaves the old one whole. A symbolic
// link stays and its file is written; a device or FIFO is written into, not
// replaced. For what the program keeps for itself (settings, screenshots,
// what the start reads back): not flushed to disk. False when anything
// fails.
bool writeFileAside(const std::string& path, std::string_view bytes);

// The limits of a picture the player supplies.
inline constexpr int kMaxPictureSide = 1024;
inline constexpr std::size_t kMaxPictureBytes = 4u << 20;

// A GIF whose header and every image in it are at most kMaxPictureSide
// pixels each way; the size limit of the file is the caller's.
bool gifWithinLimits(const std::vector<std::uint8_t>& bytes);

// The picture in `bytes` (a file's first kMaxPictureBytes + 1 bytes),
// decoded once its sizes are checked; nullopt when it is too large, not
// such a GIF, or cannot be decoded.
std::optional<DecodedPicture> decodePlayerPicture(const std::vector<std::uint8_t>& bytes);
// The same, read from a file (only a regular one).
std::optional<DecodedPicture> loadPlayerPicture(const std::string& path);

// A picture the player may put beside the game (looked for in the data
// folder, then in the saves folder) that decodes safely; nullopt when there
// is none.
std::optional<std::string> findPlayerPicture(const std::string& dataFolder, const std::string& savesFolder,
                                             const std::string& name);

}  // namespace pellam::platform
