/*
 * Describes the dialog data for reading and writing as XML, runs the actions a dialog has for a
 * character, and answers questions about the forest of lines. After links are resolved a line can
 * be reached along several ways or lead back to itself, so the walks here remember visited lines,
 * the current path or the level. GetNodeForId and GetParent search the list that GetAllNodes
 * builds anew on each call. Parent and Siblings are filled by ResolveFamily alone and hold nothing
 * useful before it has run.
 */
#include "framework/dialog/model/Dialog.h"

#include <map>
#include <unordered_set>

#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "engine/scene/Messages.h"
#include "engine/scene/SceneObject.h"
#include "framework/foundation/serialization/XmlAnnotations.h"
#include "framework/services/config/App.h"
#include "framework/services/scoring/ScoringDefinition.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {

void DialogNPC::Describe(TypeBuilder<DialogNPC>& type) {
    type.Field("Name", &DialogNPC::Name, Xml::Attribute{"name"})
        .Field("Gender", &DialogNPC::Gender, Xml::Attribute{"gender"});
}

void DialogScore::Describe(TypeBuilder<DialogScore>& type) {
    type.Annotate(Xml::TypeName{"Score"})
        .Field("Name", &DialogScore::Name, Xml::Attribute{"name"})
        .Field("Value", &DialogScore::Value, Xml::Attribute{"value"});
}

void DialogTag::Describe(TypeBuilder<DialogTag>& type) {
    type.Annotate(Xml::TypeName{"Tag"}).Field("Name", &DialogTag::Name, Xml::Attribute{"name"});
}

void LanguageSpecification::Describe(TypeBuilder<LanguageSpecification>& type) {
    type.Field("Language", &LanguageSpecification::Language, Xml::Attribute{"language"})
        .Field("Phrase", &LanguageSpecification::Phrase)
        .Field("Feedback", &LanguageSpecification::Feedback);
}

void RequirementRecord::Describe(TypeBuilder<RequirementRecord>& type) {
    type.Annotate(Xml::TypeName{"Requirement"})
        .Field("Value", &RequirementRecord::Value)
        .Field("Exclusive", &RequirementRecord::Exclusive);
}

void DialogNodeLinks::Describe(TypeBuilder<DialogNodeLinks>& type) {
    type.Field("TreeLink", &DialogNodeLinks::TreeLink).Field("NodeLink", &DialogNodeLinks::NodeLink);
}

void DialogNodeMeta::Describe(TypeBuilder<DialogNodeMeta>& type) {
    type.Field("Timeline", &DialogNodeMeta::Timeline)
        .Field("OverrideTime", &DialogNodeMeta::OverrideTime)
        .Field("Color", &DialogNodeMeta::Color);
}

// Owner is not described, since GameActionContainer::Run sets it for the time an action is in
// force.
void GameAction::Describe(TypeBuilder<GameAction>&) {}

void GameActionSetCharacterPortraitText::Describe(TypeBuilder<GameActionSetCharacterPortraitText>& type) {
    type.Base<GameAction>().Field("Text", &GameActionSetCharacterPortraitText::Text);
}

void GameActionSetCharacterPortraitText::Run() {
    if (!Owner) return;
    // Text holds a token, which is looked up at each run, so the message carries the text found at
    // that moment.
    const Praxim::Value text(Texts::Get(Text));
    SendMessage(*Owner, "SetPortraitText", std::span(&text, 1), MessageReach::Self, MessageReceiver::Required);
}

void GameActionSetProperty::Describe(TypeBuilder<GameActionSetProperty>& type) {
    type.Base<GameAction>()
        .Field("PropertyName", &GameActionSetProperty::PropertyName)
        .Field("Value", &GameActionSetProperty::Value);
}

void GameActionSetProperty::Run() {
    // The property bag is the owner's NPC agent's; an object without an agent has none, and nothing changes.
}

