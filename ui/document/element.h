#pragma once
// An element of the document model: its name, its attributes in source order and its
// children, with the browser operations that the player's handlers use on it: markup in
// and out (innerHTML, outerHTML), the visible text, the inline style and the table
// operations (rows, insertRow, deleteRow, cells, insertCell). Elements are in the
// HTML namespace unless the parser put them into SVG or MathML.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/document/node.h"

namespace velloro::dom {

enum class Namespace { Html, Svg, MathMl };

struct Attribute {
    std::string name;
    std::string value;
    friend bool operator==(const Attribute&, const Attribute&) = default;
};

class Element : public Node {
  public:
    // An HTML element's name is kept in lower case, as browsers keep it.
    static std::unique_ptr<Element> Make(std::string_view tag_name,
                                         Namespace name_space = Namespace::Html);

    // The local name ("td", "a", "foreignObject").
    const std::string& TagName() const { return tag_name_; }
    Namespace NameSpace() const { return name_space_; }
    // An HTML element with this (lower-case) name.
    bool Is(std::string_view html_tag_name) const {
        return name_space_ == Namespace::Html && tag_name_ == html_tag_name;
    }

    // Attribute names of HTML elements ignore ASCII case, as in an HTML document.
    const std::vector<Attribute>& Attributes() const { return attributes_; }
    // The value, or nullptr when the attribute is absent.
    const std::string* FindAttribute(std::string_view name) const;
    // The value, or "" when the attribute is absent.
    std::string GetAttribute(std::string_view name) const;
    bool HasAttribute(std::string_view name) const { return FindAttribute(name) != nullptr; }
    // Replaces the value in place, or adds the attribute at the end.
    void SetAttribute(std::string_view name, std::string value);
    std::string Id() const { return GetAttribute("id"); }

    // One property of the inline style ("display", "border"): its value as written, or ""
    // when the style does not set it. Property names ignore ASCII case.
    std::string StyleProperty(std::string_view property) const;

    // The markup of the children, and of the element itself with its children.
    std::string InnerHtml() const;
    std::string OuterHtml() const;
    // Replaces the children with `html` parsed as a browser parses markup set as this
    // element's innerHTML (the HTML5 fragment algorithm in this element's context). A table
    // cell inside a row is the exception, kept from the browsers the list pages were written
    // for: its markup may close the cell and open further cells, which then follow the
    // cell in its row ("a</TD><TD>b" makes two cells; a plain HTML5 parse would drop the
    // cell tags and keep one cell).
    void SetInnerHtml(std::string_view html);

    // The text a reader sees: the text of the descendants in document order, without the
    // contents of elements that are not rendered (hidden by an inline "display: none" or
    // the hidden attribute; head, script, style, template, title, noscript). Cells of a row
    // are separated by a tab, rows, line breaks (<br>) and blocks by a line break. Text is
    // taken as stored, without white-space collapsing, so an element's visible text
    // contains every text it shows. Untrimmed. For an element that is itself not rendered,
    // its text content (as browsers do).
    std::string VisibleText() const;
    // Whether this element is hidden by its own attributes (not by an ancestor's).
    bool IsHiddenByItself() const;

    // Tables and their sections (thead, tbody, tfoot). Throw DomError on other elements,
    // and for an index out of range (as a browser's IndexSizeError).
    // A table's rows: those of its thead first, then its own and its tbody's rows, then its
    // tfoot's, each in document order. A section's rows: its tr children.
    std::vector<Element*> Rows() const;
    // A new row before the row at `index` (in its section), or after the last row for -1 or
    // the row count; a table without rows gets its row in its last tbody, made if needed.
    Element& InsertRow(int index = -1);
    // -1 deletes the last row, if any.
    void DeleteRow(int index);
    // Rows only: the td and th children.
    std::vector<Element*> Cells() const;
    Element& InsertCell(int index = -1);

  private:
    Element(std::string tag_name, Namespace name_space);
    std::vector<Attribute>::iterator FindAttributeSlot(std::string_view name);
    void RequireTag(std::initializer_list<std::string_view> names, const char* operation) const;

    std::string tag_name_;
    Namespace name_space_;
    std::vector<Attribute> attributes_;
};

}  // namespace velloro::dom
