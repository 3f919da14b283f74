/*
 * Reads an XML document of behaviour kernels with pugixml, checks it as a whole and builds kernels
 * from it on demand. The constructor parses the text, bounds the nesting, then builds and checks
 * each kernel once, keeping only its name; Make later builds a new kernel from the same tree.
 * Build looks up element names in factory tables and hands each new object a NodeFields, whose
 * list methods make and read the nested objects in turn. Every refusal is a
 * KernelDocumentException that carries a line number. Check relies on built objects standing in
 * the same order as their elements, so both must be walked alike.
 */
#include "framework/characters/behaviour/KernelDocument.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <set>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/core/Logger.h"
#include "engine/core/Strings.h"
#include "framework/characters/behaviour/AIConditions.h"
#include "framework/characters/behaviour/AIDisplayTasks.h"
#include "framework/characters/behaviour/AIEvents.h"
#include "framework/characters/behaviour/AIKernel.h"
#include "framework/characters/behaviour/AITasks.h"
#include "framework/characters/behaviour/KernelFields.h"

namespace Praxim {
namespace {

/// Deeper than any kernel needs, and shallow enough for the reader's own recursion.
constexpr int MaxElementDepth = 48;
/// Event states inside event states.
constexpr int MaxEventStateDepth = 16;

// Maps an element name to a function that makes an empty object of the matching class. The
// transparent std::less<> lets find take a string_view without building a std::string first.
template <class Base>
using Factories = std::map<std::string, std::function<std::unique_ptr<Base>()>, std::less<>>;

// T must derive from Base and need no constructor arguments. As emplace keeps an existing entry,
// registering a name twice leaves the first class in place without any error.
template <class Base, class T>
void Add(Factories<Base>& factories, std::string name) {
    factories.emplace(std::move(name), [] { return std::make_unique<T>(); });
}

// Tasks and events share this table because both can stand in a sequence. It is filled on the
// first call and then kept, and a class that is not entered here is refused as unknown wherever a
// document uses it.
const Factories<AISequenceItem>& ItemFactories() {
    static const Factories<AISequenceItem> factories = [] {
        Factories<AISequenceItem> f;
        Add<AISequenceItem, AITaskAddTag>(f, "AITaskAddTag");
        Add<AISequenceItem, AITaskCallback>(f, "AITaskCallback");
        Add<AISequenceItem, AITaskAddToMinimap>(f, "AITaskAddToMinimap");
        Add<AISequenceItem, AITaskChangeMousePointer>(f, "AITaskChangeMousePointer");
        Add<AISequenceItem, AITaskDisableDialog>(f, "AITaskDisableDialog");
        Add<AISequenceItem, AITaskEnableDialog>(f, "AITaskEnableDialog");
        Add<AISequenceItem, AITaskEnterQueueAtNode>(f, "AITaskEnterQueueAtNode");
        Add<AISequenceItem, AITaskExitQueueFromNode>(f, "AITaskExitQueueFromNode");
        Add<AISequenceItem, AITaskFireEvent>(f, "AITaskFireEvent");
        Add<AISequenceItem, AITaskFireGlobalEvent>(f, "AITaskFireGlobalEvent");
        Add<AISequenceItem, AITaskIdle>(f, "AITaskIdle");
        Add<AISequenceItem, AITaskManipulateProperty>(f, "AITaskManipulateProperty");
        Add<AISequenceItem, AITaskModifyMindset>(f, "AITaskModifyMindset");
        Add<AISequenceItem, AITaskModifyScore>(f, "AITaskModifyScore");
        Add<AISequenceItem, AITaskMoveToTarget>(f, "AITaskMoveToTarget");
        Add<AISequenceItem, AITaskPopMousePointer>(f, "AITaskPopMousePointer");
        Add<AISequenceItem, AITaskPushMousePointer>(f, "AITaskPushMousePointer");
        Add<AISequenceItem, AITaskRemoveFromMinimap>(f, "AITaskRemoveFromMinimap");
        Add<AISequenceItem, AITaskRemoveTag>(f, "AITaskRemoveTag");
        Add<AISequenceItem, AITaskSendMessage>(f, "AITaskSendMessage");
        Add<AISequenceItem, AITaskSetActive>(f, "AITaskSetActive");
        // This name and the next make the same class, so the element name is not kept in the type
        // of the object.
        Add<AISequenceItem, AITaskAccepted>(f, "AITaskSetAnimatorBool");
        Add<AISequenceItem, AITaskAccepted>(f, "AITaskSetAnimatorFloat");
        Add<AISequenceItem, AITaskSetCharacterIcon>(f, "AITaskSetCharacterIcon");
        Add<AISequenceItem, AITaskSetNavigationTarget>(f, "AITaskSetNavigationTarget");
        Add<AISequenceItem, AITaskSetProperty>(f, "AITaskSetProperty");
        Add<AISequenceItem, AITaskShowInfo>(f, "AITaskShowInfo");
        Add<AISequenceItem, AITaskShowCombatText>(f, "AITaskShowCombatText");
        Add<AISequenceItem, AITaskStartDialog>(f, "AITaskStartDialog");
        Add<AISequenceItem, AITaskStartEventTimer>(f, "AITaskStartEventTimer");
        Add<AISequenceItem, AITaskStartLookAt>(f, "AITaskStartLookAt");
        Add<AISequenceItem, AITaskStopEventTimer>(f, "AITaskStopEventTimer");
        Add<AISequenceItem, AITaskStopLookAt>(f, "AITaskStopLookAt");
        Add<AISequenceItem, AITaskStopOtherStates>(f, "AITaskStopOtherStates");
        Add<AISequenceItem, AITaskTODO>(f, "AITaskTODO");
        Add<AISequenceItem, AITaskWait>(f, "AITaskWait");
        Add<AISequenceItem, AITaskWaitForYield>(f, "AITaskWaitForYield");
        Add<AISequenceItem, AITaskYield>(f, "AITaskYield");
        // Event entries start here. Their names must begin with "AIEvent" and their classes must
        // derive from AIEvent, because NodeFields::Events tests that prefix and then casts without
        // a further check.
        Add<AISequenceItem, AIEventCallback>(f, "AIEventCallback");
        Add<AISequenceItem, AIEventCustomEvent>(f, "AIEventCustomEvent");
        Add<AISequenceItem, AIEventHasTag>(f, "AIEventHasTag");
        Add<AISequenceItem, AIEventIsMouseOver>(f, "AIEventIsMouseOver");
        Add<AISequenceItem, AIEventMouseEnter>(f, "AIEventMouseEnter");
        Add<AISequenceItem, AIEventMouseLeave>(f, "AIEventMouseLeave");
        Add<AISequenceItem, AIEventMouseDown>(f, "AIEventMouseDown");
        Add<AISequenceItem, AIEventMouseUp>(f, "AIEventMouseUp");
        Add<AISequenceItem, AIEventPlayerInConversation>(f, "AIEventPlayerInConversation");
        Add<AISequenceItem, AIEventPlayerHasTag>(f, "AIEventPlayerHasTag");
        Add<AISequenceItem, AIEventPlayerCanInteract>(f, "AIEventPlayerCanInteract");
        Add<AISequenceItem, AIEventProperty>(f, "AIEventProperty");
        Add<AISequenceItem, AIEventTouchTap>(f, "AIEventTouchTap");
        Add<AISequenceItem, AIEventAnd>(f, "AIEventAnd");
        Add<AISequenceItem, AIEventOr>(f, "AIEventOr");
        return f;
    }();
    return factories;
}

// Conditions are registered as states, so they stand in AllStates beside plain states, have ids,
// and can be the target of an exit.
const Factories<AIState>& StateFactories() {
    static const Factories<AIState> factories = [] {
        Factories<AIState> f;
        Add<AIState, AIState>(f, "AIState");
        Add<AIState, AIEventState>(f, "AIEventState");
        Add<AIState, AIConditionDistance>(f, "AIConditionDistance");
        Add<AIState, AIConditionRandom>(f, "AIConditionRandom");
        Add<AIState, AIConditionAnd>(f, "AIConditionAnd");
        Add<AIState, AIConditionOr>(f, "AIConditionOr");
        Add<AIState, AIConditionTag>(f, "AIConditionTag");
        Add<AIState, AIConditionProperty>(f, "AIConditionProperty");
        Add<AIState, AIConditionPlayerInConversation>(f, "AIConditionPlayerInConversation");
        Add<AIState, AIConditionPlayerCanInteract>(f, "AIConditionPlayerCanInteract");
        return f;
    }();
    return factories;
}

// The base class is itself a usable exit, so it is registered beside the two classes for events
// and conditions.
const Factories<AIStateExit>& ExitFactories() {
    static const Factories<AIStateExit> factories = [] {
        Factories<AIStateExit> f;
        Add<AIStateExit, AIStateExit>(f, "AIStateExit");
        Add<AIStateExit, AIStateExitEvent>(f, "AIStateExitEvent");
        Add<AIStateExit, AIStateExitCondition>(f, "AIStateExitCondition");
        return f;
    }();
    return factories;
}

/// How many exits each condition needs.
int ExitsNeeded(std::string_view state) {
    // Tested before the prefix rule below, which these two names also match and which would ask
    // for only one exit.
    if (state == "AIConditionPlayerInConversation" || state == "AIConditionPlayerCanInteract") return 2;
    // AIConditionOr gives 1, for example, while AIConditionAnd, AIState and AIEventState give 0
    // and may have no exits at all.
    if (state.starts_with("AICondition") && state != "AIConditionAnd") return 1;
    return 0;
}

}  // namespace

// Defined here so that the header does not need pugixml. The document holds it by pointer, so its
// address, and with it the tree and text, stays put when a KernelDocument is moved.
struct KernelDocument::Parsed {
    // The text as it was passed in, kept after parsing because line numbers are found by counting
    // its newlines.
    std::string text;
    pugi::xml_document document;
    std::string name;

