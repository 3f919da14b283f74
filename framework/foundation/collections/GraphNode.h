#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Exceptions.h"

namespace Praxim {

/// A tree node with a value. A node keeps its children alive, but not its parent.
template <class T>
class GraphNode : public std::enable_shared_from_this<GraphNode<T>> {
public:
    using Pointer = std::shared_ptr<GraphNode>;

    /// A new node, appended to the parent's children if there is one.
    static Pointer Create(T value, const Pointer& parent = nullptr) {
        Pointer node(new GraphNode(std::move(value)));
        if (parent) parent->AddChild(node);
        return node;
    }

    T Value;

    Pointer Parent() const { return parent.lock(); }
    const std::vector<Pointer>& Children() const { return children; }
    bool HasChildren() const { return !children.empty(); }
    bool IsLeaf() const { return children.empty(); }
    bool IsRoot() const { return parent.expired(); }
    Pointer Root() { return Ancestors().back(); }

    std::vector<Pointer> Ancestors() { return GetAnchestors(this->shared_from_this()); }

    /// The node, then each parent up to the root.
    static std::vector<Pointer> GetAnchestors(const Pointer& node) {
        std::vector<Pointer> nodes;
        for (Pointer step = node; step; step = step->Parent()) nodes.push_back(step);
        return nodes;
    }

    /// The leaves below this node, depth first.
    std::vector<Pointer> GetLeafNodes() const {
        std::vector<Pointer> leaves;
        return GetLeafNodes(*this, leaves);
    }

    /// Appends the leaves below the node, depth first; the node itself never.
    static std::vector<Pointer>& GetLeafNodes(const GraphNode& node, std::vector<Pointer>& leafNodes) {
        for (const Pointer& child : node.children) {
            if (child->IsLeaf()) {
                leafNodes.push_back(child);
            } else {
                GetLeafNodes(*child, leafNodes);
            }
        }
        return leafNodes;
    }

    /// Throws for a node that would become its own ancestor.
    void AddChild(const Pointer& node) {
        if (HasChild(node)) return;
        if (Require(node).Find([this](const GraphNode& below) { return &below == this; })) {
            throw ArgumentException("A node cannot be its own ancestor");
        }
        node->parent = this->weak_from_this();
        children.push_back(node);
    }

    /// The removed node still names this one as its parent.
    bool RemoveChild(Pointer node) { return std::erase(children, node) > 0; }

    /// Removes a node from anywhere below this one.
    bool RemoveNode(Pointer node) {
        const Pointer holder = Find([&](const GraphNode& below) { return below.HasChild(node); });
        return holder && holder->RemoveChild(node);
    }

    /// Whether the node is this one or a direct child.
    bool ContainsNode(const Pointer& node) const { return node.get() == this || HasChild(node); }
    bool ContainsValue(const T& value) { return GetNodeWithValue(value) != nullptr; }

    /// The first match, a node coming before its children.
    Pointer GetNodeWithValue(const T& desiredValue) {
        return Find([&](const GraphNode& node) { return node.Value == desiredValue; });
    }

private:
    explicit GraphNode(T value) : Value(std::move(value)) {}

    bool HasChild(const Pointer& node) const { return std::ranges::find(children, node) != children.end(); }

    Pointer Find(const auto& matches) {
        if (matches(*this)) return this->shared_from_this();
        for (const Pointer& child : children) {
            if (Pointer found = child->Find(matches)) return found;
        }
        return nullptr;
    }

    std::vector<Pointer> children;
    std::weak_ptr<GraphNode> parent;
};

}  // namespace Praxim
