/*
 * Turns free-form date and time text into a DateTime in three passes: Tokenize cuts it into
 * numbers, words and separators, Scan sorts those into the fields of a Parsed, and ResolveDate
 * decides which numbers are year, month and day. TryParse runs the passes in that order, fills in
 * today's date when there is only a time, and checks ranges at the end, so the earlier passes may
 * hand on impossible values such as month 13. Failure travels as false or nullopt until Parse
 * turns it into an exception.
 */
#include <cctype>
#include <vector>

#include "platform/clock/Clock.h"
#include "platform/clock/DateTime.h"
#include "platform/util/Exceptions.h"

namespace platform {

namespace {

// The text is a view into the caller's string, so tokens must not outlive it. Numbers keep it too,
// because later steps need the digit count and leading zeros that value loses.
struct Token {
    enum Type { Number, Word, Separator } type;
    std::string_view text;
    int value = 0;  // numbers only
};

// Bytes from 0x80 up count as letters, so a UTF-8 month name with accented letters stays one word.
bool IsWordByte(unsigned char c) { return std::isalpha(c) || c >= 0x80; }

bool Tokenize(std::string_view s, std::vector<Token>& out) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t j = i + 1;
        if (std::isspace(c)) {
            i = j;
            continue;
        }
        if (std::isdigit(c)) {
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
            // Seven digits cover any fraction of a second; longer runs are not part of a date.
            if (j - i > 9) return false;
            // At most nine digits get here, so the largest value, 999999999, fits an int.
            int value = 0;
            for (size_t k = i; k < j; ++k) value = value * 10 + (s[k] - '0');
            out.push_back({Token::Number, s.substr(i, j - i), value});
        } else if (IsWordByte(c)) {
            while (j < s.size() && IsWordByte(static_cast<unsigned char>(s[j]))) ++j;
            out.push_back({Token::Word, s.substr(i, j - i)});
        } else if (c == '/' || c == '-' || c == '.' || c == ':' || c == ',') {
            out.push_back({Token::Separator, s.substr(i, 1)});
        } else {
            // One character of no known kind, such as '+', rejects the text as a whole.
            return false;
        }
        i = j;
    }
    return true;
}

// Folds case byte by byte. An empty string matches nothing, not even another empty one.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size() || a.empty()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// 0 for no mark, 1 for AM, 2 for PM. English marks are read in every culture.
int Designator(std::string_view word, const Culture& culture) {
    if (EqualsIgnoreCase(word, culture.amDesignator) || EqualsIgnoreCase(word, "AM")) return 1;
    if (EqualsIgnoreCase(word, culture.pmDesignator) || EqualsIgnoreCase(word, "PM")) return 2;
    return 0;
}

// Gives 1 to 12, or 0 for no match, so Scan can use the result directly as a condition.
int MonthName(std::string_view word, const Culture& culture) {
    for (int m = 0; m < 12; ++m)
        if (EqualsIgnoreCase(word, culture.monthNames[m]) ||
            EqualsIgnoreCase(word, culture.abbreviatedMonthNames[m]))
            return m + 1;
    return 0;
}

bool IsDayName(std::string_view word, const Culture& culture) {
    for (int d = 0; d < 7; ++d)
        if (EqualsIgnoreCase(word, culture.dayNames[d]) ||
            EqualsIgnoreCase(word, culture.abbreviatedDayNames[d]))
            return true;
    return false;
}

// Two-digit years fall in 1950..2049.
int ExpandYear(const Token& t) {
    // The digit count decides, not the value: "0024" stays year 24 while "24" becomes 2024.
    if (t.text.size() > 2) return t.value;
    return t.value < 50 ? 2000 + t.value : 1900 + t.value;
}

bool IsSep(const std::vector<Token>& tokens, size_t i, char c) {
    return i < tokens.size() && tokens[i].type == Token::Separator && tokens[i].text[0] == c;
}

bool IsNumber(const std::vector<Token>& tokens, size_t i) {
    return i < tokens.size() && tokens[i].type == Token::Number;
}

struct Parsed {
    // At most three, in the order of the text; ResolveDate gives them their roles.
    std::vector<Token> dateNumbers;
    int namedMonth = 0;
    bool hasTime = false;
    int hour = 0, minute = 0, second = 0;
    int64_t fractionTicks = 0;
    int designator = 0;
    bool utc = false;
};

// Expects a number at i, which Scan has checked, and on success leaves i after the last token
// used. A second time is refused, so "10:20-05:00" fails at the 05.
bool ReadTime(const std::vector<Token>& tokens, size_t& i, Parsed& p) {
    if (p.hasTime) return false;
    p.hasTime = true;
    p.hour = tokens[i].value;
    if (!IsSep(tokens, i + 1, ':')) {  // "3 PM": an hour alone, only with a mark after it
        ++i;
        return true;
    }
    if (!IsNumber(tokens, i + 2)) return false;
    p.minute = tokens[i + 2].value;
    i += 3;
    if (IsSep(tokens, i, ':')) {
        if (!IsNumber(tokens, i + 1)) return false;
        p.second = tokens[i + 1].value;
        i += 2;
        if (IsSep(tokens, i, '.') && IsNumber(tokens, i + 1)) {
            // Reads the digits rather than value because leading zeros count: ".05" gives 500000
            // ticks and ".5" gives 5000000. Digits after the seventh are dropped.
            std::string_view digits = tokens[i + 1].text;
            int64_t ticks = 0;
            for (size_t k = 0; k < 7; ++k) ticks = ticks * 10 + (k < digits.size() ? digits[k] - '0' : 0);
            p.fractionTicks = ticks;
            i += 2;
        }
    }
    return true;
}

