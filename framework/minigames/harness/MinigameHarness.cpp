#include "framework/minigames/harness/MinigameHarness.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/ClassName.h"
#include "engine/core/Strings.h"
#include "engine/scene/Scene.h"
#include "framework/backend/user/User.h"
#include "framework/events/bus/EventBus.h"
#include "framework/events/relays/EventLocation.h"
#include "framework/foundation/collections/MoreEnumerable.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/minigames/containers/Minigame.h"
#include "framework/minigames/model/MinigameContainer.h"
#include "framework/minigames/panels/HotspotPanel.h"
#include "framework/minigames/play/MinigameContext.h"
#include "framework/minigames/play/Minigamer.h"
#include "framework/services/launch/CommandLineUtility.h"
#include "framework/services/resources/ResourceProvider.h"
#include "framework/services/scoring/ScoreEventMessage.h"
#include "framework/ui/effects/FloatyNotification.h"
#include "framework/ui/panels/ISupervisedPanel.h"

namespace Praxim::MinigamePanels {
namespace {

/// The harness tries the whole module: every container whose text has arrived is read, in the index's order.
/// Every container whose text has arrived, by resource id: the texts arrive, and others read them, in any order.
std::vector<std::shared_ptr<MinigameContainer>> ReadEveryContainer() {
    std::vector<std::shared_ptr<MinigameContainer>> read;
    for (const SerializedMinigameContainer& container : Minigame::SerializedContainers()) {
        if (!container.SerializedContainer) continue;
        if (auto each = Minigame::Containers::GetById(container.ResourceId)) read.push_back(std::move(each));
    }
    std::ranges::sort(read, {}, [](const auto& container) { return container->ResourceId; });
    return read;
}

/// Hides the panel that played a result, a while later.
void HideAfter(const Minigamer::Result& result, float seconds) {
    if (result && result->Panel()) result->Panel()->HideDelayed(seconds);
}

std::string ClassOf(const MinigameElementBase& element) {
    return ShortClassName(typeid(element));
}

std::string ResultName(const Minigamer::Result& result) {
    return result && result->Element() ? result->Element()->UniqueName : std::string("none");
}

template <class T>
std::vector<std::shared_ptr<MinigameElementBase>> ElementsOf(
    const std::vector<std::shared_ptr<MinigameElementBase>>& all) {
    std::vector<std::shared_ptr<MinigameElementBase>> typed;
    for (const auto& element : all) {
        if (std::dynamic_pointer_cast<T>(element)) typed.push_back(element);
    }
    return typed;
}

}  // namespace

void MinigameTestSpawner::Describe(TypeBuilder<MinigameTestSpawner>& type) {
    type.Base<Component>()
        .Field("autoTest", &MinigameTestSpawner::autoTest)
        .Field("containerIndex", &MinigameTestSpawner::containerIndex)
        .Field("elementIndex", &MinigameTestSpawner::elementIndex)
        .Field("uniqueName", &MinigameTestSpawner::uniqueName)
        .Method("PlaySelectedMinigame", &MinigameTestSpawner::PlaySelectedMinigame)
        .Method("PlayUniqueName", &MinigameTestSpawner::PlayUniqueName)
        .Method("PlayRandomInfoElement", &MinigameTestSpawner::PlayRandomInfoElement)
        .Method("PlayContext", &MinigameTestSpawner::PlayContext)
        .Method("PlayAsContext", &MinigameTestSpawner::PlayAsContext)
        .Method("PlayContainer", &MinigameTestSpawner::PlayContainer)
        .Method("PlayManyTyped", &MinigameTestSpawner::PlayManyTyped)
        .Method("PlayManyGeneric", &MinigameTestSpawner::PlayManyGeneric);
}

void MinigameTestSpawner::OnCreated() {
    ResourceProvider::WhenCompleted(AccessMoment::OnLoggedIn)
        .Then(this,
              [this] {
                  if (autoTest) PlaySelectedMinigame();
              })
        .Catch(this, [this](const Error& error) { Log::Write(this, error.ToString(), LogKind::Error); })
        .Done();
}

void MinigameTestSpawner::PlaySelectedMinigame() {
    Log::Write(this, "PlaySelectedMinigame()");
    const auto containers = ReadEveryContainer();
    if (containerIndex < 0 || containerIndex >= static_cast<int>(containers.size()) || !containers[containerIndex]) {
        Log::Write(this, fmt::format("No container at {}", containerIndex), LogKind::Warning);
        return;
    }
    const auto& elements = containers[containerIndex]->Elements();
    if (elements.empty()) {
        Log::Write(this, "No elements!", LogKind::Error);
        return;
    }
    if (elementIndex < 0 || elementIndex >= static_cast<int>(elements.size())) {
        Log::Write(this, fmt::format("No element at {}", elementIndex), LogKind::Warning);
        return;
    }
    Play(elements[elementIndex]);
}

void MinigameTestSpawner::Play(const std::shared_ptr<MinigameElementBase>& minigameElement) {
    if (!minigameElement) throw ArgumentNullException("minigameElement");
    Log::Write(this, fmt::format("Playing: {} - {}( {})", ClassOf(*minigameElement), minigameElement->UniqueName,
                                 minigameElement->ResourceId));
    Minigamer::Play(minigameElement)
        .Then(this,
              [this](const Minigamer::Result& result) {
                  Log::Write(this, "Result: " + ResultName(result));
                  HideAfter(result, 1);
              })
        .Catch(this, [this](const Error& error) { Log::Write(this, error.ToString(), LogKind::Error); })
        .Done();
}

void MinigameTestSpawner::PlayUniqueName() {
    ReadEveryContainer();
    MinigameContext::Open<HotspotContext>(uniqueName)
        .Then(this,
              [this](const std::shared_ptr<HotspotContext>& context) {
                  Log::Write(this, "Completed:" + (context->Result() ? ResultName(context->Result()) : "none"));
                  if (context->Panel()) context->Panel()->HideDelayed(1);
              })
        .Catch(this, [this](const Error& error) { Log::Write(this, error.ToString(), LogKind::Error); })
        .Done();
}

void MinigameTestSpawner::PlayRandomInfoElement() {
    ReadEveryContainer();
    const auto infos = ElementsOf<InfoMinigameElement>(Minigame::Elements::All());
    if (infos.empty()) {
        Log::Write(this, "No info elements", LogKind::Warning);
        return;
    }
    const std::shared_ptr<MinigameElementBase> element = MoreEnumerable::RandomElement(infos);
    Minigamer::Play(element)
        .Then(this,
              [this, element](const Minigamer::Result&) {
                  Log::Write(this, fmt::format("{} ({}) Completed", element->UniqueName, element->ResourceId));
              })
        .Catch(this, [this](const Error& error) { Log::Write(this, error.ToString(), LogKind::Error); })
        .Done();
}

void MinigameTestSpawner::PlayContext() {
    ReadEveryContainer();
    MinigameContext::Open<MultipleChoiceContext>("uniquely_named_multiple_choice")
        .Then(this,
              [this](const std::shared_ptr<MultipleChoiceContext>& context) {
                  if (context->Result()) {
                      for (const auto& answer : context->Result()->SelectedAnswers) {
                          const ScoringDefinition definition = ScoringDefinition::Get(
                              answer && answer->IsCorrect ? "Competence.MultipleChoice.Correct"
                                                          : "Competence.MultipleChoice.Incorrect");
                          EventBus::Publish(definition.CreateEvent(EventLocation::ScreenClick()));
                      }
                  }
                  if (!context->Panel()) return;
                  context->Panel()->HideDelayed(
                      3, {this, [this] { Execute::Delayed(0.5f, {this, [this] { PlaySelectedMinigame(); }}); }});
              })
        .Catch(this, [this](const Error& error) { Log::Write(this, error.ToString(), LogKind::Error); })
        .Done();
}

void MinigameTestSpawner::PlayAsContext() {
    ReadEveryContainer();
    MinigameContext::Open<MultipleChoiceContext>("mb_orangutan")
        .Then([](const std::shared_ptr<MultipleChoiceContext>& context) { return context->ContinueWith("mb_pokemon"); })
        .Then([](const std::shared_ptr<MultipleChoiceContext>& context) { return context->ContinueWith("mb_atom"); })
        .Then(this,
              [](const std::shared_ptr<MultipleChoiceContext>& context) {
                  if (context->Panel()) context->Panel()->Hide();
              })
        .Catch(this, [this](const Error& error) { Log::Write(this, error.ToString(), LogKind::Error); })
        .Done();
}

void MinigameTestSpawner::PlayContainer() {
    ReadEveryContainer();
    try {
        Minigamer::PlayContainer("monkey_business")
            .Then(this,
                  [this](const std::vector<Minigamer::Result>& results) {
                      for (const auto& result : results) Log::Write(this, "Result: " + ResultName(result));
                  })
            .Catch(this, [this](const Error& error) { Log::Write(this, error.ToString(), LogKind::Error); })
            .Done();
    } catch (const Exception& error) {
        Log::Write(this, error.what(), LogKind::Error);
    }
}

void MinigameTestSpawner::PlayManyTyped() {
    ReadEveryContainer();
    const auto choices = ElementsOf<MultipleChoiceMinigameElement>(Minigame::Elements::All());
    Minigamer::PlayMany(choices).Done();
    Minigamer::PlayAll(choices)
        .Then(this,
              [this](const std::vector<Minigamer::Result>& results) {
                  for (const auto& result : results) {
                      Log::Write(this, std::string("Played on ") +
                                           (result && result->Panel() ? result->Panel()->PanelObject().Name() : ""));
                  }
              })
        .Done();
}

void MinigameTestSpawner::PlayManyGeneric() {
    ReadEveryContainer();
    Minigamer::PlayMany(Minigame::Elements::All()).Done();
}

void MockProjectMain::Describe(TypeBuilder<MockProjectMain>& type) {
    type.Base<Component>()
        .Field("autoplayElement", &MockProjectMain::autoplayElement)
        .Field("uniqueElementName", &MockProjectMain::uniqueElementName)
        .Field("autoplayContainer", &MockProjectMain::autoplayContainer)
        .Field("uniqueContainerName", &MockProjectMain::uniqueContainerName)
        .Method("Play", &MockProjectMain::Play)
        .Method("PlayContainer", &MockProjectMain::PlayContainer)
        .Method("ToggleHotSpot", &MockProjectMain::ToggleHotSpot);
}

void MockProjectMain::OnCreated() {
    EventBus::Subscribe(this, &MockProjectMain::OnScore);
    // As an application would, it signs in, with the token that it was started with.
    if (!User::IsLoggedIn()) {
        if (const std::optional<std::string> token = CommandLineUtility::TryGetArg("accessToken")) {
            User::Initialize(*token).Done();
        }
    }
    ResourceProvider::WhenCompleted(AccessMoment::OnLoggedIn)
        .Then(this,
              [this] {
                  if (autoplayElement) {
                      Play();
                  } else if (autoplayContainer) {
                      PlayContainer();
                  }
                  Log::Write(this, "Optional datas", LogKind::Warning);
              })
        .Catch(this, [this](const Error& error) { Log::Write(this, error.ToString(), LogKind::Error); })
        .Done();
}

void MockProjectMain::OnScore(ScoreEventMessage& message) {
    Log::Write(this, "Received Score: " + message.ToString());
}

void MockProjectMain::Play() {
    ReadEveryContainer();
    Minigamer::Play(uniqueElementName)
        .Then(this,
              [this](const Minigamer::Result& result) {
                  Log::Write(this, "Got Result!");
                  HideAfter(result, 1);
              })
        .Catch(this,
               [this](const Error& error) {
                   Log::Write(this, "OnFailedPlayingContainer() " + error.ToString(), LogKind::Error);
               })
        .Done();
}

void MockProjectMain::PlayContainer() {
    ReadEveryContainer();
    std::shared_ptr<MinigameContainer> container;
    for (const auto& each : Minigame::Containers::All()) {
        if (each && each->UniqueName == uniqueContainerName) container = each;
    }
    if (!container) {
        Log::Write(this, "No container " + uniqueContainerName, LogKind::Warning);
        return;
    }
    const Minigamer::ResultHandler handler(this, [this](const Minigamer::Result& result) -> Promise {
        Log::Write(this, "Handling result: " + ResultName(result));
        return Execute::Promise::Wait(1).Then(this, [result] {
            return result && result->Panel() ? SupervisedPanelExtensions::HideP(*result->Panel()) : Promise::Resolved();
        });
    });
    Minigamer::PlayMany(ElementsOf<HotspotMinigameElement>(container->Elements()), handler)
        .Then(this,
              [this](const std::vector<Minigamer::Result>& results) {
                  Log::Write(this, "Received multiple results!");
                  for (const auto& result : results) Log::Write(this, ResultName(result));
              })
        .Catch(this,
               [this](const Error& error) {
                   Log::Write(this, "OnFailedPlayingContainer() " + error.ToString(), LogKind::Error);
               })
        .Done();
}

void MockProjectMain::ToggleHotSpot() {
    if (const Ref<HotspotPanel> panel = Scenes::FindComponent<HotspotPanel>(Inactive::Include)) {
        panel->SetEnabled(!panel->Enabled());
    }
}

void MockScoreHandler::Describe(TypeBuilder<MockScoreHandler>& type) {
    type.Base<Component>();
}

void MockScoreHandler::OnCreated() {
    EventBus::Subscribe(this, &MockScoreHandler::OnScore);
}

void MockScoreHandler::OnScore(ScoreEventMessage& message) {
    EventBus::Publish<FloatyScoreNotification>(message);
}

void HotspotPanelTester::Describe(TypeBuilder<HotspotPanelTester>& type) {
    type.Base<Component>()
        .Field("containerIndex", &HotspotPanelTester::containerIndex)
        .Field("elementIndex", &HotspotPanelTester::elementIndex)
        .Field("uniqueName", &HotspotPanelTester::uniqueName)
        .Method("Test", &HotspotPanelTester::Test);
}

void HotspotPanelTester::Test() {
    ReadEveryContainer();
    std::shared_ptr<MinigameElementBase> element;
    if (!uniqueName.empty()) {
        for (const auto& each : Minigame::Elements::All()) {
            if (std::dynamic_pointer_cast<HotspotMinigameElement>(each) &&
                Strings::ToLowerAscii(each->UniqueName) == Strings::ToLowerAscii(uniqueName)) {
                element = each;
                break;
            }
        }
    } else if (const auto& containers = Minigame::Containers::All();
               containerIndex >= 0 && containerIndex < static_cast<int>(containers.size()) &&
               containers[containerIndex]) {
        const auto& elements = containers[containerIndex]->Elements();
        if (elementIndex >= 0 && elementIndex < static_cast<int>(elements.size())) element = elements[elementIndex];
    }
    if (!element) {
        Log::Write(this, "Element not found!", LogKind::Error);
        return;
    }
    const auto hotspot = std::dynamic_pointer_cast<HotspotMinigameElement>(element);
    if (!hotspot) {
        Log::Write(this,
                   fmt::format("Element is not {} it is {}", ShortClassName(typeid(HotspotMinigameElement)),
                               ClassOf(*element)),
                   LogKind::Error);
        return;
    }
    const Ref<HotspotPanel> panel = GetComponent<HotspotPanel>();
    if (!panel) {
        Log::Write(this, "There is no hotspot panel on this object", LogKind::Error);
        return;
    }
    Log::Write(this, "Testing element: " + hotspot->UniqueName);
    panel->Populate(hotspot);
}

}  // namespace Praxim::MinigamePanels
