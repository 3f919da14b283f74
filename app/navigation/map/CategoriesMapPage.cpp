#include "app/navigation/map/CategoriesMapPage.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "app/navigation/lists/ScrollViewHelper.h"
#include "app/navigation/map/CategoryMapOverlay.h"
#include "app/navigation/map/ScenarioMapMarkers.h"
#include "app/navigation/scenarios/Progress.h"
#include "app/navigation/util/RectTransformChangeEvents.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/overlays/UINavigation.h"
#include "app/startup/LoginEvents.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/widgets/ScrollView.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/services/config/App.h"
#include "framework/services/content/VersionedResource.h"

namespace Praxim {

namespace {

/// How often a background that is still on its way is looked for.
constexpr float BackgroundPollSeconds = 0.2f;
/// A fitted side this close to the map area's is made to fill it.
constexpr float SnapDistance = 5;
/// A tablet held upright fits the picture at about two thirds; below this a disc would be too small to make out.
constexpr float MinimumMarkerScale = 0.6f;
/// Between a marker's disc and its card, and the least room that a card keeps from anything else.
constexpr float CardGap = 12;
constexpr float CardClearance = 18;
/// How many places a card is tried at before the cards are laid out one by one.
constexpr int SearchBudget = 20000;

}  // namespace

void CategoriesMapPage::Describe(TypeBuilder<CategoriesMapPage>& type) {
    type.Base<QuizPage>()
        .Field("scrollHelper", &CategoriesMapPage::scrollHelper)
        .Field("backButton", &CategoriesMapPage::backButton)
        .Field("transitionCanvasGroup", &CategoriesMapPage::transitionCanvasGroup)
        .Field("backgroundImage", &CategoriesMapPage::backgroundImage)
        .Field("mapTransform", &CategoriesMapPage::mapTransform)
        .Field("mapScrollRect", &CategoriesMapPage::mapScrollRect)
        .Field("overlay", &CategoriesMapPage::overlay)
        .Field("categoryMarkerTemplate", &CategoriesMapPage::categoryMarkerTemplate)
        .Field("scenarioMarkerTemplate", &CategoriesMapPage::scenarioMarkerTemplate)
        .Property("CurrentCategoryProgress", &CategoriesMapPage::CurrentCategoryProgress)
        .Property("ShowProgress", &CategoriesMapPage::ShowProgress)
        .Property("CategoryName", &CategoriesMapPage::CategoryName)
        .Method("OnClickBack", &CategoriesMapPage::OnClickBack)
        .Method("SetRootCategory", &CategoriesMapPage::SetRootCategory);
}

void CategoriesMapPage::OnCreated() {
    QuizPage::OnCreated();
    // So that the first draw, at the root, hides the button.
    isBackButtonVisible = true;
    if (mapTransform) {
        mapTransform->Object().GetOrAddComponent<RectTransformChangeEvents>()->DimensionsChanged.Subscribe(
            {this, &CategoriesMapPage::OnMapSizeChanged});
    }
    EventBus::Subscribe<LogoutEvent::End>({this, &CategoriesMapPage::OnLogoutComplete});
    ScenarioData::ScenariosUpdated().AddListener({this, &CategoriesMapPage::OnScenariosUpdated});
    App::State::Events::OnLanguageChanged().Subscribe({this, [this](const std::string&) {
                                                           if (selectedCategory)
                                                               categoryName.Set(selectedCategory->Name.Value());
                                                       }});
}

bool CategoriesMapPage::CloseOwnSheet() {
    if (!overlay || !overlay->IsExpanded() || !overlay->Object().ActiveInHierarchy()) return false;
    overlay->Toggle();
    return true;
}

void CategoriesMapPage::OnActivated() {
    QuizMaster::Instance().GameMode = GameModes::Default;
    ShowCurrentCategory();
}

void CategoriesMapPage::OnUpdate() {
    // The window's size changes how many pixels the map shows, and not its size in units.
    if (const float scale = ScaleFactor(); scale != shownScale) {
        shownScale = scale;
        OnMapSizeChanged();
    }
    // Not before the markers have their size on the picture.
    if (areCardsResized && markerScale > 0) LayOutMarkerCards(markerScale);
    areCardsResized = false;
}

float CategoriesMapPage::ScaleFactor() const {
    const Ref<Canvas> canvas = mapTransform ? mapTransform->Object().GetComponentInParent<Canvas>() : nullptr;
    return canvas ? canvas->RootCanvas()->ScaleFactor() : 0;
}

void CategoriesMapPage::OnScenariosUpdated() {
    // A page that is not shown catches up when it is.
    if (Object().ActiveInHierarchy()) ShowCurrentCategory();
}

void CategoriesMapPage::ShowCurrentCategory() {
    // A catalogue read again has new categories: the one shown is found again by its id.
    const std::shared_ptr<ScenarioData> data = ScenarioData::Data();
    const std::shared_ptr<ScenarioCategory> current =
        selectedCategory && data ? data->GetCategory(selectedCategory->ResourceId) : nullptr;
    if (current) {
        SelectCategory(current, Transition::None);
    } else {
        SetRootCategory();
    }
}

void CategoriesMapPage::SetRootCategory() {
    const std::shared_ptr<ScenarioData> data = ScenarioData::Data();
    if (!data || data->Categories.empty()) return;
    SelectCategory(data->Categories.front(), Transition::In);
}

void CategoriesMapPage::SelectCategory(std::shared_ptr<ScenarioCategory> category, Transition transition) {
    if (!category) return;
    if (isLoadingNeighours) {
        neighbourLoading.Stop();
        isLoadingNeighours = false;
    }
    currentTransition = selectedCategory ? transition : Transition::None;
    if (category == selectedCategory) {
        Draw();
    } else {
        const std::shared_ptr<ScenarioData> data = ScenarioData::Data();
        parentCategory = data ? data->GetParent(*category) : nullptr;
        selectedCategory = category;
        categoryName.Set(category->Name.Value());
        if (overlay) overlay->SetCategory(category);
        if (const auto preloaded = PreloadedSprite(*category)) {
            // Decoded again while the map that it replaces fades out.
            if (*preloaded) (*preloaded)->GetTexture()->Expect();
            OnMapSpriteLoaded(*preloaded);
        } else {
            GetBackground(*category, {this, [this, category](const std::shared_ptr<Praxim::Sprite>& sprite) {
                                          // A picture that arrives after another category was chosen is not drawn.
                                          if (category == selectedCategory) OnMapSpriteLoaded(sprite);
                                      }});
        }
    }
    neighbourLoading = StartRoutine(LoadNeighbours());
}

std::optional<std::shared_ptr<Sprite>> CategoriesMapPage::PreloadedSprite(const ScenarioCategory& category) const {
    for (const CategorySprite& child : childCategorySprites) {
        if (child.CategoryId == category.ResourceId) return child.Sprite;
    }
    if (parentCategorySprite && parentCategorySprite->CategoryId == category.ResourceId) {
        return parentCategorySprite->Sprite;
    }
    return std::nullopt;
}

glm::ivec2 CategoriesMapPage::BackgroundCovering(const ScenarioCategory& category) const {
    // Fitted into the area, or as wide as it where it scrolls up and down, the picture never shows wider than the
    // area, and where it scrolls sideways never higher; the transition's zoom shows it a little larger while the
    // cover is over it. One that scrolls both ways shows at its own size. The other side, which the drawer and the
    // header settle, is left out, so that every picture of the map is asked for alike.
    if (!mapTransform || (category.CanScrollHorizontally && category.CanScrollVertically)) return {};
    const glm::ivec2 area(glm::ceil(mapTransform->Size() * ScaleFactor()));
    return category.CanScrollHorizontally ? glm::ivec2(1, area.y) : glm::ivec2(area.x, 1);
}

void CategoriesMapPage::GetBackground(const ScenarioCategory& category,
                                      ActionOf<const std::shared_ptr<Praxim::Sprite>&> callback) {
    const glm::ivec2 covering = BackgroundCovering(category);
    if (glm::all(glm::greaterThan(covering, glm::ivec2()))) {
        VersionedSprite::GetCovering(category.Background.Image, covering, std::move(callback));
    } else {
        VersionedSprite::Get(category.Background.Image, std::move(callback));
    }
}

Routine CategoriesMapPage::LoadNeighbours() {
    // The picture on screen stays whoever else lets go of it.
    parentCategorySprite.reset();
    childCategorySprites.clear();
    isLoadingNeighours = true;
    if (parentCategory) {
        co_await LoadBackground(parentCategory, {this, [this](const std::shared_ptr<Praxim::Sprite>& sprite) {
                                                     parentCategorySprite =
                                                         CategorySprite{parentCategory->ResourceId, sprite};
                                                 }});
    }
    const std::shared_ptr<ScenarioCategory> shown = selectedCategory;
    for (const auto& subCategory : shown->SubCategories) {
        if (!subCategory) continue;
        co_await LoadBackground(subCategory, {this, [this, subCategory](const std::shared_ptr<Praxim::Sprite>& sprite) {
                                                  childCategorySprites.push_back({subCategory->ResourceId, sprite});
                                              }});
    }
    isLoadingNeighours = false;
}

Routine CategoriesMapPage::LoadBackground(std::shared_ptr<ScenarioCategory> category,
                                          ActionOf<const std::shared_ptr<Praxim::Sprite>&> finishedDownloadingAction) {
    struct Arrival {
        bool done = false;
        std::shared_ptr<Praxim::Sprite> sprite;
    };
    const auto arrival = std::make_shared<Arrival>();
    GetBackground(*category, Detached([arrival](const std::shared_ptr<Praxim::Sprite>& sprite) {
        // Kept for a tap that may never come, it holds only its file until then.
        if (sprite) sprite->GetTexture()->ReleasePixels();
        arrival->sprite = sprite;
        arrival->done = true;
    }));
    while (!arrival->done) co_await WaitForSeconds(BackgroundPollSeconds);
    finishedDownloadingAction(arrival->sprite);
}

void CategoriesMapPage::OnMapSpriteLoaded(const std::shared_ptr<Praxim::Sprite>& sprite) {
    currentSprite = sprite;
    if (currentTransition == Transition::None) {
        DrawMap(sprite);
    } else {
        RunTransition({this, [this, sprite] { DrawMap(sprite); }});
    }
}

void CategoriesMapPage::ClearMarkers() {
    for (const auto& marker : categories) {
        if (!marker) continue;
        marker->CategorySelected().RemoveListener({this, &CategoriesMapPage::OnSelectCategory});
        marker->Object().Destroy();
    }
    categories.clear();
    for (const auto& marker : scenarios) {
        if (!marker) continue;
        marker->ScenarioSelected().RemoveListener({this, &CategoriesMapPage::OnSelectScenario});
        marker->Object().Destroy();
    }
    scenarios.clear();
}

void CategoriesMapPage::DrawMap(std::shared_ptr<Praxim::Sprite> background) {
    ClearMarkers();
    backgroundImage->SetSprite(std::move(background));

    const bool wantsBackButton = parentCategory != nullptr;
    if (backButton && wantsBackButton != isBackButtonVisible) {
        backButton->Object().SetActive(wantsBackButton);
        isBackButtonVisible = wantsBackButton;
    }
    showProgress.Set(!parentCategory || !selectedCategory->SubCategories.empty());
    UpdateProgress();

    if (mapScrollRect) {
        if (mapScrollRect->Vertical()) mapScrollRect->SetVerticalPosition(0.5f);
        if (mapScrollRect->Horizontal()) mapScrollRect->SetHorizontalPosition(0.5f);
        mapScrollRect->SetVertical(selectedCategory->CanScrollVertically);
        mapScrollRect->SetHorizontal(selectedCategory->CanScrollHorizontally);
    }
    if (scrollHelper) scrollHelper->UpdateHints();

    SceneObject& map = backgroundImage->Object();
    for (const auto& subCategory : selectedCategory->SubCategories) {
        if (!subCategory) continue;
        const Ref<ScenarioMapCategory> marker = Instantiate(categoryMarkerTemplate, map);
        marker->Object().SetActive(true);
        marker->SetCategory(subCategory);
        marker->CategorySelected().AddListener({this, &CategoriesMapPage::OnSelectCategory});
        categories.push_back(marker);
    }
    for (const auto& scenario : selectedCategory->Scenarios) {
        if (!scenario) continue;
        const Ref<ScenarioMapScenario> marker = Instantiate(scenarioMarkerTemplate, map);
        marker->Object().SetActive(true);
        marker->SetScenario(scenario);
        marker->ScenarioSelected().AddListener({this, &CategoriesMapPage::OnSelectScenario});
        scenarios.push_back(marker);
    }
    // A card grows with a name that takes a second line, as in another language, and the cards are laid out again.
    markerScale = 0;
    const auto followCard = [this](ScenarioMapMarker& marker) {
        if (const Ref<SceneObject> card = marker.Object().Find("Card")) {
            card->GetOrAddComponent<RectTransformChangeEvents>()->DimensionsChanged.Subscribe(
                {this, &CategoriesMapPage::OnMarkerCardResized});
        }
    };
    for (const auto& marker : categories) followCard(*marker);
    for (const auto& marker : scenarios) followCard(*marker);
    Execute::Delayed(0.1f, {this, &CategoriesMapPage::OnMapSizeChanged});
    Execute::Delayed(0.5f, {this, &CategoriesMapPage::Draw});
}

void CategoriesMapPage::UpdateProgress() {
    if (selectedCategory) {
        currentCategoryProgress.Set(static_cast<float>(CategoryProgress::Of(*selectedCategory).Percent()));
    }
}

void CategoriesMapPage::Draw() {
    // The map shown again after a play keeps its markers and picture, and counts what was earned meanwhile.
    UpdateProgress();
    for (const auto& marker : scenarios) {
        if (marker) marker->Draw();
    }
    for (const auto& marker : categories) {
        if (marker) marker->Draw();
    }
}

void CategoriesMapPage::OnClickBack() {
    if (parentCategory) SelectCategory(parentCategory, Transition::Out);
}

void CategoriesMapPage::OnSelectScenario(const std::shared_ptr<Scenario>& scenario) {
    currentTransition = Transition::In;
    EventBus::Publish(UINavigation::ShowScenarioIntroduction(scenario));
    currentTransition = Transition::None;
}

void CategoriesMapPage::OnMapSizeChanged() {
    if (!selectedCategory || !backgroundImage || !backgroundImage->GetSprite() || !mapTransform) return;
    const Vector2 texture = backgroundImage->GetSprite()->Size();
    const Vector2 area = mapTransform->Size();
    if (texture.x <= 0 || texture.y <= 0) return;
    const bool vertical = selectedCategory->CanScrollVertically;
    const bool horizontal = selectedCategory->CanScrollHorizontally;
    Vector2 size = texture;
    if (vertical && !horizontal) {
        size = {area.x, area.x / texture.x * texture.y};
    } else if (horizontal && !vertical) {
        size = {area.y / texture.y * texture.x, area.y};
    } else if (!vertical && !horizontal) {
        size = std::min(area.x / texture.x, area.y / texture.y) * texture;
        if (std::abs(size.x - area.x) < SnapDistance) size.x = area.x;
        if (std::abs(size.y - area.y) < SnapDistance) size.y = area.y;
    }
    backgroundImage->GetRectTransform().SetSize(size);
    // Shown larger than its pixels, as once the window has grown, the picture is decoded again for the area now.
    const Texture& picture = *backgroundImage->GetSprite()->GetTexture();
    const Vector2 kept = picture.Size() / static_cast<float>(1 << picture.Halvings());
    const Vector2 shown = size * ScaleFactor() - SnapDistance;
    if (!isRegrowing && picture.Halvings() > 0 && glm::any(glm::greaterThan(shown, kept))) {
        isRegrowing = true;
        GetBackground(*selectedCategory, {this, [this, category = selectedCategory](const auto& sprite) {
                                              isRegrowing = false;
                                              if (category != selectedCategory || !sprite) return;
                                              currentSprite = sprite;
                                              backgroundImage->SetSprite(sprite);
                                          }});
    }

    // Markers shrink with a picture that had to, down to a size that stays legible, so that they keep apart as the
    // picture's places do.
    markerScale = std::clamp(size.x / texture.x, MinimumMarkerScale, 1.0f);
    for (const auto& marker : categories) {
        if (marker) marker->GetTransform().SetLocalScale(Vector3(markerScale));
    }
    for (const auto& marker : scenarios) {
        if (marker) marker->GetTransform().SetLocalScale(Vector3(markerScale));
    }
    LayOutMarkerCards(markerScale);
}

void CategoriesMapPage::OnMarkerCardResized() {
    // Once for all the cards that a frame resized, at the next.
    areCardsResized = true;
}

void CategoriesMapPage::LayOutMarkerCards(float scale) {
    struct Placed {
        RectTransform& marker;
        RectTransform& disc;
        RectTransform& card;
    };
    std::vector<Placed> placed;
    const auto add = [&](ScenarioMapMarker* marker) {
        const Ref<SceneObject> disc = marker ? marker->Object().Find("Disc") : nullptr;
        const Ref<SceneObject> card = marker ? marker->Object().Find("Card") : nullptr;
        if (disc && card)
            placed.push_back({marker->GetRectTransform(), disc->GetRectTransform(), card->GetRectTransform()});
    };
    for (const auto& marker : categories) add(marker.Get());
    for (const auto& marker : scenarios) add(marker.Get());

    // In the picture's units, as if it stood at its size, whatever a transition does to it for a moment.
    const RectTransform& picture = backgroundImage->GetRectTransform();
    const auto inPicture = [&](const RectTransform& part, const Rect& rect) {
        const Vector2 origin = part.LocalPosition();
        return Rect::FromCorners(origin + rect.Min() * scale, origin + rect.Max() * scale);
    };
    const auto discOf = [&](const Placed& marker) {
        const Rect own = marker.disc.GetRect();
        const Vector2 at = marker.disc.LocalPosition();
        return inPicture(marker.marker, Rect::FromCorners(at + own.Min(), at + own.Max()));
    };
    // A map that scrolls shows all of its picture; one that does not, the map's area, also beside the picture.
    const bool scrolls = mapScrollRect && (mapScrollRect->Vertical() || mapScrollRect->Horizontal());
    const Rect area = scrolls ? picture.GetRect()
                              : Rect{mapTransform->GetRect().x - picture.LocalPosition().x,
                                     mapTransform->GetRect().y - picture.LocalPosition().y, mapTransform->Size().x,
                                     mapTransform->Size().y};
    const Rect inside = Rect::FromCorners(area.Min() + CardClearance, area.Max() - CardClearance);
    // On a map that scrolls, the arrows that stand over its edges pass over a lane of the picture from one end to the
    // other as it moves under them: no card lies in it, so that an arrow never covers a name, wherever it is scrolled.
    std::vector<Rect> lanes;
    if (scrolls && scrollHelper) {
        const auto addLane = [&](const Ref<RectTransform>& hint, bool vertical) {
            if (!hint) return;
            const Vector2 at = Vector2(hint->LocalPosition()) - Vector2(picture.LocalPosition());
            const Rect own = hint->GetRect();
            const Rect lane = vertical ? Rect{at.x + own.x, area.y, own.width, area.height}
                                       : Rect{area.x, at.y + own.y, area.width, own.height};
            if (std::ranges::find(lanes, lane) == lanes.end()) lanes.push_back(lane);
        };
        if (mapScrollRect->Vertical()) {
            const auto [up, down] = scrollHelper->VerticalHints();
            addLane(up, true);
            addLane(down, true);
        }
        if (mapScrollRect->Horizontal()) {
            const auto [left, right] = scrollHelper->HorizontalHints();
            addLane(left, false);
            addLane(right, false);
        }
    }

    // Where each card may go: below its disc, right of it, left of it or above it, in that order of liking, first
    // centred on the disc, then flush with either of its sides, then just clear of an arrow's lane on either side.
    const size_t count = placed.size();
    std::vector<Rect> discs;
    for (const Placed& marker : placed) discs.push_back(discOf(marker));
    std::vector<std::vector<Rect>> options(count);
    for (size_t i = 0; i < count; ++i) {
        const Rect disc = discs[i];
        const Vector2 size = placed[i].card.Size(), middle = disc.Center();
        const Vector2 half = disc.Size() / 2.0f + size / 2.0f + CardGap;
        const Vector2 slide = glm::abs(size - disc.Size()) / 2.0f;
        const Vector2 ways[] = {{0, -half.y}, {half.x, 0}, {-half.x, 0}, {0, half.y}};
        const auto offer = [&](Vector2 center) {
            options[i].push_back(Rect::FromCorners(center - size / 2.0f, center + size / 2.0f));
        };
        for (const float shift : {0.0f, -1.0f, 1.0f}) {
            for (const Vector2& way : ways) {
                const bool across = way.x == 0;
                if (shift != 0 && (across ? slide.x : slide.y) <= 0) continue;
                offer(middle + way + shift * (across ? Vector2(slide.x, 0) : Vector2(0, slide.y)));
            }
        }
        for (const Rect& lane : lanes) {
            for (const Vector2& way : ways) {
                // Along the side of the disc that it stays beside, as long as it still reaches the disc's middle.
                const int axis = way.x == 0 ? 0 : 1;
                const float room = CardClearance + 1 + size[axis] / 2;
                for (const float along : {lane.Min()[axis] - room, lane.Max()[axis] + room}) {
                    if (std::abs(along - middle[axis]) > size[axis] / 2) continue;
                    Vector2 center = middle + way;
                    center[axis] = along;
                    offer(center);
                }
            }
        }
    }
    // How much of a card lies on another marker's disc or card, or outside the map, with room kept round it.
    const auto overlap = [](const Rect& card, float room, const Rect& other) {
        const Rect on = Rect::FromCorners(card.Min() - room, card.Max() + room).Intersection(other);
        return on.IsEmpty() ? 0 : on.width * on.height;
    };
    const auto clashOf = [&](size_t marker, const Rect& card, float room, std::span<const Rect> cards) {
        const Rect within = card.Intersection(inside);
        float clash = card.width * card.height - (within.IsEmpty() ? 0 : within.width * within.height);
        for (size_t other = 0; other < count; ++other) {
            if (other != marker) clash += overlap(card, room, discs[other]);
        }
        for (const Rect& other : cards) clash += overlap(card, room, other);
        for (const Rect& lane : lanes) clash += overlap(card, CardClearance, lane);
        return clash;
    };

    // The first way, in that order, that keeps every card clear of everything, with the full room round them where
    // the map has it and less where it is crowded; a few tries are enough for the markers of a map.
    std::vector<Rect> chosen;
    const auto search = [&](const auto& self, float room, int& budget) -> bool {
        const size_t marker = chosen.size();
        if (marker == count) return true;
        for (const Rect& card : options[marker]) {
            if (--budget < 0) return false;
            if (clashOf(marker, card, room, chosen) > 0) continue;
            chosen.push_back(card);
            if (self(self, room, budget)) return true;
            chosen.pop_back();
        }
        return false;
    };
    bool found = false;
    for (const float room : {CardClearance, CardGap / 2}) {
        int budget = SearchBudget;
        chosen.clear();
        if ((found = search(search, room, budget))) break;
    }
    // Where nothing keeps clear, each card in turn takes the way that clashes least.
    if (!found) {
        chosen.clear();
        for (size_t marker = 0; marker < count; ++marker) {
            chosen.push_back(*std::ranges::min_element(
                options[marker], {}, [&](const Rect& card) { return clashOf(marker, card, CardGap / 2, chosen); }));
        }
    }

    for (size_t i = 0; i < count; ++i) {
        RectTransform& card = placed[i].card;
        // The card keeps its size while its marker shrinks, and its middle goes where it was laid out.
        card.SetLocalScale(Vector3(1 / scale));
        const Vector2 wanted = (chosen[i].Center() - Vector2(placed[i].marker.LocalPosition())) / scale;
        const Vector2 now = Vector2(card.LocalPosition()) + card.GetRect().Center() / scale;
        card.SetAnchoredPosition(card.AnchoredPosition() + wanted - now);
    }
}

void CategoriesMapPage::RunTransition(Action midAction) {
    RectTransform& background = backgroundImage->GetRectTransform();
    const bool in = currentTransition != Transition::Out;
    const auto scaleTo = [&background](float scale) {
        return Tweens::Scale(background, scale, 0.3f).SetEase(Ease::OutQuad);
    };
    transition.Kill();
    transition =
        Tweens::NewSequence(this)
            .AppendInterval(0.1f)
            .Append(Tweens::Fade(*transitionCanvasGroup, 1, 0.3f).SetEase(Ease::OutQuad))
            .Join(scaleTo(in ? 1.3f : 0.8f))
            .AppendCallback(std::move(midAction))
            .AppendInterval(0.01f)
            .AppendCallback(
                {this, [this, in] { backgroundImage->GetTransform().SetLocalScale(Vector3(in ? 0.8f : 1.3f)); }})
            .AppendInterval(0.01f)
            .Append(Tweens::Fade(*transitionCanvasGroup, 0, 0.3f).SetEase(Ease::OutQuad))
            .Join(scaleTo(1));
}

void CategoriesMapPage::OnLogoutComplete() {
    selectedCategory = nullptr;
    parentCategory = nullptr;
    if (backgroundImage) backgroundImage->SetSprite(nullptr);
}

Color CategoriesMapPage::GetAverageColor(const Texture& texture) {
    constexpr int Block = 300;
    auto& random = Engine::Current().State<Random>();
    const Bitmap& pixels = texture.Pixels();
    const auto corner = [&](int size) { return size > Block ? random.Range(0, size - Block) : 0; };
    const int left = corner(pixels.Width()), bottom = corner(pixels.Height());
    const int right = std::min(pixels.Width(), left + Block), top = std::min(pixels.Height(), bottom + Block);
    double red = 0, green = 0, blue = 0;
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) {
            const Color32 pixel = pixels.Pixel(x, y);
            red += pixel.r, green += pixel.g, blue += pixel.b;
        }
    }
    const double count = std::max(1, (right - left) * (top - bottom)) * 255.0;
    return {static_cast<float>(red / count), static_cast<float>(green / count), static_cast<float>(blue / count), 1};
}

}  // namespace Praxim
