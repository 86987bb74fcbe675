// SPDX-License-Identifier: MIT
#pragma once

#include "Dice.h"

#include <QString>

// Texts a user might type or paste into the amount field, from well-formed
// amounts (some large enough to overflow) through near misses to any
// characters at all: letters, umlauts, the euro sign, characters outside the
// basic plane, control characters, and more than the field's MaxAmountLength.
QString RandomAmountText(Dice &dice);
