/*
 * Connects the learning content to the framework in one call. It first registers the reflected
 * types, from question elements to panels and test helpers, and then names the resources to take
 * in on login, each with the function that receives it. The wiki also listens for a change of
 * language.
 */
#include "framework/minigames/MinigamesModule.h"

#include "engine/reflection/TypeBuilder.h"
#include "framework/minigames/awards/Certificates.h"
#include "framework/minigames/awards/MyCertificatesPanel.h"
#include "framework/minigames/awards/Surveys.h"
#include "framework/minigames/containers/Minigame.h"
#include "framework/minigames/harness/MinigameHarness.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/minigames/panels/HotspotPanel.h"
#include "framework/minigames/panels/MediaElementView.h"
#include "framework/minigames/panels/MultipleChoicePanel.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/minigames/wiki/Wiki.h"
#include "framework/services/config/App.h"
#include "framework/services/resources/ResourceConsumers.h"

namespace Praxim {

void RegisterMinigames(Engine&) {
    // The question model. A new kind of element has to join this list to be registered with the
    // others.
    RegisterTypes<BlanksMinigameElement, BubblesMinigameElement, ChoiceChainMinigameElement, CodeInputMinigameElement,
                  ConnectMinigameElement, DialogueMinigameElement, DropMinigameElement, DropTextMinigameElement,
                  DropImageMinigameElement, HotspotMinigameElement, InfoMinigameElement, MultipleChoiceMinigameElement,
                  MultipleChoiceTextMinigameElement, MultipleChoiceImagesMinigameElement, ImageCarouselMinigameElement,
                  RankingMinigameElement, SimulationMinigameElement, SwipeMinigameElement, TrueFalseMinigameElement,
                  UserInputMinigameElement>();
    RegisterTypes<MyCertificatesPanel, MyCertificatesCertificateRow>();
    using namespace MinigamePanels;
    // The names from here on are also looked up in `MinigamePanels`, which is why the panels stand
    // unqualified.
    RegisterTypes<MediaElementView, InfoPanel, SelectableTrueFalseAnswer, TrueFalsePanel, RankingPanel, UserInputPanel,
                  SelectableMultipleChoiceAnswer, AnswersPanel, MultipleChoicePanel, SelectableHotspotAnswer,
                  HotspotSelectionView, HotspotPanel>();
    // Helpers for trying out minigames, registered along with the real content.
    RegisterTypes<MinigameTestSpawner, MockProjectMain, MockScoreHandler, HotspotPanelTester>();

    // An entry holds the consumer's name, its identifier, and a list of resources, each with its
    // name, the moment of access and the handler.
    ResourceConsumers::Add({"ScenarioData",
                            "8D24560E-77E8-4D72-B8DF-42773E5CC89D",
                            {{"Scenarios", AccessMoment::OnLoggedIn, &ScenarioData::Initialize}}});
    // The consumer and its resource may differ in name: "Minigame" takes in "CompetenceIndex".
    ResourceConsumers::Add({"Minigame",
                            "CD89F852-571B-47E3-94CD-83BAA2472CB6",
                            {{"CompetenceIndex", AccessMoment::OnLoggedIn, &Minigame::Initialize}}});
    ResourceConsumers::Add(
        {"Wiki", "62DE7033-3076-4D98-A844-46BBA566237A", {{"Wiki", AccessMoment::OnLoggedIn, &Wiki::Initialize}}});
    App::State::Events::OnLanguageChanged().Subscribe(&Wiki::OnLanguageChanged);
    // The handler replaces the whole list of certificates, so taking the resource in again leaves
    // no entries from before.
    ResourceConsumers::Add({"Certificates",
                            "BC76FB4C-2A2F-40FB-A4F3-9C7B85F995F5",
                            {{"Certificates", AccessMoment::OnLoggedIn, &Certificates::Initialize}}});
    // Works as for the certificates: `Surveys::Initialize` keeps the active surveys of the
    // document and drops the former list.
    ResourceConsumers::Add({"Surveys",
                            "A2521719-4534-4A79-9C79-7A8EF9957DA8",
                            {{"Surveys", AccessMoment::OnLoggedIn, &Surveys::Initialize}}});
}

}  // namespace Praxim
