/*
 * Checks the form of an e-mail address by decoding it, splitting it at its single at sign and
 * testing both sides separately. Decoding comes first, so the length limits count code points and
 * not bytes.
 */
#include "framework/backend/login/EmailValidation.h"

#include <algorithm>
#include <string>

#include "engine/core/Unicode.h"

namespace Praxim::EmailValidation {
namespace {

constexpr size_t LongestLocalPart = 64;
constexpr size_t ShortestDomain = 3;
constexpr size_t LongestDomain = 255;

bool IsValidLocalPart(std::u32string_view local) {
    if (local.empty() || local.size() > LongestLocalPart) return false;
    if (local.front() == U'.' || local.back() == U'.') return false;
    return local.find(U"..") == std::u32string_view::npos;
}

// "a.b" just passes: three characters, a dot inside, and a letter after it. "example.123" fails at
// the last step, as only digits follow the dot.
bool IsValidDomain(std::u32string_view domain) {
    if (domain.size() < ShortestDomain || domain.size() > LongestDomain) return false;
    const bool allowed = std::ranges::all_of(
        domain, [](char32_t c) { return c == U'-' || c == U'.' || Unicode::IsLetter(c) || Unicode::IsDigit(c); });
    if (!allowed || domain.front() == U'-' || domain.back() == U'-' || domain.front() == U'.') return false;
    // The check of the last part alone would let "1.2-3" through, since a hyphen is not a digit.
    if (!std::ranges::any_of(domain, Unicode::IsLetter)) return false;
    // What follows the last dot that is not the last character may not be digits alone; a dot after them is not one.
    const auto dot = domain.substr(0, domain.size() - 1).rfind(U'.');
    if (dot == std::u32string_view::npos) return false;
    return !std::ranges::all_of(domain.substr(dot + 1), Unicode::IsDigit);
}

}  // namespace

bool IsValid(std::string_view address) {
    if (address.empty()) return false;
    const std::u32string text = Unicode::Decode(address);
    // Exactly one at sign means that the search below succeeds. For "a@" the domain is an empty
    // view, which fails on its length.
    if (std::ranges::count(text, U'@') != 1) return false;
    const auto at = text.find(U'@');
    const std::u32string_view view(text);
    return IsValidLocalPart(view.substr(0, at)) && IsValidDomain(view.substr(at + 1));
}

}  // namespace Praxim::EmailValidation
