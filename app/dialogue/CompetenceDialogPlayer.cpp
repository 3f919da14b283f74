/*
 * Stages the characters of a dialogue before a backdrop, renders them into a texture for a
 * question's picture and hands them to the dialogue manager. Scenario and minigame events fetch
 * the actors of the next dialogue ahead. StartDialog clears the old stage, waits for actors,
 * packaged models and backdrop, then spawns the roles, the last of which triggers the start. Each
 * new staging and each scenario end raises the staging number, and the delayed steps towards the
 * start compare their copy with it, so an abandoned staging stops by itself.
 */
#include "app/dialogue/CompetenceDialogPlayer.h"

#include <algorithm>
#include <array>

#include "app/navigation/scenarios/ScenarioExtensions.h"
#include "app/navigation/util/Util.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/chrome/LoadingWindow.h"
#include "app/shell/config/PraximConfig.h"
#include "engine/animation/MotionAnimator.h"
#include "engine/markup/Markup.h"
#include "engine/model/AssetBundle.h"
#include "engine/model/ModelModule.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Halving.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/world/Material.h"
#include "engine/world/Renderers.h"
#include "framework/characters/model/Character.h"
#include "framework/characters/model/CharacterInDialog.h"
#include "framework/characters/model/CharacterIndex.h"
#include "framework/characters/rig/CharacterSetup.h"
#include "framework/dialog/DialogReflectionEvent.h"
#include "framework/dialog/bench/RequirementPropertyExposer.h"
#include "framework/dialog/model/Dialogs.h"
#include "framework/dialog/requirements/Requirement.h"
#include "framework/dialog/runtime/DialogManager.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/minigames/model/MinigameContainer.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/minigames/play/MinigameEvent.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/services/config/App.h"
#include "framework/services/content/VersionedResource.h"
#include "framework/services/scoring/ScoreEventMessage.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {

namespace {

constexpr char DefaultBackground[] = "DialogBackground";
constexpr char PickerModule[] = "praxim_picker";
constexpr char CharacterAnimator[] = "Animators/Character";
/// The flags of the body animations of the cast's animator.
constexpr std::array<const char*, 2> TalkGestures{"Talk_1", "Talk_2"};
constexpr char ListenGesture[] = "Listen";

}  // namespace

void CompetenceDialogPlayer::Describe(TypeBuilder<CompetenceDialogPlayer>& type) {
    using Self = CompetenceDialogPlayer;
    type.Base<ObservableBehaviour>()
        .Field("characterContainer", &Self::characterContainer)
        .Field("characterCamera", &Self::characterCamera)
        .Field("wall", &Self::wall)
        .Field("characterSpawnPositions", &Self::characterSpawnPositions);
}

void CompetenceDialogPlayer::OnAwake() {
    EventBus::Subscribe<DialogEvent::NodeProcessing>({this, &CompetenceDialogPlayer::OnDialogNode});
    EventBus::Subscribe<DialogEvent::End>({this, &CompetenceDialogPlayer::OnDialogEnded});
    EventBus::Subscribe(this, &CompetenceDialogPlayer::OnReflection);
    EventBus::Subscribe<ScenarioEvent::Start>({this, &CompetenceDialogPlayer::OnScenarioStarted});
    EventBus::Subscribe<ScenarioEvent::End>({this, &CompetenceDialogPlayer::OnScenarioEnded});
    EventBus::Subscribe<MinigameEvent::End>({this, &CompetenceDialogPlayer::OnMinigameEnded});
    EventBus::Subscribe(this, &CompetenceDialogPlayer::OnScore);
    // Fires once the last requested actor has answered, which releases a staging that waits for
    // it.
    actorCached.AddListener({this, &CompetenceDialogPlayer::OnActorsCached});
}

// Names the folder that packaged characters are read from, as in GetModuleName() + "/Characters/"
// + the role's name.
std::string CompetenceDialogPlayer::GetModuleName() {
    return QuizMaster::IsPickerApp() ? PickerModule : App::Info::ModuleName();
}

Ref<Transform> CompetenceDialogPlayer::GetLookAt() const {
    return characterCamera ? Ref<Transform>(&characterCamera->GetTransform()) : nullptr;
}

