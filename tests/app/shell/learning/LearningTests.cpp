/*
 * Checks the learning pages piece by piece, each on a small scene of its own instead of the whole
 * application. The plain tests at the top call functions that need no scene. The fixtures boot one
 * template, fill the shared wiki from XML built here, and then drive the component directly or
 * through the simulated user. Since the wiki's articles are shared objects, a read mark set by a
 * page is seen in the wiki, and one set in the wiki shows on the page. Animations and loading need
 * time, which the tests step by hand.
 */
#include <memory>
#include <string>
#include <vector>

#include "app/shell/certificates/CertificateOverlay.h"
#include "app/shell/certificates/SurveyPanel.h"
#include "app/shell/learning/FlashcardStack.h"
#include "app/shell/learning/FlashcardsFrontPage.h"
#include "app/shell/learning/FlashcardsPlayPage.h"
#include "app/shell/learning/ObligatoryReadingPage.h"
#include "app/shell/learning/WikiElementControls.h"
#include "app/shell/learning/WikiPage.h"
#include "app/shell/learning/WikiPanel.h"
#include "app/shell/widgets/NavigationCircle.h"
#include "engine/core/Dates.h"
#include "engine/core/Exceptions.h"
#include "engine/platform/ScreenSleep.h"
#include "engine/scene/Engine.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "framework/events/bus/EventBus.h"
#include "framework/minigames/wiki/Wiki.h"
#include "framework/services/config/App.h"
#include "framework/ui/panels/PanelSupervisor.h"
#include "tests/support/StyledSceneTest.h"

namespace Praxim {
namespace {

using namespace std::chrono_literals;

// Gives the article one language and its id as title, so tests can look for the id on the screen.
// The text is wrapped in CDATA, which lets it carry tags of its own without their becoming part of
// the wiki's XML. Id and category are put in as they are and must not contain XML characters.
std::string ArticleXml(const std::string& id, const std::string& category, const std::string& text) {
    return "<Article><ResourceId>" + id + "</ResourceId><Title><Elements><Element><Language>english</Language><Value>" +
           id + "</Value></Element></Elements></Title><Category><Elements><Element><Language>english</Language>" +
           "<Value>" + category + "</Value></Element></Elements></Category><Text><Elements><Element><Language>" +
           "english</Language><Value><![CDATA[" + text + "]]></Value></Element></Elements></Text></Article>";
}

/// A wiki of one category: a plain article, one of markup with a title of its own, and one whose video is missing.
void LoadWiki() {
    // The order matters: tests count on "plain" being the first, "marked" the second and "filmed"
    // the last of the category.
    Wiki::Initialize("<Wiki>" + ArticleXml("plain", "Safety", "Just text.") +
                     ArticleXml("marked", "Safety", "<Title>Own title</Title><Text>**Bold** words.</Text>") +
                     ArticleXml("filmed", "Safety", "<Text>Watch this.</Text><Video name=\"missing-film\"/>") +
                     "</Wiki>")
        .Done();
}

TEST(WikiArticleHeaderTest, ShortensAtAPeriodWithinTheLimitOrElseWithAnEllipsis) {
    // 45 characters with the period at index 29, inside the limit of 40. The text ends before the
    // period, which is dropped, and no ellipsis is added.
    const std::string withPeriod = std::string(29, 'a') + "." + std::string(15, 'b');
    EXPECT_EQ(WikiArticleHeader::Shorten(withPeriod, 40), std::string(29, 'a'));
    const std::string withoutPeriod(45, 'c');
    EXPECT_EQ(WikiArticleHeader::Shorten(withoutPeriod, 40), std::string(40, 'c') + "...");
    // Cutting at this period would leave an empty text, so the limit applies: 20 characters and
    // the ellipsis.
    EXPECT_EQ(WikiArticleHeader::Shorten(".starts with a period and runs on far too long", 20),
              ".starts with a perio...")
        << "A period in the first place does not count";
    EXPECT_EQ(WikiArticleHeader::Shorten("Short.", 40), "Short.");
    // Each of these letters takes two bytes in UTF-8. Five characters are nine bytes here, and a
    // cut after five bytes would split the third letter in two.
    EXPECT_EQ(WikiArticleHeader::Shorten("ÆØÅ æøå", 5), "ÆØÅ æ...") << "Characters, not bytes";
}

TEST(WikiElementLinkTest, OpensOnlyWebMailAndTelephoneAddresses) {
    // The kind of address is recognised whether written in capitals or not.
    for (const char* address : {"https://example.com", "HTTP://example.com", "mailto:a@b.c", "tel:+4712345678"}) {
        EXPECT_TRUE(IsOpenableAddress(address)) << address;
    }
    // Whatever is not on the short list is refused, an empty address included.
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "intent://x", "", "ftp://x"}) {
        EXPECT_FALSE(IsOpenableAddress(address)) << address;
    }
}

