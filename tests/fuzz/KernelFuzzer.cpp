// Behaviour kernel documents, downloaded as "Kernels". A document is read whole or refused with its line; every
// kernel of one that reads is copied for an agent and runs for a few frames without an agent's world around it.

#include <cstdio>
#include <cstdlib>

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "framework/Framework.h"
#include "framework/characters/behaviour/AIAgent.h"
#include "framework/characters/behaviour/AIKernel.h"
#include "framework/characters/behaviour/KernelDocument.h"
#include "tests/fuzz/FuzzEngine.h"

using namespace Praxim;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    BootFuzzEngine(&RegisterFramework);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(FuzzInput(data, size).Rest());
    try {
        AIKernels::LoadKernels(text.empty() ? std::string("<Kernels/>") : text, "fuzz");
    } catch (const KernelDocumentException&) {
        return 0;
    }
    for (const std::string& name : AIKernels::Names()) {
        const Ref<SceneObject> object = SceneObject::Create("Npc");
        const Ref<AIAgent> agent = object->AddComponent<AIAgent>([&](AIAgent& a) { a.brainName = name; });
        for (int frame = 0; frame < 4; ++frame) {
            agent->FireEvent("TouchTap");
            Engine::Current().Step(Time::FrameSeconds);
        }
        object->Destroy();
    }
    Engine::Current().Step(Time::FrameSeconds);
    return 0;
}
