#include "persistence/NumberDisplayer.h"

#include <cmath>
#include <string_view>

#include "platform/util/Numbers.h"

namespace com::Kelmora::Farholm::Scripts {

namespace {

// Amounts beyond the last suffix keep it and let the number in front grow, which also stops an infinite
// amount from dividing forever.
constexpr int kLastSuffix = static_cast<int>(std::string_view(NumberDisplayer::placechar).size()) - 1;

}  // namespace

std::string NumberDisplayer::Display() const {
    int count = -1;
    double scaled = number;
    while (scaled > 1 && count < kLastSuffix) {
        ++count;
        scaled /= 1000;
    }
    if (!(number > 0)) return "0";
    if (count > 0)
        return platform::FormatN(number / std::pow(1000.0, count), 1) + NumberDisplayer::placechar[count];
    return platform::FormatGeneral(static_cast<double>(platform::RoundHalfEven(number)));
}

}  // namespace com::Kelmora::Farholm::Scripts
