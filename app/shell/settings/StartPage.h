#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/players/AvatarSelector.h"
#include "app/shell/router/QuizPage.h"
#include "engine/core/Math.h"
#include "framework/events/binding/Observable.h"

namespace Praxim {

class Image;
class LayoutGroup;
class RectTransform;
class ScrollView;

/// The learner's totals over the module: score, stars, certified scenarios and how far they are.
class StartPageProfile final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<StartPageProfile>& type);

    /// Shows the totals of the catalogue's active scenarios, and follows their changes.
    void OnChangeUser();
    void OnUpdateStorePlacement(int place, int count);
    void OnUpdateGlobalPlacement(int place, int count);
    void UpdatePlacements() {}

    const std::string& PlayerName() const { return playerName; }
    const std::string& Store() const { return store; }
    const std::string& CompletionString() const { return completionString; }
    const std::string& Score() const { return score; }
    const std::string& Stars() const { return stars; }
    const std::string& Modules() const { return modules; }
    const std::string& PlacementGlobal() const { return placementGlobal; }
    const std::string& PlacementStore() const { return placementStore; }
    float Completion() const { return completion; }

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void RefreshTotals();
    void RefreshPlayer();
    void LoadAvatar(const std::string& url);
    void OnAvatarUpdated(AvatarSelector::UserAvatarUpdated& message);

    Ref<Image> avatarImage;
    int loadedSpriteId = 0;
    StringObservable playerName{this, "PlayerName"};
    StringObservable store{this, "Store"};
    StringObservable completionString{this, "CompletionString"};
    StringObservable score{this, "Score"};
    StringObservable stars{this, "Stars"};
    StringObservable modules{this, "Modules"};
    StringObservable placementGlobal{this, "PlacementGlobal"};
    StringObservable placementStore{this, "PlacementStore"};
    FloatObservable completion{this, "Completion"};
};

/// Home: who is learning and how far they are, the module's own elements, and the way into the scenarios.
class StartPage final : public QuizPage {
public:
    static void Describe(TypeBuilder<StartPage>& type);

    /// Bound to the main button: the scenarios.
    void OpenModules();
    /// Bound to the count of certified scenarios: every certificate of the module, those earned first.
    void ShowMyCertificates();

private:
    void OnCreated() override;
    void OnActivated() override;
    void OnUpdate() override { FitTheScreen(); }
    /// On a short screen (a tablet's 3:4) the room above, below and between the cards is halved, so that the module's
    /// card shows whole with its name and text under its smaller picture; a phone keeps the room it has.
    void FitTheScreen();

    Ref<ScrollView> mainScrollView;
    Ref<StartPageProfile> profile;
    Ref<RectTransform> container;
    /// The layouts whose room is tightened on a short screen.
    std::vector<Ref<LayoutGroup>> tightened;
    /// Their padding and spacing as the page was made.
    std::vector<std::pair<Insets, float>> roomy;
    /// The canvas height that the layout was last fitted to.
    float fittedFor = -1;
};

}  // namespace Praxim
