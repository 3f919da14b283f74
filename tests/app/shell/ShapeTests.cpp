#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "app/navigation/map/CategoriesMapPage.h"
#include "app/navigation/map/ScenarioMapMarkers.h"
#include "app/questions/chain/ChoiceChainAnswerPairControl.h"
#include "app/questions/choice/MultipleChoiceTextMinigameElementControl.h"
#include "app/questions/hotspot/HotspotMinigameElementControl.h"
#include "app/questions/panels/QuizButton.h"
#include "app/questions/ranking/RankTextAlternativeButton.h"
#include "app/questions/ranking/RankingMinigameElementControl.h"
#include "app/questions/swipe/QuickSwipeButton.h"
#include "app/questions/swipe/QuickSwipeElementControl.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/chrome/TopBarManager.h"
#include "app/shell/learning/ObligatoryReadingPage.h"
#include "app/shell/media/VideoGuiControls.h"
#include "app/shell/results/HighscoreView.h"
#include "app/shell/router/QuizGUI.h"
#include "engine/platform/Files.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/text/TextGraphic.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollView.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/services/config/App.h"
#include "tests/app/shell/ShellTest.h"
#include "tools/drive/Sight.h"

namespace Praxim {
namespace {

/// Whether nothing of the object is clipped away by a scroll view or the screen's edge.
bool ShowsWhole(const Ref<SceneObject>& object) {
    if (!object) return false;
    const Rect whole = RectTransformExtensions::GetScreenRect(object->GetRectTransform());
    const Rect shown = CanvasSystem::Current().VisibleArea(*object);
    return whole.height > 1 && shown.height >= whole.height - 1 && shown.width >= whole.width - 1;
}

/// How far the mark of a scrolling column that says there is more below has come in, or -1 where it has none.
float MoreBelow(const Ref<SceneObject>& column) {
    const Ref<SceneObject> mark = column ? column->Find("More") : Ref<SceneObject>();
    const Ref<CanvasGroup> group = mark ? mark->GetComponent<CanvasGroup>() : Ref<CanvasGroup>();
    return group && mark->ActiveInHierarchy() ? group->Alpha() : -1.0f;
}

/// The text choice on show has four answers, each whole in view.
void ExpectFourTextAnswersWhole() {
    const Ref<MultipleChoiceTextMinigameElementControl> panel =
        Scenes::FindComponent<MultipleChoiceTextMinigameElementControl>();
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->Buttons().size(), 4u);
    for (const Ref<QuizButton>& answer : panel->Buttons()) {
        EXPECT_TRUE(ShowsWhole(Ref<SceneObject>(answer->Object()))) << answer->Object().Name();
    }
}

class ShapeTest : public ShellTest {
protected:
    /// On the result page, at every shape: a column cut at the foot of the view has its mark for more below, which
    /// covers no text or button, neither at the top nor half way down, and goes once the column's end is in view.
    void ExpectMoreBelowSaidClearOfTheRows();

    static bool ShowsWhole(const std::string& page, const std::string& path) {
        const Ref<SceneObject> root = Scenes::Find(page);
        return Praxim::ShowsWhole(root ? root->Find(path) : Ref<SceneObject>());
    }
};

/// The application from its start, which the test makes itself, so that it can publish content before.
class ShapeOfContentTest : public AppTest {
protected:
    ShapeOfContentTest() : AppTest({.Editable = true}) {}

    void SetUp() override {}

    /// Starts, and plays the loading dock's first scenario on a tablet held upright.
    void PlayYourFirstDayAtThreeToFour() {
        Launch();
        user.WaitFor("@PlayButton");
        CanvasSystem::Current().SetScreenSize({768, 1024});
        user.Tap("@PlayButton");
        user.Tap("Loading dock");
        user.Tap("Your first day");
        // Below a list of what to read first, the way in is further down.
        user.ScrollTo("@ScenarioIntroductionPanel/Play");
        user.Tap("@ScenarioIntroductionPanel/Play");
    }

    /// Makes the module's first question of a kind, from another scenario's file, the first day's first, and plays it
    /// on a screen of that size; with a resource id, the question of that kind that has it.
    void PlayTheModulesFirst(std::string_view container, std::string_view kind, Vector2 size,
                             std::string_view resource = {}) {
        PlayFirst(Files::Read(server.ContentFolder() / "content/Containers" / container), kind, size, resource);
    }

