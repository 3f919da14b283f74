/*
 * Shows certificates on an overlay one after another and lists them on a page of their own. A
 * ShowCertificate event joins the overlay's queue; the front request becomes the shown one, its
 * picture is fetched, and the overlay opens when the picture arrives. Hiding the overlay resolves
 * the request, so its publisher can go on, and starts the next. The page creates a button for each
 * certificate, and an unlocked one publishes the same event when clicked. Whether a certificate
 * has been shown is kept on the certificate itself, which the overlay and the page both read and
 * mark.
 */
#include "app/shell/certificates/CertificateOverlay.h"

#include "app/shell/certificates/ProgressGoals.h"
#include "app/startup/LoginEvents.h"
#include "engine/core/Strings.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/Fitters.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollView.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/minigames/awards/UnlockRequirements.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/services/config/App.h"
#include "framework/services/content/VersionedResource.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {
namespace {

// Width over height: a sprite of 800 by 600 gives 1.33. A missing sprite or a height of zero
// leaves the ratio as it was, which also avoids dividing by zero.
void SetRatio(const Ref<AspectRatioFitter>& fitter, const std::shared_ptr<Sprite>& sprite) {
    if (fitter && sprite && sprite->Size().y > 0) fitter->SetRatio(sprite->Size().x / sprite->Size().y);
}

// The separator goes in only once there is text before it: "a", "b" and "c" with ", " give "a, b,
// c", and no parts give an empty string.
std::string Joined(const std::vector<std::string>& parts, std::string_view between) {
    std::string joined;
    for (const std::string& part : parts) joined += (joined.empty() ? "" : std::string(between)) + part;
    return joined;
}

}  // namespace

void CertificateOverlay::Describe(TypeBuilder<CertificateOverlay>& type) {
    type.Base<OverlayPanel>()
        .Field("certificateBackground", &CertificateOverlay::certificateBackground)
        .Field("pictureFitter", &CertificateOverlay::pictureFitter)
        .Field("print", &CertificateOverlay::print)
        .Property("IsNew", &CertificateOverlay::IsNew)
        .Property("IsLocked", &CertificateOverlay::IsLocked)
        .Property("Picture", &CertificateOverlay::Picture)
        .Method("OverlayClickedHandler", &CertificateOverlay::OverlayClickedHandler);
}

// The bounds are fractions of the picture measured from its top, while anchors count from the
// bottom, so the vertical ones are flipped and change places. Top 0.2 and Bottom 0.3 become
// anchors from 0.7 to 0.8. With the offsets at zero the text fills exactly that area at any size
// of the picture.
void CertificateOverlay::PositionAtClickBounds(RectTransform& text, const Certificates::ClickBounds& bounds) {
    text.SetAnchorMin({static_cast<float>(bounds.Left), static_cast<float>(1 - bounds.Bottom)});
    text.SetAnchorMax({static_cast<float>(bounds.Right), static_cast<float>(1 - bounds.Top)});
    text.SetOffsetMin({0, 0});
    text.SetOffsetMax({0, 0});
}

void CertificateOverlay::OnInitialize() {
    EventBus::Subscribe(this, &CertificateOverlay::Enqueue);
    // Tied to the start of the logout, so the certificates are dropped before it has run its
    // course.
    EventBus::Subscribe<LogoutEvent::Begin>({this, &CertificateOverlay::Forget});
}

void CertificateOverlay::Forget() {
    // Each shows the name of whoever earned it: the next learner on the device sees none of them. Whoever waits for
    // them is left waiting, since what it would go on to (the result page's surveys) was for that learner too.
    shown = nullptr;
    certificatesToShow.clear();
    waitingForNetwork.clear();
    if (print) print->Clear();
    // Comes last: with the shown request and the queue already emptied, OnHideComplete finds
    // nothing to resolve and nothing to show next.
    if (IsShowing()) Hide();
}

// Takes each member's content out before resolving it, so code that runs on a resolve and
// publishes another certificate does not change the list being walked. Requests that are already
// settled are skipped.
void CertificateOverlay::ResolveAll() {
    if (const auto request = std::exchange(shown, nullptr); request && request->IsPending()) request->Resolve();
    for (const auto& request : std::exchange(certificatesToShow, {})) {
        if (request->IsPending()) request->Resolve();
    }
}

void CertificateOverlay::Enqueue(ShowCertificate& request) {
    // The request arrives as a reference; the shared handle keeps it for as long as it waits in
    // the queue.
    certificatesToShow.push_back(EventBus::Share(request));
    // With a certificate up, or its picture on the way, the request just waits; OnHideComplete or
    // a failed picture moves the queue on.
    if (!shown) TryShowNextCertificate();
}

