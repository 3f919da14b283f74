/*
 * Compares the text helpers with exact expected results: number formats, cultures, dates, Unicode
 * handling and regular expressions. The tests share no state, and tables of cases print the
 * offending input when they fail. Many inputs are edge cases such as halves, minus zero, bad bytes
 * and characters outside the basic plane, where a small change in rounding or counting shows up at
 * once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Format.h"
#include "engine/core/Regex.h"
#include "engine/core/Unicode.h"

namespace Praxim {
namespace {

using testing::ElementsAre;

TEST(Format, PrintsNumbersAsContentExpects) {
    // Halves round away from zero on the decimal digits as written: 2.675 gives 2.68 although the
    // nearest double lies slightly below it. A value that rounds to zero loses its minus sign, and
    // in a three-part format it takes the third part, so 0.2 prints "none". Doubled braces are
    // literal, and padding counts characters, so the two-byte "ø" gets two spaces to fill a width
    // of 3.
    const struct {
        const char* format;
        FormatArgument value;
        const char* text;
    } cases[] = {
        {"{0}", true, "True"},
        {"{0}", 42.4f, "42.4"},
        {"{0}", 1 / 3.0f, "0.3333333"},
        {"{0}", -0.0f, "0"},
        {"{0}", 1e7f, "1E+07"},
        {"{0}", 0.0001, "0.0001"},
        {"{0}", 0.000015, "1.5E-05"},
        {"{0:R}", 1 / 3.0f, "0.33333334"},
        {"{0:F2}", 2.675, "2.68"},
        {"{0:F0}", 999.5f, "1000"},
        {"{0:F1}", -0.04f, "0.0"},
        {"{0:F1}", 0.05f, "0.1"},
        {"{0:N0}", INT64_MIN, "-9,223,372,036,854,775,808"},
        {"{0:P0}", 0.256f, "26 %"},
        {"{0:E2}", 12345, "1.23E+004"},
        {"{0:D3}", -7, "-007"},
        {"{0:X2}", 11, "0B"},
        {"{0:00}", 5, "05"},
        {"{0:0}%", 42.4f, "42%"},
        {"{0:0.##}", 3.0f, "3"},
        {"{0:#.0#}", 0.256, ".26"},
        {"{0:#,##0 'kr.'}", -1234567, "-1,234,567 kr."},
        {"{0:0%}", 0.5f, "50%"},
        {"{0:+0;(0);none}", -3, "(3)"},
        {"{0:+0;(0);none}", 0.2, "none"},
        {"{{{0,5:N1}}}", 1.25f, "{  1.3}"},
        {"{0,-3}|", "ø", "ø  |"},
    };
    for (const auto& [format, value, text] : cases) EXPECT_EQ(FormatInvariant(format, value), text) << format;
}

TEST(Format, ThrowsOnABadFormat) {
    // Some cases are bad only for this call: {1} because there is a single argument, and D because
    // 1.5f is no integer. The long numbers must be refused without overflowing, and -2147483648
    // has no positive counterpart in 32 bits.
    for (const char* format : {"{", "}", "{0", "{}", "{1}", "{-1}", "{a}", "{0,x}", "{0,999999999}", "{0:Q}", "{0:D}",
                               "{0:{0}}", "{99999999999999999999999}", "{0,-2147483648}"}) {
        EXPECT_THROW(FormatInvariant(format, 1.5f), FormatException) << format;
    }
}

TEST(Culture, DecidesSeparatorsCaseAndOrder) {
    const Culture norwegian("nb-NO"), english("en-US");
    // Norwegian output groups thousands with a no-break space, while the parser below also accepts
    // an ordinary one.
    EXPECT_EQ(ToText(1234.5f, "N1", norwegian), "1\u00A0234,5");
    EXPECT_EQ(ToText(0.5f, "P0", english), "50%");
    EXPECT_EQ(norwegian.ParseNumber("-1 234,5"), -1234.5);
    EXPECT_EQ(norwegian.ParseNumber("1.5"), std::nullopt);
    EXPECT_EQ(english.EnglishName(), "English (United States)");
    EXPECT_EQ(norwegian.ToUpper("blåbær"), "BLÅBÆR");
    // Norwegian sorts å after z as a letter of its own; English sorts it beside a.
    EXPECT_GT(norwegian.Compare("å", "z"), 0);
    EXPECT_LT(english.Compare("å", "z"), 0);
    // The third argument makes case not count. The composed and the decomposed spelling are equal,
    // but the ring itself still matters, as the next check shows.
    EXPECT_EQ(english.Compare("Å", "a\u030A", true), 0);
    EXPECT_NE(english.Compare("å", "a", true), 0);
    EXPECT_EQ(ToText(1.5, {}, Culture("no such culture")), "1.5");
}

TEST(Dates, RoundTripAndRefuseWhatIsNoDate) {
    // The offset is taken off on reading, so 14:05 at +01:00 is 13:05 in UTC. All seven decimals
    // have to survive the round trip.
    const DateTime time = Dates::ParseIso("2024-02-29T14:05:09.1234560+01:00").value();
    EXPECT_EQ(Dates::Format(time, "O", {}, TimeZone::Utc), "2024-02-29T13:05:09.1234560Z");
    EXPECT_EQ(Dates::Format(time, "", {}, TimeZone::Utc), "02/29/2024 13:05:09");
    // The quoted yy is copied as it stands instead of being read as a year.
    EXPECT_EQ(Dates::Format(time, "d. MMMM 'yy' h tt", Culture("nb-NO"), TimeZone::Utc), "29. februar yy 1 PM");
    EXPECT_EQ(Dates::Format(time, "d", Culture("en-US"), TimeZone::Utc), "2/29/2024");
    EXPECT_EQ(Dates::ParseIso(Dates::Format(time, "O")), time);
    const auto stamp = "dd/MM/yyyy HH:mm:ss.fff";
    // The stamp keeps three decimals, so .123456 comes back as .123 and the expected time is
    // floored to match.
    EXPECT_EQ(Dates::Parse(Dates::Format(time, stamp), stamp), std::chrono::floor<std::chrono::milliseconds>(time));
    EXPECT_EQ(Dates::ToCalendar(Dates::ParseIso("0001-01-01T00:00:00").value()).Year, 1);
    for (const char* text : {"", "2023-02-29", "2024-13-01", "2024-01-01T24:00", "2024-01-01T10:00:00Zx", "2024-1-1"}) {
        EXPECT_EQ(Dates::ParseIso(text), std::nullopt) << text;
    }
}

TEST(Unicode, SurvivesBadBytesAndNeverCutsACharacter) {
    // The lone byte, the sequence cut short before z and the one cut short at the end become one
    // replacement character apiece, and the z is kept.
    EXPECT_EQ(Unicode::Encode(Unicode::Decode("a\xFF\xE2\x82z\xF0\x9F")), "a\uFFFD\uFFFDz\uFFFD");
    // These two bytes are an overlong spelling of a slash, which UTF-8 forbids.
    EXPECT_FALSE(Unicode::IsValid("\xC0\xAF"));
    EXPECT_TRUE(Unicode::IsValid("\uFFFD"));
    EXPECT_EQ(Unicode::Utf16Length("å😀"), 3u);
    // The emoji takes two UTF-16 units, so a limit of 2 would split it after å; the prefix stops
    // before it.
    EXPECT_EQ(Unicode::Utf16Prefix("å😀", 2), "å");
    // Counts characters but answers in bytes: 2 for å and 4 for the emoji.
    EXPECT_EQ(Unicode::SizeOfFirst("å😀b", 2), 6u);
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(Unicode::SizeOfFirst("a\xFF"
                                   "b",
                                   2),
              2u)
        << "a bad byte is one character";
    EXPECT_EQ(Unicode::SizeOfFirst("å", 5), 2u);
    EXPECT_EQ(Unicode::FromUtf16(Unicode::ToUtf16("å😀")), "å😀");
    EXPECT_EQ(Unicode::Trim("\u00A0 a b\n"), "a b");
}

TEST(Regex, FindsReplacesAndSplits) {
    const Regex blank(R"(\[(?<word>.*?)\](!)?)");
    const auto matches = blank.FindAll("a [blå] \xFF and [b]!");
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0].Named("word").Value, "blå");
    // The first match has no exclamation mark, so its optional group took no part. That is
    // reported apart from a successful match.
    EXPECT_FALSE(matches[0][2].Success);
    // $1 is the group, $$ is one dollar sign, and $7 stays as written because there is no such
    // group.
    EXPECT_EQ(blank.Replace("[a] [b]", "<$1$$$7>"), "<a$$7> <b$$7>");
    // The pattern matches the empty string at each character boundary, but not between the two
    // bytes of å.
    EXPECT_EQ(Regex("x*").Replace("åb", "-"), "-å-b-");
    EXPECT_THAT(Regex(",\\s*").Split("a, b,"), ElementsAre("a", "b", ""));
    EXPECT_TRUE(Regex(Regex::Escape("Å(1+1)"), {.IgnoreCase = true}).IsMatch("å(1+1)"));
}

TEST(Regex, RefusesBadPatternsAndGivesUpOnRunawayOnes) {
    EXPECT_THROW(Regex("("), ArgumentException);
    // Nested repeats can divide sixty letters in exponentially many ways before the final mark
    // rules out a match, so the search has to stop at a limit.
    EXPECT_THROW(Regex("^(a+)+$").IsMatch(std::string(60, 'a') + "!"), RegexLimitException);
}

}  // namespace
}  // namespace Praxim
