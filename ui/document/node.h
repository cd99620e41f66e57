#pragma once
// The nodes of the core's document model: a small mutable tree of elements, text,
// comments and a doctype under one document node. Each node owns its children; a node
// taken out of the tree is handed back to the caller, who then owns it. The tree knows
// nothing of markup: html_parser.h builds it from HTML and html_serializer.h writes it
// back. Trees of any depth are walked and torn down without recursion.

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace velloro::dom {

enum class NodeKind { Document, Element, Text, Comment, Doctype };

// An operation that a browser's document model refuses: an index out of range, a node
// that is not a child, a child under a node that cannot have children, a cycle.
class DomError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Element;

class Node {
  public:
    static std::unique_ptr<Node> MakeDocument();
    static std::unique_ptr<Node> MakeText(std::string data);
    static std::unique_ptr<Node> MakeComment(std::string data);
    static std::unique_ptr<Node> MakeDoctype(std::string name);

    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    NodeKind Kind() const { return kind_; }
    bool IsElement() const { return kind_ == NodeKind::Element; }
    bool IsText() const { return kind_ == NodeKind::Text; }
    // This node as an element, or nullptr.
    Element* AsElement();
    const Element* AsElement() const;

    // Text and comment nodes: their characters (UTF-8). Doctype: its name.
    const std::string& Data() const { return data_; }
    void SetData(std::string data) { data_ = std::move(data); }

    Node* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    // Position among the parent's children; throws DomError for a node without parent.
    std::size_t IndexInParent() const;

    // Insertion takes ownership and returns the inserted node. Throws DomError when this
    // node cannot have children (text, comment, doctype), for a null node, for an index
    // past the end, and when the node is an ancestor of this one; the caller then still
    // owns the node.
    Node* AppendChild(std::unique_ptr<Node>&& child);
    Node* InsertChildAt(std::size_t index, std::unique_ptr<Node>&& child);
    // Before `reference` (a child of this node), or at the end when it is null.
    Node* InsertBefore(std::unique_ptr<Node>&& child, const Node* reference);
    // Throws DomError when `child` is not a child of this node.
    std::unique_ptr<Node> RemoveChild(const Node* child);
    // Detaches and returns all children, in order.
    std::vector<std::unique_ptr<Node>> TakeChildren();
    void RemoveAllChildren() { TakeChildren(); }

    // The characters of every descendant text node, in document order (textContent).
    std::string TextContent() const;

  protected:
    explicit Node(NodeKind kind, std::string data = {}) : kind_(kind), data_(std::move(data)) {}

  private:
    void CheckCanAdopt(const Node* child) const;

    NodeKind kind_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::string data_;
};

}  // namespace velloro::dom
