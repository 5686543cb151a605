/*
 * Rounds floating-point values to integers and writes numbers as text in a culture's style.
 * Formatting goes through Digits, a decimal string with a scale: FromDouble or FromUnsigned fills
 * it, RoundAt cuts it to the decimals wanted, and Compose adds sign, grouping and separators.
 * Because rounding is done on decimal digits, the text doesn't depend on binary error past the
 * chosen precision. SameFormatN predicts, without building text, whether two doubles would print
 * alike.
 */
#include "platform/util/Numbers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>

namespace platform {

namespace {

// Converting a double outside the integer's range is undefined in C++, so NaN becomes 0 and values
// past either end become that limit before the cast is reached.
template <class I>
I Saturate(double value) {
    if (std::isnan(value)) return 0;
    // The upper limit as a double is one past the largest value, so compare with >=.
    if (value >= static_cast<double>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
    if (value <= static_cast<double>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
    return static_cast<I>(value);
}

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. For -2.5 the floor is -3, which is
// odd, so the result is -2.
double HalfEven(double value) {
    double floor = std::floor(value);
    double diff = value - floor;
    if (diff < 0.5) return floor;
    if (diff > 0.5) return floor + 1;
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

// A finite magnitude as decimal digits: value = 0.d1d2d3... x 10^scale. No leading zeros; empty for zero.
struct Digits {
    bool negative = false;
    std::string digits;
    // Position of the decimal point relative to the digits: 1234.5 is "12345" with scale 4, 0.05
    // is "5" with scale -1.
    int scale = 0;
};

// Takes `precision` significant digits. The value must be finite, as infinity and NaN have no
// exponent to parse; callers filter them with NonFinite first.
Digits FromDouble(double value, int precision) {
    Digits d;
    d.negative = std::signbit(value);
    double magnitude = std::fabs(value);
    if (magnitude == 0) return d;
    // The same correctly rounded digits as printf's %e, in a fraction of its time: the resource bar
    // formats a figure whenever it moves.
    char buffer[64];
    *fmt::format_to_n(buffer, sizeof buffer - 1, "{:.{}e}", magnitude, precision - 1).out = '\0';
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    // The exponent form has one digit before the point, while Digits has none, hence the + 1:
    // 1.2345e+03 gives scale 4.
    d.scale = std::atoi(p + 1) + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

Digits FromUnsigned(uint64_t value, bool negative) {
    Digits d;
    d.negative = negative;
    d.digits = std::to_string(value);
    if (value == 0) d.digits.clear();
    // Taken before the trailing zeros are trimmed, so 1200 becomes "12" with scale 4 and Compose
    // can put the zeros back.
    d.scale = static_cast<int>(d.digits.size());
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Keeps `decimals` digits after the point, halves away from zero.
void RoundAt(Digits& d, int decimals) {
    // The number of leading digits that survive. Below zero, the value is under a tenth of the
    // last place and becomes zero; at zero, the first digit alone decides, so 0.5 at no decimals
    // still rounds up to 1.
    int keep = d.scale + decimals;
    if (keep < 0 || static_cast<size_t>(keep) >= d.digits.size()) {
        if (keep < 0) d.digits.clear();
    } else {
        bool up = d.digits[keep] >= '5';
        d.digits.resize(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
            if (i >= 0) {
                ++d.digits[i];
            } else {
                // The carry ran through every kept digit: 9.96 at one decimal keeps "99", which
                // turns to "00", gains a leading 1 and a larger scale, and reads 10.0.
                d.digits.insert(d.digits.begin(), '1');
                ++d.scale;
            }
        }
        while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    }
    // A value rounded away to nothing loses its sign, so -0.004 at two decimals prints 0.00
    // without a minus.
    if (d.digits.empty()) {
        d.negative = false;
        d.scale = 0;
    }
}

std::string Compose(const Digits& d, int decimals, bool grouped, const Culture& culture) {
    std::string whole;
    for (int i = 0; i < d.scale; ++i) whole += static_cast<size_t>(i) < d.digits.size() ? d.digits[i] : '0';
    if (whole.empty()) whole = "0";
    std::string out = d.negative ? culture.negativeSign : "";
    for (size_t i = 0; i < whole.size(); ++i) {
        // A separator goes in where the digits still to come are a multiple of three: 1234567 gets
        // one before the 2 and one before the 5.
        if (grouped && i > 0 && (whole.size() - i) % 3 == 0) out += culture.numberGroupSeparator;
        out += whole[i];
    }
    if (decimals > 0) {
        out += culture.numberDecimalSeparator;
        for (int i = 0; i < decimals; ++i) {
            // Negative for the zeros between the point and the first digit: 0.05 has scale -1, so
            // the first decimal is a filler 0 and the second is the 5.
            int index = d.scale + i;
            out += index >= 0 && static_cast<size_t>(index) < d.digits.size() ? d.digits[index] : '0';
        }
    }
    return out;
}

bool NonFinite(double value, const Culture& culture, std::string& out) {
    if (std::isnan(value)) {
        out = "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out = value < 0 ? culture.negativeSign + "Infinity" : "Infinity";
        return true;
    }
    return false;
}

// Rounds twice, first to `precision` digits and then to `decimals`. So 1.005, stored slightly
// below that, is first read as exactly 1.005 and prints as 1.01 at two decimals.
std::string FormatDecimals(double value, int precision, int decimals, bool grouped, const Culture& culture) {
    std::string special;
    if (NonFinite(value, culture, special)) return special;
    decimals = std::clamp(decimals, 0, 99);
    Digits d = FromDouble(value, precision);
    RoundAt(d, decimals);
    return Compose(d, decimals, grouped, culture);
}

std::string General(double value, int precision, const Culture& culture) {
    std::string special;
    if (NonFinite(value, culture, special)) return special;
    Digits d = FromDouble(value, precision);
    if (d.digits.empty()) return "0";
    std::string out = d.negative ? culture.negativeSign : "";
    // With 15 digits, 1e15 has scale 16 and prints as 1E+15; 0.0001 has scale -3 and stays plain,
    // while 0.00001 prints as 1E-05.
    if (d.scale > precision || d.scale < -3) {
        out += d.digits[0];
        if (d.digits.size() > 1) out += culture.numberDecimalSeparator + d.digits.substr(1);
        int exponent = d.scale - 1;
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out + buffer;
    }
    // Just enough decimals to show each digit: 1234.5 has five digits and scale 4, so one.
    int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.scale);
    // The sign is already in `out`, so the copy is passed as positive.
    return out + Compose(Digits{false, d.digits, d.scale}, decimals, false, culture);
}

}  // namespace

int64_t RoundHalfEven(double value) { return Saturate<int64_t>(HalfEven(value)); }
int RoundToInt(double value) { return Saturate<int>(HalfEven(value)); }
int64_t Truncate(double value) { return Saturate<int64_t>(std::trunc(value)); }
int FloorToInt(double value) { return Saturate<int>(std::floor(value)); }
int CeilToInt(double value) { return Saturate<int>(std::ceil(value)); }

std::string FormatN(double value, int decimals, const Culture& culture) {
    return FormatDecimals(value, 15, decimals, true, culture);
}
// Seven digits hide what widening to double exposes: 0.1f becomes 0.10000000149 but still prints
// as 0.1.
std::string FormatN(float value, int decimals, const Culture& culture) {
    return FormatDecimals(value, 7, decimals, true, culture);
}

// True means FormatN on doubles gives the same text; false may only mean that it couldn't be shown
// cheaply, so the caller should format. The float overload keeps fewer digits and isn't covered.
bool SameFormatN(double a, double b, int decimals) {
    if (a == b) return true;
    if (!std::isfinite(a) || !std::isfinite(b) || std::signbit(a) != std::signbit(b)) return false;
    constexpr double kPowers[] = {1, 10, 100, 1000};
    if (decimals < 0 || decimals >= static_cast<int>(std::size(kPowers))) return false;
    // In units of the last shown digit; far below the 15 significant digits the text is taken to.
    const double ka = std::fabs(a) * kPowers[decimals], kb = std::fabs(b) * kPowers[decimals];
    constexpr double kLargest = 1e12;
    if (ka > kLargest || kb > kLargest) return false;
    // With two decimals, 1.234 and 1.2301 become 123.4 and 123.01, which share step 123 and both
    // print 1.23.
    const double step = std::floor(ka + 0.5);
    if (std::floor(kb + 0.5) != step) return false;
    // Both must keep clear of the halves either side of that step by more than taking the value to
    // 15 digits could move it.
    const auto clear = [step](double k) {
        // Grows with k because rounding to significant digits shifts a value in proportion to its
        // size.
        const double margin = 1e-6 + k * 1e-12;
        return k - (step - 0.5) > margin && (step + 0.5) - k > margin;
    };
    return clear(ka) && clear(kb);
}

std::string FormatFixed(double value, int decimals, const Culture& culture) {
    return FormatDecimals(value, 15, decimals, false, culture);
}
std::string FormatFixed(float value, int decimals, const Culture& culture) {
    return FormatDecimals(value, 7, decimals, false, culture);
}

std::string FormatGeneral(double value, const Culture& culture) { return General(value, 15, culture); }
std::string FormatGeneral(float value, const Culture& culture) { return General(value, 7, culture); }

namespace detail {

std::string FormatUnsigned(uint64_t value, int decimals, bool grouped, const Culture& culture) {
    return Compose(FromUnsigned(value, false), std::clamp(decimals, 0, 99), grouped, culture);
}

std::string FormatInteger(int64_t value, int decimals, bool grouped, const Culture& culture) {
    // Subtracting as unsigned also works for the lowest int64_t, whose magnitude doesn't fit the
    // signed type.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return Compose(FromUnsigned(magnitude, value < 0), std::clamp(decimals, 0, 99), grouped, culture);
}

}  // namespace detail

}  // namespace platform
