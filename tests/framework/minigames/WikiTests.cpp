/*
 * Builds small wiki documents as XML text, loads them through Wiki::Initialize and checks the
 * parsed articles, the lookups by keyword, scenario, id and category, and the switch of language.
 * Phrase and Article write the XML, Read joins the articles and returns what Wiki::Data() gives,
 * and As turns a body element into its concrete type. The wiki is reached through static calls, so
 * a test that loads again replaces what Data() shows, unless that load throws.
 */
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "framework/foundation/serialization/SerializationException.h"
#include "framework/minigames/wiki/Wiki.h"
#include "framework/services/config/App.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;

// The CDATA section lets markup such as <Text> pass through the outer XML as plain characters, to
// be parsed later as an article body. A value must not contain "]]>", which would close the
// section early. Without a Norwegian text its element is left out altogether.
std::string Phrase(std::string_view english, std::string_view norwegian = {}) {
    const auto element = [](std::string_view language, std::string_view value) {
        return fmt::format("<Element><Language>{}</Language><Value><![CDATA[{}]]></Value></Element>", language, value);
    };
    return "<Elements>" + element("english", english) + (norwegian.empty() ? "" : element("norwegian", norwegian)) +
           "</Elements>";
}

// Empty keywords still give a Keywords element with an empty phrase, whereas an empty scenario
// gives no ScenarioId element at all. The phrases are English only, so a test of translations has
// to write its article itself.
std::string Article(std::string_view id, std::string_view title, std::string_view body, std::string_view keywords = "",
                    std::string_view category = "Basics", std::string_view scenario = "") {
    return fmt::format(
        "<Article><ResourceId>{}</ResourceId><Title>{}</Title><Text>{}</Text><Keywords>{}</Keywords>"
        "<Category>{}</Category>{}</Article>",
        id, Phrase(title), Phrase(body), Phrase(keywords), Phrase(category),
        scenario.empty() ? "" : fmt::format("<ScenarioId>{}</ScenarioId>", scenario));
}

class WikiTest : public FrameworkTest {
protected:
    const Wiki& Read(const std::vector<std::string>& articles) {
        std::string document = "<Wiki>";
        for (const std::string& article : articles) document += article;
        Await(Wiki::Initialize(document + "</Wiki>"));
        return Wiki::Data();
    }
    // ASSERT_TRUE returns from the function it stands in, so it needs one that returns void; Read
    // could not hold it. The promise is asked at once, without a frame in between, so loading has
    // to finish inside Initialize.
    static void Await(const Promise& promise) { ASSERT_TRUE(promise.IsResolved()); }

    // Throws on a wrong type, and on a null element too, since dynamic_cast gives null for both.
    // The test then fails with an exception instead of reading through a null pointer.
    template <class T>
    static const T& As(const std::shared_ptr<WikiElement>& element) {
        const auto* typed = dynamic_cast<const T*>(element.get());
        if (!typed) throw InvalidCastException("another kind of element");
        return *typed;
    }
};

