/*
 * Times how fast a large question container is read back from XML. One sample of each question
 * kind is built in memory, repeated in turn until the container is full, and serialized to text
 * once. The timed loop then only deserializes that text, so the building and writing stay out of
 * the measurement.
 */
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "framework/Framework.h"
#include "framework/foundation/serialization/XmlConverter.h"
#include "framework/minigames/model/MinigameContainer.h"
#include "framework/minigames/model/MinigameElements.h"
#include "tools/bench/BenchEngine.h"

namespace Praxim {
namespace {

LocalizedString Phrase(std::string english, std::string norwegian) {
    return {{{"english", std::move(english)}, {"norwegian", std::move(norwegian)}}};
}

MediaElement Media(std::string english, std::string norwegian, std::string image = {}) {
    return {.Text = Phrase(std::move(english), std::move(norwegian)), .Image = std::move(image)};
}

template <class T>
std::shared_ptr<T> Answer(const std::string& id, MediaElement alternative) {
    // Works for any type with a ResourceId and an Alternative. The concrete type is returned, so
    // that callers can still fill in fields of their own, such as IsCorrect or Hotspot.
    auto answer = std::make_shared<T>();
    answer->ResourceId = id;
    answer->Alternative = std::move(alternative);
    return answer;
}

/// Questions of six kinds, each with its answers in two languages, as a scenario of the sample has them.
std::vector<std::shared_ptr<MinigameElementBase>> Questions() {
    auto choice = std::make_shared<MultipleChoiceTextMinigameElement>();
    choice->Question = Media("Boxes block the fire exit. What do you do first?",
                             "Esker sperrer nødutgangen. Hva gjør du først?", "exit-blocked");
    for (int i = 0; i < 4; ++i) {
        auto answer = Answer<MultipleChoiceAnswer>("answer-" + std::to_string(i),
                                                   Media("Clear the exit now", "Rydder utgangen med en gang"));
        // Only answer 0 is correct, which has to agree with the NumCorrect of 1 set below.
        answer->IsCorrect = i == 0;
        choice->Answers.push_back(answer);
    }
    choice->NumCorrect = 1;

    auto statement = std::make_shared<TrueFalseMinigameElement>();
    statement->Question =
        Media("Visitors must also wear a high-visibility vest.", "Også besøkende må bruke refleksvest.");
    statement->Answer = true;

    auto hotspot = std::make_shared<HotspotMinigameElement>();
    hotspot->Question = Media("Tap the two hazards.", "Trykk på de to farene.", "dock-hazards");
    for (int i = 0; i < 2; ++i) {
        auto answer = Answer<HotspotAnswer>("spot-" + std::to_string(i), {});
        auto circle = std::make_shared<HotspotCircle>();
        // Puts the centres at 0.2 and 0.7; with a radius of 0.12 the two circles stay apart.
        circle->CenterX = 0.2 + 0.5 * i;
        circle->CenterY = 0.4;
        circle->Radius = 0.12;
        answer->Hotspot = circle;
        hotspot->Answers.push_back(answer);
    }

    auto ranking = std::make_shared<RankingMinigameElement>();
    ranking->Question = Media("Put the steps of a lift in order.", "Sett stegene i et løft i rekkefølge.");
    for (const char* step : {"Stand close", "Bend your knees", "Grip firmly", "Lift with your legs"}) {
        // The English step doubles as the id and as the text in both languages.
        ranking->Answers.push_back(Answer<CompetenceAnswer>(step, Media(step, step)));
    }

    auto blanks = std::make_shared<BlanksMinigameElement>();
    blanks->Statement = Phrase("Keep the [aisle] clear and the [load] low.", "Hold [gangen] fri og [lasten] lav.");
    blanks->IncorrectAnswers = {Phrase("roof", "taket"), Phrase("door", "døren")};

    auto swipe = std::make_shared<SwipeMinigameElement>();
    swipe->Question = Phrase("Safe or unsafe?", "Trygt eller utrygt?");
    swipe->Left.Hint = Media("Safe", "Trygt");
    swipe->Right.Hint = Media("Unsafe", "Utrygt");
    for (int i = 0; i < 3; ++i) {
        swipe->Left.Answers.push_back(Answer<CompetenceAnswer>("safe", Media("Wearing gloves", "Bruker hansker")));
        swipe->Right.Answers.push_back(
            Answer<CompetenceAnswer>("unsafe", Media("Riding the forks", "Står på gaflene")));
    }
    return {choice, statement, hotspot, ranking, blanks, swipe};
}

std::string ContainerText(int questions) {
    const auto kinds = Questions();
    MinigameContainer container;
    container.ResourceId = "bench-questions";
    container.UniqueName = "bench";
    // Goes round the kinds by remainder: of 1,000 questions the first four kinds get 167 each and
    // the last two 166. The entries share the same few objects, so changing one would change all
    // its repeats.
    for (int i = 0; i < questions; ++i) container.Elements().push_back(kinds[i % kinds.size()]);
    return XmlConverter::Serialize(container);
}

void ParseContainer(benchmark::State& state) {
    const BenchEngine engine(&RegisterFramework);
    const std::string text = ContainerText(1000);
    // One untimed parse proves that the text holds everything before any speed is reported. After
    // SkipWithError the loop below does not run its body.
    if (MinigameContainer::Deserialize(text, MinigameContainer::ElementTable::Standard)->Elements().size() != 1000) {
        state.SkipWithError("The container does not hold 1,000 questions.");
    }
    for (auto _ : state) {
        // The result is dropped within the iteration, so its release is timed too; DoNotOptimize
        // keeps the compiler from discarding the work.
        benchmark::DoNotOptimize(MinigameContainer::Deserialize(text, MinigameContainer::ElementTable::Standard));
    }
    // Adds a bytes-per-second rate: the text's length in bytes, not letters, times the number of
    // parses.
    state.SetBytesProcessed(state.iterations() * std::ssize(text));
}
BENCHMARK(ParseContainer)->Name("content/parse")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Praxim
