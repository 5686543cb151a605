/*
 * Builds the four supported cultures and finds them by name. The three English ones start from a
 * common base and add their own patterns, while the German one fills in each field itself. The
 * accessors each build their culture on the first call and hand out the same constant object from
 * then on, whereas Culture::current is a separate, changeable value that starts as US English.
 */
#include "platform/util/Culture.h"

namespace platform {

namespace {

// These tables must stay above Culture::current, whose initialiser copies them: objects in one
// source file are initialised in the order they are defined.
const std::array<std::string, 12> kEnglishMonths = {"January",   "February", "March",    "April",
                                                    "May",       "June",     "July",     "August",
                                                    "September", "October",  "November", "December"};
const std::array<std::string, 12> kEnglishMonthsShort = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const std::array<std::string, 7> kEnglishDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};
const std::array<std::string, 7> kEnglishDaysShort = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Leaves the six date and time patterns empty for the caller to fill, and dayBeforeMonth false.
Culture English(std::string name) {
    Culture c;
    c.name = std::move(name);
    c.dateSeparator = "/";
    c.timeSeparator = ":";
    c.amDesignator = "AM";
    c.pmDesignator = "PM";
    c.monthNames = kEnglishMonths;
    c.abbreviatedMonthNames = kEnglishMonthsShort;
    c.dayNames = kEnglishDays;
    c.abbreviatedDayNames = kEnglishDaysShort;
    c.numberDecimalSeparator = ".";
    c.numberGroupSeparator = ",";
    c.negativeSign = "-";
    return c;
}

Culture MakeEnUS() {
    Culture c = English("en-US");
    c.shortDatePattern = "M/d/yyyy";
    c.longDatePattern = "dddd, MMMM d, yyyy";
    c.shortTimePattern = "h:mm tt";
    c.longTimePattern = "h:mm:ss tt";
    c.monthDayPattern = "MMMM d";
    c.yearMonthPattern = "MMMM yyyy";
    return c;
}

// Month first, like US English, so dayBeforeMonth keeps its default. The time patterns use the
// 24-hour form and have no AM/PM part.
Culture MakeInvariant() {
    Culture c = English("");
    c.shortDatePattern = "MM/dd/yyyy";
    c.longDatePattern = "dddd, dd MMMM yyyy";
    c.shortTimePattern = "HH:mm";
    c.longTimePattern = "HH:mm:ss";
    c.monthDayPattern = "MMMM dd";
    c.yearMonthPattern = "yyyy MMMM";
    return c;
}

Culture MakeEnGB() {
    Culture c = English("en-GB");
    c.shortDatePattern = "dd/MM/yyyy";
    c.longDatePattern = "dd MMMM yyyy";
    c.shortTimePattern = "HH:mm";
    c.longTimePattern = "HH:mm:ss";
    c.monthDayPattern = "d MMMM";
    c.yearMonthPattern = "MMMM yyyy";
    // Replaces the capitals set by English(), so it has to come after that call.
    c.amDesignator = "am";
    c.pmDesignator = "pm";
    // Has to agree with the order in shortDatePattern.
    c.dayBeforeMonth = true;
    return c;
}

Culture MakeDeDE() {
    Culture c;
    c.name = "de-DE";
    c.shortDatePattern = "dd.MM.yyyy";
    c.longDatePattern = "dddd, d. MMMM yyyy";
    c.shortTimePattern = "HH:mm";
    c.longTimePattern = "HH:mm:ss";
    c.monthDayPattern = "d. MMMM";
    c.yearMonthPattern = "MMMM yyyy";
    c.dateSeparator = ".";
    c.timeSeparator = ":";
    c.amDesignator = "AM";
    c.pmDesignator = "PM";
    // The escapes are the UTF-8 bytes of "ä". A hex escape runs on through any hex digits after
    // it, so a name with a digit or a letter from a to f straight after one would need its literal
    // split.
    c.monthNames = {"Januar", "Februar", "M\xC3\xA4rz", "April",   "Mai",      "Juni",
                    "Juli",   "August",  "September",   "Oktober", "November", "Dezember"};
    c.abbreviatedMonthNames = {"Jan", "Feb", "M\xC3\xA4r", "Apr", "Mai", "Jun",
                               "Jul", "Aug", "Sep",        "Okt", "Nov", "Dez"};
    // Starts on Sunday, as in the English table, because the position in the array is the day's
    // index.
    c.dayNames = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    c.abbreviatedDayNames = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    c.dayBeforeMonth = true;
    // The two separators are the reverse of the English ones: 1234567.5 with one decimal is
    // grouped as 1.234.567,5.
    c.numberDecimalSeparator = ",";
    c.numberGroupSeparator = ".";
    c.negativeSign = "-";
    return c;
}

}  // namespace

const Culture& Culture::EnUS() {
    static const Culture c = MakeEnUS();
    return c;
}

const Culture& Culture::Invariant() {
    static const Culture c = MakeInvariant();
    return c;
}

const Culture& Culture::EnGB() {
    static const Culture c = MakeEnGB();
    return c;
}

const Culture& Culture::DeDE() {
    static const Culture c = MakeDeDE();
    return c;
}

// Matches the name exactly, including case, so "en-us" finds nothing. The result is a copy, and
// changing it leaves the shared culture as it was.
std::optional<Culture> Culture::FromName(const std::string& name) {
    for (const Culture* c : {&EnUS(), &Invariant(), &EnGB(), &DeDE()})
        if (c->name == name) return *c;
    return std::nullopt;
}

// Built on first use rather than copied from EnUS() so that static initialisation order never matters.
Culture Culture::current = MakeEnUS();

}  // namespace platform
