#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/dialog/model/Timeline.h"
#include "framework/services/config/SettingsAsset.h"

/// Branching conversations between the player and NPCs: a forest of lines, each said by the player or an NPC, with
/// its texts per language, tags, scores, a requirement and a timeline. Plain data that the repository owns; after
/// links are resolved, one node may stand in the trees of several dialogs.
namespace Praxim {

class SceneObject;
class ScoringDefinition;
struct Dialog;

enum class Gender { Male = 0, Female = 1 };

struct DialogNPC {
    static void Describe(TypeBuilder<DialogNPC>& type);
    std::string Name;
    Praxim::Gender Gender = Gender::Male;
};

struct DialogScore {
    static void Describe(TypeBuilder<DialogScore>& type);
    std::string Name;
    int Value = 0;
};

struct DialogTag {
    static void Describe(TypeBuilder<DialogTag>& type);
    std::string Name;
};

/// The texts of a line in one language, named as the application names languages ("english").
struct LanguageSpecification {
    static void Describe(TypeBuilder<LanguageSpecification>& type);
    std::string Language;
    std::string Phrase;
    std::string Feedback;
};

/// The text of a requirement as a document holds it; the empty text means none.
struct RequirementRecord {
    static void Describe(TypeBuilder<RequirementRecord>& type);
    std::string Value;
    bool Exclusive = false;
};

struct DialogNodeLinks {
    static void Describe(TypeBuilder<DialogNodeLinks>& type);
    std::string TreeLink;
    std::string NodeLink;
};

struct DialogNodeMeta {
    static void Describe(TypeBuilder<DialogNodeMeta>& type);

    /// The colours that mark a player's alternative as positive, neutral or negative.
    static constexpr std::string_view GreenColor = "#FF36802D";
    static constexpr std::string_view YellowColor = "#FFFFFF3C";
    static constexpr std::string_view RedColor = "#FFFF1E1E";

    DialogTimeline Timeline;
    /// Seconds that an NPC line stays, when above 0.
    float OverrideTime = 0;
    std::string Color;
};

/// Something that a dialog does to a character's object when the character takes it as its own.
struct GameAction {
    static void Describe(TypeBuilder<GameAction>& type);
    virtual ~GameAction() = default;

    virtual void Run() {}
    virtual void Revert() {}

    Ref<SceneObject> Owner;
};

/// Sends "SetPortraitText" with the text of its token to the owner's components.
struct GameActionSetCharacterPortraitText : GameAction {
    static void Describe(TypeBuilder<GameActionSetCharacterPortraitText>& type);
    void Run() override;
    std::string Text;
};

/// Changes a property of the owner's NPC agent by the value: a whole number, a decimal number or a text.
struct GameActionSetProperty : GameAction {
    static void Describe(TypeBuilder<GameActionSetProperty>& type);
    void Run() override;
    std::string PropertyName;
    std::string Value;
};

struct GameActionContainer {
    static void Describe(TypeBuilder<GameActionContainer>& type);

    /// Runs every action on the object, in order.
    void Run(SceneObject& owner);
    void Revert();

    std::vector<std::shared_ptr<GameAction>> Actions;
};

/// A world position and Euler angles in degrees.
struct CameraTransformMeta {
    static void Describe(TypeBuilder<CameraTransformMeta>& type);

    Vector3 GetPosition() const { return {XPos, YPos, ZPos}; }
    Quaternion GetRotation() const;

    float XPos = 0, YPos = 0, ZPos = 0;
    float XRot = 0, YRot = 0, ZRot = 0;
};

struct DialogMeta {
    static void Describe(TypeBuilder<DialogMeta>& type);

    /// The spawn actions that set properties, or none when there are none.
    std::optional<std::vector<std::shared_ptr<GameActionSetProperty>>> GetAllGameActionSetproperties() const;
    /// The text of the first portrait-text action, or none.
    std::optional<std::string> GetCharacterPortraitText() const;

    GameActionContainer SpawnGameActions;
    CameraTransformMeta CameraTransform;
};

/// One line, said by the player (an alternative to choose) or by an NPC.
struct DialogNode {
    static void Describe(TypeBuilder<DialogNode>& type);

