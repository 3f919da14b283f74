/*
 * Links a scene's waypoints by line of sight, keeps track of the agents at each, and searches for
 * paths between them. A node sets itself up once, on its first frame or when a stand point is
 * first asked for, and then casts rays from its siblings to find its links. The container gathers
 * the nodes when it is created and picks among them by alias. The path finder follows the links
 * and writes its working state, Parent and Cost, into the nodes themselves, so searches over the
 * same nodes must not overlap.
 */
#include "framework/characters/navigation/NavigationNode.h"

#include <algorithm>
#include <queue>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics3d/Physics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/world/Material.h"
#include "engine/world/Renderers.h"
#include "framework/characters/behaviour/AIAgent.h"

namespace Praxim {
namespace {

template <class T>
bool Contains(const std::vector<Ref<T>>& list, const T& item) {
    // Entries are compared by address, so two nodes or agents with equal contents remain distinct.
    return std::ranges::any_of(list, [&](const Ref<T>& entry) { return entry == &item; });
}

template <class T>
void EraseFirst(std::vector<Ref<T>>& list, const T& item) {
    const auto found = std::ranges::find_if(list, [&](const Ref<T>& entry) { return entry == &item; });
    if (found != list.end()) list.erase(found);
}

float FlatDistance(Vector3 a, Vector3 b) {
    return glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z));
}

}  // namespace

void NavigationNode::Describe(TypeBuilder<NavigationNode>& type) {
    type.Base<Component>()
        .Field("rayHeight", &NavigationNode::rayHeight)
        .Field("rayHeight2", &NavigationNode::rayHeight2)
        .Field("radius", &NavigationNode::radius)
        .Field("stoppable", &NavigationNode::stoppable)
        .Field("alias", &NavigationNode::alias)
        .Field("maxVisitors", &NavigationNode::maxVisitors)
        .Field("blue", &NavigationNode::blue)
        .Field("red", &NavigationNode::red)
        .Field("ignore", &NavigationNode::ignore)
        .Field("activeAgents", &NavigationNode::activeAgents)
        .Field("tags", &NavigationNode::tags)
        .Field("visitingAgents", &NavigationNode::visitingAgents)
        // The names that older scenes give them.
        .Field("Radius", &NavigationNode::radius)
        .Field("Stoppable", &NavigationNode::stoppable)
        .Field("Ignore", &NavigationNode::ignore)
        .Field("ActiveAgents", &NavigationNode::activeAgents)
        .Field("Tags", &NavigationNode::tags)
        .Field("VisitingAgents", &NavigationNode::visitingAgents);
}

void NavigationNode::OnFirstFrame() {
    Setup();
}

void NavigationNode::Setup() {
    // GetPosition may get here before the first frame does. Without this guard the later call
    // would clear the agents and tags gathered in between and restart the turn of the stand
    // points.
    if (setUp) return;
    setUp = true;
    links.clear();
    positions.clear();
    Process(true);
    // Active agents and tags start empty, so entries loaded from the scene or added before setup
    // are dropped. Visiting agents are kept.
    activeAgents.clear();
    tags.clear();
    currentPosition = 0;
    const Vector3 p = GetTransform().Position();
    const float h = radius / 2;
    // The corners of a square whose side is the radius, at world height 0 rather than at the
    // node's own height. With radius 1 and a node at x 4, z 6, they lie at x 3.5 or 4.5 and z 5.5
    // or 6.5.
    positions = {{p.x - h, 0, p.z - h}, {p.x - h, 0, p.z + h}, {p.x + h, 0, p.z - h}, {p.x + h, 0, p.z + h}};
    if (const Ref<WorldRenderer> renderer = Renderer()) renderer->SetEnabled(false);
}

void NavigationNode::AddTag(const std::string& tag) {
    if (!HasTag(tag)) tags.push_back(tag);
}
void NavigationNode::RemoveTag(std::string_view tag) {
    std::erase(tags, tag);
}
bool NavigationNode::HasTag(std::string_view tag) const {
    return std::ranges::find(tags, tag) != tags.end();
}

void NavigationNode::AddAgent(NavMeshAgent& agent) {
    // Unlike visiting agents, the same agent may be listed twice here. It then counts twice in
    // GetNumAgents and needs a RemoveAgent for each entry.
    activeAgents.emplace_back(&agent);
}
void NavigationNode::RemoveAgent(NavMeshAgent& agent) {
    EraseFirst(activeAgents, agent);
}
bool NavigationNode::HasAgent(const NavMeshAgent& agent) const {
    return Contains(activeAgents, agent);
}

