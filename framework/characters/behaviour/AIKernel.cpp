/*
 * Loads the kernel document and runs the state machines made from it. LoadKernels parses one
 * document and stores it in the current Engine's state; Get then builds a separate kernel from it
 * by name and resolves its root states. The owner gives that kernel its agent, calls StartKernel
 * once to enter the root states, and calls Tick to advance them. AllStates owns the states, while
 * runningStates only refers to those now active, of which there may be several at once.
 */
#include "framework/characters/behaviour/AIKernel.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/core/Strings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "framework/characters/behaviour/AIAgent.h"
#include "framework/characters/behaviour/KernelDocument.h"
#include "framework/foundation/log/Log.h"
#include "framework/services/config/App.h"

namespace Praxim {
namespace {

struct KernelStore {
    std::optional<KernelDocument> document;
};

KernelStore& Store() {
    return Engine::Current().State<KernelStore>();
}

// Removed from packaged files by exact text match, so such a file should begin with precisely this
// line or with no declaration.
constexpr std::string_view Declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

}  // namespace

void AIKernel::SetAgent(AIAgent& agent) {
    Agent = &agent;
    for (const auto& state : AllStates) state->SetAgent(agent);
}

void AIKernel::StartKernel() {
    Logger::Info(Log::Method(
        this, "StartKernel",
        fmt::format("Name:{} RunningStates:{} IsPaused:{}", Name, runningStates.size(), isPaused ? "True" : "False")));
    // A paused kernel is logged but its states are not entered.
    if (isPaused) return;
    for (const Ref<AIState>& state : runningStates) state->Enter();
}

void AIKernel::Tick() {
    if (isPaused) return;
    // An exclusive state pushes out all others: each of them gets its Exit, and it alone remains.
    // It is neither left nor entered here, and it is ticked in this same pass. Clearing the
    // request makes this happen once.
    if (exclusiveState) {
        for (const Ref<AIState>& state : runningStates)
            if (state != exclusiveState) state->Exit();
        runningStates = {exclusiveState};
        exclusiveState = nullptr;
    }
    toStart.clear();
    for (size_t i = 0; i < runningStates.size();) {
        AIState& state = *runningStates[i];
        // Looked at before the state's Tick, so a change requested during that Tick is carried out
        // on the kernel's next one.
        if (state.WantsStateChange) {
            state.Exit();
            toStart.insert(toStart.end(), state.NextStates.begin(), state.NextStates.end());
            // The next state slides into position i, so i is not raised here; raising it would
            // skip that state for this tick.
            runningStates.erase(runningStates.begin() + static_cast<ptrdiff_t>(i));
        } else {
            state.Tick();
            ++i;
        }
    }
    // New states are entered after the walk, once the states that are leaving have had their Exit,
    // and get their first Tick next time. If Idle leads to Walk while Talk is running, Idle exits,
    // Talk ticks, Walk enters, and the list becomes Talk, Walk.
    for (const Ref<AIState>& state : toStart) {
        state->Enter();
        runningStates.push_back(state);
    }
}

AIState* AIKernel::GetState(int id) const {
    const auto found = std::ranges::find(AllStates, id, [](const auto& state) { return state->Id; });
    // Null when no state has the id; the kernel keeps ownership of the one returned.
    return found != AllStates.end() ? found->get() : nullptr;
}

void AIKernel::ResolveAfterLoading() {
    // A second call would otherwise add the root states to runningStates again, and they would be
    // entered and ticked twice.
    if (isResolved) return;
    isResolved = true;
    for (const auto& state : AllStates) {
        if (state->IsRootState) runningStates.emplace_back(state.get());
        state->ResolveAfterLoading(*this);
    }
}

std::string AIKernel::DescribeRunningStates() const {
    std::string text;
    const auto events = [&](const AIState& state, std::string_view indent) {
        if (state.CurrentSequenceEvents.empty()) return;
        text += fmt::format("\n{}Events:       |", indent);
        for (const Ref<AIEvent>& event : state.CurrentSequenceEvents) text += event->Name + "|";
    };
    // One block per state, such as "Idle [in task Wait]" followed by an indented "Events:" line
    // with the names between bars.
    for (const Ref<AIState>& state : runningStates) {
        text += state->Name + " ";
        if (state->CurrentSequenceTask) text += "[in task " + state->CurrentSequenceTask->Name + "]";
        events(*state, "\t");
        if (!state->CurrentEventStates.empty()) {
            text += "\n\tEvent states: |";
            for (const Ref<AIEventState>& sub : state->CurrentEventStates) {
                text += sub->Name + " [in task ";
                if (sub->CurrentSequenceTask) text += sub->CurrentSequenceTask->Name;
                text += "] |";
                events(*sub, "\t\t");
            }
        }
        text += "\n";
    }
    return text;
}

namespace AIKernels {

Promise InitializeAIKernels(const std::string& text) {
    // Loading runs to its end within this call, so the promise returned is already settled; an
    // exception becomes its rejection instead of reaching the caller.
    try {
        LoadKernels(text);
    } catch (...) {
        return Promise::Rejected(Error::Current());
    }
    return Promise::Resolved();
}

std::string AssemblePackagedDocument() {
    std::string document = std::string(Declaration) + "\n<Kernels>";
    const std::string folder = Strings::ToLowerAscii(App::Info::ModuleName()) + "/kernels";
    for (const std::string& name : Resources::List(folder, ".xml"))
        document += Strings::Replace(Resources::TryReadText(name).value_or(""), Declaration, "");
    return document + "</Kernels>";
}

void LoadKernels(std::string_view text, std::string_view documentName) {
    // Read whole before anything is replaced, so that a broken document leaves the kernels as they were.
    KernelDocument document =
        Strings::Trim(text).empty()
            ? KernelDocument(AssemblePackagedDocument(), Strings::ToLowerAscii(App::Info::ModuleName()) + "/kernels")
            : KernelDocument(text, std::string(documentName));
    Store().document.reset();
    Store().document.emplace(std::move(document));
    Logger::Info(fmt::format("{} kernels loaded", Store().document->KernelNames().size()));
}

std::unique_ptr<AIKernel> Get(std::string_view name) {
    const std::optional<KernelDocument>& document = Store().document;
    if (!document) {
        Logger::Error("AIKernels not loaded");
        return nullptr;
    }
    // Each call makes a new kernel that belongs to the caller, so agents using the same name don't
    // share running states. The result is null, with an error logged, when nothing is loaded or
    // the name is unknown.
    std::unique_ptr<AIKernel> kernel = document->Make(name);
    if (!kernel) {
        Logger::Error("AIKernel not found: " + std::string(name));
        return nullptr;
    }
    kernel->ResolveAfterLoading();
    return kernel;
}

bool Loaded() {
    return Store().document.has_value();
}

std::vector<std::string> Names() {
    // The test comes first because an empty optional must not be dereferenced; before loading, the
    // list is empty.
    return Loaded() ? Store().document->KernelNames() : std::vector<std::string>{};
}

}  // namespace AIKernels
}  // namespace Praxim
