#pragma once

#include "engine/scene/Component.h"

namespace Praxim {

/// Lights the first `stars` of the objects below it and dims the others, through their style classes "star" and
/// "disabled-star", so that the style sheet says what a lit star looks like.
class StarRow final : public Component {
public:
    static void Describe(TypeBuilder<StarRow>& type);

    int Stars() const { return stars; }
    void SetStars(int value);

private:
    void OnCreated() override { Light(); }
    void OnChildrenChanged() override { Light(); }
    void Light() const;

    int stars = 0;
};

}  // namespace Praxim
