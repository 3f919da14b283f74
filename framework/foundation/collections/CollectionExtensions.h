#pragma once

#include <memory>
#include <queue>
#include <ranges>
#include <vector>

/// Small operations on lists, queues and jagged arrays.
namespace Praxim {

namespace CollectionExtensions {

/// -1 for an empty collection.
template <std::ranges::sized_range Collection>
int LastIndex(const Collection& collection) {
    return static_cast<int>(std::ranges::size(collection)) - 1;
}

/// True for a missing list or one without elements.
template <std::ranges::sized_range List>
bool IsNullOrEmpty(const List* list) {
    return list == nullptr || std::ranges::empty(*list);
}

template <std::ranges::sized_range List>
bool IsNullOrEmpty(const std::shared_ptr<List>& list) {
    return IsNullOrEmpty(list.get());
}

}  // namespace CollectionExtensions

namespace QueueExtensions {

/// Every element, in order.
template <class T, class Container, std::ranges::input_range Range>
void EnqueueRange(std::queue<T, Container>& queue, Range&& elements) {
    for (auto&& element : elements) queue.push(element);
}

}  // namespace QueueExtensions

namespace ArrayExtensions {

/// `w` fresh rows of `h` elements, each `defaultValue`. The outer array stays when it already has `w` rows; its rows
/// never do.
template <class T>
std::vector<std::vector<T>>& Init(std::vector<std::vector<T>>& array, int w, int h, const T& defaultValue) {
    if (std::ssize(array) != w) array = std::vector<std::vector<T>>(w);
    for (auto& row : array) row = std::vector<T>(h, defaultValue);
    return array;
}

/// `w` entries, each the two-dimensional `Init` of the entry there before.
template <class T>
std::vector<std::vector<std::vector<T>>>& Init(std::vector<std::vector<std::vector<T>>>& array, int w, int h, int d,
                                               const T& defaultValue) {
    if (std::ssize(array) != w) array = std::vector<std::vector<std::vector<T>>>(w);
    for (auto& plane : array) Init(plane, h, d, defaultValue);
    return array;
}

}  // namespace ArrayExtensions

}  // namespace Praxim
