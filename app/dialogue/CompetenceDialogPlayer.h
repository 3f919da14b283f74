#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Promise.h"
#include "engine/scene/EngineEvent.h"
#include "engine/scene/Routine.h"
#include "framework/dialog/events/DialogEvents.h"
#include "framework/dialog/requirements/Requirement.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class AssetBundle;
class Camera;
class Character;
class MeshRenderer;
class MinigameContainer;
class MinigameElementBase;
class MinigameEvent;
class RawImage;
class RectTransform;
class RenderTexture;
class ScoreEventMessage;
class ScenarioEvent;
class Texture;
class Transform;
struct Dialog;

/// The bundle of one actor, downloaded for a dialogue to come.
class DialogReflectionEvent;

class CachedActorBundle {
public:
    /// As the character index names the actor.
    std::string ActorName;
    /// Holds the actor's character model, its first asset.
    std::shared_ptr<AssetBundle> Bundle;
};

/// Stages the dialogue questions of a scenario: a hidden stage with a back wall, spawn points and a camera that draws
/// into a texture, which the question shows: only the part of the camera's view that the question's picture shows,
/// and only while the picture is on the screen and no reflection stands over it. It puts one character on the stage for
/// each role of the dialogue, turns speakers to each other or to the viewer as the lines go, and starts the dialogue.
/// While the learner answers the questions before the next dialogue, it fetches the bundles of that dialogue's actors,
/// and lets go of those that no dialogue to come needs.
class CompetenceDialogPlayer final : public Highlander<CompetenceDialogPlayer> {
public:
    /// Seconds between the characters standing on stage and the dialogue's first line.
    static constexpr float StartDelay = 0.8f;
    /// Seconds between two bundles let go of, so that the work spreads over frames.
    static constexpr float UnloadInterval = 0.1f;
    /// How long a staging waits for actor bundles before it goes on with the packaged characters.
    static constexpr float CachingTimeout = 20;
    /// How long the characters wait for the backdrop before they go on stage without it, as while it downloads.
    static constexpr float BackdropPatience = 2;

    static void Describe(TypeBuilder<CompetenceDialogPlayer>& type);

    /// Stages the dialogue and shows it in the image; the container's size fixes the camera's view on the first call,
    /// at half its pixels, of which the texture holds what the image shows. True once the stage is cleared and the
    /// staging has begun; false when no dialogue has that id.
    PromiseOf<bool> StartDialog(int dialogId, Ref<RawImage> image, const RectTransform& container,
                                std::optional<std::string> backgroundImage);
    /// Clears the stage and lets go of the bundles no longer needed.
    Routine Unload();
    /// What characters look at when they look at the viewer.
    Ref<Transform> GetLookAt() const;
    /// The folder of the packaged characters: the picker's own, or the module's.
    static std::string GetModuleName();

    /// Fetches the bundles of the first dialogue question after `currentElement`, or the first of all without one.
    void CacheNextDialogue(const std::shared_ptr<MinigameContainer>& container,
                           const std::shared_ptr<MinigameElementBase>& currentElement);
    void ActorLoaded(const std::string& actorName, const std::shared_ptr<AssetBundle>& bundle);
    void FinishCaching();
    void DoStartDialog();
    void SpawnCharacter(const Ref<SceneObject>& characterTemplate, const std::string& npcName);

    const std::vector<Ref<Character>>& DialogCharacters() const { return dialogCharacters; }
    const std::vector<CachedActorBundle>& CachedActors() const { return cachedActors; }
    const std::vector<std::shared_ptr<AssetBundle>>& BundlesToUnload() const { return bundlesToUnload; }
    bool IsCachingActors() const { return isCachingActors; }
    int NumActorsCaching() const { return numActorsCaching; }
    const std::shared_ptr<RenderTexture>& CharacterRenderTexture() const { return characterRenderTexture; }
    /// The pixels of the camera's whole view, of which the texture holds the part that the picture shows.
    glm::ivec2 WholeViewSize() const { return wholeView; }
    bool IsTransient() const override { return false; }

