// SPDX-License-Identifier: MIT
// The search service's own work for one query (split the words, find the
// currencies, convert, write id, title and description) against the
// conversions alone that the same queries need, on a mix of what people type:
// everyday amounts, commas, the euro to all twelve, and texts that are no
// conversion at all. Goal: well under 1 ms a query.

#include "ConvertAmount.h"
#include "SearchQuery.h"

#include <benchmark/benchmark.h>

#include <iterator>
#include <string_view>

namespace {

using namespace sorvani; // the named currency rows

const std::string_view Queries[] = {
    "100 DEM",          "19,99 eur dem",    "250 ATS",         "12,50 EUR nach ITL", "1000 itl",
    "49.95 FRF in DEM", "1 EUR",            "5000 PTE",        "-5 EUR to DEM",      "0,01 EUR ITL",
    "7.5 IEP GRD",      "hello world",      "100 XYZ",         "1.000,50 DEM",       "20 eur",
    "88 DEM PTE",       "3,75 NLG in BEF",  "150000 LUF",      "1e3 EUR ESP",        "42 fim",
    "wetter berlin",    "2.5E4 BEF to FRF", "9,95 EUR IEP",    "1234.56 FMK LUF",
};

// The conversions those queries make, with the window's four decimals.
struct Conversion {
    std::string_view amount;
    CurrencyIndex source;
    CurrencyIndex target;
};
const Conversion Conversions[] = {
    {"100", DEM, EUR},      {"19,99", EUR, DEM},  {"250", ATS, EUR},     {"12,50", EUR, ITL},  {"1000", ITL, EUR},
    {"49.95", FRF, DEM},    {"1", EUR, ATS},      {"1", EUR, BEF},       {"1", EUR, DEM},      {"1", EUR, ESP},
    {"1", EUR, FMK},        {"1", EUR, FRF},      {"1", EUR, GRD},       {"1", EUR, IEP},      {"1", EUR, ITL},
    {"1", EUR, LUF},        {"1", EUR, NLG},      {"1", EUR, PTE},       {"5000", PTE, EUR},   {"-5", EUR, DEM},
    {"0,01", EUR, ITL},     {"7.5", IEP, GRD},    {"1.000,50", DEM, EUR}, {"20", EUR, ATS},    {"20", EUR, BEF},
    {"20", EUR, DEM},       {"20", EUR, ESP},     {"20", EUR, FMK},      {"20", EUR, FRF},     {"20", EUR, GRD},
    {"20", EUR, IEP},       {"20", EUR, ITL},     {"20", EUR, LUF},      {"20", EUR, NLG},     {"20", EUR, PTE},
    {"88", DEM, PTE},       {"3,75", NLG, BEF},   {"150000", LUF, EUR},  {"1e3", EUR, ESP},    {"42", FMK, EUR},
    {"2.5E4", BEF, FRF},    {"9,95", EUR, IEP},   {"1234.56", FMK, LUF},
};

void SearchQueries(benchmark::State &state)
{
    std::size_t answers = 0;
    for (auto _ : state) {
        for (std::string_view query : Queries) {
            auto lines = AnswerSearchQuery(query, sorvani::cli::DecimalConvention::Either);
            answers += lines.size();
            benchmark::DoNotOptimize(lines);
        }
    }
    state.counters["query"] = benchmark::Counter(double(std::size(Queries)),
                                                 benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["answers"] = double(answers) / double(state.iterations());
}
BENCHMARK(SearchQueries);

// The anchor: the same conversions through the core alone.
void CoreConversionsOfTheSameQueries(benchmark::State &state)
{
    for (auto _ : state) {
        for (const Conversion &conversion : Conversions)
            benchmark::DoNotOptimize(ConvertAmount(conversion.amount, conversion.source, conversion.target, SearchDecimals));
    }
    state.counters["query"] = benchmark::Counter(double(std::size(Queries)),
                                                 benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(CoreConversionsOfTheSameQueries);

} // namespace

BENCHMARK_MAIN();
