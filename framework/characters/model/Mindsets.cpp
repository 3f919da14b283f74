/*
 * Keeps an NPC's moods as numbers sorted into classes and shows their state with icons. A dialog
 * tag is offered to each mood in the list; the one it names moves its value into another class,
 * sets its changed flag and publishes an event. The moods are built on the first frame from the
 * names in the scene and handed to an icon view, which from then on polls the mood's class each
 * frame.
 */
#include "framework/characters/model/Mindsets.h"

#include <cmath>

#include "engine/core/Logger.h"
#include "engine/core/Strings.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/characters/rig/CharacterSetup.h"
#include "framework/events/bus/EventBus.h"
#include "framework/player/Player.h"
#include "framework/player/control/PlayerControl.h"
#include "framework/services/config/App.h"

namespace Praxim {

int MindsetClassifier::Classify(float value) const {
    for (int i = static_cast<int>(thresholds.size()) - 1; i >= 0; --i)
        if (value >= thresholds[i]) return i + 1;
    return 0;
}

float MindsetClassifier::LimitjUpperValueForClass(int moodClass) const {
    return moodClass >= 0 && moodClass < static_cast<int>(thresholds.size()) ? thresholds[moodClass] : 100.0f;
}

Mindset::Mindset(std::string name) : Name(std::move(name)) {}

void Mindset::Begin() {
    // From 0 this steps to 34 and leaves the changed flag set, so the first DidChange after
    // construction returns true. It ends in the pure virtual OnModifyValue, so it must run from
    // the constructor of a class that implements it, not from Mindset's own.
    ProcessDialogTag(Name + std::string(INCR));
}

int Mindset::GetClass() const {
    return Mindsets::Classifier().Classify(value);
}

bool Mindset::DidChange() {
    return std::exchange(hasChanged, false);
}

void Mindset::ModifyValue(float delta) {
    if (std::abs(delta) <= 0.001f) return;
    value += delta;
    OnModifyValue(delta);
}

void Mindset::ProcessDialogTag(std::string_view tag) {
    const MindsetClassifier& classifier = Mindsets::Classifier();
    const int before = GetClass();
    const int top = classifier.MaxClass();
    const float old = value;
    // Walks the value until it enters the target class, so the result depends on the start: from
    // 0, one class up ends at 34 and two end at 68. The target must be an existing class, or the
    // loop would not end.
    const auto step = [&](float amount, int target) {
        while (classifier.Classify(value) != target) value += amount;
    };
    const auto is = [&](std::string_view suffix) {
        return tag.size() == Name.size() + suffix.size() && tag.starts_with(Name) && tag.ends_with(suffix);
    };
    if (is(INCR) && before < top) {
        step(1, before + 1);
    } else if (is(INCR_COUBLE)) {
        if (before + 1 < top) {
            step(2, before + 2);
        } else if (before < top) {
            step(1, before + 1);
        }
    } else if (is(DECR) && before > 0) {
        step(-1, before - 1);
    } else if (is(DECR_DOUBLE)) {
        if (before > 1) {
            step(-2, before - 2);
        } else if (before > 0) {
            step(-1, before - 1);
        }
    }
    const float now = value;
    if (GetClass() != before) {
        hasChanged = true;
        EventBus::Publish<OnChanged>();
    }
    // The walk was a trial: the old value is restored so that ModifyValue applies the whole
    // difference in one call.
    value = old;
    ModifyValue(now - old);
}

const MindsetClassifier& Mindsets::Classifier() {
    static const ThreePartsClassifier classifier;
    return classifier;
}

void Mindsets::Describe(TypeBuilder<Mindsets>& type) {
    type.Base<Component>().Field("mindsets", &Mindsets::mindsets);
}

void Mindsets::ProcessDialogTag(std::string_view tag) {
    for (const auto& mindset : mindsetList) mindset->ProcessDialogTag(tag);
}

bool Mindsets::IsMindset(std::string_view name, int moodClass) const {
    return std::ranges::any_of(mindsetList, [&](const auto& mindset) {
        return Strings::ToLowerAscii(mindset->Name) == name && mindset->GetClass() == moodClass;
    });
}

Mindset* Mindsets::GetMindset(std::string_view name) const {
    for (const auto& mindset : mindsetList)
        if (Strings::ToLowerAscii(mindset->Name) == name) return mindset.get();
    return nullptr;
}

bool Mindsets::MindsetClassChanged(std::string_view name) {
    // Compares the name as written, unlike GetMindset, and reading the flag clears it.
    for (const auto& mindset : mindsetList)
        if (mindset->Name == name) return mindset->DidChange();
    return false;
}

void Mindsets::AddMindset(std::unique_ptr<DialogBasedMindset> mindset) {
    mindset->OnStart();
    mindsetList.push_back(std::move(mindset));
}

void Mindsets::OnFirstFrame() {
    for (const std::string& name : mindsets) {
        auto mindset = std::make_unique<DialogBasedMindset>(name);
        Mindset& added = *mindset;
        mindsetList.push_back(std::move(mindset));
        // The mood stays where it is on the heap when the list grows, so this address remains
        // valid. If several names find the same view, it keeps the last.
        if (const Ref<MindsetView> view = GetComponentInChildren<MindsetView>()) view->SetMindset(&added);
        added.Start();
    }
}

void Mindsets::OnUpdate() {
    // The indicator faces the learner's camera; moods on the character's own object leave its body to the rig.
    if (const Ref<Player> player = Player::Instance();
        player && player->CameraControl() && !GetComponent<CharacterSetup>()) {
        const Vector3 towards = player->CameraControl()->GetTransform().Position() - GetTransform().Position();
        // A camera at the same position gives no direction to normalize, and a nearly vertical one
        // would run parallel to the usual up vector; both cases take the z axis instead.
        const Vector3 forward = glm::dot(towards, towards) > 1e-12f ? glm::normalize(towards) : Vector3(0, 0, 1);
        const Vector3 up = std::abs(forward.y) > 0.9999f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
        GetTransform().SetRotation(glm::quatLookAtLH(forward, up));
    }
    for (const auto& mindset : mindsetList) mindset->OnUpdate();
}

void MindsetView::Describe(TypeBuilder<MindsetView>& type) {
    type.Base<Component>()
        .Field("disableMidsetIcons", &MindsetView::disableMidsetIcons)
        .Field("down", &MindsetView::down)
        .Field("up", &MindsetView::up);
}

void MindsetView::OnFirstFrame() {
    Vector3 scale(0.1f, 0.01f, 0.1f);
    const std::string company = App::Info::ClientCompanyName();
    if (company == "tessandor") {
        scale = {10, 0.1f, 10};
        GetTransform().SetLocalPosition(GetTransform().LocalPosition() +
                                        GetTransform().LocalRotation() * Vector3(0, 0.22f, 0));
    } else if (company == "mobrelt") {
        scale = {0.1f, 0.1f, 0.1f};
    }
    for (const Ref<SceneObject>& icon : {up, down}) {
        if (!icon) continue;
        icon->SetActive(false);
        icon->GetTransform().SetLocalScale(scale);
    }
}

void MindsetView::OnUpdate() {
    if (disableMidsetIcons) return;
    if (!mindset) {
        Logger::Info("MindsetView must have mindset assigned", this);
        return;
    }
    const int moodClass = mindset->GetClass();
    // Class 1 hides both icons. The numbers fit a classifier with three classes and must change
    // with it.
    if (up) up->SetActive(moodClass == 2);
    if (down) down->SetActive(moodClass == 0);
}

}  // namespace Praxim