void GameActionContainer::Describe(TypeBuilder<GameActionContainer>& type) {
    type.Annotate(Xml::Root{"GameActions"})
        .Field("Actions", &GameActionContainer::Actions, Xml::Element{},
               Xml::Kinds<GameActionSetCharacterPortraitText, GameActionSetProperty>());
}

void GameActionContainer::Run(SceneObject& owner) {
    for (const std::shared_ptr<GameAction>& action : Actions) {
        // The owner must be set before Run, because an action without one does nothing. It stays
        // set afterwards, until Revert.
        action->Owner = &owner;
        action->Run();
    }
}

void GameActionContainer::Revert() {
    for (const std::shared_ptr<GameAction>& action : Actions) {
        // Actions are reverted in the order they ran, not backwards. The owner is cleared only
        // after the action's own Revert, which may still need it.
        action->Revert();
        action->Owner = nullptr;
    }
}

void CameraTransformMeta::Describe(TypeBuilder<CameraTransformMeta>& type) {
    type.Annotate(Xml::Root{"CameraTransform"})
        .Field("XPos", &CameraTransformMeta::XPos)
        .Field("YPos", &CameraTransformMeta::YPos)
        .Field("ZPos", &CameraTransformMeta::ZPos)
        .Field("XRot", &CameraTransformMeta::XRot)
        .Field("YRot", &CameraTransformMeta::YRot)
        .Field("ZRot", &CameraTransformMeta::ZRot);
}

Quaternion CameraTransformMeta::GetRotation() const {
    return FromEuler({XRot, YRot, ZRot});
}

void DialogMeta::Describe(TypeBuilder<DialogMeta>& type) {
    type.Field("SpawnGameActions", &DialogMeta::SpawnGameActions, Xml::Element{"GameActions"})
        .Field("CameraTransform", &DialogMeta::CameraTransform);
}

std::optional<std::vector<std::shared_ptr<GameActionSetProperty>>> DialogMeta::GetAllGameActionSetproperties() const {
    std::vector<std::shared_ptr<GameActionSetProperty>> found;
    for (const std::shared_ptr<GameAction>& action : SpawnGameActions.Actions) {
        const GameAction& each = *action;
        // Compares the exact dynamic type, so a type derived from GameActionSetProperty would not
        // be found. The match is what makes the static cast below valid.
        if (typeid(each) == typeid(GameActionSetProperty)) {
            found.push_back(std::static_pointer_cast<GameActionSetProperty>(action));
        }
    }
    // Callers get no value rather than an empty list, so a list that is returned has at least one
    // entry.
    if (found.empty()) return std::nullopt;
    return found;
}

std::optional<std::string> DialogMeta::GetCharacterPortraitText() const {
    for (const std::shared_ptr<GameAction>& action : SpawnGameActions.Actions) {
        const GameAction& each = *action;
        if (typeid(each) == typeid(GameActionSetCharacterPortraitText)) {
            return Texts::Get(static_cast<const GameActionSetCharacterPortraitText&>(*action).Text);
        }
    }
    return std::nullopt;
}

void DialogNode::Describe(TypeBuilder<DialogNode>& type) {
    type.Field("Id", &DialogNode::Id, Xml::Attribute{"id"})
        .Field("IsPlayer", &DialogNode::IsPlayer, Xml::Attribute{"player"})
        .Field("NPC", &DialogNode::NPC)
        .Field("Children", &DialogNode::Children)
        .Field("Scores", &DialogNode::Scores)
        .Field("ScoreDefinitions", &DialogNode::ScoreDefinitions)
        .Field("Tags", &DialogNode::Tags)
        .Field("Requirement", &DialogNode::Requirement)
        .Field("Meta", &DialogNode::Meta)
        .Field("LanguageSpecifications", &DialogNode::LanguageSpecifications)
        .Field("TalkTo", &DialogNode::TalkTo)
        .Field("Links", &DialogNode::Links, Xml::Element{});
}

int DialogNode::DialogId() const {
    // The link to the dialog is weak: a line whose dialog was never set or is gone reports id 0,
    // and its name becomes, for example, "D0N7".
    const std::shared_ptr<Praxim::Dialog> owner = GetDialog();
    return owner ? owner->Id : 0;
}

