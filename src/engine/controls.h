#pragma once
// What a screen shows, described as data: both hosts read this one
// description, so what the desktop draws and what a scenario can click are
// the same thing. All positions and sizes are twips.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/picture.h"

namespace pellam::engine {

struct Font {
    std::string name = "MS Sans Serif";
    double points = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const Font&, const Font&) = default;
};

enum class DrawMode { Copy, NotXor };

// One step of drawing on a surface that keeps its image. Coordinates are in
// the surface's own units (see DrawSurface::unitTwips).
struct DrawOp {
    enum class Kind { Clear, Sprite, Fill, Text };
    Kind kind = Kind::Clear;
    Color color{};
    DrawMode mode = DrawMode::Copy;
    Rect rect{};         // Fill: the rectangle; Sprite: the source rectangle within the art
    Point at{};          // Sprite, Text: where it goes
    std::string art;     // Sprite: the artwork key (a sprite and its mask draw as one)
    std::string text;    // Text
    Font font;           // Text
};

struct DrawSurface {
    int unitTwips = 1;  // 15 for a surface measured in pixels
    std::vector<DrawOp> ops;

    void clear(Color c) {
        ops.clear();
        ops.push_back({.kind = DrawOp::Kind::Clear, .color = c});
    }
    void sprite(const std::string& art, Rect source, Point at) {
        ops.push_back({.kind = DrawOp::Kind::Sprite, .rect = source, .at = at, .art = art});
    }
    void fill(Rect r, Color c, DrawMode mode = DrawMode::Copy) {
        ops.push_back({.kind = DrawOp::Kind::Fill, .color = c, .mode = mode, .rect = r});
    }
    void text(Point at, const std::string& s, Color c, const Font& f) {
        ops.push_back({.kind = DrawOp::Kind::Text, .color = c, .at = at, .text = s, .font = f});
    }
};

// Grid marks where the screen's grid of cells lies in the drawing order.
enum class ControlKind { Label, Button, Shape, Image, Surface, TextBox, Grid };
enum class Align { Left, Center, Right };

struct Control {
    std::string name;
    ControlKind kind = ControlKind::Label;
    Rect rect{};
    bool visible = true;
    std::string caption;  // label, button or text box text
    std::string tooltip;
    Color fore{0, 0, 0};
    Color back{192, 192, 192};
    bool transparent = false;  // label without background
    bool filled = true;        // shape: filled with `back`
    bool border = false;       // thin border around an image or text box
    Font font;
    Align align = Align::Left;
    bool autoSize = false;     // label sized to its text
    bool isDefault = false;    // button pressed by Enter
    bool isCancel = false;     // button pressed by Esc
    bool scrollBars = false;   // text box with a vertical scroll bar
    Picture picture;           // image
    DrawSurface surface;       // surface (and picture boxes that keep a drawing)
    std::function<void()> onClick;
    std::function<void()> onDoubleClick;  // after the second click's onClick
};

struct MenuItem {
    std::string name;
    std::string caption;   // "&" marks the access letter; "-" is a separator
    std::string shortcut;  // "F2", "Ctrl+Z" or empty
    bool visible = true;
    bool enabled = true;
    std::vector<MenuItem> items;
    std::function<void()> onClick;

    bool separator() const { return caption == "-"; }
};

// The caption as drawn: "&" marks dropped ("&&" is a plain "&"); the index
// of the access letter in the result goes to accessIndex (-1 when none).
std::string shownCaption(const std::string& caption, int* accessIndex = nullptr);

// The caption as a player names it: as drawn, without a trailing "...".
std::string plainCaption(const std::string& caption);

struct WindowLook {
    int width = 0;  // twips, outer size
    int height = 0;
    std::string caption;
    Color back{192, 192, 192};
    bool titleBar = true;  // caption, close box
};

}  // namespace pellam::engine
