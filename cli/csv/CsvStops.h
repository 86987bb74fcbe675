// SPDX-License-Identifier: MIT
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace sorvani::cli {

// Finds where an unquoted stretch of a CSV file ends: at the separator, a
// CR or an LF. Such stretches are most of a file, so it looks at eight bytes
// at a time where it can.
class CsvStops {
public:
    explicit CsvStops(char separator)
        : m_separators(Broadcast(separator))
    {
        m_stops[static_cast<unsigned char>(separator)] = true;
        m_stops[static_cast<unsigned char>('\r')] = true;
        m_stops[static_cast<unsigned char>('\n')] = true;
    }

    // The first stop in [p, end), or end.
    const char *find(const char *p, const char *const end) const
    {
        if constexpr (std::endian::native == std::endian::little) {
            for (; end - p >= 8; p += 8) {
                std::uint64_t word;
                std::memcpy(&word, p, sizeof word);
                const std::uint64_t stops =
                    ZeroBytes(word ^ m_separators) | ZeroBytes(word ^ Broadcast('\r')) | ZeroBytes(word ^ Broadcast('\n'));
                if (stops != 0)
                    return p + std::countr_zero(stops) / 8;
            }
        }
        while (p < end && !m_stops[static_cast<unsigned char>(*p)])
            ++p;
        return p;
    }

private:
    static constexpr std::uint64_t Broadcast(char c) { return 0x0101010101010101u * static_cast<unsigned char>(c); }
    // The high bit of each zero byte. A byte above a zero byte may be marked
    // too, but never one below the first: the lowest mark is exact.
    static constexpr std::uint64_t ZeroBytes(std::uint64_t x)
    {
        return (x - 0x0101010101010101u) & ~x & 0x8080808080808080u;
    }

    std::uint64_t m_separators;
    bool m_stops[256] = {};
};

} // namespace sorvani::cli
