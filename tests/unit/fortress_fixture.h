#pragma once
// A whole game with Angler's fortress shown over area 72, four bombs held.
#include <initializer_list>
#include <string>

#include "dungeon_fixture.h"
#include "dungeons/angler_fortress.h"
#include "engine/keys.h"

namespace pellam::test {

struct InTheFortress : InADungeon<dungeons::AnglerFortress> {
    InTheFortress()
        : InADungeon([](Game& built) -> dungeons::AnglerFortress& {
              return dynamic_cast<dungeons::AnglerFortress&>(*built.engine().find("frmAngler"));
          }) {
        s.BombCount = 4;
        g.AreaNumber = 72;
        g.PlayerCell = 58;
        g.room();
        enter();
    }
    // One main tick, with the Dark Ones' blink drawn not to happen.
    void tick() {
        e.random().force(0.0);
        e.advance(250);
    }
    // One tick of Angler's: the two main ticks' blinks drawn away, then
    // five spells on the cells given (a wall, cell 0, for those not given),
    // `hurt` the damage draw (0..14) of every spell that lands beside the hero.
    void anglerTick(std::initializer_list<int> spells = {}, int hurt = 0) {
        e.random().force(0.0);
        e.random().force(0.0);
        int cast = 0;
        for (int c : spells) {
            e.random().force((c + 0.5) / 62);
            const bool beside = t.HeroCell == c - 1 || t.HeroCell == c + 1 || t.HeroCell == c - 9 || t.HeroCell == c + 9;
            const bool free = t.grid.holds(c, t.tiles.img) || t.grid.holds(c, t.Magic);
            if (beside && free) e.random().force((hurt + 0.5) / 15);
            ++cast;
        }
        for (; cast < 5; ++cast) e.random().force(0.5 / 62);
        e.advance(500);
    }
    // Swings on the `k` side: the key sets Facing, then a swing.
    void strike(int k) {
        press(k);
        press(engine::key::Space);
    }
    // How many transcript lines since the last forget() equal `line`.
    int times(const std::string& line) {
        saw("");
        int n = 0;
        for (const std::string& l : heard) n += l == line;
        return n;
    }
};

}  // namespace pellam::test
