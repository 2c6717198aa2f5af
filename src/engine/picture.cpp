/*
 * Builds the list of named templates and puts templates and grid cells back to their design
 * pictures. Each template keeps its current picture beside the design one, so repointing it never
 * loses the original.
 */
#include "engine/picture.h"

#include <algorithm>

namespace pellam::engine {

TemplateId TemplateSet::add(std::string name, std::string art) {
    Picture p;
    if (!art.empty()) p = makePicture(name, std::move(art));
    // Both fields share one picture object, so a reset restores the same identity that cells are
    // compared by. Entries are only appended, which keeps every index handed out valid.
    templates_.push_back({std::move(name), p, p});
    return TemplateId{static_cast<int>(templates_.size()) - 1};
}

std::vector<TemplateId> TemplateSet::addFamily(const std::string& name, const std::string& art, int count) {
    std::vector<TemplateId> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(add(name + "(" + std::to_string(i) + ")", art + "_" + std::to_string(i)));
    return ids;
}

std::optional<TemplateId> TemplateSet::find(std::string_view name) const {
    for (std::size_t i = 0; i < templates_.size(); ++i)
        if (templates_[i].name == name) return TemplateId{static_cast<int>(i)};
    return std::nullopt;
}

std::vector<std::string> TemplateSet::namesShowing(const Picture& p) const {
    std::vector<std::string> names;
    for (const Entry& e : templates_)
        if (e.picture == p) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
}

void TemplateSet::resetToDesign() {
    for (Entry& e : templates_) e.picture = e.design;
}

std::vector<Picture> TemplateSet::designPictures() const {
    std::vector<Picture> out;
    for (const Entry& e : templates_)
        if (e.design) out.push_back(e.design);
    return out;
}

void Grid::clearAll() { cells_.fill(nullptr); }

void Grid::resetToDesign() {
    // Copies pointers, not pictures; clearAll leaves design_ and visible_ alone, so this still
    // works after it.
    cells_ = design_;
    visible_.fill(true);
}

}  // namespace pellam::engine
