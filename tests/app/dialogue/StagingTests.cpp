/*
 * Tests how a dialogue is brought on stage and played: the actors' bundles are fetched ahead, the
 * characters are placed, a camera draws them into the question's picture, and replies are scored.
 * Most tests start a scenario by its token and then act as the learner does, tapping and waiting
 * for texts; others call the stage directly with a dialogue's id. Fetching begins with the
 * scenario's start, so a server fault has to be planned before it. The stage, the dialog manager
 * and the loading window are shared instances, and the tests read their state between frames.
 */
#include <algorithm>

#include <fmt/format.h>

#include "app/dialogue/CompetenceDialogPlayer.h"
#include "app/questions/dialogue/DialogueButton.h"
#include "app/questions/dialogue/DialogueMinigameElementControl.h"
#include "app/questions/panels/PraximScoreEventMessage.h"
#include "app/shell/chrome/LoadingWindow.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "app/shell/router/QuizGUI.h"
#include "engine/animation/MotionAnimator.h"
#include "engine/model/AssetBundle.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/text/Icon.h"
#include "engine/world/Material.h"
#include "engine/world/Mesh3D.h"
#include "engine/world/Renderers.h"
#include "engine/world/WorldSystem.h"
#include "framework/characters/model/Character.h"
#include "framework/characters/model/CharacterIndex.h"
#include "framework/dialog/model/Dialogs.h"
#include "framework/dialog/runtime/DialogManager.h"
#include "framework/events/bus/EventBus.h"
#include "framework/minigames/model/MinigameContainer.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/scene/audio/AudioManager.h"
#include "tests/support/AppTest.h"

namespace Praxim {
namespace {

using Server::Fault;

/// The application, signed in, with the sample's dialogue scenarios; each test stages on the scene's own stage.
class StagingTest : public AppTest {
protected:
    static CompetenceDialogPlayer& Stage() { return CompetenceDialogPlayer::Instance(); }

    void Start(std::string_view token) {
        // Goes straight to the scenario, without the taps that would lead a learner there.
        QuizGUI::Instance().StartScenario(ScenarioData::Data()->GetScenario(std::string(token)));
    }

    static std::vector<Ref<Character>> OnStage() {
        // Looks through the objects under the player, so it tells who really stands there,
        // whatever the player's own list of characters says.
        return Find<CompetenceDialogPlayer>()->Object().GetComponentsInChildren<Character>();
    }

    static Ref<SceneObject> StagePlace(std::string_view name) { return Scenes::Find(name); }
    static Ref<Camera> StageCamera() {
        // Inactive objects are included, so that the camera is found while it is switched off as
        // well.
        return StagePlace("DialogueStage")->GetComponentInChildren<Camera>(Inactive::Include);
    }

    /// Dialogs and a character index of the test's own, on top of the sample's.
    static void UseDialogs(std::string_view dialogs) {
        // The root element is added here, so callers pass only the dialogs themselves.
        Dialogs::ParseDialogs(fmt::format("<Dialogs>\n{}\n</Dialogs>", dialogs));
    }

    static std::string Role(std::string_view name) { return fmt::format(R"(<NPC name="{}" gender="Male"/>)", name); }

    static std::string Line(int id, std::string_view role) {
        return fmt::format(R"(<DialogNode id="{}" player="false"><NPC name="{}"/><LanguageSpecifications>)"
                           R"(<LanguageSpecification language="english"><Phrase>Line {}</Phrase>)"
                           R"(</LanguageSpecification></LanguageSpecifications></DialogNode>)",
                           id, role, id);
    }

