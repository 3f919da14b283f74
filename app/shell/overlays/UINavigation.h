#pragma once

#include <memory>
#include <string>

#include "app/shell/results/HighscoreType.h"
#include "engine/core/Delegate.h"
#include "framework/events/bus/PromiseEvent.h"

namespace Praxim {

class Scenario;

/// The messages by which a screen asks for an overlay or a page without knowing who shows it. Those that carry a
/// promise are answered by their handler; with none they are rejected at once.
class UINavigation : public EventBus::EventMessage {
public:
    /// Asks the questions page to leave the scenario.
    class ExitScenario;

    /// Shows or hides the top bar's look-up button, and says what it does.
    class UpdateLookup;
    class ShowAvatarSelection;
    /// The highscores of a scenario, or of all when there is none, in one scope or all of them.
    class ShowHighscore;
    class ShowAnonymity;

    /// Downloads all content for play without a network; resolves when it is done.
    class DownloadAllResources;
    class ShowDepartmentSelection;
    class ShowLanguageSelection;
    /// Opens an address and resolves when the page is closed, or reaches `CloseOnUrl`.
    class ShowWebPage;
    /// Opens a chosen scenario's introduction, or starts the scenario when its content says to.
    class ShowScenarioIntroduction;

protected:
    UINavigation() = default;
};

class UINavigation::ExitScenario final : public UINavigation {};

class UINavigation::UpdateLookup final : public EventBus::EventMessage {
public:
    UpdateLookup(bool show, Action clickAction) : Show(show), ClickAction(std::move(clickAction)) {}

    bool Show;
    Action ClickAction;
};

class UINavigation::ShowAvatarSelection final : public EventBus::EventMessage {};

class UINavigation::ShowHighscore final : public EventBus::EventMessage {
public:
    ShowHighscore(std::shared_ptr<Praxim::Scenario> scenario, HighscoreType type)
        : Scenario(std::move(scenario)), Type(type) {}

    std::shared_ptr<Praxim::Scenario> Scenario;
    HighscoreType Type;
};
class UINavigation::ShowAnonymity final : public EventBus::EventMessage {};

class UINavigation::DownloadAllResources final : public EventBus::PromiseEvent {};
class UINavigation::ShowDepartmentSelection final : public EventBus::PromiseEvent {};
class UINavigation::ShowLanguageSelection final : public EventBus::PromiseEvent {};

class UINavigation::ShowScenarioIntroduction final : public EventBus::EventMessage {
public:
    explicit ShowScenarioIntroduction(std::shared_ptr<Praxim::Scenario> scenario) : Scenario(std::move(scenario)) {}

    std::shared_ptr<Praxim::Scenario> Scenario;
};

class UINavigation::ShowWebPage final : public EventBus::PromiseEvent {
public:
    ShowWebPage(std::string url, std::string closeOnUrl) : Url(std::move(url)), CloseOnUrl(std::move(closeOnUrl)) {}

    std::string Url;
    std::string CloseOnUrl;
};

}  // namespace Praxim