// The promise resolves to true when the stage is prepared, which is before the characters are
// spawned and the dialogue begins. It gives false for an unknown dialogue, or when another staging
// or a scenario end overtook this one during the unloading.
PromiseOf<bool> CompetenceDialogPlayer::StartDialog(int dialogId, Ref<RawImage> image, const RectTransform& container,
                                                    std::optional<std::string> backgroundImage) {
    // Measured once, from the first container, and kept for later stagings. Half of each side is
    // taken, so 1201 by 600 gives 600 by 300, and at least 1, because FitToPicture divides by it.
    if (wholeView == glm::ivec2()) {
        const Vector2 size = container.Size();
        wholeView = glm::max(glm::ivec2(static_cast<int>(size.x) / 2, static_cast<int>(size.y) / 2), 1);
    }
    ShowLoading(true);

    dialog = Dialogs::GetDialog(dialogId);
    if (!dialog) {
        ShowLoading(false);
        return PromiseOf<bool>::Resolved(false);
    }

    const int thisStaging = ++staging;
    // Without this, actors arriving while Unload still runs would start the new staging on behalf
    // of the previous one's wait, before its stage is cleared.
    isWaitingForActors = false;
    return Execute::RoutineAsPromise(Unload(), *this).Then(this, [this, thisStaging, dialogId, image, backgroundImage] {
        // Unload takes several frames, in which a newer staging or the end of the scenario may
        // have raised the number.
        if (thisStaging != staging) return false;
        currentPosIndex = 0;
        numSpawnedCharacters = 0;
        currentDialogId = dialogId;
        dialogCharacters.clear();

        // The caller's picture comes first, then the one from the configuration, then the built-in
        // default.
        std::string background;
        if (backgroundImage) {
            background = *backgroundImage;
        } else if (const auto config = PraximConfig::Config(); config && !config->DefaultDialogBackground.empty()) {
            background = config->DefaultDialogBackground;
        } else {
            background = DefaultBackground;
        }
        // Set before the request, so that an answer given at once is not overwritten and then
        // waited for in vain.
        isBackdropArriving = true;
        VersionedTexture::Get(background, {this, [this, thisStaging](const std::shared_ptr<Texture>& texture) {
                                               // Only the current staging's answer ends its wait. A
                                               // failed request ends it too, and the wall then
                                               // stays without a picture.
                                               if (thisStaging == staging) {
                                                   isBackdropArriving = false;
                                                   backdropFrame = Time::FrameCount();
                                               }
                                               if (!texture || !wall) return;
                                               if (const auto material = wall->GetMaterial()) {
                                                   material->SetMainTexture(BackdropOf(texture));
                                               }
                                           }});

        picture = image;
        pictureHasShown = false;
        questionEnded = false;
        if (characterContainer) characterContainer->Object().SetActive(true);
        // Makes the render texture when there is none of the right size, so it has to run before
        // the picture is given that texture.
        FitToPicture();
        if (image) image->SetTexture(characterRenderTexture);
        if (characterCamera) characterCamera->Object().SetActive(true);

        // Either the arrival of the actors or the timeout starts the staging. Whichever comes
        // first clears isWaitingForActors, which makes the other do nothing.
        if (isCachingActors) {
            isWaitingForActors = true;
            Execute::Delayed(CachingTimeout, {this, [this, thisStaging] { OnCachingTimedOut(thisStaging); }});
        } else {
            StartWhenRead(thisStaging);
        }
        return true;
    });
}

// Returns a half-size copy of a picture that is far larger than the view, and otherwise the
// picture itself. For a view of 960 by 540, a picture of 2048 by 2048 is halved, as 1024 is not
// below 960, while one of 1920 by 1080 stays, as 540 is.
std::shared_ptr<Texture> CompetenceDialogPlayer::BackdropOf(const std::shared_ptr<Texture>& picture) {
    // This has to come first: a picture halved before has released its pixels, so the copy is
    // returned instead of reading them again. Only the last picture is remembered, through a weak
    // reference that does not keep it alive.
    if (halvedBackdrop.first.lock() == picture) return halvedBackdrop.second;
    // The wall is at least as large as the whole view, so a picture of twice its pixels on each side shows only its
    // smaller levels there.
    if (picture->Format() != PixelFormat::Rgba ||
        std::min(picture->Width(), picture->Height()) / 2 < std::max(wholeView.x, wholeView.y)) {
        return picture;
    }
    // Averaged as the driver's levels are, which is the same for a picture that is opaque.
    std::optional<Bitmap> half = OpaqueHalf(picture->Pixels());
    if (!half) return picture;
    auto halved = std::make_shared<Texture>(std::move(*half));
    halved->SetName(picture->Name());
    halvedBackdrop = {picture, halved};
    // The whole picture is never drawn, so no upload lets go of its pixels: the content kept for the next staging is
    // only its file.
    picture->ReleasePixels();
    return halved;
}

