/*
 * Checks the sample content as a whole and not the code that reads it. The fixture signs in, waits
 * for the player data and loads one question container for each scenario; the tests then walk
 * scenarios, containers, wiki, certificates and surveys from there. They ask that the sample shows
 * every listed kind of question, that the articles and media it names exist, that its texts come
 * in two languages, and that it stays small. Several tests read the files from disk with regular
 * expressions, and those also require a minimum number of finds, as a pattern that matches nothing
 * would otherwise pass.
 */
#include <filesystem>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Culture.h"
#include "engine/core/Regex.h"
#include "engine/platform/Files.h"
#include "framework/foundation/serialization/XmlConverter.h"
#include "framework/minigames/awards/Certificates.h"
#include "framework/minigames/awards/Surveys.h"
#include "framework/minigames/containers/Minigame.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/minigames/wiki/Wiki.h"
#include "framework/services/content/VersionHandler.h"
#include "tests/support/ServerTest.h"

namespace Praxim {
namespace {

namespace fs = std::filesystem;
using testing::IsEmpty;
using testing::IsSupersetOf;

/// The module as a learner gets it: signed in against the local server, which publishes the sample folder.
class SampleTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        SignIn();
        AwaitMoment(AccessMoment::OnLoggedIn);
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests can
        // use data without checking it for null.
        ASSERT_TRUE(Settles(ScenarioData::GetPlayerData()));
        data = ScenarioData::Data();
        ASSERT_NE(data, nullptr);
        // There is one entry per scenario in the same order, so containers.front() belongs to the
        // first scenario. A scenario without questions leaves a null in its place.
        for (const auto& scenario : data->Scenarios) containers.push_back(ContainerOf(*scenario));
    }

    std::shared_ptr<MinigameContainer> ContainerOf(const Scenario& scenario) {
        // The first step that plays a container decides; later ones are not looked at.
        for (const auto& step : scenario.Steps) {
            if (const auto* play = dynamic_cast<const ScenarioStepMinigameContainer*>(step.get())) {
                return Await(Minigame::Containers::GetMinigameContainer(play->ContainerId));
            }
        }
        // The fatal ASSERT macros return without a value and cannot be used in a function that
        // returns one, so the failure is recorded and a null handed back.
        ADD_FAILURE() << scenario.ResourceId << " has no questions";
        return nullptr;
    }

    std::vector<std::string> Texts(std::string_view folder) const {
        std::vector<std::string> texts;
        // An empty folder name gives the whole content folder.
        for (const auto& entry : fs::recursive_directory_iterator(server.ContentFolder() / "content" / folder)) {
            if (entry.path().extension() == ".xml") texts.push_back(Files::Read(entry.path()));
        }
        return texts;
    }

    /// What was said of the sample's documents: the provider says of a moment at which nothing asks for downloads
    /// that it is so, whatever the module holds.
    std::vector<std::string> ContentWarnings() {
        // Taken out first, so that the warnings read below are free of it.
        log.Take("No resource-dependencies requested @ ");
        return log.Texts(LogKind::Warning);
    }

    std::shared_ptr<ScenarioData> data;
    std::vector<std::shared_ptr<MinigameContainer>> containers;
};

