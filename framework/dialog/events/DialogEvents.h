#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/events/bus/EventMessage.h"

/// What happens in a dialog, told on the bus: its start, pause, resume and end, each line processed, the player's
/// alternatives and choice, tags, and each spoken line's beginning. A handler of a base class hears every message
/// derived from it.
namespace Praxim {

class DialogCharacter;
struct Dialog;
struct DialogNode;

/// The parser's own list of the NPCs that take part, which the next dialog's start changes.
using DialogParticipants = std::shared_ptr<std::vector<Ref<DialogCharacter>>>;

struct DialogEvent : EventBus::EventMessage {
    struct DialogCharacterEvent;
    struct Start;
    struct End;
    struct Pause;
    struct Resume;
    struct NpcBeganTalking;
    struct PlayerBeganTalking;
    struct DialogNodeEvent;
    struct NodeProcessing;
    struct NodeTracked;
    struct NodeSelected;
    struct NodeSelectionRequired;

    explicit DialogEvent(std::shared_ptr<Praxim::Dialog> dialog) : Dialog(std::move(dialog)) {}

    std::shared_ptr<Praxim::Dialog> Dialog;
};

struct DialogEvent::DialogCharacterEvent : DialogEvent {
    DialogCharacterEvent(std::shared_ptr<Praxim::Dialog> dialog, Ref<DialogCharacter> currentNpc,
                         DialogParticipants participants)
        : DialogEvent(std::move(dialog)), CurrentNpc(std::move(currentNpc)), ParticipantNpcs(std::move(participants)) {}

    /// May be null.
    Ref<DialogCharacter> CurrentNpc;
    DialogParticipants ParticipantNpcs;
};

struct DialogEvent::Start final : DialogCharacterEvent {
    using DialogCharacterEvent::DialogCharacterEvent;
};
struct DialogEvent::End final : DialogCharacterEvent {
    using DialogCharacterEvent::DialogCharacterEvent;
};
struct DialogEvent::Pause final : DialogCharacterEvent {
    using DialogCharacterEvent::DialogCharacterEvent;
};
struct DialogEvent::Resume final : DialogCharacterEvent {
    using DialogCharacterEvent::DialogCharacterEvent;
};
struct DialogEvent::NpcBeganTalking final : DialogCharacterEvent {
    using DialogCharacterEvent::DialogCharacterEvent;
};
struct DialogEvent::PlayerBeganTalking final : DialogCharacterEvent {
    using DialogCharacterEvent::DialogCharacterEvent;
};

struct DialogEvent::DialogNodeEvent : DialogEvent {
    /// The dialog is the node's own.
    explicit DialogNodeEvent(std::shared_ptr<Praxim::DialogNode> node);

    const std::shared_ptr<Praxim::DialogNode>& DialogNode() const { return dialogNode; }

    std::shared_ptr<Praxim::DialogNode> dialogNode;
};

struct DialogEvent::NodeProcessing final : DialogNodeEvent {
    using DialogNodeEvent::DialogNodeEvent;
};
struct DialogEvent::NodeTracked final : DialogNodeEvent {
    using DialogNodeEvent::DialogNodeEvent;
};

/// From a panel or a question: the player picked the alternative at that position.
struct DialogEvent::NodeSelected final : DialogNodeEvent {
    NodeSelected(std::shared_ptr<Praxim::DialogNode> node, int index)
        : DialogNodeEvent(std::move(node)), Index(index) {}
    int Index;
};

/// A choice is shown: the alternatives that have a phrase, in the order shown.
struct DialogEvent::NodeSelectionRequired final : DialogEvent {
    explicit NodeSelectionRequired(std::vector<std::shared_ptr<Praxim::DialogNode>> alternatives);

    const std::vector<std::shared_ptr<Praxim::DialogNode>>& Alternatives() const { return alternatives; }

    std::vector<std::shared_ptr<Praxim::DialogNode>> alternatives;
};

struct DialogTagEvent : DialogEvent::DialogNodeEvent {
    struct TagAddedToPlayer;
    struct TagRemovedFromPlayer;
    struct TagAddedToNpc;
    struct TagRemovedFromNpc;
    struct CustomTag;
    struct Interaction;

    DialogTagEvent(std::shared_ptr<Praxim::DialogNode> node, std::string tag)
        : DialogNodeEvent(std::move(node)), Tag(std::move(tag)) {}
    std::string Tag;
};

struct DialogTagEvent::TagAddedToPlayer final : DialogTagEvent {
    using DialogTagEvent::DialogTagEvent;
};
struct DialogTagEvent::TagRemovedFromPlayer final : DialogTagEvent {
    using DialogTagEvent::DialogTagEvent;
};
struct DialogTagEvent::TagAddedToNpc final : DialogTagEvent {
    using DialogTagEvent::DialogTagEvent;
};
struct DialogTagEvent::TagRemovedFromNpc final : DialogTagEvent {
    using DialogTagEvent::DialogTagEvent;
};
struct DialogTagEvent::CustomTag final : DialogTagEvent {
    using DialogTagEvent::DialogTagEvent;
};
struct DialogTagEvent::Interaction final : DialogTagEvent {
    using DialogTagEvent::DialogTagEvent;
};

}  // namespace Praxim
