// Whether a text contains any of a set of fragments, in one pass over the
// text whatever the number of fragments (an Aho-Corasick automaton over the
// bytes). The chat blacklist tests every chat line against every entry:
// 100,000 lines against 1,000 entries one by one are 10^8 searches.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace osk {

class FragmentMatcher {
public:
    // Empty fragments are ignored: they would match every text.
    explicit FragmentMatcher(std::span<const std::string> fragments);

    // True when some fragment occurs in text (bytes compared exactly, so
    // letter case counts).
    bool containsAny(std::string_view text) const;
    bool empty() const { return nodes_.size() <= 1; }

private:
    struct Edge {
        uint8_t byte;
        int32_t to;
    };
    struct Node {
        uint32_t firstEdge = 0, edgeCount = 0; // into edges_, sorted by byte
        int32_t fail = 0;
        bool match = false; // a fragment ends here or at a node of its fail chain
    };
    int32_t child(int32_t node, uint8_t byte) const;
    void build(std::span<const std::string> fragments);

    std::vector<Node> nodes_; // node 0 is the root
    std::vector<Edge> edges_;
    int32_t rootNext_[256] = {}; // the root's moves, dense: most bytes start nothing
};

} // namespace osk