    int LineOf(const pugi::xml_node& node) const {
        const ptrdiff_t offset = std::max<ptrdiff_t>(node.offset_debug(), 0);
        const auto end = text.begin() + std::min<ptrdiff_t>(offset, static_cast<ptrdiff_t>(text.size()));
        return static_cast<int>(std::count(text.begin(), end, '\n')) + 1;
    }

    // Never returns, and callers depend on that: they use a factory or a value right after the
    // test that would have failed, with no return in between.
    [[noreturn]] void Fail(const pugi::xml_node& node, const std::string& message) const {
        throw KernelDocumentException(fmt::format("Kernel document \"{}\", line {}: {}", name, LineOf(node), message));
    }
};

namespace {

// Gives one element to the Read of one object. It is made on the stack for that call and refers to
// the Parsed it was given, so an object must not keep it after Read.
class NodeFields final : public KernelFields {
public:
    NodeFields(const KernelDocument::Parsed& document, pugi::xml_node node, int depth)
        : document(document), node(node), depth(depth) {}

    // Takes the text untrimmed. An element that is present but empty sets an empty string, while
    // one that is missing leaves the value alone.
    void Text(std::string_view name, std::string& value) override {
        if (const pugi::xml_node child = Child(name)) value = child.text().get();
    }

    void Int(std::string_view name, int& value) override {
        if (const pugi::xml_node child = Child(name)) value = ReadInt(child);
    }

