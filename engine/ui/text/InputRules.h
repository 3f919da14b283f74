#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Praxim {

/// What an input field takes. `Password` and `Pin` are shown as dots and cannot be copied.
enum class ContentType { Standard, Integer, Decimal, Alphanumeric, Email, Password, Pin };

/// Decides on each character that is typed or pasted into an input field, in place of its content type.
class InputValidator {
public:
    virtual ~InputValidator() = default;

    /// To accept the character, insert it into the text, move the caret and return it. Return 0 to reject it.
    virtual char32_t Validate(std::u32string& text, size_t& caret, char32_t character) = 0;
};

/// What the user may enter in an input field.
struct InputRules {
    /// Inserts at the caret, a byte offset, as much of what was typed as the rules allow. Returns whether any was.
    bool Insert(std::string& text, size_t& caret, std::string_view typed) const;

    ContentType contentType = ContentType::Standard;
    bool multiLine = false;
    /// In UTF-16 units; 0 is no limit.
    int characterLimit = 0;
    std::shared_ptr<InputValidator> validator;
};

}  // namespace Praxim
