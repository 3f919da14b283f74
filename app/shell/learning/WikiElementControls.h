#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/EngineEvent.h"
#include "framework/events/binding/Observable.h"
#include "framework/minigames/wiki/Article.h"

namespace Praxim {

class AspectRatioFitter;
class Image;
class VerticalLayout;
class VideoController;

/// Whether an address that content gives may be handed to the system: web, mail and telephone only.
bool IsOpenableAddress(std::string_view address);

/// The controls that an article's body is built of, one for each kind of element.
class WikiElementTitleControl final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<WikiElementTitleControl>& type);
    void SetData(std::string text) { title.Set(std::move(text)); }
    const std::string& Title() const { return title; }

private:
    StringObservable title{this, "Title"};
};

class WikiElementSubTitleControl final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<WikiElementSubTitleControl>& type);
    void SetData(std::string text) { subTitle.Set(std::move(text)); }
    const std::string& SubTitle() const { return subTitle; }

private:
    StringObservable subTitle{this, "SubTitle"};
};

class WikiElementTextControl final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<WikiElementTextControl>& type);
    void SetData(std::string text) { this->text.Set(std::move(text)); }
    const std::string& Text() const { return text; }

private:
    StringObservable text{this, "Text"};
};

/// A picture of the article, with its caption, spinning until it has arrived.
class WikiElementImageControl final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<WikiElementImageControl>& type);

    void SetData(const std::string& imageName, std::string imageText, MediaAlignment alignment);

    const std::string& ImageText() const { return imageText; }
    bool HasImageText() const { return hasImageText; }
    const std::shared_ptr<Praxim::Sprite>& Image() const { return image; }

private:
    void OnSprite(const std::shared_ptr<Praxim::Sprite>& sprite);

    Ref<VerticalLayout> imageContainer;
    Ref<AspectRatioFitter> imageFitter;
    Ref<SceneObject> widget;
    MediaAlignment alignment = MediaAlignment::Stretch;
    StringObservable imageText{this, "ImageText"};
    BoolObservable hasImageText{this, "HasImageText"};
    SpriteObservable image{this, "Image"};
};

/// A video of the article, which plays once it is on screen. `OnVideoEnded` also follows a video that is missing or
/// cannot play, so that nobody waits for it for ever.
class WikiElementVideoControl final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<WikiElementVideoControl>& type);

    void SetData(const std::string& videoName, std::string videoText);

    const std::string& VideoText() const { return videoText; }
    bool HasVideoText() const { return hasVideoText; }
    bool VideoFailed() const { return videoFailed; }

    EngineEvent<> OnVideoStarted;

private:
    void OnDestroyed() override;
    void Play(const std::optional<std::string>& address);
    void Started() { OnVideoStarted.Invoke(); }
    void Failed(const std::string& reason);

    Ref<VideoController> videoController;
    StringObservable videoText{this, "VideoText"};
    BoolObservable hasVideoText{this, "HasVideoText"};
    BoolObservable videoFailed{this, "VideoFailed"};
};

/// A link of the article, opened in the system's browser.
class WikiElementLinkControl final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<WikiElementLinkControl>& type);

    void SetData(std::string url, std::string text);
    /// Only web, mail and telephone addresses; anything else is logged and left alone.
    void OpenLink();

    const std::string& Text() const { return text; }
    std::string Url;

private:
    StringObservable text{this, "Text"};
};

/// An article without markup: its category, title and text.
class WikiContentPanel final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<WikiContentPanel>& type);

    void UpdateArticle(std::shared_ptr<Praxim::Article> shown);
    void UpdateText();

    const std::string& Category() const { return category; }
    const std::string& Title() const { return title; }
    const std::string& Text() const { return text; }

private:
    void OnCreated() override;
    void OnLanguageChanged(const std::string&);

    Ref<RectTransform> contentContainer;
    std::shared_ptr<Praxim::Article> article;
    StringObservable category{this, "Category"};
    StringObservable title{this, "Title"};
    StringObservable text{this, "Text"};
};

}  // namespace Praxim
