#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace Praxim {

class Material;

/// What the three outfit randomisers share: the draws, and the children that they dress.
class OutfitDraws {
protected:
    /// An index drawn evenly over the list.
    template <class T>
    static const T& Pick(const std::vector<T>& list);
    /// True with the odds of a value drawn from 0 to 1 being above the threshold.
    static bool Chance(float threshold);
    static void SetMaterial(const Ref<SceneObject>& child, const std::shared_ptr<Material>& material);
    /// Every direct child of that exact name.
    static void SetMaterialByName(const SceneObject& parent, std::string_view name,
                                  const std::shared_ptr<Material>& material);
    static void SetActive(const std::vector<Ref<SceneObject>>& children, bool active);
    static void ActivateAllChildren(const SceneObject& parent);
    /// Hides all of `list` and shows the drawn one; its position, or -1 for an empty list.
    static int ShowOneOf(const std::vector<Ref<SceneObject>>& list);
    /// The drawn piece's colour from the list of its position; pieces beyond the lists keep theirs.
    static void ColourByPosition(const std::vector<Ref<SceneObject>>& list, int index,
                                 std::initializer_list<const std::vector<std::shared_ptr<Material>>*> colours);
};

/// Gives a character model, which carries every garment as a child, a random appearance: hair colour, skin tone,
/// eyes, glasses, shoes, and a dress or a top and trousers, each drawn with fixed odds.
class ObjectSelector final : public Component, private OutfitDraws {
public:
    static void Describe(TypeBuilder<ObjectSelector>& type);

    void Randomize();

    std::vector<Ref<SceneObject>> tops, bottoms, shoes, dresses;
    std::vector<std::shared_ptr<Material>> pants, topcolors1, topcolors2, shoecolors1, shoecolors2, dresscolors,
        haircolors, glassoptions;
    std::shared_ptr<Material> skin, skin_transp, tanskin, tanskin_transp, eyes_default, eyes_alternative;
    /// Its third renderer is the lens.
    Ref<SceneObject> glasses;
    std::shared_ptr<Material> lightglasses, darkglasses;
    std::shared_ptr<Material> finalskin, finalskin_transp, eyes;
};

/// The randomiser of a model whose bottom follows its top.
class ObjectSelector_pask final : public Component, private OutfitDraws {
public:
    static void Describe(TypeBuilder<ObjectSelector_pask>& type);

    void Randomize();

    std::vector<Ref<SceneObject>> tops, bottoms, shoes;
    std::vector<std::shared_ptr<Material>> topcolors1, topcolors2, topcolors3, pantcolors1, pantcolors2, shoecolors1,
        shoecolors2, haircolors;
    std::shared_ptr<Material> skin, tanskin, eyes_default, eyes_alternative;
    Ref<SceneObject> glasses;
    std::shared_ptr<Material> finalskin, eyes;

private:
    friend class ObjectSelector_tolvin;
    /// Skin, eyes, hair and glasses, which both model-specific randomisers begin with.
    static void DrawFace(SceneObject& model, const std::vector<std::shared_ptr<Material>>& haircolors,
                         const std::shared_ptr<Material>& skin, const std::shared_ptr<Material>& tanskin,
                         const std::shared_ptr<Material>& eyesDefault, const std::shared_ptr<Material>& eyesAlternative,
                         const Ref<SceneObject>& glasses, std::shared_ptr<Material>& finalskin,
                         std::shared_ptr<Material>& eyes);
};

/// The randomiser of a model that wears a formal or a casual outfit.
class ObjectSelector_tolvin final : public Component, private OutfitDraws {
public:
    static void Describe(TypeBuilder<ObjectSelector_tolvin>& type);

    void Randomize();

    std::vector<Ref<SceneObject>> tops, bottoms, shoes;
    std::vector<std::shared_ptr<Material>> topcolors1, topcolors2, topcolors3, pantcolors1, pantcolors2, shoecolors1,
        shoecolors2, shoecolors3, haircolors;
    Ref<SceneObject> casual_shoes, casual_top;
    std::shared_ptr<Material> skin, tanskin, eyes_default, eyes_alternative;
    Ref<SceneObject> glasses;
    std::shared_ptr<Material> finalskin, eyes;
};

/// Takes the randomiser off a dressed model and every garment that it did not choose.
class Clean final : public Component {
public:
    static void Describe(TypeBuilder<Clean>& type);

    void Cleanup();
};

}  // namespace Praxim
