#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/certificates/CertificatePrint.h"
#include "app/shell/overlays/OverlayPanel.h"
#include "app/shell/router/QuizPage.h"
#include "engine/core/Color.h"
#include "engine/core/Delegate.h"
#include "framework/events/binding/Observable.h"
#include "framework/events/bus/PromiseEvent.h"
#include "framework/minigames/awards/Certificates.h"

namespace Praxim {

class AspectRatioFitter;
class Button;
class Image;
class LayoutElement;
class Sprite;

/// Asks for a certificate to be shown. Its promise resolves once that certificate has been closed, or at once when
/// its picture cannot be had; without a network the certificate is then shown once it can be.
class ShowCertificate final : public EventBus::PromiseEvent {
public:
    explicit ShowCertificate(std::shared_ptr<const Certificates::Certificate> certificate)
        : Certificate(std::move(certificate)) {}

    std::shared_ptr<const Certificates::Certificate> Certificate;
};

/// Shows certificates one at a time, with the learner's name, department and position printed where each certificate
/// says, and marks them shown. Requests wait their turn in the order they came. A certificate is shown only with its
/// picture: one that could not be had for want of a network waits, unshown, and is shown once the network is back.
class CertificateOverlay final : public OverlayPanel {
public:
    static void Describe(TypeBuilder<CertificateOverlay>& type);

    /// Anchors a text to a part of the picture given in fractions from its top left corner.
    static void PositionAtClickBounds(RectTransform& text, const Certificates::ClickBounds& bounds);

    void OverlayClickedHandler() { Hide(); }

    bool IsNew() const { return isNew; }
    bool IsLocked() const { return isLocked; }
    /// What the certificate shown has printed on it.
    const Ref<CertificatePrint>& Print() const { return print; }
    const std::shared_ptr<Sprite>& Picture() const { return picture; }

private:
    void OnInitialize() override;
    void OnHideComplete() override;
    void OnDestroyed() override;

    void Enqueue(ShowCertificate& request);
    /// At a sign-out: closes, and drops what was still to be shown, settling none of it.
    void Forget();
    /// Lets whoever waits for the shown certificate and those behind it go on.
    void ResolveAll();
    void TryShowNextCertificate();
    void OnPicture(const std::shared_ptr<Sprite>& sprite);
    /// Asks again for those that waited for the network.
    void ShowThoseThatWaited();

    Ref<Image> certificateBackground;
    Ref<AspectRatioFitter> pictureFitter;
    Ref<CertificatePrint> print;

    std::deque<std::shared_ptr<ShowCertificate>> certificatesToShow;
    std::shared_ptr<ShowCertificate> shown;
    /// Those whose pictures could not be had offline, in the order they came.
    std::vector<std::shared_ptr<const Certificates::Certificate>> waitingForNetwork;
    BoolObservable isNew{this, "IsNew"};
    BoolObservable isLocked{this, "IsLocked"};
    SpriteObservable picture{this, "Picture"};
};

/// A certificate on the certificates page: its title and picture, which opens it once earned. An earned one's picture
/// has the learner printed on it as the overlay has.
class CertificateButton final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<CertificateButton>& type);

    void Init(std::shared_ptr<const Certificates::Certificate> shown, Action action);
    void OnClick();
    /// Lets go of the picture and what was printed on it.
    void Unload();

    const std::string& Title() const { return title; }
    bool IsLocked() const { return isLocked; }
    /// For a locked certificate, what earns it, such as "To earn it: pass Lifting"; empty once it is earned.
    const std::string& HowToEarn() const { return howToEarn; }
    const std::shared_ptr<Sprite>& Picture() const { return picture; }
    const std::shared_ptr<const Certificates::Certificate>& Certificate() const { return certificate; }
    const Ref<CertificatePrint>& Print() const { return print; }

    /// What earns a certificate, in the current language: each alternative's requirements, the alternatives joined by
    /// "or". Empty when nothing is asked.
    static std::string DescribeRequirements(const Certificates::Certificate& certificate);

private:
    /// The texts follow a change of language.
    void OnCreated() override;
    void ShowTexts();
    void OnPicture(const std::shared_ptr<Sprite>& sprite);

    Ref<Praxim::Button> button;
    Ref<AspectRatioFitter> pictureFitter;
    Ref<CertificatePrint> print;
    std::shared_ptr<const Certificates::Certificate> certificate;
    Action clickAction;
    StringObservable title{this, "Title"};
    BoolObservable isLocked{this, "IsLocked"};
    StringObservable howToEarn{this, "HowToEarn"};
    SpriteObservable picture{this, "Picture"};
};

/// The page "CertificatesPage": every active certificate, earned or still to earn. Opening it counts as having seen
/// every earned one. The next learner finds it from the top, not where the last one left it.
class CertificatesPage final : public QuizPage {
public:
    static void Describe(TypeBuilder<CertificatesPage>& type);

    bool IsEmpty() const { return isEmpty; }

private:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;

    Ref<CertificateButton> buttonTemplate;
    Ref<RectTransform> parent;
    BoolObservable isEmpty{this, "IsEmpty", true};
};

}  // namespace Praxim