    /// Raised when the last requested actor bundle has arrived.
    EngineEvent<> actorCached;

private:
    void OnAwake() override;
    /// Keeps the camera drawing only while the picture is on the screen, and only what of its view shows there; once
    /// the question has ended and its picture has left the screen or gone, the stage is left (`LeaveStage`).
    void OnLateUpdate() override;
    /// The camera stops drawing and the characters stand still, out of the scene's steps, until the next staging
    /// clears them: nothing shows them any more.
    void LeaveStage();
    /// Has the texture hold the part of the camera's view that the picture shows, in whole pixels of the whole view
    /// and one more on each side, so that its edges are filtered as the whole's.
    void FitToPicture();
    /// The picture for the wall, as large as the stage shows it: an opaque one of at least twice the whole view's
    /// pixels on each side is shown only from its second level on, so its half draws the same pixels, and the frame
    /// that first draws it uploads a fourth as much. Made once for the last picture asked for.
    std::shared_ptr<Texture> BackdropOf(const std::shared_ptr<Texture>& picture);
    void OnDialogNode(DialogEvent::NodeProcessing& message);
    void OnDialogEnded(DialogEvent::End& message);
    void OnReflection(DialogReflectionEvent& message);
    /// The speaker's talking gesture, by the parity of the line, and everyone else's listening; none for a line of -1.
    void Gesture(const Ref<Character>& speaker, int line);
    void OnScenarioStarted(ScenarioEvent& message);
    void OnScenarioEnded(ScenarioEvent& message);
    void OnMinigameEnded(MinigameEvent& message);
    /// The loading window, shown by a staging until its characters stand, and hidden once whatever happens.
    void ShowLoading(bool shown);
    void OnActorsCached();
    void OnCachingTimedOut(int forStaging);
    /// The bundle fetched for the actor of a role, while it is loaded and holds a model.
    const CachedActorBundle* CachedActorOf(const std::string& role) const;
    /// Stages once the packaged characters of the roles that no fetched actor plays are read, which a worker does, so
    /// that the frame that puts them on stage only makes their objects; and once the backdrop has been drawn, so that
    /// the stage shows whole from its first frame, and the frame that first draws a large picture shows nothing else
    /// new.
    void StartWhenRead(int forStaging);
    Routine StageAfterReading(int forStaging);
    void StartInManager();
    void LookAtViewer(const Ref<Character>& character);
    void LookAt(const Ref<Character>& character, const Ref<Character>& target);
    Ref<Character> FindOnStage(const std::string& archetype) const;
    /// Gives the dialogue's lines the numbers that they compare, such as "safety" in "safety>=50": from 0 at its
    /// start, each the sum of the scores of its category.
    void ExposeDialogProperties(const Praxim::Dialog& staged);
    void OnScore(ScoreEventMessage& message);

    Ref<Transform> characterContainer;
    Ref<Camera> characterCamera;
    Ref<MeshRenderer> wall;
    std::vector<Ref<Transform>> characterSpawnPositions;
    std::vector<Ref<Character>> dialogCharacters;
    std::vector<CachedActorBundle> cachedActors;
    std::vector<std::shared_ptr<AssetBundle>> bundlesToUnload;
    int currentPosIndex = 0;
    int numSpawnedCharacters = 0;
    std::shared_ptr<Praxim::Dialog> dialog;
    std::shared_ptr<RenderTexture> characterRenderTexture;
    glm::ivec2 wholeView{};
    std::pair<std::weak_ptr<Texture>, std::shared_ptr<Texture>> halvedBackdrop;
    /// The picture that shows the stage, from the staging that set it up until the stage is cleared.
    Ref<RawImage> picture;
    /// The picture has been on the screen since the staging: before, the camera draws whatever shows.
    bool pictureHasShown = false;
    /// The question that showed the picture has ended.
    bool questionEnded = false;
    /// The reflection that the learner reads over the stage, which stands still until it has been read.
    std::shared_ptr<DialogReflectionEvent> reflection;
    bool isCachingActors = false;
    int currentDialogId = 0;
    std::shared_ptr<MinigameContainer> currentContainer;
    int numActorsCaching = 0;
    /// Counts stagings, so that a late step of one that was replaced or left does nothing.
    int staging = 0;
    /// A staging waits for the actor bundles on their way.
    bool isWaitingForActors = false;
    /// The staging's backdrop is on its way; once there, the frame that it was put on the wall in.
    bool isBackdropArriving = false;
    int64_t backdropFrame = 0;
    bool isShowingLoading = false;
    std::map<std::string, int, std::less<>> dialogProperties;
    std::vector<std::unique_ptr<RequirementProperty>> exposedProperties;
};

}  // namespace Praxim