TEST(SurveyPanelTest, PutsTheUserIdInPlaceOfTheFirstPlaceholderInAnyCase) {
    // The brackets go away with the placeholder, and the parameter is written in small letters
    // however the placeholder was spelled.
    EXPECT_EQ(SurveyPanel::AddressFor("https://s.example/q?[USERID]", 42), "https://s.example/q?userid=42");
    EXPECT_EQ(SurveyPanel::AddressFor("https://s.example/q?[userid]&again=[userid]", 7),
              "https://s.example/q?userid=7&again=[userid]");
    // Without a placeholder the address stays as it is, and no id is added to it.
    EXPECT_EQ(SurveyPanel::AddressFor("https://s.example/q", 42), "https://s.example/q");
}

class FlashcardDatesTest : public StyledSceneTest {
protected:
    void SetUp() override { BootOn(""); }

    // Writes a moment in the round-trip format and in UTC, so the text does not depend on the
    // culture or time zone of the machine.
    static std::string Stored(DateTime moment) {
        return Dates::Format(moment, "O", Culture::Invariant(), TimeZone::Utc);
    }
};

TEST_F(FlashcardDatesTest, SaysWhenADeckWasLastPractisedAndWarnsAfterAMonth) {
    // A fixed noon, handed to the function as its present time, keeps the cases independent of the
    // real clock. Three hours earlier is still the same day, 25 hours earlier is the day before.
    const auto now = std::chrono::sys_days(std::chrono::year(2026) / 6 / 15) + 12h;
    const DateTime moment = std::chrono::time_point_cast<std::chrono::microseconds>(now);
    struct Case {
        std::string stored;
        std::string text;
        bool tooLongAgo;
        bool never;
    };
    // Thirty days is already too long. An empty text and a bare date without a time both count as
    // never practised, and never also counts as too long ago, so such a deck gets the warning too.
    const std::vector<Case> cases = {
        {Stored(moment - 3h), "Last practised: today", false, false},
        {Stored(moment - 25h), "Last practised: 1 day ago", false, false},
        {Stored(moment - 24h * 30), "Last practised: 30 days ago", true, false},
        {"", "Last practised: never", true, true},
        {"2026-06-01", "Last practised: never", true, true},
    };
    for (const Case& test : cases) {
        const auto line = FlashcardCategory::DescribeLastPracticed(test.stored, now);
        EXPECT_EQ(line.Text, test.text) << test.stored;
        EXPECT_EQ(line.TooLongAgo, test.tooLongAgo) << test.stored;
        EXPECT_EQ(line.Never, test.never) << test.stored;
    }
}

using FlashcardStackTest = StyledSceneTest;

