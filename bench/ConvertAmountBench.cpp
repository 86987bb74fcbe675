// ConvertAmount against the obvious C library pipeline doing the same job
// (strtod, divide, multiply, snprintf "%.*f", trim, append the code).
// After the benchmarks it prints both costs per conversion and their ratio.

#include "ConvertAmount.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

using sorvani::CurrencyIndex;
using namespace sorvani; // the named currency rows

struct Conversion {
    const char *amount;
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
constexpr std::size_t MixSize = std::size(Mix);

// What ConvertAmount should manage on one core of an ordinary machine.
constexpr double MaxRatioToNaive = 0.5;
constexpr double MinMillionsPerSecond = 10;

// The straightforward version with the C library. Locale-dependent and
// without ConvertAmount's grammar or rounding, but it does the same amount
// of work per conversion, so it is a fair yardstick for speed.
std::string NaiveConvert(const Conversion &conversion)
{
    char amount[32];
    const std::size_t length = std::strlen(conversion.amount);
    if (length == 0 || length > sorvani::MaxAmountLength)
        return "invalid";
    bool hadComma = false;
    for (std::size_t i = 0; i <= length; ++i) {
        amount[i] = conversion.amount[i] == ',' ? '.' : conversion.amount[i];
        hadComma = hadComma || conversion.amount[i] == ',';
    }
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

void BM_ConvertAmount(benchmark::State &state)
{
    for (auto _ : state) {
        for (const Conversion &conversion : Mix) {
            auto outcome = sorvani::ConvertAmount(conversion.amount, conversion.source, conversion.target,
                                                  conversion.decimals);
            benchmark::DoNotOptimize(outcome);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * MixSize));
}
BENCHMARK(BM_ConvertAmount)->Unit(benchmark::kNanosecond);

void BM_NaivePipeline(benchmark::State &state)
{
    for (auto _ : state) {
        for (const Conversion &conversion : Mix) {
            auto answer = NaiveConvert(conversion);
            benchmark::DoNotOptimize(answer);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * MixSize));
}
BENCHMARK(BM_NaivePipeline)->Unit(benchmark::kNanosecond);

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
            const double nanoseconds = run.GetAdjustedCPUTime() / static_cast<double>(MixSize); // unit is ns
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

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double convert = reporter.nanosecondsPerConversion("BM_ConvertAmount");
    const double naive = reporter.nanosecondsPerConversion("BM_NaivePipeline");
    if (std::isnan(convert) || std::isnan(naive))
        return 0; // a filter left one of the two out
    std::printf("\n%zu mixed conversions, CPU time per conversion:\n", MixSize);
    std::printf("  ConvertAmount   %8.1f ns  (%.1f million per second)\n", convert, 1e3 / convert);
    std::printf("  naive pipeline  %8.1f ns  (%.1f million per second)\n", naive, 1e3 / naive);
    std::printf("ConvertAmount / naive = %.2f\n", convert / naive);
    const bool goalMet = convert / naive <= MaxRatioToNaive && 1e3 / convert >= MinMillionsPerSecond;
    std::printf("goal (at most %.2f of the naive time, at least %.0f million per second): %s\n", MaxRatioToNaive,
                MinMillionsPerSecond, goalMet ? "met" : "missed");
    return 0;
}
