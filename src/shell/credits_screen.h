#pragma once
// frmCredits: the end of the game. The credit lines come one a second in a
// large label over a night sky of drifting stars, with the hero walking in
// place on the grass; after "THE END" the stars stop and he walks off to the
// right, and the program starts over at the intro.
#include <array>
#include <cstdint>

#include "engine/screen.h"

namespace pellam {
class Game;
}

namespace pellam::shell {

class CreditsScreen : public engine::Screen {
public:
    explicit CreditsScreen(Game& game);
    void onLoad() override;

    static constexpr int kFirstLine = 100;
    static constexpr int kEndLine = 143;  // one past "THE END"
    // Credit line `number` (kFirstLine..kEndLine-1) of the string table.
    static const char* creditLine(int number);

    // Screen variables; the load step sets CreditLine, HeroX and the stars.
    std::int16_t CreditLine = 0;
    std::int16_t HeroX = 0;
    std::int16_t HeroFrame = 0;  // not reset by the load step
    // Index 0 is unused: the game counts from 1. Only stars 1 to 50 are drawn.
    std::array<std::int16_t, 101> StarX{}, StarY{};

private:
    void nextLine();
    void tick();
    void drawFrame();
    void handOver();

    Game& game_;
    engine::Control& sky_;
    engine::Control& lblCredits;
    engine::MusicChannel& song = makeChannel("song");
    engine::Timer& Timer2 = makeTimer(63, true);
    // Without music there are no status reports: this keeps the lines coming.
    engine::Timer& silentLines_ = makeTimer(1000, false);
};

}  // namespace pellam::shell