std::string DialogNode::GetName() const {
    return fmt::format("D{}N{}", DialogId(), Id);
}

std::string DialogNode::GetAudioFilename() const {
    return AudioFileLink.empty() ? fmt::format("D{}F{}", DialogId(), Id) : AudioFileLink;
}

// The pointer leads into the shared list of entries, so it is valid only while that list lives and
// is not changed.
const LanguageSpecification* DialogNode::GetLanguageSpecification() const {
    const std::vector<LanguageSpecification>& entries = *LanguageSpecifications;
    const std::string language = App::State::Language();
    const auto current = std::ranges::find(entries, language, &LanguageSpecification::Language);
    // An entry with an empty phrase counts as not translated. The fallback entry below gets no
    // such test and is returned even when its phrase is empty.
    if (current != entries.end() && !current->Phrase.empty()) return &*current;
    const auto fallback = std::ranges::find(entries, App::Config::FallbackLanguage(), &LanguageSpecification::Language);
    return fallback != entries.end() ? &*fallback : nullptr;
}

std::string DialogNode::GetPhrase() const {
    const LanguageSpecification* entry = GetLanguageSpecification();
    return entry ? entry->Phrase : std::string();
}

std::string DialogNode::GetFeedback() const {
    // Feedback comes from the same entry as the phrase. When the current language has feedback but
    // no phrase, the fallback language's feedback is given, so the two texts never differ in
    // language.
    const LanguageSpecification* entry = GetLanguageSpecification();
    return entry ? entry->Feedback : std::string();
}

bool DialogNode::HasTag(std::string_view t, bool caseSensitive) const {
    return std::ranges::any_of(Tags, [&](const DialogTag& tag) {
        // The whole name must match. Ignoring case covers ASCII letters only, so accented letters
        // must be the same in both.
        return caseSensitive ? tag.Name == t : Strings::EqualsIgnoringAsciiCase(tag.Name, t);
    });
}

bool DialogNode::HasTagStartingWith(std::string_view t, bool caseSensitive) const {
    // With case ignored, "skip" matches a tag "SkipIntro". An empty t matches any tag, but a line
    // without tags still gives false.
    return std::ranges::any_of(Tags, [&](const DialogTag& tag) {
        return tag.Name.size() >= t.size() &&
               (caseSensitive ? tag.Name.starts_with(t)
                              : Strings::EqualsIgnoringAsciiCase(std::string_view(tag.Name).substr(0, t.size()), t));
    });
}

void Dialog::Describe(TypeBuilder<Dialog>& type) {
    // BaseWeight, Weight and TimesStartedCount are left out, so they are not part of the stored
    // dialog.
    type.Field("ResourceId", &Dialog::ResourceId)
        .Field("Id", &Dialog::Id, Xml::Attribute{"id"})
        .Field("Name", &Dialog::Name)
        .Field("Description", &Dialog::Description)
        .Field("NPCs", &Dialog::NPCs, Xml::Item<DialogNPC>("NPC"))
        .Field("Requirement", &Dialog::Requirement)
        .Field("Roots", &Dialog::Roots)
        .Field("Meta", &Dialog::Meta)
        .Field("Category", &Dialog::Category);
}

std::vector<std::shared_ptr<DialogNode>> Dialog::GetAllNodes() const {
    std::vector<std::shared_ptr<DialogNode>> all;
    std::unordered_set<const DialogNode*> seen;
    const auto visit = [&](const auto& self, const std::shared_ptr<DialogNode>& node) -> void {
        // Lines are told apart by address, not by id, because ids may repeat between dialogs.
        // Stopping at a seen line also ends the walk when links form a circle. If A has children B
        // and C, which both lead to D, the order is A, B, D, C.
        if (!node || !seen.insert(node.get()).second) return;
        all.push_back(node);
        for (const std::shared_ptr<DialogNode>& child : node->Children) self(self, child);
    };
    for (const std::shared_ptr<DialogNode>& root : Roots) visit(visit, root);
    return all;
}