// Takes the front request and prepares the overlay for it, but does not open it: that is left to
// OnPicture.
void CertificateOverlay::TryShowNextCertificate() {
    if (certificatesToShow.empty()) return;
    // Removes the print of the previous certificate before the new one is printed.
    if (print) print->Clear();
    shown = std::move(certificatesToShow.front());
    certificatesToShow.pop_front();
    const Certificates::Certificate& certificate = *shown->Certificate;
    isLocked.Set(!certificate.IsUnlocked());
    if (print) print->Print(shown->Certificate);
    // Asked for last, because a picture already at hand can arrive within this call, and OnPicture
    // needs the shown request to be set.
    VersionedSprite::Get(certificate.Image, {this, &CertificateOverlay::OnPicture});
}

void CertificateOverlay::OnPicture(const std::shared_ptr<Sprite>& sprite) {
    // The request may have been dropped by a logout while the picture was being fetched.
    if (!shown) return;
    if (!sprite) {
        // Without its picture a certificate cannot be shown; those behind it are not held up by it. Without a network
        // it is still earned and not yet shown: it comes again once the picture can be downloaded.
        Log::Write(this, "The picture of the certificate " + shown->Certificate->ResourceId + " cannot be shown.",
                   LogKind::Warning);
        // Taken out before it is resolved, so the overlay counts as free again.
        const auto request = std::exchange(shown, nullptr);
        if (App::State::IsOffline()) {
            // The first one to wait sets up the wait for the network; those that follow join the
            // list and are covered by it.
            if (waitingForNetwork.empty()) {
                Execute::OnCondition([] { return !App::State::IsOffline(); },
                                     {this, &CertificateOverlay::ShowThoseThatWaited});
            }
            waitingForNetwork.push_back(request->Certificate);
        }
        // Resolved even when the certificate is kept for later, so the publisher is not held up
        // until the network is back.
        if (request->IsPending()) request->Resolve();
        // The next one goes on after this call, so that a queue of failures does not recurse.
        Execute::OnEndOfFrame({this, &CertificateOverlay::TryShowNextCertificate});
        return;
    }
    picture.Set(sprite);
    SetRatio(pictureFitter, sprite);
    if (certificateBackground) certificateBackground->SetSprite(sprite);
    // Must be read before MarkAsShown below, or no certificate would appear as new.
    isNew.Set(!shown->Certificate->HasBeenShown());
    Show();
    shown->Certificate->MarkAsShown();
}

void CertificateOverlay::OnHideComplete() {
    // Emptied first: a certificate published in response to the resolve then finds the overlay
    // free.
    const auto request = std::exchange(shown, nullptr);
    if (request && request->IsPending()) request->Resolve();
    TryShowNextCertificate();
}

void CertificateOverlay::ShowThoseThatWaited() {
    // Nobody waits for these any more; one seen meanwhile on the certificates page is not shown again.
    for (const auto& certificate : std::exchange(waitingForNetwork, {})) {
        // Publishing sends it through Enqueue like any other request. The list was swapped out
        // beforehand, so a picture that fails again can start a fresh list and a fresh wait.
        if (!certificate->HasBeenShown()) EventBus::Promise::Publish(ShowCertificate(certificate)).Done();
    }
}

void CertificateOverlay::OnDestroyed() {
    // Nobody is left to show them: whoever waits goes on.
    ResolveAll();
}

void CertificateButton::Describe(TypeBuilder<CertificateButton>& type) {
    type.Base<ObservableBehaviour>()
        .Field("Button", &CertificateButton::button)
        .Field("pictureFitter", &CertificateButton::pictureFitter)
        .Field("print", &CertificateButton::print)
        .Property("Title", &CertificateButton::Title)
        .Property("IsLocked", &CertificateButton::IsLocked)
        .Property("HowToEarn", &CertificateButton::HowToEarn)
        .Property("Picture", &CertificateButton::Picture)
        .Method("OnClick", &CertificateButton::OnClick);
}

void CertificateButton::OnCreated() {
    // Texts are set as finished strings, so a change of language has to build them again. Before
    // Init there is no certificate and ShowTexts does nothing.
    App::State::Events::OnLanguageChanged().Subscribe({this, [this](const std::string&) { ShowTexts(); }});
}

void CertificateButton::ShowTexts() {
    if (!certificate) return;
    title.Set(certificate->Title.Value());
    // An unlocked certificate has nothing left to earn, so its hint is empty.
    const std::string requirements = isLocked ? DescribeRequirements(*certificate) : std::string();
    // The translated sentence carries "{0}" where the requirements go. Without requirements it is
    // left out altogether, not shown with a gap.
    howToEarn.Set(requirements.empty() ? requirements
                                       : Strings::Replace(Texts::Get("lbl_earn_how"), "{0}", requirements));
}