    /// A question's image and the rectangle that stands for its stage.
    Ref<RawImage> Image() {
        const Ref<SceneObject> object = SceneObject::Create("Image", Scenes::Find("Canvas"));
        // Half of this width is the 240 pixels that a test expects of the stage's texture.
        object->GetRectTransform().SetSizeDelta({480, 640});
        return object->AddComponent<RawImage>();
    }
};

TEST_F(StagingTest, TheDriverAndTheForemanStandAtTheirPlacesFromTheBundlesFetchedAtTheScenariosStart) {
    // Requests are compared with the count from before the start, so that earlier fetches of the
    // same bundle do not matter.
    const size_t before = Requests("Driver").size();
    Start("damaged-pallet");
    // Not caching is also the state before any fetch has begun, so the number of cached actors is
    // awaited as well.
    ASSERT_TRUE(StepUntil([] { return !Stage().IsCachingActors() && Stage().CachedActors().size() == 2; }));
    EXPECT_EQ(Requests("Driver").size(), before + 1);
    user.WaitFor("Let me ask the shift leader what we do.");
    EXPECT_EQ(Requests("Driver").size(), before + 1) << "the staging takes the bundle fetched ahead";

    const auto cast = Stage().DialogCharacters();
    ASSERT_EQ(cast.size(), 2u);
    EXPECT_EQ(cast[0]->Archetype(), "Driver");
    EXPECT_EQ(cast[1]->Archetype(), "Foreman");
    // The first role takes the left place and the second the right one. Positions are compared
    // within a small distance because they are floats.
    EXPECT_LT(glm::distance(cast[0]->GetTransform().Position(), StagePlace("Left")->GetTransform().Position()), 1e-4f);
    EXPECT_LT(glm::distance(cast[1]->GetTransform().Position(), StagePlace("Right")->GetTransform().Position()), 1e-4f);
    EXPECT_FALSE(LoadingWindow::Instance().Object().ActiveInHierarchy());
    // The driver gestures as he speaks his opening line while the foreman listens, and listens to the reply.
    const Ref<MotionAnimator> body = cast[0]->GetComponent<MotionAnimator>();
    ASSERT_TRUE(body);
    // There are two talking gestures, and either may be the one in use.
    EXPECT_TRUE(body->GetBool("Talk_1") || body->GetBool("Talk_2"));
    EXPECT_TRUE(cast[1]->GetComponent<MotionAnimator>()->GetBool("Listen"));
    user.Tap("Let me ask the shift leader what we do.");
    // Listening takes the place of talking: the flag for one is set and those for the other are
    // cleared.
    EXPECT_TRUE(body->GetBool("Listen"));
    EXPECT_FALSE(body->GetBool("Talk_1") || body->GetBool("Talk_2"));

    // The camera sees the stage at half the question's pixels, and draws of it only the rows that the question's
    // picture shows, into the texture that the picture shows as the whole view.
    const Ref<Camera> camera = StageCamera();
    ASSERT_TRUE(camera && camera->TargetTexture());
    const Ref<RawImage> picture = Find<DialogueMinigameElementControl>()->Object().GetComponentInChildren<RawImage>();
    EXPECT_EQ(picture->GetTexture(), camera->TargetTexture());
    const Vector2 slides = Scenes::Find("Questions")->GetRectTransform().Size();
    const glm::ivec2 whole = Stage().WholeViewSize();
    // Halves are cut off by the conversion to whole pixels: slides of 405 by 721 would give a view
    // of 202 by 360.
    EXPECT_EQ(whole, glm::ivec2(slides / 2.0f));
    EXPECT_EQ(picture->PictureSize(), Vector2(whole));
    const Rect shown = picture->ShownPart(Vector2(whole));
    EXPECT_EQ(camera->TargetTexture()->Width(), whole.x);
    // The shown part is a fraction of the picture, so its height times the rows of the whole view
    // gives the rows needed. Up to 4 more are accepted on top of the rounding up.
    EXPECT_LE(camera->TargetTexture()->Height(), std::ceil(shown.height * static_cast<float>(whole.y)) + 4);
    EXPECT_LT(camera->TargetTexture()->Height(), whole.y / 2) << "a third of the whole view shows at 9:16";
    // The camera's part of the view must span exactly as many rows as the texture has, or the
    // picture would be stretched.
    EXPECT_NEAR(camera->ViewPart().height * static_cast<float>(whole.y),
                static_cast<float>(camera->TargetTexture()->Height()), 1e-3f);
}

// In the mixed scenario, the stage's camera makes a view of the visitor's dialogue while the question shows it, none
// while the learner reads the reflection over it, and none once the question after it has come in; then its
// characters, whom nothing shows, stand still.
TEST_F(StagingTest, TheStageIsDrawnOnlyWhileItsPictureShowsAndNoReflectionStandsOverIt) {
    const auto stageViews = [] {
        // The list of views is brought up to date first, so that the count is that of the present
        // frame.
        WorldSystem::Current().Update();
        const auto texture = StageCamera()->TargetTexture();
        // The texture is read anew at each call and must not be null, since a view without a
        // target would otherwise match a camera without one.
        return std::ranges::count_if(WorldSystem::Current().Views(),
                                     [&](const WorldView& view) { return texture && view.Target == texture; });
    };
    Start("dock-visitor");
    user.Tap("True");
    user.Tap("Next");
    user.WaitFor("Yes, straight across is fastest.");
    EXPECT_EQ(stageViews(), 1);
    user.Tap("Yes, straight across is fastest.");
    user.Tap("Actually, wait. Take the walkway, and wear this vest.");
    user.WaitFor("What could have happened next, and what would you say differently the next time?");
    // Every one of the 30 frames is checked, so that a view made in a single frame is caught too.
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        EXPECT_EQ(stageViews(), 0) << "behind the reflection, frame " << frame;
    }
    user.Tap("@Continue");
    Step();
    EXPECT_EQ(stageViews(), 1) << "once the reflection is read";
    user.Tap("Next");
    user.WaitFor("A visitor may cut across the loading zone when no forklift is in sight.");
    // The old question needs some frames to go, so the end of the drawing is awaited. The poses
    // are taken only after it, since the characters may move until then.
    ASSERT_TRUE(StepUntil([&] { return stageViews() == 0; })) << "the dialogue's question has gone";
    // Every bone of the cast, where it is in its parent.
    const auto poses = [] {
        std::vector<std::pair<Vector3, Quaternion>> bones;
        for (const Ref<Character>& character : Stage().DialogCharacters()) {
            for (const Ref<Transform>& bone : character->GetComponentsInChildren<Transform>(Inactive::Include))
                bones.emplace_back(bone->LocalPosition(), bone->LocalRotation());
        }
        return bones;
    };
    const auto still = poses();
    // Two empty lists would be equal, and the comparison at the end would then prove nothing.
    EXPECT_GT(still.size(), 20u);
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        EXPECT_EQ(stageViews(), 0) << "under the next question, frame " << frame;
    }
    // Compared exactly: a bone that moved by the slightest amount fails the test.
    EXPECT_TRUE(poses() == still) << "the characters went on moving";
}

