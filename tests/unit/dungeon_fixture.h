#pragma once
// A whole game with one dungeon screen shown over the overworld, for tests of
// a dungeon: the hero placed in a room, keys pressed, cells looked at.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/picture.h"
#include "overworld_fixture.h"

namespace pellam::test {

// A whole game whose keys a test presses, for any dungeon screen.
struct DungeonKeys : OnTheOverworld {
    engine::Engine& e = game.engine();
    void press(int k) {
        e.keyDown(k, 0);
        e.keyUp(k, 0);
    }
};

template <class Dungeon>
struct InADungeon : DungeonKeys {
    Dungeon& t;

    // `screen` finds the dungeon in the game, once the game is built.
    explicit InADungeon(Dungeon& (*screen)(Game&)) : t(screen(game)) {}

    // The overworld hidden and the dungeon shown, as its door does.
    void enter() {
        e.hide(g);
        e.show(t);
    }
    // The hero on `cell` of `room`, laid out afresh.
    void at(int room, int cell) {
        t.RoomNumber = static_cast<std::int16_t>(room);
        t.HeroCell = static_cast<std::int16_t>(cell);
        t.room();
    }
    // The transcript since the last forget(), and whether a line of it holds `part`.
    std::vector<std::string> heard;
    void forget() {
        rec.lines();
        heard.clear();
    }
    bool saw(const std::string& part) {
        for (const std::string& l : rec.lines()) heard.push_back(l);
        return std::any_of(heard.begin(), heard.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
    }
    // An arrow key pressed on `cell` of `room`, and the room and cell the
    // hero ends up in.
    struct Passage {
        int room, cell, k, wantRoom, wantCell;
    };
    void expectPassages(std::initializer_list<Passage> cases) {
        for (const Passage& c : cases) {
            at(c.room, c.cell);
            press(c.k);
            EXPECT_EQ(t.RoomNumber, c.wantRoom) << c.room << " " << c.cell;
            EXPECT_EQ(t.HeroCell, c.wantCell) << c.room << " " << c.cell;
        }
    }
    bool holds(int cell, engine::TemplateId kind) const { return t.grid.holds(cell, kind); }
    bool floor(int cell) const { return holds(cell, t.tiles.img); }
    // How many cells show `kind`.
    int count(engine::TemplateId kind) const { return t.grid.count(kind); }
};

}  // namespace pellam::test