std::shared_ptr<DialogNode> Dialog::GetNodeForId(int nodeId, bool includeExternalTreelinks) const {
    for (const std::shared_ptr<DialogNode>& node : GetAllNodes()) {
        // Without external links, a line must also belong to this dialog, since a linked line may
        // carry the same id. With them, the first match in walk order wins, whichever dialog it is
        // from.
        if (node->Id == nodeId && (includeExternalTreelinks || node->GetDialog().get() == this)) return node;
    }
    return nullptr;
}

std::shared_ptr<DialogNode> Dialog::GetParent(const DialogNode& node) const {
    // Searches the children lists, so it works without ResolveFamily. For a line under several
    // parents it gives the first in walk order, and for a root that no line leads to it gives
    // null.
    for (const std::shared_ptr<DialogNode>& candidate : GetAllNodes()) {
        if (std::ranges::any_of(candidate->Children, [&](const auto& child) { return child.get() == &node; })) {
            return candidate;
        }
    }
    return nullptr;
}

void Dialog::ResolveFamily() {
    const auto siblingsOf = [](const std::vector<std::shared_ptr<DialogNode>>& family, const DialogNode& node) {
        std::vector<std::weak_ptr<DialogNode>> others;
        for (const std::shared_ptr<DialogNode>& member : family) {
            if (member.get() != &node) others.push_back(member);
        }
        return others;
    };
    std::unordered_set<const DialogNode*> seen;
    const auto resolve = [&](const auto& self, const std::shared_ptr<DialogNode>& parent) -> void {
        // Ends the descent at a line already resolved, which a link back would otherwise repeat
        // without end.
        if (!seen.insert(parent.get()).second) return;
        for (const std::shared_ptr<DialogNode>& child : parent->Children) {
            // Set for each parent met, even when the child itself was resolved before, so the last
            // parent visited wins: with D under both B and C, D keeps C and C's other children. A
            // line shared between dialogs likewise keeps the family from the dialog resolved last.
            // The links are weak, so that parent and child do not keep each other alive.
            child->Parent = parent;
            child->Siblings = siblingsOf(parent->Children, *child);
            self(self, child);
        }
    };
    for (const std::shared_ptr<DialogNode>& root : Roots) {
        // Roots are siblings of one another. They get no parent here unless some line leads back
        // to them.
        root->Siblings = siblingsOf(Roots, *root);
        resolve(resolve, root);
    }
}

int Dialog::GetMaxScore(std::string_view scoreName) const {
    // Levels count from 0 to 20, which allows 21 lines on a path.
    constexpr int longest = 20;
    // Links can lead back to a line before, so each line is worked out once for each level it is met at.
    std::map<std::pair<const DialogNode*, int>, std::optional<int>> known;
    const auto best = [&](const auto& self, const DialogNode& node, int level) -> std::optional<int> {
        if (level > longest) return std::nullopt;
        const auto key = std::pair(&node, level);
        if (const auto found = known.find(key); found != known.end()) return found->second;
        const auto score = std::ranges::find(node.Scores, scoreName, &DialogScore::Name);
        const int own = score != node.Scores.end() ? score->Value : 0;
        std::optional<int> result;
        if (node.Children.empty()) result = own;
        for (const std::shared_ptr<DialogNode>& child : node.Children) {
            if (const std::optional<int> rest = self(self, *child, level + 1))
                result = std::max(result.value_or(*rest + own), *rest + own);
        }
        return known[key] = result;
    };
    int most = 0;
    // Starting from 0 hides negative totals, and roots without a leaf in reach count as 0.
    for (const std::shared_ptr<DialogNode>& root : Roots) most = std::max(most, best(best, *root, 0).value_or(0));
    return most;
}

