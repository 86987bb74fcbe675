// SPDX-License-Identifier: MIT
#include "CurrencyWords.h"

#include "CurrencySigns.h"

namespace sorvani {

// Tries codes and signs before the list of names, so a word found in both takes the row of its
// sign.
CurrencyIndex FindCurrencyWord(std::string_view word)
{
    if (const CurrencyIndex row = cli::FindCurrencySign(word); row >= 0)
        return row;
    for (const CurrencyWord &name : CurrencyWords)
        if (cli::EqualFoldingAscii(word, name.word))
            return name.row;
    return -1;
}

} // namespace sorvani
