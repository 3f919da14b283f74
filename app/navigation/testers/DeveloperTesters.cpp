/*
 * Builds sample quiz content in memory and hands it to the running application, times the parsing
 * of a container, and registers small view models for binding. The question builders wrap plain
 * strings as Norwegian texts; StartTest gathers their elements in one container, registers it and
 * starts a scenario whose single step names that container by id. The tile tester puts a catalogue
 * of its own in place when it is created and, on its end, may reinstate the former one. The parse
 * timer loads its file on the first frame, so that the timed call works on text already in memory.
 */
#include "app/navigation/testers/DeveloperTesters.h"

#include <chrono>
#include <filesystem>

#include <fmt/format.h>

#include "app/navigation/tiles/ModuleShortcutPool.h"
#include "app/navigation/tiles/ScenarioShortcut.h"
#include "app/shell/overlays/Prompt.h"
#include "app/shell/router/QuizGUI.h"
#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/minigames/containers/Minigame.h"
#include "framework/minigames/model/MinigameContainer.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/services/content/VersionedResource.h"
#include "framework/services/data/OptionalData.h"

namespace Praxim {
namespace {

// Fills the one language key "norwegian"; no other language gets an entry.
LocalizedString Norwegian(std::string text) {
    return {{{"norwegian", std::move(text)}}};
}

MediaElement Text(std::string text) {
    MediaElement media;
    media.Text = Norwegian(std::move(text));
    return media;
}

// Makes a new object on each call, so no two sample questions share an answer.
std::shared_ptr<MultipleChoiceAnswer> Answer(std::string text, bool correct) {
    auto answer = std::make_shared<MultipleChoiceAnswer>();
    answer->Alternative = Text(std::move(text));
    answer->IsCorrect = correct;
    return answer;
}

// The element keeps its own class; the flag travels beside it as optional data under the key
// "IsBubble". That is how both a bubbles element and a plain multiple choice element can carry it.
void MarkAsBubble(MinigameElementBase& element) {
    element.SetOptionalDatas({std::make_shared<OptionalDataOf<bool>>("IsBubble", true)});
}

}  // namespace

void MinigameTester::Describe(TypeBuilder<MinigameTester>& type) {
    type.Base<Component>()
        .Field("TestTypes", &MinigameTester::TestTypes)
        .Method("StartTest", &MinigameTester::StartTest);
}

// Each run makes a new scenario and a new container, but under the same id. An empty TestTypes
// gives a container without elements, which is registered and started all the same.
void MinigameTester::StartTest() {
    auto scenario = std::make_shared<Scenario>();
    auto container = std::make_shared<MinigameContainer>();
    container->ResourceId = "TestContainer";
    // The place in the list goes along so that input questions differ: with UserInput at places 0
    // and 2, the questions read "Skriv 0" and "Skriv 2".
    for (size_t index = 0; index < TestTypes.size(); ++index) {
        container->Elements().push_back(CreateElementsList(TestTypes[index], static_cast<int>(index)));
    }
    // A second pass, once the list is complete, gives each element its link back to the container
    // that holds it.
    for (const auto& element : container->Elements()) MinigameElementBase::SetContainer(*element, container);
    auto step = std::make_shared<ScenarioStepMinigameContainer>();
    // Has to equal the ResourceId set above, because the step is given only this id and not the
    // container itself.
    step->ContainerId = "TestContainer";
    scenario->Steps.push_back(step);
    // Registered before the scenario starts, since the scenario refers to the container by id
    // alone.
    Minigame::AddContainer(container);
    // The lambda holds the scenario by value, which keeps it alive for the half second after this
    // method has returned.
    Execute::Delayed(0.5f, {this, [scenario] { QuizGUI::Instance().StartScenario(scenario); }});
}

// Every kind of the enum has a case that returns, and only UserInput makes use of the index. A new
// kind needs a case here as well.
std::shared_ptr<MinigameElementBase> MinigameTester::CreateElementsList(MinigameTypes type, int index) {
    switch (type) {
        case MinigameTypes::TrueFalse: {
            auto element = std::make_shared<TrueFalseMinigameElement>();
            element->Question = Text("Dette er riktig");
            element->Answer = true;
            return element;
        }
        // Both kinds give the same bubbles element, so the image kind also shows text answers
        // here.
        case MinigameTypes::Bubbles:
        case MinigameTypes::MultipleChoiceImage: {
            auto element = std::make_shared<BubblesMinigameElement>();
            element->Question = Text("BUBBLE-TRUBBLE");
            MarkAsBubble(*element);
            // The leading sign of each text matches its flag, "+" for right and "-" for wrong, so
            // a result can be judged by sight: three of the five are right.
            element->Answers = {Answer("+ Lorem Ipsum ", true), Answer("- LoremIpsum ", false),
                                Answer("+ Lorem IpsumLorem Ipsum ", true), Answer("- Lorem Ipsum LoremIpsum", false),
                                Answer("+ LoremIpsum Lorem Ipsum ", true)};
            return element;
        }
        // A plain multiple choice text element that carries the bubble flag. Beside the flag, it
        // differs from the MultipleChoiceText sample in having two answers instead of four.
        case MinigameTypes::FakeBubbles: {
            auto element = std::make_shared<MultipleChoiceTextMinigameElement>();
            element->Question = Text("Spørsmål om ett eller annet");
            MarkAsBubble(*element);
            element->Answers = {Answer("Riktig", true), Answer("Feil", false)};
            return element;
        }
        case MinigameTypes::MultipleChoiceText: {
            auto element = std::make_shared<MultipleChoiceTextMinigameElement>();
            element->Question = Text("Spørsmål om ett eller annet");
            element->Answers = {Answer("Riktig", true), Answer("Feil", false), Answer("Riktig2", false),
                                Answer("Feil2", false)};
            return element;
        }
        case MinigameTypes::UserInput: {
            auto element = std::make_shared<UserInputMinigameElement>();
            // The question tells its own answer: at place 3 it reads "Skriv 3" and expects "3".
            element->Question = Text(fmt::format("Skriv {}", index));
            element->Answer = Norwegian(std::to_string(index));
            return element;
        }
    }
    // Reached only by a value outside the enum, such as a converted number. Throwing keeps a null
    // element out of the list, which StartTest dereferences entry by entry.
    throw ArgumentOutOfRangeException("No such kind of test question");
}

// Follows the scheme of the UserInput kind, but as a code input element: index 7 asks "Skriv 7"
// and expects "7".
std::shared_ptr<MinigameElementBase> MinigameTester::CreateCodeInput(int index) {
    auto element = std::make_shared<CodeInputMinigameElement>();
    element->Question = Text(fmt::format("Skriv {}", index));
    element->Answer = Norwegian(std::to_string(index));
    return element;
}

std::shared_ptr<MinigameElementBase> MinigameTester::CreateChoiceChain() {
    auto element = std::make_shared<ChoiceChainMinigameElement>();
    element->Question = Text("Du er på en konferanse, og du skal holde en presentasjon for en kunde.");
    // The number that ends each text is the place of its pair, from 1 to 10, so the order on the
    // screen can be checked against this table. The third pair is longer than the others and tries
    // the layout with more text.
    const std::pair<const char*, const char*> pairs[] = {
        {"Riktig 1", "Feil 1"},
        {"Dette er riktig 2", "Dette er feil 2"},
        {"Veldig riktig det er altså 3", "Veldig stygg feil her altså 3"},
        {"Riktig 4", "Feil 4"},
        {"Riktig 5", "Feil 5"},
        {"Riktig 6", "Feil 6"},
        {"Riktig 7", "Feil 7"},
        {"Riktig 8", "Feil 8"},
        {"Riktig 9", "Feil 9"},
        {"Riktig 10", "Feil 10"},
    };
    for (const auto& [right, wrong] : pairs) {
        auto pair = std::make_shared<ChoiceChainAnswerPair>();
        // Both answers are members of the pair, not shared pointers as in the other questions, so
        // their texts are filled in place.
        pair->Correct.Alternative = Text(right);
        pair->Incorrect.Alternative = Text(wrong);
        element->AnswerPairs.push_back(pair);
    }
    return element;
}

void QuorbleTester::Describe(TypeBuilder<QuorbleTester>& type) {
    type.Base<ObservableBehaviour>()
        .Field("container", &QuorbleTester::container)
        .Field("filterEnabled", &QuorbleTester::filterEnabled)
        .Property("FilterEnabled", &QuorbleTester::FilterEnabled, &QuorbleTester::SetFilterEnabled)
        .Method("ClickButton", &QuorbleTester::ClickButton)
        .Method("OpenPrompt", &QuorbleTester::OpenPrompt);
}

// The order matters: the current catalogue is kept before the parsing replaces it, and the new one
// is read only afterwards. The shared pointer keeps the former catalogue alive meanwhile, while
// the weak one does not prolong the life of the tester's own after another has taken its place.
void QuorbleTester::OnCreated() {
    replaced = ScenarioData::Data();
    ScenarioData::ParseScenarioData(
        "<ScenarioData><ScenarioConfig><NumStarsToCertify>4</NumStarsToCertify></ScenarioConfig></ScenarioData>");
    own = ScenarioData::Data();
}

void QuorbleTester::OnDestroyed() {
    // Opened over the running application, it gives the learner's catalogue back, unless another has come meanwhile.
    const std::shared_ptr<ScenarioData> mine = own.lock();
    // A freed catalogue locks to null, and then nothing is put back. The same holds when another
    // catalogue is current or the engine is quitting.
    if (mine && ScenarioData::Data() == mine && !Engine::Current().IsQuitting()) ScenarioData::Reinstate(replaced);
}

void QuorbleTester::ClickButton() {
    Log::Write(this, "CLICK BUTTON", LogKind::Warning);
    SetFilterEnabled(true);
    // A point in time, in milliseconds since the clock's epoch, and not a duration.
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(Time::UtcNow().time_since_epoch());
    Log::Write(this, fmt::format("Time Start: {}", now.count()));
    StartRoutine(SpawnShortcuts());
}

// Spreads the work over time: 70 rounds with a wait of 0.1 seconds each take at least about 7
// seconds.
Routine QuorbleTester::SpawnShortcuts() {
    Random& random = Engine::Current().State<Random>();
    for (int i = 0; i < 70; ++i) {
        // Tested in each round, because the container may be unset or may go during a wait. Such a
        // round makes no tile and only waits.
        if (container) {
            const Ref<ScenarioShortcut> tile = ModuleShortcutPool::Instance().Get(*container);
            auto scenario = std::make_shared<Scenario>();
            scenario->Name = Norwegian(fmt::format("Test {}", i));
            scenario->PlayerData.Highscore = 1500;
            scenario->PlayerData.MaxPercentCorrect = random.Range(0, 100);
            scenario->PlayerData.TotalScore = 20000;
            // The tile keeps the shared pointer, so the generated scenario lives on after this
            // round.
            if (tile) tile->SetScenario(scenario);
        }
        co_await WaitForSeconds(0.1f);
    }
    co_await NextFrame();
}

// Nothing is chained before Done, so the answer to the prompt has no effect here.
void QuorbleTester::OpenPrompt() {
    Prompt::ShowPrompt("Test", "Test", "YES", "NO").Done();
}

void TestSerialization::Describe(TypeBuilder<TestSerialization>& type) {
    type.Base<Component>()
        .Field("containerFile", &TestSerialization::containerFile)
        .Method("TestDeserialize", &TestSerialization::TestDeserialize);
}

// The element overrides are applied first, even when no file is named, so that they are in place
// before TestDeserialize parses anything. With an empty path or an unreadable file the text stays
// empty; only the unreadable file is logged.
void TestSerialization::OnFirstFrame() {
    Minigame::MinigameContainerElementOverrides();
    if (containerFile.empty()) return;
    if (const std::optional<std::string> text = VersionedText::TryRead(containerFile)) {
        xmlString = *text;
    } else {
        Log::Write(this, "There is no container file at " + containerFile, LogKind::Warning);
    }
}

// Relies on OnFirstFrame having loaded the text. The time covers the parsing alone, without
// reading the file, and the parsed container is not used.
void TestSerialization::TestDeserialize() {
    const auto started = std::chrono::steady_clock::now();
    Minigame::Containers::DeserializeMinigameContainer(xmlString);
    // The steady clock is not moved by changes of the system time. The cast drops fractions, so
    // 12.9 milliseconds are logged as 12.
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    Log::Write(this, fmt::format("Finished in : {}", elapsed.count()));
}

// The property names equal those handed to the observables in the class, "TestString" and
// "TestColor"; keep each pair equal when renaming.
void TestViewModel::Describe(TypeBuilder<TestViewModel>& type) {
    type.Base<ObservableBehaviour>()
        .Field("testString", &TestViewModel::testString)
        .Field("testColor", &TestViewModel::testColor)
        .Property("TestString", &TestViewModel::TestString, &TestViewModel::SetTestString)
        .Property("TestColor", &TestViewModel::TestColor, &TestViewModel::SetTestColor);
}

void FloatTester::Describe(TypeBuilder<FloatTester>& type) {
    type.Base<ObservableBehaviour>()
        .Field("val", &FloatTester::val)
        .Property("Val", &FloatTester::Val, &FloatTester::SetVal);
}

}  // namespace Praxim
