#include "app/shell/widgets/Counters.h"

#include <string>

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Time.h"
#include "engine/ui/text/TextGraphic.h"

namespace Praxim {

void IntAnimator::Describe(TypeBuilder<IntAnimator>& type) {
    type.Base<Component>()
        .Field("Speed", &IntAnimator::Speed)
        .Field("TargetValue", &IntAnimator::TargetValue)
        .Field("ActualValue", &IntAnimator::ActualValue)
        .Method("SetTarget", &IntAnimator::SetTarget)
        .Method("Resett", &IntAnimator::Resett);
}

TextGraphic* IntAnimator::Target() {
    if (!targetText) targetText = GetComponent<TextGraphic>();
    return targetText.Get();
}

void IntAnimator::Resett() {
    TargetValue = 0;
    if (TextGraphic* text = Target()) text->SetText("0");
}

void IntAnimator::OnUpdate() {
    if (ActualValue >= TargetValue) return;
    ActualValue += static_cast<int>(Time::DeltaTime() * Speed);
    if (TextGraphic* text = Target()) text->SetText(std::to_string(ActualValue));
}

}  // namespace Praxim