    /// The same with a question of a container among the test resources.
    void PlayTheTestsFirst(std::string_view container, std::string_view kind, Vector2 size) {
        PlayFirst(Files::Read(Files::InstallFolder() / "test-resources" / container), kind, size);
    }

private:
    void PlayFirst(const std::string& file, std::string_view kind, Vector2 size, std::string_view resource = {}) {
        const std::string begin = fmt::format("<{}>", kind), end = fmt::format("</{}>", kind);
        const size_t at = resource.empty()
                              ? file.find(begin)
                              : file.rfind(begin, file.find(fmt::format("<ResourceId>{}</ResourceId>", resource)));
        ASSERT_NE(at, file.npos) << kind;
        PublishEdited("Containers/first-day-questions.xml", "<MultipleChoiceTextMinigameElement>",
                      file.substr(at, file.find(end, at) + end.size() - at) + "<MultipleChoiceTextMinigameElement>");
        Launch();
        user.WaitFor("@PlayButton");
        CanvasSystem::Current().SetScreenSize(size);
        user.Tap("@PlayButton");
        user.Tap("Loading dock");
        user.Tap("Your first day");
        user.Tap("@ScenarioIntroductionPanel/Play");
    }
};

// In a duel the top bar reads both names and both scores whole on a phone, however far the scores have grown.
TEST_F(ShapeTest, ADuelsTopBarReadsBothNamesAndScoresWholeOnAPhone) {
    QuizMaster::Instance().GameMode = GameModes::Duel;
    TopBarManager& bar = TopBarManager::Instance();
    bar.SetState(TopBarState::Game);
    bar.SetPlayerNames("Alex Morgan", "Robin Berg");
    bar.SetDuelProgress(10, 10);
    for (const Vector2& shape : {Vector2(540, 960), Vector2(540, 1200), Vector2(768, 1024)}) {
        CanvasSystem::Current().SetScreenSize(shape);
        for (const int score : {0, 100, 1250, 12500}) {
            SCOPED_TRACE(fmt::format("{}x{}, {} points", shape.x, shape.y, score));
            QuizGUI::Instance().SetScore(score);
            QuizGUI::Instance().SetOpponentScore(score);
            Step();
            for (const char* part : {"playerName", "playerScore", "opponentName", "opponentScore"}) {
                const Ref<SceneObject> shown = Scenes::Find(part);
                ASSERT_TRUE(shown) << part;
                const Ref<TextGraphic> text = shown->GetComponent<TextGraphic>();
                EXPECT_FALSE(text->LayOut().IsShortened()) << part << ": " << text->GetText();
                EXPECT_TRUE(Praxim::ShowsWhole(shown)) << part;
            }
        }
    }
    EXPECT_EQ(Scenes::Find("opponentScore")->GetComponent<TextGraphic>()->GetText(),
              Scenes::Find("playerScore")->GetComponent<TextGraphic>()->GetText())
        << "both scores are written one way";
    QuizMaster::Instance().GameMode = GameModes::Default;
}

// The home page's picture shows whole above the main button on a phone and on a tablet held upright, with room to
// spare: a line of the learner's that is a little taller, or a number drawn a little larger, does not cut it; and so do
// the module's name and text under it.
TEST_F(ShapeTest, TheHomePictureShowsWholeAtEveryShape) {
    for (const Vector2& size : {Vector2(540, 960), Vector2(540, 1200), Vector2(768, 1024)}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        CanvasSystem::Current().SetScreenSize(size);
        user.Sleep(0.2);
        EXPECT_TRUE(ShowsWhole("StartPage", "Scroll/content/Cards/Module/Picture"));
        const Ref<SceneObject> page = Scenes::Find("StartPage");
        const Rect picture = RectTransformExtensions::GetScreenRect(
            page->Find("Scroll/content/Cards/Module/Picture")->GetRectTransform());
        const Rect view = RectTransformExtensions::GetScreenRect(page->Find("Scroll")->GetRectTransform());
        const float spare = std::min(picture.Min().y - view.Min().y, view.Max().y - picture.Max().y);
        EXPECT_GE(spare, 0.02f * size.y);
        // The module's name and text under it show whole too, in either language.
        for (const char* language : {"norwegian", "english"}) {
            App::State::SetLanguage(language);
            user.Sleep(0.2);
            for (const Ref<SceneObject>& line : page->Find("Scroll/content/Cards/Module")->Children()) {
                if (line->Name() != "Picture")
                    EXPECT_TRUE(Praxim::ShowsWhole(line)) << language << "\n" << Sight::Dump();
            }
        }
    }
}

/// The map's markers, whose cards it lays out.
std::vector<Ref<SceneObject>> MapMarkers() {
    std::vector<Ref<SceneObject>> markers;
    for (const Ref<ScenarioMapCategory>& marker : Scenes::FindComponents<ScenarioMapCategory>()) {
        markers.push_back(Ref<SceneObject>(&marker->Object()));
    }
    for (const Ref<ScenarioMapScenario>& marker : Scenes::FindComponents<ScenarioMapScenario>()) {
        markers.push_back(Ref<SceneObject>(&marker->Object()));
    }
    return markers;
}

/// That no marker's card touches another marker's disc or card: a gap of a few pixels at least, so that they do not
/// look glued together either.
void ExpectMarkersApart(const std::vector<Ref<SceneObject>>& markers) {
    const auto rect = [](const Ref<SceneObject>& marker, const char* part) {
        return RectTransformExtensions::GetScreenRect(marker->Find(part)->GetRectTransform());
    };
    for (size_t i = 0; i < markers.size(); ++i) {
        for (size_t j = 0; j < markers.size(); ++j) {
            if (i == j) continue;
            for (const char* part : {"Disc", "Card"}) {
                const Rect card = rect(markers[i], "Card");
                const Rect other = rect(markers[j], part);
                const float gap = std::max({other.Min().x - card.Max().x, card.Min().x - other.Max().x,
                                            other.Min().y - card.Max().y, card.Min().y - other.Max().y});
                EXPECT_GE(gap, 4) << markers[i]->Name() << "'s card and " << markers[j]->Name() << "'s " << part << "\n"
                                  << Sight::Dump();
            }
        }
    }
}

// The map's markers shrink with its picture, so that no marker's card touches another marker, in either language.
TEST_F(ShapeTest, TheMapsMarkersKeepApartAtEveryShape) {
    user.Tap("@PlayButton");
    user.WaitFor("Loading dock");
    for (const Vector2& size : {Vector2(540, 960), Vector2(540, 1200), Vector2(768, 1024)}) {
        for (const char* language : {"norwegian", "english"}) {
            SCOPED_TRACE(fmt::format("{}x{} {}", size.x, size.y, language));
            CanvasSystem::Current().SetScreenSize(size);
            App::State::SetLanguage(language);
            user.Sleep(0.5);
            const std::vector<Ref<SceneObject>> markers = MapMarkers();
            ASSERT_EQ(markers.size(), 4u);
            ExpectMarkersApart(markers);
        }
    }
}

// Where the picture shrinks, as on a tablet held upright, the markers' names keep the size of a caption, on two lines
// where they need them: their cards are laid out apart from their discs, whole inside the map, apart from the other
// markers, on every map of the module and at every shape.
TEST_F(ShapeTest, TheMapsNamesReadAsCaptionsApartAndWholeAtEveryShape) {
    user.Tap("@PlayButton");
    user.WaitFor("Loading dock");
    const struct {
        const char* Name;
        size_t Markers;
    } maps[] = {{"Warehouse safety", 4u}, {"Loading dock", 4u}, {"Storage hall", 4u}, {"Speaking up", 5u}};
    CategoriesMapPage& page = *QuizGUI::Instance().GetPage<CategoriesMapPage>();
    for (const auto& map : maps) {
        // Entered as a tap would, also where a lock still keeps the learner out.
        App::State::SetLanguage("english");
        std::shared_ptr<ScenarioCategory> category;
        for (const auto& each : ScenarioData::Data()->GetAllCategories()) {
            if (each->Name.Value() == map.Name) category = each;
        }
        ASSERT_TRUE(category) << map.Name;
        page.SelectCategory(category, CategoriesMapPage::Transition::None);
        for (const auto& [size, language] : {std::pair{Vector2(540, 960), "english"},
                                             {Vector2(540, 960), "norwegian"},
                                             {Vector2(540, 1200), "english"},
                                             {Vector2(540, 1200), "norwegian"},
                                             {Vector2(768, 1024), "english"},
                                             {Vector2(768, 1024), "norwegian"}}) {
            SCOPED_TRACE(fmt::format("{} {}x{} {}", map.Name, size.x, size.y, language));
            CanvasSystem::Current().SetScreenSize(size);
            App::State::SetLanguage(language);
            user.Sleep(0.7);
            const float canvasScale = size.x / 1080;
            const std::vector<Ref<SceneObject>> markers = MapMarkers();
            ASSERT_EQ(markers.size(), map.Markers);
            ExpectMarkersApart(markers);
            for (const Ref<SceneObject>& marker : markers) {
                const Ref<SceneObject> card = marker->Find("Card");
                const Ref<TextGraphic> name = card->GetComponentInChildren<TextGraphic>();
                ASSERT_TRUE(name);
                // A map that scrolls shows the whole of its picture, a part at a time.
                if (category->CanScrollVertically) {
                    const Rect whole = RectTransformExtensions::GetScreenRect(card->GetRectTransform());
                    const Rect picture = RectTransformExtensions::GetScreenRect(
                        Scenes::Find("CategoriesMapPage")->Find("Map/Picture")->GetRectTransform());
                    EXPECT_EQ(whole.Intersection(picture), whole) << name->ShownText() << " is cut off";
                } else {
                    EXPECT_TRUE(Praxim::ShowsWhole(card)) << name->ShownText() << " is cut off\n" << Sight::Dump();
                }
                const TextLayout& lines = name->LayOut();
                const float onScreen = RectTransformExtensions::GetScreenRect(name->GetRectTransform()).height /
                                       name->GetRectTransform().Size().y;
                EXPECT_GE(lines.FontSize() * onScreen / canvasScale, 39 - 0.5f)
                    << name->ShownText() << " reads smaller than a caption";
                EXPECT_FALSE(lines.IsShortened()) << name->ShownText();
                EXPECT_LE(lines.LineCount() * lines.LineHeight(), name->GetRectTransform().Size().y + 1)
                    << name->ShownText() << " does not fit its card";
            }
        }
    }
}

// On a map that scrolls, the arrows at its edges never stand over a marker's card, wherever it is scrolled, at every
// shape and in either language.
TEST_F(ShapeTest, TheMapsScrollArrowsCoverNoNameWhereverItIsScrolled) {
    user.Tap("@PlayButton");
    user.WaitFor("Loading dock");
    CategoriesMapPage& page = *QuizGUI::Instance().GetPage<CategoriesMapPage>();
    page.SelectCategory(ScenarioData::Data()->GetCategory("storage-hall"), CategoriesMapPage::Transition::None);
    const Ref<SceneObject> map = Scenes::Find("CategoriesMapPage")->Find("Map");
    ScrollView& scroll = *map->GetComponent<ScrollView>();
    for (const Vector2& size : {Vector2(540, 960), Vector2(540, 1200), Vector2(768, 1024)}) {
        for (const char* language : {"english", "norwegian"}) {
            CanvasSystem::Current().SetScreenSize(size);
            App::State::SetLanguage(language);
            user.Sleep(0.7);
            ASSERT_TRUE(scroll.Vertical());
            for (const float position : {0.01f, 0.25f, 0.5f, 0.75f, 0.99f}) {
                SCOPED_TRACE(fmt::format("{}x{} {} at {}", size.x, size.y, language, position));
                scroll.SetVerticalPosition(position);
                user.Sleep(0.3);
                for (const char* arrow : {"Up", "Down"}) {
                    const Ref<SceneObject> hint = map->Find(arrow);
                    if (!hint->ActiveInHierarchy()) continue;
                    const Rect covered = RectTransformExtensions::GetScreenRect(hint->GetRectTransform());
                    for (const Ref<SceneObject>& marker : MapMarkers()) {
                        const Ref<SceneObject> card = marker->Find("Card");
                        EXPECT_TRUE(RectTransformExtensions::GetScreenRect(card->GetRectTransform())
                                        .Intersection(covered)
                                        .IsEmpty())
                            << arrow << " covers " << card->GetComponentInChildren<TextGraphic>()->ShownText();
                    }
                }
            }
        }
    }
}

// On a tablet held upright a question with a picture and three answers shows every answer whole above its button.
TEST_F(ShapeTest, AQuestionsAnswersShowWholeUnderItsPictureAtThreeToFour) {
    CanvasSystem::Current().SetScreenSize({768, 1024});
    user.Tap("@PlayButton");
    user.Tap("Loading dock");
    user.Tap("Your first day");
    user.Tap("@ScenarioIntroductionPanel/Play");
    user.WaitFor("Boxes block the fire exit. What do you do first?");
    user.Sleep(1);
    for (const char* answer :
         {"Clear the exit now", "Mention it at the next meeting", "Finish the order you are picking"}) {
        const Sight::Sighting seen = Sight::Find(Target::Text(answer));
        ASSERT_TRUE(seen.Object) << answer;
        // The answer's card, not only its text.
        const Ref<SceneObject> card = seen.Object->Parent();
        const Rect whole = RectTransformExtensions::GetScreenRect(card->GetRectTransform());
        const Rect shown = CanvasSystem::Current().VisibleArea(*card);
        EXPECT_GE(shown.height, whole.height - 1) << answer;
    }
}

// On a tablet held upright a true or false statement's picture takes the room that the statement and its two buttons
// leave, rather than stay a strip above an empty half of the screen, in either language; on a phone it keeps its
// height.
TEST_F(ShapeTest, AStatementsPictureTakesTheRoomItsButtonsLeaveAtThreeToFour) {
    for (const auto& [language, first, next, statement, yes, no] :
         {std::tuple{"english", "Clear the exit now", "Next",
                     "Visitors must also wear a high-visibility vest on the warehouse floor.", "True", "False"},
          std::tuple{"norwegian", "Rydder utgangen med en gang", "Neste",
                     "Også besøkende må bruke refleksvest på lageret.", "Sant", "Usant"}}) {
        SCOPED_TRACE(language);
        App::State::SetLanguage(language);
        for (const Vector2& size : {Vector2(768, 1024), Vector2(540, 960), Vector2(540, 1200)}) {
            SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
            CanvasSystem::Current().SetScreenSize(size);
            user.Sleep(0.5);
            QuizGUI::Instance().StartScenario(ScenarioData::Data()->GetScenario("first-day"));
            user.Tap(first);
            user.Tap(next);
            user.WaitFor(statement);
            user.Sleep(1);
            const Ref<SceneObject> panel = Scenes::Find("TrueFalse");
            ASSERT_TRUE(panel);
            const Ref<SceneObject> media = panel->Find("media");
            ASSERT_TRUE(media);
            const float height = media->GetRectTransform().Size().y;
            if (size.x == 768) {
                // Twice its height before, of the canvas's 1440 less its bars, the statement and the buttons.
                EXPECT_GE(height, 400) << Sight::Dump();
            } else {
                EXPECT_NEAR(height, 540, 1);
            }
            EXPECT_TRUE(Praxim::ShowsWhole(media));
            for (const char* button : {yes, no}) {
                const Sight::Sighting seen = Sight::Find(Target::Text(button));
                ASSERT_TRUE(seen.Object) << button;
                EXPECT_TRUE(Praxim::ShowsWhole(seen.Object->Parent())) << button;
            }
            QuizGUI::Instance().ShowHome();
            user.WaitFor("@PlayButton");
        }
    }
}

// On a tablet held upright a question with a picture and four text answers shows its picture, its text, every answer
// and the caption under them whole above its button, in either language; on a phone its answers keep their height.
struct FourAnswersWay {
    const char* Language;
    std::vector<std::string> Taps;
    const char* Question;
};

TEST_F(ShapeTest, FourTextAnswersShowWholeUnderTheirPictureAtThreeToFour) {
    const std::vector<FourAnswersWay> ways = {
        {"english",
         {"Loading dock", "Your first day", "@ScenarioIntroductionPanel/Play", "Clear the exit now", "Next", "True",
          "Next"},
         "You find oil on the floor. Which two things do you do?"},
        {"norwegian",
         {"Lasterampen", "Første arbeidsdag", "@ScenarioIntroductionPanel/Play", "Rydder utgangen med en gang", "Neste",
          "Sant", "Neste"},
         "Du finner olje på gulvet. Hvilke to ting gjør du?"},
    };
    for (const FourAnswersWay& way : ways) {
        SCOPED_TRACE(way.Language);
        App::State::SetLanguage(way.Language);
        CanvasSystem::Current().SetScreenSize({768, 1024});
        user.Sleep(0.5);
        user.Tap("@PlayButton");
        for (const std::string& tap : way.Taps) user.Tap(tap);
        user.WaitFor(way.Question);
        user.Sleep(1);
        const Ref<MultipleChoiceTextMinigameElementControl> panel =
            Scenes::FindComponent<MultipleChoiceTextMinigameElementControl>();
        ASSERT_TRUE(panel);
        ASSERT_EQ(panel->Buttons().size(), 4u);
        EXPECT_TRUE(Praxim::ShowsWhole(panel->Object().Find("Scroller/content/media")));
        for (const Ref<QuizButton>& answer : panel->Buttons()) {
            EXPECT_TRUE(Praxim::ShowsWhole(Ref<SceneObject>(answer->Object()))) << answer->Object().Name();
        }
        // And the caption under them, which says how many are still to pick.
        EXPECT_TRUE(Praxim::ShowsWhole(panel->Object().Find("Scroller/content/footer")));

        // On a phone they keep their height, and the picture gives way by the little that would cut the last off.
        CanvasSystem::Current().SetScreenSize({540, 960});
        user.Sleep(0.5);
        for (const Ref<QuizButton>& answer : panel->Buttons()) {
            EXPECT_NEAR(answer->GetRectTransform().Size().y, 156, 1) << answer->Object().Name();
            EXPECT_TRUE(Praxim::ShowsWhole(Ref<SceneObject>(answer->Object()))) << answer->Object().Name();
        }
        EXPECT_TRUE(Praxim::ShowsWhole(panel->Object().Find("Scroller/content/media")));
        QuizGUI::Instance().ShowHome();
        user.WaitFor("@PlayButton");
    }
}

// On a tablet held upright a hotspot's picture, which is its answer, shows whole above the button, and so does the mark
// of a place missed at its foot.
TEST_F(ShapeTest, AHotspotsPictureAndItsMarksShowWholeAtThreeToFour) {
    CanvasSystem::Current().SetScreenSize({768, 1024});
    QuizGUI::Instance().StartScenario(ScenarioData::Data()->GetScenario("forklift-zones"));
    user.Tap("Next");
    user.WaitFor("Find the three hazards on the loading dock");
    user.Sleep(1);
    const Ref<HotspotMinigameElementControl> panel = Scenes::FindComponent<HotspotMinigameElementControl>();
    ASSERT_TRUE(panel);
    ASSERT_FALSE(panel->CorrectHotspots().empty());
    const Ref<SceneObject> picture = panel->CorrectHotspots()[0].Graphic->Object().Parent();
    const auto hidden = [](const SceneObject& object) {
        return RectTransformExtensions::GetScreenRect(object.GetRectTransform()).height -
               CanvasSystem::Current().VisibleArea(object).height;
    };
    EXPECT_LE(hidden(*picture), 1);
    const Rect shown = RectTransformExtensions::GetScreenRect(picture->GetRectTransform());
    for (int miss = 0; miss < 3; ++miss) user.TapAt(Vector2(shown.Center().x, shown.Min().y + shown.height * 0.03f));
    user.Sleep(2);
    int marks = 0;
    for (const Ref<SceneObject>& area : picture->Children()) {
        if (const Ref<SceneObject> missed = area->Find("Missed")) {
            ++marks;
            EXPECT_LE(hidden(*missed), 1);
        }
    }
    EXPECT_EQ(marks, 3);
}

// On a tablet held upright the dialogue's stage is lower and its parts closer, so that the line and every reply show
// whole under it: Jonas's in English, and the visitor's, whose line and replies are longer, in Norwegian.
class DialogueShapeTest : public ShapeTest, public testing::WithParamInterface<const char*> {};

TEST_P(DialogueShapeTest, ADialoguesRepliesShowWholeUnderItsStageAtThreeToFour) {
    const bool english = std::string_view(GetParam()) == "english";
    const std::vector<const char*> taps = english ? std::vector<const char*>{} : std::vector{"Sant", "Neste"};
    const std::vector<const char*> replies =
        english ? std::vector{"Welcome, Jonas. Before anything else: where is your helmet?",
                              "Read the site rules on the board first.", "Grab that pallet jack and follow me."}
                : std::vector{"Vær så snill å ikke gå der. Gangveien langs veggen tar deg til kontoret.",
                              "Jeg er ikke sikker. Spør i porten.", "Ja, rett over er raskest."};
    App::State::SetLanguage(GetParam());
    CanvasSystem::Current().SetScreenSize({768, 1024});
    user.Sleep(0.5);
    QuizGUI::Instance().StartScenario(ScenarioData::Data()->GetScenario(english ? "helmet-talk" : "dock-visitor"));
    for (const char* tap : taps) user.Tap(tap);
    user.WaitFor(replies.back());
    user.Sleep(1);
    for (const char* reply : replies) {
        const Sight::Sighting seen = Sight::Find(Target::Text(reply));
        ASSERT_TRUE(seen.Object) << reply;
        EXPECT_TRUE(Praxim::ShowsWhole(seen.Object->Parent())) << reply;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogueShapeTest, testing::Values("english", "norwegian"));

// On a tablet held upright the dialogue's stage takes the room that its line and replies leave it, and more of it when
// fewer replies are left, so that it is no thinner than it must be; on a phone it keeps its height.
TEST_F(ShapeTest, ADialoguesStageGrowsIntoTheRoomThatFewerRepliesLeaveAtThreeToFour) {
    for (const Vector2& size : {Vector2(768, 1024), Vector2(540, 960)}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        const bool tablet = size.x == 768;
        CanvasSystem::Current().SetScreenSize(size);
        user.Sleep(0.5);
        QuizGUI::Instance().StartScenario(ScenarioData::Data()->GetScenario("helmet-talk"));
        user.WaitFor("Grab that pallet jack and follow me.");
        user.Sleep(1);
        const auto stageHeight = [] {
            return Scenes::Find("Dialogue")->Find("Scroller/content/Stage")->GetRectTransform().Size().y;
        };
        const float threeReplies = stageHeight();
        user.Tap("Welcome, Jonas. Before anything else: where is your helmet?");
        const char* const reply = "No. The helmet goes on before you cross the yellow line, even for a short walk.";
        user.WaitFor(reply);
        user.Sleep(1);
        const float twoReplies = stageHeight();
        EXPECT_TRUE(Praxim::ShowsWhole(Sight::Find(Target::Text(reply)).Object->Parent()));
        if (tablet) {
            EXPECT_GT(twoReplies, threeReplies + 100) << threeReplies;
        } else {
            EXPECT_EQ(threeReplies, 600);
            EXPECT_EQ(twoReplies, 600);
        }
        user.Tap("@Exit");
        user.Tap("Yes");
        user.WaitUntilAbsent(Target::Text(reply));
        user.Sleep(1);
    }
}

// On a tablet held upright the result shows several highscore rows whole above its choices, in either language; held
// upright again, the picture is back above them.
TEST_F(ShapeTest, TheResultShowsSeveralHighscoresAboveItsChoicesAtThreeToFour) {
    CanvasSystem::Current().SetScreenSize({768, 1024});
    PlayToItsResult(FirstDay);
    const Ref<SceneObject> page = Scenes::Find("ResultPage");
    const auto rowsShown = [&page] {
        return std::ranges::count_if(
            page->GetComponentsInChildren<HighscoreEntry>(),
            [](const Ref<HighscoreEntry>& row) { return Praxim::ShowsWhole(Ref<SceneObject>(&row->Object())); });
    };
    ASSERT_TRUE(StepUntil([&] { return rowsShown() >= 3; })) << Sight::Dump();
    for (const char* language : {"norwegian", "english"}) {
        SCOPED_TRACE(language);
        App::State::SetLanguage(language);
        user.Sleep(1);
        EXPECT_GE(rowsShown(), 3) << Sight::Dump();
        EXPECT_TRUE(Praxim::ShowsWhole(Scenes::Find("Choices")));
    }

    CanvasSystem::Current().SetScreenSize({540, 960});
    user.Sleep(0.5);
    const Ref<SceneObject> picture = Scenes::Find("MediaArea");
    const Ref<SceneObject> highscores = Scenes::Find("HighscoreArea");
    ASSERT_TRUE(picture && highscores);
    EXPECT_LT(picture->SiblingIndex(), highscores->SiblingIndex());
}

// On a tablet held upright the scenario's picture under a short list of highscores begins below the view, to be
// scrolled to, rather than peek out above the choices.
TEST_F(ShapeTest, TheResultsPictureShowsWholeOrNotAtAllAtThreeToFour) {
    CanvasSystem::Current().SetScreenSize({768, 1024});
    PlayToItsResult(DamagedPallet);
    user.Sleep(2);
    const Ref<SceneObject> picture = Scenes::Find("ResultPage")->Find("Scroll/content/MediaArea/Media");
    ASSERT_TRUE(picture);
    const Rect shown = CanvasSystem::Current().VisibleArea(*picture);
    EXPECT_TRUE(Praxim::ShowsWhole(picture) || shown.height < 1 || shown.width < 1) << shown.height << "\n"
                                                                                    << Sight::Dump();
    user.ScrollTo(*picture);
    EXPECT_TRUE(Praxim::ShowsWhole(picture)) << Sight::Dump();
}

// At every shape the result's column that runs on below the view says so, by a mark that lies clear of its rows,
// their numbers and the choices, until the column has been scrolled to its end.
TEST_F(ShapeTest, TheResultSaysThereIsMoreBelowWithoutCoveringARow) {
    // A long list of highscores under a picture, and a short one.
    for (const SampleScenario& scenario : {FirstDay, DamagedPallet}) {
        SCOPED_TRACE(scenario.token);
        CanvasSystem::Current().SetScreenSize({540, 960});
        PlayToItsResult(scenario);
        ExpectMoreBelowSaidClearOfTheRows();
    }
}

void ShapeTest::ExpectMoreBelowSaidClearOfTheRows() {
    const Ref<SceneObject> page = Scenes::Find("ResultPage");
    const Ref<SceneObject> mark = page ? page->Find("MoreLane/More") : Ref<SceneObject>();
    const Ref<ScrollView> scroll = page ? page->Find("Scroll")->GetComponent<ScrollView>() : Ref<ScrollView>();
    ASSERT_TRUE(mark && scroll);
    const auto shown = [&mark] {
        const Ref<CanvasGroup> group = mark->GetComponent<CanvasGroup>();
        return group && mark->ActiveInHierarchy() ? group->Alpha() : 0.0f;
    };
    // The last line of the column: the picture or the way to every highscore, whichever comes last at this shape.
    const auto lastOf = [](const Ref<SceneObject>& column) {
        Ref<SceneObject> found;
        for (const Ref<SceneObject>& child : column ? column->Children() : std::vector<Ref<SceneObject>>()) {
            if (child->ActiveInHierarchy()) found = child;
        }
        return found;
    };
    const auto last = [&] { return lastOf(lastOf(Ref<SceneObject>(&scroll->Content()->Object()))); };
    const auto expectNothingCovered = [&] {
        const Rect covered = RectTransformExtensions::GetScreenRect(mark->GetRectTransform());
        for (const Ref<Graphic>& graphic : page->GetComponentsInChildren<Graphic>()) {
            SceneObject& object = graphic->Object();
            const bool text = dynamic_cast<TextGraphic*>(graphic.Get()) != nullptr;
            if (object.IsWithin(*mark) || (!text && !object.GetComponent<Button>())) continue;
            EXPECT_FALSE(CanvasSystem::Current().VisibleArea(object).Overlaps(covered))
                << object.Name() << " under the mark\n"
                << Sight::Dump();
        }
    };
    for (const Vector2& size : {Vector2(768, 1024), Vector2(540, 960), Vector2(540, 1200), Vector2(1280, 800)}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        CanvasSystem::Current().SetScreenSize(size);
        scroll->SetVerticalPosition(1);
        user.Sleep(1);
        const Ref<SceneObject> end = last();
        ASSERT_TRUE(end);
        if (!Praxim::ShowsWhole(end)) EXPECT_GT(shown(), 0.9f) << end->Name() << " cut with no mark\n" << Sight::Dump();
        expectNothingCovered();
        // Half way down, rows pass the foot of the view.
        scroll->SetVerticalPosition(0.5f);
        user.Sleep(0.5);
        expectNothingCovered();
        scroll->SetVerticalPosition(1);
        user.Sleep(0.5);
        user.ScrollTo(*end);
        user.Sleep(1);
        EXPECT_TRUE(Praxim::ShowsWhole(end)) << Sight::Dump();
        EXPECT_LT(shown(), 0.1f);
    }
}

// On a tablet held upright a question of two picture answers shows both whole under it, above its button, so that
// neither has to be scrolled to past the other.
TEST_F(ShapeOfContentTest, TwoPictureAnswersShowWholeAtThreeToFour) {
    PublishEdited("Containers/first-day-questions.xml", "<MultipleChoiceTextMinigameElement>", R"(
    <MultipleChoiceImagesMinigameElement>
      <ResourceId>posture</ResourceId>
      <Question><Text><Elements><Element><Language>english</Language><Value>Who is lifting safely?</Value></Element>
      </Elements></Text></Question>
      <NumCorrect>1</NumCorrect>
      <AnswerCount>2</AnswerCount>
      <Answers>
        <MultipleChoiceAnswer><ResourceId>posture-good</ResourceId><Alternative><Image>lift-good</Image></Alternative>
          <IsCorrect>true</IsCorrect></MultipleChoiceAnswer>
        <MultipleChoiceAnswer><ResourceId>posture-bad</ResourceId><Alternative><Image>lift-bad</Image></Alternative>
          <IsCorrect>false</IsCorrect></MultipleChoiceAnswer>
      </Answers>
    </MultipleChoiceImagesMinigameElement>
    <MultipleChoiceTextMinigameElement>)");
    PlayYourFirstDayAtThreeToFour();
    user.WaitFor("Who is lifting safely?");
    user.Sleep(1);
    for (const char* answer : {"posture-good", "posture-bad"}) {
        EXPECT_TRUE(ShowsWhole(Scenes::Find(answer))) << answer;
    }

    // Held upright again, the pictures take their full height back.
    CanvasSystem::Current().SetScreenSize({540, 960});
    user.Sleep(0.5);
    const Ref<SceneObject> good = Scenes::Find("posture-good");
    ASSERT_TRUE(good);
    EXPECT_NEAR(good->GetRectTransform().Size().y, 500, 1);
}

// A page to read has no answers to keep in view under its picture: on a tablet held upright its picture or video keeps
// the height that it has on a phone, rather than the low strip of a question's.
TEST_F(ShapeOfContentTest, APageToReadKeepsItsPicturesHeightAtThreeToFour) {
    PublishEdited("Containers/first-day-questions.xml", "<MultipleChoiceTextMinigameElement>", R"(
    <InfoMinigameElement>
      <ResourceId>welcome-film</ResourceId>
      <Info><Text><Elements><Element><Language>english</Language><Value>Watch how a safe lift is done.</Value></Element>
      </Elements></Text><Video>safe-lift</Video></Info>
    </InfoMinigameElement>
    <MultipleChoiceTextMinigameElement>)");
    PlayYourFirstDayAtThreeToFour();
    user.WaitFor("Watch how a safe lift is done.");
    user.Sleep(1);
    const Ref<SceneObject> media = Scenes::Find("Info")->Find("Scroller/content/media");
    ASSERT_TRUE(media);
    EXPECT_NEAR(media->GetRectTransform().Size().y, 540, 1);
    EXPECT_TRUE(ShowsWhole(media));
}

// On a tablet held upright the reading before a scenario leaves its video's foot below the view; a tap on the video
// brings its controls into view whole, play button, time line and full screen, rather than cut at the view's edge.
TEST_F(ShapeOfContentTest, ARequiredReadingsVideoShowsItsControlsWholeAtThreeToFour) {
    PublishEdited("Containers/first-day-questions.xml", "<ObligatoryArticles/>",
                  "<ObligatoryArticles><string>safe-lifting</string></ObligatoryArticles>");
    PlayYourFirstDayAtThreeToFour();
    user.WaitFor("@ObligatoryReadingPage");
    user.Sleep(2);
    const Ref<ObligatoryReadingPage> page = Scenes::FindComponent<ObligatoryReadingPage>();
    ASSERT_TRUE(page);
    const Ref<VideoGuiControls> controls = page->Object().GetComponentInChildren<VideoGuiControls>();
    ASSERT_TRUE(controls);
    const Ref<SceneObject> video = controls->Object().Parent();
    ASSERT_FALSE(Praxim::ShowsWhole(video)) << "the video fits as it stands, and the test shows nothing";

    // As once their time is up: the tap shows them again.
    controls->ShowControls(false);
    user.Tap(*video->Find("picture"));
    user.Sleep(0.5f);
    EXPECT_TRUE(Praxim::ShowsWhole(Ref<SceneObject>(controls->Object()))) << Sight::Dump();
    EXPECT_TRUE(user.Sees("Safe lifting")) << "the article's title stays in view";
}

// On a tablet held upright picture bubbles have room to float apart, rather than lie pressed over each other in the
// little room that the question leaves them.
TEST_F(ShapeOfContentTest, PictureBubblesFloatApartAtThreeToFour) {
    std::string answers;
    for (const char* picture : {"helmet", "boots", "goggles", "cap", "sandals"}) {
        answers += fmt::format(
            "<MultipleChoiceAnswer><ResourceId>bubble-{0}</ResourceId><Alternative><Image>{0}</Image></Alternative>"
            "<IsCorrect>{1}</IsCorrect></MultipleChoiceAnswer>",
            picture, std::string_view(picture) != "cap" && std::string_view(picture) != "sandals");
    }
    PublishEdited("Containers/first-day-questions.xml", "<MultipleChoiceTextMinigameElement>",
                  fmt::format(R"(
    <BubblesMinigameElement>
      <ResourceId>gear-bubbles</ResourceId>
      <Question><Text><Elements><Element><Language>english</Language><Value>Pop the three pieces of gear</Value>
      </Element></Elements></Text></Question>
      <NumCorrect>3</NumCorrect>
      <IsImageAnswers>true</IsImageAnswers>
      <Answers>{}</Answers>
    </BubblesMinigameElement>
    <MultipleChoiceTextMinigameElement>)",
                              answers));
    PlayYourFirstDayAtThreeToFour();
    user.WaitFor("Pop the three pieces of gear");
    user.Sleep(3);
    std::vector<Rect> bubbles;
    for (const char* picture : {"helmet", "boots", "goggles", "cap", "sandals"}) {
        const Ref<SceneObject> bubble = Scenes::Find(fmt::format("bubble-{}", picture));
        ASSERT_TRUE(bubble) << picture;
        bubbles.push_back(RectTransformExtensions::GetScreenRect(bubble->GetRectTransform()));
    }
    for (size_t i = 0; i < bubbles.size(); ++i) {
        for (size_t j = i + 1; j < bubbles.size(); ++j) {
            const float apart = glm::distance(bubbles[i].Center(), bubbles[j].Center());
            EXPECT_GE(apart, 0.95f * (bubbles[i].width + bubbles[j].width) / 2) << i << " and " << j << " overlap";
        }
    }
}

// On a phone the code question's keypad shows every key whole under the longest question of the module, in either
// language, without a scroll: the picture gives way to the keys.
TEST_F(ShapeOfContentTest, TheCodeKeypadShowsEveryKeyUnderTheLongestQuestionOnAPhone) {
    PlayTheModulesFirst("tidy-aisles-questions.xml", "CodeInputMinigameElement", {540, 960});
    user.WaitFor("A shelf holds 2.0 tonnes and already carries 1.5. How much more can it take?");
    user.WaitFor("@k0");
    user.Sleep(1);
    for (const char* language : {"english", "norwegian"}) {
        SCOPED_TRACE(language);
        App::State::SetLanguage(language);
        user.Sleep(0.5);
        for (const char* key : {"k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9", "k0", "delete"}) {
            EXPECT_TRUE(ShowsWhole(Scenes::Find(key))) << key << "\n" << Sight::Dump();
        }
    }
}

// The items of a swipe keep apart on their way down: its pictures on a tablet held upright, where the way is shorter
// than on a phone, and its texts, which gather speed as they go, on a phone as well. The count of items left stays
// beside them, never under one.
struct SwipeWay {
    const char* Container;
    Vector2 Size;
    const char* Question;
    /// How much smaller than drawn an item may become: a text no smaller than a caption.
    float SmallestScale;
};

class SwipeShapeTest : public ShapeOfContentTest, public testing::WithParamInterface<SwipeWay> {};

TEST_P(SwipeShapeTest, ASwipesItemsKeepApartOnTheirWay) {
    PlayTheModulesFirst(GetParam().Container, "SwipeMinigameElement", GetParam().Size);
    user.WaitFor(GetParam().Question);
    const Ref<SceneObject> count = Scenes::Find("count");
    ASSERT_TRUE(count);
    int pairs = 0, countsBeside = 0;
    for (int step = 0; step < 60; ++step) {
        user.Sleep(0.25);
        std::vector<Rect> cards;
        for (const Ref<QuickSwipeButton>& item : Scenes::FindComponents<QuickSwipeButton>()) {
            if (item->IsResolved()) continue;
            EXPECT_GE(item->GetTransform().LocalScale().x, GetParam().SmallestScale - 0.01f);
            cards.push_back(RectTransformExtensions::GetScreenRect(item->Object().Find("card")->GetRectTransform()));
        }
        if (!cards.empty() && count->ActiveInHierarchy()) {
            ++countsBeside;
            EXPECT_TRUE(Praxim::ShowsWhole(count)) << "at " << step * 0.25 << " s";
            const Rect badge = RectTransformExtensions::GetScreenRect(count->GetRectTransform());
            for (const Rect& card : cards) EXPECT_FALSE(card.Overlaps(badge)) << "at " << step * 0.25 << " s";
        }
        for (size_t a = 0; a < cards.size(); ++a) {
            for (size_t b = a + 1; b < cards.size(); ++b, ++pairs) {
                const float overlap = std::min(cards[a].y + cards[a].height, cards[b].y + cards[b].height) -
                                      std::max(cards[a].y, cards[b].y);
                EXPECT_LE(overlap, 1) << "at " << step * 0.25 << " s";
            }
        }
    }
    EXPECT_GT(pairs, 10) << "items are on their way together";
    EXPECT_GT(countsBeside, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SwipeShapeTest,
    testing::Values(
        SwipeWay{"safety-signs-questions.xml", {768, 1024}, "Does the sign warn you, or tell you what to wear?", 0.5f},
        SwipeWay{
            "tidy-aisles-questions.xml", {540, 960}, "Can you fix it yourself, or must it be reported?", 39.0f / 45},
        SwipeWay{
            "tidy-aisles-questions.xml", {540, 1200}, "Can you fix it yourself, or must it be reported?", 39.0f / 45},
        SwipeWay{"tidy-aisles-questions.xml", {768, 1024}, "Can you fix it yourself, or must it be reported?", 0.5f}));

// On a tablet held upright an item of a swipe comes into play clear of the sides' names, however many lines they
// take, so that it can be read before it passes under them.
TEST_F(ShapeOfContentTest, ASwipesItemComesIntoPlayClearOfLongSideNamesAtThreeToFour) {
    PlayTheTestsFirst("questions/LongestQuestions.xml", "SwipeMinigameElement", {768, 1024});
    user.WaitFor("Can you put it right yourself, or must it be reported to the team leader?");
    user.Sleep(4.5);
    const auto rectOf = [](const SceneObject& object) {
        return RectTransformExtensions::GetScreenRect(object.GetRectTransform());
    };
    std::vector<Rect> names;
    for (const char* side : {"LeftText", "RightText"}) {
        const Ref<SceneObject> name = Scenes::Find(side);
        ASSERT_TRUE(name && name->ActiveInHierarchy()) << side;
        names.push_back(rectOf(*name));
    }
    int items = 0;
    for (const Ref<QuickSwipeButton>& item : Scenes::FindComponents<QuickSwipeButton>()) {
        if (item->IsResolved()) continue;
        ++items;
        const Rect card = rectOf(*item->Object().Find("card"));
        for (const Rect& name : names) EXPECT_FALSE(card.Overlaps(name)) << Sight::Dump();
    }
    EXPECT_EQ(items, 1) << "the first item has come into play";
}

namespace {

/// Every marked answer of the chain in sight keeps its text off its mark, whole and inside its card; at least so many
/// are in sight.
void ChainTextsClearOfTheirMarks(int wanted) {
    int marked = 0;
    for (const Ref<ChoiceChainAnswerControl>& answer : Scenes::FindComponents<ChoiceChainAnswerControl>()) {
        if (!answer->IsMarkedRight() && !answer->IsMarkedWrong()) continue;
        if (CanvasSystem::Current().VisibleArea(answer->Object()).IsEmpty()) continue;
        ++marked;
        const Ref<SceneObject> mark = answer->Object().Find(answer->IsMarkedRight() ? "MarkedRight" : "MarkedWrong");
        const Ref<TextGraphic> text = answer->Object().Find("Text")->GetComponent<TextGraphic>();
        const Rect local = text->GetRectTransform().GetRect();
        const Rect screen = RectTransformExtensions::GetScreenRect(text->GetRectTransform());
        const Vector2 scale = screen.Size() / local.Size();
        const Rect lines = text->LayOut().Bounds();
        const Vector2 inkMin = screen.Min() + (lines.Min() - local.Min()) * scale;
        const Rect ink = Rect::FromCorners(inkMin, inkMin + lines.Size() * scale);
        EXPECT_FALSE(ink.Overlaps(RectTransformExtensions::GetScreenRect(mark->GetRectTransform())))
            << text->ShownText() << "\n"
            << Sight::Dump();
        EXPECT_FALSE(text->LayOut().IsShortened()) << text->ShownText();
        EXPECT_LE(ink.height, screen.height + 1) << text->ShownText() << " runs out of its card";
    }
    EXPECT_GE(marked, wanted);
}

void ChainTextsClearOfTheirMarksAtEveryShape(Person& user, int wanted) {
    for (const Vector2& size : {Vector2(768, 1024), Vector2(540, 960), Vector2(540, 1200)}) {
        for (const char* language : {"norwegian", "english"}) {
            SCOPED_TRACE(fmt::format("{} {}x{}", language, size.x, size.y));
            App::State::SetLanguage(language);
            CanvasSystem::Current().SetScreenSize(size);
            user.Sleep(0.5);
            ChainTextsClearOfTheirMarks(wanted);
        }
    }
}

}  // namespace

// On a tablet held upright a chain of three pairs shows every pair whole under its question once it has been answered,
// as on a phone; and at every shape, in either language, no answer's text runs under the icon that marks it.
TEST_F(ShapeOfContentTest, AChainOfThreeShowsEveryPairWholeAtThreeToFour) {
    PlayTheModulesFirst("forklift-zones-questions.xml", "ChoiceChainMinigameElement", {768, 1024});
    user.WaitFor("Choose the safe habit");
    for (const char* answer : {"Use the walkway", "Assume you are seen", "Walk around a raised load"}) {
        user.Sleep(1);
        user.Tap(answer);
    }
    user.WaitFor("Next");
    user.Sleep(3);
    const std::vector<Ref<SceneObject>> pairs = Scenes::Find("Pairs")->Children();
    ASSERT_EQ(pairs.size(), 3u);
    // The answers, named by their content; the wrong one of each pair has slid away out of sight.
    for (const Ref<SceneObject>& pair : pairs) {
        for (const Ref<SceneObject>& answer : pair->Children()) {
            if (!answer->Name().ends_with("correct")) continue;
            if (answer->Name().ends_with("-incorrect") && CanvasSystem::Current().VisibleArea(*answer).IsEmpty())
                continue;
            EXPECT_TRUE(Praxim::ShowsWhole(answer)) << answer->Name() << "\n" << Sight::Dump();
        }
    }
    ChainTextsClearOfTheirMarksAtEveryShape(user, 3);
}

// A chain's answer card keeps its text clear of the icon that marks it right or wrong, at every shape and in either
// language, also for answers twice as long, which shrink where their lines would not fit the card.
TEST_F(ShapeOfContentTest, AChainsMarkNeverStandsOverALongAnswersText) {
    PlayTheTestsFirst("questions/LongestQuestions.xml", "ChoiceChainMinigameElement", {768, 1024});
    user.WaitFor("Choose the safe habit of each pair, one after the other, as quickly as you can");
    for (const char* answer : {"@longest-chain-1-correct", "@longest-chain-2-incorrect", "@longest-chain-3-correct",
                               "@longest-chain-4-correct", "@longest-chain-5-correct"}) {
        user.Sleep(1);
        user.Tap(answer);
    }
    user.WaitFor("Next");
    user.Sleep(3);
    ChainTextsClearOfTheirMarksAtEveryShape(user, 3);  // the chain scrolls on a tablet
}

// A ranking of five steps shows every card whole under its question, on a tablet held upright in either language as on
// a phone, its cards lower there as a choice's are; it is laid out again when the screen turns.
TEST_F(ShapeOfContentTest, FiveStepsToRankShowWholeAtEveryShape) {
    PlayTheModulesFirst("final-check-questions.xml", "RankingMinigameElement", {768, 1024});
    user.WaitFor("Put the steps for handling a spill in order");
    user.Sleep(1);
    const auto cardsShowWhole = [](float height) {
        const Ref<RankingMinigameElementControl> panel = Scenes::FindComponent<RankingMinigameElementControl>();
        ASSERT_TRUE(panel);
        ASSERT_EQ(panel->Buttons().size(), 5u);
        for (const Ref<RankTextAlternativeButton>& card : panel->Buttons()) {
            EXPECT_TRUE(Praxim::ShowsWhole(Ref<SceneObject>(card->Object()))) << card->Object().Name() << "\n"
                                                                              << Sight::Dump();
            EXPECT_NEAR(card->GetRectTransform().Size().y, height, 1);
        }
    };
    for (const auto& [language, size, height] :
         {std::tuple{"english", Vector2(768, 1024), 116.0f}, std::tuple{"norwegian", Vector2(768, 1024), 116.0f},
          std::tuple{"norwegian", Vector2(540, 960), 156.0f}, std::tuple{"english", Vector2(540, 1200), 156.0f},
          std::tuple{"english", Vector2(768, 1024), 116.0f}}) {
        SCOPED_TRACE(fmt::format("{} {}x{}", language, size.x, size.y));
        App::State::SetLanguage(language);
        CanvasSystem::Current().SetScreenSize(size);
        user.Sleep(1);
        cardsShowWhole(height);
    }
}

// On a tablet held upright a spoken question's button lies beside its text, so that four answers still show whole under
// its picture, in either language.
TEST_F(ShapeOfContentTest, ASpokenQuestionsFourAnswersShowWholeAtThreeToFour) {
    PlayTheModulesFirst("escape-routes-questions.xml", "MultipleChoiceTextMinigameElement", {768, 1024});
    user.WaitFor("The fire alarm goes off. What do you do?");
    for (const char* language : {"english", "norwegian"}) {
        SCOPED_TRACE(language);
        App::State::SetLanguage(language);
        user.Sleep(1);
        ExpectFourTextAnswersWhole();
    }
}

// On a tablet held upright a video question with one answer to pick gives its picture the line that an empty footer
// would take, in either language, with its four answers whole under it.
TEST_F(ShapeOfContentTest, AVideoQuestionsPictureTakesTheRoomOfAnEmptyFooterAtThreeToFour) {
    PlayTheModulesFirst("final-check-questions.xml", "MultipleChoiceTextMinigameElement", {768, 1024});
    user.WaitFor("Which part of the body should do the work in this lift?");
    for (const char* language : {"english", "norwegian", "english"}) {
        SCOPED_TRACE(language);
        App::State::SetLanguage(language);
        user.Sleep(1);
        const Ref<MultipleChoiceTextMinigameElementControl> panel =
            Scenes::FindComponent<MultipleChoiceTextMinigameElementControl>();
        ASSERT_TRUE(panel);
        EXPECT_FALSE(panel->Object().Find("Scroller/content/footer")->ActiveInHierarchy());
        // 107 pixels of the window's 1024 while the empty footer kept its line.
        EXPECT_GE(panel->Object().Find("Scroller/content/media")->GetRectTransform().Size().y * 768 / 1080, 130)
            << Sight::Dump();
        ExpectFourTextAnswersWhole();
    }
}

// On a phone a question with a video and four answers shows every answer whole under the video, in either language:
// the video's frame gives way by the little that the last answer would otherwise be cut off by, with no mark to say so.
TEST_F(ShapeOfContentTest, AVideosFourAnswersShowWholeUnderItOnAPhone) {
    PlayTheModulesFirst("final-check-questions.xml", "MultipleChoiceTextMinigameElement", {540, 960}, "what-to-watch");
    user.WaitFor("Which part of the body should do the work in this lift?");
    for (const char* language : {"english", "norwegian"}) {
        SCOPED_TRACE(language);
        App::State::SetLanguage(language);
        user.Sleep(1);
        ExpectFourTextAnswersWhole();
        const Ref<SceneObject> media = Scenes::Find("MultipleChoiceText")->Find("Scroller/content/media");
        ASSERT_TRUE(media);
        EXPECT_TRUE(Praxim::ShowsWhole(media));
        EXPECT_GT(media->GetRectTransform().Size().y, 300);
    }
}

// A question whose answers do not all fit under it says that there is more below, until it has been scrolled to its
// end; one whose answers fit says nothing.
TEST_F(ShapeOfContentTest, AChoiceThatDoesNotFitSaysThereIsMoreBelowAtThreeToFour) {
    PlayTheModulesFirst("final-check-questions.xml", "MultipleChoiceTextMinigameElement", {768, 1024}, "damaged-rack");
    user.WaitFor("Climb up and take down the heaviest boxes by hand");
    user.Sleep(1);
    const auto more = [] {
        const Ref<MultipleChoiceTextMinigameElementControl> panel =
            Scenes::FindComponent<MultipleChoiceTextMinigameElementControl>();
        return MoreBelow(panel ? panel->Object().Find("Scroller") : Ref<SceneObject>());
    };
    EXPECT_GT(more(), 0.9f);
    const Ref<MultipleChoiceTextMinigameElementControl> panel =
        Scenes::FindComponent<MultipleChoiceTextMinigameElementControl>();
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->Buttons().size(), 4u);
    EXPECT_TRUE(Praxim::ShowsWhole(Ref<SceneObject>(panel->Buttons().front()->Object())));
    EXPECT_FALSE(Praxim::ShowsWhole(Ref<SceneObject>(panel->Buttons().back()->Object())));
    user.ScrollTo(panel->Buttons().back()->Object());
    user.Sleep(1);
    EXPECT_TRUE(Praxim::ShowsWhole(Ref<SceneObject>(panel->Buttons().back()->Object())));
    EXPECT_LT(more(), 0.1f);

    user.Tap(
        "Keep everyone away, close off the aisle and tell the shift leader at once, so that the rack can be "
        "unloaded safely and inspected before it is used again");
    user.Tap("Next");
    user.WaitFor("Boxes block the fire exit. What do you do first?");
    user.Sleep(1);
    EXPECT_EQ(more(), 0.0f);
}

}  // namespace
}  // namespace Praxim
