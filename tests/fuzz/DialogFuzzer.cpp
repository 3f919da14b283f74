// A module's dialogs: a bundle as the repository reads, links and validates it ('D'), or a requirement as lines and
// dialogs hold it ('R'), compiled, checked and evaluated. The bundle's reader may refuse it only with the exceptions
// that its callers expect; a requirement is never refused.

#include "engine/core/Exceptions.h"
#include "framework/Framework.h"
#include "framework/dialog/model/Dialogs.h"
#include "framework/dialog/requirements/Requirement.h"
#include "framework/foundation/serialization/SerializationException.h"
#include "tests/fuzz/FuzzEngine.h"

using namespace Praxim;

namespace {

class Predicates final : public Trackable {
public:
    Predicates() {
        for (const char* name : {"tag", "tagneq", "mood", "scoregt", "scoreeq"}) {
            functions.AddFunction(name, {this, [](std::string_view argument) { return argument.size() % 2 == 0; }});
        }
    }

    Requirement::Functions functions;
};

void ReadBundle(std::string_view text) {
    try {
        Dialogs::ParseDialogs(text);
    } catch (const SerializationException&) {
        return;
    } catch (const FormatException&) {
        return;
    }
    Dialogs::ValidateDialogs();
    for (const std::shared_ptr<Dialog>& dialog : Dialogs::All()) {
        dialog->GetMaxScore("safety");
        for (const std::shared_ptr<DialogNode>& node : dialog->GetAllNodes()) {
            DialogNodeUtils::DecendantsDepth(*node);
            node->GetAudioFilename();
        }
    }
}

void ReadRequirement(std::string_view text) {
    static Predicates predicates;
    Requirement::Problem(text);
    Requirement::Compile(predicates.functions, text)->Evaluate();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    BootFuzzEngine(&RegisterFramework);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const uint8_t kind = input.Byte();
    if (kind == 'R' || kind % 2 == 1) {
        ReadRequirement(input.Rest());
    } else {
        ReadBundle(input.Rest());
    }
    return 0;
}
