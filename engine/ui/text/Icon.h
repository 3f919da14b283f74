#pragma once

#include <string>
#include <string_view>

#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/Layout.h"

namespace Praxim {

/// The name of one of the Material Icons, such as "arrow_back", or none.
class IconName {
public:
    static void Describe(TypeBuilder<IconName>& type);

    IconName() = default;
    /// Throws `FormatException` when there is no such icon.
    explicit IconName(std::string_view name);

    const std::string& ToString() const { return name; }
    bool operator==(const IconName&) const = default;

private:
    std::string name;
};

/// Draws an icon in the middle of its rectangle, sharp at any size.
class Icon final : public Graphic, public ILayoutElement {
public:
    static void Describe(TypeBuilder<Icon>& type);

    Icon() : Graphic(Color::Black()) {}

    const IconName& Name() const { return name; }
    /// Throws `FormatException` when there is no such icon.
    void SetName(std::string_view value) { SetName(IconName(value)); }
    void SetName(const IconName& value) { SetAndRefill(name, value); }

    /// The side of its square. With 0 it is as large as the rectangle allows.
    float Size() const { return size; }
    void SetSize(float value);

    LayoutWish WishedWidth() override { return {size, size}; }
    LayoutWish WishedHeight(float) override { return {size, size}; }

private:
    Rect Square() const;

    void FillMesh(Mesh& mesh) override;
    std::optional<Rect> EstimateBounds() const override { return Square(); }
    bool SnapsToPixels() const override { return true; }
    void OnEnabled() override;
    void OnDisabled() override;

    IconName name;
    float size = 72;
};

}  // namespace Praxim
