/*
 * Keeps a directed graph that refuses links closing a loop. One list of entries holds everything:
 * an entry has a node and its links in both directions, so a link is stored twice, as outgoing at
 * its start and as incoming at its end. A node may be linked to before it is added; its entry then
 * waits with `isAdded` false until AddNode gets to it. AddNode makes its checks before its first
 * write, and lookups are linear searches through Equals.
 */
#pragma once

#include "metagame/core/assert_utils.h"

#include <algorithm>
#include <vector>

namespace korvath {

/// A small directed acyclic graph. Nodes are told apart only by `bool TNode::Equals(const TNode&)`,
/// and every list keeps the order in which its nodes first appeared.
template <class TNode>
class DAGraph {
public:
    using Nodes = std::vector<TNode>;

    /// Those that were added, not those that are merely linked to.
    int NodesCount() const {
        return static_cast<int>(std::ranges::count_if(_entries, &Entry::isAdded));
    }

    bool ContainsNode(const TNode& node) const {
        const Entry* entry = Find(node);
        return entry && entry->isAdded;
    }

    /// Throws ArgumentError, and changes nothing, for a repeated node or a cycle.
    void AddNode(const TNode& node, const Nodes& outNodes) {
        AssertUtils::IsValidArg(!ContainsNode(node), "node", "The provided node is already exists");
        AssertUtils::IsValidArg(!CausesCycle(node, outNodes), "node",
                                "Adding this node with outgoing neighbors causes a cycle");
        FindOrMake(node).isAdded = true;
        for (const TNode& outNode : outNodes) {
            // Looked up anew in each pass, because FindOrMake(outNode) may grow `_entries` and
            // move the entries, which would leave a reference taken before the loop dangling.
            AddOnce(FindOrMake(node).outgoing, outNode);
            AddOnce(FindOrMake(outNode).incoming, node);
        }
    }

    /// Takes its links with it. Throws ArgumentError for a node that was never added.
    void RemoveNode(TNode node) {
        // `node` is taken by value: a reference into `_entries` would be overwritten or dangle
        // during the erasing below.
        AssertUtils::IsValidArg(ContainsNode(node), "node", "Node does not exist");
        std::erase_if(_entries, [&](const Entry& entry) { return entry.node.Equals(node); });
        for (Entry& entry : _entries) {
            std::erase_if(entry.outgoing, EqualTo(node));
            std::erase_if(entry.incoming, EqualTo(node));
        }
    }

    // All new links start at `node`, so a loop can arise only if an out node already reaches it.
    // After AddNode(A, {B}), AddNode(B, {A}) is refused since A reaches B; a link from a node to
    // itself is refused too.
    bool CausesCycle(const TNode& node, const Nodes& outNodes) const {
        return std::ranges::any_of(outNodes,
                                   [&](const TNode& outNode) { return PathExists(outNode, node); });
    }

    /// A node reaches itself.
    bool PathExists(const TNode& startNode, const TNode& endNode) const {
        // Serves as both the queue and the record of what was seen, so each node is expanded once.
        // With links A to B and B to C, it grows to A, B, C and C is matched at index 2. The loop
        // goes by index because AddOnce may reallocate the vector.
        Nodes visited{startNode};
        for (std::size_t next = 0; next < visited.size(); ++next) {
            if (visited[next].Equals(endNode)) {
                return true;
            }
            for (const TNode& neighbor : GetOutgoingNodes(visited[next])) {
                AddOnce(visited, neighbor);
            }
        }
        return false;
    }

    Nodes GetRootNodes() const {
        Nodes roots;
        for (const Entry& entry : _entries) {
            if (entry.incoming.empty()) {
                roots.push_back(entry.node);
            }
        }
        return roots;
    }

    Nodes GetOutgoingNodes(const TNode& node) const {
        const Entry* entry = Find(node);
        return entry ? entry->outgoing : Nodes();
    }

    Nodes GetIncomingNodes(const TNode& node) const {
        const Entry* entry = Find(node);
        return entry ? entry->incoming : Nodes();
    }

private:
    struct Entry {
        TNode node;
        bool isAdded = false;
        Nodes outgoing;
        Nodes incoming;
    };

    // The predicate holds a reference, so `node` must outlive it.
    static auto EqualTo(const TNode& node) {
        return [&node](const TNode& other) { return other.Equals(node); };
    }

    static void AddOnce(Nodes& nodes, const TNode& node) {
        if (std::ranges::none_of(nodes, EqualTo(node))) {
            nodes.push_back(node);
        }
    }

    const Entry* Find(const TNode& node) const {
        const auto found = std::ranges::find_if(_entries, EqualTo(node), &Entry::node);
        return found == _entries.end() ? nullptr : &*found;
    }

    // The reference is good only until the next call that adds an entry.
    Entry& FindOrMake(const TNode& node) {
        const auto found = std::ranges::find_if(_entries, EqualTo(node), &Entry::node);
        return found != _entries.end() ? *found : _entries.emplace_back(Entry{node, false, {}, {}});
    }

    std::vector<Entry> _entries;
};

} // namespace korvath