// Renders only the part of the view that the picture shows. With a view of 800 by 600 and a part
// from (0.25, 0.5) to (0.5, 0.75), low is (200, 300) less 1, rounded down to the even (198, 298);
// high is (401, 451), and the texture is 203 by 153.
void CompetenceDialogPlayer::FitToPicture() {
    const Vector2 whole(wholeView);
    const Rect part = picture ? picture->ShownPart(whole) : WholeTexture;
    // From an even pixel, so that the driver's squares of four pixels, which share their derivatives and shadow
    // samples, are those of the whole view.
    const glm::ivec2 low = glm::max(glm::ivec2(glm::floor(part.Min() * whole)) - 1, 0) / 2 * 2;
    // One pixel is added on the far side for the edge, but never beyond the whole view.
    const glm::ivec2 high = glm::min(glm::ivec2(glm::ceil(part.Max() * whole)) + 1, wholeView);
    const glm::ivec2 size = glm::max(high - low, 1);
    if (!characterRenderTexture || characterRenderTexture->Width() != size.x ||
        characterRenderTexture->Height() != size.y) {
        // A new texture replaces the old one in the picture only if the picture was showing it;
        // the first assignment is left to StartDialog.
        const bool shown = picture && picture->GetTexture() && picture->GetTexture() == characterRenderTexture;
        characterRenderTexture = std::make_shared<RenderTexture>(size.x, size.y, 24);
        characterRenderTexture->Create();
        if (shown) picture->SetTexture(characterRenderTexture);
    }
    if (characterCamera) {
        characterCamera->SetTargetTexture(characterRenderTexture);
        characterCamera->SetViewPart(Rect::FromCorners(Vector2(low) / whole, Vector2(high) / whole));
    }
    // The picture takes the texture for the whole view, of which only the part in the texture shows.
    if (picture) {
        // In the example of 198 and 203 pixels out of 800, the horizontal range runs from -198/203
        // to 602/203. The point 198/800 of the picture then falls on 0 and 401/800 on 1, so the
        // characters keep their place whatever part is rendered.
        picture->SetUvRect(Rect::FromCorners(-Vector2(low) / Vector2(size), (whole - Vector2(low)) / Vector2(size)));
    }
}

void CompetenceDialogPlayer::OnLateUpdate() {
    if (!picture) {
        // Its question has gone with its picture.
        if (questionEnded) LeaveStage();
        return;
    }
    if (!characterCamera) return;
    const bool shows = !CanvasSystem::Current().VisibleArea(picture->Object()).IsEmpty();
    // An ended question keeps its stage as long as its picture can still be seen.
    if (questionEnded && !shows) return LeaveStage();
    if (shows) {
        pictureHasShown = true;
        FitToPicture();
    }
    // The reflection's card and its dimming stand over the stage, whose characters would only idle behind them.
    if (reflection && reflection->IsRead()) reflection = nullptr;
    // Until the picture has appeared once, the camera stays on as StartDialog left it. After that
    // it runs only while the picture is visible and no reflection is unread.
    if (pictureHasShown) characterCamera->Object().SetActive(shows && !reflection);
}

// Hides the stage but keeps its characters; Unload deletes them. Clearing questionEnded keeps
// OnLateUpdate from coming here again on the next frame.
void CompetenceDialogPlayer::LeaveStage() {
    questionEnded = false;
    picture = nullptr;
    reflection = nullptr;
    if (characterCamera) characterCamera->Object().SetActive(false);
    if (characterContainer) characterContainer->Object().SetActive(false);
}

// Kept only while a picture is staged. The message has to be owned by a shared pointer, since
// shared_from_this throws otherwise.
void CompetenceDialogPlayer::OnReflection(DialogReflectionEvent& message) {
    if (picture) reflection = std::static_pointer_cast<DialogReflectionEvent>(message.shared_from_this());
}

