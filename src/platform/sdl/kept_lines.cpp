/*
 * Loads saved font answers from lines.txt into maps when constructed, serves lookups from them,
 * and writes them back on save. The stamp map ties it together: each keeping method stamps the
 * font file first and keeps nothing when there is no stamp, and reading back drops answers whose
 * file no longer matches its stamp. Pictures live apart in the RasterStore under a key that
 * contains the stamp, so a changed font file misses there instead of matching an old picture.
 */
#include "platform/sdl/kept_lines.h"

#include <SDL_ttf.h>

#include <charconv>
#include <filesystem>
#include <sstream>
#include <vector>

#include "platform/common/player_files.h"

namespace pellam::sdl {

namespace fs = std::filesystem;

namespace {
// The first line: a file written by another way of drawing text is not read.
const std::string kHeader = "pellam2 kept lines 1 SDL_ttf " + std::to_string(SDL_TTF_MAJOR_VERSION) + "." +
                            std::to_string(SDL_TTF_MINOR_VERSION) + "." + std::to_string(SDL_TTF_PATCHLEVEL);
constexpr std::size_t kMostBytes = 1u << 20;
constexpr int kLargest = 1 << 16;  // pixels: no line or face is this large

// Fields are separated by tabs, lines by newlines: both are escaped in text.
std::string escaped(const std::string& s) {
    // The backslash is escaped too, or a text holding a real backslash followed by t would come
    // back as a tab. With no raw tab or newline left in the text, a line can be split into fields
    // before its fields are unescaped.
    std::string out;
    for (char c : s) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

std::string unescaped(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A lone backslash at the very end has nothing to combine with and is kept as it is. After
        // any other one, a character that is not t, n or r stands for itself, which is how a
        // doubled backslash becomes a single one.
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char c = s[++i];
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
}

std::vector<std::string> fieldsOf(const std::string& line) {
    // A line with n tabs gives n + 1 fields, empty ones included. So even an empty line yields one
    // field, and the reader can look at f[0] without a check; an empty text at the end of a size
    // line still counts as its seventh field.
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

// A whole number in [0, kLargest], or nullopt.
std::optional<int> number(const std::string& s) {
    int v = -1;
    // from_chars stops at the first character that is not part of the number, so the test on end
    // is what turns "12x" away. An empty field fails through ec, and 70000 fails because it is
    // over 65536.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < 0 || v > kLargest) return std::nullopt;
    return v;
}

std::optional<FaceKey> faceOf(const std::string& file, const std::string& size, const std::string& style) {
    auto px = number(size), st = number(style);
    if (file.empty() || !px || !st) return std::nullopt;
    return FaceKey{file, *px, *st};
}

// The order must match what faceOf is given in read(). The same fields go into the picture key, so
// a change of format here also makes the pictures already kept unfindable.
std::string faceFields(const FaceKey& f) {
    return escaped(f.file) + '\t' + std::to_string(f.pixelSize) + '\t' + std::to_string(f.style);
}
}  // namespace

std::string fileStamp(const std::string& path) {
    // The error_code overloads report a missing or unreadable file without throwing. Stamps are
    // compared just for equality, so the clock's epoch and unit do not matter.
    std::error_code ec;
    const auto length = fs::file_size(path, ec);
    if (ec) return "";
    const auto time = fs::last_write_time(path, ec);
    if (ec) return "";
    return std::to_string(length) + ":" + std::to_string(time.time_since_epoch().count());
}

// pictures_ is built from folder_, not from the parameter, which has been moved from by then. This
// needs folder_ to stay declared before pictures_ in the class.
KeptLines::KeptLines(std::string folder)
    : folder_(std::move(folder)), pictures_(folder_.empty() ? "" : folder_ + "/lines") {
    read();
}

void KeptLines::read() {
    if (folder_.empty()) return;
    const auto bytes = platform::readRegularFile(folder_ + "/lines.txt", kMostBytes);
    if (!bytes) return;
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    std::string line;
    // A file with another header leaves the maps empty and changed_ false, so it stays on disk
    // until something new is kept and saved.
    if (!std::getline(in, line) || line != kHeader) return;
    // Answers about a font file are taken only while the file is the one they were about.
    auto current = [&](const std::string& file) {
        auto it = stamps_.find(file);
        return it != stamps_.end() && !it->second.empty() && it->second == fileStamp(file);
    };
    // Each font file is checked against the disk once per read, and the first verdict stands. A
    // font line must therefore come before the lines that depend on it: a size line met earlier
    // would mark its file unusable for the rest of the read. save() writes the font lines first
    // for this reason.
    std::map<std::string, bool> unchanged;
    auto usable = [&](const std::string& file) {
        auto it = unchanged.find(file);
        if (it == unchanged.end()) it = unchanged.emplace(file, current(file)).first;
        return it->second;
    };
    while (std::getline(in, line)) {
        // A line with an unknown tag, the wrong number of fields or a bad number is skipped, and
        // reading goes on with the next.
        const std::vector<std::string> f = fieldsOf(line);
        if (f[0] == "font" && f.size() == 3) {
            stamps_[unescaped(f[1])] = f[2];
        } else if (f[0] == "file" && f.size() == 3) {
            if (usable(unescaped(f[2]))) files_[unescaped(f[1])] = unescaped(f[2]);
        } else if (f[0] == "size" && f.size() == 7) {
            auto face = faceOf(unescaped(f[1]), f[2], f[3]);
            auto w = number(f[4]), h = number(f[5]);
            if (face && w && h && usable(face->file)) sizes_[{*face, unescaped(f[6])}] = SDL_Point{*w, *h};
        } else if (f[0] == "height" && f.size() == 5) {
            auto face = faceOf(unescaped(f[1]), f[2], f[3]);
            auto h = number(f[4]);
            if (face && h && usable(face->file)) heights_[*face] = *h;
        }
    }
    // Only the stamps of files still as they were stay.
    std::erase_if(stamps_, [&](const auto& entry) { return !usable(entry.first); });
}

void KeptLines::save() const {
    if (folder_.empty() || !changed_) return;
    std::ostringstream out;
    out << kHeader << '\n';
    for (const auto& [file, stamp] : stamps_) out << "font\t" << escaped(file) << '\t' << stamp << '\n';
    for (const auto& [font, file] : files_) out << "file\t" << escaped(font) << '\t' << escaped(file) << '\n';
    for (const auto& [key, size] : sizes_)
        out << "size\t" << faceFields(key.first) << '\t' << size.x << '\t' << size.y << '\t' << escaped(key.second)
            << '\n';
    for (const auto& [face, h] : heights_) out << "height\t" << faceFields(face) << '\t' << h << '\n';
    platform::writeFileAside(folder_ + "/lines.txt", out.str());
}

void KeptLines::clear() {
    // With the flag set, the next save replaces the file by one holding just the header, unless
    // more is kept before then. The picture store is not emptied, but without a stamp picture()
    // finds nothing in it.
    changed_ = true;
    stamps_.clear();
    files_.clear();
    sizes_.clear();
    heights_.clear();
}

const std::string& KeptLines::stampOf(const std::string& file) {
    // The stamp is taken at the first request and then reused, so a file that changes while the
    // program runs keeps its old stamp until clear(). An empty stamp is remembered as well, which
    // spares asking the disk again about an unreadable file.
    auto it = stamps_.find(file);
    if (it == stamps_.end()) it = stamps_.emplace(file, fileStamp(file)).first;
    return it->second;
}

std::optional<std::string> KeptLines::file(const std::string& fontKey) const {
    auto it = files_.find(fontKey);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

std::optional<SDL_Point> KeptLines::size(const FaceKey& face, const std::string& text) const {
    auto it = sizes_.find({face, text});
    if (it == sizes_.end()) return std::nullopt;
    return it->second;
}

std::optional<int> KeptLines::lineHeight(const FaceKey& face) const {
    auto it = heights_.find(face);
    if (it == heights_.end()) return std::nullopt;
    return it->second;
}

std::string KeptLines::pictureKey(const FaceKey& face, SDL_Color color, const std::string& text) const {
    // This only looks the stamp up, being const: a face whose file has not been stamped yet gets
    // "", which the callers take as nothing to find or keep. The text goes last in the key because
    // it is not escaped and may hold newlines of its own.
    auto it = stamps_.find(face.file);
    if (it == stamps_.end() || it->second.empty()) return "";
    return "line\n" + faceFields(face) + '\n' + it->second + '\n' + std::to_string(color.r) + ',' +
           std::to_string(color.g) + ',' + std::to_string(color.b) + ',' + std::to_string(color.a) + '\n' + text;
}

SDL_Surface* KeptLines::picture(const FaceKey& face, SDL_Color color, const std::string& text) const {
    const std::string key = pictureKey(face, color, text);
    return key.empty() ? nullptr : pictures_.find(key);
}

void KeptLines::keepFile(const std::string& fontKey, const std::string& file) {
    if (file.empty() || stampOf(file).empty()) return;
    files_[fontKey] = file;
    changed_ = true;
}

void KeptLines::keepSize(const FaceKey& face, const std::string& text, SDL_Point size) {
    // A size whose file has no identity could not be checked at the next start, so it is not kept.
    if (stampOf(face.file).empty()) return;
    sizes_[{face, text}] = size;
    changed_ = true;
}

void KeptLines::keepLineHeight(const FaceKey& face, int height) {
    if (stampOf(face.file).empty()) return;
    heights_[face] = height;
    changed_ = true;
}

void KeptLines::keepPicture(const FaceKey& face, SDL_Color color, const std::string& text, const SDL_Surface* picture) {
    // Called for its side effect: it puts the stamp in the map, where pictureKey looks for it.
    stampOf(face.file);
    const std::string key = pictureKey(face, color, text);
    if (!key.empty()) pictures_.keep(key, picture);
}

}  // namespace pellam::sdl
