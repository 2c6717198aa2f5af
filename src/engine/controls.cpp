/*
 * Strips the '&' access-key marks from captions: "&Save && E&xit" shows as "Save & Exit" with
 * access index 0, the first mark winning.
 */
#include "engine/controls.h"

namespace pellam::engine {

std::string shownCaption(const std::string& caption, int* accessIndex) {
    std::string out;
    if (accessIndex) *accessIndex = -1;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // A lone '&' at the very end has nothing to mark and stays as text.
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
            if (caption[i] != '&' && accessIndex && *accessIndex < 0) *accessIndex = static_cast<int>(out.size());
        }
        out += caption[i];
    }
    return out;
}

std::string plainCaption(const std::string& caption) {
    std::string out = shownCaption(caption);
    if (out.size() >= 3 && out.compare(out.size() - 3, 3, "...") == 0) out.resize(out.size() - 3);
    return out;
}

}  // namespace pellam::engine