    void Float(std::string_view name, float& value) override {
        const pugi::xml_node child = Child(name);
        if (!child) return;
        // Held apart from the member until it is known to be a number, so a refused text never
        // changes the value.
        const std::optional<float> number = ReadInvariantFloat(child.text().get());
        if (!number)
            document.Fail(child, fmt::format("{} \"{}\" is not a number in the invariant notation, such as 1.5", name,
                                             child.text().get()));
        value = *number;
    }

    void Bool(std::string_view name, bool& value) override {
        const pugi::xml_node child = Child(name);
        if (!child) return;
        // Surrounding white space is ignored but case is not: " 1 " reads as true, while "True" is
        // refused.
        const std::string_view text = Strings::Trim(child.text().get());
        if (text == "true" || text == "1") {
            value = true;
        } else if (text == "false" || text == "0") {
            value = false;
        } else {
            // An element that is present but empty ends up here too; only a missing one keeps the
            // default.
            document.Fail(child, fmt::format("{} \"{}\" is neither true nor false", name, text));
        }
    }

    // Appends to the list without clearing it first. A missing list element gives a null node,
    // which has no children, so nothing is added; children with a name other than the item's are
    // passed over without an error.
    void IntList(std::string_view name, std::string_view item, std::vector<int>& values) override {
        for (const pugi::xml_node child : Child(name).children())
            if (child.type() == pugi::node_element && child.name() == item) values.push_back(ReadInt(child));
    }

    // Keeps the order of the document, which is both the order of the sequence and what Check uses
    // to match items with elements.
    void Items(std::string_view name, std::vector<std::unique_ptr<AISequenceItem>>& items) override {
        for (const pugi::xml_node child : Elements(name)) {
            const auto factory = ItemFactories().find(std::string_view(child.name()));
            if (factory == ItemFactories().end())
                document.Fail(child, fmt::format("unknown task or event \"{}\" in {}", child.name(), name));
            // The list owns the object before Read runs, so nothing leaks if Read throws. Read can
            // come back into this class for nested lists, a recursion that stays bounded because
            // the constructor has limited the depth of the elements beforehand.
            items.push_back(factory->second());
            NodeFields fields(document, child, depth + 1);
            items.back()->Read(fields);
        }
    }