TEST_F(FlashcardStackTest, ACardToPractiseGoesToTheBackUntilEveryCardIsKnown) {
    BootOn(R"(<Object name="Deck" rect="stretch">
                <FlashcardStack cardContainer="@Top" stackContainer="@Rest" cardTemplate="learning/Flashcard"/>
                <Object id="Top" rect="center 600 800"/><Object id="Rest" rect="center 600 800"/></Object>)");
    Wiki::Initialize("<Wiki>" + ArticleXml("first", "Deck", "One.") + ArticleXml("second", "Deck", "Two.") +
                     ArticleXml("marked", "Deck", "<Text>Has a body.</Text>") + "</Wiki>")
        .Done();
    const Ref<FlashcardStack> stack = Scenes::FindComponent<FlashcardStack>();
    std::vector<int> amounts;
    int emptied = 0;
    // Both listeners are added before the articles are set, so that the amounts announced while
    // the stack is filled are recorded as well.
    stack->FlashCardAmountUpdated.AddListener({this, [&amounts](int amount) { amounts.push_back(amount); }});
    stack->FlashCardEmpty.AddListener({this, [&emptied] { ++emptied; }});
    stack->SetArticles(Wiki::Data().GetArticlesInCategory("Deck"));
    ASSERT_EQ(stack->CardAmount(), 2) << "The article with a body of its own is left out";
    // Needs a card on top, so it must not be called once the stack is empty.
    const auto top = [&stack] { return stack->ActiveFlashcard()->Article()->ResourceId; };
    EXPECT_EQ(top(), "first");

    stack->ActiveFlashcard()->Know(false);
    // Gives the card time to leave before the next one is looked at.
    StepSeconds(1);
    EXPECT_EQ(top(), "second");
    // The waiting cards do not include the one on top, so of the two cards only the one put back
    // is here.
    ASSERT_EQ(stack->WaitingCards().size(), 1u);
    EXPECT_EQ(stack->WaitingCards().front()->Article()->ResourceId, "first") << "Back of the stack";

    stack->ActiveFlashcard()->Know(true);
    StepSeconds(1);
    EXPECT_EQ(top(), "first");
    stack->ActiveFlashcard()->Know(true);
    StepSeconds(1);
    EXPECT_EQ(stack->CardAmount(), 0);
    EXPECT_EQ(emptied, 1);
    // A card put back still belongs to the stack. Only a known one lowers the amount for good, so
    // the last two entries come from the two cards that became known.
    EXPECT_EQ(amounts, (std::vector{1, 2, 1, 0}));
}

class WikiPanelTest : public StyledSceneTest {
protected:
    void SetUp() override {
        BootOn(R"(<Object template="learning/WikiPanel"/>)");
        LoadWiki();
        // Includes inactive objects, since the panel may be hidden until an article is opened.
        panel = Scenes::FindComponent<WikiPanel>(Inactive::Include);
        panel->FinishedReading.AddListener({this, [this] { ++finished; }});
    }

    // Returns the wiki's own article and not a copy, so its read mark is the one the panel sets.
    // An unknown id gives null.
    std::shared_ptr<Article> Get(std::string_view id) {
        for (const auto& article : Wiki::Data()) {
            if (article->ResourceId == id) return article;
        }
        return nullptr;
    }

    Ref<WikiPanel> panel;
    int finished = 0;
};

TEST_F(WikiPanelTest, AnArticleOpensAmongItsCategoryAndStepsAroundItsEnds) {
    // The second argument lets the learner step through the article's category. With false, as at
    // the end of this test, the same panel shows a single article.
    EventBus::Publish(UINavigation::ShowWikiArticle(Get("marked"), true));
    user.WaitFor("Own title");
    EXPECT_EQ(panel->Category(), "Safety  2 / 3");
    EXPECT_TRUE(panel->CanNavigate());
    EXPECT_EQ(finished, 1) << "Without a video it counts as read at once";
    EXPECT_FALSE(user.Sees("marked")) << "Its own title stands in for the article's";
    EXPECT_FALSE(Get("marked")->HasRead()) << "Opening it does not mark it";

    panel->ShowPrevious();
    user.WaitFor("Just text.");
    // Stepping to an article marks it as read, unlike opening one by the event.
    EXPECT_TRUE(Get("plain")->HasRead());
    EXPECT_TRUE(panel->IsOnFirst());
    panel->ShowPrevious();
    // Going back from the first of three wraps around to the third, whose next article is the
    // first again.
    EXPECT_TRUE(panel->IsOnLast()) << "Before the first comes the last";
    EXPECT_EQ(panel->NextTitle(), "plain");

    EventBus::Publish(UINavigation::ShowWikiArticle(Get("plain"), false));
    EXPECT_FALSE(panel->CanNavigate());
}