std::vector<std::string> Dialog::Categories() const {
    std::vector<std::string> names;
    // Each piece is copied into its own string, so the result does not depend on Category
    // afterwards. "Shop; Street,Bank" gives "Shop", "Street" and "Bank".
    for (const std::string_view piece : Strings::Words(Category, ";,")) names.emplace_back(Strings::Trim(piece));
    return names;
}

bool DialogNodeUtils::HasChildren(const DialogNode* node) {
    // Null is accepted and counts as having no children.
    return node && !node->Children.empty();
}

namespace {

/// The deepest descendant and how far below it lies; among equally deep ones, the last in child order. A link back
/// to a line on the way is not followed, and each line is worked out once.
using Deepest = std::pair<const DialogNode*, int>;

Deepest DeepestBelow(const DialogNode& node, std::unordered_set<const DialogNode*>& onPath,
                     std::map<const DialogNode*, Deepest>& known) {
    if (const auto found = known.find(&node); found != known.end()) return found->second;
    // A line with no child to follow is its own deepest descendant, at depth 0.
    Deepest deepest{&node, 0};
    onPath.insert(&node);
    for (const std::shared_ptr<DialogNode>& child : node.Children) {
        if (onPath.contains(child.get())) continue;
        const Deepest below = DeepestBelow(*child, onPath, known);
        // Equal depth replaces the earlier find, which makes the last child win: of two leaves,
        // the first gives depth 1 and the second, also 1, takes its place.
        if (below.second + 1 >= deepest.second) deepest = {below.first, below.second + 1};
    }
    // Only lines between the start and the current one may be in the set. If this one stayed,
    // another branch that leads to it would skip it as if it were a link back.
    onPath.erase(&node);
    return known[&node] = deepest;
}

Deepest DeepestOf(const DialogNode& node) {
    // Both collections live for one query, so a change to the tree is seen by the next call.
    std::unordered_set<const DialogNode*> onPath;
    std::map<const DialogNode*, Deepest> known;
    return DeepestBelow(node, onPath, known);
}

}  // namespace

int DialogNodeUtils::DecendantsDepth(const DialogNode& node) {
    return DeepestOf(node).second;
}

const DialogNode& DialogNodeUtils::LastDescendant(const DialogNode& node) {
    // For a leaf this is the line passed in. The reference is good only as long as the tree that
    // owns the line.
    return *DeepestOf(node).first;
}

std::vector<ScoringDefinition> DialogNodeUtils::GetScoringDefinitions(const DialogNode& node) {
    std::vector<ScoringDefinition> definitions;
    // Gives one definition for each entry of Scores, in order and with repeats; the names in
    // ScoreDefinitions are not used.
    for (const DialogScore& score : node.Scores) definitions.push_back(ScoringDefinition::Get(score.Name));
    return definitions;
}

void DialogSettings::Describe(TypeBuilder<DialogSettings>& type) {
    type.Base<SettingsAsset>()
        .Field("HandleScores", &DialogSettings::HandleScores)
        .Field("AutoProgessPlayerDialog", &DialogSettings::AutoProgessPlayerDialog)
        .Field("MinimumNPCDialogBoxDisplayWaitTime", &DialogSettings::MinimumNPCDialogBoxDisplayWaitTime)
        .Field("UseLegacyScores", &DialogSettings::UseLegacyScores);
}

void DialogCameraSettings::Describe(TypeBuilder<DialogCameraSettings>& type) {
    type.Base<SettingsAsset>()
        .Field("ZoomInDuringDialog", &DialogCameraSettings::ZoomInDuringDialog)
        .Field("TalkZoomDistance", &DialogCameraSettings::TalkZoomDistance)
        .Field("UseCustomCameraPosition", &DialogCameraSettings::UseCustomCameraPosition)
        .Field("NPCDialogOffset", &DialogCameraSettings::NPCDialogOffset);
}

void DialogAnalyticsSettings::Describe(TypeBuilder<DialogAnalyticsSettings>& type) {
    type.Base<SettingsAsset>().Field("TrackDialogNodeSelection", &DialogAnalyticsSettings::TrackDialogNodeSelection);
}

}  // namespace Praxim
