#include "platform/common/player_files.h"

#include "platform/common/data_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace pellam::platform {

namespace fs = std::filesystem;

namespace {

// A file descriptor that closes itself.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(Fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = other.fd_;
            other.fd_ = -1;
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    // close(2)'s own result: a late write error shows up here.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return fd >= 0 && ::close(fd) == 0;
    }

private:
    int fd_;
};

// Opens an existing regular file without blocking (a FIFO would wait for a
// writer) and without touching anything else: devices and the like are
// refused by their status before they are opened.
Fd openRegular(const std::string& path, int flags) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return Fd();
    Fd fd(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return Fd();
    return fd;
}

// Reads up to maxBytes from the current position; nullopt on a read error.
std::optional<std::vector<std::uint8_t>> readUpTo(int fd, std::size_t maxBytes) {
    // Sized to the file rather than to the limit: a small file costs what it
    // holds, not a megabyte of zeroes. The byte over lets the end show up
    // without growing; a file that grows meanwhile grows the buffer.
    struct stat st {};
    std::size_t size = 64 * 1024;
    if (::fstat(fd, &st) == 0 && st.st_size >= 0) size = static_cast<std::size_t>(st.st_size) + 1;
    std::vector<std::uint8_t> data(std::min(size, maxBytes));
    std::size_t got = 0;
    while (got < maxBytes) {
        if (got == data.size()) data.resize(std::min(maxBytes, std::max<std::size_t>(2 * data.size(), 4096)));
        const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    data.resize(got);
    return data;
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Copies what `from` holds beyond `offset` to the end of `to`.
bool copyTail(int from, std::size_t offset, int to) {
    if (::lseek(from, static_cast<off_t>(offset), SEEK_SET) < 0) return false;
    while (true) {
        auto chunk = readUpTo(from, 64 * 1024);
        if (!chunk) return false;
        if (chunk->empty()) return true;
        if (!writeAll(to, chunk->data(), chunk->size())) return false;
    }
}

constexpr std::string_view kSavingMark = ".saving-";

// The process that made a temporary file named ".NAME.saving-PID-N", or
// nullopt for a name of any other form.
std::optional<pid_t> temporaryOwner(const std::string& name) {
    const std::size_t mark = name.rfind(kSavingMark);
    if (name.size() < 2 || name[0] != '.' || mark == std::string::npos || mark < 2) return std::nullopt;
    const std::string tail = name.substr(mark + kSavingMark.size());
    const std::size_t dash = tail.find('-');
    auto digits = [](const std::string& t) {
        return !t.empty() && t.size() <= 9 && t.find_first_not_of("0123456789") == std::string::npos;
    };
    if (dash == std::string::npos || !digits(tail.substr(0, dash)) || !digits(tail.substr(dash + 1))) return std::nullopt;
    const long pid = std::stol(tail.substr(0, dash));
    if (pid <= 0) return std::nullopt;
    return static_cast<pid_t>(pid);
}

// A new file beside `target` that no one else is using.
Fd createTemporary(const std::string& target, mode_t mode, std::string& name) {
    const fs::path p(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = (p.parent_path() / (std::string(".").append(p.filename().string()).append(kSavingMark) + std::to_string(::getpid()) + "-" +
                                   std::to_string(attempt)))
                   .string();
        Fd fd(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode));
        if (fd || errno != EEXIST) return fd;
    }
    return Fd();
}

// Saving through a symbolic link writes the file it names, as writing in
// place did, and keeps the link.
std::optional<std::string> saveTarget(const std::string& path) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
    fs::path target = fs::canonical(path, ec);
    if (ec) return std::nullopt;
    return target.string();
}

// The old file, open for reading and writing (so a file the player may not
// write is refused here), with its permissions; a missing file gives no
// descriptor and `exists` false.
bool openOldFile(const std::string& path, Fd& fd, mode_t& mode, bool& exists) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        exists = false;
        return errno == ENOENT;
    }
    exists = true;
    // A file marked read-only stays as it is, whoever runs the game.
    if (!S_ISREG(st.st_mode) || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
    mode = st.st_mode & 07777;
    Fd opened = openRegular(path, O_RDWR);
    if (!opened) return false;
    fd = std::move(opened);
    return true;
}

std::uint16_t word(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Steps over a run of data sub-blocks starting at `at`; false when the data
// ends first.
bool skipSubBlocks(const std::vector<std::uint8_t>& b, std::size_t& at) {
    while (at < b.size()) {
        const std::size_t count = b[at++];
        if (count == 0) return true;
        at += count;
    }
    return false;
}

bool sideWithinLimit(std::uint16_t side) { return side <= kMaxPictureSide; }

}  // namespace

std::optional<std::vector<std::uint8_t>> readRegularFile(const std::string& path, std::size_t maxBytes) {
    Fd fd = openRegular(path, O_RDONLY);
    if (!fd) return std::nullopt;
    return readUpTo(fd.get(), maxBytes);
}

