/*
 * Turns a trigger on a character into the start of its dialog: after the base trigger has run, it
 * looks for the character on the same object and hands its talker to the dialog selector.
 */
#include "framework/player/TalkTrigger.h"

#include "engine/reflection/TypeBuilder.h"
#include "framework/characters/model/Character.h"
#include "framework/characters/model/CharacterInDialog.h"
#include "framework/dialog/runtime/DialogManager.h"
#include "framework/dialog/runtime/DialogSelector.h"

namespace Praxim {

void TalkTrigger::Describe(TypeBuilder<TalkTrigger>& type) {
    type.Base<Trigger>();
}

TalkTrigger::TalkTrigger() {
    listenAtStart = true;
    alwaysActive = true;
    listenAlways = true;
}

void TalkTrigger::OnTriggered(const std::string& keyOverride) {
    Trigger::OnTriggered(keyOverride);
    const Ref<Character> character = GetComponent<Character>();
    if (!character || !character->DialogForOverride || !DialogManager::Exists()) return;
    DialogManager& dialogs = DialogManager::Instance();
    // While a dialog runs, a click still fires the base trigger but opens no second conversation.
    if (dialogs.IsInDialog()) return;
    if (const Ref<DialogCharacter> talker = CharacterInDialog::Of(character))
        dialogs.Selector().SelectDialogFor(talker.Get());
}

}  // namespace Praxim
