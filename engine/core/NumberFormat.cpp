/*
 * Prints numbers by way of decimal digits, following either a standard letter format or a picture.
 * FormatReal first turns a float or double into text with a limited number of significant digits,
 * and whole numbers are written out in full; Decimal takes that text apart. AsStandard then
 * decides the path: PrintStandard for a letter with up to two digits, PrintPicture for everything
 * else. Both round the Decimal before they print it, since the printing steps merely cut digits
 * off or fill up with zeros.
 */
#include "engine/core/NumberFormat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Strings.h"

namespace Praxim {
namespace {

/// A number as decimal digits, so that it rounds as it reads: 2.675 to 2.68, though its binary value is a little less.
struct Decimal {
    /// From "-1.25e+03" or "1250".
    explicit Decimal(std::string_view text) : negative(text.starts_with('-')) {
        // "-1.25e+03" becomes the digits 125 with the point at 4, which reads as 1250. Without an
        // exponent the text must be a whole number, because the point is then put after its last
        // digit.
        if (negative) text.remove_prefix(1);
        const size_t exponent = text.find('e');
        digits = text.substr(0, exponent);
        std::erase(digits, '.');
        point = exponent == text.npos ? Count() : Strings::ParseNumber<int>(text.substr(exponent + 1)).value() + 1;
        Tidy();
    }

    int Count() const { return static_cast<int>(digits.size()); }
    bool IsZero() const { return digits.empty(); }
    // Places outside the stored digits read as 0 on both sides. So 0.05, which is the digit 5 with
    // the point at -1, gives "05" for its first two decimals.
    char At(int index) const { return index >= 0 && index < Count() ? digits[index] : '0'; }
    // What has been rounded to zero loses its minus: -0.001 as "F2" is "0.00".
    const char* Sign() const { return negative && !IsZero() ? "-" : ""; }

    void Shift(int places) { point += IsZero() ? 0 : places; }

    // Keeps that many leading digits, counted from the first stored one and not from the point. A
    // count below 0 leaves zero, and one past the end changes nothing.
    void Round(int kept) {
        const bool up = At(kept) >= '5';
        digits.resize(std::clamp(kept, 0, Count()));
        if (up) {
            while (digits.ends_with('9')) digits.pop_back();
            // Trailing nines are dropped because the carry turns them into zeros, which are not
            // stored. If nothing is left, the carry makes a new leading digit: 0.996 to two
            // decimals goes from 99 to 1 with the point moved up, so 1.00.
            if (IsZero()) {
                digits = "0";
                ++point;
            }
            ++digits.back();
        }
        Tidy();
    }

    std::string Range(int from, int to) const {
        std::string text;
        for (int i = from; i < to; ++i) text += At(i);
        return text;
    }

    // Restores the invariant that the other methods rely on: no zeros at the end, and zero itself
    // as no digits with the point at 0. For digits that are all zeros the search gives npos, and
    // adding 1 wraps it to 0, so everything is erased.
    void Tidy() {
        digits.erase(digits.find_last_not_of('0') + 1);
        if (IsZero()) point = 0;
    }

