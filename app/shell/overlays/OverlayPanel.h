#pragma once

#include "engine/tween/Tween.h"
#include "framework/foundation/components/ObservableBehaviour.h"
#include "framework/services/launch/AutoInitializer.h"
#include "framework/ui/panels/ISupervisedPanel.h"

namespace Praxim {

class CanvasGroup;
struct PointerData;

/// The base of every overlay: a full-screen panel over a dimming background, which closes it when tapped. The panel
/// component on the same object makes the transitions.
class OverlayPanel : public ObservableBehaviour, public IInitializable {
public:
    static void Describe(TypeBuilder<OverlayPanel>& type);

    void Initialize() override;

    /// `OnShow` runs at once, `OnShowComplete` when the transition is over.
    void Show();
    void Hide();

    /// The panel on the same object, found on first use.
    ISupervisedPanel& Panel();
    bool IsShowing();

    /// The overlay shown last of those still open, which takes the back key before the page under it; none when no
    /// overlay is open.
    static Ref<OverlayPanel> Topmost();
    /// Whether the back key closes it, as a tap beside it does. One that closes only by its own buttons leaves the key
    /// to them.
    bool ClosesByBackKey() const { return closeByClickingOutside; }

protected:
    OverlayPanel() = default;

    virtual void OnInitialize() {}
    virtual void OnShowComplete() {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnHideComplete() {}

    bool closeByClickingOutside = true;

private:
    void ShowComplete();
    void HideComplete();
    void OnClickBackground(const PointerData& pointer);
    void FadeBackground(float alpha, float duration);

    Ref<CanvasGroup> backgroundLayer;
    Ref<ISupervisedPanel> ownerPanel;
    Tween backgroundFade;
};

}  // namespace Praxim
