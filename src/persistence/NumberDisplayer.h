#pragma once

#include <string>

namespace com::Kelmora::Farholm::Scripts {

// Short text for a large amount: whole up to 1000, then one decimal and a suffix per factor of 1000
// (1.5K, 2.5M, 3.0B, then a..z and A..Z).
class NumberDisplayer {
public:
    // Position k is the suffix of a value scaled down by 1000^k; position 0 is never used.
    static constexpr const char* placechar = " KMBabcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

    double number = 0;

    std::string Display() const;
    // Whether two amounts are sure to display alike, told without formatting them (false: format to know).
    static bool SameDisplay(double a, double b);
};

}  // namespace com::Kelmora::Farholm::Scripts
