// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace sorvani::cli {

// UTF-8's byte order mark, with which spreadsheets start a file saved as
// "CSV UTF-8": no part of the text that follows it.
inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

} // namespace sorvani::cli
