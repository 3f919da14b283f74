#include "app/shell/certificates/CertificateOverlay.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/Fitters.h"
#include "engine/ui/text/TextGraphic.h"
#include "engine/ui/widgets/Button.h"
#include "framework/backend/user/User.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/services/config/App.h"
#include "framework/services/content/VersionedResource.h"

namespace Praxim {
namespace {

void SetRatio(const Ref<AspectRatioFitter>& fitter, const std::shared_ptr<Sprite>& sprite) {
    if (fitter && sprite && sprite->Size().y > 0) fitter->SetRatio(sprite->Size().x / sprite->Size().y);
}

}  // namespace

void CertificateOverlay::Describe(TypeBuilder<CertificateOverlay>& type) {
    type.Base<OverlayPanel>()
        .Field("certificateBackground", &CertificateOverlay::certificateBackground)
        .Field("pictureFitter", &CertificateOverlay::pictureFitter)
        .Field("title", &CertificateOverlay::titleText)
        .Field("description", &CertificateOverlay::descriptionText)
        .Field("nameOfPlayer", &CertificateOverlay::nameText)
        .Field("department", &CertificateOverlay::departmentText)
        .Field("position", &CertificateOverlay::positionText)
        .Property("IsNew", &CertificateOverlay::IsNew)
        .Property("IsLocked", &CertificateOverlay::IsLocked)
        .Property("Title", &CertificateOverlay::Title)
        .Property("Description", &CertificateOverlay::Description)
        .Property("NameOfPlayer", &CertificateOverlay::NameOfPlayer)
        .Property("Department", &CertificateOverlay::Department)
        .Property("Position", &CertificateOverlay::Position)
        .Property("Picture", &CertificateOverlay::Picture)
        .Method("OverlayClickedHandler", &CertificateOverlay::OverlayClickedHandler);
}

void CertificateOverlay::PositionAtClickBounds(RectTransform& text, const Certificates::ClickBounds& bounds) {
    text.SetAnchorMin({static_cast<float>(bounds.Left), static_cast<float>(1 - bounds.Bottom)});
    text.SetAnchorMax({static_cast<float>(bounds.Right), static_cast<float>(1 - bounds.Top)});
    text.SetOffsetMin({0, 0});
    text.SetOffsetMax({0, 0});
}

void CertificateOverlay::OnInitialize() {
    EventBus::Subscribe(this, &CertificateOverlay::Enqueue);
}

void CertificateOverlay::Enqueue(ShowCertificate& request) {
    certificatesToShow.push_back(EventBus::Share(request));
    if (!shown) TryShowNextCertificate();
}

void CertificateOverlay::Place(const Ref<TextGraphic>& text, const Certificates::ClickBounds& bounds) {
    if (text) PositionAtClickBounds(text->Object().GetRectTransform(), bounds);
}

void CertificateOverlay::TryShowNextCertificate() {
    if (certificatesToShow.empty()) return;
    nameOfPlayer.Set("");
    position.Set("");
    department.Set("");
    shown = std::move(certificatesToShow.front());
    certificatesToShow.pop_front();
    const Certificates::Certificate& certificate = *shown->Certificate;
    isLocked.Set(!certificate.IsUnlocked());
    title.Set(certificate.Title.Value());
    description.Set(certificate.Description.Value());
    Place(titleText, certificate.TitlePosition);
    Place(descriptionText, certificate.DescriptionPosition);

    const std::shared_ptr<UserInfo> user = User::Info();
    for (const Certificates::CertificateTag& tag : certificate.Tags) {
        switch (tag.Type) {
            case Certificates::CertificateTagType::Name:
                if (user) nameOfPlayer.Set(user->FirstName + " " + user->LastName);
                Place(nameText, tag.Position);
                break;
            case Certificates::CertificateTagType::Department:
                if (user) department.Set(user->Department);
                Place(departmentText, tag.Position);
                break;
            case Certificates::CertificateTagType::Position:
                if (user) position.Set(user->Position);
                Place(positionText, tag.Position);
                break;
        }
    }
    VersionedSprite::Get(certificate.Image, {this, &CertificateOverlay::OnPicture});
}

void CertificateOverlay::OnPicture(const std::shared_ptr<Sprite>& sprite) {
    if (!shown) return;
    if (!sprite) {
        // Without its picture a certificate cannot be shown; those behind it are not held up by it.
        Log::Write(this, "The picture of the certificate " + shown->Certificate->ResourceId + " cannot be shown.",
                   LogKind::Warning);
        const auto request = std::exchange(shown, nullptr);
        if (request->IsPending()) request->Resolve();
        // The next one goes on after this call, so that a queue of failures does not recurse.
        Execute::OnEndOfFrame({this, &CertificateOverlay::TryShowNextCertificate});
        return;
    }
    picture.Set(sprite);
    SetRatio(pictureFitter, sprite);
    if (certificateBackground) certificateBackground->SetSprite(sprite);
    isNew.Set(!shown->Certificate->HasBeenShown());
    Show();
    shown->Certificate->MarkAsShown();
}

void CertificateOverlay::OnHideComplete() {
    const auto request = std::exchange(shown, nullptr);
    if (request && request->IsPending()) request->Resolve();
    TryShowNextCertificate();
}

void CertificateOverlay::OnDestroyed() {
    // Nobody is left to show them: whoever waits goes on.
    if (shown && shown->IsPending()) shown->Resolve();
    for (const auto& request : certificatesToShow) {
        if (request->IsPending()) request->Resolve();
    }
    certificatesToShow.clear();
    shown = nullptr;
}

void CertificateButton::Describe(TypeBuilder<CertificateButton>& type) {
    type.Base<ObservableBehaviour>()
        .Field("Button", &CertificateButton::button)
        .Field("pictureFitter", &CertificateButton::pictureFitter)
        .Property("Title", &CertificateButton::Title)
        .Property("IsLocked", &CertificateButton::IsLocked)
        .Property("Picture", &CertificateButton::Picture)
        .Method("OnClick", &CertificateButton::OnClick);
}

void CertificateButton::OnCreated() {
    App::State::Events::OnLanguageChanged().Subscribe({this, [this](const std::string&) {
                                                           if (certificate) title.Set(certificate->Title.Value());
                                                       }});
}

void CertificateButton::Init(std::shared_ptr<const Certificates::Certificate> shown, Action action) {
    certificate = std::move(shown);
    Object().SetName("Certificate:" + certificate->ResourceId);
    title.Set(certificate->Title.Value());
    VersionedSprite::Get(certificate->Image, {this, &CertificateButton::OnPicture});
    const bool unlocked = certificate->IsUnlocked();
    isLocked.Set(!unlocked);
    if (unlocked) clickAction = std::move(action);
    if (button) button->SetInteractable(unlocked);
}

void CertificateButton::OnPicture(const std::shared_ptr<Sprite>& sprite) {
    SetRatio(pictureFitter, sprite);
    picture.Set(sprite);
}

void CertificateButton::OnClick() {
    if (clickAction) clickAction();
}

void CertificateButton::Unload() {
    picture.Set(nullptr);
}

void CertificatesPage::Describe(TypeBuilder<CertificatesPage>& type) {
    type.Base<QuizPage>()
        .Field("buttonTemplate", &CertificatesPage::buttonTemplate)
        .Field("parent", &CertificatesPage::parent)
        .Property("IsEmpty", &CertificatesPage::IsEmpty);
}

void CertificatesPage::OnActivated() {
    for (const Ref<SceneObject>& child : parent->Object().Children()) child->Destroy();
    const Certificates::List certificates = Certificates::GetAllCertificates();
    isEmpty.Set(certificates.empty());
    for (const std::shared_ptr<Certificates::Certificate>& certificate : certificates) {
        const Ref<CertificateButton> button = Instantiate(buttonTemplate, parent->Object());
        button->Init(certificate, Detached([certificate] { EventBus::Publish(ShowCertificate(certificate)); }));
        Execute::OnEndOfFrame({this, [this, certificate] {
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
        if (const Ref<CertificateButton> button = child->GetComponent<CertificateButton>()) button->Unload();
    }
}

}  // namespace Praxim
