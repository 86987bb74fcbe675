// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// The two failure texts the program shares with its window, as the tests expect them.
inline const std::string InvalidAmountText = "Der eingegebene Betrag ist fehlerhaft!";
inline const std::string OverflowText = "Gleitkommaüberlauf.";

// The batch's answer lines for the two failures, without the newline.
inline const std::string InvalidAmountAnswer = "ERROR\tinvalid-amount\t" + InvalidAmountText;
inline const std::string OverflowAnswer = "ERROR\toverflow\t" + OverflowText;