// Jonas has no actor of his own: his packaged model is read on a worker while the loading window shows, and the
// frame that puts him on stage only makes his objects from it, so that it does not stall on reading the file.
TEST_F(StagingTest, APackagedCharacterIsReadAheadAndTheFrameThatStagesHimMakesNoMeshOfHisModel) {
    Start("helmet-talk");
    size_t meshes = Mesh3D::LiveCount();
    ASSERT_TRUE(StepUntil([&] {
        if (!OnStage().empty()) return true;
        // Taken again in each frame while the stage is empty, so it ends as the count of the last
        // frame before the characters stand.
        meshes = Mesh3D::LiveCount();
        return false;
    }));
    ASSERT_EQ(Stage().DialogCharacters().size(), 2u);
    EXPECT_EQ(Stage().DialogCharacters()[0]->Object().Name(), "Jonas") << "the packaged character";
    // No frame passes between the staging and this count, so a mesh made in the staging frame
    // would raise it above the one before.
    EXPECT_EQ(Mesh3D::LiveCount(), meshes) << "the meshes were read before the frame that stages him";
    user.WaitFor("Morning! I'm Jonas, it's my first day on the floor. Where do I start?");
}

// The backdrop, a large picture, is on the wall a frame before the characters stand, even where their bundles came
// first: the stage shows whole from its first frame, and the frame that first draws the picture shows nothing else.
TEST_F(StagingTest, TheBackdropIsOnTheWallAFrameBeforeTheCharactersStand) {
    Start("damaged-pallet");
    ASSERT_TRUE(StepUntil([] { return !Stage().IsCachingActors(); }));
    const Ref<MeshRenderer> wall = Scenes::Find("Wall")->GetComponent<MeshRenderer>();
    std::optional<int64_t> backdropFrame;
    ASSERT_TRUE(StepUntil([&] {
        // The wall is looked at before the characters. If both appeared in the same frame, the
        // recorded frame would equal the current one and the check below would fail.
        if (!backdropFrame && wall->GetMaterial()->MainTexture()) backdropFrame = Time::FrameCount();
        return !OnStage().empty();
    }));
    // Stops the test when no backdrop was seen, since the frame number is read right after.
    ASSERT_TRUE(backdropFrame) << "the characters stand before the backdrop";
    EXPECT_LT(*backdropFrame, Time::FrameCount());
    // As large as the stage shows it, which is no larger than its whole view: the frame uploads no more.
    const auto backdrop = wall->GetMaterial()->MainTexture();
    // Even the backdrop's shorter side must reach the longer side of the view, yet stay below
    // twice that. For a view of 540 by 960 the shorter side has to lie between 960 and 1919.
    const int view = std::max(Stage().WholeViewSize().x, Stage().WholeViewSize().y);
    EXPECT_GE(std::min(backdrop->Width(), backdrop->Height()), view);
    EXPECT_LT(std::min(backdrop->Width(), backdrop->Height()), 2 * view);
    user.WaitFor("Let me ask the shift leader what we do.");
}