bool Scan(const std::vector<Token>& tokens, const Culture& culture, Parsed& p) {
    for (size_t i = 0; i < tokens.size();) {
        const Token& t = tokens[i];
        // Separators between date parts carry no meaning, so 3/4/2024 and 3-4-2024 read alike.
        if (t.type == Token::Separator) {
            ++i;
            continue;
        }
        if (t.type == Token::Word) {
            bool last = i + 1 == tokens.size();
            if (int d = Designator(t.text, culture)) {
                // A mark has to follow its time. In "3 PM" ReadTime has already taken the hour, so
                // hasTime is set by now.
                if (p.designator || !p.hasTime) return false;
                p.designator = d;
            } else if (int m = MonthName(t.text, culture)) {
                if (p.namedMonth) return false;
                p.namedMonth = m;
            } else if (t.text == "Z" && last && p.hasTime) {
                p.utc = true;
            } else if (!(t.text == "T" && IsNumber(tokens, i + 1)) && !IsDayName(t.text, culture)) {
                // A T passes only before a number, as in 2024-03-05T10:20. Day names are accepted
                // but not compared with the date.
                return false;
            }
            ++i;
            continue;
        }
        // A number is an hour when a colon or an AM/PM word comes next; otherwise it belongs to
        // the date.
        bool hourWithMark = i + 1 < tokens.size() && tokens[i + 1].type == Token::Word &&
                            Designator(tokens[i + 1].text, culture) != 0;
        if (IsSep(tokens, i + 1, ':') || hourWithMark) {
            if (!ReadTime(tokens, i, p)) return false;
            continue;
        }
        if (p.dateNumbers.size() == 3) return false;
        p.dateNumbers.push_back(t);
        ++i;
    }
    return true;
}

// Year, month and day from the numbers of the date part.
bool ResolveDate(const Parsed& p, const Culture& culture, int& year, int& month, int& day) {
    const auto& n = p.dateNumbers;
    auto yearLike = [](const Token& t) { return t.text.size() >= 3 || t.value > 31; };
    if (p.namedMonth) {
        month = p.namedMonth;
        if (n.size() == 1) {
            day = n[0].value;
            year = Clock::Now().Year();
        } else if (n.size() == 2) {
            // The year may stand on either side: "5 March 2024" and "2024 March 5" both give day
            // 5. When the two look alike the second is the year, so "5 March 24" is in 2024.
            bool firstIsYear = yearLike(n[0]) && !yearLike(n[1]);
            day = n[firstIsYear ? 1 : 0].value;
            year = ExpandYear(n[firstIsYear ? 0 : 1]);
        } else {
            return false;
        }
        return true;
    }
    if (n.size() == 3) {
        if (yearLike(n[0])) {
            year = n[0].value;
            month = n[1].value;
            day = n[2].value;
        } else {
            // 3/4/24 is 3 April 2024 where the day comes first, and 4 March 2024 otherwise.
            month = n[culture.dayBeforeMonth ? 1 : 0].value;
            day = n[culture.dayBeforeMonth ? 0 : 1].value;
            year = ExpandYear(n[2]);
        }
        return true;
    }
    if (n.size() == 2) {
        if (yearLike(n[0])) {
            year = n[0].value;
            month = n[1].value;
            // A year and month alone, such as 2024-03, mean the first of that month.
            day = 1;
        } else {
            month = n[culture.dayBeforeMonth ? 1 : 0].value;
            day = n[culture.dayBeforeMonth ? 0 : 1].value;
            year = Clock::Now().Year();
        }
        return true;
    }
    return false;
}

}  // namespace

std::optional<DateTime> DateTime::TryParse(std::string_view text, const Culture& culture) {
    std::vector<Token> tokens;
    if (!Tokenize(text, tokens) || tokens.empty()) return std::nullopt;
    Parsed p;
    if (!Scan(tokens, culture, p)) return std::nullopt;
    // Text such as "Monday" scans well but holds neither a date nor a time.
    if (p.dateNumbers.empty() && !p.namedMonth && !p.hasTime) return std::nullopt;

    int year, month, day;
    if (p.dateNumbers.empty() && !p.namedMonth) {
        DateTime today = Clock::Now();
        year = today.Year();
        month = today.Month();
        day = today.Day();
    } else if (!ResolveDate(p, culture, year, month, day)) {
        return std::nullopt;
    }

    int hour = p.hour;
    if (p.designator) {
        // With a mark the hour runs to 12: 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
        if (hour > 12) return std::nullopt;
        if (hour == 12) hour = 0;
        if (p.designator == 2) hour += 12;
    }
    // The order matters: DaysInMonth is reached only once year and month are known to be in range.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour > 23 || p.minute > 59 || p.second > 59)
        return std::nullopt;

    // The fraction is less than a second, so adding it cannot carry into the fields checked above.
    int64_t ticks = DateTime(year, month, day, hour, p.minute, p.second).Ticks() + p.fractionTicks;
    if (p.utc) return DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
    return DateTime(ticks);
}

DateTime DateTime::Parse(std::string_view text, const Culture& culture) {
    if (auto value = TryParse(text, culture)) return *value;
    throw FormatException("String was not recognized as a valid DateTime: \"" + std::string(text) + "\"");
}

}  // namespace platform
