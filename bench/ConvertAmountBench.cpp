// SPDX-License-Identifier: MIT
// ConvertAmount against the obvious C library pipeline doing the same job
// (strtod, divide, multiply, snprintf "%.*f", trim, append the code), on two
// sets: a small mix of 24 conversions that covers the odd forms, and about a
// million distinct everyday conversions, too many for the branch predictor to
// learn. After the benchmarks it prints the costs per conversion and ratios.

#include "ConvertAmount.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace {

using sorvani::CurrencyIndex;
using namespace sorvani; // the named currency rows

struct Conversion {
    std::string_view amount;
    CurrencyIndex source;
    CurrencyIndex target;
    int decimals;
};

// Mostly everyday amounts, with commas, exponents and the longest amounts mixed in.
const Conversion Mix[] = {
    {"100", DEM, EUR, 4},              {"19,99", EUR, DEM, 2},            {"0.5", EUR, ITL, 2},
    {"250", ATS, EUR, 2},              {"12,50", EUR, EUR, 4},            {"1000", ITL, EUR, 4},
    {"49.95", FRF, DEM, 2},            {"3,75", NLG, BEF, 4},             {"1e3", EUR, ESP, 2},
    {"2E36", EUR, EUR, 4},             {"999999999999999", EUR, ITL, 2},  {"5000", PTE, EUR, 2},
    {"-5", EUR, DEM, 2},               {"0,01", EUR, ITL, 2},             {"7.5", IEP, GRD, 4},
    {"1234.56", FMK, LUF, 2},          {"20", GRD, ATS, 4},               {"0,99", ESP, NLG, 4},
    {"150000", LUF, EUR, 2},           {"2.5E4", BEF, FRF, 4},            {"88", DEM, PTE, 2},
    {"12345678.9", ITL, DEM, 4},       {"9,95", EUR, IEP, 2},             {"42", NLG, FMK, 4},
};

// The distinct set: 2^20 conversions between random currencies of amounts
// from 0 to 99,999.99 in cents, one in four written with a comma, half of
// them to two decimals. A fixed seed makes every run measure the same data.
constexpr std::size_t DistinctCount = std::size_t(1) << 20;
constexpr std::uint64_t DistinctSeed = 20011201;

class DistinctSet {
public:
    DistinctSet()
    {
        std::mt19937_64 random(DistinctSeed);
        m_texts.resize(DistinctCount * Stride);
        m_conversions.reserve(DistinctCount);
        for (std::size_t i = 0; i < DistinctCount; ++i) {
            const std::uint64_t cents = random() % 10'000'000;
            const std::uint64_t draw = random();
            char *text = &m_texts[i * Stride];
            char *end = std::to_chars(text, text + Stride, cents / 100).ptr;
            *end++ = draw % 4 == 0 ? ',' : '.';
            *end++ = char('0' + cents / 10 % 10);
            *end++ = char('0' + cents % 10);
            m_conversions.push_back({std::string_view(text, std::size_t(end - text)),
                                     CurrencyIndex(draw / 4 % sorvani::CurrencyCount),
                                     CurrencyIndex(draw / 64 % sorvani::CurrencyCount), draw / 1024 % 2 ? 2 : 4});
        }
    }
    const std::vector<Conversion> &conversions() const { return m_conversions; }

private:
    static constexpr std::size_t Stride = 16;
    std::vector<char> m_texts;
    std::vector<Conversion> m_conversions;
};

const std::vector<Conversion> &Distinct()
{
    static const DistinctSet set;
    return set.conversions();
}

// What ConvertAmount should manage on one core of an ordinary machine, on the distinct set.
constexpr double MaxRatioToNaive = 0.5;
constexpr double MinMillionsPerSecond = 10;

