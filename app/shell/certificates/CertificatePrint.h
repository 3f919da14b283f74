#pragma once

#include <memory>
#include <string>

#include "framework/events/binding/Observable.h"
#include "framework/minigames/awards/Certificates.h"

namespace Praxim {

class TextGraphic;

/// What a certificate's picture has printed on it: the certificate's title and description and the signed-in
/// learner's name, department and position, each at the place the certificate gives it. It sits over the picture, in
/// the certificate overlay and on an earned certificate's card alike, and follows a change of language.
class CertificatePrint final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<CertificatePrint>& type);

    /// Prints the certificate for whoever is signed in now.
    void Print(std::shared_ptr<const Certificates::Certificate> printed);
    /// Leaves the picture blank, with nobody's name on it.
    void Clear();

    const std::string& Title() const { return title; }
    const std::string& Description() const { return description; }
    const std::string& NameOfPlayer() const { return nameOfPlayer; }
    const std::string& Department() const { return department; }
    const std::string& Position() const { return position; }

private:
    void OnCreated() override;
    void ShowTexts();
    void Place(const Ref<TextGraphic>& text, const Certificates::ClickBounds& bounds);

    Ref<TextGraphic> titleText;
    Ref<TextGraphic> descriptionText;
    Ref<TextGraphic> nameText;
    Ref<TextGraphic> departmentText;
    Ref<TextGraphic> positionText;

    std::shared_ptr<const Certificates::Certificate> certificate;
    StringObservable title{this, "Title"};
    StringObservable description{this, "Description"};
    StringObservable nameOfPlayer{this, "NameOfPlayer"};
    StringObservable department{this, "Department"};
    StringObservable position{this, "Position"};
};

}  // namespace Praxim
