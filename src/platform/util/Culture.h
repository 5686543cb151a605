#pragma once

#include <array>
#include <optional>
#include <string>

namespace platform {

// How dates, times and numbers are written for one language and region. The game formats and parses
// through Culture::current, which the app sets once; nothing inspects the environment per call.
struct Culture {
    std::string name;

    std::string shortDatePattern;
    std::string longDatePattern;
    std::string shortTimePattern;
    std::string longTimePattern;
    std::string monthDayPattern;
    std::string yearMonthPattern;
    std::string dateSeparator;
    std::string timeSeparator;
    std::string amDesignator;
    std::string pmDesignator;
    std::array<std::string, 12> monthNames;
    std::array<std::string, 12> abbreviatedMonthNames;
    std::array<std::string, 7> dayNames;  // Sunday first
    std::array<std::string, 7> abbreviatedDayNames;
    // True when a numeric short date is read day first (d/M/y) rather than month first.
    bool dayBeforeMonth = false;

    std::string numberDecimalSeparator;
    std::string numberGroupSeparator;
    std::string negativeSign;

    static const Culture& EnUS();
    // Culture-neutral forms: "MM/dd/yyyy HH:mm:ss", '.' and ','.
    static const Culture& Invariant();
    static const Culture& EnGB();
    static const Culture& DeDE();
    // "en-US", "en-GB", "de-DE" or "" for the invariant culture.
    static std::optional<Culture> FromName(const std::string& name);

    static Culture current;
};

}  // namespace platform
