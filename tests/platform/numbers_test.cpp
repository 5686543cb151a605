/*
 * Pins down the rounding and number-formatting functions with tables of values and expected
 * results. Conversions to integers round halves to even and saturate, whereas text rounds halves
 * away from zero after the value has been cut to 15 significant digits, or 7 for a float. Whole
 * numbers have an exact path of their own, and the Culture argument supplies the separators.
 * SameFormatN is tested against FormatN itself, since its answer is only useful if it agrees with
 * the real texts.
 */
#include "platform/util/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace platform {
namespace {

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        int64_t halfEven, truncated;
        int floor, ceil;
    };
    // The two values next to 2.5 are its neighbouring doubles; they go to 2 and 3, so only an
    // exact half is sent to the even side. The last row is an exact half too, and its floor and
    // ceil are unused zeros.
    for (const Case& c : {
             Case{2.5, 2, 2, 2, 3},
             Case{3.5, 4, 3, 3, 4},
             Case{-2.5, -2, -2, -3, -2},
             Case{-3.5, -4, -3, -4, -3},
             Case{0.5, 0, 0, 0, 1},
             Case{-0.5, 0, 0, -1, 0},
             Case{1.5, 2, 1, 1, 2},
             Case{2.4999999999999996, 2, 2, 2, 3},
             Case{2.5000000000000004, 3, 2, 2, 3},
             Case{-7.6, -8, -7, -8, -7},
             Case{0.0, 0, 0, 0, 0},
             Case{1e15 + 0.5, 1'000'000'000'000'000, 1'000'000'000'000'000, 0, 0},
         }) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundHalfEven(c.value), c.halfEven);
        EXPECT_EQ(Truncate(c.value), c.truncated);
        // The int versions are skipped for 1e15, which does not fit in 32 bits.
        if (std::fabs(c.value) < 1e9) {
            EXPECT_EQ(RoundToInt(c.value), c.halfEven);
            EXPECT_EQ(FloorToInt(c.value), c.floor);
            EXPECT_EQ(CeilToInt(c.value), c.ceil);
        }
    }
}

TEST(Rounding, SaturatesAndTreatsNaNAsZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(RoundHalfEven(nan), 0);
    EXPECT_EQ(RoundToInt(nan), 0);
    // Casting an out-of-range double to an integer is undefined in C++, so the limits have to be
    // applied before the cast.
    EXPECT_EQ(Truncate(1e300), INT64_MAX);
    EXPECT_EQ(RoundHalfEven(-inf), INT64_MIN);
    // 3e9 fits in 64 bits but not in 32, so this meets the int limit and not the int64 one.
    EXPECT_EQ(RoundToInt(3e9), INT32_MAX);
    EXPECT_EQ(FloorToInt(-3e9), INT32_MIN);
    EXPECT_EQ(CeilToInt(inf), INT32_MAX);
}

TEST(NumberText, GroupedAndFixedForms) {
    struct Case {
        double value;
        int decimals;
        const char* grouped;
        const char* fixed;
    };
    // 2.5 gives "3" here but 2 from RoundHalfEven. 2.675 is stored slightly below its written
    // value, yet at 15 digits it is 2.675 again and rounds up to "2.68". Rounding can add a digit
    // and a group, as in 999.95 to "1,000.0", and a negative that rounds to zero loses its sign.
    for (const Case& c : {
             Case{1234567.5, 1, "1,234,567.5", "1234567.5"},
             Case{1234567.45, 1, "1,234,567.5", "1234567.5"},
             Case{1234567.5, 0, "1,234,568", "1234568"},
             Case{0.5, 0, "1", "1"},
             Case{2.5, 0, "3", "3"},
             Case{-2.5, 0, "-3", "-3"},
             Case{2.675, 2, "2.68", "2.68"},
             Case{0.05, 1, "0.1", "0.1"},
             Case{-0.04, 1, "0.0", "0.0"},
             Case{-1234.5, 2, "-1,234.50", "-1234.50"},
             Case{999.95, 1, "1,000.0", "1000.0"},
             Case{999999.96, 1, "1,000,000.0", "1000000.0"},
             Case{0, 2, "0.00", "0.00"},
             Case{100, 0, "100", "100"},
             Case{1000, 0, "1,000", "1000"},
             Case{123456, 1, "123,456.0", "123456.0"},
             Case{1e20, 0, "100,000,000,000,000,000,000", "100000000000000000000"},
             // Beyond 15 significant digits the rest shows as zeros.
             Case{123456789012345678.0, 0, "123,456,789,012,346,000", "123456789012346000"},
             Case{0.000123, 3, "0.000", "0.000"},
             Case{0.0005, 3, "0.001", "0.001"},
         }) {
        EXPECT_EQ(FormatN(c.value, c.decimals, Culture::EnUS()), c.grouped) << c.value;
        EXPECT_EQ(FormatFixed(c.value, c.decimals, Culture::EnUS()), c.fixed) << c.value;
    }
    EXPECT_EQ(FormatN(std::nan(""), 1, Culture::EnUS()), "NaN");
    EXPECT_EQ(FormatN(-std::numeric_limits<double>::infinity(), 0, Culture::EnUS()), "-Infinity");
}

