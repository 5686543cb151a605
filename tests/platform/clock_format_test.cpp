/*
 * Turns DateTime values into text and back under four cultures and compares exact results. The
 * formatting tests fix the written forms, and the parsing tests then rely on them: text made by
 * ToString must read back as the same moment. Culture::current and the simulated clock are
 * process-wide state, so a test that changes one sets it back at its end.
 */
#include <gtest/gtest.h>

#include "platform/clock/Clock.h"
#include "platform/clock/DateTime.h"
#include "platform/util/Exceptions.h"

namespace platform {
namespace {

struct GeneralText {
    DateTime value;
    std::string enUS, invariant, enGB, deDE;
};

// The rows cover the turns of the 12-hour clock: five past midnight becomes 12:05 AM and half past
// noon 12:30 PM, while the other three cultures keep 00:05 and 12:30. The smallest value shows
// that the year stays four digits wide, as 0001, even where day and month are not padded.
TEST(DateTimeText, GeneralFormPerCulture) {
    for (const GeneralText& c : {
             GeneralText{DateTime(2024, 1, 5, 15, 7, 9), "1/5/2024 3:07:09 PM", "01/05/2024 15:07:09",
                         "05/01/2024 15:07:09", "05.01.2024 15:07:09"},
             GeneralText{DateTime(2024, 2, 29, 0, 5, 0), "2/29/2024 12:05:00 AM", "02/29/2024 00:05:00",
                         "29/02/2024 00:05:00", "29.02.2024 00:05:00"},
             GeneralText{DateTime(2023, 12, 31, 12, 30, 0), "12/31/2023 12:30:00 PM", "12/31/2023 12:30:00",
                         "31/12/2023 12:30:00", "31.12.2023 12:30:00"},
             GeneralText{DateTime(1899, 12, 31, 23, 59, 59), "12/31/1899 11:59:59 PM", "12/31/1899 23:59:59",
                         "31/12/1899 23:59:59", "31.12.1899 23:59:59"},
             GeneralText{DateTime::MinValue, "1/1/0001 12:00:00 AM", "01/01/0001 00:00:00",
                         "01/01/0001 00:00:00", "01.01.0001 00:00:00"},
         }) {
        EXPECT_EQ(c.value.ToString(Culture::EnUS()), c.enUS);
        EXPECT_EQ(c.value.ToString(Culture::Invariant()), c.invariant);
        EXPECT_EQ(c.value.ToString(Culture::EnGB()), c.enGB);
        EXPECT_EQ(c.value.ToString(Culture::DeDE()), c.deDE);
    }
}

TEST(DateTimeText, TheCurrentCultureIsASetting) {
    // A copy, so assigning to Culture::current below leaves it intact. The first expectation needs
    // en-US to be current on entry, which is why the old value must be put back.
    Culture saved = Culture::current;
    DateTime d(2024, 1, 5, 15, 7, 9);
    EXPECT_EQ(d.ToString(), "1/5/2024 3:07:09 PM");
    Culture::current = Culture::Invariant();
    EXPECT_EQ(d.ToString(), "01/05/2024 15:07:09");
    EXPECT_EQ(d.ToShortDateString(), "01/05/2024");
    EXPECT_EQ(DateTime::Parse("01/05/2024 15:07:09"), d);
    Culture::current = saved;
    EXPECT_EQ(Culture::FromName("de-DE")->numberDecimalSeparator, ",");
    // An unknown name gives an empty result instead of an exception.
    EXPECT_FALSE(Culture::FromName("xx-YY"));
}

TEST(DateTimeText, CustomAndStandardPatterns) {
    // The last argument is 40 milliseconds, so fff writes 040 and fffffff writes 0400000, while
    // FFF drops the trailing zero and writes 04.
    DateTime d(2024, 3, 1, 9, 5, 7, 40);  // a Friday
    DateTime zeroFraction(2024, 3, 1, 9, 5, 7);
    struct Case {
        DateTime value;
        std::string format, expected;
    };
    // A lone letter is a standard pattern: "d" gives 3/1/2024. The percent sign makes it a custom
    // one, so "%d" gives just the day, 1. When the fraction is zero, FFF writes nothing and the
    // point before it goes too, so "ss.FFF" gives 07. An empty format means the general form.
    for (const Case& c : {
             Case{d, "yyyy-MM-dd HH:mm:ss", "2024-03-01 09:05:07"},
             Case{d, "ddd, MMM d yyyy", "Fri, Mar 1 2024"},
             Case{d, "dddd d MMMM", "Friday 1 March"},
             Case{d, "hh:mm tt", "09:05 AM"},
             Case{d, "h:m:s t", "9:5:7 A"},
             Case{DateTime(2024, 3, 1, 0, 0, 0), "h tt", "12 AM"},
             Case{DateTime(2024, 3, 1, 12, 0, 0), "hh tt", "12 PM"},
             Case{DateTime(2024, 3, 1, 23, 0, 0), "h tt H", "11 PM 23"},
             Case{d, "yy y yyyyy", "24 24 02024"},
             Case{DateTime(2005, 1, 1), "%y", "5"},
             Case{d, "%d", "1"},
             Case{d, "'Day' d \\d \"q\"", "Day 1 d q"},
             Case{d, "ss.fff fffffff", "07.040 0400000"},
             Case{d, "ss.FFF", "07.04"},
             Case{zeroFraction, "ss.FFF", "07"},
             Case{d, "d", "3/1/2024"},
             Case{d, "D", "Friday, March 1, 2024"},
             Case{d, "t", "9:05 AM"},
             Case{d, "T", "9:05:07 AM"},
             Case{d, "g", "3/1/2024 9:05 AM"},
             Case{d, "s", "2024-03-01T09:05:07"},
             Case{d, "", "3/1/2024 9:05:07 AM"},
             Case{DateTime(1, 1, 1), "yyyy MMMM dddd", "0001 January Monday"},
         }) {
        EXPECT_EQ(c.value.ToString(c.format, Culture::EnUS()), c.expected) << c.format;
    }
    // The two escaped bytes are the UTF-8 form of the umlaut in the German month name, so the text
    // is compared as UTF-8.
    EXPECT_EQ(d.ToString("dddd d. MMMM yyyy", Culture::DeDE()), "Freitag 1. M\xC3\xA4rz 2024");
    // The slash in a pattern stands for the culture's date separator, which is why German writes
    // dots here.
    EXPECT_EQ(d.ToString("yyyy/MM/dd", Culture::DeDE()), "2024.03.01");
    // Three ways a pattern can fail: an unknown standard letter, a quote left open, and eight f's
    // where seven are the longest run used above.
    EXPECT_THROW(d.ToString("x", Culture::EnUS()), FormatException);
    EXPECT_THROW(d.ToString("'open", Culture::EnUS()), FormatException);
    EXPECT_THROW(d.ToString("ffffffff", Culture::EnUS()), FormatException);
}

TEST(DateTimeParse, TheGeneralTextReadsBackInEveryCulture) {
    for (const Culture* culture :
         {&Culture::EnUS(), &Culture::Invariant(), &Culture::EnGB(), &Culture::DeDE()}) {
        // Whole seconds only, because the general form writes no fraction and a finer value could
        // not come back equal. July 4 can be read either way round, so mixing up day and month
        // would show as a wrong date, not as a failed parse.
        for (DateTime d : {DateTime::MinValue, DateTime(1899, 12, 31, 23, 59, 59),
                           DateTime(1900, 2, 28, 0, 0, 1), DateTime(2024, 2, 29, 0, 0, 0),
                           DateTime(2024, 2, 29, 12, 0, 0), DateTime(2024, 7, 4, 0, 30, 45),
                           DateTime(2024, 7, 4, 12, 59, 59), DateTime(9999, 12, 31, 23, 59, 59)}) {
            std::string text = d.ToString(*culture);
            auto back = DateTime::TryParse(text, *culture);
            // Must be an ASSERT, since the next lines dereference the result.
            ASSERT_TRUE(back) << culture->name << ": " << text;
            EXPECT_EQ(*back, d) << culture->name << ": " << text;
            // The text names no time zone, so the parsed value must not claim one.
            EXPECT_EQ(back->Kind(), DateTimeKind::Unspecified);
        }
    }
}

TEST(DateTimeParse, TolerantForms) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    // Two-digit years split between 49 and 50: 49 is read as 2049 and 50 as 1950. A missing time
    // means midnight, and ".25" is a fraction of a second, so 250 milliseconds and not 25.
    for (const Case& c : {
             Case{"1/5/2024 3:07 PM", DateTime(2024, 1, 5, 15, 7, 0)},
             Case{"1/5/2024 15:07:09", DateTime(2024, 1, 5, 15, 7, 9)},
             Case{"  01/05/2024   03:07:09 pm ", DateTime(2024, 1, 5, 15, 7, 9)},
             Case{"1/5/2024", DateTime(2024, 1, 5)},
             Case{"1-5-2024 0:00", DateTime(2024, 1, 5)},
             Case{"1/5/24 12:00 AM", DateTime(2024, 1, 5)},
             Case{"1/5/49 12:00 PM", DateTime(2049, 1, 5, 12, 0, 0)},
             Case{"1/5/50", DateTime(1950, 1, 5)},
             Case{"2024-01-05 15:07:09", DateTime(2024, 1, 5, 15, 7, 9)},
             Case{"2024-01-05T15:07:09.25", DateTime(2024, 1, 5, 15, 7, 9, 250)},
             Case{"January 5, 2024 3 PM", DateTime(2024, 1, 5, 15, 0, 0)},
             Case{"Friday, January 5, 2024 3:07:09 PM", DateTime(2024, 1, 5, 15, 7, 9)},
             Case{"5 Jan 2024 09:30", DateTime(2024, 1, 5, 9, 30, 0)},
             Case{"2/29/2024 11:59:59 PM", DateTime(2024, 2, 29, 23, 59, 59)},
         }) {
        auto parsed = DateTime::TryParse(c.text, Culture::EnUS());
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
}

TEST(DateTimeParse, RejectsWhatIsNotADate) {
    // Several entries are one step outside an accepted form: 2/29 in a year without a leap day,
    // hour 24, minute 60, or a five-digit year. "13:00 PM" fails although 15:07 without a marker
    // is accepted, because a marker limits the hour to the 12-hour clock.
    for (const char* text :
         {"", "   ", "hello", "2024", "13/5/2024", "2/30/2024", "2/29/2023", "1/5/2024 13:00 PM",
          "1/5/2024 24:00", "1/5/2024 3:60", "1/5/2024 3:07:60", "1/5/2024 | x", "1/5/2024 3:", "PM 1/5/2024",
          "1/5/2024 3:07 PM PM", "1/2/3/4", "1/5/10000", "0/5/2024", "1/5/2024 3:07 Z PM"}) {
        EXPECT_FALSE(DateTime::TryParse(text, Culture::EnUS())) << text;
    }
    // For bad text, Parse throws where TryParse returns an empty result.
    EXPECT_THROW(DateTime::Parse("not a date", Culture::EnUS()), FormatException);
}

TEST(DateTimeParse, DayFirstCulturesReadDayFirst) {
    EXPECT_EQ(DateTime::Parse("05/01/2024 15:07:09", Culture::EnGB()), DateTime(2024, 1, 5, 15, 7, 9));
    EXPECT_EQ(DateTime::Parse("29.02.2024", Culture::DeDE()), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime::Parse("Freitag, 5. Januar 2024 15:07", Culture::DeDE()),
              DateTime(2024, 1, 5, 15, 7, 0));
    // With the day first, 31 would be the month. The parser must refuse and not fall back to
    // reading the month first.
    EXPECT_FALSE(DateTime::TryParse("12/31/2024", Culture::EnGB()));
}

TEST(DateTimeParse, ATimeAloneFallsOnTodaysDate) {
    // Fixes today as June 30, 2024, so the parts missing from the text are known: the time alone
    // takes that whole date, and "July 4" takes its year and midnight.
    Clock::UseSimulated(DateTime(2024, 6, 30, 8, 0, 0));
    EXPECT_EQ(DateTime::Parse("12:30:00 PM", Culture::EnUS()), DateTime(2024, 6, 30, 12, 30, 0));
    EXPECT_EQ(DateTime::Parse("July 4", Culture::EnUS()), DateTime(2024, 7, 4));
    Clock::UseReal();
}

}  // namespace
}  // namespace platform
