// pellam2_picture_fuzz: damaged copies of a few small pictures, decoded one
// after another by the loader of the player's tree picture. Each copy takes
// one damage, or two to four (a byte changed, a bit flipped, a byte put in or taken
// out, a 16-bit field set to a size at or past a limit, a run repeated, the
// file cut, or the tail of another picture spliced on), drawn from a seeded
// generator, so a seed replays its run exactly. What decodes must be a
// picture within the limits; anything else must be refused. A crash (or a
// sanitizer's finding) leaves the input that caused it in --crash-file.
//
//   pellam2_picture_fuzz --corpus DIR [--mutations N] [--seed S] [--crash-file PATH]
#include <fcntl.h>
#include <unistd.h>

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

#include "platform/common/player_files.h"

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

    Bytes next() {
        Bytes b = corpus_[below(corpus_.size())];
        const std::size_t damages = below(2) ? 1 : 2 + below(3);  // half of them a single damage
        for (std::size_t i = 0; i < damages; ++i) damage(b);
        return b;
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
        switch (below(8)) {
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
    std::uint64_t decoded = 0;
    for (std::uint64_t i = 0; i < mutations; ++i) {
        const Bytes input = mutator.next();
        current = &input;
        const auto picture = pellam::platform::decodePlayerPicture(input);
        if (!picture) continue;
        ++decoded;
        const bool within = picture->width >= 1 && picture->height >= 1 &&
                            picture->width <= pellam::platform::kMaxPictureSide &&
                            picture->height <= pellam::platform::kMaxPictureSide &&
                            picture->argb.size() == static_cast<std::size_t>(picture->width) *
                                                        static_cast<std::size_t>(picture->height);
        if (!within) {
            keepCurrent();
            std::cerr << "picture fuzz: mutation " << i << " decoded to " << picture->width << " x "
                      << picture->height << " (" << picture->argb.size() << " pixels)\n";
            return 1;
        }
    }
    current = nullptr;
    std::cout << "picture fuzz: " << mutations << " damaged pictures from " << corpus.size() << " (seed " << seed
              << "): " << decoded << " decoded, " << mutations - decoded << " refused, no crash\n";
    return 0;
}