    bool negative;
    std::string digits;
    /// How many digits stand before the decimal separator.
    int point = 0;
};

struct StandardFormat {
    char letter;
    bool lowerCase;
    std::optional<int> precision;
};

std::optional<StandardFormat> AsStandard(std::string_view format) {
    if (format.empty()) format = "G";
    const auto letter = static_cast<unsigned char>(format.front());
    // A letter and at most two digits, such as "N2"; "N100" is already a picture.
    if (!std::isalpha(letter) || format.size() > 3 || format.find_first_not_of("0123456789", 1) != format.npos) {
        return std::nullopt;
    }
    return StandardFormat{static_cast<char>(std::toupper(letter)), std::islower(letter) != 0,
                          Strings::ParseNumber<int>(format.substr(1))};
}

// Prints without a sign and without rounding, so the caller rounds first and adds the sign.
std::string Unsigned(const Decimal& number, int decimals, std::string_view group, const Culture& culture) {
    std::string text = number.point > 0 ? "" : "0";
    for (int i = 0; i < number.point; ++i) {
        // A separator goes in wherever the digits still to come are a multiple of three: with
        // seven of them, before the second and the fifth.
        if (i > 0 && (number.point - i) % 3 == 0) text += group;
        text += number.At(i);
    }
    return decimals > 0 ? text + culture.Numbers().Decimal + number.Range(number.point, number.point + decimals) : text;
}

std::string Scientific(Decimal number, int decimals, bool lowerCase, int exponentDigits, const Culture& culture) {
    const int exponent = number.IsZero() ? 0 : number.point - 1;
    // Puts one digit before the separator; the exponent above had to be taken from the old point.
    // 1250 with two decimals is "1.25E+003" when three exponent digits are asked for. The field is
    // one wider than that, for the exponent's sign.
    number.point = 1;
    return fmt::format("{}{}{}{:+0{}}", number.Sign(), Unsigned(number, decimals, "", culture), lowerCase ? 'e' : 'E',
                       exponent, exponentDigits + 1);
}

std::string PrintStandard(Decimal number, StandardFormat format, int generalDigits, const Culture& culture) {
    const auto& symbols = culture.Numbers();
    switch (format.letter) {
        case 'R':
        case 'G': {
            // A missing precision compares as less than 0, so "G" and "G0" both use the general
            // count.
            const int digits = format.letter == 'G' && format.precision > 0 ? *format.precision : generalDigits;
            if (format.letter == 'G') number.Round(digits);
            // 0.0001 has its point at -3 and is still written out, while 0.00001 becomes "1E-05".
            // At the other end, 1234 as "G2" has four whole digits for two kept, and becomes
            // "1.2E+03".
            if (number.point > digits || number.point < -3) {
                return Scientific(number, number.Count() - 1, format.lowerCase, 2, culture);
            }
            return number.Sign() + Unsigned(number, number.Count() - number.point, "", culture);
        }
        case 'E':
            number.Round(format.precision.value_or(6) + 1);
            return Scientific(number, format.precision.value_or(6), format.lowerCase, 3, culture);
        case 'P':
        case 'N':
        case 'F': {
            const int decimals = format.precision.value_or(2);
            // Shifted before rounding, so that the decimals are those of the percentage: 0.256 as
            // "P0" rounds 25.6 to 26.
            if (format.letter == 'P') number.Shift(2);
            number.Round(number.point + decimals);
            const std::string text = Unsigned(number, decimals, format.letter == 'F' ? "" : symbols.Group, culture);
            return number.Sign() + (format.letter == 'P' ? symbols.PercentPrefix + text + symbols.PercentSuffix : text);
        }
        default: throw FormatException(fmt::format("'{}' is no format for this number", format.letter));
    }
}

/// One section of a picture format.
struct Picture {
    /// A place for a digit ('0' or '#'), the decimal separator ('.'), or a character that stands for itself.
    struct Mark {
        char character;
        bool literal;
    };

    void Add(char character) {
        if (character == ',') {
            // A comma asks for grouping if it follows a digit place and comes before the point. It
            // leaves no mark, so it is not printed where it stands.
            grouped |= whole > 0 && !hasPoint;
        } else if (character == '.') {
            if (!std::exchange(hasPoint, true)) marks.push_back({character, false});
        } else if (character == '0' || character == '#') {
            marks.push_back({character, false});
            ++(hasPoint ? decimals : whole);
            // Decimals are printed at least up to the last '0', and whole digits at least from the
            // first '0' on. So "#.0#" needs one decimal, and "0##" three whole digits.
            if (hasPoint && character == '0') fewestDecimals = decimals;
            if (!hasPoint && (character == '0' || fewestWhole > 0)) ++fewestWhole;
        } else {
            // The sign is printed as itself and also multiplies the number by 100.
            if (character == '%') shift += 2;
            marks.push_back({character, true});
        }
    }

    Decimal Fit(Decimal number) const {
        number.Shift(shift);
        number.Round(number.point + decimals);
        return number;
    }

    // Expects a number that has been through Fit. Whole digits are dealt out from the left so that
    // the last one lands in the last whole place: 1234 in "0-00" puts "12" in the first place and
    // gives "12-34".
    std::string Print(const Decimal& number, const Culture& culture) const {
        const int shownDecimals = std::max(fewestDecimals, number.Count() - number.point);
        int wholeLeft = std::max(number.point, fewestWhole), placesLeft = whole, decimal = 0;
        bool pastPoint = false;
        std::string text;
        // Digits for which the picture has no place go before its first one.
        const auto printWhole = [&] {
            while (wholeLeft > placesLeft) {
                // When more digits are due than the number has, the index is negative and reads as
                // 0: 7 in "000" gives "007".
                text += number.At(number.point - wholeLeft--);
                if (grouped && wholeLeft > 0 && wholeLeft % 3 == 0) text += culture.Numbers().Group;
            }
        };
        for (const Mark& mark : marks) {
            if (mark.literal) {
                text += mark.character;
            } else if (mark.character == '.') {
                // Matters for a picture such as ".00", which has no whole place to print the
                // digits: 12.5 gives "12.50".
                printWhole();
                pastPoint = true;
                if (shownDecimals > 0) text += culture.Numbers().Decimal;
            } else if (!pastPoint) {
                --placesLeft;
                printWhole();
            } else if (decimal < shownDecimals) {
                text += number.At(number.point + decimal++);
            }
        }
        return text;
    }