// Passes only changes on to the window, so that the several paths that end a staging may each call
// this with false and still match one Show with one Hide.
void CompetenceDialogPlayer::ShowLoading(bool shown) {
    if (shown == isShowingLoading) return;
    isShowingLoading = shown;
    if (shown) {
        LoadingWindow::Instance().Show(Texts::Get("info_starting_dialogue"));
    } else {
        LoadingWindow::Instance().Hide();
    }
}

// The event also fires when actors arrive before a dialogue asks for them, and then there is
// nothing to release.
void CompetenceDialogPlayer::OnActorsCached() {
    if (!isWaitingForActors) return;
    isWaitingForActors = false;
    StartWhenRead(staging);
}

// The timer is not cancelled when the actors arrive or another staging begins, so a timer set for
// staging 3 has to be ignored while staging 4 waits.
void CompetenceDialogPlayer::OnCachingTimedOut(int forStaging) {
    if (forStaging != staging || !isWaitingForActors) return;
    Log::Write(this, "The actors of the dialogue did not arrive in time; staging the packaged characters",
               LogKind::Warning);
    isWaitingForActors = false;
    StartWhenRead(forStaging);
}

// Null means that the role falls to the packaged character: it has no actor, or the bundle is
// absent, not loaded or empty. The pointer leads into cachedActors, so it must not be kept while
// that vector can change.
const CachedActorBundle* CompetenceDialogPlayer::CachedActorOf(const std::string& role) const {
    const std::string actor = CharacterIndex::GetActorFor(role);
    if (actor.empty()) return nullptr;
    const auto cached = std::ranges::find(cachedActors, actor, &CachedActorBundle::ActorName);
    if (cached == cachedActors.end() || !cached->Bundle || !cached->Bundle->IsLoaded() ||
        cached->Bundle->GetAllAssetNames().empty()) {
        return nullptr;
    }
    return &*cached;
}

// Reads ahead the models of the roles that have no usable actor bundle, then goes on to
// StageAfterReading; with nothing to read it goes there directly.
void CompetenceDialogPlayer::StartWhenRead(int forStaging) {
    const std::shared_ptr<Praxim::Dialog> staged = Dialogs::GetDialog(currentDialogId);
    std::vector<std::string> packaged;
    if (staged) {
        for (const DialogNPC& role : staged->NPCs) {
            if (!CachedActorOf(role.Name)) packaged.push_back(GetModuleName() + "/Characters/" + role.Name);
        }
    }
    if (packaged.empty()) {
        StartRoutine(StageAfterReading(forStaging));
        return;
    }
    // Whatever happens to the readings, each ends, so the staging goes on after the last.
    const auto left = std::make_shared<size_t>(packaged.size() + 1);
    const Action read(this, [this, forStaging, left] {
        if (--*left == 0 && forStaging == staging) StartRoutine(StageAfterReading(forStaging));
    });
    for (const std::string& character : packaged) PreloadModelsOf(character, read);
    // Takes off the extra one in the counter. For two characters it starts at 3, so even if both
    // readings end inside the loop the staging cannot begin before all have been asked for.
    read();
}

Routine CompetenceDialogPlayer::StageAfterReading(int forStaging) {
    // The frame that made the objects of what was read is not also the one that stages them, nor is the one that drew
    // the backdrop first.
    const int64_t readIn = Time::FrameCount();
    // Limits the wait for the backdrop alone; the wait for a later frame holds regardless.
    // Unscaled time keeps a slowed or paused game from stretching it.
    const double patience = Time::UnscaledNow() + BackdropPatience;
    co_await WaitUntil([this, readIn, patience] {
        const bool backdropDrawn = !isBackdropArriving && Time::FrameCount() > backdropFrame;
        return Time::FrameCount() > readIn && (backdropDrawn || Time::UnscaledNow() >= patience);
    });
    if (forStaging == staging) DoStartDialog();
}

void CompetenceDialogPlayer::DoStartDialog() {
    const std::shared_ptr<Praxim::Dialog> staged = Dialogs::GetDialog(currentDialogId);
    if (!staged) {
        ShowLoading(false);
        return;
    }
    // CacheNextDialogue stores the dialogue it fetches for in this same field, so it is set again
    // here. SpawnCharacter takes the number of roles from it, and StartInManager plays it.
    dialog = staged;
    for (const DialogNPC& role : staged->NPCs) {
        Ref<SceneObject> characterTemplate;
        if (const CachedActorBundle* cached = CachedActorOf(role.Name)) {
            characterTemplate = cached->Bundle->LoadAsset(cached->Bundle->GetAllAssetNames().front());
        }
        // The packaged character also stands in when the bundle yielded no object. If this fails
        // as well, SpawnCharacter looks for a fallback.
        if (!characterTemplate)
            characterTemplate = Markup::TryLoadTemplate(GetModuleName() + "/Characters/" + role.Name);
        SpawnCharacter(characterTemplate, role.Name);
    }
}