// Describes what is still missing. Requirements within a container belong together and are joined
// by commas; containers are alternatives, joined by the translated "or". If A and B are unmet in
// the first and C in the second, the result reads "A, B or C" in English.
std::string CertificateButton::DescribeRequirements(const Certificates::Certificate& certificate) {
    const auto describe = [](const UnlockRequirement& requirement) -> std::string {
        if (const auto* scenario = dynamic_cast<const ScenarioUnlockRequirement*>(&requirement)) {
            return DescribeProgressGoal(requirement.RequirementType, scenario->ScenarioId, {});
        }
        if (const auto* category = dynamic_cast<const ScenarioCategoryUnlockRequirement*>(&requirement)) {
            return DescribeProgressGoal(requirement.RequirementType, {}, category->ScenarioCategoryId);
        }
        // Other kinds of requirement have no wording here and are left out by the caller.
        return {};
    };
    std::vector<std::string> alternatives;
    for (const UnlockRequirementContainer& container : certificate.UnlockRequirements) {
        std::vector<std::string> parts;
        for (const std::shared_ptr<UnlockRequirement>& requirement : container.Requirements) {
            // Requirements already met are not mentioned.
            if (requirement && !requirement->IsMet()) {
                if (std::string part = describe(*requirement); !part.empty()) parts.push_back(std::move(part));
            }
        }
        // A container with nothing to describe adds no alternative, so no stray "or" appears.
        if (!parts.empty()) alternatives.push_back(Joined(parts, ", "));
    }
    return Joined(alternatives, " " + Texts::Get("lbl_or") + " ");
}

// Expects a certificate that is not null. The lock state is set before the texts and the picture,
// since ShowTexts and OnPicture both read it.
void CertificateButton::Init(std::shared_ptr<const Certificates::Certificate> shown, Action action) {
    certificate = std::move(shown);
    Object().SetName("Certificate:" + certificate->ResourceId);
    const bool unlocked = certificate->IsUnlocked();
    isLocked.Set(!unlocked);
    ShowTexts();
    // A locked certificate keeps no action, so OnClick does nothing even if it is called in spite
    // of the disabled button.
    if (unlocked) clickAction = std::move(action);
    if (button) button->SetInteractable(unlocked);
    // A picture at hand arrives at once, and is printed on only if the certificate is earned.
    VersionedSprite::Get(certificate->Image, {this, &CertificateButton::OnPicture});
}

void CertificateButton::OnPicture(const std::shared_ptr<Sprite>& sprite) {
    SetRatio(pictureFitter, sprite);
    picture.Set(sprite);
    // Earned, it reads as the learner's own, printed as the overlay prints it; locked, it stays blank.
    if (print && sprite && !isLocked) print->Print(certificate);
}

void CertificateButton::OnClick() {
    if (clickAction) clickAction();
}

// Lets go of the picture and the print while the button itself stays; a new one is created at the
// next visit.
void CertificateButton::Unload() {
    picture.Set(nullptr);
    if (print) print->Clear();
}

void CertificatesPage::Describe(TypeBuilder<CertificatesPage>& type) {
    type.Base<QuizPage>()
        .Field("buttonTemplate", &CertificatesPage::buttonTemplate)
        .Field("parent", &CertificatesPage::parent)
        .Property("IsEmpty", &CertificatesPage::IsEmpty);
}

void CertificatesPage::OnCreated() {
    EventBus::Subscribe<LogoutEvent::End>({this, [this] {
                                               // Starts the next learner at scroll position 1. The
                                               // page may be closed during a logout, so inactive
                                               // objects are searched too.
                                               if (const Ref<ScrollView> scroll =
                                                       Object().GetComponentInChildren<ScrollView>(Inactive::Include)) {
                                                   scroll->SetVerticalPosition(1);
                                               }
                                           }});
}

// Builds the list anew at each visit, so locks and texts reflect the certificates as they are now.
void CertificatesPage::OnActivated() {
    for (const Ref<SceneObject>& child : parent->Object().Children()) child->Destroy();
    const Certificates::List certificates = Certificates::GetAllCertificates();
    isEmpty.Set(certificates.empty());
    for (const std::shared_ptr<Certificates::Certificate>& certificate : certificates) {
        const Ref<CertificateButton> button = Instantiate(buttonTemplate, parent->Object());
        // The click holds its own share of the certificate and goes through the event bus, so the
        // page needs no reference to the overlay.
        button->Init(certificate, Detached([certificate] { EventBus::Publish(ShowCertificate(certificate)); }));
        Execute::OnEndOfFrame({this, [this, certificate] {
                                   // Being listed here counts as seen, but only for an unlocked
                                   // certificate; a locked one keeps its state and can still
                                   // appear as new once it is earned. Marking waits until the end
                                   // of the frame, after the whole list is built.
                                   if (!certificate->IsUnlocked() || certificate->HasBeenShown()) return;
                                   certificate->MarkAsShown();
                                   Log::Write(this,
                                              "Marking certificate as shown while populating certificates list for: " +
                                                  certificate->Name.Value());
                               }});
    }
}

void CertificatesPage::OnDeactivated() {
    // The buttons live under `parent`, which may be any object of the page.
    for (const Ref<SceneObject>& child : parent->Object().Children()) {
        // Children that are not certificate buttons are passed over.
        if (const Ref<CertificateButton> button = child->GetComponent<CertificateButton>()) button->Unload();
    }
}

}  // namespace Praxim