TEST_F(WikiPanelTest, AnArticleWhoseVideoIsMissingStillCountsAsRead) {
    panel->Show();
    panel->SetArticles({Get("filmed")}, false);
    // The failure to load the video is not known at once, so the test steps until the panel has
    // reported the article as finished, for ten seconds at most.
    ASSERT_TRUE(StepUntil([&] { return finished > 0; }, 10));
    EXPECT_TRUE(Get("filmed")->HasRead());
}

TEST_F(WikiPanelTest, TheScreenSleepsAgainHoweverTheArticleIsClosed) {
    // A reference, so that every check below reads the current value and not the one from before
    // the panel opened.
    const int& timeout = Engine::Current().State<ScreenSleep>().Timeout;
    // Both ways of closing have to give the screen its normal sleep back. One that forgot it would
    // keep the screen awake after the article was gone.
    for (const bool byBackKey : {false, true}) {
        EventBus::Publish(UINavigation::ShowWikiArticle(Get("plain"), false));
        user.WaitFor("Just text.");
        EXPECT_EQ(timeout, ScreenSleep::Never);
        // The back key hides the panel by its name.
        byBackKey ? PanelSupervisor::HidePanel("Wiki", nullptr) : user.Tap("@Close");
        user.WaitUntilAbsent("Just text.");
        EXPECT_EQ(timeout, ScreenSleep::SystemSetting) << byBackKey;
    }
}

TEST_F(WikiPanelTest, AnEmptyListIsRefused) {
    EXPECT_THROW(panel->SetArticles({}, false), ArgumentOutOfRangeException);
}

/// A wiki far longer than a screen: 300 articles in three categories, and every thirtieth without one, titled in
/// English and Norwegian.
class WikiPageTest : public StyledSceneTest {
protected:
    static constexpr int Count = 300;

    void SetUp() override {
        BootOn(R"(<Object template="learning/WikiPage"/>)");
        const auto localized = [](const std::string& english, const std::string& norwegian) {
            return "<Elements><Element><Language>english</Language><Value>" + english +
                   "</Value></Element><Element><Language>norwegian</Language><Value>" + norwegian +
                   "</Value></Element></Elements>";
        };
        std::string wiki = "<Wiki>";
        for (int n = 0; n < Count; ++n) {
            // Every thirtieth article, from 29 to 299, has no category, and the others take turns
            // by n % 3. Those thirtieths would all have fallen to topic 2, so topics 0 and 1 have
            // 100 articles each, topic 2 has 90, and 10 stand alone.
            const std::string topic = n % 30 == 29 ? "" : std::to_string(n % 3);
            wiki += "<Article><ResourceId>a" + std::to_string(n) + "</ResourceId><Title>" +
                    localized("Article " + std::to_string(n), "Artikkel " + std::to_string(n)) + "</Title><Category>" +
                    localized(topic.empty() ? "" : "Topic " + topic, topic.empty() ? "" : "Emne " + topic) +
                    "</Category><Text>" + localized("About it.", "Om det.") + "</Text></Article>";
        }
        Wiki::Initialize(wiki + "</Wiki>").Done();
        page = Scenes::FindComponent<WikiPage>();
        // The page was created before the wiki was filled, so it has to be told to read it.
        page->OnUpdateWiki();
        Step();
    }

    // Gives null for an article whose row has not been made yet, which is normal for those far
    // from the view.
    static Ref<WikiArticleHeader> Row(const std::string& id) {
        const Ref<SceneObject> row = Scenes::Find("Article:" + id);
        return row ? row->GetComponent<WikiArticleHeader>() : nullptr;
    }

    static const std::shared_ptr<Article>& Get(int n) { return Wiki::Data().Articles.at(n); }

    /// How far from the top of the screen the object's top stands.
    static float ScreenTop(const std::string& name) {
        // World coordinates grow upwards, so the distance from the top is the height of the screen
        // less the upper edge of the object.
        return CanvasSystem::Current().ScreenSize().y - Scenes::Find(name)->GetRectTransform().WorldRect().Max().y;
    }