TEST_F(StagingTest, ABundleOnItsWayHoldsTheStagingUntilItArrivesAndThenPlacesEveryone) {
    // Planned before the start, because the scenario's start sends the request.
    server.Fail("Driver", Fault::Stalled);
    RunAheadOfStalls();
    Start("damaged-pallet");
    // The other bundle has had time to arrive by now, and still nobody stands: the staging waits
    // for the whole cast.
    StepSeconds(3);
    EXPECT_TRUE(Stage().IsCachingActors());
    EXPECT_TRUE(OnStage().empty());
    EXPECT_TRUE(LoadingWindow::Instance().Object().ActiveInHierarchy());
    // The test goes on to wait for the reply's text, which comes only if the held staging resumes
    // by itself.
    server.Heal();
    user.WaitFor("Let me ask the shift leader what we do.");
    EXPECT_EQ(OnStage().size(), 2u);
}

TEST_F(StagingTest, ABundleThatNeverComesLeavesTheRoleToThePackagedCharacterAfterAWhile) {
    // The timeout is reported in the log, which this test expects.
    log.Allow("did not arrive in time");
    // Enough failures that repeated requests for the bundle stall as well.
    server.Fail("Driver", Fault::Stalled, 1000);
    RunAheadOfStalls();
    Start("damaged-pallet");
    // Two seconds short of the timeout nobody may have been staged yet. The wait for the text then
    // carries the clock past it.
    StepSeconds(CompetenceDialogPlayer::CachingTimeout - 2);
    EXPECT_TRUE(OnStage().empty());
    user.WaitFor("Let me ask the shift leader what we do.");
    ASSERT_EQ(Stage().DialogCharacters().size(), 2u);
    // The role is still filled, under its own name, so the dialogue can be played without the
    // actor's bundle.
    EXPECT_EQ(Stage().DialogCharacters()[0]->Object().Name(), "Driver") << "the packaged character";
    EXPECT_FALSE(LoadingWindow::Instance().Object().ActiveInHierarchy());
    server.Heal();
}

