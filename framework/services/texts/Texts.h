#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Promise.h"
#include "framework/foundation/OrvaneException.h"

/// The texts of the user interface, by token in any case. An empty language means the current one.
///
/// They come with the module's content. What it lacks, and everything until it has arrived, is taken from the texts of
/// the application's own screens, which ship with it, so that a failure to fetch the content can still be put into
/// words. Should the module's texts never arrive, those packaged with the application for it stand in for them.
namespace Praxim::Texts {

inline constexpr char ResourceName[] = "Texts";
/// Among the application's resources.
inline constexpr char ScreensResourceName[] = "texts/Screens";

struct TokenNotFoundException : OrvaneException {
    using OrvaneException::OrvaneException;
};

/// The module's text, else the application's own, else the token itself.
std::string Get(std::string_view token, std::string_view language = {});

/// The module's text, else the application's own.
std::optional<std::string> TryGet(std::string_view token, std::string_view language = {});

/// Waits until the texts are ready. Rejected with `TokenNotFoundException` where `Get` would give the token.
PromiseOf<std::string> GetEventually(std::string_view token, std::string_view language = {});

bool IsReady();
Promise Loaded();

/// Installs a document in place of the last. Throws `XmlException`, and then changes nothing.
void InitializeTexts(std::string_view document);

/// Declares the resource, and lets the packaged texts stand in should it never arrive.
void Register();

}  // namespace Praxim::Texts
