/*
 * Ties a button or toggle to the AudioManager: OnCreated adds Play as a listener, and Play looks
 * the clip up anew each time.
 */
#include "framework/scene/audio/UIButtonSoundEffect.h"

#include "engine/audio/AudioClip.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Toggle.h"
#include "framework/scene/audio/AudioClipCatalog.h"
#include "framework/scene/audio/AudioManager.h"

namespace Praxim {

void UIButtonSoundEffect::Describe(TypeBuilder<UIButtonSoundEffect>& type) {
    type.Base<Component>().Field("soundEffect", &UIButtonSoundEffect::soundEffect);
}

void UIButtonSoundEffect::OnCreated() {
    if (const auto button = GetComponent<Button>()) {
        // With both widgets on the object, only the button is listened to.
        button->OnClick().AddListener({this, &UIButtonSoundEffect::Play});
    } else if (const auto toggle = GetComponent<Toggle>()) {
        toggle->OnValueChanged().AddListener({this, &UIButtonSoundEffect::Play});
    }
}

std::shared_ptr<Praxim::AudioClip> UIButtonSoundEffect::AudioClip() const {
    if (soundEffect) return soundEffect;
    const AudioClipEntry* click = AudioClipCatalog::Instance().GetClip("ButtonClick");
    return click ? click->Clip : nullptr;
}

void UIButtonSoundEffect::Play() {
    AudioManager& audio = AudioManager::Instance();
    // The manager's own Play does not look at MuteAll, so it is checked here.
    if (audio.MuteAll) return;
    // If there is no clip at all, the manager gets null, logs a warning and plays nothing.
    audio.Play(AudioClip());
}

}  // namespace Praxim