int renameFile(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()); }

bool writeFileAside(const std::string& path, std::string_view bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::optional<std::string> target = saveTarget(path);
    if (!target) return false;
    // A device or a FIFO is written into (a screenshot to /dev/stdout), never
    // replaced; one that would block (a FIFO nobody reads) fails.
    if (struct stat st {}; ::stat(target->c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) return false;
        Fd out(::open(target->c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        const bool ok = out && writeAll(out.get(), data, bytes.size());
        return out.close() && ok;
    }
    std::error_code ec;
    if (const fs::path folder = fs::path(*target).parent_path(); !folder.empty()) fs::create_directories(folder, ec);
    const std::string temporary = *target + ".part" + std::to_string(::getpid());
    Fd out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
    bool ok = out && writeAll(out.get(), data, bytes.size());
    ok = out.close() && ok;
    ok = ok && std::rename(temporary.c_str(), target->c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

void removeAbandonedTemporaries(const std::string& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::optional<pid_t> owner = temporaryOwner(name);
        if (!owner || *owner == ::getpid()) continue;
        if (::kill(*owner, 0) == 0 || errno != ESRCH) continue;  // still running, or not ours to judge
        if (fs::is_regular_file(fs::symlink_status(it->path(), ec))) fs::remove(it->path(), ec);
    }
}

bool replaceFileStart(const std::string& path, const std::vector<std::uint8_t>& bytes, const RenameStep& rename) {
    const std::optional<std::string> target = saveTarget(path);
    if (!target) return false;
    Fd old;
    mode_t mode = 0666;  // a new file: as the umask allows
    bool exists = false;
    if (!openOldFile(*target, old, mode, exists)) return false;
    removeAbandonedTemporaries(fs::path(*target).parent_path().string());

    std::string temporary;
    Fd out = createTemporary(*target, mode, temporary);
    if (!out) return false;
    bool ok = (!exists || ::fchmod(out.get(), mode) == 0) && writeAll(out.get(), bytes.data(), bytes.size()) &&
              (!exists || copyTail(old.get(), bytes.size(), out.get())) && ::fsync(out.get()) == 0;
    ok = out.close() && ok;
    ok = ok && rename(temporary, *target) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    if (Fd folder(::open(fs::path(*target).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); folder)
        ::fsync(folder.get());
    return true;
}

bool gifWithinLimits(const std::vector<std::uint8_t>& b) {
    constexpr std::size_t kHeader = 13;  // signature, version, screen descriptor
    if (b.size() < kHeader) return false;
    const std::string signature(b.begin(), b.begin() + 6);
    if (signature != "GIF87a" && signature != "GIF89a") return false;
    if (!sideWithinLimit(word(b, 6)) || !sideWithinLimit(word(b, 8))) return false;
    std::size_t at = kHeader;
    if (b[10] & 0x80) at += 3u << ((b[10] & 7) + 1);  // global colour table
    // Every image of the file, not only the screen the header declares:
    // a decoder sizes its picture from the image's own descriptor.
    while (at < b.size()) {
        const std::uint8_t introducer = b[at++];
        if (introducer == 0x3B) return true;  // trailer
        if (introducer == 0x21) {             // extension: label, then sub-blocks
            ++at;
            if (!skipSubBlocks(b, at)) return true;
            continue;
        }
        if (introducer != 0x2C) return false;  // a decoder might skip it and find more
        if (at + 9 > b.size()) return true;
        if (!sideWithinLimit(word(b, at + 4)) || !sideWithinLimit(word(b, at + 6))) return false;
        const std::uint8_t flags = b[at + 8];
        at += 9;
        if (flags & 0x80) at += 3u << ((flags & 7) + 1);  // local colour table
        ++at;                                            // LZW code size
        if (!skipSubBlocks(b, at)) return true;
    }
    return true;  // a truncated file: what it holds is within the limits
}

std::optional<DecodedPicture> decodePlayerPicture(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() > kMaxPictureBytes || !gifWithinLimits(bytes)) return std::nullopt;
    return decodeGif(bytes);
}

std::optional<DecodedPicture> loadPlayerPicture(const std::string& path) {
    const auto bytes = readRegularFile(path, kMaxPictureBytes + 1);
    if (!bytes) return std::nullopt;
    return decodePlayerPicture(*bytes);
}

bool regularFileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool deleteRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) && fs::remove(path, ec);
}

std::optional<std::string> findPlayerPicture(const std::string& dataFolder, const std::string& savesFolder,
                                             const std::string& name) {
    for (const std::string* folder : {&dataFolder, &savesFolder})
        if (auto p = findDataFile(*folder, name); p && loadPlayerPicture(*p)) return p;
    return std::nullopt;
}

}  // namespace pellam::platform