TEST_F(SampleTest, LoadsWholeWithoutAWarning) {
    // Checked here for what signing in and loading logged, and again at the end for what the calls
    // in between add.
    EXPECT_THAT(ContentWarnings(), IsEmpty());
    EXPECT_FALSE(data->HasNotAccessibleScenarios);
    EXPECT_EQ(data->GetActiveScenarios().size(), data->Scenarios.size());
    EXPECT_GE(data->GetAllCategories().size(), 2u);
    // A new learner must meet at least one locked scenario, yet be able to start with the first.
    EXPECT_TRUE(std::ranges::any_of(data->Scenarios, &Scenario::IsLocked));
    EXPECT_FALSE(data->Scenarios.front()->IsLocked());

    std::set<std::string> kinds;
    for (const auto& container : containers) {
        ASSERT_NE(container, nullptr);
        EXPECT_FALSE(container->Elements().empty()) << container->ResourceId;
        for (const auto& element : container->Elements()) {
            // typeid gives the type of the object itself only for an expression of the class type,
            // as here. Applied to the shared pointer it would name the pointer, the same for all
            // elements.
            const MinigameElementBase& kind = *element;
            kinds.insert(typeid(kind).name());
        }
    }
    const std::set<std::string> everyKind = {
        typeid(BlanksMinigameElement).name(),
        typeid(BubblesMinigameElement).name(),
        typeid(ChoiceChainMinigameElement).name(),
        typeid(CodeInputMinigameElement).name(),
        typeid(ConnectMinigameElement).name(),
        typeid(HotspotMinigameElement).name(),
        typeid(InfoMinigameElement).name(),
        typeid(MultipleChoiceTextMinigameElement).name(),
        typeid(MultipleChoiceImagesMinigameElement).name(),
        typeid(ImageCarouselMinigameElement).name(),
        typeid(RankingMinigameElement).name(),
        typeid(SwipeMinigameElement).name(),
        typeid(TrueFalseMinigameElement).name(),
        typeid(UserInputMinigameElement).name(),
    };
    // A superset is asked for, so a kind in the sample that is not on the list does no harm.
    EXPECT_THAT(kinds, IsSupersetOf(everyKind));
    // The variants of a kind are flags, on an element or on its whole container.
    const auto flagged = [&](std::string_view key) {
        const auto has = [key](const ResourceElement& record) {
            // A flag that is absent and one that is set to false both count as not set.
            return record.HasOptionalData() && record.TryGet<bool>(key) == true;
        };
        return std::ranges::any_of(containers, [&](const auto& container) {
            return has(*container) ||
                   std::ranges::any_of(container->Elements(), [&](const auto& element) { return has(*element); });
        });
    };
    for (const std::string_view key :
         {"IsDrop", "IsCompliance", "IsProcessStep", "ShouldAutoContinue", "SkipFeedback"}) {
        EXPECT_TRUE(flagged(key)) << key;
    }

    // The first scenario is the gentlest.
    for (const auto& element : containers.front()->Elements()) {
        // Choices made of text pass here; those made of images are a kind of their own and do not.
        const bool gentle = dynamic_cast<const MultipleChoiceTextMinigameElement*>(element.get()) ||
                            dynamic_cast<const TrueFalseMinigameElement*>(element.get());
        EXPECT_TRUE(gentle) << element->UniqueName;
    }
    EXPECT_FALSE(Certificates::GetAllCertificates().empty());
    EXPECT_FALSE(Surveys::GetAllSurveys().empty());
    EXPECT_THAT(ContentWarnings(), IsEmpty());
}

TEST_F(SampleTest, EveryArticleThatTheQuestionsNameIsInTheWiki) {
    const Wiki& wiki = Wiki::Data();
    bool obligatory = false, link = false, video = false, image = false;
    for (const auto& container : containers) {
        for (const std::vector<std::string>* ids : {&container->RecommendedArticles, &container->ObligatoryArticles}) {
            // Comparing the sizes finds missing articles: three ids of which one is unknown would
            // give two articles.
            EXPECT_EQ(wiki.GetArticles(*ids).size(), ids->size()) << container->ResourceId;
        }
        obligatory = obligatory || !container->ObligatoryArticles.empty();
    }
    for (const auto& article : wiki) {
        // A plain body is a short definition, which the flashcards show.
        EXPECT_TRUE(!article->Elements.empty() || !article->Text.Value().starts_with('<')) << article->ResourceId;
        for (const auto& element : article->Elements) {
            // The flags gather over all articles and are checked after the loop, so one link, one
            // video and one image anywhere in the wiki are enough.
            link = link || dynamic_cast<const WikiElementLink*>(element.get());
            video = video || dynamic_cast<const WikiElementVideo*>(element.get());
            image = image || dynamic_cast<const WikiElementImage*>(element.get());
        }
    }
    EXPECT_TRUE(obligatory && link && video && image);
    EXPECT_GE(wiki.GetCategories().size(), 2u);
}