// The straightforward version with the C library. Locale-dependent and
// without ConvertAmount's grammar or rounding, but it does the same amount
// of work per conversion, so it is a fair yardstick for speed.
std::string NaiveConvert(const Conversion &conversion)
{
    char amount[32];
    const std::size_t length = conversion.amount.size();
    if (length == 0 || length > sorvani::MaxAmountLength)
        return "invalid";
    bool hadComma = false;
    for (std::size_t i = 0; i < length; ++i) {
        amount[i] = conversion.amount[i] == ',' ? '.' : conversion.amount[i];
        hadComma = hadComma || conversion.amount[i] == ',';
    }
    amount[length] = '\0';
    char *end = nullptr;
    const double value = std::strtod(amount, &end);
    if (end != amount + length)
        return "invalid";
    const double euros = value / sorvani::RatesPerEuro[conversion.source];
    const double result = euros * sorvani::RatesPerEuro[conversion.target];
    if (!std::isfinite(euros) || !std::isfinite(result))
        return "overflow";

    char text[400];
    int written = std::snprintf(text, sizeof text, "%.*f", conversion.decimals, result);
    while (written > 0 && text[written - 1] == '0')
        --written;
    if (written > 0 && text[written - 1] == '.')
        --written;
    std::string answer(text, static_cast<std::size_t>(written));
    if (hadComma)
        for (char &c : answer)
            if (c == '.')
                c = ',';
    answer += ' ';
    answer += sorvani::CurrencyCode(conversion.target);
    return answer;
}

// One conversion an iteration, walking the set round and round.
template <class Convert>
void RunOver(benchmark::State &state, std::span<const Conversion> set, Convert convert)
{
    std::size_t next = 0;
    for (auto _ : state) {
        auto answer = convert(set[next]);
        benchmark::DoNotOptimize(answer);
        next = next + 1 == set.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

auto Convert(const Conversion &c) { return sorvani::ConvertAmount(c.amount, c.source, c.target, c.decimals); }

void BM_ConvertAmount_Mix(benchmark::State &state) { RunOver(state, Mix, Convert); }
void BM_NaivePipeline_Mix(benchmark::State &state) { RunOver(state, Mix, NaiveConvert); }
void BM_ConvertAmount_Distinct(benchmark::State &state) { RunOver(state, Distinct(), Convert); }
void BM_NaivePipeline_Distinct(benchmark::State &state) { RunOver(state, Distinct(), NaiveConvert); }
BENCHMARK(BM_ConvertAmount_Mix);
BENCHMARK(BM_NaivePipeline_Mix);
BENCHMARK(BM_ConvertAmount_Distinct);
BENCHMARK(BM_NaivePipeline_Distinct);

// Passes every run on to the console and keeps the CPU time per conversion
// of the fastest repetition, the least disturbed on a shared machine. When
// only aggregates are shown, the mean of the repetitions stands in.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const double nanoseconds = run.GetAdjustedCPUTime(); // one conversion an iteration, unit ns
            const std::string &function = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration) {
                const auto [entry, added] = m_fastest.try_emplace(function, nanoseconds);
                entry->second = std::min(entry->second, nanoseconds);
            } else if (run.aggregate_name == "mean") {
                m_mean[function] = nanoseconds;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Nanoseconds per conversion, or NaN when the benchmark did not run.
    double nanosecondsPerConversion(const std::string &function) const
    {
        for (const auto *times : {&m_fastest, &m_mean})
            if (const auto found = times->find(function); found != times->end())
                return found->second;
        return std::nan("");
    }

private:
    std::map<std::string, double> m_fastest;
    std::map<std::string, double> m_mean;
};

// Prints one set's figures; true when both of its benchmarks ran.
bool PrintComparison(const RatioReporter &reporter, const char *set, const char *title)
{
    const double convert = reporter.nanosecondsPerConversion(std::string("BM_ConvertAmount_") + set);
    const double naive = reporter.nanosecondsPerConversion(std::string("BM_NaivePipeline_") + set);
    if (std::isnan(convert) || std::isnan(naive))
        return false; // a filter left one of the two out
    std::printf("\n%s, CPU time per conversion:\n", title);
    std::printf("  ConvertAmount   %8.1f ns  (%.1f million per second)\n", convert, 1e3 / convert);
    std::printf("  naive pipeline  %8.1f ns  (%.1f million per second)\n", naive, 1e3 / naive);
    std::printf("  ConvertAmount / naive = %.2f\n", convert / naive);
    if (std::string_view(set) == "Distinct") {
        const bool goalMet = convert / naive <= MaxRatioToNaive && 1e3 / convert >= MinMillionsPerSecond;
        std::printf("goal on the distinct set (at most %.2f of the naive time, at least %.0f million per second): %s\n",
                    MaxRatioToNaive, MinMillionsPerSecond, goalMet ? "met" : "missed");
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    PrintComparison(reporter, "Mix", "24 mixed conversions, over and over");
    PrintComparison(reporter, "Distinct", "2^20 distinct everyday conversions");
    return 0;
}
