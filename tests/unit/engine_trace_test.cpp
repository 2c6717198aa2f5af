// The transcript decorator: one printable line per call, with the values the
// wrapped host returned.
#include <gtest/gtest.h>

#include <stdexcept>

#include "test_support.h"

using namespace pellam;
using namespace pellam::engine;

// quote folds \r\n, \n and a lone \r alike into the two characters \n, while bare spells out the
// bytes: a\r\nb becomes a\nb in one and a\x0d\x0ab in the other. Quotes and backslashes within the
// text stay unescaped in both.
TEST(TranscriptText, ControlCharactersAreEscapedSoALineStaysOneLine) {
    struct Case {
        const char* text;
        const char* quoted;
        const char* bare;
    } cases[] = {
        {"plain", R"("plain")", "plain"},
        {"a\r\nb\nc\rd", R"("a\nb\nc\nd")", R"(a\x0d\x0ab\x0ac\x0dd)"},
        {"\x1b[31mred", R"("\x1b[31mred")", R"(\x1b[31mred)"},
        {"tab\there", R"("tab\x09here")", R"(tab\x09here)"},
        {"\x01\x1f\x7f", R"("\x01\x1f\x7f")", R"(\x01\x1f\x7f)"},
        {"say \"hi\" \\o/", R"("say \"hi\" \\o/")", R"(say "hi" \o/)"},
        {"caf\xc3\xa9 \x80", "\"caf\xc3\xa9 \x80\"", "caf\xc3\xa9 \x80"},  // bytes above 127 pass
        {"", R"("")", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quote(c.text), c.quoted) << c.text;
        EXPECT_EQ(bare(c.text), c.bare) << c.text;
    }
    // The length is passed because a plain literal would end at the zero byte; 6 counts n, u, l,
    // the zero, i and n.
    EXPECT_EQ(quote(std::string("nul\0in", 6)), R"("nul\x00in")");
}

namespace {
struct Traced : ::testing::Test {
    test::RecordingHost rec;
    Host& host = rec.host;
};

// A host whose pop-up answers an item that is not there.
struct WildPopup : test::FakeHost {
    // The plain fake returns only -1 or an index it found in the menu, so an index past the end
    // needs this override.
    int popupMenu(const PopupRequest&) override { return 7; }
};
}  // namespace

// The ask calls take the title second, but the line puts it first. The caller gets the real
// /saves/game.pqs; only the transcript swaps the folder for $SAVES. A cancelled text is written
// without quotes, which sets it apart from typed text.
TEST_F(Traced, AnswersAreWrittenAsTheHostGaveThem) {
    rec.fake.queueQuestion(Answer::Cancel);
    rec.fake.queueText("Pellam");
    rec.fake.queueText(std::nullopt);
    rec.fake.queueFile("game.pqs");
    EXPECT_EQ(host.askYesNoCancel("Save before quiting?", "Save?"), Answer::Cancel);
    EXPECT_EQ(host.askText("Name?", "", "x"), "Pellam");
    EXPECT_EQ(host.askText("Name?", "", ""), std::nullopt);
    EXPECT_EQ(host.saveFile({"/saves", "Games |*.pqs", "Save"}), "/saves/game.pqs");
    EXPECT_EQ(rec.lines(), (std::vector<std::string>{
                               R"(ask-yes-no-cancel "Save?" "Save before quiting?" -> cancel)",
                               R"(ask-text "" "Name?" "x" -> "Pellam")",
                               R"(ask-text "" "Name?" "" -> cancel)",
                               R"(save-file "Save" "Games |*.pqs" -> "$SAVES/game.pqs")",
                           }));
}

// With nothing queued the fake throws, and the wrapper lets the exception through. The line must
// be written after the wrapped call returns, or one would be left here.
TEST_F(Traced, AQuestionTheHostCannotAnswerLeavesNoLine) {
    EXPECT_THROW(host.askYesNo("Really?", "Quit?"), std::logic_error);
    EXPECT_TRUE(rec.lines().empty());
}

// A missing file logs 0 and a missing setting logs a quoted empty text, while a stored 12 stands
// bare. The read limit of 2 cuts the 3 bytes written, and the line counts the bytes returned.
TEST_F(Traced, FilesAndSettingsShowWhatWasThere) {
    EXPECT_EQ(host.readFile("/saves/none.pqs", 130), std::nullopt);
    host.writeFileStart("/saves/x.pqs", {1, 2, 3});
    EXPECT_EQ(host.readFile("/saves/x.pqs", 2), (std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(host.readSetting("pellam2", "p", "p"), std::nullopt);
    host.writeSetting("pellam2", "p", "p", "12");
    EXPECT_EQ(host.readSetting("pellam2", "p", "p"), "12");
    host.showMessage("Saved in /saves/x.pqs", "", MessageIcon::None);
    EXPECT_EQ(rec.lines(), (std::vector<std::string>{
                               "file-read $SAVES/none.pqs 0",
                               "file-write $SAVES/x.pqs 3",
                               "file-read $SAVES/x.pqs 2",
                               R"(setting-read pellam2 p p -> "")",
                               "setting-write pellam2 p p 12",
                               "setting-read pellam2 p p -> 12",
                               R"(message "" "Saved in $SAVES/x.pqs")",
                           }));
}

// The two items have indexes 0 and 1, so 7 is turned into -1, the value for a dismissed menu,
// before the caller can index with it.
TEST(TracedPopup, AChoiceOutsideTheMenuIsNoChoice) {
    WildPopup wild;
    test::Lines lines;
    TraceHost host(wild, lines, "/saves");
    PopupRequest request{.menu = "mnubuy", .items = {"&Map", "&Leave"}};
    EXPECT_EQ(host.popupMenu(request), -1);
    EXPECT_EQ(lines.written, (std::vector<std::string>{R"(popup mnubuy "Map" "Leave" -> none)"}));
}
