#pragma once
// The message backlog: the boxes the game showed this session and the
// answers the player gave, newest last, so that a line read in a hurry can
// be read again (F8, or "Message Backlog..." in the Game menu).
#include <cstddef>
#include <deque>
#include <string>

namespace pellam::sdl {

struct BacklogEntry {
    std::string title;
    std::string text;
    std::string answer;  // "" for a message box, which asks nothing
};

class Backlog {
public:
    static constexpr std::size_t kMostEntries = 200;

    // The oldest entry gives way once kMostEntries are kept.
    void add(BacklogEntry entry);
    const std::deque<BacklogEntry>& entries() const { return entries_; }

private:
    std::deque<BacklogEntry> entries_;
};

}  // namespace pellam::sdl