TEST_F(SampleTest, EveryPictureSoundAndVideoThatItNamesIsPublishedAndIndexed) {
    // The type is part of the key. A name used both as an image and as a video stays in twice, and
    // one of the two then fails the type check at the end.
    std::set<std::pair<std::string, VersionType>> named;
    const auto add = [&](const std::string& name, VersionType type) {
        // Media are optional, and an empty name means that there is none.
        if (!name.empty()) named.emplace(name, type);
    };
    const auto addMedia = [&](const MediaElement& media) {
        add(media.Image, VersionType::Image);
        add(media.Video, VersionType::Video);
        add(media.Audio, VersionType::Sound);
    };
    for (const auto& scenario : data->Scenarios) {
        add(scenario->Image, VersionType::Image);
        for (const auto& feedback : scenario->Feedbacks) addMedia(feedback.Feedback);
    }
    for (const auto& category : data->GetAllOriginalCategories()) {
        add(category->Image, VersionType::Image);
        addMedia(category->Background);
    }
    for (const auto& container : containers) {
        addMedia(container->Name);
        addMedia(container->Info);
        for (const auto& element : container->Elements()) {
            // Each kind keeps its media in a field of its own; the model's description finds them all.
            const std::string text = XmlConverter::Serialize(Instance::Of(*element));
            // The tag and the type differ in name for audio, which is published as a sound.
            for (const auto& [tag, type] :
                 {std::pair{"Image", VersionType::Image}, std::pair{"Video", VersionType::Video},
                  std::pair{"Audio", VersionType::Sound}}) {
                // The tag goes into both places of the pattern, so "Image" finds
                // <Image>ramp</Image> and captures ramp. Empty tags, and tags that hold further
                // markup, do not match.
                for (const auto& match : Regex(fmt::format("<{0}>([^<]+)</{0}>", tag)).FindAll(text)) {
                    add(match[1].Value, type);
                }
            }
        }
    }
    for (const auto& article : Wiki::Data()) {
        for (const auto& element : article->Elements) {
            // Wiki elements keep their names in fields of their own type, so they are added one by
            // one and not through addMedia.
            if (const auto* image = dynamic_cast<const WikiElementImage*>(element.get()))
                add(image->ImageName, VersionType::Image);
            if (const auto* video = dynamic_cast<const WikiElementVideo*>(element.get()))
                add(video->VideoName, VersionType::Video);
        }
    }
    for (const auto& certificate : Certificates::GetAllCertificates()) add(certificate->Image, VersionType::Image);
    for (const auto& survey : Surveys::GetAllSurveys()) add(survey->Icon, VersionType::Image);

    std::set<std::string> indexed;
    for (const MinigameResource& resource : Minigame::Resources()) indexed.insert(resource.VersionName);
    // Guards the loop below, which would pass without checking anything if the walk above had
    // found no names.
    ASSERT_GT(named.size(), 20u);
    for (const auto& [name, type] : named) {
        // A file has to be known in two places: the version list, which also gives its type, and
        // the index that the resources came from. The ASSERT comes before version is dereferenced.
        const std::optional<OrvaneVersion> version = VersionHandler::Instance().GetOrvaneVersion(name);
        ASSERT_TRUE(version) << name << " is not published";
        EXPECT_EQ(version->Type, type) << name;
        EXPECT_TRUE(indexed.contains(name)) << name << " is missing from the competence index";
    }
}

