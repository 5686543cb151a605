#include "persistence/NumberDisplayer.h"

#include <cmath>
#include <string_view>

#include "platform/util/Numbers.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts {

namespace {

// Amounts beyond the last suffix keep it and let the number in front grow, which also stops an infinite
// amount from dividing forever.
constexpr int kLastSuffix = static_cast<int>(std::string_view(NumberDisplayer::placechar).size()) - 1;

// How many factors of 1000 the amount is shown scaled down by (0 or less: shown whole).
int Suffix(double number) {
    int count = -1;
    double scaled = number;
    while (scaled > 1 && count < kLastSuffix) {
        ++count;
        scaled /= 1000;
    }
    return count;
}

}  // namespace

std::string NumberDisplayer::Display() const {
    const int count = Suffix(number);
    if (!(number > 0)) return "0";
    using Localizations::LocalizationSystem;
    const platform::Culture& culture = LocalizationSystem::NumberCulture();
    if (count > 0) {
        // "{0}K", "{0}M" and "{0}B" are keys of the localisation table, so each language writes its own
        // unit; the letters past them are no words and stay as they are in every language.
        return LocalizationSystem::Format(std::string("{0}") + NumberDisplayer::placechar[count],
                                          platform::FormatN(number / std::pow(1000.0, count), 1, culture));
    }
    return platform::FormatGeneral(static_cast<double>(platform::RoundHalfEven(number)), culture);
}

bool NumberDisplayer::SameDisplay(double a, double b) {
    if (a == b) return true;
    if (!(a > 0) || !(b > 0)) return !(a > 0) && !(b > 0);
    const int count = Suffix(a);
    if (Suffix(b) != count) return false;
    if (count > 0) return platform::SameFormatN(a / std::pow(1000.0, count), b / std::pow(1000.0, count), 1);
    return platform::RoundHalfEven(a) == platform::RoundHalfEven(b);
}

}  // namespace com::Kelmora::Farholm::Scripts
