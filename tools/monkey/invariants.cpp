/*
 * Examines the game between two inputs and returns the first broken rule as text, or an empty
 * string. The free functions judge only the present state, while hpWithinMax remembers a game time
 * from one call to the next. An Invariants object therefore belongs to a single game, and check
 * should follow each input so that this time stays close to the truth.
 */
#include "monkey/invariants.h"

#include <algorithm>

#include "engine/engine.h"
#include "game/game.h"
#include "overworld/game_screen.h"
#include "state/game_state.h"

namespace pellam::monkey {

using engine::Engine;
using engine::Grid;
using engine::Screen;

namespace {

bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// A name without its "(n)" index, so "HeroCell(2)" counts as a cell.
std::string_view baseName(std::string_view name) {
    std::size_t paren = name.find('(');
    return paren == std::string_view::npos ? name : name.substr(0, paren);
}

std::string screensConsistent(const Engine& engine) {
    if (engine.inModalCall()) return "a modal call is still open between inputs";
    for (const Screen* s : engine.screens())
        if (s->visible() && !s->loaded()) return s->name() + " is shown but unloaded";
    const auto& shown = engine.visibleScreens();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (!shown[i]->loaded() || !shown[i]->visible())
            return shown[i]->name() + " is in the window order but not shown and loaded";
        // The search starts one past i, so an entry is not matched with itself and each pair is
        // compared once.
        if (std::find(shown.begin() + static_cast<long>(i) + 1, shown.end(), shown[i]) != shown.end())
            return shown[i]->name() + " is in the window order twice";
    }
    return "";
}

std::string heroAtMostOnce(const Engine& engine) {
    const Screen* s = engine.active();
    if (!s || !s->hasGrid) return "";
    // The hero is recognised by picture: a cell counts when it holds the same picture as the "man"
    // template. A screen without that template, or with an empty picture for it, is passed over,
    // since an empty picture could match cells that show nothing.
    std::optional<engine::TemplateId> man = s->templates.find("man");
    if (!man) return "";
    const engine::Picture hero = s->templates.picture(*man);
    if (!hero) return "";
    int seen = 0;
    std::string cells;
    for (int c = 0; c < Grid::kCells; ++c) {
        if (s->grid.picture(c) != hero) continue;
        ++seen;
        cells.append(" ").append(std::to_string(c));
    }
    return seen > 1 ? s->name() + " shows the hero " + std::to_string(seen) + " times, in cells" + cells : "";
}

std::string cellsInRange(const Engine& engine) {
    for (const Screen* s : engine.screens()) {
        for (const engine::ScreenVar& var : s->variables()) {
            // Variables without a number are skipped first, which makes reading the number below
            // valid.
            if (!var.number || !endsWith(baseName(var.name), "Cell")) continue;
            if (!Grid::inRange(*var.number))
                return s->name() + "." + var.name + " = " + std::to_string(*var.number) + ", not a cell 0..71";
        }
    }
    return "";
}

std::string countsInRange(const state::GameState& gs) {
    for (const state::SlotInfo& slot : state::savedSlots()) {
        // The member test must come before the read through the member pointer below.
        if (!slot.member || !(slot.name == "Money" || endsWith(slot.name, "Count"))) continue;
        int v = gs.*slot.member;
        if (v < 0) return std::string(slot.name) + " = " + std::to_string(v) + ", below 0";
    }
    return "";  // a 16-bit value cannot exceed 32767: a wrap shows as a negative value
}

}  // namespace

std::string Invariants::hpWithinMax(Game& game) {
    const state::GameState& gs = game.state();
    if (gs.HP <= gs.MaxHP) {
        // Falling back to the maximum forgets the time, so a later hit gets its full grace period
        // again.
        hpOverSince_.reset();
        return "";
    }
    const std::int64_t now = game.engine().clock().now();
    // The time is set only on the first sighting. If HP is first over at time T and stays there,
    // the rule breaks at the first check from T + 2 * kTimerFloorMs on; on the first sighting the
    // difference is 0.
    if (!hpOverSince_) hpOverSince_ = now;
    // The status tick runs every kTimerFloorMs while a game is on; give it two.
    const bool tickPassed = now - *hpOverSince_ >= 2 * engine::kTimerFloorMs;
    if (tickPassed && game.frmgame().loaded())
        return "HP = " + std::to_string(gs.HP) + " above MaxHP = " + std::to_string(gs.MaxHP) +
               " after a status tick";
    return "";
}

std::string Invariants::check(Game& game) {
    const Engine& engine = game.engine();
    // The list is built in full before the loop starts, so hpWithinMax updates its time even when
    // an earlier rule is broken. The order in the list decides which rule is reported.
    for (std::string broken : {screensConsistent(engine), heroAtMostOnce(engine), cellsInRange(engine),
                               countsInRange(game.state()), hpWithinMax(game)})
        if (!broken.empty()) return broken;
    return "";
}

}  // namespace pellam::monkey