void NavigationNode::AddAgent(AIAgent& agent) {
    if (!HasAgent(agent)) visitingAgents.emplace_back(&agent);
}
void NavigationNode::RemoveAgent(AIAgent& agent) {
    EraseFirst(visitingAgents, agent);
}
bool NavigationNode::HasAgent(const AIAgent& agent) const {
    return Contains(visitingAgents, agent);
}

Vector3 NavigationNode::GetPosition() {
    // Fills the positions if that has not happened yet; the index and the modulo below need a list
    // that is not empty.
    Setup();
    const Vector3 point = positions[currentPosition];
    currentPosition = (currentPosition + 1) % static_cast<int>(positions.size());
    return point;
}

float NavigationNode::CalcCost(const NavigationNode& a, const NavigationNode& b) {
    const Vector3 d = a.GetTransform().Position() - b.GetTransform().Position();
    // The squared distance makes several short hops cheaper than one long one: a straight link of
    // 4 units costs 16, two links of 2 units cost 8 together.
    return glm::dot(d, d);
}

void NavigationNode::Process(bool force) {
    if (!force) return;
    GetTransform().SetLocalScale({radius, rayHeight + 0.1f, radius});
    if (const Ref<WorldRenderer> renderer = Renderer(); renderer && (stoppable ? red : blue))
        renderer->SetSharedMaterials({stoppable ? red : blue});
    // The waypoints are the children of the object named "NavigationNodes"; where a scene has several of that name,
    // such as a set's own, the one that holds this node.
    const Ref<NavigationNodes> holder = GetComponentInParent<NavigationNodes>();
    const Ref<SceneObject> container = holder ? Ref<SceneObject>(&holder->Object()) : Scenes::Find("NavigationNodes");
    if (!container) return;
    const Vector3 position = GetTransform().Position();
    const Vector3 p1 = position + Vector3(0, rayHeight, 0);
    const Vector3 p2 = position + Vector3(0, rayHeight2, 0);
    for (const Ref<SceneObject>& child : container->Children()) {
        // A node does not link to itself: there is nothing to see.
        const Ref<NavigationNode> node = child->GetComponent<NavigationNode>();
        if (!node || node == this) continue;
        const Vector3 at = child->GetTransform().Position();
        // Ignored nodes are matched by exact position, not by identity, so any node standing at
        // the same spot as an ignored one is left out too.
        if (std::ranges::any_of(ignore,
                                [&](const Ref<NavigationNode>& n) { return n && n->GetTransform().Position() == at; }))
            continue;
        // Looking back from the other node at two heights; the rays stop short of this node by its radius.
        const auto blocked = [&](Vector3 from, Vector3 to) {
            // Equal points have no direction to normalize, so they count as unobstructed.
            if (from == to) return false;
            // With nodes 5 units apart and a radius of 1, the ray is 4 units long, so a collider
            // close around this node does not hide it.
            const float length = std::abs(glm::distance(to, from) - radius);
            return Physics::Raycast(Ray{from, glm::normalize(to - from)}, length).has_value();
        };
        // Both heights must be clear; one hit is enough to refuse the link. The link is stored on
        // this node only, and the way back depends on the other node's own Process, which stops
        // its rays short by its own radius.
        if (blocked(at + Vector3(0, rayHeight, 0), p1) || blocked(at + Vector3(0, rayHeight2, 0), p2)) continue;
        // Process does not clear the links, so a repeated call adds newly visible nodes but keeps
        // links that have since been blocked.
        if (!Contains(links, *node)) links.push_back(node);
    }
}

Ref<WorldRenderer> NavigationNode::Renderer() {
    if (!rendererCache) rendererCache = GetComponent<WorldRenderer>();
    return rendererCache;
}

void QueueNavigationNode::Describe(TypeBuilder<QueueNavigationNode>& type) {
    type.Base<NavigationNode>();
}

