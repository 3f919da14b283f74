/*
 * Sets the number of columns in a number pad's grid from the height of the root canvas. Apply runs
 * on the first frame and on each update, so a turned or resized screen is followed, but the grid
 * and the spacer are touched only when the height has changed since the last run.
 */
#include "app/questions/input/NumberPadShape.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/layout/WrappingLayout.h"

namespace Praxim {
namespace {

/// Below this canvas height (a screen wider than 3:5 held upright) the pad's four rows and a question do not fit.
constexpr float ShortCanvasBelow = 1800;
constexpr int UprightColumns = 3;
constexpr int ShortColumns = 6;

}  // namespace

void NumberPadShape::Describe(TypeBuilder<NumberPadShape>& type) {
    type.Base<Component>().Field("spacer", &NumberPadShape::spacer);
}

int NumberPadShape::ColumnsFor(float canvasHeight) {
    // A height of exactly 1800 still gets three columns; 1799 gets six.
    return canvasHeight < ShortCanvasBelow ? ShortColumns : UprightColumns;
}

void NumberPadShape::Apply() {
    const Ref<Canvas> canvas = GetComponentInParent<Canvas>();
    const Ref<Canvas> root = canvas ? canvas->RootCanvas() : Ref<Canvas>();
    if (!root) return;
    const float canvasHeight = root->GetRectTransform().Size().y;
    if (canvasHeight == appliedFor) return;
    appliedFor = canvasHeight;
    const int columns = ColumnsFor(canvasHeight);
    if (const Ref<GridLayout> grid = GetComponent<GridLayout>()) grid->SetColumns(columns);
    if (spacer) spacer->SetActive(columns == UprightColumns);
}

}  // namespace Praxim
