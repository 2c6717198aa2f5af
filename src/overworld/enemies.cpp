// The overworld's enemies: scouts, shooters and the spider walk on Timer2,
// shooters fire on Timer9, and bullets fly on Timer8.
//
// Every scan works on the grid in place, in increasing cell order: an enemy
// or bullet that went down or right lands on a cell the scan has still to
// reach and is met again, so it may move several times in one tick, while
// one that went up or left moves once. That is how the game has always
// played, and tests pin it.
#include "engine/engine.h"
#include "engine/int16.h"
#include "overworld/area_catalogue.h"
#include "overworld/game_screen.h"
#include "overworld/movement.h"
#include "state/game_state.h"

namespace pellam::overworld {

using engine::Grid;
using T = OverworldTiles;

namespace {

// The walkers, in the order a cell is tried; the spider leaps two cells sideways.
struct Walker {
    TileRef kind;
    bool leaps = false;
};
constexpr Walker kWalkers[] = {
    {&T::scout}, {{&T::shooter, 0}}, {&T::injscout}, {{&T::shooter, 1}}, {&T::spider, true},
};

// Shots: draw 0..3 fires that way, 4 holds fire.
struct Shot {
    int delta;
    TemplateId T::*bullet;
};
constexpr Shot kShots[] = {{1, &T::bullet_r}, {-1, &T::bullet_l}, {9, &T::bullet_b}, {-9, &T::bullet_t}};
constexpr int kShotDraws = 5;
constexpr int kFirstShooterCell = 9, kLastShooterCell = 62;
constexpr int kBulletLimit = 2;  // at most three count as in flight

// Bullets in the order a cell is tried, with the way each flies.
constexpr Shot kBullets[] = {{-9, &T::bullet_t}, {9, &T::bullet_b}, {-1, &T::bullet_l}, {1, &T::bullet_r}};

// Bullets in the top and bottom rows and in the side gates leave the grid,
// without being counted down.
bool leavesGrid(int i) { return i < 9 || i > 62 || i == kWestGate || i == kEastGate; }

}  // namespace

// A scout's bite or a bullet: the status tick turns HP 0 or below into death.
void GameScreen::hitHero() {
    engine::sub16(gs().HP, 10);
    engine().playSound("Sound/1bump.wav");
}

// Timer2's last step. A refused or blocked step, or a blow, ends the walk of
// every enemy after it in this tick.
void GameScreen::enemyWalk() {
    for (int i = 0; i < Grid::kCells; ++i) {
        const engine::Picture& here = grid.picture(i);
        if (!here) continue;
        const Walker* walker = nullptr;
        for (const Walker& w : kWalkers)
            if (here == templates.picture(w.kind.in(tiles))) {
                walker = &w;
                break;
            }
        if (!walker) continue;
        const Heading& way = kEnemyWays[engine().random().whole(4)];
        if (!kEnemyReach.allows(way, i)) return;
        const int next = i + way.delta;
        const bool sideways = way.delta == kLeft.delta || way.delta == kRight.delta;
        const int target = walker->leaps && sideways ? i + 2 * way.delta : next;
        if (next == PlayerCell) {
            hitHero();
            Timer8.start();
            return;
        }
        if (!grid.holds(target, tiles.img)) return;
        grid.clear(i);
        grid.place(target, walker->kind.in(tiles));
    }
}

// Timer9, every 700 ms, from the moment the screen exists.
void GameScreen::shootersFire() {
    for (int i = kFirstShooterCell; i <= kLastShooterCell; ++i) {
        if (!grid.holds(i, tiles.shooter[0]) && !grid.holds(i, tiles.shooter[1])) continue;
        if (BulletCount > kBulletLimit) return;
        const int draw = engine().random().whole(kShotDraws);
        if (draw >= static_cast<int>(std::size(kShots))) continue;
        const Shot& shot = kShots[draw];
        if (!grid.holds(i + shot.delta, tiles.img)) return;
        grid.place(i + shot.delta, tiles.*shot.bullet);
        engine::add16(BulletCount, 1);
        engine().playSound("Sound/1shoot.wav");
    }
}

// Timer8, every 250 ms once started. A burst ends the flight of every bullet
// after it in this tick.
void GameScreen::bulletsFly() {
    for (int i = 0; i < Grid::kCells; ++i) {
        const engine::Picture& here = grid.picture(i);
        if (!here) continue;
        for (const Shot& b : kBullets) {
            if (here != templates.picture(tiles.*b.bullet)) continue;
            if (leavesGrid(i)) {
                grid.clear(i);
                break;
            }
            const int n = i + b.delta;
            // A hero in a swing or power pose does not show `man`: the
            // bullet bursts on him harmlessly.
            if (grid.holds(n, tiles.man)) {
                grid.place(i, tiles.bullet_explode);
                hitHero();
            }
            if (!grid.holds(n, tiles.img)) {
                grid.place(i, tiles.bullet_explode);
                engine::sub16(BulletCount, 1);
                return;
            }
            grid.clear(i);
            grid.place(n, tiles.*b.bullet);
            break;
        }
    }
}

}  // namespace pellam::overworld
