#include "app/questions/blanks/BlanksPlaceholderData.h"

namespace Praxim {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool HasSpace(std::string_view text) {
    for (const char c : text) {
        if (IsSpace(c)) return true;
    }
    return false;
}

/// Runs of non-space characters with the white space after them; the first also takes the white space before it.
void AppendWords(std::string_view text, std::vector<BlanksPlaceholderData::Piece>& pieces) {
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    size_t start = 0;
    while (i < text.size()) {
        while (i < text.size() && !IsSpace(text[i])) ++i;
        while (i < text.size() && IsSpace(text[i])) ++i;
        pieces.emplace_back(BlanksPlaceholderData::DataType::Word, std::string(text.substr(start, i - start)));
        start = i;
    }
}

}  // namespace

std::vector<BlanksPlaceholderData::Piece> BlanksPlaceholderData::CreateQuestion(std::string_view statement) {
    std::vector<Piece> raw;
    size_t start = 0;
    size_t search = 0;
    while (true) {
        const size_t open = statement.find('[', search);
        if (open == std::string_view::npos) break;
        const size_t close = statement.find_first_of("]\n", open + 1);
        if (close == std::string_view::npos) break;
        if (statement[close] == '\n') {
            // A bracket pair broken by a line break is no slot; the search goes on after the opening bracket.
            search = open + 1;
            continue;
        }
        if (open > start) raw.emplace_back(DataType::Word, std::string(statement.substr(start, open - start)));
        raw.emplace_back(DataType::Placeholder, std::string(statement.substr(open + 1, close - open - 1)));
        start = search = close + 1;
    }
    if (start < statement.size()) raw.emplace_back(DataType::Word, std::string(statement.substr(start)));

    std::vector<Piece> pieces;
    for (Piece& piece : raw) {
        if (piece.first == DataType::Placeholder || !HasSpace(piece.second)) {
            pieces.push_back(std::move(piece));
        } else {
            AppendWords(piece.second, pieces);
        }
    }
    return pieces;
}

}  // namespace Praxim
