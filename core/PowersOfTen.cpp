// SPDX-License-Identifier: MIT
#include "PowersOfTen.h"

#include <cassert>
#include <iterator>

namespace sorvani {
namespace {

struct Power {
    uint64_t significand; // 10^n rounded to 64 bits, ties to even
    int exponent;         // binary exponent: 10^n ~ significand * 2^(exponent - 63)
};

// A scaling by 10^n takes three steps (PowersOfTen.h): 10^(n mod SmallSpan),
// then 10^(SmallSpan * j) for j = (n div SmallSpan) mod (LargeStep / SmallSpan),
// then 10^(LargeStep * q) for q = n div LargeStep.
constexpr uint64_t SmallSpan = PowerOfTenSingleStep;
constexpr uint64_t LargeStep = 512;

// Derived from the exact integers 10^n; tests recompute every entry.
constexpr Power Small[] = {
    {0x8000000000000000ULL,     0}, // 1e0
    {0xA000000000000000ULL,     3}, // 1e1
    {0xC800000000000000ULL,     6}, // 1e2
    {0xFA00000000000000ULL,     9}, // 1e3
    {0x9C40000000000000ULL,    13}, // 1e4
    {0xC350000000000000ULL,    16}, // 1e5
    {0xF424000000000000ULL,    19}, // 1e6
    {0x9896800000000000ULL,    23}, // 1e7
    {0xBEBC200000000000ULL,    26}, // 1e8
    {0xEE6B280000000000ULL,    29}, // 1e9
    {0x9502F90000000000ULL,    33}, // 1e10
    {0xBA43B74000000000ULL,    36}, // 1e11
    {0xE8D4A51000000000ULL,    39}, // 1e12
    {0x9184E72A00000000ULL,    43}, // 1e13
    {0xB5E620F480000000ULL,    46}, // 1e14
    {0xE35FA931A0000000ULL,    49}, // 1e15
    {0x8E1BC9BF04000000ULL,    53}, // 1e16
    {0xB1A2BC2EC5000000ULL,    56}, // 1e17
    {0xDE0B6B3A76400000ULL,    59}, // 1e18
    {0x8AC7230489E80000ULL,    63}, // 1e19
    {0xAD78EBC5AC620000ULL,    66}, // 1e20
    {0xD8D726B7177A8000ULL,    69}, // 1e21
    {0x878678326EAC9000ULL,    73}, // 1e22
    {0xA968163F0A57B400ULL,    76}, // 1e23
    {0xD3C21BCECCEDA100ULL,    79}, // 1e24
    {0x84595161401484A0ULL,    83}, // 1e25
    {0xA56FA5B99019A5C8ULL,    86}, // 1e26
    {0xCECB8F27F4200F3AULL,    89}, // 1e27
    {0x813F3978F8940984ULL,    93}, // 1e28
    {0xA18F07D736B90BE5ULL,    96}, // 1e29
    {0xC9F2C9CD04674EDFULL,    99}, // 1e30
    {0xFC6F7C4045812296ULL,   102}, // 1e31
};

constexpr Power ThirtyTwos[] = { // 10^32 ... 10^480
    {0x9DC5ADA82B70B59EULL,   106}, // 1e32
    {0xC2781F49FFCFA6D5ULL,   212}, // 1e64
    {0xEFB3AB16C59B14A3ULL,   318}, // 1e96
    {0x93BA47C980E98CE0ULL,   425}, // 1e128
    {0xB616A12B7FE617AAULL,   531}, // 1e160
    {0xE070F78D3927556BULL,   637}, // 1e192
    {0x8A5296FFE33CC930ULL,   744}, // 1e224
    {0xAA7EEBFB9DF9DE8EULL,   850}, // 1e256
    {0xD226FC195C6A2F8CULL,   956}, // 1e288
    {0x81842F29F2CCE376ULL,  1063}, // 1e320
    {0x9FA42700DB900AD2ULL,  1169}, // 1e352
    {0xC4C5E310AEF8AA17ULL,  1275}, // 1e384
    {0xF28A9C07E9B09C59ULL,  1381}, // 1e416
    {0x957A4AE1EBF7F3D4ULL,  1488}, // 1e448
    {0xB83ED8DC0795A262ULL,  1594}, // 1e480
};

constexpr Power FiveTwelves[] = { // 10^512 ... 10^4608; 10^5120 is beyond the range
    {0xE319A0AEA60E91C7ULL,  1700}, // 1e512
    {0xC976758681750C17ULL,  3401}, // 1e1024
    {0xB2B8353B3993A7E4ULL,  5102}, // 1e1536
    {0x9E8B3B5DC53D5DE5ULL,  6803}, // 1e2048
    {0x8CA554C020A1F0A6ULL,  8504}, // 1e2560
    {0xF9895D25D88B5A8BULL, 10204}, // 1e3072
    {0xDD5DC8A2BF27F3F8ULL, 11905}, // 1e3584
    {0xC46052028A20979BULL, 13606}, // 1e4096
    {0xAE3511626ED559F0ULL, 15307}, // 1e4608
};

static_assert(std::size(Small) == SmallSpan, "10^0 ... 10^(SmallSpan - 1)");
static_assert(std::size(ThirtyTwos) == LargeStep / SmallSpan - 1, "every multiple of SmallSpan below LargeStep");
static_assert(ThirtyTwos[0].exponent > Small[SmallSpan - 1].exponent, "the middle steps go on where Small ends");
// The last large step is in the range and the next would leave it: its
// exponent is at least the sum of the two factors' exponents.
static_assert(FiveTwelves[std::size(FiveTwelves) - 1].exponent <= Extended::MaxExponent);
static_assert(FiveTwelves[std::size(FiveTwelves) - 1].exponent + FiveTwelves[0].exponent > Extended::MaxExponent);

Extended fromPower(Power p) { return Extended::fromParts(false, p.exponent, p.significand); }

template <typename Step>
Extended scale(Extended value, uint64_t n, Step step)
{
    value = step(value, fromPower(Small[n % SmallSpan]));
    if (const uint64_t j = (n / SmallSpan) % (LargeStep / SmallSpan); j != 0)
        value = step(value, fromPower(ThirtyTwos[j - 1]));
    if (const uint64_t q = n / LargeStep; q != 0)
        value = step(value, q <= std::size(FiveTwelves) ? fromPower(FiveTwelves[q - 1]) : Extended::infinity());
    return value;
}

} // namespace

Extended MultiplyByPowerOfTen(Extended value, uint64_t n)
{
    return scale(value, n, [](Extended a, Extended b) { return a * b; });
}

Extended DivideByPowerOfTen(Extended value, uint64_t n)
{
    return scale(value, n, [](Extended a, Extended b) { return a / b; });
}

Extended PowerOfTenStep(uint64_t n)
{
    if (n < SmallSpan)
        return fromPower(Small[n]);
    if (n % LargeStep == 0)
        return n / LargeStep <= std::size(FiveTwelves) ? fromPower(FiveTwelves[n / LargeStep - 1])
                                                       : Extended::infinity();
    assert(n % SmallSpan == 0 && n < LargeStep);
    return fromPower(ThirtyTwos[n / SmallSpan - 1]);
}

} // namespace sorvani
