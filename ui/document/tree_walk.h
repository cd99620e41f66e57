#pragma once
// Document-order walks over a subtree with an explicit stack, so that no tree is too deep
// to walk.

#include <vector>

#include "ui/document/node.h"

namespace velloro::dom {

enum class WalkStep { Continue, SkipChildren, Stop };

// Calls visit(const Node&) for every descendant of `root` (not `root` itself) in document order;
// visit returns a WalkStep. Returns false when a visit stopped the walk. The tree must not
// change during the walk.
template <class Visit>
bool WalkDescendants(const Node& root, Visit&& visit) {
    std::vector<const Node*> pending;
    for (auto it = root.Children().rbegin(); it != root.Children().rend(); ++it) {
        pending.push_back(it->get());
    }
    while (!pending.empty()) {
        const Node* node = pending.back();
        pending.pop_back();
        WalkStep step = visit(*node);
        if (step == WalkStep::Stop) {
            return false;
        }
        if (step == WalkStep::Continue) {
            for (auto it = node->Children().rbegin(); it != node->Children().rend(); ++it) {
                pending.push_back(it->get());
            }
        }
    }
    return true;
}

}  // namespace velloro::dom