TEST_F(StagingTest, AnActorOfTwoRolesIsFetchedOnceAndRolesBeyondThePlacesTakeThemAgain) {
    // The driver and the trucker are two characters played by one actor, so three roles need only
    // two bundles.
    CharacterIndex::Initialize(R"(<Characters>
      <Character><Name>Driver</Name><Actor>Driver</Actor></Character>
      <Character><Name>Trucker</Name><Actor>Driver</Actor></Character>
      <Character><Name>Visitor</Name><Actor>Visitor</Actor></Character>
    </Characters>)")
        .Done();
    // Three roles for a stage with two places, and one line, so that the dialog has something to
    // begin with.
    UseDialogs(fmt::format(R"(<Dialog id="90"><Name>Crowd</Name><NPCs>{}{}{}</NPCs><Roots>{}</Roots></Dialog>)",
                           Role("Driver"), Role("Trucker"), Role("Visitor"), Line(1, "Driver")));
    const auto container = std::make_shared<MinigameContainer>();
    const auto dialogue = std::make_shared<DialogueMinigameElement>();
    // The id of the dialog parsed above, by which the stage finds the roles whose actors it
    // fetches.
    dialogue->DialogueId = 90;
    container->Elements().push_back(dialogue);

    const size_t driver = Requests("Driver").size();
    Stage().CacheNextDialogue(container, nullptr);
    // Asked before any frame has passed, while both fetches are still under way. Counting roles
    // instead of actors would give 3.
    EXPECT_EQ(Stage().NumActorsCaching(), 2);
    ASSERT_TRUE(StepUntil([] { return !Stage().IsCachingActors(); }));
    EXPECT_EQ(Requests("Driver").size(), driver + 1);

    const Ref<RawImage> image = Image();
    // Empty until the promise resolves, which keeps "not yet answered" apart from "answered
    // false".
    std::optional<bool> started;
    Stage()
        .StartDialog(90, image, image->GetRectTransform(), std::nullopt)
        .Then(this, [&](bool value) { started = value; })
        .Done();
    ASSERT_TRUE(StepUntil([&] { return Stage().DialogCharacters().size() == 3; }));
    EXPECT_EQ(started, true);
    const auto& cast = Stage().DialogCharacters();
    const Vector3 left = StagePlace("Left")->GetTransform().Position();
    const Vector3 right = StagePlace("Right")->GetTransform().Position();
    EXPECT_LT(glm::distance(cast[0]->GetTransform().Position(), left), 1e-4f);
    EXPECT_LT(glm::distance(cast[1]->GetTransform().Position(), right), 1e-4f);
    // Places are handed out in turn: the third role has index 2, and 2 modulo 2 places is 0, the
    // left one.
    EXPECT_LT(glm::distance(cast[2]->GetTransform().Position(), left), 1e-4f)
        << "the third takes the first place again";
    EXPECT_EQ(cast[2]->Archetype(), "Visitor");
    EXPECT_EQ(image->GetTexture(), Stage().CharacterRenderTexture());
    // Half of the image's width of 480, as on the question's own stage.
    EXPECT_EQ(Stage().CharacterRenderTexture()->Width(), 240);
    ASSERT_TRUE(StepUntil([] { return DialogManager::Instance().IsInDialog(); }));
    // There is no question here whose unloading would end the dialog, so the test ends it.
    DialogManager::Instance().EndDialog();
}

TEST_F(StagingTest, BundlesThatTheNextDialogueDoesNotNeedAreLetGoOfByTheNextClearing) {
    Start("damaged-pallet");
    user.WaitFor("Let me ask the shift leader what we do.");
    ASSERT_EQ(Stage().CachedActors().size(), 2u);
    // The bundles arrive in any order.
    const auto cached = Stage().CachedActors();
    const auto of = [&](std::string_view actor) {
        return std::ranges::find(cached, actor, &CachedActorBundle::ActorName)->Bundle;
    };
    // The test keeps its own pointers, so it can still ask the bundles whether they are loaded
    // after the stage has dropped them.
    const std::shared_ptr<AssetBundle> driver = of("Driver");
    const std::shared_ptr<AssetBundle> foreman = of("Foreman");

    const auto container = std::make_shared<MinigameContainer>();
    const auto visitor = std::make_shared<DialogueMinigameElement>();
    // A dialogue with neither the driver nor the foreman in it, so both of their bundles become
    // superfluous.
    visitor->DialogueId = 13;
    container->Elements().push_back(visitor);
    Stage().CacheNextDialogue(container, nullptr);
    ASSERT_TRUE(StepUntil([] { return !Stage().IsCachingActors(); }));
    ASSERT_EQ(Stage().BundlesToUnload().size(), 2u) << "the driver's and the foreman's";
    // Superfluous bundles are only set aside at first. They stay loaded while the characters made
    // from them are still on stage.
    EXPECT_TRUE(driver->IsLoaded());

    // The clearing is a routine that runs over several frames, so it is started on the player and
    // its effect is awaited.
    Find<CompetenceDialogPlayer>()->StartRoutine(Stage().Unload());
    ASSERT_TRUE(StepUntil([&] { return !driver->IsLoaded() && !foreman->IsLoaded(); }));
    EXPECT_TRUE(Stage().BundlesToUnload().empty());
    EXPECT_TRUE(OnStage().empty()) << "the clearing takes the characters off the stage too";
    EXPECT_EQ(log.Take("Unloading bundle: Driver"), 1);
    EXPECT_EQ(log.Take("Unloading bundle: Foreman"), 1);
}