// Puts one role on the stage and counts it. The call that brings the count up to the number of
// roles hides the loading window and schedules the start.
void CompetenceDialogPlayer::SpawnCharacter(const Ref<SceneObject>& characterTemplate, const std::string& npcName) {
    Ref<SceneObject> source = characterTemplate;
    if (!source) {
        if (const Ref<Character> fallback = Markup::FindInTemplates<Character>(GetModuleName() + "/Characters")) {
            Log::Write(this, "Desired characters not found. Spawning " + fallback->Object().Name() + " as a fallback.",
                       LogKind::Error);
            source = fallback->Object();
        } else {
            Log::Write(this, "No characters to spawn", LogKind::Error);
        }
    }

    const int roles = dialog ? static_cast<int>(dialog->NPCs.size()) : 0;
    if (source && characterContainer) {
        const Ref<SceneObject> clone = Instantiate(source, characterContainer->Object());
        Ref<Character> character = clone->GetComponent<Character>();
        if (!character) {
            // An actor's bundle holds the bare model, which is dressed as a character here.
            if (!clone->GetComponent<MotionAnimator>()) {
                clone->AddComponent<MotionAnimator>([](MotionAnimator& animator) {
                    animator.SetController(Resources::Load<MotionController>(CharacterAnimator));
                });
            }
            character = clone->AddComponent<Character>([&](Character& added) { added.SetArchetype(npcName); });
        }
        // The archetype is the role's name, also for a fallback character, and FindOnStage matches
        // the speakers of the dialogue by it.
        Character::Util::SetArchetype(*character, npcName);
        dialogCharacters.push_back(character);

        // A single role stands at the container itself; several roles take the spawn positions in
        // turn.
        const Ref<Transform>& place = roles == 1 || characterSpawnPositions.empty()
                                          ? characterContainer
                                          : characterSpawnPositions[currentPosIndex];
        if (place) {
            clone->GetTransform().SetPosition(place->Position());
            clone->GetTransform().SetRotation(place->Rotation());
        }
    }
    // A role that cannot be played still counts, so that the staging ends and the learner is not left waiting.
    if (!characterSpawnPositions.empty()) {
        // Wraps round, so with two positions three roles get 0, 1 and 0, and the index stays
        // within the vector.
        currentPosIndex = (currentPosIndex + 1) % static_cast<int>(characterSpawnPositions.size());
    }
    ++numSpawnedCharacters;

    if (numSpawnedCharacters != roles) return;
    ShowLoading(false);
    const int thisStaging = staging;
    Execute::Delayed(StartDelay, {this, [this, thisStaging] {
                                      // The scenario may end or another dialogue be staged during
                                      // the delay.
                                      if (thisStaging == staging) StartInManager();
                                  }});
}

// Makes a number, starting at 0, for each property that the requirements of the dialogue's nodes
// ask for. Running the requirements against the generator gathers the function names, from which
// the property names are derived.
void CompetenceDialogPlayer::ExposeDialogProperties(const Praxim::Dialog& staged) {
    // The old properties go before the map that their delegates read.
    exposedProperties.clear();
    dialogProperties.clear();
    RequirementPropertyExposer::RequirementFunctionGenerator generator;
    for (const std::shared_ptr<DialogNode>& node : staged.GetAllNodes()) {
        if (!node->Requirement.Value.empty()) Requirement::Compile(generator, node->Requirement.Value)->Evaluate();
    }
    for (const std::string& function : generator.Names) {
        const std::string name = RequirementPropertyExposer::PropertyNameOf(function);
        // A property that several requirements use is exposed once.
        if (name.empty() || dialogProperties.contains(name)) continue;
        dialogProperties[name] = 0;
        auto property = std::make_unique<RequirementProperty>(
            name, Delegate<int()>(this, [this, name] { return dialogProperties[name]; }));
        property->AttachTo(Requirement::Functions::Default());
        exposedProperties.push_back(std::move(property));
    }
}

