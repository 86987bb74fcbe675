// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

namespace sorvani::cli {

// UTF-8's byte order mark, with which spreadsheets start a file saved as
// "CSV UTF-8": no part of the text that follows it.
inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The byte order marks of UTF-16 and UTF-32, with which spreadsheets start a
// file saved as "Unicode text": a file that is no UTF-8, named by them.
struct OtherUnicodeMark {
    std::string_view bytes;
    std::string_view encoding;
    std::string_view shown; // the bytes as a message shows them
};
// UTF-32 first: its little-endian mark starts with UTF-16's.
inline constexpr OtherUnicodeMark OtherUnicodeMarks[] = {
    {{"\xFF\xFE\0\0", 4}, "UTF-32", "FF FE 00 00"},
    {{"\0\0\xFE\xFF", 4}, "UTF-32", "00 00 FE FF"},
    {"\xFF\xFE", "UTF-16", "FF FE"},
    {"\xFE\xFF", "UTF-16", "FE FF"},
};
// The longest of them: a start this long tells which it is, if any.
inline constexpr std::size_t LongestUnicodeMark = 4;

} // namespace sorvani::cli
