#pragma once
// Pictures, templates and the play grid.
//
// A picture is a shared object; what a cell "holds" is decided by comparing
// picture objects by identity, never by name or artwork. A template is a named
// holder of a picture that can be re-pointed to another template's picture.
#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cells.h"
#include "engine/geometry.h"

namespace pellam::engine {

struct PictureObject {
    std::string origin;  // the template the picture was made for (dumps write "~origin")
    std::string art;     // artwork key "screen/name" under the art folder, or a loaded file's path
    bool fromFile = false;
    // The animation the picture is a frame of, or -1: the grid keeps the
    // cells that show each animation's frames (Grid::framesOf).
    int animation = -1;
};
using Picture = std::shared_ptr<const PictureObject>;

// A new picture object drawn with the artwork `art`, made for `origin`.
inline Picture makePicture(std::string origin, std::string art, bool fromFile = false) {
    return std::make_shared<const PictureObject>(PictureObject{std::move(origin), std::move(art), fromFile});
}

// The animations a template set may declare.
inline constexpr int kAnimations = 8;

struct TemplateId {
    int index = -1;
    friend bool operator==(TemplateId, TemplateId) = default;
};

class TemplateSet {
public:
    // Declares a template with a picture object of its own. An empty art key
    // declares a template without a picture (empty floor).
    TemplateId add(std::string name, std::string art);
    // Declares templates name(0)..name(count-1) with art "art_0".. "art_{n-1}".
    std::vector<TemplateId> addFamily(const std::string& name, const std::string& art, int count);
    // A family whose pictures are the frames of one animation; more than
    // kAnimations of them throw std::logic_error.
    std::vector<TemplateId> addAnimation(const std::string& name, const std::string& art, int count);

    // By reference: comparing a cell with a kind costs no reference count.
    const Picture& picture(TemplateId id) const { return templates_.at(id.index).picture; }
    const std::string& name(TemplateId id) const { return templates_.at(id.index).name; }
    std::optional<TemplateId> find(std::string_view name) const;
    int size() const { return static_cast<int>(templates_.size()); }

    // a takes b's current picture object: from now on they are the same kind.
    void repoint(TemplateId a, TemplateId b) { setPicture(a, picture(b)); }
    void setPicture(TemplateId id, Picture p) { templates_.at(id.index).picture = std::move(p); }

    // Template names whose current picture is p, sorted by byte order.
    std::vector<std::string> namesShowing(const Picture& p) const;

    // Gives every template back its design-time picture (a screen's load step).
    void resetToDesign();

    // Every design-time picture, for the check that all artwork exists.
    std::vector<Picture> designPictures() const;

private:
    struct Entry {
        std::string name;
        Picture picture;
        Picture design;
    };
    TemplateId add(std::string name, std::string art, int animation);
    std::vector<TemplateId> addFamily(const std::string& name, const std::string& art, int count, int animation);

    std::vector<Entry> templates_;
    int animations_ = 0;
};

// The 9 x 8 grid of picture cells of every play screen.
class Grid {
public:
    static constexpr int kColumns = 9;
    static constexpr int kRows = 8;
    static constexpr int kCells = kColumns * kRows;
    static constexpr int kCellSize = 615;   // twips
    static constexpr int kCellPitch = 600;  // twips; neighbours overlap by 15

    explicit Grid(TemplateSet& templates) : templates_(templates) {}

    // Cell numbers outside 0..71 are off the grid: reading one finds nothing
    // (not even empty floor, so nobody steps there) and writing one does nothing.
    void place(int cell, TemplateId kind) {
        if (inRange(cell)) show(cell, templates_.picture(kind));
    }
    // A layout row: its kind on every one of its cells.
    void put(const Put<TemplateId>& row) {
        for (int c : row.cells) place(c, row.kind);
    }
    // Layout rows in their order, a later row over an earlier one.
    void put(std::span<const Put<TemplateId>> rows) {
        for (const Put<TemplateId>& row : rows) put(row);
    }
    void put(std::initializer_list<Put<TemplateId>> rows) { put(std::span(rows.begin(), rows.size())); }
    bool holds(int cell, TemplateId kind) const { return inRange(cell) && cells_[cell] == templates_.picture(kind); }
    // How many cells show the kind's picture, and the first of them (-1: none).
    int count(TemplateId kind) const;
    int find(TemplateId kind) const;
    // Every cell showing `from` shows `to` instead, or nothing.
    void replaceEvery(TemplateId from, TemplateId to);
    void clearEvery(TemplateId kind);
    void clear(int cell) {
        if (inRange(cell)) show(cell, nullptr);
    }
    void clearAll();
    // The cells showing a frame of the animation, so that its step need not
    // look at every cell.
    const Cells& framesOf(int animation) const { return frames_.at(animation); }
    // Off the grid: no picture.
    const Picture& picture(int cell) const { return inRange(cell) ? cells_[cell] : kNoPicture; }

    bool visible(int cell) const { return inRange(cell) && visible_[cell]; }
    void setVisible(int cell, bool on) {
        if (inRange(cell)) visible_[cell] = on;
    }

    Point origin() const { return origin_; }
    void setOrigin(Point p) { origin_ = p; }
    Rect cellRect(int cell) const {
        return {origin_.x + kCellPitch * (cell % kColumns), origin_.y + kCellPitch * (cell / kColumns), kCellSize,
                kCellSize};
    }
    static bool inRange(int cell) { return cell >= 0 && cell < kCells; }

    // Design-time pictures of the cells (interiors); a load gives them back.
    void setDesign(int cell, TemplateId kind) {
        if (inRange(cell)) design_[cell] = templates_.picture(kind);
    }
    void resetToDesign();

private:
    void show(int cell, const Picture& p) {
        if (const PictureObject* was = cells_[cell].get(); was && was->animation >= 0)
            frames_[was->animation].set(cell, false);
        cells_[cell] = p;
        if (p && p->animation >= 0) frames_[p->animation].set(cell, true);
    }

    static inline const Picture kNoPicture{};
    TemplateSet& templates_;
    std::array<Picture, kCells> cells_{};
    std::array<Cells, kAnimations> frames_{};
    std::array<Picture, kCells> design_{};
    std::array<bool, kCells> visible_ = makeVisible();
    Point origin_{240, 240};
    static std::array<bool, kCells> makeVisible() {
        std::array<bool, kCells> v{};
        v.fill(true);
        return v;
    }
};

}  // namespace pellam::engine
