// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

namespace sorvani::cli {

// The decimals of a result as typed after -d or in a batch line's last
// field: exactly "2" or "4"; anything else ("3", "02", "2 ", "") is nullopt.
constexpr std::optional<int> ParseDecimals(std::string_view text)
{
    if (text == "2" || text == "4")
        return text[0] - '0';
    return std::nullopt;
}

} // namespace sorvani::cli