TEST_F(SampleTest, EveryTextIsInEnglishAndNorwegian) {
    // The dot must match line breaks here, because a list of translations may span several lines.
    // The lazy match stops at the first closing tag.
    const Regex translations(R"(<Elements>(.*?)</Elements>)", {.DotMatchesAll = true});
    // The lookahead refuses a value that is empty or holds nothing but white space, so <Value>
    // </Value> does not count as a translation.
    const Regex english(R"(<Language>english</Language>\s*<Value>(?!\s*</Value>))");
    const Regex norwegian(R"(<Language>norwegian</Language>\s*<Value>(?!\s*</Value>))");
    int count = 0;
    for (const std::string& text : Texts("")) {
        for (const auto& match : translations.FindAll(text)) {
            // Lists of other things can use the same tag; those that name no language are passed
            // over and not counted.
            if (match[1].Value.find("<Language>") == std::string::npos) continue;
            ++count;
            EXPECT_TRUE(english.IsMatch(match[1].Value) && norwegian.IsMatch(match[1].Value)) << match[1].Value;
        }
    }
    EXPECT_GT(count, 200);

    // The module's texts, and those of the application's own screens, which ship with it.
    const Regex token(R"~(<Text token="([^"]+)">(.*?)</Text>)~");
    const fs::path root = server.ContentFolder().parent_path();
    std::set<std::string> tokens;
    for (const fs::path& file :
         {server.ContentFolder() / "content/Texts/Texts.xml", root / "resources/texts/Screens.xml"}) {
        // The token pattern does not let the dot match line breaks, so an entry has to stand on
        // one line to be found.
        for (const auto& match : token.FindAll(Files::Read(file))) {
            // The set is shared by both files and holds lower case, so a token may not appear in
            // both, nor twice with different capitals. The second part of the insert result is
            // false for a repeat.
            EXPECT_TRUE(tokens.insert(Culture::Invariant().ToLower(match[1].Value)).second)
                << match[1].Value << " twice";
            // Both languages need some text, with the English one first.
            EXPECT_THAT(match[2].Value,
                        testing::MatchesRegex(".*<english>[^<]+</english>.*<norwegian>[^<]+</norwegian>.*"))
                << match[1].Value;
        }
    }
    EXPECT_GT(tokens.size(), 150u);
    // In Norwegian the screens call a certificate what the menu calls it.
    EXPECT_THAT(Files::Read(root / "resources/texts/Screens.xml"), testing::Not(testing::HasSubstr("ertifikat")));

    // What the screens and the code name, so that no screen shows a raw token. Icons have names of this shape too, so
    // markup counts only where it gives a text, and code leaves "error_" out.
    const Regex inMarkup(R"~(\b(?:label|token|title)="((?:lbl|btn|info|txt|error)_[a-z0-9_]+)")~");
    // The whole literal must be a token: "lbl_ok" counts, while "lbl_" alone or "lbl_ok now" does
    // not.
    const Regex inCode(R"~("((?:lbl|btn|info|txt)_[a-z0-9_]+)")~");
    int seen = 0;
    for (const std::string_view folder : {"resources", "app", "framework"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension();
            const bool isMarkup = extension == ".xml";
            // Pictures, sounds and other files under these folders are not read.
            if (!isMarkup && extension != ".cpp" && extension != ".h") continue;
            for (const auto& match : (isMarkup ? inMarkup : inCode).FindAll(Files::Read(entry.path()))) {
                ++seen;
                // The patterns take lower-case names, which fits the set, whose tokens were
                // lowered when they were added.
                EXPECT_TRUE(tokens.contains(match[1].Value))
                    << match[1].Value << " in " << entry.path().lexically_relative(root).string();
            }
        }
    }
    // As with the counts above, too few finds point to a pattern or folder that no longer fits.
    EXPECT_GT(seen, 50);
}

TEST_F(SampleTest, WeighsLessThanFiveMegabytes) {
    std::uintmax_t bytes = 0;
    // This covers all that the server's content folder holds, not just the "content" folder inside
    // it that Texts reads.
    for (const auto& entry : fs::recursive_directory_iterator(server.ContentFolder())) {
        if (entry.is_regular_file()) bytes += entry.file_size();
    }
    // The limit is 5 × 1,048,576 = 5,242,880 bytes, and the total must stay below it.
    EXPECT_LT(bytes, 5u << 20);
}

}  // namespace
}  // namespace Praxim
