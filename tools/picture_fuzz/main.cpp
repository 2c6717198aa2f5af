// pellam2_picture_fuzz: damaged copies of a few small pictures, read one
// after another as the game reads them: a GIF by the loader of the player's
// tree picture, an SVG by the art's checks and then, when they pass it, by
// the image library's rasteriser. Each copy takes one damage, or two to
// four (a byte changed, a bit flipped, a byte put in or taken out, a 16-bit
// field set to a size at or past a limit, a number of the text set to one at
// or past what a float holds, a stretching transform put in, a run
// repeated, the file cut, or the tail of another picture spliced on), drawn
// from a seeded generator, so a seed replays its run exactly. What decodes
// must be a picture within the limits; anything else must be refused. A
// crash (or a sanitizer's finding) leaves the input that caused it in
// --crash-file.
//
//   pellam2_picture_fuzz --corpus DIR [--mutations N] [--seed S] [--crash-file PATH]
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/common/player_files.h"
#include "platform/common/svg_checks.h"

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define PELLAM2_SANITIZER_CALLBACK 1
#endif

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// The input being decoded, for the crash handlers.
const Bytes* current = nullptr;
std::string crashFile = "picture-fuzz-crash.gif";

void keepCurrent() {
    if (!current) return;
    const int fd = ::open(crashFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    const ssize_t ignored = ::write(fd, current->data(), current->size());
    (void)ignored;
    ::close(fd);
    const char note[] = "picture fuzz: the input is kept in the crash file\n";
    const ssize_t ignored2 = ::write(2, note, sizeof note - 1);
    (void)ignored2;
}

extern "C" void onSignal(int sig) {
    keepCurrent();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

bool isSvg(const Bytes& b) {
    const std::string head(b.begin(), b.begin() + static_cast<long>(std::min<std::size_t>(b.size(), 256)));
    return head.find("<svg") != std::string::npos;
}

// One damaged picture read as the game reads its kind; false when it decoded
// to something outside the limits.
bool readAsTheGameDoes(const Bytes& input, bool svg, std::uint64_t& decoded) {
    if (svg) {
        const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
        if (!pellam::platform::svgWithinLimits(text)) return true;
        SDL_RWops* rw = SDL_RWFromConstMem(input.data(), static_cast<int>(input.size()));
        if (!rw) return true;  // nothing to read
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 48, 36);
        SDL_RWclose(rw);
        if (!s) return true;
        ++decoded;
        const bool within = s->w >= 1 && s->h >= 1 && s->w <= 49 && s->h <= 37;  // fitted, its aspect kept
        SDL_FreeSurface(s);
        return within;
    }
    const auto picture = pellam::platform::decodePlayerPicture(input);
    if (!picture) return true;
    ++decoded;
    return picture->width >= 1 && picture->height >= 1 && picture->width <= pellam::platform::kMaxPictureSide &&
           picture->height <= pellam::platform::kMaxPictureSide &&
           picture->argb.size() == static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height);
}

std::vector<Bytes> readCorpus(const std::string& folder) {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());  // the same order everywhere: a seed replays
    std::vector<Bytes> corpus;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return corpus;
}

class Mutator {
public:
    Mutator(std::uint64_t seed, const std::vector<Bytes>& corpus) : rng_(seed), corpus_(corpus) {}

