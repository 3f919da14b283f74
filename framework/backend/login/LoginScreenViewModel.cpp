#include "framework/backend/login/LoginScreenViewModel.h"

#include <filesystem>

#include "engine/core/Exceptions.h"
#include "engine/core/Logger.h"
#include "engine/core/Strings.h"
#include "engine/platform/Files.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/PictureFiles.h"
#include "engine/render/Texture.h"
#include "engine/scene/Background.h"
#include "engine/scene/Engine.h"
#include "framework/backend/model/ProductInfo.h"
#include "framework/services/resources/ResourceProvider.h"
#include "framework/services/web/ResourceLoader.h"
#include "framework/ui/panels/ISupervisedPanel.h"

namespace Praxim {
namespace {

std::filesystem::path CachedPicture(const std::string& name, std::string_view extension) {
    return Engine::Current().Options().dataFolder / (name + "." + std::string(extension));
}

void SetIfParses(ColorObservable& property, const std::string& code) {
    if (const auto color = Color::FromHtml(code)) property.Set(*color);
}

}  // namespace

void LoginScreenViewModel::Describe(TypeBuilder<LoginScreenViewModel>& type) {
    type.Base<ObservablePanel>()
        .Property("BackgroundTexture", &LoginScreenViewModel::BackgroundTexture)
        .Property("LogoTexture", &LoginScreenViewModel::LogoTexture)
        .Property("BackgroundColor", &LoginScreenViewModel::BackgroundColor)
        .Property("PrimaryColor", &LoginScreenViewModel::PrimaryColor)
        .Property("SecondaryColor", &LoginScreenViewModel::SecondaryColor);
}

Promise LoginScreenViewModel::Setup(const ProductInfo& info) {
    const Company company = info.Company.value_or(Company{});
    SetIfParses(primaryColor, company.ButtonPrimaryHexColorCode);
    SetIfParses(secondaryColor, company.ButtonSecondaryHexColorCode);
    SetIfParses(backgroundColor, company.BackgroundHexColorCode);

    std::shared_ptr<Texture> kept;
    bool bothKept = true;
    for (auto [name, property] : {std::pair{"bg", &backgroundTexture}, std::pair{"logo", &logoTexture}}) {
        if (H::TryLoadLocalTexture(name, kept)) {
            property->Set(kept);
        } else {
            bothKept = false;
        }
    }

    // Always asked for, so that a company's new look reaches the device; what is kept is only shown first.
    const auto logo =
        H::DownloadAndCacheTexture(company.LogoUrl, "logo").Then(this, [this](const std::shared_ptr<Texture>& texture) {
            logoTexture.Set(texture);
        });
    const auto background =
        H::DownloadAndCacheTexture(company.BackgroundImageUrl, "bg")
            .Then(this, [this](const std::shared_ptr<Texture>& texture) { backgroundTexture.Set(texture); });

    std::vector<Promise> before{ResourceProvider::WhenCompleted(AccessMoment::BeforeLogin)};
    if (bothKept) {
        // Shown without waiting; a download that fails then only costs the new look.
        for (const Promise& download : {logo, background}) {
            download.Catch([](const Error&) {}).Done();
        }
    } else {
        before.push_back(logo);
        before.push_back(background);
    }
    return Promise::All(before).Then(this, [this]() -> Promise {
        if (const Ref<ISupervisedPanel> panel = Supervised()) return SupervisedPanelExtensions::ShowP(*panel);
        Show();
        return Promise::Resolved();
    });
}

void LoginScreenViewModel::OnDestroyed() {
    backgroundTexture.Set(nullptr);
    logoTexture.Set(nullptr);
}

bool LoginScreenViewModel::H::TryLoadLocalTexture(const std::string& name, std::shared_ptr<Texture>& texture) {
    for (const std::string_view extension : {"jpg", "png"}) {
        const auto file = Files::TryRead(CachedPicture(name, extension));
        if (!file) continue;
        try {
            texture = Texture::Decode(*file);
        } catch (const FormatException& damaged) {
            // A picture cut short by a crash is fetched again, as on a first start.
            Logger::Warning("The kept picture " + name + " cannot be read: " + damaged.what());
            continue;
        }
        texture->SetName(name);
        return true;
    }
    texture.reset();
    return false;
}

PromiseOf<std::shared_ptr<Texture>> LoginScreenViewModel::H::DownloadAndCacheTexture(std::string address,
                                                                                     std::string cachingName) {
    const PromiseOf<std::shared_ptr<Texture>> cached;
    ResourceLoader::DownloadTexture(address)
        .Then(Detached([cached, address, cachingName](const std::shared_ptr<Texture>& texture) {
            texture->SetName(address.substr(std::min(address.rfind('/'), address.size())));
            const bool jpeg = Strings::EqualsIgnoringAsciiCase(
                address.substr(address.size() - std::min<size_t>(address.size(), 4)), ".jpg");
            const auto path = CachedPicture(cachingName, jpeg ? "jpg" : "png");
            Logger::Info("Caching to : " + path.string());
            RunInBackground(
                [pixels = texture->Pixels(), jpeg, path] {
                    Files::Write(path, jpeg ? PictureFiles::EncodeJpeg(pixels) : PictureFiles::EncodePng(pixels));
                },
                Detached([cached, texture](const Error& error) {
                    if (!error) return cached.Resolve(texture);
                    Logger::Error("The picture could not be kept: " + error.Message());
                    cached.Reject(error);
                }));
        }))
        .Catch(Detached([cached, address](const Error& error) {
            Logger::Error("The picture " + address + " could not be downloaded: " + error.Message());
            cached.Reject(error);
        }))
        .Done();
    return cached;
}

}  // namespace Praxim
