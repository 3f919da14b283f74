/*
 * Works through a queue of surveys, one at a time. ShowSurveys fills the queue,
 * ShowNextSurveyInQueue moves the front one into `current` and requests its icon, and the panel
 * opens once OnIcon is called. Taking or declining a survey ends in Hide, after which
 * OnHideComplete clears `current` and starts the next. While `current` is set, a survey is being
 * prepared or shown.
 */
#include "app/shell/certificates/SurveyPanel.h"

#include "app/shell/learning/WikiElementControls.h"
#include "engine/core/Culture.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/RawImage.h"
#include "framework/backend/api/API.h"
#include "framework/backend/user/User.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/log/Log.h"
#include "framework/services/config/App.h"
#include "framework/services/content/VersionedResource.h"

namespace Praxim {
namespace {

// Has to be in lower case, as it is looked for in a lowered copy of the link.
constexpr std::string_view Placeholder = "[userid]";

}  // namespace

void SurveyPanel::Describe(TypeBuilder<SurveyPanel>& type) {
    type.Base<OverlayPanel>()
        .Field("icon", &SurveyPanel::icon)
        .Field("webPermissionReminder", &SurveyPanel::webPermissionReminder)
        .Property("Title", &SurveyPanel::Title)
        .Property("Description", &SurveyPanel::Description)
        .Property("ButtonText", &SurveyPanel::ButtonText)
        .Property("CanClose", &SurveyPanel::CanClose)
        .Method("TakeSurvey", &SurveyPanel::TakeSurvey)
        .Method("DeclineSurvey", &SurveyPanel::DeclineSurvey)
        .Method("ShowAnySurvey", &SurveyPanel::ShowAnySurvey);
}

// With user 7, "?id=[UserID]&Lang=en" becomes "?id=userid=7&Lang=en". The search uses the lowered
// copy but the pieces are cut from the original, so the rest of the link keeps its case.
std::string SurveyPanel::AddressFor(const std::string& link, int userId) {
    const std::string lower = Culture::Invariant().ToLower(link);
    const size_t at = lower.find(Placeholder);
    if (at == std::string::npos) return link;
    return link.substr(0, at) + "userid=" + std::to_string(userId) + link.substr(at + Placeholder.size());
}

void SurveyPanel::OnInitialize() {
    if (webPermissionReminder) webPermissionReminder->SetActive(false);
    EventBus::Subscribe(this, &SurveyPanel::ShowSurveys);
    App::State::Events::OnLanguageChanged().Subscribe({this, [this](const std::string&) { ShowTexts(); }});
}

// A new message replaces what was still queued and leaves the survey on screen alone; the new
// queue is taken up when that one has been hidden.
void SurveyPanel::ShowSurveys(UINavigation::ShowSurveys& message) {
    queue.assign(message.SurveysToShow.begin(), message.SurveysToShow.end());
    if (!current) ShowNextSurveyInQueue();
}

void SurveyPanel::ShowNextSurveyInQueue() {
    if (queue.empty()) return;
    current = std::move(queue.front());
    queue.pop_front();
    ShowTexts();
    canClose.Set(current->IsRejectable());
    VersionedTexture::Get(current->Icon, {this, &SurveyPanel::OnIcon});
}

void SurveyPanel::ShowTexts() {
    if (!current) return;
    title.Set(current->Title.Value());
    description.Set(current->Description.Value());
    buttonText.Set(current->ButtonText.Value());
}

void SurveyPanel::OnIcon(const std::shared_ptr<Texture>& texture) {
    // An icon that arrives when no survey is current must not open the panel.
    if (!current) return;
    // An offer without its icon is still an offer.
    if (icon) {
        icon->SetTexture(texture);
        icon->Object().SetActive(texture != nullptr);
    }
    Show();
}

void SurveyPanel::TakeSurvey() {
    if (!current) return;
    const std::string address = AddressFor(current->Link.Value(), User::Id());
    // A refused survey is not marked as shown, and hiding the panel lets the queue go on.
    if (!IsOpenableAddress(address)) {
        Log::Write(this, "Not opening a survey whose address is no web address: " + address, LogKind::Warning);
        Hide();
        return;
    }
    // Marked before the page opens, so a survey whose page then fails to load counts as shown too.
    current->MarkAsShown();
    Log::Write(this, "Opening survey link: " + address);
    // Failure is just logged; the panel is hidden in Finally, so the queue moves on whether or not
    // the page could be shown.
    EventBus::Promise::Publish(UINavigation::ShowWebPage(address, API::Env::BaseUrl() + "/redirect"))
        .Catch(this, &SurveyPanel::OnPageFailed)
        .Finally(this, &SurveyPanel::OnPageClosed)
        .Done();
}

void SurveyPanel::OnPageFailed(const Error& error) {
    Log::Write(this, "The survey's page could not be shown: " + error.Message(), LogKind::Warning);
}

void SurveyPanel::OnPageClosed() {
    Hide();
}

void SurveyPanel::DeclineSurvey() {
    Log::Write(this, "Declining survey!");
    Hide();
}

void SurveyPanel::ShowAnySurvey() {
    EventBus::Publish(UINavigation::ShowSurveys(Surveys::GetAllSurveys()));
}

void SurveyPanel::OnHideComplete() {
    // Cleared before the next is taken: with an empty queue it stays null, which lets a later
    // ShowSurveys start at once.
    current = nullptr;
    ShowNextSurveyInQueue();
}

}  // namespace Praxim
