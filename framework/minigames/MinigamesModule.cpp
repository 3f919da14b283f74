#include "framework/minigames/MinigamesModule.h"

#include "engine/reflection/TypeBuilder.h"
#include "framework/minigames/model/MinigameContainer.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/services/resources/ResourceConsumers.h"

namespace Praxim {

void RegisterMinigames(Engine&) {
    RegisterTypes<BlanksMinigameElement, BubblesMinigameElement, ChoiceChainMinigameElement, CodeInputMinigameElement,
                  ConnectMinigameElement, DialogueMinigameElement, DropMinigameElement, DropTextMinigameElement,
                  DropImageMinigameElement, HotspotMinigameElement, InfoMinigameElement, MultipleChoiceMinigameElement,
                  MultipleChoiceTextMinigameElement, MultipleChoiceImagesMinigameElement, ImageCarouselMinigameElement,
                  RankingMinigameElement, SwipeMinigameElement, TrueFalseMinigameElement, UserInputMinigameElement>();

    ResourceConsumers::Add({"ScenarioData",
                            "8D24560E-77E8-4D72-B8DF-42773E5CC89D",
                            {{"Scenarios", AccessMoment::OnLoggedIn, &ScenarioData::Initialize}}});
}

}  // namespace Praxim
