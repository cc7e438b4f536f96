#pragma once

#include "navigator/lists/ListRequest.h"
#include "platform/expr/Value.h"
#include "navigator/lists/ResultSet.h"

#include <QDate>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace mivo::navigator::views {

// What a view reads when its node is shown: the node's list request (database, type code,
// node condition, folder marks, working date, calendar view, settings) and the toolbar's
// plan view ("planung": 1 day, 2 work week, 3 week).
struct ViewRequest {
    const lists::ListRequest* list = nullptr;
    int planView = 1;
    // For a view drawn from the built list (`overList`): its rows, and the choice of one entry,
    // which becomes the list's current and only ticked row so that the toolbar acts on it.
    const lists::ResultSet* rows = nullptr;
    std::function<void(qint64 id)> choose;
    QString search;  // the list window's search box
    // The registry row's `formpara` evaluated as the embedded form's argument list.
    std::vector<expr::Value> formArgs;
};

// A drawing or page shown in the list area in place of the list grid (`container1`). The list
// area makes it once per list window and calls `refresh` on every build of its node.
class ListView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void refresh(const ViewRequest& request) = 0;
    // The week step of the list window on an embedded week view: the time plan redraws from
    // the date, the load chart for the week; views without a week ignore both.
    virtual void refreshshedule(const QDate& date) { (void)date; }
    virtual void paintgraph(int week, int year) { (void)week, (void)year; }
};

struct ViewEntry {
    QString name;                                     // "zeitenplan", "zeitenplan2", "kalender", ...
    std::function<bool(const ViewRequest&)> shows;    // whether this view takes the node
    std::function<ListView*(QWidget* parent)> make;
    bool overList = false;  // shown after the node's list is built, laid over it (the calendars)
};

// Adds a view (one of the same name is replaced); the first registered view that takes a
// node shows it.
void registerView(ViewEntry entry);
void unregisterView(const QString& name);
const ViewEntry* viewFor(const ViewRequest& request);
// The view a registry row embeds by its `showform` ("zeitplan" or "forms\\zeitplan"); null when
// no view of that name is registered.
const ViewEntry* viewNamed(const QString& showform);

// Fills the registry: one call per view, each in its own file. The program's registration
// calls it.
void registerListViews();

}  // namespace mivo::navigator::views
