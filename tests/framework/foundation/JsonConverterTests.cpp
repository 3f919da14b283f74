/*
 * Checks how a described C++ type is read from JSON and written back. Stub and its derived Board
 * list their members in Describe, and Board covers the forms under test, such as renamed, text,
 * optional, ignored and computed members. The tests pass text through Read, or a Board through
 * Serialize, and compare the result with exact text or with single members. Read unwraps an
 * optional, so a document that yields no Board reaches the test as an exception.
 */
#include <map>

#include <gmock/gmock.h>

#include "engine/core/Dates.h"
#include "framework/foundation/serialization/CloneExtensions.h"
#include "framework/foundation/serialization/JsonConverter.h"

namespace Praxim {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

enum class Scope { Company, HomeRegion };

struct Stub {
    // Snake case is set only here, yet Board's own members follow it through Base, so TotalEntries
    // is written as total_entries.
    static void Describe(TypeBuilder<Stub>& type) {
        type.Annotate(Json::SnakeCase{}).Field("Id", &Stub::Id, Json::Required{});
    }
    std::string Id;
};

struct Board : Stub {
    static void Describe(TypeBuilder<Board>& type) {
        // Shown has no Json::Name and does not appear in the written document, whereas Kind has
        // one and does. An explicit name also takes the place of snake case: IsOpen becomes open,
        // not is_open.
        type.Base<Stub>()
            .Field("TotalEntries", &Board::TotalEntries)
            .Field("IsOpen", &Board::IsOpen, Json::Name{"open"})
            .Field("Scope", &Board::Scope, Json::AsText{})
            .Field("Fallback", &Board::Fallback)
            .Field("LogoURLPath", &Board::Logo)
            .Field("Owner", &Board::Owner, Json::OmitNull{})
            .Field("Secret", &Board::Secret, Json::Ignore{})
            .Field("Shares", &Board::Shares)
            .Field("Rivals", &Board::Rivals)
            .Field("CreatedAt", &Board::CreatedAt)
            .Field("Extra", &Board::Extra)
            .Property("Shown", [](Board&) { return 1; })
            .Property("Kind", [](Board&) { return std::string("board"); }, Json::Name{"kind"});
    }
    int TotalEntries = 5;
    bool IsOpen = false;
    // The type needs its namespace because the member beside it takes the same name.
    Praxim::Scope Scope{}, Fallback{};
    std::optional<std::string> Logo;
    std::shared_ptr<Stub> Owner;
    std::string Secret;
    std::map<std::string, float> Shares;
    std::vector<Stub> Rivals;
    DateTime CreatedAt;
    JsonValue Extra;
};

Board Read(std::string_view text) {
    return JsonConverter::Deserialize<Board>(text).value();
}

TEST(JsonConverterTest, EveryFormIsReadAndWrittenBackExactly) {
    // The order is that of Describe with the base first, since the last check compares whole
    // strings. Owner is null and absent because of OmitNull, while the null Logo is written out.
    // Scope is AsText and gives home_region; Fallback is not and gives 1.
    constexpr std::string_view document =
        R"({"id":"å\"\n","total_entries":-3,"open":true,"scope":"home_region","fallback":1,"logo_url_path":null,)"
        R"("shares":{"a":0.1,"b":2.0},"rivals":[{"id":"r"}],"created_at":"2024-03-09T14:05:00.2500000Z",)"
        R"("extra":{"z":[1,null,"x"],"a":{}},"kind":"board"})";
    const Board board = Read(document);
    EXPECT_EQ(board.Scope, Scope::HomeRegion);
    EXPECT_EQ(board.Shares.at("a"), 0.1f);
    EXPECT_EQ(board.Extra["z"], JsonValue(JsonValue::Array{1, nullptr, "x"}));
    EXPECT_EQ(JsonConverter::Serialize(board), document);
}

