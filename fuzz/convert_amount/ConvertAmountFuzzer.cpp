// SPDX-License-Identifier: MIT
// libFuzzer target for ConvertAmount. Input: byte 0 chooses the source (its
// value mod CurrencyCount) and the decimals (4 below 128, else 2), byte 1 the
// target (mod CurrencyCount); the remaining bytes, any number of any value,
// are the amount.
//
// Every call must give exactly one of: the invalid-amount failure exactly
// when the amount breaks the grammar; the overflow failure only when the
// value leaves the double's range; or a result text of one of the two shapes,
// with the amount's sign, its separator and the target's code, showing the
// converted value. On x86 the text must also equal, character by character,
// the conversion done once more on the x87 unit. A second call must give the
// same outcome.

#include "AmountGrammar.h"
#include "ConvertAmount.h"
#include "ExpectedValue.h"
#include "ReferenceConversion.h"
#include "ResultForm.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// 2^120: from here on the exponent form.
constexpr long double ExponentFormFrom = 1329227995784915872903807060280344576.0L;

struct Call {
    std::string_view amount;
    int source;
    int target;
    int decimals;
};

std::string describe(const sorvani::ConversionOutcome &outcome)
{
    if (outcome.ok())
        return '"' + outcome.text() + '"';
    return outcome.failure() == sorvani::ConversionFailure::Overflow ? "overflow" : "invalid amount";
}

[[noreturn]] void fail(const Call &call, const sorvani::ConversionOutcome &outcome, const std::string &why)
{
    std::string shown;
    for (unsigned char c : call.amount) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, c >= 32 && c < 127 && c != '\\' ? "%c" : "\\x%02X", c);
        shown += escaped;
    }
    std::fprintf(stderr, "ConvertAmount(\"%s\", %d, %d, %d) gave %s: %s\n", shown.c_str(), call.source, call.target,
                 call.decimals, describe(outcome).c_str(), why.c_str());
    std::abort();
}

bool nearLimit(long double value, long double limit) { return std::fabs(value - limit) <= limit * 1e-12L; }

void checkResult(const Call &call, const sorvani::ConversionOutcome &outcome, const AmountReading &reading,
                 const Expectation &expected)
{
    ResultShape shape;
    const std::string wrongShape =
        CheckResultShape(outcome.text(), call.decimals, reading.comma, sorvani::CurrencyCode(call.target), shape);
    if (!wrongShape.empty())
        fail(call, outcome, "not a result text: " + wrongShape);
    if (shape.negative != reading.negative)
        fail(call, outcome, reading.negative ? "the amount's minus sign is lost" : "a minus sign from nowhere");
    if (expected.overflow != Expectation::Overflow::No)
        return; // at the limit the value is not known well enough for the checks below

    const long double magnitude = std::fabs(expected.result);
    if (!nearLimit(magnitude, ExponentFormFrom) && shape.exponentForm != (magnitude >= ExponentFormFrom))
        fail(call, outcome, shape.exponentForm ? "exponent form below 2^120" : "fixed-point form from 2^120 on");
    const bool valueMatches = shape.exponentForm ? ExponentValueMatches(shape.magnitude, expected.result)
                                                 : FixedValueMatches(shape.magnitude, expected.result, call.decimals);
    if (!valueMatches) {
        char why[96];
        std::snprintf(why, sizeof why, "shows %.21Lg where about %.21Lg is due", shape.magnitude, magnitude);
        fail(call, outcome, why);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    std::setlocale(LC_ALL, "C"); // strtold in the checks reads '.'
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const Call call{std::string_view(reinterpret_cast<const char *>(data + 2), size - 2), data[0] % sorvani::CurrencyCount,
                    data[1] % sorvani::CurrencyCount, data[0] < 128 ? 4 : 2};
    const sorvani::ConversionOutcome outcome = sorvani::ConvertAmount(call.amount, call.source, call.target,
                                                                      call.decimals);
    const sorvani::ConversionOutcome again = sorvani::ConvertAmount(call.amount, call.source, call.target,
                                                                    call.decimals);
    if (!(again == outcome))
        fail(call, outcome, "a second call gave " + describe(again));

    const std::optional<AmountReading> reading = ReadAmount(call.amount);
    const bool invalid = !outcome.ok() && outcome.failure() == sorvani::ConversionFailure::InvalidAmount;
    if (!reading) {
        if (!invalid)
            fail(call, outcome, "the grammar refuses this amount");
        return 0;
    }
    if (invalid)
        fail(call, outcome, "the grammar accepts this amount");

    const Expectation expected = Expect(*reading, sorvani::RatesPerEuro[call.source],
                                        sorvani::RatesPerEuro[call.target]);
    if (!outcome.ok()) {
        if (expected.overflow == Expectation::Overflow::No)
            fail(call, outcome, "overflow although the value stays within the double's range");
    } else {
        if (expected.overflow == Expectation::Overflow::Yes)
            fail(call, outcome, "a result although the value leaves the double's range");
        checkResult(call, outcome, *reading, expected);
    }
#ifdef SORVANI_HAVE_X87_REFERENCE
    const sorvani::ConversionOutcome reference =
        ReferenceConversion(*reading, call.source, call.target, call.decimals);
    if (!(reference == outcome))
        fail(call, outcome, "the x87 unit gives " + describe(reference));
#endif
    return 0;
}
