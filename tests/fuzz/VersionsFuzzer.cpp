// The content server's version list. What is read must survive being written to the cache and read again unchanged,
// and no entry may lead out of the module's folder.

#include <cstdio>
#include <cstdlib>

#include "framework/Framework.h"
#include "framework/foundation/serialization/SerializationException.h"
#include "framework/services/content/ContentPaths.h"
#include "framework/services/content/Versions.h"
#include "tests/fuzz/FuzzEngine.h"

using namespace Praxim;

namespace {

void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    BootFuzzEngine(&RegisterFramework);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Versions read;
    try {
        read = Versions::Parse(FuzzInput(data, size).Rest());
    } catch (const XmlException&) {
        return 0;
    }
    const std::string stored = read.Serialize();
    const Versions again = Versions::Parse(stored);
    Require(again.Serialize() == stored, "The stored version list reads back differently.");

    for (const std::string_view name : {"Scenarios", "Texts", "CompetenceIndex"}) {
        for (const auto language : {std::optional<std::string_view>(), std::optional<std::string_view>("nb")}) {
            if (const OrvaneVersion* entry = again.MatchOrFirst(name, language)) {
                Require(ContentPaths::IsSafePath(entry->Path), "An entry leads out of the module's folder.");
                entry->GetMajorVersion();
                entry->GetMinorVersion();
            }
        }
    }
    return 0;
}
