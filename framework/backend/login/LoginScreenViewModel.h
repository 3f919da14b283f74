#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Promise.h"
#include "framework/events/binding/Observable.h"
#include "framework/ui/panels/ObservablePanel.h"

namespace Praxim {

class Texture;
struct ProductInfo;

/// Brands the sign-in screen with the client company's colours, logo and background picture. The two pictures are
/// kept at the top of the data folder, one pair for the device, so that the next start can show them before the
/// network answers. It owns both textures and lets them go when it goes.
class LoginScreenViewModel final : public ObservablePanel {
public:
    static void Describe(TypeBuilder<LoginScreenViewModel>& type);

    /// Resolves once the branded screen is shown: as soon as the before-sign-in content is there when both pictures
    /// are kept on the device, else once both have downloaded too. A failed download then rejects.
    Promise Setup(const ProductInfo& info);

    const std::shared_ptr<Texture>& BackgroundTexture() const { return backgroundTexture; }
    const std::shared_ptr<Texture>& LogoTexture() const { return logoTexture; }
    Color BackgroundColor() const { return backgroundColor; }
    Color PrimaryColor() const { return primaryColor; }
    Color SecondaryColor() const { return secondaryColor; }

    /// The kept pictures, named "bg" and "logo".
    struct H {
        /// Looks for NAME.jpg, then NAME.png, in the data folder.
        static bool TryLoadLocalTexture(const std::string& name, std::shared_ptr<Texture>& texture);
        /// Keeps a copy as CACHINGNAME.jpg when the address ends in ".jpg", else as CACHINGNAME.png.
        static PromiseOf<std::shared_ptr<Texture>> DownloadAndCacheTexture(std::string address,
                                                                           std::string cachingName);
    };

private:
    void OnDestroyed() override;

    Texture2DObservable backgroundTexture{this, "BackgroundTexture"};
    Texture2DObservable logoTexture{this, "LogoTexture"};
    ColorObservable backgroundColor{this, "BackgroundColor", Color(0.953f, 0.961f, 0.980f)};
    ColorObservable primaryColor{this, "PrimaryColor", Color(0.141f, 0.278f, 0.776f)};
    ColorObservable secondaryColor{this, "SecondaryColor", Color(0.863f, 0.902f, 1.0f)};
};

}  // namespace Praxim
