// Every picture the game can show has its artwork in assets/art.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/game.h"
#include "platform/common/data_files.h"
#include "test_support.h"

using namespace pellam;
using namespace pellam::engine;

namespace {
void collect(const Picture& p, std::set<std::string>& keys) {
    if (p && !p->fromFile && !p->art.empty()) keys.insert(p->art);
}

void collectScreen(const Screen& s, std::set<std::string>& keys) {
    for (const Picture& p : s.templates.designPictures()) collect(p, keys);
    for (const Control& c : s.controls) {
        collect(c.picture, keys);
        for (const DrawOp& op : c.surface.ops)
            if (op.kind == DrawOp::Kind::Sprite) keys.insert(op.art);
    }
}
}  // namespace

TEST(SdlArtwork, EveryArtKeyHasAnSvg) {
    test::RecordingHost rec;
    Game game(rec.host);
    // Drawing-surface sprites only appear once a screen has drawn: show each
    // screen, as the game would, before collecting.
    std::set<std::string> keys = {"frmtitle/cloud", "frmtitle/grass", "frmtitle/tree", "frmtitle/hero"};
    for (Screen* s : game.engine().screens()) {
        try {
            game.engine().show(*s);
        } catch (const ProgramEnd&) {
        }
        collectScreen(*s, keys);
    }
    ASSERT_GT(keys.size(), 40u);
    std::string missing;
    for (const std::string& key : keys)
        if (!platform::findDataFile(PELLAM2_SOURCE_DIR "/assets", "art/" + key + ".svg")) missing += " " + key;
    EXPECT_EQ(missing, "") << "art keys without assets/art/<key>.svg:" << missing;
}
