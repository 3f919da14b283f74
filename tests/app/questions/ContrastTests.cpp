#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/platform/Files.h"
#include "server/Text.h"
#include "tests/support/Contrast.h"

namespace Praxim {
namespace {

// The colours that the questions give answers of their own accord, under the white text of those answers.
TEST(QuestionColoursTest, WhiteTextOnTheColoursThatQuestionsGiveTheirAnswersIsReadable) {
    for (const auto& [file, field] : {std::pair{"ChainPair.xml", "grayColor"}, {"Connect.xml", "notSelectedColor"}}) {
        SCOPED_TRACE(file);
        const std::string markup = Files::Read(Server::InstallationFolder() / "resources" / "questions" / file);
        std::smatch match;
        ASSERT_TRUE(std::regex_search(markup, match, std::regex(std::string(field) + "=\"(#[0-9A-Fa-f]{6})\"")));
        EXPECT_GE(Contrast(Color::White(), Color::FromHtml(match[1].str()).value()), 4.5) << match[1];
    }
}

}  // namespace
}  // namespace Praxim