TEST_F(StagingTest, AnUnknownDialogueResolvesFalseAndTakesTheLoadingWindowAway) {
    // The image is a proper one, so the unknown id is the only reason for the start to fail.
    const Ref<RawImage> image = Image();
    std::optional<bool> started;
    Stage()
        .StartDialog(404, image, image->GetRectTransform(), std::nullopt)
        .Then(this, [&](bool value) { started = value; })
        .Done();
    Step();
    // The promise resolves with false instead of staying open, so a caller waiting for the start
    // can go on.
    EXPECT_EQ(started, false);
    EXPECT_FALSE(LoadingWindow::Instance().Object().ActiveInHierarchy());
}

TEST_F(StagingTest, ARedReplyIsWrongAndHintsTheGreenOnesAndAYellowOneCountsAsRightButNeutral) {
    std::vector<std::shared_ptr<PraximScoreEventMessage>> scores;
    // The handler gets the message by reference. `Share` gives a pointer to it that can be kept
    // after the handler has returned.
    EventBus::Subscribe<PraximScoreEventMessage>(
        {this, [&](PraximScoreEventMessage& message) { scores.push_back(EventBus::Share(message)); }});
    Start("helmet-talk");
    user.Tap("Grab that pallet jack and follow me.");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_FALSE(scores[0]->IsCorrect);
    EXPECT_EQ(scores[0]->Score(), -20);
    // The definition follows from whether the reply counts as correct, while the polarity is set
    // apart from it. The yellow reply below shows the two disagreeing.
    EXPECT_EQ(scores[0]->Definition()->Id(), "Dialogue.Incorrect");
    EXPECT_EQ(scores[0]->OverrideScorePolarity, ScorePolarity::Negative);
    EXPECT_TRUE(scores[0]->CountsTowardsPercentage);

    const auto buttons = Find<DialogueMinigameElementControl>()->Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    for (const Ref<QuizButton>& each : buttons) {
        const auto button = each.As<DialogueButton>();
        const bool chosen = button->AnswerText() == "Grab that pallet jack and follow me.";
        // The chosen button alone stays enabled, so the replies that were passed over can't be
        // tapped afterwards.
        EXPECT_EQ(button->IsDisabled(), !chosen);
        // Told by the mark as well as by the colour.
        if (chosen) {
            EXPECT_EQ(button->BackgroundColor(), button->IncorrectColor());
            EXPECT_EQ(button->Mark(), "cancel");
            // The note that tells what the reply led to is marked in the reply's colour.
            user.WaitFor("Work before protection: he walks onto the floor without a helmet.");
            // The namespace is needed because the fixture's own `Image` method hides the type's
            // name here.
            EXPECT_EQ(Scenes::Find("Stripe")->GetComponent<Praxim::Image>()->GetColor(), button->IncorrectColor());
            // And by the reply's mark, so that a wrong reply's note differs from a right one's by more than its colour.
            EXPECT_EQ(Scenes::Find("NoteMark")->GetComponent<Icon>()->Name().ToString(), "cancel");
        } else if (button->Polarity() == ScorePolarity::Positive) {
            EXPECT_EQ(button->BackgroundColor(), button->CorrectColor()) << button->AnswerText();
            EXPECT_EQ(button->Mark(), "check_circle");
        } else {
            // An alpha of 0 leaves the button without a background, so the learner isn't told that
            // this reply was acceptable.
            EXPECT_EQ(button->BackgroundColor().a, 0) << "a neutral reply shows no hint: " << button->AnswerText();
            EXPECT_EQ(button->Mark(), "chat_bubble_outline");
        }
    }

    user.Tap("Wait. Where is your helmet?");
    ASSERT_EQ(scores.size(), 2u);
    // The yellow reply counts as correct and earns points, but its polarity is neutral, so it
    // isn't presented as the best choice.
    EXPECT_TRUE(scores[1]->IsCorrect);
    EXPECT_EQ(scores[1]->Score(), 20);
    EXPECT_EQ(scores[1]->Definition()->Id(), "Dialogue.Correct");
    EXPECT_EQ(scores[1]->OverrideScorePolarity, ScorePolarity::Neutral);
    const auto replies = Find<DialogueMinigameElementControl>()->Buttons();
    // Found by its text, so that the order in which the replies are shown doesn't matter.
    const auto kind = std::ranges::find(replies, "Wait. Where is your helmet?", &QuizButton::AnswerText);
    ASSERT_NE(kind, replies.end());
    EXPECT_EQ(kind->As<DialogueButton>()->Mark(), "check_circle_outline") << "right, but not the safest";
    // Every unsafe reply lowers the safety that the reflection is chosen by.
    user.WaitFor("What could have happened next, and what would you say differently the next time?");
}