// SameFormatN lets a text skip formatting; it must never say "alike" for two values whose texts differ,
// and it must say so for nearby values well inside one step, or it saves nothing.
TEST(NumberText, SameFormatNNeverCallsDifferentTextsAlike) {
    // Most of these lie on a rounding boundary for one of the tested decimals, such as 0.05 at one
    // decimal or 2.675 at two.
    const double bases[] = {0, 0.05, 0.5, 2.5, 2.675, 999.95, 2649.5, 1234567.5, 99999999.995, -2.5};
    for (int decimals = 0; decimals <= 3; ++decimals)
        for (double base : bases) {
            // The last few doubles either side of the value, where taking it to 15 digits can turn it,
            // and a few further out.
            std::vector<double> near{base - 1e-3, base - 1e-7, base, base + 1e-7, base + 1e-3};
            // Five values are there already and each pass adds one on either side, so three passes
            // reach 11, the third being three doubles away from the base.
            for (double down = base, up = base; near.size() < 11;) {
                near.push_back(down = std::nextafter(down, -1e300));
                near.push_back(up = std::nextafter(up, 1e300));
            }
            // Only a "yes" is checked here. A "no" costs a needless format but cannot show a wrong
            // text, so the table below covers the cases where "yes" is required.
            for (double a : near)
                for (double b : near)
                    if (SameFormatN(a, b, decimals)) {
                        EXPECT_EQ(FormatN(a, decimals), FormatN(b, decimals)) << a << " " << b << " " << decimals;
                    }
        }
    // 2649.45 and 2649.55 straddle a half and become 2,649 and 2,650. A "no" is also accepted
    // where the texts would match, as for two NaNs.
    const struct {
        double a, b;
        int decimals;
        bool alike;
    } cases[] = {
        {1000003.2, 1000003.3, 0, true},  {2649.2, 2649.45, 0, true}, {2649.45, 2649.55, 0, false},
        {2.61, 2.64, 1, true},            {-3.2, -3.3, 0, true},      {0.2, -0.2, 0, false},
        {1e15, 1e15 + 0.25, 0, false},    {std::nan(""), std::nan(""), 0, false},
    };
    for (const auto& c : cases) EXPECT_EQ(SameFormatN(c.a, c.b, c.decimals), c.alike) << c.a << " " << c.b;
}

TEST(NumberText, FloatsUseSevenSignificantDigits) {
    // 1.05f is stored as 1.04999995..., which seven digits show as 1.050000.
    EXPECT_EQ(FormatN(1.05f, 1, Culture::EnUS()), "1.1");
    // Widened to double, the same value keeps 15 digits, 1.04999995231628, and so rounds down. A
    // cast at the call site therefore changes the text.
    EXPECT_EQ(FormatN(static_cast<double>(1.05f), 1, Culture::EnUS()), "1.0");
    // The literal is stored as 16777216, and seven digits of that are 1.677722E+07.
    EXPECT_EQ(FormatN(16777217.0f, 0, Culture::EnUS()), "16,777,220");
}

TEST(NumberText, WholeNumbersAreExact) {
    EXPECT_EQ(FormatN(1234567, 0, Culture::EnUS()), "1,234,567");
    EXPECT_EQ(FormatN(-1234567, 1, Culture::EnUS()), "-1,234,567.0");
    // The magnitude of INT64_MIN does not fit in int64_t, so simply negating it would overflow.
    EXPECT_EQ(FormatN(INT64_MIN, 0, Culture::EnUS()), "-9,223,372,036,854,775,808");
    // Twenty digits, all kept: going through double would leave zeros after the fifteenth.
    EXPECT_EQ(FormatN(UINT64_MAX, 0, Culture::EnUS()), "18,446,744,073,709,551,615");
    EXPECT_EQ(FormatFixed(0, 2, Culture::EnUS()), "0.00");
    EXPECT_EQ(FormatGeneral(-42, Culture::EnUS()), "-42");
}

TEST(NumberText, CultureSeparators) {
    // German swaps the two signs, a dot between groups and a comma before the decimals.
    EXPECT_EQ(FormatN(1234567.5, 1, Culture::DeDE()), "1.234.567,5");
    EXPECT_EQ(FormatFixed(-0.25, 2, Culture::DeDE()), "-0,25");
    EXPECT_EQ(FormatGeneral(1.5, Culture::DeDE()), "1,5");
    EXPECT_EQ(FormatN(1234567.5, 1, Culture::Invariant()), "1,234,567.5");
}

TEST(NumberText, GeneralForm) {
    struct Case {
        double value;
        const char* text;
    };
    // Up to 15 significant digits with trailing zeros dropped, which hides the error in 0.1 + 0.2.
    // The exponent form starts at 1e15 and below 0.0001, with at least two exponent digits, and
    // negative zero prints without its sign.
    for (const Case& c : {
             Case{0, "0"},
             Case{-0.0, "0"},
             Case{1500, "1500"},
             Case{2.5, "2.5"},
             Case{-2.5, "-2.5"},
             Case{0.1 + 0.2, "0.3"},
             Case{1.0 / 3.0, "0.333333333333333"},
             Case{123456789012345.0, "123456789012345"},
             Case{1e15, "1E+15"},
             Case{1.5e20, "1.5E+20"},
             Case{0.0001, "0.0001"},
             Case{0.00001, "1E-05"},
             Case{-1.25e-7, "-1.25E-07"},
         }) {
        EXPECT_EQ(FormatGeneral(c.value, Culture::EnUS()), c.text) << c.value;
    }
    EXPECT_EQ(FormatGeneral(0.1f + 0.2f, Culture::EnUS()), "0.3");
    EXPECT_EQ(FormatGeneral(1.0f / 3.0f, Culture::EnUS()), "0.3333333");
    EXPECT_EQ(FormatGeneral(12.75f, Culture::EnUS()), "12.75");
    // For a float the exponent form starts at 1e7, in step with its seven digits.
    EXPECT_EQ(FormatGeneral(1e7f, Culture::EnUS()), "1E+07");
    EXPECT_EQ(FormatGeneral(std::numeric_limits<float>::infinity(), Culture::EnUS()), "Infinity");
}

}  // namespace
}  // namespace platform
