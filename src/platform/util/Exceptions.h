#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Thrown for a bad argument, such as a date outside the calendar.
class ArgumentException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Thrown when a date, a time or a span would leave its representable range.
class ArgumentOutOfRangeException : public ArgumentException {
public:
    using ArgumentException::ArgumentException;
};

// Thrown when text does not read as the value asked for.
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown when span arithmetic leaves the 64-bit tick range.
class OverflowException : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

}  // namespace platform
