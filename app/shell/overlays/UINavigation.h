#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "framework/events/bus/PromiseEvent.h"
#include "framework/minigames/awards/Surveys.h"

namespace Praxim {

class Article;
class Scenario;

/// Which highscore list to show.
enum class HighscoreType { All, Global, Store, Region, NearMe };

/// The messages by which a screen asks for an overlay or a page without knowing who shows it. Those that carry a
/// promise are answered by their handler; with none they are rejected at once.
class UINavigation : public EventBus::EventMessage {
public:
    /// Opens the introduction of a scenario, from which it can be played.
    class ShowScenarioIntroduction;
    class ShowHighscore;
    /// Asks the questions page to leave the scenario.
    class ExitScenario;

    /// Shows or hides the top bar's look-up button, and says what it does.
    class UpdateLookup;
    class ShowAvatarSelection;
    class ShowAnonymity;

    /// Downloads all content for play without a network; resolves when it is done.
    class DownloadAllResources;
    class ShowDepartmentSelection;
    class ShowLanguageSelection;
    /// Opens an address and resolves when the page is closed, or reaches `CloseOnUrl`.
    class ShowWebPage;
    /// Opens an article of the wiki, with or without the way to the others.
    class ShowWikiArticle;
    /// Opens a list of articles, such as those that a question is about.
    class ShowWikiArticles;
    /// Offers these surveys one after the other.
    class ShowSurveys;

protected:
    UINavigation() = default;
};

class UINavigation::ShowScenarioIntroduction final : public UINavigation {
public:
    explicit ShowScenarioIntroduction(std::shared_ptr<Praxim::Scenario> scenario) : Scenario(std::move(scenario)) {}

    std::shared_ptr<Praxim::Scenario> Scenario;
};

class UINavigation::ShowHighscore final : public UINavigation {
public:
    ShowHighscore(std::shared_ptr<Praxim::Scenario> scenario, Praxim::HighscoreType type)
        : Scenario(std::move(scenario)), HighscoreType(type) {}

    std::shared_ptr<Praxim::Scenario> Scenario;
    Praxim::HighscoreType HighscoreType;
};

class UINavigation::ExitScenario final : public UINavigation {};

class UINavigation::UpdateLookup final : public EventBus::EventMessage {
public:
    UpdateLookup(bool show, Action clickAction) : Show(show), ClickAction(std::move(clickAction)) {}

    bool Show;
    Action ClickAction;
};

class UINavigation::ShowAvatarSelection final : public EventBus::EventMessage {};
class UINavigation::ShowAnonymity final : public EventBus::EventMessage {};

class UINavigation::DownloadAllResources final : public EventBus::PromiseEvent {};
class UINavigation::ShowDepartmentSelection final : public EventBus::PromiseEvent {};
class UINavigation::ShowLanguageSelection final : public EventBus::PromiseEvent {};

class UINavigation::ShowWikiArticle final : public EventBus::EventMessage {
public:
    ShowWikiArticle(std::shared_ptr<Praxim::Article> article, bool showNavigation)
        : Article(std::move(article)), ShowNavigation(showNavigation) {}

    std::shared_ptr<Praxim::Article> Article;
    bool ShowNavigation;
};

class UINavigation::ShowWikiArticles final : public EventBus::EventMessage {
public:
    ShowWikiArticles(std::vector<std::shared_ptr<Praxim::Article>> articles, bool inARow)
        : Articles(std::move(articles)), InARow(inARow) {}

    std::vector<std::shared_ptr<Praxim::Article>> Articles;
    bool InARow;
};

class UINavigation::ShowSurveys final : public EventBus::EventMessage {
public:
    explicit ShowSurveys(Surveys::List surveys) : SurveysToShow(std::move(surveys)) {}

    Surveys::List SurveysToShow;
};

class UINavigation::ShowWebPage final : public EventBus::PromiseEvent {
public:
    ShowWebPage(std::string url, std::string closeOnUrl) : Url(std::move(url)), CloseOnUrl(std::move(closeOnUrl)) {}

    std::string Url;
    std::string CloseOnUrl;
};

}  // namespace Praxim
