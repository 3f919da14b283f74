/*
 * Keeps the selected state and index of one page dot and animates its scale. Select publishes the
 * state through the observable and starts the tween; OnClick only reports the index, so the
 * receiver of ClickedAction decides whether Select follows.
 */
#include "app/shell/widgets/NavigationCircle.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"

namespace Praxim {
namespace {

constexpr float SelectTime = 0.3f;

}  // namespace

void NavigationCircle::Describe(TypeBuilder<NavigationCircle>& type) {
    type.Base<ObservableBehaviour>()
        .Field("scaleWhenSelected", &NavigationCircle::scaleWhenSelected)
        .Property("IsSelected", &NavigationCircle::IsSelected)
        .Property("Index", &NavigationCircle::Index, &NavigationCircle::SetIndex)
        .Method("Select", &NavigationCircle::Select)
        .Method("OnClick", &NavigationCircle::OnClick);
}

void NavigationCircle::Select(bool selected) {
    isSelected.Set(selected);
    // A tween still running is brought to its end first, so that two never drive the scale at
    // once.
    scaleTween.Complete();
    scaleTween = Tweens::Scale(Object().GetRectTransform(), selected ? scaleWhenSelected : 1.0f, SelectTime);
}

void NavigationCircle::OnClick() {
    if (ClickedAction) ClickedAction(index);
}

void NavigationCircle::OnDestroyed() {
    scaleTween.Complete();
}

}  // namespace Praxim
