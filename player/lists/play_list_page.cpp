#include "player/lists/play_list_page.h"

#include "common/durable_file.h"
#include "ui/document/html_serializer.h"

namespace velloro {
namespace {

constexpr std::string_view kAsciiWhitespace = " \t\n\f\r";

std::string_view WithoutTrailingWhitespace(std::string_view text) {
    std::size_t last = text.find_last_not_of(kAsciiWhitespace);
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

dom::HtmlDocument LoadList(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) && !ec) {
        std::string installed(kListHeadText);
        installed += kEmptyListBody;
        return dom::HtmlDocument::Parse(installed);
    }
    return dom::HtmlDocument::Parse(ReadFileContent(file));
}

}  // namespace

std::string ListFileText(const dom::HtmlDocument& document, BodyMarkup form) {
    const dom::Element* body = document.Body();
    if (body == nullptr) {
        throw dom::DomError("the list document has no body");
    }
    // The rows are serialised once; the outer form only adds the body's own tags, taken
    // from a copy of the body without its children.
    std::string inner = body->InnerHtml();
    // Only text can follow the last tag, so this drops trailing line breaks and nothing
    // else.
    std::string_view content = WithoutTrailingWhitespace(inner);
    std::string text(kListHeadText);
    if (form == BodyMarkup::Outer) {
        auto bare = dom::Element::Make(body->TagName(), body->NameSpace());
        for (const auto& attribute : body->Attributes()) {
            bare->SetAttribute(attribute.name, attribute.value);
        }
        std::string tags = bare->OuterHtml();
        std::size_t end_tag = body->TagName().size() + 3;  // "</body>"
        text.reserve(text.size() + tags.size() + content.size() + 2);
        text += std::string_view(tags).substr(0, tags.size() - end_tag);
        text += content;
        text += std::string_view(tags).substr(tags.size() - end_tag);
    } else {
        text.reserve(text.size() + content.size() + 2);
        text += content;
    }
    text += "\r\n";
    return text;
}

PlayListPage::PlayListPage(std::filesystem::path file)
    : file_(std::move(file)), document_(LoadList(file_)) {}

PlayListPage::PlayListPage(std::filesystem::path file, dom::HtmlDocument document)
    : file_(std::move(file)), document_(std::move(document)) {}

AddOutcome PlayListPage::Add(const ListRow& row) {
    if (HasRowContaining(document_, row.title)) {
        return AddOutcome::Duplicate;
    }
    InsertRowAtTop(document_, row);
    Save(BodyMarkup::Inner);
    return AddOutcome::Added;
}

void PlayListPage::SaveAs(const std::filesystem::path& file, BodyMarkup form) const {
    ReplaceFileContent(file, ListFileText(document_, form));
}

}  // namespace velloro