    // Works as Items does, with one exit for each child element and in the same order, so an index
    // into the exits is also an index into their elements.
    void Exits(std::string_view name, std::vector<std::unique_ptr<AIStateExit>>& exits) override {
        for (const pugi::xml_node child : Elements(name)) {
            const auto factory = ExitFactories().find(std::string_view(child.name()));
            if (factory == ExitFactories().end())
                document.Fail(child, fmt::format("unknown exit \"{}\"", child.name()));
            exits.push_back(factory->second());
            NodeFields fields(document, child, depth + 1);
            exits.back()->Read(fields);
        }
    }

    // Here the class comes from an attribute and not from the element name, as in an AIEvent
    // element whose xsi:type is AIEventHasTag.
    void Events(std::string_view name, std::vector<std::unique_ptr<AIEvent>>& events) override {
        for (const pugi::xml_node child : Elements(name)) {
            if (std::string_view(child.name()) != "AIEvent")
                document.Fail(child,
                              fmt::format("a member of {} is an AIEvent element, not \"{}\"", name, child.name()));
            // pugixml does not resolve namespaces, so the attribute is matched by its literal
            // name, prefix included. A missing one gives empty text, which is refused below.
            const std::string_view type = child.attribute("xsi:type").value();
            const auto factory = ItemFactories().find(type);
            // The table also holds tasks, so being found is not enough: AITaskWait is a known name
            // but fails the prefix test.
            if (type.empty() || factory == ItemFactories().end() || !type.starts_with("AIEvent"))
                document.Fail(child, fmt::format("unknown event type \"{}\"", type));
            std::unique_ptr<AISequenceItem> item = factory->second();
            NodeFields fields(document, child, depth + 1);
            item->Read(fields);
            // The cast is valid because of the prefix test above. Ownership passes from item to
            // the list.
            events.emplace_back(static_cast<AIEvent*>(item.release()));
        }
    }

    [[noreturn]] void Fail(const std::string& message) override { document.Fail(node, message); }

private:
    // pugixml wants a null-terminated name, which a string_view does not promise, hence the copy.
    // Only the first child of that name is found, and a null node, which tests as false, stands
    // for none.
    pugi::xml_node Child(std::string_view name) const { return node.child(std::string(name).c_str()); }

    // Leaves out text between elements, so that positions in the result count elements alone.
    std::vector<pugi::xml_node> Elements(std::string_view name) const {
        std::vector<pugi::xml_node> elements;
        for (const pugi::xml_node child : Child(name).children())
            if (child.type() == pugi::node_element) elements.push_back(child);
        return elements;
    }

    int ReadInt(const pugi::xml_node& child) const {
        const std::string_view text = Strings::Trim(child.text().get());
        int value = 0;
        // from_chars ignores the locale and stops at the first character that does not fit.
        // Comparing end with the end of the text is therefore what refuses "3.5", where it stops
        // after the 3; a number too large for int sets error instead.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size())
            document.Fail(child, fmt::format("{} \"{}\" is not a whole number", child.name(), text));
        return value;
    }

