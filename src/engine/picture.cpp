/*
 * Keeps named templates and the grid cells that show their pictures, matching the two by picture
 * identity. A template entry holds a current picture, which can be re-pointed, and a design one
 * for resets. Cells keep the picture itself, so re-pointing a template leaves the cells unchanged
 * but alters which of them match it.
 */
#include "engine/picture.h"

#include <algorithm>
#include <stdexcept>

namespace pellam::engine {

TemplateId TemplateSet::add(std::string name, std::string art) { return add(std::move(name), std::move(art), -1); }

TemplateId TemplateSet::add(std::string name, std::string art, int animation) {
    Picture p;
    if (!art.empty())
        p = std::make_shared<const PictureObject>(
            PictureObject{.origin = name, .art = std::move(art), .animation = animation});
    // Both pointers start on the same object; an empty art key leaves both null.
    templates_.push_back({std::move(name), p, p});
    return TemplateId{static_cast<int>(templates_.size()) - 1};
}

std::vector<TemplateId> TemplateSet::addFamily(const std::string& name, const std::string& art, int count) {
    return addFamily(name, art, count, -1);
}

std::vector<TemplateId> TemplateSet::addAnimation(const std::string& name, const std::string& art, int count) {
    // Checked before any template is added; numbers run 0 to 7 because they index the grid's
    // frames_.
    if (animations_ == kAnimations) throw std::logic_error("too many animations: " + name);
    return addFamily(name, art, count, animations_++);
}

std::vector<TemplateId> TemplateSet::addFamily(const std::string& name, const std::string& art, int count,
                                               int animation) {
    std::vector<TemplateId> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(add(name + "(" + std::to_string(i) + ")", art + "_" + std::to_string(i), animation));
    return ids;
}

std::optional<TemplateId> TemplateSet::find(std::string_view name) const {
    for (std::size_t i = 0; i < templates_.size(); ++i)
        if (templates_[i].name == name) return TemplateId{static_cast<int>(i)};
    return std::nullopt;
}

// A null p lists the templates that have no picture.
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

// A kind without a picture counts the empty cells.
int Grid::count(TemplateId kind) const {
    const Picture& p = templates_.picture(kind);
    return static_cast<int>(std::count(cells_.begin(), cells_.end(), p));
}

int Grid::find(TemplateId kind) const {
    for (int c = 0; c < kCells; ++c)
        if (holds(c, kind)) return c;
    return -1;
}

// Goes through place, so frames_ follows when either picture is an animation frame.
void Grid::replaceEvery(TemplateId from, TemplateId to) {
    for (int c = 0; c < kCells; ++c)
        if (holds(c, from)) place(c, to);
}

void Grid::clearEvery(TemplateId kind) {
    for (int c = 0; c < kCells; ++c)
        if (holds(c, kind)) clear(c);
}

// Bypasses show, so frames_ must be emptied here too; visibility stays as it was.
void Grid::clearAll() {
    cells_.fill(nullptr);
    frames_.fill({});
}

// Cells without a design picture become empty.
void Grid::resetToDesign() {
    for (int c = 0; c < kCells; ++c) show(c, design_[c]);
    visible_.fill(true);
}

}  // namespace pellam::engine
