// The documents of a module's content, each through the reader that the application hands it to once downloaded. The
// first byte names the document; the readers may refuse it only with the exceptions that their callers expect.

#include "engine/core/Promise.h"
#include "framework/Framework.h"
#include "framework/foundation/serialization/XmlConverter.h"
#include "framework/minigames/awards/Certificates.h"
#include "framework/minigames/awards/Surveys.h"
#include "framework/minigames/containers/MinigameIndex.h"
#include "framework/minigames/model/MinigameContainer.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/minigames/wiki/Wiki.h"
#include "framework/services/config/Settings.h"
#include "framework/services/resources/ResourceException.h"
#include "framework/services/scoring/ScoringDefinition.h"
#include "framework/services/texts/Texts.h"
#include "tests/fuzz/FuzzEngine.h"

using namespace Praxim;

namespace {

using Reader = void (*)(const std::string& document);

/// By the letter that a seed begins with.
constexpr std::pair<char, Reader> Readers[]{
    {'S', [](const std::string& document) { ScenarioData::Initialize(document); }},
    {'I', [](const std::string& document) { XmlConverter::Deserialize<MinigameIndex>(document); }},
    {'Q',
     [](const std::string& document) {
         // The same reader serves two element tables. Each has a letter of its own, so a document
         // can be tried against either.
         MinigameContainer::Deserialize(document, MinigameContainer::ElementTable::Standard);
     }},
    {'E',
     [](const std::string& document) {
         MinigameContainer::Deserialize(document, MinigameContainer::ElementTable::Extended);
     }},
    {'W', [](const std::string& document) { Wiki::Initialize(document); }},
    {'C', [](const std::string& document) { Certificates::Initialize(document); }},
    {'V', [](const std::string& document) { Surveys::Initialize(document); }},
    {'L', [](const std::string& document) { Settings::InitializeLocalizedSettings(document); }},
    {'T', [](const std::string& document) { Texts::InitializeTexts(document); }},
    {'G', [](const std::string& document) { ScoringDefinition::Initialize(document); }},
};

}  // namespace

// The fuzzer calls this once before the first input, so the inputs that follow share one engine.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    BootFuzzEngine(&RegisterFramework);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const uint8_t kind = input.Byte();
    // A seed's letter finds its reader wherever that stands in the table, so entries can be
    // reordered without breaking such seeds.
    const auto* reader = std::ranges::find(Readers, static_cast<char>(kind), &std::pair<char, Reader>::first);
    // A byte that is no letter of the table still reaches a reader: 'A' is 65, and 65 % 10 picks
    // index 5, the certificates. Empty input gives byte 0 and so the first reader, with an empty
    // document. Adding an entry changes the divisor and sends such inputs elsewhere.
    if (reader == std::end(Readers)) reader = &Readers[kind % std::size(Readers)];
    // An exception of another type leaves this function and ends the run, which is how the fuzzer
    // reports it. Widening the catches would hide such findings.
    try {
        reader->second(std::string(input.Rest()));
    } catch (const SerializationException&) {
    } catch (const InvalidResourceException&) {
    }
    return 0;
}
