/*
 * Fills the elements of an article's body and the plain panel for articles without markup. Each
 * control receives its data through a setter and publishes it in observables that the layout binds
 * to. Pictures and videos arrive later: their setters show a loading state, ask for the asset by
 * name and finish in a callback. A video that fails still raises OnVideoStarted, so listeners hear
 * about it either way.
 */
#include "app/shell/learning/WikiElementControls.h"

#include "app/shell/assets/QuizAssetPool.h"
#include "app/shell/media/VideoController.h"
#include "engine/core/Culture.h"
#include "engine/core/Strings.h"
#include "engine/net/SystemBrowser.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/layout/Fitters.h"
#include "engine/ui/layout/LinearLayout.h"
#include "engine/video/VideoPlayer.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/services/config/App.h"
#include "framework/services/content/VersionedResource.h"

namespace Praxim {

bool IsOpenableAddress(std::string_view address) {
    const std::string lower = Strings::ToLowerAscii(Strings::Trim(address));
    return lower.starts_with("http://") || lower.starts_with("https://") || lower.starts_with("mailto:") ||
           lower.starts_with("tel:");
}

void WikiElementTitleControl::Describe(TypeBuilder<WikiElementTitleControl>& type) {
    type.Base<ObservableBehaviour>().Property("Title", &WikiElementTitleControl::Title);
}

void WikiElementSubTitleControl::Describe(TypeBuilder<WikiElementSubTitleControl>& type) {
    type.Base<ObservableBehaviour>().Property("SubTitle", &WikiElementSubTitleControl::SubTitle);
}

void WikiElementTextControl::Describe(TypeBuilder<WikiElementTextControl>& type) {
    type.Base<ObservableBehaviour>().Property("Text", &WikiElementTextControl::Text);
}

void WikiElementImageControl::Describe(TypeBuilder<WikiElementImageControl>& type) {
    type.Base<ObservableBehaviour>()
        .Field("imageContainer", &WikiElementImageControl::imageContainer)
        .Field("imageFitter", &WikiElementImageControl::imageFitter)
        .Field("widget", &WikiElementImageControl::widget)
        .Property("ImageText", &WikiElementImageControl::ImageText)
        .Property("HasImageText", &WikiElementImageControl::HasImageText)
        .Property("Image", &WikiElementImageControl::Image);
}

// The placement is kept for OnSprite, because the sprite's size is needed to apply it. The
// container is hidden and the widget shown before the request, so that a callback arriving at once
// still has the last word.
void WikiElementImageControl::SetData(const std::string& imageName, std::string caption, MediaAlignment placement) {
    hasImageText.Set(!caption.empty());
    imageText.Set(std::move(caption));
    alignment = placement;
    if (imageContainer) imageContainer->Object().SetActive(false);
    if (widget) widget->SetActive(true);
    QuizAssetPool::Instance().GetSprite(imageName, {this, &WikiElementImageControl::OnSprite});
}

// Also handles a null sprite: the loading widget goes and the container returns, so the caption
// can still show, but the alignment stays as it was.
void WikiElementImageControl::OnSprite(const std::shared_ptr<Praxim::Sprite>& sprite) {
    if (widget) widget->SetActive(false);
    image.Set(sprite);
    if (!imageContainer) return;
    imageContainer->Object().SetActive(true);
    if (!sprite || sprite->Size().x <= 0) return;
    // A stretched picture fills the column's width; the others keep their own size, placed across it.
    switch (alignment) {
        case MediaAlignment::Stretch:
            imageContainer->SetAlign(LayoutAlign::Stretch);
            // The ratio is width over height: a sprite of 800 by 400 gives 2, so at full column
            // width it stands half as high as it is wide.
            if (imageFitter) imageFitter->SetRatio(sprite->Size().x / sprite->Size().y);
            break;
        case MediaAlignment::Center: imageContainer->SetAlign(LayoutAlign::Center); break;
        case MediaAlignment::Left: imageContainer->SetAlign(LayoutAlign::Start); break;
        case MediaAlignment::Right: imageContainer->SetAlign(LayoutAlign::End); break;
    }
}

void WikiElementVideoControl::Describe(TypeBuilder<WikiElementVideoControl>& type) {
    type.Base<ObservableBehaviour>()
        .Field("videoController", &WikiElementVideoControl::videoController)
        .Property("VideoText", &WikiElementVideoControl::VideoText)
        .Property("HasVideoText", &WikiElementVideoControl::HasVideoText)
        .Property("VideoFailed", &WikiElementVideoControl::VideoFailed)
        .Field("OnVideoStarted", &WikiElementVideoControl::OnVideoStarted);
}

void WikiElementVideoControl::SetData(const std::string& videoName, std::string caption) {
    hasVideoText.Set(!caption.empty());
    videoText.Set(std::move(caption));
    // Must be cleared before anything below can fail, since Failed returns early while the flag is
    // set.
    videoFailed.Set(false);
    if (!videoController) return Failed("the article has no player for it");
    videoController->OnStarted.AddListener({this, &WikiElementVideoControl::Started});
    videoController->Player().Failed.AddListener({this, &WikiElementVideoControl::Failed});
    videoController->ShowLoadingWidget(true);
    // The player starts only once it is on screen.
    Execute::OnCondition(
        {this, [this] { return Object().ActiveInHierarchy(); }},
        {this, [this, videoName] { VersionedVideo::Get(videoName, {this, &WikiElementVideoControl::Play}); }});
}

// SetData asks for the address only when there is a controller, so none is checked for here. A
// missing and an empty address both count as failure.
void WikiElementVideoControl::Play(const std::optional<std::string>& address) {
    if (!address || address->empty()) return Failed("it was not found");
    videoController->Load(*address);
}

// Reached from a missing controller, a missing address or the player's own error. The flag lets
// only the first of these through per SetData, so the warning and the event are not repeated.
void WikiElementVideoControl::Failed(const std::string& reason) {
    if (videoFailed) return;
    Log::Write(this, "The article's video cannot be shown: " + reason, LogKind::Warning);
    // The controller is tested because its absence is itself one of the failures reported here.
    if (videoController) videoController->ShowLoadingWidget(false);
    videoFailed.Set(true);
    // A reader cannot start a video that will not play; the article then counts as read without it.
    OnVideoStarted.Invoke();
}

// Playback is stopped together with the control, as when the learner moves on and the article's
// elements are destroyed.
void WikiElementVideoControl::OnDestroyed() {
    if (videoController) videoController->Stop();
}

void WikiElementLinkControl::Describe(TypeBuilder<WikiElementLinkControl>& type) {
    type.Base<ObservableBehaviour>()
        .Field("Url", &WikiElementLinkControl::Url)
        .Property("Text", &WikiElementLinkControl::Text)
        .Method("OpenLink", &WikiElementLinkControl::OpenLink);
}

// Url is assigned first because the parameter is empty-handed after the move; the fallback for an
// empty caption therefore reads the member.
void WikiElementLinkControl::SetData(std::string url, std::string caption) {
    Url = std::move(url);
    text.Set(caption.empty() ? Url : std::move(caption));
}

// The check is made at the tap and not in SetData, because Url is a public field that Describe
// exposes as well, and may have been set by another route.
void WikiElementLinkControl::OpenLink() {
    if (!IsOpenableAddress(Url)) {
        Log::Write(this, "Not opening a link that is no web, mail or telephone address: " + Url, LogKind::Warning);
        return;
    }
    SystemBrowser::Open(Url);
}

void WikiContentPanel::Describe(TypeBuilder<WikiContentPanel>& type) {
    type.Base<ObservableBehaviour>()
        .Field("contentContainer", &WikiContentPanel::contentContainer)
        .Property("Category", &WikiContentPanel::Category)
        .Property("Title", &WikiContentPanel::Title)
        .Property("Text", &WikiContentPanel::Text);
}

void WikiContentPanel::OnCreated() {
    App::State::Events::OnLanguageChanged().Subscribe({this, &WikiContentPanel::OnLanguageChanged});
}

// The texts are read again after a short delay instead of inside the event. UpdateText then uses
// whichever article is set at that moment.
void WikiContentPanel::OnLanguageChanged(const std::string&) {
    Execute::Delayed(0.1f, {this, &WikiContentPanel::UpdateText});
}

// Needs an article, as its category is read at once. The category is put in capitals by the rules
// of the current culture, since these differ between languages: Turkish turns i into a dotted
// capital.
void WikiContentPanel::UpdateArticle(std::shared_ptr<Praxim::Article> shown) {
    article = std::move(shown);
    if (contentContainer) contentContainer->Object().SetActive(false);
    category.Set(Culture::Current().ToUpper(article->Category.Value()));
    UpdateText();
}

// A language change can come before the first article has been set; there is nothing to renew
// then.
void WikiContentPanel::UpdateText() {
    if (!article) return;
    text.Set(article->Text.Value());
    title.Set(article->Title.Value());
}

}  // namespace Praxim
