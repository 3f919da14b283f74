#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Praxim {

class AIAgent;
class Material;
class NavMeshAgent;
class WorldRenderer;

/// A waypoint of a scene, found by its alias: it spreads arriving characters over four points round its centre,
/// keeps who heads for it, and links itself to the waypoints it sees.
class NavigationNode : public Component {
public:
    static void Describe(TypeBuilder<NavigationNode>& type);

    void AddTag(const std::string& tag);
    void RemoveTag(std::string_view tag);
    bool HasTag(std::string_view tag) const;

    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    bool HasAgent(const NavMeshAgent& agent) const;
    int GetNumAgents() const { return static_cast<int>(activeAgents.size()); }

    /// Only when absent.
    void AddAgent(AIAgent& agent);
    void RemoveAgent(AIAgent& agent);
    bool HasAgent(const AIAgent& agent) const;
    int GetNumVisitingAgents() const { return static_cast<int>(visitingAgents.size()); }
    const std::vector<Ref<AIAgent>>& VisitingAgents() const { return visitingAgents; }

    /// The next of the four stand points, in turn.
    Vector3 GetPosition();
    static float CalcCost(const NavigationNode& a, const NavigationNode& b);
    /// Links the nodes in sight; while playing only when forced.
    void Process(bool force);

    const std::string& Alias() const { return alias; }
    int MaxVisitors() const { return maxVisitors; }
    const std::vector<Ref<NavigationNode>>& Links() const { return links; }
    /// The node's marker, found on first use.
    Ref<WorldRenderer> Renderer();

    float rayHeight = 0.2f;
    float rayHeight2 = 0.5f;
    float radius = 1;
    bool stoppable = false;
    std::vector<Ref<NavigationNode>> ignore;
    std::string alias;
    int maxVisitors = 0;
    /// The marker's look in a scene editor: red for a node to stop at, else blue.
    std::shared_ptr<Material> blue, red;
    Ref<NavigationNode> Parent;
    int CollisionCount = 0;
    bool DrawGrid = false;
    float Cost = 0;

protected:
    void OnFirstFrame() override;
    void Setup();

private:
    friend class NavigationNodes;
    std::vector<Vector3> positions;
    int currentPosition = 0;
    std::vector<Ref<NavMeshAgent>> activeAgents;
    std::vector<std::string> tags;
    std::vector<Ref<AIAgent>> visitingAgents;
    std::vector<Ref<NavigationNode>> links;
    Ref<WorldRenderer> rendererCache;
    bool setUp = false;
};

/// A waypoint where characters stand in line along its backward direction, one unit a place.
class QueueNavigationNode final : public NavigationNode {
public:
    static void Describe(TypeBuilder<QueueNavigationNode>& type);

    /// The first visitor stands on the node, the next one unit behind, and one not yet in line behind the last.
    Vector3 GetNextQueuePositionFor(const AIAgent& agent) const;
    bool PosMatchesLastPos(Vector3 point) const;

    Ref<AIAgent> AgentInFront;
};

/// The waypoints of a scene: the children of the object named "NavigationNodes".
class NavigationNodes final : public Component {
public:
    static void Describe(TypeBuilder<NavigationNodes>& type);

    const std::vector<Ref<NavigationNode>>& Nodes() const { return nodes; }
    Ref<NavigationNode> FindNodeByAlias(std::string_view alias) const;
    std::vector<Ref<NavigationNode>> FindNodesByAlias(std::string_view alias) const;
    /// One of the alias that is not full and not visited by the agent already, if there is one.
    Ref<NavigationNode> FindRandomNodeByAlias(std::string_view alias, const AIAgent& agent) const;
    /// Gathers the nodes below and names them.
    void Collect();

protected:
    void OnCreated() override { Collect(); }

private:
    std::vector<Ref<NavigationNode>> nodes;
};

/// A lowest-cost search over the nodes' links, by squared distances.
class NavigationPathFinder {
public:
    /// From start to end inclusive; empty when the end cannot be reached.
    std::vector<Ref<NavigationNode>> Search(NavigationNode& start, NavigationNode& end);

private:
    std::vector<Ref<NavigationNode>> used;
};

}  // namespace Praxim
