#pragma once

#include "app/shell/overlays/OverlayPanel.h"
#include "app/shell/overlays/UINavigation.h"
#include "app/shell/router/QuizPage.h"
#include "app/startup/onboarding/OnboardingRequests.h"
#include "engine/core/Color.h"
#include "framework/backend/api/ApiRequestUtility.h"

namespace Praxim {

class Error;
class Image;
class TextGraphic;

/// Whether the learner is shown by name or anonymously to colleagues: asked once while onboarding, and changeable
/// later from the settings. A change that the backend does not take is put back, and the learner is told.
class AnonymityPanel final : public OverlayPanel {
public:
    static constexpr int RequestTimeoutSeconds = 15;

    static void Describe(TypeBuilder<AnonymityPanel>& type);

    void OnShowAnonymity(UINavigation::ShowAnonymity& message);
    void SelectOn();
    void SelectOff();
    void ToggleState();
    void Continue();

    bool IsAnonymous() const { return isAnonymous; }

private:
    void OnInitialize() override;
    void Select(bool anonymous);
    /// Sends the choice behind the loading window.
    ApiPromise<UserOnboardAnonymityRequest> Send(bool choice);
    void SendOnboarding(bool choice);
    void SendUpdate(bool choice, bool previous);
    void WriteChoice(bool choice);

    Ref<Image> onButton;
    Ref<TextGraphic> onText;
    Ref<Image> offButton;
    Ref<TextGraphic> offText;
    /// Marks the choice made, so that it differs by more than its colour.
    Ref<SceneObject> onMark;
    Ref<SceneObject> offMark;
    Color activeColor;
    Color activeContentColor;
    Color disabledColor;
    Color disabledContentColor;
    bool isAnonymous = false;
    bool wasAnonymousOnEnter = false;
};

/// The onboarding step that asks for anonymity: a page under the panel, which opens it.
class AnonymityPage final : public QuizPage {
public:
    static void Describe(TypeBuilder<AnonymityPage>& type);

private:
    void OnActivated() override;
};

}  // namespace Praxim
