#pragma once

#include "engine/core/Delegate.h"
#include "engine/tween/Tween.h"
#include "framework/events/binding/Observable.h"

namespace Praxim {

/// One dot of a row that shows which of several pages is on screen. Its look for either state is markup bound to
/// `IsSelected`; the dot grows and brightens as it is selected.
class NavigationCircle final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<NavigationCircle>& type);

    void Select(bool selected);
    void OnClick();

    bool IsSelected() const { return isSelected; }
    int Index() const { return index; }
    void SetIndex(int value) { index = value; }

    ActionOf<int> ClickedAction;

private:
    void OnDestroyed() override;

    float scaleWhenSelected = 1.4f;
    int index = 0;
    Tween scaleTween;
    BoolObservable isSelected{this, "IsSelected"};
};

}  // namespace Praxim
