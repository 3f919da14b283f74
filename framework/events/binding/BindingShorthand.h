#pragma once

namespace Praxim {

struct BracedAttribute;

/// Expands `text="{Title}"` into a `PropertyBinder`, and `onClick="{PlayCommand}"` into a `CommandBinding`, as
/// docs/scenes.md describes. Returns whether the attribute is a binding; throws for one that cannot work.
bool ExpandBindingShorthand(const BracedAttribute& attribute);

}  // namespace Praxim
