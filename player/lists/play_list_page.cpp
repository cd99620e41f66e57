#include "player/lists/play_list_page.h"

#include <algorithm>
#include <system_error>

#include "common/durable_file.h"
#include "common/text_pieces.h"
#include "player/lists/list_nesting.h"
#include "ui/document/html_serializer.h"

namespace velloro {
namespace {

dom::HtmlDocument EmptyList() {
    std::string installed(kListHeadText);
    installed += kEmptyListBody;
    return dom::HtmlDocument::Parse(installed);
}

// Writes `text` beside `file` under a name of its own ("p-damaged-1.htm", the first
// number not taken). std::system_error when no copy can be written.
void KeepDamagedCopy(const std::filesystem::path& file, std::string_view text) {
    constexpr int kMostCopies = 1000;
    for (int number = 1; number <= kMostCopies; ++number) {
        std::filesystem::path copy = file;
        copy.replace_filename(file.stem().string() + "-damaged-" + std::to_string(number) +
                              file.extension().string());
        std::error_code ec;
        if (std::filesystem::symlink_status(copy, ec).type() ==
            std::filesystem::file_type::not_found) {
            ReplaceFileContent(copy, text);
            return;
        }
    }
    throw std::system_error(std::make_error_code(std::errc::file_exists),
                            "no name left for a copy of " + file.string());
}

dom::HtmlDocument LoadList(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) && !ec) {
        return EmptyList();
    }
    std::string text = ReadFileContent(file);
    if (!HasListNesting(text)) {
        KeepDamagedCopy(file, text);
        return EmptyList();
    }
    return dom::HtmlDocument::Parse(text);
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
    std::string_view content = TrimEnd(inner, kAsciiWhitespace);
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

std::vector<std::string>& PlayListPage::RowTexts() const {
    if (!rowTexts_) {
        rowTexts_ = RowTextsOf(document_);
    }
    return *rowTexts_;
}

bool PlayListPage::HasRow(std::string_view title) const {
    FirstTable(document_);  // no table, no rows: DomError
    const std::vector<std::string>& texts = RowTexts();
    return std::any_of(texts.begin(), texts.end(), [title](const std::string& text) {
        return text.find(title) != std::string::npos;
    });
}

AddOutcome PlayListPage::Add(const ListRow& row) {
    if (HasRow(row.title)) {
        return AddOutcome::Duplicate;
    }
    std::vector<std::string>& texts = RowTexts();
    const dom::Element& added = InsertRowAtTop(document_, row);
    texts.insert(texts.begin(), RowText(added));
    Save(BodyMarkup::Inner);
    return AddOutcome::Added;
}

void PlayListPage::SaveAs(const std::filesystem::path& file, BodyMarkup form) const {
    const std::string text = ListFileText(document_, form);
    // The parser may nest a passing file deeper than it was written; such a tree is never
    // written, so every saved list reads back.
    if (!HasListNesting(text)) {
        throw dom::DomError("the list nests deeper than a list file may");
    }
    ReplaceFileContent(file, text);
}

}  // namespace velloro
