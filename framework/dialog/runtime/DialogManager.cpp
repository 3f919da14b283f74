/*
 * Connects the parser and the selector to the engine's life cycle, the event bus and the developer
 * console. OnAwake builds both, so nothing may reach them through Parser() or Selector() before it
 * has run. After that, both StartDialog overloads end in the parser's Start, OnLateUpdate advances
 * the running dialog, and selection messages from the bus are passed to its current frame.
 */
#include "framework/dialog/runtime/DialogManager.h"

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/dialog/events/DialogEvents.h"
#include "framework/dialog/model/Dialogs.h"
#include "framework/dialog/requirements/NpcRequirementsHelper.h"
#include "framework/dialog/runtime/DialogTimelineDriver.h"
#include "framework/events/bus/EventBus.h"
#include "framework/scene/audio/AudioClipCatalog.h"
#include "framework/scene/console/Console.h"

namespace Praxim {

void DialogManager::Describe(TypeBuilder<DialogManager>& type) {
    type.Base<ObservableBehaviour>()
        .Field("timelineDriver", &DialogManager::timelineDriver)
        .Method("EndDialog", &DialogManager::EndDialog)
        .Method("PauseDialog", &DialogManager::PauseDialog)
        .Method("CheckSounds", &DialogManager::CheckSounds);
}

void DialogManager::OnAwake() {
    parser = std::make_unique<DialogParser>();
    parser->HandlePause = true;
    // The driver is copied once, so a timelineDriver assigned after OnAwake does not reach the
    // parser.
    parser->TimelineDriver = timelineDriver;
    selector = std::make_unique<DialogSelector>();
    NpcRequirementsHelper::Init(Requirement::Functions::Default());
    // Only dialogs loaded by now are entered; this loop does not see those loaded later.
    for (const std::shared_ptr<Dialog>& dialog : Dialogs::All()) selector->AddDialog(dialog->Name, 1);
    EventBus::Subscribe(this, &DialogManager::OnNodeSelected);
}

void DialogManager::OnStart() {
    if (!Console::Exists()) return;
    Console::Instance().AddCommand({"CheckSounds", {this, [this](std::string_view) {
                                                        CheckSounds();
                                                        return true;
                                                    }}});
    Console::Instance().AddCommand({"tag:yourTag", {this, &DialogManager::TagCommand}});
}

// Outside a dialog the command is refused with false. Inside one, the tag is treated as the parser
// treats a tag it does not know: announced as a custom tag and handed to the current NPC. Typing
// "addtag:x" therefore does not run the parser's own addtag step.
bool DialogManager::TagCommand(std::string_view tag) {
    if (!parser || !parser->IsInDialog()) return false;
    EventBus::Publish<DialogTagEvent::CustomTag>(parser->GetCurrentDialogNode(), std::string(tag));
    ForceTagForNPC(tag);
    return true;
}

void DialogManager::OnLateUpdate() {
    if (parser) parser->Update();
}

void DialogManager::OnNodeSelected(DialogEvent::NodeSelected& message) {
    // A selection counts only while the running dialog shows a choice; one that arrives at another
    // time is ignored.
    if (parser && parser->DialogFrame && parser->DialogFrame->CurrentSelectFrame()) {
        parser->DialogFrame->SetSelectedAlternative(message.Index);
    }
}

bool DialogManager::StartDialog(std::string_view dialogName, const std::vector<Ref<DialogCharacter>>* participants) {
    if (dialogName.empty()) {
        Logger::Error("Tried to start dialog with no name");
        return false;
    }
    const std::shared_ptr<Dialog> dialog = Dialogs::GetDialog(dialogName);
    if (!dialog) {
        Logger::Error(fmt::format("Dialog '{}' not found", dialogName));
        return false;
    }
    return StartDialog(dialog, participants);
}

bool DialogManager::StartDialog(const std::shared_ptr<Dialog>& dialog,
                                const std::vector<Ref<DialogCharacter>>* participants) {
    std::vector<Ref<DialogCharacter>> given;
    // A null dialog skips validation, which would dereference it, and is left for the parser to
    // report.
    if (participants && dialog) {
        given = *participants;
        if (!DialogParser::ValidateParticipantArchetypes(*dialog, given)) {
            Logger::Warning("Supplied dialog-participants invalid");
            // An emptied list becomes a null pointer below, which makes the parser look up the
            // registered characters instead. Two characters for a dialog with three roles, for
            // example, are both dropped rather than completed with a third.
            given.clear();
        }
    }
    return Parser().Start(dialog, given.empty() ? nullptr : &given, AudioManager::FilterSet::None);
}

void DialogManager::CheckSounds() {
    for (const std::shared_ptr<Dialog>& dialog : Dialogs::All()) {
        for (const std::shared_ptr<DialogNode>& node : dialog->GetAllNodes()) {
            // Player lines and reflection nodes are not expected to have a voice, so they give no
            // warning.
            if (node->IsPlayer || node->HasTag("reflection_node", false)) continue;
            // The content answers later, with null for a voice that it does not have.
            AudioClipCatalog::TryGetDialogClip(
                node->GetAudioFilename(),
                {this, [name = node->GetAudioFilename()](const std::shared_ptr<AudioClip>& clip) {
                     // The file name was captured by value because the answer can come after the
                     // loop has moved on.
                     if (!clip) Logger::Warning("No sound for: " + name);
                 }});
        }
    }
}

}  // namespace Praxim
