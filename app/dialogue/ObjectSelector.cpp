/*
 * Dresses character models at random by switching child objects on and off and swapping their
 * materials. A draw first shows every child and settles skin, hair, eyes and glasses, then decides
 * which garments show and in which colours. Garments and colour lists are paired by position, so
 * the order of both matters. Cleanup comes last, since it destroys the children that the draw left
 * hidden.
 */
#include "app/dialogue/ObjectSelector.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/Renderers.h"

namespace Praxim {

namespace {

constexpr char Hair[] = "Hair";
constexpr char Eyes[] = "Eyes";
constexpr char Body[] = "Body";

}  // namespace

template <class T>
const T& OutfitDraws::Pick(const std::vector<T>& list) {
    // An empty list has no element to give, so `at` throws: a list that a draw can reach must be
    // filled. The reference points into the list and lasts only while the list is unchanged.
    return list.at(Engine::Current().State<Random>().Range(0, static_cast<int>(list.size())));
}

bool OutfitDraws::Chance(float threshold) {
    // A higher threshold makes true rarer: about 30 draws in 100 pass 0.7, and about 60 pass 0.4.
    return Engine::Current().State<Random>().Value() > threshold;
}

void OutfitDraws::SetMaterial(const Ref<SceneObject>& child, const std::shared_ptr<Material>& material) {
    if (!child) return;
    if (const Ref<WorldRenderer> renderer = child->GetComponent<WorldRenderer>()) renderer->SetMaterial(material);
}

void OutfitDraws::SetMaterialByName(const SceneObject& parent, std::string_view name,
                                    const std::shared_ptr<Material>& material) {
    for (const Ref<SceneObject>& child : parent.Children()) {
        if (child->Name() == name) SetMaterial(child, material);
    }
}

void OutfitDraws::SetActive(const std::vector<Ref<SceneObject>>& children, bool active) {
    for (const Ref<SceneObject>& child : children) {
        if (child) child->SetActive(active);
    }
}

void OutfitDraws::ActivateAllChildren(const SceneObject& parent) {
    for (const Ref<SceneObject>& child : parent.Children()) child->SetActive(true);
}

int OutfitDraws::ShowOneOf(const std::vector<Ref<SceneObject>>& list) {
    if (list.empty()) return -1;
    // A null entry can be drawn too. Then the whole list ends up hidden, and the position returned
    // is that of the first null, for which SetMaterial does nothing.
    const Ref<SceneObject>& drawn = Pick(list);
    SetActive(list, false);
    if (drawn) drawn->SetActive(true);
    return static_cast<int>(std::ranges::find(list, drawn) - list.begin());
}

void OutfitDraws::ColourByPosition(const std::vector<Ref<SceneObject>>& list, int index,
                                   std::initializer_list<const std::vector<std::shared_ptr<Material>>*> colours) {
    // Covers both the -1 of an empty garment list and the pieces past the last colour list: with
    // two colour lists, index 2 keeps its material. A colour list that is reached must not be
    // empty, as Pick throws.
    if (index < 0 || index >= static_cast<int>(colours.size())) return;
    SetMaterial(list.at(index), Pick(*std::data(colours)[index]));
}

void ObjectSelector::Describe(TypeBuilder<ObjectSelector>& type) {
    using Self = ObjectSelector;
    type.Base<Component>()
        .Field("tops", &Self::tops)
        .Field("bottoms", &Self::bottoms)
        .Field("shoes", &Self::shoes)
        .Field("dresses", &Self::dresses)
        .Field("pants", &Self::pants)
        .Field("topcolors1", &Self::topcolors1)
        .Field("topcolors2", &Self::topcolors2)
        .Field("shoecolors1", &Self::shoecolors1)
        .Field("shoecolors2", &Self::shoecolors2)
        .Field("dresscolors", &Self::dresscolors)
        .Field("haircolors", &Self::haircolors)
        .Field("glassoptions", &Self::glassoptions)
        .Field("skin", &Self::skin)
        .Field("skin_transp", &Self::skin_transp)
        .Field("tanskin", &Self::tanskin)
        .Field("tanskin_transp", &Self::tanskin_transp)
        .Field("eyes_default", &Self::eyes_default)
        .Field("eyes_alternative", &Self::eyes_alternative)
        .Field("glasses", &Self::glasses)
        .Field("lightglasses", &Self::lightglasses)
        .Field("darkglasses", &Self::darkglasses)
        .Method("Randomize", &Self::Randomize);
}

void ObjectSelector::Randomize() {
    SceneObject& model = Object();
    finalskin = skin;
    finalskin_transp = skin_transp;
    eyes = eyes_default;
    // Undoes what an earlier draw hid, so that a model can be drawn again. Dresses and bottoms
    // depend on it, because the branch that wears them never switches them on itself.
    ActivateAllChildren(model);
    if (glasses) glasses->SetActive(false);

    SetMaterialByName(model, Hair, Pick(haircolors));
    if (Chance(0.7f)) {
        finalskin = tanskin;
        finalskin_transp = tanskin_transp;
    }
    if (Chance(0.6f)) eyes = eyes_alternative;
    SetMaterialByName(model, Eyes, eyes);

    // The chance is drawn before the null test, so a model without glasses uses up this random
    // value as well.
    if (Chance(0.6f) && glasses) {
        glasses->SetActive(true);
        const std::vector<Ref<WorldRenderer>> renderers = glasses->GetComponentsInChildren<WorldRenderer>();
        // The glasses need at least three renderers, or `at` throws. The first two take separate
        // draws from the same list and may differ; the lens is dark in about 40 cases of 100.
        renderers.at(0)->SetMaterial(Pick(glassoptions));
        renderers.at(2)->SetMaterial(Chance(0.6f) ? darkglasses : lightglasses);
        renderers.at(1)->SetMaterial(Pick(glassoptions));
    }

    ColourByPosition(shoes, ShowOneOf(shoes), {&shoecolors1, &shoecolors2});

    // About 34 models in 100 wear the dress. All entries of `dresses` stay shown and share one
    // drawn material, and the body takes `finalskin`, where the top and trousers below go with
    // `finalskin_transp`.
    if (Chance(0.66f)) {
        SetActive(tops, false);
        SetActive(bottoms, false);
        SetMaterialByName(model, Body, finalskin);
        const std::shared_ptr<Material>& dress = Pick(dresscolors);
        for (const Ref<SceneObject>& each : dresses) SetMaterial(each, dress);
        return;
    }
    ColourByPosition(tops, ShowOneOf(tops), {&topcolors1, &topcolors2});
    SetMaterialByName(model, Body, finalskin_transp);
    SetActive(dresses, false);
    // One draw serves all the bottoms, which stay shown together, so that their materials match.
    const std::shared_ptr<Material>& trousers = Pick(pants);
    for (const Ref<SceneObject>& each : bottoms) SetMaterial(each, trousers);
}

/// The fields that both model-specific randomisers have.
template <class Self>
TypeBuilder<Self>& DescribeModelOutfit(TypeBuilder<Self>& type) {
    // The builder is returned so that a type with further fields can go on chaining. The word
    // `template` is needed because Base is a member template of a type that depends on Self.
    return type.template Base<Component>()
        .Field("tops", &Self::tops)
        .Field("bottoms", &Self::bottoms)
        .Field("shoes", &Self::shoes)
        .Field("topcolors1", &Self::topcolors1)
        .Field("topcolors2", &Self::topcolors2)
        .Field("topcolors3", &Self::topcolors3)
        .Field("pantcolors1", &Self::pantcolors1)
        .Field("pantcolors2", &Self::pantcolors2)
        .Field("shoecolors1", &Self::shoecolors1)
        .Field("shoecolors2", &Self::shoecolors2)
        .Field("haircolors", &Self::haircolors)
        .Field("skin", &Self::skin)
        .Field("tanskin", &Self::tanskin)
        .Field("eyes_default", &Self::eyes_default)
        .Field("eyes_alternative", &Self::eyes_alternative)
        .Field("glasses", &Self::glasses)
        .Method("Randomize", &Self::Randomize);
}

void ObjectSelector_pask::Describe(TypeBuilder<ObjectSelector_pask>& type) {
    DescribeModelOutfit(type);
}

void ObjectSelector_pask::DrawFace(SceneObject& model, const std::vector<std::shared_ptr<Material>>& haircolors,
                                   const std::shared_ptr<Material>& skin, const std::shared_ptr<Material>& tanskin,
                                   const std::shared_ptr<Material>& eyesDefault,
                                   const std::shared_ptr<Material>& eyesAlternative, const Ref<SceneObject>& glasses,
                                   std::shared_ptr<Material>& finalskin, std::shared_ptr<Material>& eyes) {
    // The results leave through the last two parameters, since each randomiser has its own fields
    // for them. The body is not painted here: the caller applies `finalskin` once it has chosen
    // the garments.
    finalskin = skin;
    eyes = eyesDefault;
    ActivateAllChildren(model);
    // Has to follow the activation of all children, which would show the glasses again.
    if (glasses) glasses->SetActive(false);
    SetMaterialByName(model, Hair, Pick(haircolors));
    if (Chance(0.7f)) finalskin = tanskin;
    if (Chance(0.6f)) eyes = eyesAlternative;
    SetMaterialByName(model, Eyes, eyes);
    if (Chance(0.6f) && glasses) glasses->SetActive(true);
}

void ObjectSelector_pask::Randomize() {
    DrawFace(Object(), haircolors, skin, tanskin, eyes_default, eyes_alternative, glasses, finalskin, eyes);
    ColourByPosition(shoes, ShowOneOf(shoes), {&shoecolors1, &shoecolors2});
    const int top = ShowOneOf(tops);
    ColourByPosition(tops, top, {&topcolors1, &topcolors2, &topcolors3});

    // The first top goes with the first bottom and any other top with the second: top 2 gives
    // bottom 1, and so does the -1 of an empty list. With a single bottom the result is 0 whatever
    // the top. A third bottom would never be shown.
    const int bottom = top != 0 && bottoms.size() > 1 ? 1 : 0;
    if (!bottoms.empty()) {
        SetActive(bottoms, false);
        if (bottoms[bottom]) bottoms[bottom]->SetActive(true);
        ColourByPosition(bottoms, bottom, {&pantcolors1, &pantcolors2});
    }
    SetMaterialByName(Object(), Body, finalskin);
}

void ObjectSelector_tolvin::Describe(TypeBuilder<ObjectSelector_tolvin>& type) {
    using Self = ObjectSelector_tolvin;
    DescribeModelOutfit(type)
        .Field("shoecolors3", &Self::shoecolors3)
        .Field("casual_shoes", &Self::casual_shoes)
        .Field("casual_top", &Self::casual_top);
}

void ObjectSelector_tolvin::Randomize() {
    ObjectSelector_pask::DrawFace(Object(), haircolors, skin, tanskin, eyes_default, eyes_alternative, glasses,
                                  finalskin, eyes);
    // About 60 models in 100 take this branch, the formal outfit. Each branch hides the other's
    // pieces, because DrawFace has just shown every child.
    if (Chance(0.4f)) {
        if (casual_shoes) casual_shoes->SetActive(false);
        ColourByPosition(shoes, ShowOneOf(shoes), {&shoecolors1, &shoecolors2});
        if (casual_top) casual_top->SetActive(false);
        ColourByPosition(tops, ShowOneOf(tops), {&topcolors1, &topcolors2, &topcolors3});
        SetActive(bottoms, false);
        // The formal outfit uses the first bottom alone, while the casual one draws among all of
        // them.
        if (!bottoms.empty() && bottoms[0]) {
            bottoms[0]->SetActive(true);
            SetMaterial(bottoms[0], Pick(pantcolors1));
        }
    } else {
        SetActive(shoes, false);
        if (casual_shoes) {
            casual_shoes->SetActive(true);
            SetMaterial(casual_shoes, Pick(shoecolors3));
        }
        ColourByPosition(bottoms, ShowOneOf(bottoms), {&pantcolors1, &pantcolors2});
        SetActive(tops, false);
        if (casual_top) {
            casual_top->SetActive(true);
            // The casual top's colours are the third list; the draw stays inside it.
            SetMaterial(casual_top, Pick(topcolors3));
        }
    }
    SetMaterialByName(Object(), Body, finalskin);
}

void Clean::Describe(TypeBuilder<Clean>& type) {
    type.Base<Component>().Method("Cleanup", &Clean::Cleanup);
}

void Clean::Cleanup() {
    // The randomiser holds shared pointers to the materials of its lists, so it goes before the
    // unloading; until then even the colours that were not drawn are still referred to.
    if (const Ref<ObjectSelector> selector = GetComponent<ObjectSelector>()) selector->DestroyImmediate();
    Resources::UnloadUnusedAssets();
    // By each garment's own switch, so that a model that is itself hidden keeps what was chosen.
    for (const Ref<SceneObject>& child : Object().Children()) {
        if (!child->ActiveSelf()) child->DestroyImmediate();
    }
}

}  // namespace Praxim
