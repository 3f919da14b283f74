#pragma once

#include "framework/foundation/components/ObservableBehaviour.h"
#include "framework/ui/panels/ISupervisedPanel.h"

namespace Praxim {

/// A view model that shows and hides itself: through the panel on its object or, with none, by the object's switch.
class ObservablePanel : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<ObservablePanel>& type);

    void Show(bool skipAnimation = false) { ShowInternal(skipAnimation); }
    void Hide(bool instant = false);

    Ref<ISupervisedPanel> Supervised() const;

protected:
    ObservablePanel() = default;

    virtual void ShowInternal(bool instantly);
    virtual void HideInternal(bool instantly);
};

}  // namespace Praxim
