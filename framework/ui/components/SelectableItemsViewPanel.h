#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/components/SelectableListAlternative.h"
#include "framework/ui/panels/ObservablePanel.h"
#include "framework/ui/pools/ObjectPool.h"

namespace Praxim {

/// A panel that shows a list of choices made from a list of data. Its choices are copies of `prototype`, kept in a
/// pool: the k-th piece of data always lands in the k-th choice ever made, and the others wait out of sight. It
/// raises the choices' selection events as its own.
template <class TItemData, std::derived_from<SelectableListAlternativeOf<TItemData>> TItemAlternative>
class SelectableItemsViewPanel : public ObservablePanel {
public:
    using TextGetter = std::function<std::string(const TItemData&)>;
    using PropertyAssignment = std::function<void(TItemAlternative&, const TItemData&)>;

    static void Describe(TypeBuilder<SelectableItemsViewPanel>& type) {
        type.template Base<ObservablePanel>().Field("prototype", &SelectableItemsViewPanel::prototype);
    }

    /// Frees every choice, which deselects the selected one, and then fills one for each piece of data, in order.
    void Populate(const std::vector<TItemData>& dataItems, const TextGetter& stringContentGetter = {},
                  const PropertyAssignment& customPropertyAssignment = {}) {
        OnBeforePopulate();
        ObjectPool<TItemAlternative>& pool = ItemPool();
        pool.Reset([](TItemAlternative& item) { item.Initialize(); });
        for (const TItemData& data : dataItems) {
            const Ref<TItemAlternative> item = pool.GetInstance(true).Reference();
            item->Object().SetParent(pool.OriginalParent());
            item->GetTransform().SetLocalScale(pool.OriginalLocalScale());
            item->SetData(data);
            item->OnSelected().Subscribe({this, &SelectableItemsViewPanel::HandleOnItemSelected});
            item->OnDeselected().Subscribe({this, &SelectableItemsViewPanel::HandleOnItemDeselected});
            if (stringContentGetter) item->SetTextContent(stringContentGetter(data));
            if (customPropertyAssignment) customPropertyAssignment(*item, item->Data());
        }
        OnAfterPopulate();
    }

    /// Runs on every choice in use, in the order in which they were made.
    void ModifyItems(const std::function<void(TItemAlternative&)>& modifier) {
        if (!itemPool) return;
        for (const Ref<TItemAlternative>& item : itemPool->ActiveInstances()) modifier(*item);
    }

    ObjectPool<TItemAlternative>& ItemPool() {
        if (!itemPool) itemPool = std::make_unique<ObjectPool<TItemAlternative>>(prototype);
        return *itemPool;
    }

    IEngineEventOf<SelectableListAlternative&>& OnAlternativeSelected() { return onAlternativeSelected; }
    IEngineEventOf<SelectableListAlternative&>& OnAlternativeDeselected() { return onAlternativeDeselected; }

protected:
    SelectableItemsViewPanel() = default;

    virtual void OnBeforePopulate() {}
    virtual void OnAfterPopulate() {}

private:
    void HandleOnItemSelected(SelectableListAlternative& item) { onAlternativeSelected.Invoke(item); }
    void HandleOnItemDeselected(SelectableListAlternative& item) { onAlternativeDeselected.Invoke(item); }

    Ref<TItemAlternative> prototype;
    InterfacedEngineEventOf<SelectableListAlternative&> onAlternativeSelected, onAlternativeDeselected;
    std::unique_ptr<ObjectPool<TItemAlternative>> itemPool;
};

}  // namespace Praxim