    std::vector<Mark> marks;
    int whole = 0, fewestWhole = 0, decimals = 0, fewestDecimals = 0, shift = 0;
    bool hasPoint = false, grouped = false;
};

std::string PrintPicture(const Decimal& number, std::string_view format, const Culture& culture) {
    std::vector<Picture> sections(1);
    char quote = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char character = format[i];
        if (quote ? character == quote : character == '\'' || character == '"') {
            quote = quote ? 0 : character;
        } else if (quote || (character == '\\' && ++i < format.size())) {
            // Quoted and escaped characters bypass Add, so a percent sign among them does not
            // scale the number. The increment above has already stepped from the backslash to the
            // character after it.
            sections.back().marks.push_back({format[i], true});
        } else if (character == ';') {
            sections.emplace_back();
        } else {
            sections.back().Add(character);
        }
    }
    const auto section = [&](size_t index) {
        // A section that is missing or empty falls back to the first.
        return index < sections.size() && !sections[index].marks.empty() ? index : 0;
    };
    size_t chosen = section(number.negative ? 1 : 0);
    const Decimal fitted = sections[chosen].Fit(number);
    // Decided after rounding, so that -0.001 in "0.00;(0.00)" prints as "0.00" and not in the
    // negative section. That section gets no minus of its own: -5 in "0;(0)" is "(5)".
    if (fitted.IsZero()) chosen = section(2);
    return (chosen == 0 ? fitted.Sign() : "") + sections[chosen].Print(fitted, culture);
}

template <class Real>
std::string FormatReal(Real number, std::string_view format, int generalDigits, const Culture& culture) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number < 0 ? "-Infinity" : "Infinity";
    // The precision counts the digits after the first one, hence one less.
    const auto withDigits = [&](int digits) { return fmt::format("{:.{}e}", number, digits - 1); };
    const auto standard = AsStandard(format);
    if (!standard) return PrintPicture(Decimal(withDigits(generalDigits)), format, culture);

    int digits = generalDigits;
    if (standard->letter == 'R') {
        // Adds digits until the text reads back as the same number. At max_digits10, 9 for a float
        // and 17 for a double, that is certain and needs no test.
        while (digits < std::numeric_limits<Real>::max_digits10 &&
               Strings::ParseNumber<Real>(withDigits(digits)) != number) {
            ++digits;
        }
    } else if (standard->letter == 'G' || standard->letter == 'E') {
        // These two may ask for more than the general count, and "E" prints one digit besides its
        // decimals. The other letters keep the general count, so a float 0.1 as "F10" ends in
        // zeros.
        digits = std::max(digits, standard->precision.value_or(0) + (standard->letter == 'E'));
    }
    return PrintStandard(Decimal(withDigits(digits)), *standard, digits, culture);
}

}  // namespace

std::string FormatNumber(int64_t number, std::string_view format, const Culture& culture) {
    if (format.empty()) return std::to_string(number);
    const Decimal decimal(std::to_string(number));
    const auto standard = AsStandard(format);
    if (!standard) return PrintPicture(decimal, format, culture);

    const int width = std::max(standard->precision.value_or(1), 1);
    // The width includes the minus, so a negative number gets one more: -5 as "D3" is "-005".
    if (standard->letter == 'D') return fmt::format("{:0{}}", number, width + decimal.negative);
    if (standard->letter == 'X') {
        const uint64_t bits =
            number < 0 && number >= INT32_MIN ? static_cast<uint32_t>(number) : static_cast<uint64_t>(number);
        return standard->lowerCase ? fmt::format("{:0{}x}", bits, width) : fmt::format("{:0{}X}", bits, width);
    }
    // 19 digits hold the longest int64_t, so a plain "G" does not turn to an exponent.
    return PrintStandard(decimal, *standard, std::numeric_limits<int64_t>::digits10 + 1, culture);
}

std::string FormatNumber(float number, std::string_view format, const Culture& culture) {
    return FormatReal(number, format, 7, culture);
}

std::string FormatNumber(double number, std::string_view format, const Culture& culture) {
    return FormatReal(number, format, 15, culture);
}

}  // namespace Praxim
