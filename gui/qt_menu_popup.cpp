/*
 * Builds a QMenu from the menu model on every popup, remembering which action stands for which
 * item, then runs the chosen leaf item once the blocking menu has closed.
 */
#include "gui/qt_menu_popup.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <map>

#include "common/run_step.h"
#include "gui/qt_text.h"

namespace velloro::gui {
namespace {

void Fill(QMenu& menu, ui::MenuItem& model, std::map<QAction*, ui::MenuItem*>& actions) {
    for (const auto& item : model.Items()) {
        if (!item->Visible()) {
            continue;
        }
        if (item->IsSeparator()) {
            menu.addSeparator();
            continue;
        }
        if (item->HasItems()) {
            QMenu* sub = menu.addMenu(ToQt(item->Caption()));
            sub->setEnabled(item->Enabled());
            Fill(*sub, *item, actions);
            continue;
        }
        QAction* action = menu.addAction(ToQt(item->Caption()));
        action->setEnabled(item->Enabled());
        // Only a checked item gets a check mark; an unchecked one shows as a plain action.
        action->setCheckable(item->Checked());
        action->setChecked(item->Checked());
        // Actions of submenus land in the same map, so a choice at any depth is found.
        actions[action] = item.get();
    }
}

}  // namespace

void QtMenuPopup::Popup(ui::MenuItem& menu) {
    QMenu popup;
    std::map<QAction*, ui::MenuItem*> actions;
    Fill(popup, menu, actions);
    // A menu with nothing to choose is not shown.
    if (actions.empty()) {
        return;
    }
    QAction* chosen = popup.exec(QCursor::pos());
    // A dismissed menu returns null, which is never in the map.
    const auto found = actions.find(chosen);
    if (found != actions.end()) {
        RunStep([&] { found->second->Choose(); });
    }
}

}  // namespace velloro::gui
