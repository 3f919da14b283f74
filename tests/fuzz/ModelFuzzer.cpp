// A character as it arrives from the content server: a glTF binary read into a template and instantiated, or, when the
// first byte is odd, an actor bundle whose first asset is loaded. What cannot be read must be refused with
// `FormatException`, and whatever is read must instantiate and unload cleanly.

#include "engine/Modules.h"
#include "engine/core/Exceptions.h"
#include "engine/model/AssetBundle.h"
#include "engine/model/ImportedModel.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "tests/fuzz/FuzzEngine.h"

using namespace Praxim;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    BootFuzzEngine(&RegisterEngineModules);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const bool bundled = input.Byte() % 2;
    try {
        if (bundled) {
            const std::shared_ptr<AssetBundle> bundle = AssetBundle::LoadFromMemory("Fuzzed", input.Rest());
            if (const Ref<SceneObject> actor = bundle->LoadAsset(bundle->GetAllAssetNames().front())) {
                Instantiate(actor)->DestroyImmediate();
            }
            bundle->Unload(true);
        } else {
            const std::shared_ptr<ImportedModel> model = ImportedModel::Read("Fuzzed.glb", input.Rest());
            Instantiate(model->Template())->DestroyImmediate();
        }
    } catch (const FormatException&) {
    }
    // What the engine lets go of is freed at the end of a frame, as in the program: without frames it would pile up
    // from input to input, and the leak checker would take it for memory kept on purpose and stop looking.
    Engine::Current().Step(Time::FrameSeconds);
    return 0;
}
