#pragma once

#include <cstdint>

#include "app/shell/router/QuizPage.h"
#include "engine/core/Math.h"

namespace Praxim {

class Error;
class ScrollView;

/// The privacy policy, which a learner who has not yet accepted it must read to its end before accepting or declining;
/// one who has accepted it only reads it and goes on. Until then the learner can sign out from the top of the page or
/// with the back key, as declining does: the page is never a dead end.
class PrivacyPage final : public QuizPage {
public:
    static constexpr float EndOfText = 0.01f;
    static constexpr int RequestTimeoutSeconds = 15;

    static void Describe(TypeBuilder<PrivacyPage>& type);

    void Accept();
    void Decline();
    void Continue();

    Ref<ScrollView> Scrollbar;
    Ref<SceneObject> ScrollIcon;
    Ref<SceneObject> AcceptBtnSceneObject;
    Ref<SceneObject> DeclineBtnSceneObject;
    Ref<SceneObject> ContinueBtnSceneObject;
    /// Shown to a learner who has not accepted the policy, from the start: it declines as the end's button does.
    Ref<SceneObject> SignOutSceneObject;

private:
    void OnCreated() override;
    void OnActivated() override;
    bool GoBackItself() override;
    void OnScrolled(Vector2 position);
    void Accepted();
    void Failed(const Error& error);

    int64_t activationFrame = 0;
};

/// Signs out after a refused onboarding step: the learner cannot train without it.
void SignOutAfterOnboarding();

}  // namespace Praxim
