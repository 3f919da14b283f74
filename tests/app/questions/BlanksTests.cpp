#include <gtest/gtest.h>

#include "app/questions/blanks/BlanksPlaceholderData.h"

namespace Praxim {
namespace {

using enum BlanksPlaceholderData::DataType;
using Pieces = std::vector<BlanksPlaceholderData::Piece>;

TEST(BlanksPlaceholderDataTest, CutsTheStatementIntoWordsAndSlots) {
    const std::vector<std::pair<std::string, Pieces>> cases = {
        {"The [cat] sat on [the mat].",
         {{Word, "The "}, {Placeholder, "cat"}, {Word, " sat "}, {Word, "on "}, {Placeholder, "the mat"}, {Word, "."}}},
        {"[a] [b]", {{Placeholder, "a"}, {Placeholder, "b"}}},
        {"[a]b", {{Placeholder, "a"}, {Word, "b"}}},
        {"  two  words ", {{Word, "  two  "}, {Word, "words "}}},
        {"[ spaced ]", {{Placeholder, " spaced "}}},
        {"[]", {{Placeholder, ""}}},
        {"no [broken\nslot] here", {{Word, "no "}, {Word, "[broken\n"}, {Word, "slot] "}, {Word, "here"}}},
        {"[a[b] c", {{Placeholder, "a[b"}, {Word, " c"}}},
        {"open [end", {{Word, "open "}, {Word, "[end"}}},
        {"", {}},
    };
    for (const auto& [statement, expected] : cases) {
        EXPECT_EQ(BlanksPlaceholderData::CreateQuestion(statement), expected) << statement;
    }
}

}  // namespace
}  // namespace Praxim
