#pragma once
// The tile kinds of the overworld grid: one template each. A cell holds a
// kind when it shows the kind's current picture (see engine/picture.h).
#include <vector>

#include "engine/picture.h"

namespace pellam::overworld {

using engine::TemplateId;

struct OverworldTiles {
    explicit OverworldTiles(engine::TemplateSet& set);

    TemplateId img, man, block, palm, pine, granite, wall, boulder, broken, rock;
    TemplateId steps, treesteps, D_btmdoor, bottombrikdoor, debris, bamf1, weirdstair, pit, iced;
    TemplateId cliffup, cliffdown, DEADTREE, plant, bush, tombstone, statue, sign, cardslot;
    TemplateId brick, topbrikdoor, leftceil, centerceil, rightceil, bardoor, D_topwall, D_btmwall, D_topdoor;
    TemplateId ltree, midtree, rtree, heart, IDCard, IDCardTree, spider;
    TemplateId oldman, Leonard, gordon, chick, baby, punk, piggut, scott, brindo, quillon, Cryptmag, jelly, sicko;
    TemplateId bootleg, scout, injscout, bullet_l, bullet_r, bullet_t, bullet_b, bullet_explode, WimbleyFollow;
    std::vector<TemplateId> pellam, H2o, lava, burnin, Flower, cash, boat, Water_Boat, shooter, explode;
};

// A tile kind named by its member of OverworldTiles (a family member by its
// index), so tables of kinds can be written before any tile set exists.
struct TileRef {
    TemplateId OverworldTiles::*one = nullptr;
    std::vector<TemplateId> OverworldTiles::*family = nullptr;
    int index = 0;
    constexpr TileRef(TemplateId OverworldTiles::*m) : one(m) {}  // NOLINT(google-explicit-constructor): table rows
    constexpr TileRef(std::vector<TemplateId> OverworldTiles::*f, int i) : family(f), index(i) {}
    TemplateId in(const OverworldTiles& t) const { return one ? t.*one : (t.*family).at(index); }
};

}  // namespace pellam::overworld
