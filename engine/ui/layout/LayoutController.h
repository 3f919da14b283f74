#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace Praxim {

/// A component that sets rectangles during the layout: its own, or its children's. It runs after it is enabled, after
/// its rectangle or its parent changes, and after `Layout::MarkDirty` on its object; parents run before children.
class LayoutController : public Component {
public:
    /// Has it run in the next layout, if it is enabled.
    void RequestLayout();

protected:
    virtual void ApplyLayout() = 0;
    /// On one object, those that set their own rectangle run before those that place the children.
    virtual bool PlacesChildren() const { return false; }

    bool IsLayoutRequested() const { return requested; }

    /// Stores a setting on which the layout depends.
    template <class T>
    void Change(T& setting, const T& value) {
        if (setting == value) return;
        setting = value;
        MarkLayoutDirty();
    }
    void MarkLayoutDirty();

    void OnEnabled() override { MarkLayoutDirty(); }
    void OnDisabled() override { MarkLayoutDirty(); }
    void OnParentChanged() override;
    void OnRectResized() override;

private:
    friend class LayoutQueue;

    bool requested = false;
    bool applying = false;
};

/// The run's controllers that wait for the layout.
class LayoutQueue {
public:
    void Add(LayoutController& controller) { waiting.emplace_back(controller); }
    void Flush();

private:
    std::vector<Ref<LayoutController>> waiting;
    bool flushing = false;
};

}  // namespace Praxim
