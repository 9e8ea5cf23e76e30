/*
 * Builds a trie of the fragments with fail links and runs a text through it byte by byte. The
 * constructor does all the building; afterwards containsAny only reads the tables, through child.
 */
#include "ingest/FragmentMatcher.h"

#include <algorithm>
#include <deque>

namespace osk {

FragmentMatcher::FragmentMatcher(std::span<const std::string> fragments) {
    build(fragments);
}

// Returns -1 when there is no move. In rootNext_ a 0 can stand for "none" because no edge leads
// back to the root.
int32_t FragmentMatcher::child(int32_t node, uint8_t byte) const {
    if (node == 0) return rootNext_[byte] != 0 ? rootNext_[byte] : -1;
    const Node& n = nodes_[size_t(node)];
    const Edge* first = edges_.data() + n.firstEdge;
    const Edge* last = first + n.edgeCount;
    const Edge* e = std::lower_bound(first, last, byte,
                                     [](const Edge& edge, uint8_t b) { return edge.byte < b; });
    return e != last && e->byte == byte ? e->to : -1;
}

void FragmentMatcher::build(std::span<const std::string> fragments) {
    // The trie, each node's edges in a list of their own while it grows.
    std::vector<std::vector<Edge>> out(1);
    std::vector<bool> ends(1, false);
    for (const std::string& fragment : fragments) {
        if (fragment.empty()) continue;
        int32_t node = 0;
        for (char c : fragment) {
            const auto byte = uint8_t(c);
            auto& edges = out[size_t(node)];
            const auto found = std::find_if(edges.begin(), edges.end(),
                                            [byte](const Edge& e) { return e.byte == byte; });
            if (found != edges.end()) {
                node = found->to;
                continue;
            }
            const auto next = int32_t(out.size());
            // The edge goes in before out grows: `edges` refers into `out`, and emplace_back may
            // move its elements.
            edges.push_back({byte, next});
            out.emplace_back();
            ends.push_back(false);
            node = next;
        }
        ends[size_t(node)] = true;
    }

    // Flattened: every node's edges in one array, sorted by byte.
    nodes_.assign(out.size(), Node{});
    for (size_t i = 0; i < out.size(); ++i) {
        std::sort(out[i].begin(), out[i].end(),
                  [](const Edge& a, const Edge& b) { return a.byte < b.byte; });
        nodes_[i].firstEdge = uint32_t(edges_.size());
        nodes_[i].edgeCount = uint32_t(out[i].size());
        nodes_[i].match = ends[i];
        edges_.insert(edges_.end(), out[i].begin(), out[i].end());
    }
    // Has to be filled before the fail links, since child(0, ...) reads it.
    for (const Edge& e : out[0]) rootNext_[e.byte] = e.to;

    // Fail links breadth first: a node's link is the longest proper suffix
    // of its text that is also in the trie, found from its parent's link.
    std::deque<int32_t> queue;
    // Nodes one byte deep keep fail 0, the root.
    for (const Edge& e : out[0]) queue.push_back(e.to);
    while (!queue.empty()) {
        const int32_t u = queue.front();
        queue.pop_front();
        const Node parent = nodes_[size_t(u)];
        for (uint32_t k = 0; k < parent.edgeCount; ++k) {
            const Edge e = edges_[parent.firstEdge + k];
            int32_t f = parent.fail;
            int32_t target = child(f, e.byte);
            while (target < 0 && f != 0) {
                f = nodes_[size_t(f)].fail;
                target = child(f, e.byte);
            }
            Node& v = nodes_[size_t(e.to)];
            v.fail = std::max(target, 0);
            // The fail node's text is shorter, so breadth first its own match flag is already
            // final and one look covers the whole chain.
            v.match = v.match || nodes_[size_t(v.fail)].match;
            queue.push_back(e.to);
        }
    }
}

// With the fragments "abc" and "bd", the text "abd" reaches node "ab", finds no move for 'd',
// falls back to "b" and moves on to "bd", a match. The text is never reread. A byte that even the
// root has no move for leaves the state at the root.
bool FragmentMatcher::containsAny(std::string_view text) const {
    if (empty()) return false;
    int32_t state = 0;
    for (char c : text) {
        const auto byte = uint8_t(c);
        int32_t next = child(state, byte);
        while (next < 0 && state != 0) {
            state = nodes_[size_t(state)].fail;
            next = child(state, byte);
        }
        state = std::max(next, 0);
        if (nodes_[size_t(state)].match) return true;
    }
    return false;
}

} // namespace osk