// Adds a score to the property named like its category: 5 and then -2 leave it at 3. Scores of a
// category that no requirement asks for are dropped.
void CompetenceDialogPlayer::OnScore(ScoreEventMessage& message) {
    if (!message.Definition()) return;
    const auto property = dialogProperties.find(message.Definition()->Category());
    if (property != dialogProperties.end()) property->second += message.Score();
}

void CompetenceDialogPlayer::StartInManager() {
    if (!dialog) return;
    ExposeDialogProperties(*dialog);
    std::vector<Ref<DialogCharacter>> participants;
    for (const Ref<Character>& character : dialogCharacters) {
        // Characters without a dialogue side stay on the stage but are not handed to the manager.
        if (const Ref<DialogCharacter> side = CharacterInDialog::Of(character)) participants.push_back(side);
    }
    DialogManager::Instance().StartDialog(dialog, &participants);
}

Ref<Character> CompetenceDialogPlayer::FindOnStage(const std::string& archetype) const {
    const auto found = std::ranges::find_if(dialogCharacters, [&](const Ref<Character>& character) {
        return character && character->Archetype() == archetype;
    });
    return found == dialogCharacters.end() ? nullptr : *found;
}

void CompetenceDialogPlayer::LookAtViewer(const Ref<Character>& character) {
    if (const Ref<CharacterSetup> setup = character->Setup()) {
        // A getter is passed instead of a transform, so the camera is looked up when the gaze asks
        // for it.
        setup->StartLookAt(CharacterSetup::LookAtGetter([this] { return GetLookAt(); }));
    }
}

void CompetenceDialogPlayer::LookAt(const Ref<Character>& character, const Ref<Character>& target) {
    if (const Ref<CharacterSetup> setup = character->Setup())
        setup->StartLookAt(Ref<Transform>(&target->GetTransform()));
}

void CompetenceDialogPlayer::Gesture(const Ref<Character>& speaker, int line) {
    for (const Ref<Character>& character : dialogCharacters) {
        const Ref<CharacterSetup> setup = character ? character->Setup() : nullptr;
        if (!setup) continue;
        const bool talks = character == speaker;
        setup->SetAnimationFlag(TalkGestures[0], talks && line % 2 == 0);
        setup->SetAnimationFlag(TalkGestures[1], talks && line % 2 != 0);
        setup->SetAnimationFlag(ListenGesture, !talks && line >= 0);
    }
}

void CompetenceDialogPlayer::OnDialogEnded(DialogEvent::End&) {
    Gesture(nullptr, -1);
}

void CompetenceDialogPlayer::OnDialogNode(DialogEvent::NodeProcessing& message) {
    const std::shared_ptr<DialogNode>& node = message.DialogNode();
    if (!node) return;
    const Ref<Character> speaker = FindOnStage(node->NPC.Name);
    // A node whose character is not on the stage leaves gestures and gazes as they were.
    if (!speaker) return;
    // The speaker of a line gestures as it talks, and the others listen; at the player's line they all listen.
    Gesture(node->IsPlayer ? nullptr : speaker, node->Id);
    if (!node->IsPlayer && !node->TalkTo.empty()) {
        if (const Ref<Character> listener = FindOnStage(node->TalkTo)) {
            LookAt(speaker, listener);
            LookAt(listener, speaker);
            return;
        }
    }
    // Reached at the player's lines, at lines addressed to nobody, and when the one addressed is
    // not on the stage.
    LookAtViewer(speaker);
}

