// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <initializer_list>
#include <random>

// The monkey's only source of chance: one seeded generator, so that a seed
// repeats a run action for action.
class Dice {
public:
    explicit Dice(uint64_t seed) : m_engine(seed) {}

    // 0 <= result < n
    int below(int n) { return int(m_engine() % uint64_t(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T>
    T pick(std::initializer_list<T> choices)
    {
        return *(choices.begin() + below(int(choices.size())));
    }

private:
    std::mt19937_64 m_engine;
};
