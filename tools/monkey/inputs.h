#pragma once
// Random input for the game, as scenario lines: keys, clicks on whatever
// the active screen shows, its close box, its menu items (hidden ones too), waits, music
// ends, saved-game files with random or damaged bytes, and answers to
// whatever dialog comes up. Everything is read from the screens as they
// stand, so new screens are reached without naming them here.
#include <cstdint>
#include <string>
#include <vector>

#include "monkey/dice.h"

namespace pellam {
class Game;
}

namespace pellam::monkey {

// A scenario word: quoted, with `"` and `\` escaped (the text holds no line break).
std::string scenarioWord(const std::string& text);

struct StartingPoint;

class Inputs {
public:
    explicit Inputs(std::uint64_t seed) : dice_(seed) {}

    // The first lines of a run: a seed for the game and `start`.
    std::vector<std::string> opening();
    // The first lines of a run from a stage of the walkthrough: a random part
    // of the stage as it is played, then a seed of the run's own.
    std::vector<std::string> opening(const StartingPoint& point);
    // The next input for the game as it stands.
    std::string next(Game& game, const std::string& savesFolder);
    // An `answer` line for a dialog that found none queued.
    std::string answer(const std::string& dialog, const std::vector<std::string>& items,
                       const std::string& savesFolder);

    // Random text for a text box: numbers, empty, huge, control characters...
    std::string text();

private:
    std::string keyInput();
    std::string clickInput(Game& game);
    std::string menuInput(Game& game);
    std::string waitInput();
    std::string closeInput(Game& game);
    std::string musicEndInput(Game& game);
    std::string fileInput(const std::string& savesFolder);
    std::string warpInput(Game& game);
    std::string setInput(Game& game);

    std::string fileName(const std::string& savesFolder);
    std::vector<std::uint8_t> fileBytes(const std::string& savesFolder);
    std::string number();

    Dice dice_;
    bool shiftHeld_ = false;
    bool ctrlHeld_ = false;
};

}  // namespace pellam::monkey