TEST_F(StagingTest, LeavingTheQuestionInTheMiddleEndsTheDialogueAndItsVoice) {
    Start("helmet-talk");
    // The first line has to be under way, or there would be neither a dialog nor a voice to stop.
    user.WaitFor("Welcome, Jonas. Before anything else: where is your helmet?");
    ASSERT_TRUE(DialogManager::Instance().IsInDialog());
    // Unloads the control directly, with no reply given, so that nothing but the unloading can end
    // the dialog.
    Find<DialogueMinigameElementControl>()->Unload();
    Step();
    EXPECT_FALSE(DialogManager::Instance().IsInDialog());
    EXPECT_FALSE(AudioManager::Instance().IsPlayingDialogPhrase());
}

// Needs no application, since the size follows from the number of characters alone. Both sides of
// each limit are tried: up to 70 gives 45, up to 150 gives 37, and anything longer 32.
TEST(DialogueRepliesTest, TheLongestReplyChoosesTheTextSize) {
    for (const auto& [characters, size] : {std::pair{70, 45}, {71, 37}, {150, 37}, {151, 32}}) {
        EXPECT_EQ(DialogueMinigameElementControl::GetFontSize(characters), size) << characters;
    }
}

TEST_F(StagingTest, AReplyIsWorthItsDefinitionsElseItsScoresElseItsColour) {
    DialogNode node;
    node.ScoreDefinitions = {"dialog-safe-choice", "dialog-kind-choice", "no-such-definition"};
    node.Scores = {{"safety", 5}};
    // While there are definitions they decide alone: the 5 points for safety are not added to the
    // 70.
    EXPECT_EQ(DialogueMinigameElementControl::GetScore(node), 70);
    node.ScoreDefinitions.clear();
    node.Meta.Color = std::string(DialogNodeMeta::RedColor);
    // With the definitions gone, the reply's own scores count. The red colour is already set and
    // changes nothing yet.
    EXPECT_EQ(DialogueMinigameElementControl::GetScore(node), 5);
    node.Scores.clear();
    const PraximScoreHandler& handler = PraximScoreHandler::Instance();
    // Nothing but the colour is left, so red is worth what the handler gives for a wrong answer,
    // and green below what it gives for a right one. The values are read from the handler, so the
    // test holds when they change.
    EXPECT_EQ(DialogueMinigameElementControl::GetScore(node), handler.GetScoringDefinition(false).Value());
    node.Meta.Color = std::string(DialogNodeMeta::GreenColor);
    EXPECT_EQ(DialogueMinigameElementControl::GetScore(node), handler.GetScoringDefinition(true).Value());
    node.Meta.Color = std::string(DialogNodeMeta::YellowColor);
    // Yellow has no definition to fall back on, and without scores it is worth nothing.
    EXPECT_EQ(DialogueMinigameElementControl::GetScore(node), 0);
}

// The conversation with the driver, whose actor is fetched as the scenario starts: each round stages him and his
// bundle anew, he speaks his first line, and the learner leaves by the top bar while he waits for a reply.
TEST_F(StagingTest, EnteringAndLeavingADialogueScenarioFiftyTimesLeavesObjectsTexturesMeshesAndMemoryFlat) {
    ExpectRoundsFlat(
        [this] {
            Start("damaged-pallet");
            // Waiting for the reply's text makes sure that the driver was fetched, staged and has
            // spoken. Leaving earlier would skip the very objects that the rounds are meant to
            // measure.
            user.WaitFor("Let me ask the shift leader what we do.");
            user.Tap("@Exit");
            // Leaving has to be confirmed, and each round ends outside the scenario, so that the
            // next one starts from the same state.
            user.Tap("Yes");
        },
        50, 10, 32 * 1024);
}

}  // namespace
}  // namespace Praxim
