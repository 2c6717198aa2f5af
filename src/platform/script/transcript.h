#pragma once
// Where a run's transcript goes: streamed out line by line (never kept
// whole), with the last lines kept for a fault report.
//
// `expect` asks whether a line since the previous expect held a substring.
// A runner that knows the scenario ahead names that substring with watchFor,
// and nothing is kept for it; otherwise (a session fed line by line) the
// lines since the previous expect are kept, at most kRecentLines of them.
#include <cstddef>
#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/trace_host.h"

namespace pellam::script {

class Transcript : public engine::TraceSink {
public:
    static constexpr std::size_t kTailLines = 40;
    static constexpr std::size_t kRecentLines = 10000;

    // `out` may be null: lines are then only kept in the tail.
    explicit Transcript(std::ostream* out = nullptr, std::size_t tailLines = kTailLines);

    void line(const std::string& text) override;

    // The last lines written, oldest first.
    std::vector<std::string> tail() const { return {tail_.begin(), tail_.end()}; }

    // Until the next takeExpect, notes whether a line containing `substring`
    // is written (nullopt: no expect is coming).
    void watchFor(std::optional<std::string> substring);
    bool watching() const { return watching_; }
    // Whether a line since the previous expect contained `substring`.
    bool takeExpect(const std::string& substring);

private:
    std::ostream* out_;
    std::size_t tailLines_;
    std::deque<std::string> tail_;
    bool watching_ = false;
    std::optional<std::string> watched_;
    bool seen_ = false;
    std::deque<std::string> recent_;
};

}  // namespace pellam::script
