/*
 * Times how fast XML text is turned back into typed objects. The structs describe their fields to
 * the converter through `Describe`, and the same descriptions serve both directions:
 * `ContainerText` fills a container and serializes it, and `ReadContainer` deserializes that text
 * again in each iteration.
 */
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "framework/foundation/serialization/XmlConverter.h"

namespace Praxim {
namespace {

// The shape of a multiple-choice question in a container.

struct Translation {
    static void Describe(TypeBuilder<Translation>& type) {
        type.Annotate(Xml::TypeName{"Element"})
            .Field("Language", &Translation::Language)
            .Field("Value", &Translation::Value);
    }
    std::string Language, Value;
};

struct Phrase {
    static void Describe(TypeBuilder<Phrase>& type) { type.Field("Elements", &Phrase::Elements); }
    std::vector<Translation> Elements;
};

struct Media {
    static void Describe(TypeBuilder<Media>& type) { type.Field("Text", &Media::Text).Field("Image", &Media::Image); }
    Phrase Text;
    std::string Image;
};

struct Record {
    static void Describe(TypeBuilder<Record>& type) { type.Field("ResourceId", &Record::ResourceId); }
    virtual ~Record() = default;
    std::string ResourceId = "8d24560e-77e8-4d72-b8df-42773e5cc89d";
};

struct Answer : Record {
    static void Describe(TypeBuilder<Answer>& type) {
        type.Base<Record>().Field("Alternative", &Answer::Alternative).Field("IsCorrect", &Answer::IsCorrect);
    }
    Media Alternative;
    bool IsCorrect = false;
};

struct Choice : Record {
    static void Describe(TypeBuilder<Choice>& type) {
        type.Base<Record>().Field("Question", &Choice::Question).Field("Answers", &Choice::Answers);
    }
    Media Question;
    std::vector<std::shared_ptr<Answer>> Answers;
};

struct Container {
    static void Describe(TypeBuilder<Container>& type) {
        // The elements are declared as pointers to `Record`, so the list's type alone does not
        // tell that a `Choice` may stand in it; `Choice` is named here for that.
        type.Field("Elements", &Container::Elements, Xml::Kinds<Choice>());
    }
    std::vector<std::shared_ptr<Record>> Elements;
};

/// Four answers to each question, all in two languages.
std::string ContainerText(int questions) {
    const auto answer = std::make_shared<Answer>();
    answer->Alternative.Text.Elements = {{"english", "Bend your knees and keep the load close"},
                                         {"norwegian", "Bøy knærne og hold lasten nær kroppen"}};
    const auto choice = std::make_shared<Choice>();
    choice->Question = answer->Alternative;
    // All four entries point to one `Answer`, and below all questions to one `Choice`, so 1000
    // questions need only two records in memory before they are written.
    choice->Answers.assign(4, answer);
    Container container;
    container.Elements.assign(questions, choice);
    return XmlConverter::Serialize(container);
}

void ReadContainer(benchmark::State& state) {
    // Made before the loop, so that serializing is not timed.
    const std::string text = ContainerText(1000);
    for (auto _ : state) benchmark::DoNotOptimize(XmlConverter::Deserialize<Container>(text));
    // The size is in bytes, not letters: the "ø" in "Bøy" counts as two in UTF-8.
    state.SetBytesProcessed(state.iterations() * std::ssize(text));
}
BENCHMARK(ReadContainer)->Name("xml/read-1000-questions")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Praxim