    /// "D{dialog}N{node}", for lists and analytics.
    std::string GetName() const;
    /// The voice clip: the linked line's, or "D{dialog}F{node}".
    std::string GetAudioFilename() const;
    /// The entry of the current language when it has a phrase, else that of the fallback language, else null.
    const LanguageSpecification* GetLanguageSpecification() const;
    std::string GetPhrase() const;
    std::string GetFeedback() const;
    bool HasTag(std::string_view t, bool caseSensitive) const;
    bool HasTagStartingWith(std::string_view t, bool caseSensitive) const;

    /// The dialog whose document holds it.
    std::shared_ptr<Praxim::Dialog> GetDialog() const { return Dialog.lock(); }
    int DialogId() const;

    int Id = 0;
    bool IsPlayer = false;
    DialogNPC NPC;
    std::vector<std::shared_ptr<DialogNode>> Children;
    std::vector<DialogScore> Scores;
    std::vector<std::string> ScoreDefinitions;
    std::vector<DialogTag> Tags;
    RequirementRecord Requirement;
    DialogNodeMeta Meta;
    std::shared_ptr<std::vector<LanguageSpecification>> LanguageSpecifications =
        std::make_shared<std::vector<LanguageSpecification>>();
    std::string TalkTo;
    std::vector<DialogNodeLinks> Links;

    // Set at load, never stored.
    std::weak_ptr<Praxim::Dialog> Dialog;
    std::string AudioFileLink;
    // Set only by `Dialog::ResolveFamily`.
    std::weak_ptr<DialogNode> Parent;
    std::vector<std::weak_ptr<DialogNode>> Siblings;
};

struct Dialog : std::enable_shared_from_this<Dialog> {
    static void Describe(TypeBuilder<Dialog>& type);

    /// Every node reachable from the roots, depth first, each node once at its first place.
    std::vector<std::shared_ptr<DialogNode>> GetAllNodes() const;
    /// The first node of that id that belongs to this dialog; with external tree links, also one of another dialog
    /// that a tree link brought in.
    std::shared_ptr<DialogNode> GetNodeForId(int nodeId, bool includeExternalTreelinks = false) const;
    std::shared_ptr<DialogNode> GetParent(const DialogNode& node) const;
    /// Fills every node's `Parent` and `Siblings`.
    void ResolveFamily();
    /// The best sum of that score over the paths from a root to a leaf, at most 21 lines long; 0 at worst.
    int GetMaxScore(std::string_view scoreName) const;
    /// `Category` cut at ";" and ",", trimmed, without empty pieces.
    std::vector<std::string> Categories() const;

    std::string ResourceId;
    int Id = 0;
    std::string Name;
    std::string Description;
    std::vector<DialogNPC> NPCs;
    RequirementRecord Requirement;
    std::vector<std::shared_ptr<DialogNode>> Roots;
    DialogMeta Meta;
    int BaseWeight = 0;
    int Weight = 0;
    int TimesStartedCount = 0;
    std::string Category;
};

/// Queries on a node.
namespace DialogNodeUtils {
bool HasChildren(const DialogNode* node);
int DecendantsDepth(const DialogNode& node);
const DialogNode& LastDescendant(const DialogNode& node);
std::vector<ScoringDefinition> GetScoringDefinitions(const DialogNode& node);
}  // namespace DialogNodeUtils

class DialogSettings final : public SettingsAsset {
public:
    static void Describe(TypeBuilder<DialogSettings>& type);
    bool HandleScores = true;
    bool AutoProgessPlayerDialog = false;
    float MinimumNPCDialogBoxDisplayWaitTime = 3;
    bool UseLegacyScores = false;
};

class DialogCameraSettings final : public SettingsAsset {
public:
    static void Describe(TypeBuilder<DialogCameraSettings>& type);
    bool ZoomInDuringDialog = true;
    float TalkZoomDistance = 1;
    bool UseCustomCameraPosition = true;
    float NPCDialogOffset = 0.5f;
};

class DialogAnalyticsSettings final : public SettingsAsset {
public:
    static void Describe(TypeBuilder<DialogAnalyticsSettings>& type);
    bool TrackDialogNodeSelection = true;
};

}  // namespace Praxim
