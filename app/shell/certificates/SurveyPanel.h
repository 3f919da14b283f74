#pragma once

#include <deque>
#include <memory>
#include <string>

#include "app/shell/overlays/OverlayPanel.h"
#include "app/shell/overlays/UINavigation.h"
#include "framework/events/binding/Observable.h"
#include "framework/minigames/awards/Surveys.h"

namespace Praxim {

class Error;
class RawImage;

/// Offers surveys one after the other. Taking one opens its page in the web view, with the learner's id filled in, and
/// counts it as shown; declining leaves it to be offered again later.
class SurveyPanel final : public OverlayPanel {
public:
    static void Describe(TypeBuilder<SurveyPanel>& type);

    /// The survey's address for the signed-in user: its first "[userid]", in any case, becomes "userid=" and the id.
    static std::string AddressFor(const std::string& link, int userId);

    void ShowSurveys(UINavigation::ShowSurveys& message);
    void TakeSurvey();
    void DeclineSurvey();
    void ShowAnySurvey();

    const std::string& Title() const { return title; }
    const std::string& Description() const { return description; }
    const std::string& ButtonText() const { return buttonText; }
    bool CanClose() const { return canClose; }

private:
    void OnInitialize() override;
    void OnHideComplete() override;

    void ShowNextSurveyInQueue();
    /// The survey's texts in the language chosen now.
    void ShowTexts();
    void OnIcon(const std::shared_ptr<Texture>& texture);
    void OnPageFailed(const Error& error);
    void OnPageClosed();

    Ref<RawImage> icon;
    Ref<SceneObject> webPermissionReminder;
    std::deque<std::shared_ptr<Surveys::ProjectSurvey>> queue;
    std::shared_ptr<Surveys::ProjectSurvey> current;
    StringObservable title{this, "Title"};
    StringObservable description{this, "Description"};
    StringObservable buttonText{this, "ButtonText"};
    BoolObservable canClose{this, "CanClose", true};
};

}  // namespace Praxim