    // A reference, so the Parsed has to outlive this object.
    const KernelDocument::Parsed& document;
    pugi::xml_node node;
    int depth;
};

// Makes a kernel without looking at whether its parts fit together: ids stay plain numbers here,
// and Check is what compares them with the states. A missing Name gives an empty name.
std::unique_ptr<AIKernel> Build(const KernelDocument::Parsed& document, const pugi::xml_node& kernelNode) {
    auto kernel = std::make_unique<AIKernel>();
    kernel->Name = kernelNode.child("Name").text().get();
    for (const pugi::xml_node child : kernelNode.child("AllStates").children()) {
        if (child.type() != pugi::node_element) continue;
        const auto factory = StateFactories().find(std::string_view(child.name()));
        if (factory == StateFactories().end()) document.Fail(child, fmt::format("unknown state \"{}\"", child.name()));
        // One state is added for each element, in order, which lets Check pair the state at an
        // index with the element at that index.
        kernel->AllStates.push_back(factory->second());
        NodeFields fields(document, child, 0);
        kernel->AllStates.back()->Read(fields);
    }
    return kernel;
}

/// Refuses what would fail at run time, with the line of the element at fault.
void Check(const KernelDocument::Parsed& document, const pugi::xml_node& kernelNode, const AIKernel& kernel) {
    const pugi::xml_node statesNode = kernelNode.child("AllStates");
    // Runs parallel to kernel.AllStates. It has to skip the same nodes that Build skips, or errors
    // would point to the wrong line.
    std::vector<pugi::xml_node> stateNodes;
    for (const pugi::xml_node child : statesNode.children())
        if (child.type() == pugi::node_element) stateNodes.push_back(child);

    const auto stateOf = [&](int id) { return kernel.GetState(id); };
    // Which event states each state's sequence starts, for the cycle check.
    std::map<const AIState*, std::vector<const AIState*>> starts;

    for (size_t i = 0; i < kernel.AllStates.size(); ++i) {
        const AIState& state = *kernel.AllStates[i];
        const pugi::xml_node node = stateNodes[i];
        // Goes by the element name, not by the class. An AIConditionPlayerInConversation with a
        // single exit, for example, is refused because it needs 2.
        const int needed = ExitsNeeded(node.name());
        if (static_cast<int>(state.Exits.size()) < needed)
            document.Fail(node, fmt::format("{} {} needs at least {} exit{}", node.name(), state.Id, needed,
                                            needed > 1 ? "s" : ""));

        // Runs parallel to state.Exits, as long as the state reads them from its Exits element
        // through NodeFields::Exits.
        std::vector<pugi::xml_node> exitNodes;
        for (const pugi::xml_node child : node.child("Exits").children())
            if (child.type() == pugi::node_element) exitNodes.push_back(child);
        // Only ids from 0 up have to name a state; a negative id is accepted without a lookup.
        for (size_t e = 0; e < state.Exits.size(); ++e)
            for (const int id : state.Exits[e]->StateIds)
                if (id >= 0 && !stateOf(id))
                    document.Fail(exitNodes[e], fmt::format("exit \"{}\" of state {} leads to state {}, which the "
                                                            "kernel \"{}\" does not have",
                                                            state.Exits[e]->Name, state.Id, id, kernel.Name));

        std::vector<pugi::xml_node> itemNodes;
        for (const pugi::xml_node child : node.child("Sequence").children())
            if (child.type() == pugi::node_element) itemNodes.push_back(child);
        for (size_t s = 0; s < state.Sequence.size(); ++s) {
            if (!state.Sequence[s]->IsEvent()) continue;
            // Valid because IsEvent has just been tested.
            const auto& event = static_cast<const AIEvent&>(*state.Sequence[s]);
            // Looks for a task anywhere after the event, not just next to it: event, event, task
            // passes for both events, while task, event is refused. Starting at the event itself
            // does no harm, as it is not a task.
            if (std::none_of(state.Sequence.begin() + static_cast<ptrdiff_t>(s), state.Sequence.end(),
                             [](const auto& item) { return !item->IsEvent(); }))
                document.Fail(itemNodes[s], fmt::format("event \"{}\" ends the sequence of state {}: an event is "
                                                        "watched while the task after it runs",
                                                        itemNodes[s].name(), state.Id));
            // A negative id starts no state, so there is nothing to look up and no link for the
            // cycle check.
            if (event.StateId < 0) continue;
            const AIState* target = stateOf(event.StateId);
            if (!target)
                document.Fail(itemNodes[s], fmt::format("event \"{}\" of state {} starts state {}, which the kernel "
                                                        "\"{}\" does not have",
                                                        itemNodes[s].name(), state.Id, event.StateId, kernel.Name));
            // An ordinary state or a condition that is no AIEventState may be the target of an
            // exit, but not of an event.
            if (!dynamic_cast<const AIEventState*>(target))
                document.Fail(itemNodes[s], fmt::format("event \"{}\" of state {} starts state {}, which is not an "
                                                        "AIEventState",
                                                        itemNodes[s].name(), state.Id, event.StateId));
            // Reached only after both tests, so every link in the map leads to an existing event
            // state.
            starts[&state].push_back(target);
        }
    }

    // An event state that starts itself, directly or through others, would run inside itself without end.
    std::map<const AIState*, int> mark;  // 1 on the path, 2 done
    // Walks the links depth first, and meeting a state that is still on the current path means a
    // cycle. If state 3 starts 5 and 5 starts 3, the walk marks 3, then 5, then finds 3 marked 1
    // and refuses it. It is a std::function captured by reference so that the lambda can call
    // itself.
    std::function<void(const AIState*, int)> visit = [&](const AIState* state, int depth) {
        mark[state] = 1;
        // Indexing adds an empty list for a state that starts nothing. The nested visits do this
        // while this loop is running, which is fine because std::map keeps references to its
        // elements valid on insertion; a container that moves its elements would break the loop.
        for (const AIState* next : starts[state]) {
            // Finds the position of the started state, which is also the position of its element,
            // so that an error can give its line.
            const size_t index = static_cast<size_t>(
                std::ranges::find_if(kernel.AllStates, [&](const auto& s) { return s.get() == next; }) -
                kernel.AllStates.begin());
            if (mark[next] == 1)
                document.Fail(stateNodes[index],
                              fmt::format("event state {} starts itself through its events", next->Id));
            // Depth counts the links followed from where this walk began: the sixteenth passes and
            // a seventeenth is refused.
            if (depth + 1 > MaxEventStateDepth)
                document.Fail(stateNodes[index], fmt::format("event states nest deeper than {}", MaxEventStateDepth));
            if (mark[next] == 0) visit(next, depth + 1);
        }
        // Set only after everything below has been walked. A state that two others start is then
        // met as done, which is no cycle, and is not walked again.
        mark[state] = 2;
    };
    // Begins at every state not yet reached, so a cycle is found even if no earlier state leads to
    // it.
    for (const auto& state : kernel.AllStates)
        if (mark[state.get()] == 0) visit(state.get(), 0);
}

}  // namespace

KernelDocument::KernelDocument(std::string_view text, std::string documentName)
    : parsed(std::make_unique<Parsed>()), name(std::move(documentName)) {
    // Set before the first check, because Parsed::Fail puts this name in its messages.
    parsed->name = name;
    parsed->text = std::string(text);
    // load_buffer parses a copy of its own, so parsed->text stays as it was for counting lines.
    const pugi::xml_parse_result result =
        parsed->document.load_buffer(parsed->text.data(), parsed->text.size(), pugi::parse_default);
    if (!result) {
        // A failed parse has no node to ask for a line, so it is counted from the parser's offset,
        // held within the text.
        const auto end = parsed->text.begin() + std::min<ptrdiff_t>(result.offset, parsed->text.size());
        throw KernelDocumentException(fmt::format("Kernel document \"{}\", line {}: {}", name,
                                                  std::count(parsed->text.begin(), end, '\n') + 1,
                                                  result.description()));
    }
    const pugi::xml_node root = parsed->document.document_element();
    if (std::string_view(root.name()) != "Kernels") parsed->Fail(root, "the root element is not Kernels");

    // Without recursion, so that no depth of nesting can exhaust the stack.
    std::vector<std::pair<pugi::xml_node, int>> pending{{root, 1}};
    // Uses a list of its own as the stack. This must come before Build, whose nested Read calls
    // recurse as deep as the elements do and count on the limit.
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        // The root counts as 1, so 48 levels pass and an element at level 49 is refused.
        if (depth > MaxElementDepth) parsed->Fail(node, fmt::format("elements nest deeper than {}", MaxElementDepth));
        for (const pugi::xml_node child : node.children())
            if (child.type() == pugi::node_element) pending.emplace_back(child, depth + 1);
    }

