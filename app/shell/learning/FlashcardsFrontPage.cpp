/*
 * Shows the decks as tiles and starts a pass of one. Each activation throws the tiles away and
 * builds them again from the wiki, so counts, names and the practice line are read afresh. A tile
 * reports taps through two events: OnShowOverlay lets the page close the overlay opened before,
 * and OnPlayCategory makes it switch to the play page and start there. At the end of a pass the
 * play page calls Complete on the same tile, which stores the moment that SetCategory reads later.
 */
#include "app/shell/learning/FlashcardsFrontPage.h"

#include <algorithm>
#include <random>

#include "app/shell/learning/FlashcardsPlayPage.h"
#include "app/shell/router/QuizGUI.h"
#include "engine/core/Dates.h"
#include "engine/core/Format.h"
#include "engine/core/Math.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "framework/backend/user/User.h"
#include "framework/minigames/wiki/Wiki.h"
#include "framework/services/config/App.h"
#include "framework/services/texts/Texts.h"
#include "framework/ui/panels/PanelSupervisor.h"

namespace Praxim {
namespace {

constexpr float OverlayFade = 0.5f;
// The limit itself counts: 30 days is too long, 29 is not.
constexpr int DaysTooLong = 30;

}  // namespace

// KnowAll and KnowNone have no observable of their own. The header ties them by name to
// practiceMoreNum and knowNum, from which they are computed, so the strings must stay equal in
// both places.
void FlashcardCategory::Describe(TypeBuilder<FlashcardCategory>& type) {
    type.Base<ObservableBehaviour>()
        .Field("overlay", &FlashcardCategory::overlay)
        .Field("tooLongSincePracticedColor", &FlashcardCategory::tooLongSincePracticedColor)
        .Property("CategoryName", &FlashcardCategory::CategoryName)
        .Property("PracticeMoreNum", &FlashcardCategory::PracticeMoreNum)
        .Property("KnowNum", &FlashcardCategory::KnowNum)
        .Property("KnowAll", &FlashcardCategory::KnowAll)
        .Property("KnowNone", &FlashcardCategory::KnowNone)
        .Property("CategoryColor", &FlashcardCategory::CategoryColor)
        .Property("LastPracticed", &FlashcardCategory::LastPracticed)
        .Property("LastPracticedColor", &FlashcardCategory::LastPracticedColor)
        .Property("ShowLastPracticedWarning", &FlashcardCategory::ShowLastPracticedWarning)
        .Property("IsShowingOverlay", &FlashcardCategory::IsShowingOverlay)
        .Method("OnClickBackground", &FlashcardCategory::OnClickBackground)
        .Method("OnClickPlayAll", &FlashcardCategory::OnClickPlayAll)
        .Method("OnClickPlayPracticeMore", &FlashcardCategory::OnClickPlayPracticeMore)
        .Method("HideOverlay", &FlashcardCategory::HideOverlay);
}

FlashcardCategory::LastPracticedLine FlashcardCategory::DescribeLastPracticed(
    const std::string& stored, std::chrono::system_clock::time_point now) {
    const std::string format = Texts::Get("info_last_practiced");
    const std::optional<DateTime> moment = Dates::ParseIso(stored, TimeZone::Utc);
    // Only the exact round-trip form counts; anything else was never written by a finished pass.
    if (stored.empty() || !moment || Dates::Format(*moment, "O", Culture::Invariant(), TimeZone::Utc) != stored) {
        // Never played also counts as too long ago, which gives the line its warning colour, but
        // SetCategory keeps the warning itself off.
        return {Format(format, Texts::Get("lbl_never_played")), true, true};
    }
    // Counts full spans of 24 hours, not calendar days: 23 hours ago is still today, 47 hours ago
    // is one day. A moment in the future gives a negative number and also reads as today.
    const auto days = std::chrono::floor<std::chrono::days>(now - *moment).count();
    if (days <= 0) return {Format(format, Texts::Get("lbl_today"))};
    if (days == 1) return {Format(format, "1 " + Texts::Get("lbl_day"))};
    return {Format(format, std::to_string(days) + " " + Texts::Get("lbl_days")), days >= DaysTooLong};
}

// The first wording with a stored moment wins, not the latest moment. Complete writes under the
// first wording, so a newer pass takes precedence over one stored under another language.
std::string FlashcardCategory::StoredLastPracticed(const LocalizedString& category) {
    for (const LocalizedStringElement& wording : category.Elements) {
        std::string stored = User::Data().GetString(LastPracticedKey(wording.Value));
        if (!stored.empty()) return stored;
    }
    return {};
}

std::string FlashcardCategory::StoredName() const {
    if (articles.empty() || articles.front()->Category.Elements.empty()) return CategoryName();
    return articles.front()->Category.Elements.front().Value;
}

void FlashcardCategory::SetCategory(const std::string& name) {
    categoryName.Set(name);
    Object().SetName("Deck:" + name);
    articles = Wiki::Data().GetArticlesInCategory(name);
    std::string stored;
    if (User::IsLoggedIn()) {
        stored = articles.empty() ? User::Data().GetString(LastPracticedKey(name))
                                  : StoredLastPracticed(articles.front()->Category);
    }
    const LastPracticedLine line = DescribeLastPracticed(stored, Time::UtcNow());
    lastPracticed.Set(line.Text);
    lastPracticedColor.Set(line.TooLongAgo ? tooLongSincePracticedColor : Color::White());
    showLastPracticedWarning.Set(line.TooLongAgo && !line.Never);
    // Of 8 articles with 3 known, knowNum is 3 and practiceMoreNum 5. An empty deck has 0 for
    // both, so KnowAll and KnowNone both hold.
    const auto known = std::ranges::count_if(articles, [](const auto& article) { return article->Know(); });
    knowNum.Set(static_cast<int>(known));
    practiceMoreNum.Set(static_cast<int>(articles.size()) - static_cast<int>(known));
    if (overlay) {
        overlay->SetAlpha(0);
        overlay->SetBlocksRaycasts(false);
    }
}

void FlashcardCategory::FollowLanguage() {
    // The first article supplies the category's name in the current language; an empty deck keeps
    // the name it has.
    if (!articles.empty()) SetCategory(articles.front()->Category.Value());
}

void FlashcardCategory::OnClickBackground() {
    isShowingOverlay.Set(true);
    if (overlay) {
        overlay->SetBlocksRaycasts(true);
        overlayFade.Kill();
        overlayFade = Tweens::Fade(*overlay, 1, OverlayFade);
    }
    OnShowOverlay.Invoke(this);
}

void FlashcardCategory::HideOverlay() {
    isShowingOverlay.Set(false);
    if (!overlay) return;
    // Switched off before the fade, so the overlay takes no taps during the half second in which
    // it is still visible.
    overlay->SetBlocksRaycasts(false);
    overlayFade.Kill();
    overlayFade = Tweens::Fade(*overlay, 0, OverlayFade);
}

void FlashcardCategory::Complete() {
    if (!User::IsLoggedIn()) return;
    // DescribeLastPracticed accepts the text only if parsing and formatting it again gives the
    // same characters, so format, culture and zone must match there. The moment is cut to
    // microseconds first.
    const DateTime now = std::chrono::time_point_cast<std::chrono::microseconds>(Time::UtcNow());
    User::Data().SetString(LastPracticedKey(StoredName()),
                           Dates::Format(now, "O", Culture::Invariant(), TimeZone::Utc));
}

void FlashcardsFrontPage::Describe(TypeBuilder<FlashcardsFrontPage>& type) {
    type.Base<QuizPage>()
        .Field("categoriesParent", &FlashcardsFrontPage::categoriesParent)
        .Field("categoryTemplate", &FlashcardsFrontPage::categoryTemplate)
        .Field("playPage", &FlashcardsFrontPage::playPage)
        .Field("colorFrom", &FlashcardsFrontPage::colorFrom)
        .Field("colorTo", &FlashcardsFrontPage::colorTo)
        .Field("seed", &FlashcardsFrontPage::seed)
        .Property("IsEmpty", &FlashcardsFrontPage::IsEmpty)
        .Method("ShowHelp", &FlashcardsFrontPage::ShowHelp)
        .Method("HideHelp", &FlashcardsFrontPage::HideHelp);
}

float FlashcardsFrontPage::Remap(float value, float from1, float to1, float from2, float to2) {
    // A linear map without clamping: 5 from 0..10 to 100..200 gives 150, and 15 gives 250. from1
    // and to1 must differ, or the division is by zero.
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

void FlashcardsFrontPage::ShowHelp() {
    PanelSupervisor::ShowPanel("FlashcardsHelp", nullptr);
}

void FlashcardsFrontPage::HideHelp() {
    PanelSupervisor::HidePanel("FlashcardsHelp", nullptr);
}

void FlashcardsFrontPage::OnCreated() {
    // The decks are named after the wiki's categories, in the language chosen.
    App::State::Events::OnLanguageChanged().Subscribe({this, [this](const std::string&) {
                                                           // A hidden page does nothing, as OnActivated builds
                                                           // the tiles when it is shown.
                                                           if (Object().ActiveInHierarchy()) InitailizeCategories();
                                                       }});
}

void FlashcardsFrontPage::OnActivated() {
    InitailizeCategories();
}

void FlashcardsFrontPage::InitailizeCategories() {
    for (const Ref<SceneObject>& child : categoriesParent->Object().Children()) child->Destroy();
    categories.clear();
    activeCategory = nullptr;
    // A generator of its own, so that the colours repeat on every visit without resetting anybody else's numbers.
    std::mt19937 random(static_cast<uint32_t>(seed));
    // Each tile takes exactly one draw, so a deck's colour depends on its place in this list; a
    // category inserted before it shifts the colour.
    for (const std::string& name : Wiki::Data().GetCategories()) {
        const Ref<FlashcardCategory> tile = Instantiate(categoryTemplate, categoriesParent->Object());
        tile->SetCategory(name);
        // Colours near the middle of the blend look muddy next to either end, so none is drawn there.
        const float v = static_cast<float>(random() - std::mt19937::min()) /
                        static_cast<float>(std::mt19937::max() - std::mt19937::min());
        // Values below 0.5 map to 0 to 0.45, the others to 0.55 to 1: 0.4 becomes 0.36 and 0.5
        // becomes 0.55.
        const float t = v < 0.5f ? 0.9f * v : 0.1f + 0.9f * v;
        tile->SetCategoryColor(LerpUnclamped(colorFrom, colorTo, t));
        tile->OnShowOverlay.AddListener({this, &FlashcardsFrontPage::ShowOverlay});
        tile->OnPlayCategory.AddListener({this, &FlashcardsFrontPage::PlayCategory});
        categories.push_back(tile);
    }
    isEmpty.Set(categories.empty());
}

void FlashcardsFrontPage::ShowOverlay(FlashcardCategory* category) {
    if (activeCategory && activeCategory.Get() != category) activeCategory->HideOverlay();
    activeCategory = category;
}

// activeCategory stays set after closing, so IsShowingOverlay decides whether something was open;
// a second call returns false.
bool FlashcardsFrontPage::CloseOwnSheet() {
    if (!activeCategory || !activeCategory->IsShowingOverlay()) return false;
    activeCategory->HideOverlay();
    return true;
}

void FlashcardsFrontPage::PlayCategory(FlashcardCategory* category, bool all) {
    category->HideOverlay();
    QuizGUI& router = QuizGUI::Instance();
    // The page is shown before the pass starts. Its ResumePass waits for the end of the frame and
    // then finds the card that StartPlaying dealt.
    router.PlayFlashcards();
    const Ref<FlashcardsPlayPage> page = playPage ? playPage : router.GetPage<FlashcardsPlayPage>();
    if (page) page->StartPlaying(category, all);
}

}  // namespace Praxim
