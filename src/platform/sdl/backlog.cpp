/*
 * Appends each entry and drops the oldest once the limit is passed.
 */
#include "platform/sdl/backlog.h"

#include <utility>

namespace pellam::sdl {

void Backlog::add(BacklogEntry entry) {
    entries_.push_back(std::move(entry));
    while (entries_.size() > kMostEntries) entries_.pop_front();
}

}  // namespace pellam::sdl
