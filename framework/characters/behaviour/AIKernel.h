#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Promise.h"
#include "engine/core/Ref.h"
#include "framework/characters/behaviour/AIState.h"

namespace Praxim {

class AIAgent;
class KernelDocument;

/// One NPC's behaviour: states that run side by side. Each agent runs its own copy.
class AIKernel : public Trackable {
public:
    virtual ~AIKernel() = default;

    void SetAgent(AIAgent& agent);
    /// A hook for kernels made in code.
    virtual void InitializeKernel() {}
    void StartKernel();
    void Tick();
    void PauseKernel() { isPaused = true; }
    void ResumeKernel() { isPaused = false; }
    void StopOtherStates(AIState& state) { exclusiveState = &state; }
    /// The first state with that id, or null.
    AIState* GetState(int id) const;
    /// Once per kernel: the root states start running and the states link to each other.
    void ResolveAfterLoading();
    /// What runs now, for the agent's debug view.
    std::string DescribeRunningStates() const;

    std::vector<std::unique_ptr<AIState>> AllStates;
    std::string Name;
    Ref<AIAgent> Agent;
    std::vector<Ref<AIState>> runningStates;
    Ref<AIState> exclusiveState;
    bool isPaused = false;
    bool isResolved = false;

private:
    std::vector<Ref<AIState>> toStart;
};

/// The kernels of the "Kernels" document, as templates that agents copy.
namespace AIKernels {

inline constexpr char ResourceName[] = "Kernels";
inline constexpr char ConsumerGuid[] = "09912748-7CBD-4854-B06D-C7BB4B0B23CC";

/// The consumer of the downloaded document. An empty text reads the module's packaged kernels instead.
Promise InitializeAIKernels(const std::string& text);
/// Throws `KernelDocumentException`, naming the document and line, and then leaves the kernels as they were.
void LoadKernels(std::string_view text, std::string_view documentName = ResourceName);
/// The packaged kernels of the module, as one document.
std::string AssemblePackagedDocument();
/// A fresh copy of the kernel of that name, or null (logged).
std::unique_ptr<AIKernel> Get(std::string_view name);
bool Loaded();
/// The names of the kernels loaded, in document order.
std::vector<std::string> Names();

}  // namespace AIKernels
}  // namespace Praxim
