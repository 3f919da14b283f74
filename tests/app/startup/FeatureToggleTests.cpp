/*
 * Drives components that show or hide a scene object: the feature toggles by the list of features
 * that are on, and the quiz sprite by whether its picture can be had. Toggles get their lists
 * directly through Toggle, or through PraximConfig::InitConfig, and take effect at once. The
 * picture's outcome arrives over later frames, so that test steps the engine until then.
 */
#include "app/shell/config/PraximConfig.h"
#include "app/startup/FeatureToggles.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "tests/app/startup/StartupTest.h"

namespace Praxim {
namespace {

using Names = std::vector<std::string>;

class FeatureToggleTest : public StartupTest {};

TEST_F(FeatureToggleTest, AFeatureShowsOrHidesItsObject) {
    const Ref<ToggleByFeature> duel = Add<ToggleByFeature>();
    duel->SetFeatureName("Duel");
    duel->Toggle({"Wiki", "Duel"});
    EXPECT_TRUE(duel->Object().ActiveSelf());
    duel->Toggle({"Wiki"});
    EXPECT_FALSE(duel->Object().ActiveSelf());
    EXPECT_EQ(duel->CachedShow, false);
    // Names are compared with their case, so "duel" does not turn on "Duel".
    duel->Toggle({"duel"});
    EXPECT_FALSE(duel->Object().ActiveSelf());
}

TEST_F(FeatureToggleTest, CombinationsOfFeatures) {
    struct Case {
        std::string Markup;
        Names Given;
        bool Shown;
    };
    // The order of the given names does not matter, nor does the space after a comma. A name
    // listed twice under And is not met by giving it once, so "Wiki, Wiki" stays hidden with only
    // Wiki.
    for (const Case& test : {
             Case{R"(combinationType="And" featureNames="Wiki, Duel")", {"Duel", "Wiki"}, true},
             Case{R"(combinationType="And" featureNames="Wiki, Duel")", {"Duel"}, false},
             Case{R"(combinationType="Or" featureNames="Wiki, Duel")", {"Duel"}, true},
             Case{R"(combinationType="Or" featureNames="Wiki, Duel")", {"Scores"}, false},
             Case{R"(combinationType="And" featureNames="Wiki, Wiki")", {"Wiki"}, false},
         }) {
        SCOPED_TRACE(test.Markup);
        const Ref<SceneObject> object =
            Markup::Create("<Object><ToggleByFeatureCombination " + test.Markup + "/></Object>");
        const Ref<ToggleByFeatureCombination> toggle = object->GetComponent<ToggleByFeatureCombination>();
        toggle->Toggle(test.Given);
        EXPECT_EQ(object->ActiveSelf(), test.Shown);
    }
}

TEST_F(FeatureToggleTest, AnInvertedToggleShowsWhileTheFeatureIsOff) {
    const Ref<SceneObject> object =
        Markup::Create(R"(<Object><ToggleByFeature featureName="Duel" invert="true"/></Object>)");
    object->GetComponent<ToggleByFeature>()->Toggle({"Duel"});
    EXPECT_FALSE(object->ActiveSelf());
    object->GetComponent<ToggleByFeature>()->Toggle({});
    EXPECT_TRUE(object->ActiveSelf());
}

TEST_F(FeatureToggleTest, EachProjectConfigurationTogglesTheScenes) {
    const Ref<SceneObject> duel = Markup::Create(R"(<Object><ToggleByFeature featureName="Duel"/></Object>)");
    // Nothing calls Toggle here: the configuration itself must reach a toggle already in the
    // scene. The second one replaces the first list, or Duel would still show.
    PraximConfig::InitConfig(R"({"features": ["Duel"]})");
    EXPECT_TRUE(duel->ActiveSelf());
    PraximConfig::InitConfig(R"({"features": ["Wiki"]})");
    EXPECT_FALSE(duel->ActiveSelf());
}

TEST_F(FeatureToggleTest, APublishedPictureFillsItsImageAndAMissingOneHidesIt) {
    AwaitMoment();
    const Ref<SceneObject> shown =
        Markup::Create(R"(<Object><Image/><VersionedQuizSprite assetName="boots"/></Object>)");
    const Ref<SceneObject> hidden =
        Markup::Create(R"(<Object><Image/><VersionedQuizSprite assetName="nothing"/></Object>)");
    const Ref<SceneObject> kept =
        Markup::Create(R"(<Object><Image/><VersionedQuizSprite assetName="nothing" disableOnFail="false"/></Object>)");
    // The two outcomes may come in either order, so both are awaited together.
    ASSERT_TRUE(StepUntil([&] { return shown->GetComponent<Image>()->GetSprite() && !hidden->ActiveSelf(); }));
    EXPECT_TRUE(kept->ActiveSelf());
}

}  // namespace
}  // namespace Praxim
