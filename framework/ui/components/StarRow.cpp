#include "framework/ui/components/StarRow.h"

#include "engine/scene/SceneObject.h"
#include "framework/styling/cascade/QuorbleElement.h"

namespace Praxim {

void StarRow::Describe(TypeBuilder<StarRow>& type) {
    type.Base<Component>().Field("stars", &StarRow::stars, &StarRow::SetStars);
}

void StarRow::SetStars(int value) {
    if (std::exchange(stars, value) != value) Light();
}

void StarRow::Light() const {
    for (int index = 0; index < Object().ChildCount(); ++index) {
        Object().Child(index).GetOrAddComponent<QuorbleElement>()->SetState(index < stars ? "star" : "disabled-star");
    }
}

}  // namespace Praxim
