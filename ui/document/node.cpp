/*
 * Builds and edits a tree in which each node owns its children through unique_ptr and keeps a raw
 * pointer to its parent. Every insertion goes through CheckCanAdopt and then InsertChildAt, which
 * sets the parent pointer before the vector takes ownership; removal hands ownership back and
 * clears that pointer. Destruction drains the subtree through a work list instead of recursing, so
 * very deep trees cannot overflow the stack.
 */
#include "ui/document/node.h"

#include <algorithm>

#include "ui/document/element.h"
#include "ui/document/tree_walk.h"

namespace velloro::dom {

std::unique_ptr<Node> Node::MakeDocument() {
    return std::unique_ptr<Node>(new Node(NodeKind::Document));
}
std::unique_ptr<Node> Node::MakeText(std::string data) {
    return std::unique_ptr<Node>(new Node(NodeKind::Text, std::move(data)));
}
std::unique_ptr<Node> Node::MakeComment(std::string data) {
    return std::unique_ptr<Node>(new Node(NodeKind::Comment, std::move(data)));
}
std::unique_ptr<Node> Node::MakeDoctype(std::string name) {
    return std::unique_ptr<Node>(new Node(NodeKind::Doctype, std::move(name)));
}

Node::~Node() {
    // Flatten the subtree into a work list so that destroying a deep tree never recurses.
    std::vector<std::unique_ptr<Node>> pending = std::move(children_);
    while (!pending.empty()) {
        std::unique_ptr<Node> node = std::move(pending.back());
        pending.pop_back();
        for (auto& child : node->children_) {
            pending.push_back(std::move(child));
        }
        // Each moved-from slot is null, so when node is destroyed at the end of this iteration its
        // own destructor finds no children, and the stack stays one level deep.
        node->children_.clear();
    }
}

Element* Node::AsElement() {
    return IsElement() ? static_cast<Element*>(this) : nullptr;
}
const Element* Node::AsElement() const {
    return IsElement() ? static_cast<const Element*>(this) : nullptr;
}

// The linear search relies on parent_ pointing at the vector that really holds this node, which
// InsertChildAt and RemoveChild keep true.
std::size_t Node::IndexInParent() const {
    if (parent_ == nullptr) {
        throw DomError("the node has no parent");
    }
    const auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const std::unique_ptr<Node>& n) { return n.get() == this; });
    return static_cast<std::size_t>(it - siblings.begin());
}

void Node::CheckCanAdopt(const Node* child) const {
    if (child == nullptr) {
        throw DomError("no node to insert");
    }
    if (kind_ != NodeKind::Document && kind_ != NodeKind::Element) {
        throw DomError("this node cannot have children");
    }
    // Only a node with children can hold this one; new nodes skip the walk up.
    if (child->children_.empty()) {
        return;
    }
    // Walks from this node up to the root. For example, inserting a node under its own grandchild
    // reaches that node on the way up and throws.
    for (const Node* ancestor = this; ancestor != nullptr; ancestor = ancestor->parent_) {
        if (ancestor == child) {
            throw DomError("a node cannot be inserted into itself or its descendants");
        }
    }
}

Node* Node::AppendChild(std::unique_ptr<Node>&& child) {
    return InsertChildAt(children_.size(), std::move(child));
}

Node* Node::InsertChildAt(std::size_t index, std::unique_ptr<Node>&& child) {
    // All checks run before anything changes, so a throw leaves both the child and this node
    // untouched.
    CheckCanAdopt(child.get());
    if (index > children_.size()) {
        throw DomError("child index out of range");
    }
    child->parent_ = this;
    // The pointer is taken before the move, because child is empty once the vector owns the node.
    Node* raw = child.get();
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    return raw;
}

Node* Node::InsertBefore(std::unique_ptr<Node>&& child, const Node* reference) {
    if (reference == nullptr) {
        return AppendChild(std::move(child));
    }
    if (reference->parent_ != this) {
        throw DomError("the reference node is not a child of this node");
    }
    // Inserting at the reference's current index moves the reference one slot right, so child ends
    // up just before it.
    return InsertChildAt(reference->IndexInParent(), std::move(child));
}

std::unique_ptr<Node> Node::RemoveChild(const Node* child) {
    if (child == nullptr || child->parent_ != this) {
        throw DomError("the node is not a child of this node");
    }
    auto it = children_.begin() + static_cast<std::ptrdiff_t>(child->IndexInParent());
    std::unique_ptr<Node> taken = std::move(*it);
    children_.erase(it);
    taken->parent_ = nullptr;
    return taken;
}

std::vector<std::unique_ptr<Node>> Node::TakeChildren() {
    std::vector<std::unique_ptr<Node>> taken = std::move(children_);
    children_.clear();
    for (auto& child : taken) {
        child->parent_ = nullptr;
    }
    return taken;
}

std::string Node::TextContent() const {
    // Text and comment nodes return their own data. Any other node concatenates the data of the
    // text nodes the walk visits and skips comments.
    if (kind_ == NodeKind::Text || kind_ == NodeKind::Comment) {
        return data_;
    }
    std::string text;
    WalkDescendants(*this, [&text](const Node& node) {
        if (node.IsText()) {
            text += node.Data();
        }
        return WalkStep::Continue;
    });
    return text;
}

}  // namespace velloro::dom
