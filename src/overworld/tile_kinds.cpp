/*
 * Fills the overworld's table of tile kinds by registering each one in the engine's template set
 * and keeping the id it hands back. A kind's name doubles as its picture's path under frmgame/, so
 * renaming one here also changes the picture it asks for. Other code reaches the kinds through
 * these ids, either directly or through the TileRef rows of the swap tables.
 */
#include "overworld/tile_kinds.h"

#include <string>

namespace pellam::overworld {

namespace {
struct Maker {
    engine::TemplateSet& set;
    TemplateId operator()(const std::string& name) { return set.add(name, "frmgame/" + name); }
    std::vector<TemplateId> family(const std::string& name, int count) {
        return set.addFamily(name, "frmgame/" + name, count);
    }
    // The frames the timers' animations step through (timer_scans.h).
    std::vector<TemplateId> frames(const std::string& name, int count) {
        return set.addAnimation(name, "frmgame/" + name, count);
    }
};
}  // namespace

OverworldTiles::OverworldTiles(engine::TemplateSet& set) {
    Maker t{set};
    // The jelly's walk tests the next cell against this kind, and the explosion's last swap ends
    // on it.
    img = set.add("img", "");  // empty floor: no picture
    // The poses are indexed from outside: the shadow amulet swings with pose 14, so 15 is the
    // smallest count that covers the amulet table.
    pellam = t.family("pellam", 15);
    // man has a picture object of its own (drawn like pellam(0)) until the
    // status tick dresses the hero.
    man = set.add("man", "frmgame/pellam_0");
    block = t("block");
    palm = t("palm");
    pine = t("pine");
    granite = t("granite");
    H2o = t.frames("H2o", 2);
    wall = t("wall");
    boulder = t("boulder");
    broken = t("broken");
    rock = t("rock");
    steps = t("steps");
    treesteps = t("treesteps");
    D_btmdoor = t("D_btmdoor");
    bottombrikdoor = t("bottombrikdoor");
    debris = t("debris");
    bamf1 = t("bamf1");
    weirdstair = t("weirdstair");
    pit = t("pit");
    lava = t.frames("lava", 2);
    iced = t("iced");
    cliffup = t("cliffup");
    cliffdown = t("cliffdown");
    DEADTREE = t("DEADTREE");
    plant = t("plant");
    burnin = t.frames("burnin", 2);
    bush = t("bush");
    Flower = t.frames("Flower", 2);
    tombstone = t("tombstone");
    statue = t("statue");
    sign = t("sign");
    cardslot = t("cardslot");
    brick = t("brick");
    topbrikdoor = t("topbrikdoor");
    leftceil = t("leftceil");
    centerceil = t("centerceil");
    rightceil = t("rightceil");
    bardoor = t("bardoor");
    D_topwall = t("D_topwall");
    D_btmwall = t("D_btmwall");
    D_topdoor = t("D_topdoor");
    ltree = t("ltree");
    midtree = t("midtree");
    rtree = t("rtree");
    heart = t("heart");
    cash = t.family("cash", 3);
    IDCard = t("IDCard");
    IDCardTree = t("IDCardTree");
    // The item panel borrows this kind's picture, so the tile kinds must be registered before
    // buildStatusPanel runs.
    spider = t("spider");
    boat = t.family("boat", 2);
    Water_Boat = t.frames("Water_Boat", 4);
    oldman = t("oldman");
    Leonard = t("Leonard");
    gordon = t("gordon");
    chick = t("chick");
    baby = t("baby");
    punk = t("punk");
    piggut = t("piggut");
    scott = t("scott");
    brindo = t("brindo");
    quillon = t("quillon");
    Cryptmag = t("Cryptmag");
    jelly = t("jelly");
    sicko = t("sicko");
    bootleg = t("bootleg");
    scout = t("scout");
    injscout = t("injscout");
    shooter = t.family("shooter", 2);
    bullet_l = t("bullet_l");
    bullet_r = t("bullet_r");
    bullet_t = t("bullet_t");
    bullet_b = t("bullet_b");
    bullet_explode = t("bullet_explode");
    // The explosion table names frames 0 to 3, and TileRef looks them up with at(), which throws
    // if there are fewer.
    explode = t.frames("explode", 4);
    WimbleyFollow = t("WimbleyFollow");
}

}  // namespace pellam::overworld