    Ref<WikiPage> page;
};

TEST_F(WikiPageTest, EveryArticleCanBeScrolledToAndIsBoldUntilRead) {
    EXPECT_LT(Scenes::FindComponents<WikiArticleHeader>(Inactive::Include).size(), 50u)
        << "Rows are made as they come near the view";
    // Marked before any scrolling, while its row does not exist yet. The row has to take the mark
    // from the article when it is made.
    Get(298)->SetHasRead(true);

    user.ScrollTo("Article 299");
    ASSERT_TRUE(Scenes::Find("Category:All"));
    // Counted from 0: the three topics take the places 0 to 2.
    EXPECT_EQ(Scenes::Find("Category:All")->SiblingIndex(), 3) << "Those without a category come last";
    ASSERT_TRUE(Row("a299"));
    EXPECT_FALSE(Row("a299")->HasRead());
    user.Tap("Article 299");
    EXPECT_TRUE(Get(299)->HasRead());
    EXPECT_TRUE(Row("a299")->HasRead());

    user.ScrollTo("Article 298");
    ASSERT_TRUE(Row("a298"));
    EXPECT_TRUE(Row("a298")->HasRead()) << "Read before its row was made";
    // A row stays once it has been made, even after the page was scrolled to its other end, so a
    // later mark has to reach it there.
    ASSERT_TRUE(Row("a0"));
    Get(0)->SetHasRead(true);
    EXPECT_TRUE(Row("a0")->HasRead()) << "Read while its row is far out of view";
    user.ScrollTo("Article 0");
    user.WaitFor("Article 0");
}

TEST_F(WikiPageTest, ComingBackFindsThePageWhereItWasLeft) {
    user.ScrollTo("Article 151");
    // Taken before the page is switched off and compared exactly afterwards: neither the sleep nor
    // a read mark set meanwhile may move the rows.
    const float top = ScreenTop("Article:a151");
    page->Object().SetActive(false);
    Step();
    Get(0)->SetHasRead(true);
    page->Object().SetActive(true);
    Step();
    EXPECT_EQ(ScreenTop("Article:a151"), top);
    user.WaitFor("Article 151");
    user.ScrollTo("Article 0");
    EXPECT_TRUE(Row("a0")->HasRead()) << "Read while its row slept";
}

TEST_F(WikiPageTest, ALanguageChangeBuildsThePageAgainInTheNewLanguage) {
    App::State::SetLanguage("norwegian");
    user.WaitFor("Emne 0");
    user.ScrollTo("Artikkel 299");
    EXPECT_FALSE(user.Sees("Article 299"));
    // Three topics and the group without a category. Headings left over from the English page
    // would raise the number.
    EXPECT_EQ(Scenes::FindComponents<WikiCategory>().size(), 4u);
}

class ObligatoryReadingTest : public StyledSceneTest {
protected:
    void SetUp() override {
        BootOn(R"(<Object template="learning/ObligatoryReadingPage"/>)");
        Wiki::Initialize("<Wiki>" + ArticleXml("one", "Rules", "First.") + ArticleXml("two", "Rules", "Second.") +
                         ArticleXml("three", "Rules", "Third.") + "</Wiki>")
            .Done();
        // The page is looked up even if inactive and then switched on before it gets its articles.
        page = Scenes::FindComponent<ObligatoryReadingPage>(Inactive::Include);
        page->Object().SetActive(true);
        page->SetData(nullptr, Wiki::Data().Articles);
        Step();
    }

    // Gives the index of the first selected dot, or -1 if none is selected.
    int Selected() const {
        const auto& circles = page->NavigationCircles();
        for (size_t index = 0; index < circles.size(); ++index) {
            if (circles[index]->IsSelected()) return static_cast<int>(index);
        }
        return -1;
    }

    Ref<ObligatoryReadingPage> page;
};