// Finds the first dialogue after the current element, or from the start when there is none, and
// requests the actors it lacks. An element that is not in the container yields no next dialogue.
void CompetenceDialogPlayer::CacheNextDialogue(const std::shared_ptr<MinigameContainer>& container,
                                               const std::shared_ptr<MinigameElementBase>& currentElement) {
    std::shared_ptr<const DialogueMinigameElement> next;
    if (container) {
        const auto& elements = container->Elements();
        auto from = elements.begin();
        if (currentElement) {
            const auto current = std::ranges::find(elements, currentElement);
            from = current == elements.end() ? elements.end() : std::next(current);
        }
        for (auto each = from; each != elements.end() && !next; ++each) {
            next = std::dynamic_pointer_cast<const DialogueMinigameElement>(*each);
        }
    }
    numActorsCaching = 0;
    if (!next) return;
    dialog = Dialogs::GetDialog(next->DialogueId);
    if (!dialog) return;

    std::vector<std::string> needed;
    for (const DialogNPC& role : dialog->NPCs) {
        const std::string actor = CharacterIndex::GetActorFor(role.Name);
        // An actor of two roles is fetched once.
        if (!actor.empty() && std::ranges::find(needed, actor) == needed.end()) needed.push_back(actor);
    }
    std::erase_if(cachedActors, [&](const CachedActorBundle& cached) {
        if (std::ranges::find(needed, cached.ActorName) != needed.end()) return false;
        // Only queued here, because the characters on the stage may still come from this bundle;
        // Unload lets go of it after deleting them.
        if (cached.Bundle) bundlesToUnload.push_back(cached.Bundle);
        return true;
    });
    std::vector<std::string> missing;
    for (const std::string& actor : needed) {
        if (std::ranges::find(cachedActors, actor, &CachedActorBundle::ActorName) == cachedActors.end()) {
            missing.push_back(actor);
        }
    }
    if (missing.empty()) return;
    isCachingActors = true;
    // The whole number is set before the first request, since an answer given at once would
    // otherwise bring the count to 0 and end the caching too early.
    numActorsCaching = static_cast<int>(missing.size());
    for (const std::string& actor : missing) {
        VersionedAssetBundle::Get(
            actor, {this, [this, actor](const std::shared_ptr<AssetBundle>& bundle) { ActorLoaded(actor, bundle); }});
    }
}

void CompetenceDialogPlayer::ActorLoaded(const std::string& actorName, const std::shared_ptr<AssetBundle>& bundle) {
    // Failures count as well, so a missing actor cannot hold up a staging: of three requests, the
    // third answer finishes the caching whatever the outcomes.
    --numActorsCaching;
    // A bundle that could not be had leaves the role to the packaged character.
    if (bundle) {
        cachedActors.push_back({actorName, bundle});
    } else {
        Log::Write(this, "The actor " + actorName + " could not be downloaded", LogKind::Warning);
    }
    if (numActorsCaching <= 0) FinishCaching();
}

void CompetenceDialogPlayer::FinishCaching() {
    isCachingActors = false;
    actorCached.Invoke();
}

// Clears the stage in steps spread over frames: characters first, then unused assets, the backdrop
// and the queued bundles. StartDialog waits for the end of it before it prepares the new stage.
Routine CompetenceDialogPlayer::Unload() {
    // Nothing shows the stage until the next staging.
    picture = nullptr;
    reflection = nullptr;
    if (characterCamera) characterCamera->Object().SetActive(false);
    if (characterContainer) Util::DeleteChildren(characterContainer->Object());
    co_await WaitForEndOfFrame();
    Resources::UnloadUnusedAssets();
    co_await NextFrame();

    if (wall) {
        if (const auto material = wall->GetMaterial(); material && material->MainTexture()) {
            material->SetMainTexture(nullptr);
        }
    }
    // The list is emptied before the loop, so a bundle queued during the waits goes into a fresh
    // list for the next unloading and does not disturb this one.
    for (const std::shared_ptr<AssetBundle>& bundle : std::exchange(bundlesToUnload, {})) {
        Log::Write(this, "Unloading bundle: " + bundle->Name(), LogKind::Info);
        bundle->Unload(true);
        co_await WaitForSeconds(UnloadInterval);
    }
}

void CompetenceDialogPlayer::OnScenarioStarted(ScenarioEvent& message) {
    // Kept for OnMinigameEnded, which searches on from the element that ended. Without a container
    // nothing is fetched ahead.
    currentContainer = message.Scenario ? ScenarioExtensions::GetContainer(*message.Scenario) : nullptr;
    CacheNextDialogue(currentContainer, nullptr);
}

void CompetenceDialogPlayer::OnScenarioEnded(ScenarioEvent&) {
    // A staging still on its way is left with its scenario.
    ++staging;
    ShowLoading(false);
    isWaitingForActors = false;
    StartRoutine(Unload());
}

void CompetenceDialogPlayer::OnMinigameEnded(MinigameEvent& message) {
    if (!std::dynamic_pointer_cast<const DialogueMinigameElement>(message.Minigame)) return;
    // Only marks the end; OnLateUpdate clears the stage once the picture is out of sight. Without
    // a picture there is no stage to leave.
    questionEnded = static_cast<bool>(picture);
    CacheNextDialogue(currentContainer, message.Minigame);
}

}  // namespace Praxim