TEST(JsonConverterTest, ACloneIsDeepAndLeavesOutWhatIsNotWritten) {
    Board board = Read(R"({"id":"b","rivals":[{"id":"r"}],"owner":{"id":"o"}})");
    board.Secret = "kept apart";
    // An ignored member does not survive the copy, so Secret comes back empty although the source
    // still holds it.
    const std::optional<Board> clone = CloneExtensions::CloneJson(&board);
    ASSERT_TRUE(clone);
    EXPECT_EQ(JsonConverter::Serialize(*clone), JsonConverter::Serialize(board));
    EXPECT_NE(clone->Owner, board.Owner) << "A copy, not a second reference";
    EXPECT_EQ(clone->Secret, "");
    EXPECT_FALSE(CloneExtensions::CloneJson<Board>(nullptr));
}

TEST(JsonConverterTest, IndentedOutputHasOneValueALine) {
    EXPECT_EQ(JsonValue::Parse(R"({"a":[1,{}],"b":[]})").ToString(JsonLayout::Indented),
              "{\n  \"a\": [\n    1,\n    {}\n  ],\n  \"b\": []\n}");
}

TEST(JsonConverterTest, ReadingIsLenientWhereNothingIsLost) {
    // The text starts with a UTF-8 byte order mark. Names match regardless of case, scalars
    // convert between text, number and boolean, and a null for a plain int leaves its default of
    // 5.
    const Board board = Read(
        "\xEF\xBB\xBF"
        R"({"ID":12,"unknown":[{}],"secret":"s","total_entries":null,"open":"True","scope":1,)"
        R"("fallback":"HomeRegion","rivals":null,"owner":{"id":true},"shares":{"a":"1.5"}})");
    EXPECT_EQ(board.Id, "12");
    EXPECT_EQ(board.Secret, "");
    EXPECT_EQ(board.TotalEntries, 5);
    EXPECT_TRUE(board.IsOpen && board.Scope == Scope::HomeRegion && board.Fallback == Scope::HomeRegion);
    EXPECT_EQ(board.Owner->Id, "true");
    EXPECT_EQ(board.Shares.at("a"), 1.5f);
    EXPECT_EQ(Read(R"({"id":"a","total_entries":8.0})").TotalEntries, 8);
    // Empty, blank and null documents give an empty optional rather than an exception, so they are
    // tested without Read, whose value() would throw.
    for (const char* nothing : {"", " \n", "null"}) EXPECT_FALSE(JsonConverter::Deserialize<Board>(nothing));
}

TEST(JsonConverterTest, BadDocumentsAreErrorsThatSayWhereButQuoteNothing) {
    // The word hunter2 marks document content that must not leak into a message. 3000000000 is
    // above the Int32 maximum of 2147483647, and the million open brackets must end in an
    // exception instead of exhausting the stack.
    const std::pair<std::string, const char*> cases[]{
        {R"({"id":"hunter2)", "Malformed JSON"},
        {R"({"id":"a"} hunter2)", "Malformed JSON"},
        {R"({"id":1e999})", "Malformed JSON"},
        {"[]", "$ is not a valid Board"},
        {R"({"id":null})", "$.id is required"},
        {R"({"id":"a","rivals":[{"id":"b"},{}]})", "$.rivals[1].id is required"},
        {R"({"id":"a","total_entries":"hunter2"})", "$.total_entries is not a valid Int32"},
        {R"({"id":"a","total_entries":3000000000})", "total_entries"},
        {R"({"id":"a","total_entries":1.5})", "total_entries"},
        {R"({"id":"a","scope":"hunter2"})", "scope"},
        {R"({"id":"a","created_at":"2024-02-30"})", "created_at"},
        {std::string(1'000'000, '['), "too deeply"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_THAT([&] { Read(text); },
                    ThrowsMessage<JsonException>(testing::AllOf(HasSubstr(message), Not(HasSubstr("hunter2")))));
    }
}

}  // namespace
}  // namespace Praxim
