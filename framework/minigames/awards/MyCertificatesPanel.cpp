/*
 * Fills the certificates page and runs the look of its rows. `PopulatePanelAndShow` reads the
 * certificates, puts the earned ones first, and gives each a pooled row before it shows the page.
 * A row starts in a loading state in `Initialize` and asks for its picture; `OnPicture` then ends
 * the loading and fades the picture in, fully or dimmed.
 */
#include "framework/minigames/awards/MyCertificatesPanel.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/Fitters.h"
#include "engine/ui/widgets/Button.h"
#include "framework/services/content/VersionedResource.h"
#include "framework/ui/panels/FullscreenPanel.h"
#include "framework/ui/panels/PanelSupervisor.h"

namespace Praxim {
namespace {

constexpr float LoadingFade = 0.5f;
constexpr float PictureFade = 1;
/// How much of a certificate still to be earned shows.
constexpr float UnearnedAlpha = 0.3f;
/// Dimmed no further than text keeps a contrast of 4.5:1 on a card.
constexpr float UnearnedTitleAlpha = 0.7f;

}  // namespace

void MyCertificatesCertificateRow::Describe(TypeBuilder<MyCertificatesCertificateRow>& type) {
    type.Base<ObservableBehaviour>()
        .Field("loadingIndicator", &MyCertificatesCertificateRow::loadingIndicator)
        .Field("pictureGroup", &MyCertificatesCertificateRow::pictureGroup)
        .Field("titleGroup", &MyCertificatesCertificateRow::titleGroup)
        .Field("pictureFitter", &MyCertificatesCertificateRow::pictureFitter)
        .Field("pictureOutline", &MyCertificatesCertificateRow::pictureOutline)
        .Field("outlineWidth", &MyCertificatesCertificateRow::outlineWidth)
        .Field("viewButton", &MyCertificatesCertificateRow::viewButton)
        .Property("Title", &MyCertificatesCertificateRow::Title)
        .Property("IsEarned", &MyCertificatesCertificateRow::IsEarned)
        .Property("Picture", &MyCertificatesCertificateRow::Picture)
        .Method("View", &MyCertificatesCertificateRow::OnView);
}

// Sets each part of the look anew, because a pooled row may still carry that of the certificate it
// showed before. The parts are optional, and a template may leave out those it does not need.
void MyCertificatesCertificateRow::Initialize(std::shared_ptr<Certificates::Certificate> shown, bool earned) {
    certificate = std::move(shown);
    const std::string name = certificate->Name.Value();
    Object().SetName("CertificateRow:" + name);
    title.Set(name);
    isEarned.Set(earned);
    // Clears the former certificate's picture, which would otherwise stay bound until the new one
    // arrives.
    picture.Set(nullptr);

    if (loadingIndicator) {
        loadingIndicator->Object().SetActive(true);
        loadingIndicator->SetAlpha(0);
        Tweens::Fade(*loadingIndicator, 1, LoadingFade);
    }
    if (pictureOutline) pictureOutline->SetBorderWidth(0);
    if (pictureGroup) pictureGroup->SetAlpha(0);
    if (titleGroup) titleGroup->SetAlpha(earned ? 1 : UnearnedTitleAlpha);
    if (viewButton) viewButton->Object().SetActive(earned);
    VersionedSprite::Get(certificate->Image, {this, &MyCertificatesCertificateRow::OnPicture});
}

// Also ends the loading for a null sprite; the fitter then keeps its ratio.
void MyCertificatesCertificateRow::OnPicture(std::shared_ptr<Praxim::Sprite> sprite) {
    if (loadingIndicator) {
        Tweens::Fade(*loadingIndicator, 0, LoadingFade).OnComplete({this, [this] {
                                                                        // Checked again because this runs when the fade is
                                                                        // over, and the indicator may be gone by then.
                                                                        if (loadingIndicator)
                                                                            loadingIndicator->Object().SetActive(false);
                                                                    }});
    }
    // A picture of 1200 by 800 gives a ratio of 1.5. The height is checked to avoid a division by
    // zero, and the size must be read before the sprite is moved away below.
    if (sprite && pictureFitter && sprite->Size().y > 0) pictureFitter->SetRatio(sprite->Size().x / sprite->Size().y);
    picture.Set(std::move(sprite));
    if (pictureOutline) pictureOutline->SetBorderWidth(IsEarned() ? outlineWidth : 0);
    if (pictureGroup) Tweens::Fade(*pictureGroup, IsEarned() ? 1 : UnearnedAlpha, PictureFade);
}

void MyCertificatesCertificateRow::OnView() {
    PanelSupervisor::HidePanel("MyCertificatesPanel", nullptr);
}

void MyCertificatesPanel::Describe(TypeBuilder<MyCertificatesPanel>& type) {
    type.Base<ObservableBehaviour>()
        .Field("rowTemplate", &MyCertificatesPanel::rowTemplate)
        .Field("rowsParent", &MyCertificatesPanel::rowsParent)
        .Field("panel", &MyCertificatesPanel::panel)
        .Property("HasCertificates", &MyCertificatesPanel::HasCertificates)
        .Method("PopulatePanelAndShow", &MyCertificatesPanel::PopulatePanelAndShow);
}

void MyCertificatesPanel::OnCreated() {
    ObservableBehaviour::OnCreated();
    if (!rowTemplate) return;
    // Without a template there is no pool, and the page then opens without rows.
    rows = std::make_unique<ObjectPool<MyCertificatesCertificateRow>>(rowTemplate);
    if (!rowsParent) rowsParent = rows->OriginalParent();
}

void MyCertificatesPanel::PopulatePanelAndShow() {
    // A copy, so the sorting below leaves the stored order alone.
    Certificates::List all = Certificates::GetAllCertificates();
    const Certificates::List earned = Certificates::CertificatesEarned();
    const auto isEarned = [&](const auto& certificate) {
        // Compares pointers, which works because both lists share the same certificate objects.
        return std::ranges::find(earned, certificate) != earned.end();
    };
    // Stable, so each group keeps the document's order: A, B, C, D with B and D earned becomes B,
    // D, A, C.
    std::ranges::stable_partition(all, isEarned);

    hasCertificates.Set(!all.empty());
    if (rows) {
        // The callback has nothing to do, as `Initialize` restores a row's look when it is used
        // again.
        rows->Reset([](MyCertificatesCertificateRow&) {});
        for (const auto& certificate : all) {
            const Ref<MyCertificatesCertificateRow> row = rows->GetInstance().Reference();
            row->Object().SetParent(rowsParent);
            row->Object().SetActive(true);
            row->Initialize(certificate, isEarned(certificate));
        }
    }
    if (panel) panel->Show();
}

}  // namespace Praxim