TEST_F(WikiTest, ReadsTheBodyMarkupInOrder) {
    const Wiki& wiki = Read({Article(
        "fire", "Fire",
        R"(<Title>Warn, put out, get out</Title> loose text <SubTitle>When it <i>burns</i></SubTitle>)"
        R"(<Text>**Note** read **this** & that, **Note** again</Text><Image name="exit" alignment="Center">The exit</Image>)"
        R"(<Image/><Video name="drill"><VideoText>A drill</VideoText></Video><Link url="https://example.com/" text="More"/>)"
        R"(<Link url="https://example.com/only"/><Unknown/>)")});
    const auto& body = wiki.Articles.at(0)->Elements;
    // Ten pieces go in and eight elements come out: the loose text and the Unknown tag leave
    // nothing behind. This is an ASSERT because the indexing below would run past a shorter list.
    ASSERT_EQ(body.size(), 8u);
    EXPECT_EQ(As<WikiElementTitle>(body[0]).Text, "Warn, put out, get out");
    EXPECT_EQ(As<WikiElementSubTitle>(body[1]).Text, "When it burns");
    // Each pair of double asterisks becomes a bold tag, also when the same word is marked twice,
    // and a bare ampersand does not stop the parse.
    EXPECT_EQ(As<WikiElementText>(body[2]).Text, "<b>Note</b> read <b>this</b> & that, <b>Note</b> again");
    EXPECT_EQ(As<WikiElementImage>(body[3]).ImageName, "exit");
    EXPECT_EQ(As<WikiElementImage>(body[3]).Alignment, MediaAlignment::Center);
    EXPECT_EQ(As<WikiElementImage>(body[3]).ImageText, "The exit");
    // An image without attributes is still an element, with an empty name and the Stretch
    // alignment.
    EXPECT_EQ(As<WikiElementImage>(body[4]).ImageName, "");
    EXPECT_EQ(As<WikiElementImage>(body[4]).Alignment, MediaAlignment::Stretch);
    EXPECT_EQ(As<WikiElementVideo>(body[5]).VideoName, "drill");
    EXPECT_EQ(As<WikiElementVideo>(body[5]).VideoText, "A drill");
    EXPECT_EQ(As<WikiElementLink>(body[6]).Url, "https://example.com/");
    EXPECT_EQ(As<WikiElementLink>(body[6]).Text, "More");
    // A link without a text shows its address.
    EXPECT_EQ(As<WikiElementLink>(body[7]).Text, "https://example.com/only");
    // The title in the body wins over the article's own title, "Fire".
    EXPECT_EQ(wiki.Articles[0]->GetTitle(), "Warn, put out, get out");
}

TEST_F(WikiTest, TakesAmpersandsAsWrittenAndKeepsWhatCameBeforeAFault) {
    const Wiki& wiki = Read({Article("a", "A", "<Text>Salt &amp; sand</Text>"),
                             Article("b", "B", "<Text>First</Text><Video/><Text>Never</Text>"),
                             Article("c", "<Image name=\"cover\"/>", "Plain words, no markup")});
    EXPECT_EQ(As<WikiElementText>(wiki.Articles[0]->Elements.at(0)).Text, "Salt &amp; sand");
    // The video without a name ends the parse of this body: the text before it stays, the one
    // after it is not read, and the other articles are unaffected.
    EXPECT_EQ(wiki.Articles[1]->Elements.size(), 1u);
    EXPECT_EQ(log.Take("Failed parsing wiki article: B "), 1);
    EXPECT_TRUE(wiki.Articles[2]->Elements.empty());
    EXPECT_EQ(As<WikiElementImage>(wiki.Articles[2]->TitleElements.at(0)).ImageName, "cover");
    // With no title in the body, GetTitle gives the article's title as written, markup included,
    // although TitleElements holds it parsed.
    EXPECT_EQ(wiki.Articles[2]->GetTitle(), "<Image name=\"cover\"/>");
}

TEST_F(WikiTest, FindsArticlesByKeywordScenarioIdAndCategory) {
    const Wiki& wiki =
        Read({Article("a", "A", "x", "Safety, Fire ,,Exit ", "Fire"), Article("b", "B", "x", "exit", "Floor", "7"),
              Article("c", "C", "x", "", "Fire", "-1"), Article("d", "D", "x", "ladders", "Floor")});
    // Keywords are split at commas, trimmed and put in lower case, and the empty piece between the
    // two commas is dropped.
    EXPECT_THAT(wiki.Articles[0]->KeywordList, ElementsAre("safety", "fire", "exit"));
    const auto ids = [](const std::vector<std::shared_ptr<Praxim::Article>>& found) {
        std::vector<std::string> names;
        for (const auto& article : found) names.push_back(article->ResourceId);
        return names;
    };
    EXPECT_THAT(ids(wiki.GetArticles("fire?", 0)), ElementsAre("a"));
    // Article a matches both words but is listed once. Article c, in the category Fire but without
    // keywords, is not found: a category does not count as a keyword.
    EXPECT_THAT(ids(wiki.GetArticles("Fire exit", 0)), ElementsAre("a", "b"));
    // No word matches here, so b is found by its scenario id, 7.
    EXPECT_THAT(ids(wiki.GetArticles("nothing", 7)), ElementsAre("b"));
    // Article c does carry the scenario id -1, yet -1 finds nothing: it means no scenario.
    EXPECT_THAT(ids(wiki.GetArticles("nothing", -1)), ElementsAre());
    // The result follows the order of the wiki, not that of the ids asked for.
    EXPECT_THAT(ids(wiki.GetArticles(std::vector<std::string>{"d", "a"})), ElementsAre("a", "d"));
    EXPECT_THAT(wiki.GetCategories(), ElementsAre("Fire", "Floor"));
    EXPECT_THAT(ids(wiki.GetArticlesInCategory("Floor")), ElementsAre("b", "d"));
}

TEST_F(WikiTest, AnArticleNeedsATitleAndAText) {
    // A valid wiki goes in first, so that the last check can show that neither failed load
    // replaced it.
    Read({Article("kept", "Kept", "x")});
    EXPECT_THROW(Wiki::Initialize("<Wiki><Article><ResourceId>untitled</ResourceId></Article></Wiki>"), XmlException);
    EXPECT_THROW(Wiki::Initialize("<Wiki><Article>"), XmlException);
    EXPECT_EQ(Wiki::Data().Articles.at(0)->ResourceId, "kept");
}

TEST_F(WikiTest, HasReadIsAnnouncedEvenWhenItStays) {
    const Wiki& wiki = Read({Article("a", "A", "x")});
    int announced = 0;
    wiki.Articles[0]->HasReadUpdated.AddListener(Detached([&announced] { ++announced; }));
    wiki.Articles[0]->SetHasRead(true);
    wiki.Articles[0]->SetHasRead(true);
    EXPECT_EQ(announced, 2);
    // Having read an article does not make it known.
    EXPECT_FALSE(wiki.Articles[0]->Know());
}

TEST_F(WikiTest, ALanguageChosenAfterTheWikiCameReadsEveryBodyAndKeywordAgainInIt) {
    const Wiki& wiki = Read(
        {fmt::format("<Article><ResourceId>fire</ResourceId><Title>{}</Title><Text>{}</Text>"
                     "<Keywords>{}</Keywords></Article>",
                     Phrase("Fire", "Brann"), Phrase("<Text>Press the alarm.</Text>", "<Text>Trykk på alarmen.</Text>"),
                     Phrase("fire", "brann"))});
    // Looks the element up anew at each call, because a change of language reads the bodies again
    // and a kept reference could outlive its element.
    const auto body = [&] { return As<WikiElementText>(wiki.Articles.at(0)->Elements.at(0)).Text; };
    EXPECT_EQ(body(), "Press the alarm.");
    App::State::SetLanguage("norwegian");
    EXPECT_EQ(body(), "Trykk på alarmen.");
    EXPECT_THAT(wiki.Articles.at(0)->KeywordList, ElementsAre("brann"));
    // The search uses the keywords of the new language; -1 keeps scenarios out of it.
    EXPECT_EQ(wiki.GetArticles("brann", -1).size(), 1u);
    App::State::SetLanguage("english");
    EXPECT_EQ(body(), "Press the alarm.");
}

}  // namespace
}  // namespace Praxim
