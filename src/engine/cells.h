#pragma once
// "This picture on these cells", the one form every screen's tables use: a
// Put row names a kind and a set of grid cells. The cells may be written as a
// list ({20, 51}), a run (run(56, 60)), several joined (join({...})) or a text
// of numbers and ranges ("0-8 17 18"). A cell off the grid or a bad text stops
// the build (at compile time in a constexpr table).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <initializer_list>
#include <stdexcept>

namespace pellam::engine {

class Cells {
public:
    static constexpr int kCount = 72;  // the grid's cells, 0..71

    constexpr Cells() = default;
    constexpr Cells(std::initializer_list<int> cells) {
        for (int c : cells) add(c);
    }
    constexpr Cells(const char* text) { parse(text); }

    constexpr void add(int c) {
        if (c < 0 || c >= kCount) throw std::logic_error("cell off the grid");
        bits_[c / 64] |= std::uint64_t{1} << (c % 64);
    }
    // Adds or removes a cell (one on the grid).
    constexpr void set(int c, bool on) {
        const std::uint64_t bit = std::uint64_t{1} << (c % 64);
        bits_[c / 64] = on ? bits_[c / 64] | bit : bits_[c / 64] & ~bit;
    }
    constexpr bool has(int c) const { return c >= 0 && c < kCount && ((bits_[c / 64] >> (c % 64)) & 1) != 0; }
    constexpr bool empty() const { return bits_[0] == 0 && bits_[1] == 0; }
    constexpr Cells operator|(const Cells& other) const {
        Cells all = *this;
        all.bits_[0] |= other.bits_[0];
        all.bits_[1] |= other.bits_[1];
        return all;
    }
    constexpr bool operator==(const Cells&) const = default;

    // The cells in increasing order.
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = int;
        using difference_type = std::ptrdiff_t;
        using pointer = const int*;
        using reference = int;

        constexpr iterator() = default;
        constexpr iterator(const Cells& set, int at) : set_(&set), at_(at) { skip(); }
        constexpr int operator*() const { return at_; }
        constexpr iterator& operator++() {
            ++at_;
            skip();
            return *this;
        }
        constexpr iterator operator++(int) {
            iterator was = *this;
            ++*this;
            return was;
        }
        constexpr bool operator==(const iterator& other) const { return at_ == other.at_; }

    private:
        // To the next cell of the set, a word of 64 cells at a time.
        constexpr void skip() {
            while (at_ < kCount) {
                const std::uint64_t rest = set_->bits_[at_ / 64] >> (at_ % 64);
                if (rest != 0) {
                    at_ += std::countr_zero(rest);
                    return;
                }
                at_ = (at_ / 64 + 1) * 64;
            }
            at_ = kCount;
        }
        const Cells* set_ = nullptr;
        int at_ = kCount;
    };
    constexpr iterator begin() const { return {*this, 0}; }
    constexpr iterator end() const { return {*this, kCount}; }

private:
    static constexpr bool digit(char ch) { return ch >= '0' && ch <= '9'; }
    constexpr void parse(const char* text) {
        const char* p = text;
        auto number = [&p] {
            if (!digit(*p)) throw std::logic_error("bad cell list");
            int n = 0;
            while (digit(*p)) {
                n = n * 10 + (*p++ - '0');
                if (n > kCount) n = kCount;  // off the grid whatever follows
            }
            return n;
        };
        while (*p) {
            if (*p == ' ') {
                ++p;
                continue;
            }
            const int first = number();
            int last = first;
            if (*p == '-') {
                ++p;
                last = number();
            }
            if (last < first) throw std::logic_error("bad cell range");
            for (int c = first; c <= last; ++c) add(c);
        }
    }

    std::uint64_t bits_[2]{};
};

constexpr Cells run(int from, int to) {
    Cells cells;
    for (int c = from; c <= to; ++c) cells.add(c);
    return cells;
}

constexpr Cells join(std::initializer_list<Cells> parts) {
    Cells all;
    for (const Cells& part : parts) all = all | part;
    return all;
}

// One row of a layout table: `kind` on every cell of `cells`.
template <class Kind>
struct Put {
    Kind kind;
    Cells cells;
};

}  // namespace pellam::engine
