/*
 * Shows a modal QFileDialog for one existing file and returns its path as UTF-8 text, or nothing
 * when cancelled.
 */
#include "gui/qt_file_dialog.h"

#include <QFileDialog>

#include "gui/qt_text.h"

namespace velloro::gui {

QStringList QtFileDialog::NameFilters(const std::string& classic_filter) {
    QStringList filters;
    for (const FileFilter& filter : ParseFileFilter(classic_filter)) {
        QStringList patterns;
        for (const std::string& pattern : filter.patterns) {
            patterns << ToQt(pattern);
        }
        filters << ToQt(filter.description) + " (" + patterns.join(' ') + ")";
    }
    return filters;
}

std::optional<std::string> QtFileDialog::Open(const FileDialogRequest& request) {
    QFileDialog dialog(parent_, ToQt(request.title), ToQt(request.initial_folder));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QStringList filters = NameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // filter_index counts from 1: 2 selects the second filter, 0 or less the first, and an
        // index past the end falls back to the first through value()'s default.
        const int index = request.filter_index - 1;
        dialog.selectNameFilter(filters.value(index >= 0 ? index : 0, filters.front()));
    }
    // A cancelled dialog or an empty selection gives no path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return FromQt(dialog.selectedFiles().front());
}

}  // namespace velloro::gui