Vector3 QueueNavigationNode::GetNextQueuePositionFor(const AIAgent& agent) const {
    const auto& visitors = VisitingAgents();
    const auto found = std::ranges::find_if(visitors, [&](const Ref<AIAgent>& a) { return a == &agent; });
    // For an agent not in the list, the search ends at the end iterator and k becomes the number
    // of visitors, which is the place behind the last. On a node at the origin facing positive z,
    // the third visitor has k 2 and stands at z -2.
    const auto k = static_cast<float>(found - visitors.begin());
    const Vector3 forward = GetTransform().TransformVector({0, 0, 1});
    return GetTransform().Position() - glm::normalize(forward) * k;
}

bool QueueNavigationNode::PosMatchesLastPos(Vector3 point) const {
    return FlatDistance(GetTransform().Position(), point) < 0.4f;
}

void NavigationNodes::Describe(TypeBuilder<NavigationNodes>& type) {
    type.Base<Component>();
}

void NavigationNodes::Collect() {
    nodes.clear();
    int counter = 0;
    for (const Ref<NavigationNode>& node : GetComponentsInChildren<NavigationNode>()) {
        // Nodes with "End" in their name keep it and use up no number: nodes A, EndB and C become
        // NavigationNode_0, EndB and NavigationNode_1.
        if (node->Object().Name().find("End") == std::string::npos)
            node->Object().SetName(fmt::format("NavigationNode_{}", counter++));
        nodes.push_back(node);
    }
}

Ref<NavigationNode> NavigationNodes::FindNodeByAlias(std::string_view alias) const {
    for (const Ref<NavigationNode>& node : nodes)
        if (node && node->Alias() == alias) return node;
    return nullptr;
}

std::vector<Ref<NavigationNode>> NavigationNodes::FindNodesByAlias(std::string_view alias) const {
    std::vector<Ref<NavigationNode>> found;
    for (const Ref<NavigationNode>& node : nodes)
        if (node && node->Alias() == alias) found.push_back(node);
    return found;
}

Ref<NavigationNode> NavigationNodes::FindRandomNodeByAlias(std::string_view alias, const AIAgent& agent) const {
    const std::vector<Ref<NavigationNode>> found = FindNodesByAlias(alias);
    if (found.empty()) return nullptr;
    const int count = static_cast<int>(found.size());
    // A random start with a wrapping scan tries each candidate once: with three nodes and start 2,
    // the order is 2, 0, 1.
    const int start = Engine::Current().State<Random>().Range(0, count);
    for (int i = 0; i < count; ++i) {
        const NavigationNode& node = *found[(start + i) % count];
        // A maximum of 0 means no limit. A node the agent already visits counts as full, so that
        // the agent is sent to another one.
        const bool full =
            (node.MaxVisitors() > 0 && node.GetNumVisitingAgents() >= node.MaxVisitors()) || node.HasAgent(agent);
        if (!full) return found[(start + i) % count];
    }
    // When each candidate is full, the random one is returned regardless; null therefore means
    // that no node has the alias.
    return found[start];
}

std::vector<Ref<NavigationNode>> NavigationPathFinder::Search(NavigationNode& start, NavigationNode& end) {
    using Entry = std::pair<float, NavigationNode*>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    std::vector<Ref<NavigationNode>> queued;
    used.clear();
    // The path is rebuilt by following Parent until it is null, so a value left here by an earlier
    // search would carry the walk past the start.
    start.Parent = nullptr;
    start.Cost = 0;
    open.emplace(0.0f, &start);
    queued.emplace_back(&start);
    while (true) {
        if (open.empty()) return {};
        NavigationNode* node = open.top().second;
        open.pop();
        EraseFirst(queued, *node);
        used.emplace_back(node);
        if (node == &end) break;
        for (const Ref<NavigationNode>& link : node->Links()) {
            if (!link) continue;
            const float cost = node->Cost + NavigationNode::CalcCost(*node, *link);
            const bool isQueued = Contains(queued, *link);
            if ((isQueued && link->Cost <= cost) || Contains(used, *link)) continue;
            link->Parent = node;
            link->Cost = cost;
            if (!isQueued) {
                open.emplace(cost, link.Get());
                queued.push_back(link);
            }
        }
    }
    std::vector<Ref<NavigationNode>> path;
    // Runs from the end back to the start, hence the reversal. If both are the same node, the path
    // holds just that node.
    for (NavigationNode* at = &end; at; at = at->Parent.Get()) path.emplace_back(at);
    std::ranges::reverse(path);
    return path;
}

}  // namespace Praxim
