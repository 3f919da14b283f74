#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Praxim {

/// Splits the statement of a fill-in-the-blanks question into its words and slots.
class BlanksPlaceholderData {
public:
    enum class DataType { Placeholder = 0, Word = 1 };
    using Piece = std::pair<DataType, std::string>;

    BlanksPlaceholderData() = delete;

    /// Each text in square brackets on one line is a slot, its text untrimmed; the text around them is cut into words,
    /// each with the white space after it, the first also with what comes before it. White space alone between two
    /// slots disappears.
    static std::vector<Piece> CreateQuestion(std::string_view statement);
};

}  // namespace Praxim
