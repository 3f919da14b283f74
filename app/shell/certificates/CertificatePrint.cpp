/*
 * Copies a certificate's texts and the signed-in user's details into observable strings, and moves
 * the text graphics to the places the certificate gives. Print does the whole job; a later change
 * of language goes through ShowTexts, which renews just the title and description. The stored
 * certificate tells whether there is anything to renew, so Clear drops it along with the strings.
 */
#include "app/shell/certificates/CertificatePrint.h"

#include "app/shell/certificates/CertificateOverlay.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/text/TextGraphic.h"
#include "framework/backend/user/User.h"
#include "framework/services/config/App.h"

namespace Praxim {

void CertificatePrint::Describe(TypeBuilder<CertificatePrint>& type) {
    type.Base<ObservableBehaviour>()
        .Field("title", &CertificatePrint::titleText)
        .Field("description", &CertificatePrint::descriptionText)
        .Field("nameOfPlayer", &CertificatePrint::nameText)
        .Field("department", &CertificatePrint::departmentText)
        .Field("position", &CertificatePrint::positionText)
        .Property("Title", &CertificatePrint::Title)
        .Property("Description", &CertificatePrint::Description)
        .Property("NameOfPlayer", &CertificatePrint::NameOfPlayer)
        .Property("Department", &CertificatePrint::Department)
        .Property("Position", &CertificatePrint::Position);
}

void CertificatePrint::OnCreated() {
    App::State::Events::OnLanguageChanged().Subscribe({this, [this](const std::string&) { ShowTexts(); }});
}

// The certificate must not be null: ShowTexts puts up with that, but the placing after it reads
// the positions directly.
void CertificatePrint::Print(std::shared_ptr<const Certificates::Certificate> printed) {
    certificate = std::move(printed);
    // Emptied first, since the loop below sets a string only where the certificate has a tag for
    // it. A print used again would otherwise keep the previous learner's details.
    nameOfPlayer.Set("");
    department.Set("");
    position.Set("");
    ShowTexts();
    Place(titleText, certificate->TitlePosition);
    Place(descriptionText, certificate->DescriptionPosition);

    // Content holds at most one tag of each kind.
    const std::shared_ptr<UserInfo> user = User::Info();
    // With nobody signed in the tags still place their texts, and the strings stay empty.
    for (const Certificates::CertificateTag& tag : certificate->Tags) {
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
}

void CertificatePrint::Clear() {
    // Without this, the next change of language would write the title and description back onto
    // the blank picture.
    certificate = nullptr;
    for (StringObservable* text : {&title, &description, &nameOfPlayer, &department, &position}) text->Set("");
}

void CertificatePrint::ShowTexts() {
    if (!certificate) return;
    title.Set(certificate->Title.Value());
    description.Set(certificate->Description.Value());
}

void CertificatePrint::Place(const Ref<TextGraphic>& text, const Certificates::ClickBounds& bounds) {
    if (text) CertificateOverlay::PositionAtClickBounds(text->Object().GetRectTransform(), bounds);
}

}  // namespace Praxim