TEST_F(ObligatoryReadingTest, StepsThroughTheArticlesWithADotForEach) {
    EXPECT_EQ(page->NavigationCircles().size(), 3u);
    EXPECT_EQ(Selected(), 0);
    EXPECT_TRUE(page->NextEnabled());
    EXPECT_FALSE(page->CanGoBack());
    // The button says "next" until the last article, where it turns into "start".
    EXPECT_EQ(page->NextText(), "next");

    page->Next();
    page->Next();
    EXPECT_EQ(Selected(), 2);
    EXPECT_TRUE(page->CanGoBack());
    EXPECT_EQ(page->NextText(), "start");
    // Nothing but being shown marks the last article as read.
    EXPECT_TRUE(Wiki::Data().Articles[2]->HasRead());

    page->Previous();
    EXPECT_EQ(Selected(), 1);
    EXPECT_TRUE(page->CanGoBack());
    page->Previous();
    EXPECT_EQ(Selected(), 0);
    EXPECT_FALSE(page->CanGoBack());
    page->Previous();
    EXPECT_EQ(Selected(), 0) << "Never before the first";
}

// The back key steps back as Back does, and on the first article, where Back is off, it leaves the page.
TEST_F(ObligatoryReadingTest, TheBackKeyStepsBackAndOnTheFirstArticleLeaves) {
    QuizPage& asPage = *page;
    page->Next();
    page->Next();
    // True means that the page used the back key for itself, here to step from the third article
    // to the second.
    EXPECT_TRUE(asPage.GoBackItself());
    EXPECT_EQ(Selected(), 1);
    EXPECT_TRUE(asPage.GoBackItself());
    EXPECT_EQ(Selected(), 0);
    EXPECT_FALSE(page->CanGoBack());
    EXPECT_TRUE(user.Sees("@ObligatoryReadingPage/Heading/Close")) << "a way out where Back is off";
}

class CertificateOverlayTest : public StyledSceneTest {
protected:
    void SetUp() override { BootOn(R"(<Object template="learning/CertificateOverlay"/>)"); }

    static std::shared_ptr<Certificates::Certificate> Certificate(std::string image) {
        auto certificate = std::make_shared<Certificates::Certificate>();
        // The name is copied here first and moved in the next line. The other way round the id
        // would be left with a moved-from string.
        certificate->ResourceId = image;
        certificate->Image = std::move(image);
        return certificate;
    }
};

TEST_F(CertificateOverlayTest, ACertificateWhosePictureFailsHoldsUpNoneBehindIt) {
    log.Allow("cannot be shown");
    // Both are requested before the first has failed, so the second has to wait its turn. If the
    // failure left the first one open, the second would stay pending until the ten seconds ran
    // out.
    const Promise first = EventBus::Promise::Publish(ShowCertificate(Certificate("no-such-picture")));
    const Promise second = EventBus::Promise::Publish(ShowCertificate(Certificate("no-such-picture-either")));
    ASSERT_TRUE(StepUntil([&] { return !first.IsPending() && !second.IsPending(); }, 10));
}

TEST_F(CertificateOverlayTest, PlacesATextOnThePartOfThePictureThatTheBoundsGive) {
    Show("<Object name='Placed'/>");
    RectTransform* text = &Scenes::Find("Placed")->GetRectTransform();
    // The bounds count from the top of the picture, anchors from the bottom, so the vertical
    // values are turned over: the bottom at 0.5 gives the lower anchor 1 - 0.5 = 0.5, the top at
    // 0.4 gives the upper anchor 1 - 0.4 = 0.6. Left and right pass through unchanged.
    CertificateOverlay::PositionAtClickBounds(*text, {.Left = 0.3, .Right = 0.6, .Top = 0.4, .Bottom = 0.5});
    EXPECT_FLOAT_EQ(text->AnchorMin().x, 0.3f);
    EXPECT_FLOAT_EQ(text->AnchorMin().y, 0.5f);
    EXPECT_FLOAT_EQ(text->AnchorMax().x, 0.6f);
    EXPECT_FLOAT_EQ(text->AnchorMax().y, 0.6f);
}

}  // namespace
}  // namespace Praxim
