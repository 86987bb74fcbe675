// SPDX-License-Identifier: MIT
#include "Messages.h"

#include <cstdio>
#include <string>

namespace sorvani::cli {

std::string_view FailureMessage(ConversionFailure failure)
{
    static const std::string overflowSentence = std::string(OverflowText) + '.';
    if (failure == ConversionFailure::Overflow)
        return overflowSentence;
    return FailureText(failure);
}

void PrintMessage(std::string_view message)
{
    std::string text(MessagePrefix);
    text += message;
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
}

namespace {

// The length of the UTF-8 sequence that `text` starts with when it is valid
// and shown as it is: no control character, no overlong form, no surrogate,
// nothing that turns the direction of the text; otherwise 0.
std::size_t ShownSequence(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return lead >= 0x20 && lead != 0x7F ? 1 : 0;
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4                                  ? 4
                                                                                               : 0;
    if (length == 0 || text.size() < length)
        return 0;
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (byte(i) & 0x3F);
    }
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool control = code < 0xA0 || (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069)
                         || code == 0x2028 || code == 0x2029;
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || control)
        return 0;
    return length;
}

} // namespace

std::string Quoted(std::string_view value)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string shown = "\"";
    std::size_t i = 0;
    while (i < value.size() && i < QuotedBytes) {
        const std::size_t length = ShownSequence(value.substr(i));
        if (length > 0 && i + length > QuotedBytes)
            break; // a character is cut whole, never in its middle
        if (length > 0) {
            shown.append(value.substr(i, length));
            i += length;
        } else {
            const auto byte = static_cast<unsigned char>(value[i++]);
            shown += "\\x";
            shown += Hex[byte >> 4];
            shown += Hex[byte & 0xF];
        }
    }
    shown += '"';
    if (i < value.size())
        shown += "...";
    return shown;
}

} // namespace sorvani::cli
