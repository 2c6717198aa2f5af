/*
 * Each line goes to the stream and the bounded tail, then feeds one of two searches: a flag for
 * text named ahead, or a backlog searched afterwards. takeExpect clears both and returns to the
 * backlog, so watchFor must be called again before each expect that is known ahead.
 */
#include "platform/script/transcript.h"

#include <algorithm>

namespace pellam::script {

namespace {
void keepLast(std::deque<std::string>& lines, std::size_t most, const std::string& text) {
    if (most == 0) return;
    if (lines.size() == most) lines.pop_front();
    lines.push_back(text);
}
}  // namespace

Transcript::Transcript(std::ostream* out, std::size_t tailLines) : out_(out), tailLines_(tailLines) {}

void Transcript::line(const std::string& text) {
    if (out_) *out_ << text << '\n';
    keepLast(tail_, tailLines_, text);
    if (!watching_)
        keepLast(recent_, kRecentLines, text);
    else if (watched_ && !seen_ && text.find(*watched_) != std::string::npos)
        seen_ = true;
}

void Transcript::watchFor(std::optional<std::string> substring) {
    watching_ = true;
    watched_ = std::move(substring);
    seen_ = false;
    recent_.clear();
}

bool Transcript::takeExpect(const std::string& substring) {
    bool found = false;
    // If a different substring was watched, the search below finds nothing: watchFor emptied
    // recent_ and line() adds nothing to it while watching.
    if (watching_ && watched_ == substring)
        found = seen_;
    else
        found = std::any_of(recent_.begin(), recent_.end(),
                            [&](const std::string& l) { return l.find(substring) != std::string::npos; });
    watching_ = false;
    watched_.reset();
    seen_ = false;
    recent_.clear();
    return found;
}

}  // namespace pellam::script