    for (const pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::string_view(child.name()) != "AIKernel")
            parsed->Fail(child, fmt::format("unknown element \"{}\" among the kernels", child.name()));
        // Built only to be checked, and dropped at the end of the pass. An exception from here or
        // from Check leaves the constructor, so a document with one bad kernel yields no
        // KernelDocument at all.
        const std::unique_ptr<AIKernel> kernel = Build(*parsed, child);
        Check(*parsed, child, *kernel);
        // Keeps document order and repeated names; for a repeated name, Make reaches only the
        // first kernel.
        kernelNames.push_back(kernel->Name);
    }
}

// Defaulted here and not in the header, because unique_ptr needs the complete Parsed to destroy
// it.
KernelDocument::~KernelDocument() = default;
// Leaves the source without its Parsed, so Make must not be called on a document that has been
// moved from.
KernelDocument::KernelDocument(KernelDocument&&) noexcept = default;

// Repeats no check, since the constructor has already passed this same tree. Names must match
// exactly, including case and white space, and each call makes a separate kernel that the caller
// owns.
std::unique_ptr<AIKernel> KernelDocument::Make(std::string_view kernelName) const {
    for (const pugi::xml_node child : parsed->document.document_element().children("AIKernel"))
        if (kernelName == child.child("Name").text().get()) return Build(*parsed, child);
    return nullptr;
}

}  // namespace Praxim