    // A damaged copy, and which picture of the corpus it was made from.
    std::pair<Bytes, std::size_t> next() {
        const std::size_t from = below(corpus_.size());
        Bytes b = corpus_[from];
        const std::size_t damages = below(2) ? 1 : 2 + below(3);  // half of them a single damage
        for (std::size_t i = 0; i < damages; ++i) damage(b);
        return {b, from};
    }

private:
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(rng_() % n); }
    std::uint8_t anyByte() { return static_cast<std::uint8_t>(rng_()); }

    void damage(Bytes& b) {
        if (b.empty()) {
            b.push_back(anyByte());
            return;
        }
        const std::size_t at = below(b.size());
        switch (below(10)) {
            case 0: b[at] = anyByte(); break;
            case 1: b[at] ^= static_cast<std::uint8_t>(1u << below(8)); break;
            case 2: b.insert(b.begin() + static_cast<long>(at), anyByte()); break;
            case 3: b.erase(b.begin() + static_cast<long>(at)); break;
            case 4: {  // a width, height or position at the edges of what is allowed
                constexpr std::uint16_t kSizes[] = {0, 1, 255, 256, 1023, 1024, 1025, 0x7FFF, 0x8000, 0xFFFF};
                const std::uint16_t v = kSizes[below(std::size(kSizes))];
                b[at] = static_cast<std::uint8_t>(v & 0xFF);
                if (at + 1 < b.size()) b[at + 1] = static_cast<std::uint8_t>(v >> 8);
                break;
            }
            case 5: {  // a run repeated in place
                const std::size_t len = 1 + below(std::min<std::size_t>(64, b.size() - at));
                const Bytes run(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + len));
                b.insert(b.begin() + static_cast<long>(at), run.begin(), run.end());
                break;
            }
            case 6: b.resize(at); break;
            case 7: {  // a number of the text at an edge of what a float holds
                constexpr const char* kNumbers[] = {"1e308", "1e39",  "-1e39", "0e99999", "1e-40", "3.4e38",
                                                    "100001", "99999", "1e-3", "0.0009", "65536", "-0"};
                std::size_t from = at;
                while (from < b.size() && !std::isdigit(b[from])) ++from;
                std::size_t to = from;
                while (to < b.size() && (std::isdigit(b[to]) || b[to] == '.' || b[to] == 'e')) ++to;
                const std::string n = kNumbers[below(std::size(kNumbers))];
                b.erase(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(to));
                b.insert(b.begin() + static_cast<long>(from), n.begin(), n.end());
                break;
            }
            case 8: {  // a transform that stretches, inside an element
                constexpr const char* kTransforms[] = {" transform=\"scale(99999)\"", " transform=\"skewX(89.9999)\"",
                                                       " transform=\"matrix(9999 9999 0 1 0 0)\"",
                                                       " gradientTransform=\"scale(0.001 99999)\""};
                std::size_t tag = at;
                while (tag < b.size() && b[tag] != '<') ++tag;
                while (tag < b.size() && b[tag] != ' ' && b[tag] != '>') ++tag;
                const std::string t = kTransforms[below(std::size(kTransforms))];
                b.insert(b.begin() + static_cast<long>(std::min(tag, b.size())), t.begin(), t.end());
                break;
            }
            default: {  // the tail of another picture
                const Bytes& other = corpus_[below(corpus_.size())];
                const std::size_t from = below(other.size());
                b.resize(at);
                b.insert(b.end(), other.begin() + static_cast<long>(from), other.end());
                break;
            }
        }
    }

    std::mt19937_64 rng_;
    const std::vector<Bytes>& corpus_;
};

int usage() {
    std::cerr << "usage: pellam2_picture_fuzz --corpus DIR [--mutations N] [--seed S] [--crash-file PATH]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string corpusFolder;
    std::uint64_t mutations = 10000, seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i], value = argv[i + 1];
        if (arg == "--corpus") corpusFolder = value;
        else if (arg == "--mutations") mutations = std::stoull(value);
        else if (arg == "--seed") seed = std::stoull(value);
        else if (arg == "--crash-file") crashFile = value;
        else return usage();
    }
    if (corpusFolder.empty() || argc % 2 == 0) return usage();
    const std::vector<Bytes> corpus = readCorpus(corpusFolder);
    if (corpus.empty()) {
        std::cerr << "picture fuzz: no pictures in " << corpusFolder << '\n';
        return 2;
    }
#ifdef PELLAM2_SANITIZER_CALLBACK
    __sanitizer_set_death_callback(keepCurrent);
#endif
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, onSignal);

    Mutator mutator(seed, corpus);
    std::uint64_t decoded = 0, svgs = 0;
    for (std::uint64_t i = 0; i < mutations; ++i) {
        const auto [input, from] = mutator.next();
        current = &input;
        const bool svg = isSvg(corpus[from]);
        svgs += svg;
        if (!readAsTheGameDoes(input, svg, decoded)) {
            keepCurrent();
            std::cerr << "picture fuzz: mutation " << i << " decoded to a picture outside the limits\n";
            return 1;
        }
    }
    current = nullptr;
    std::cout << "picture fuzz: " << mutations << " damaged pictures (" << mutations - svgs << " GIF, " << svgs
              << " SVG) from " << corpus.size() << " (seed " << seed << "): " << decoded << " decoded, "
              << mutations - decoded << " refused, no crash\n";
    return 0;
}
