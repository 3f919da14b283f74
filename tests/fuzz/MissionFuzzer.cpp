// Mission scripts, as content authors write them. A script compiles whole or is refused with its line; every mission
// of one that compiles is begun on the player's agent and runs for a few frames while triggers, reactions and dialog
// ends arrive, and its phases move a storyboard between its play and interlude frames as in a 3D scenario.

#include <cstdio>
#include <cstdlib>

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/text/Text.h"
#include "framework/Framework.h"
#include "framework/dialog/events/DialogEvents.h"
#include "framework/events/bus/EventBus.h"
#include "framework/player/Player.h"
#include "framework/player/missions/MissionManager.h"
#include "framework/player/story/MissionFrames.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/scene/reactions/ReactionTriggered.h"
#include "tests/fuzz/FuzzEngine.h"

using namespace Praxim;

namespace {

/// A storyboard with the two frames that missions drive, and the driver that moves it between them.
Ref<SceneObject> MakeStoryboard() {
    const Ref<SceneObject> board = SceneObject::Create("Storyboard");
    board->AddComponent<Storyboard>();
    board->AddComponent<MissionStoryboardDriver>();
    SceneObject::Create("Play", board)->AddComponent<MissionPlayFrame>();
    const Ref<SceneObject> interlude = SceneObject::Create("Interlude", board);
    interlude->AddComponent<MissionInterludeFrame>()->nextText = interlude->AddComponent<Text>();
    return board;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    BootFuzzEngine(&RegisterFramework);
    // A phase's sound is a fixed clip that no script chooses; mixing seconds of it on every run was nine tenths of
    // the run's time.
    AudioManager::Instance().MuteAll = true;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const uint8_t frames = input.Byte() % 16;
    const std::string text(input.Rest());
    std::vector<std::shared_ptr<Mission>> missions;
    try {
        missions = MissionCompiler::Compile(text);
    } catch (const FormatException&) {
        return 0;
    }
    const Ref<SceneObject> board = MakeStoryboard();
    const Ref<SceneObject> player = SceneObject::Create("Player");
    player->AddComponent<Player>();
    const Ref<MissionAgent> agent = player->AddComponent<MissionAgent>();
    for (const auto& mission : missions) agent->AddMission(mission);
    for (int frame = 0; frame < frames + 2; ++frame) {
        EventBus::Publish<Mission::ObjectiveTriggeredEvent>(frame % 2 ? "Door" : "Spill");
        EventBus::Publish<ReactionTriggered>(frame % 2 ? "Helmet" : "Cone", nullptr);
        EventBus::Publish(DialogEvent::End(nullptr, nullptr, nullptr));
        Engine::Current().Step(Time::FrameSeconds * 20);
    }
    agent->RemoveMissions();
    player->Destroy();
    board->Destroy();
    Engine::Current().Step(Time::FrameSeconds);
    return 0;
}
