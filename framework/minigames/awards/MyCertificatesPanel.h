#pragma once

#include <memory>

#include "framework/events/binding/Observable.h"
#include "framework/foundation/components/ObservableBehaviour.h"
#include "framework/minigames/awards/Certificates.h"
#include "framework/ui/pools/ObjectPool.h"

namespace Praxim {

class AspectRatioFitter;
class Button;
class CanvasGroup;
class FullscreenPanel;
class Image;
class Sprite;

/// One certificate on the certificates page: its name and picture, or a dimmed picture while it is still to be
/// earned. Its look returns to the template's whenever it shows another certificate.
class MyCertificatesCertificateRow final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<MyCertificatesCertificateRow>& type);

    void Initialize(std::shared_ptr<Certificates::Certificate> certificate, bool isEarned);

    const std::shared_ptr<Certificates::Certificate>& Certificate() const { return certificate; }
    const std::string& Title() const { return title; }
    bool IsEarned() const { return isEarned; }
    const std::shared_ptr<Praxim::Sprite>& Picture() const { return picture; }

private:
    void OnPicture(std::shared_ptr<Praxim::Sprite> sprite);
    void OnView();

    Ref<CanvasGroup> loadingIndicator;
    Ref<CanvasGroup> pictureGroup;
    Ref<CanvasGroup> titleGroup;
    /// Takes the picture's shape once it has arrived.
    Ref<AspectRatioFitter> pictureFitter;
    /// Outlined once an earned certificate's picture shows.
    Ref<Image> pictureOutline;
    float outlineWidth = 6;
    Ref<Button> viewButton;

    std::shared_ptr<Certificates::Certificate> certificate;
    StringObservable title{this, "Title"};
    BoolObservable isEarned{this, "IsEarned"};
    SpriteObservable picture{this, "Picture"};
};

/// The page "MyCertificatesPanel": every active certificate, those earned first. A control in the scene opens it with
/// `PopulatePanelAndShow`.
class MyCertificatesPanel final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<MyCertificatesPanel>& type);

    void PopulatePanelAndShow();
    bool HasCertificates() const { return hasCertificates; }

private:
    void OnCreated() override;

    Ref<MyCertificatesCertificateRow> rowTemplate;
    /// Where the rows go; the template's parent when the scene names none.
    Ref<SceneObject> rowsParent;
    Ref<FullscreenPanel> panel;

    std::unique_ptr<ObjectPool<MyCertificatesCertificateRow>> rows;
    BoolObservable hasCertificates{this, "HasCertificates"};
};

}  // namespace Praxim
