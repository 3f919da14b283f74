#include <cmath>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/platform/Files.h"
#include "server/Text.h"

namespace Praxim {
namespace {

double Luminance(Color color) {
    const auto channel = [](float value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.r) + 0.7152 * channel(color.g) + 0.0722 * channel(color.b);
}

double ContrastWithWhite(Color color) {
    return 1.05 / (Luminance(color) + 0.05);
}

// The colours that the questions give answers of their own accord, under the white text of those answers.
TEST(QuestionColoursTest, WhiteTextOnTheColoursThatQuestionsGiveTheirAnswersIsReadable) {
    for (const auto& [file, field] : {std::pair{"ChainPair.xml", "grayColor"}, {"Connect.xml", "notSelectedColor"}}) {
        SCOPED_TRACE(file);
        const std::string markup = Files::Read(Server::InstallationFolder() / "resources" / "questions" / file);
        std::smatch match;
        ASSERT_TRUE(std::regex_search(markup, match, std::regex(std::string(field) + "=\"(#[0-9A-Fa-f]{6})\"")));
        EXPECT_GE(ContrastWithWhite(Color::FromHtml(match[1].str()).value()), 4.5) << match[1];
    }
}

}  // namespace
}  // namespace Praxim
