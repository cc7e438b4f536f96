/*
 * Keeps the registered views and finds one by node or by name. registerListViews fills the table;
 * viewFor then asks the entries in order of registration, so an earlier one wins when two take the
 * same node. The returned pointers lead into the vector, so a later registerView or unregisterView
 * can leave them dangling.
 */
#include "navigator/views/forms/ListView.h"

#include "platform/hooks/HookCatalog.h"
#include "navigator/views/forms/PlanungstafelView.h"
#include "navigator/views/forms/StartseiteView.h"
#include "navigator/views/forms/KalenderView.h"
#include "navigator/views/forms/KapazitaetView.h"
#include "navigator/views/forms/ZeitenplanView.h"

#include <algorithm>
#include <vector>

namespace mivo::navigator::views {
namespace {

// Created on the first call, so it exists whenever another static object or a registration reaches
// for it.
std::vector<ViewEntry>& table() {
    static std::vector<ViewEntry> entries;
    return entries;
}

const hooks::Declaration kViews("navigator::views", [](const QString& name) {
    const auto& all = table();
    return std::any_of(all.begin(), all.end(), [&](const ViewEntry& e) { return e.name == name && e.make; });
});

}  // namespace

void registerView(ViewEntry entry) {
    // A replaced entry keeps its position, and with it its precedence in viewFor.
    auto& all = table();
    auto same = std::find_if(all.begin(), all.end(), [&](const ViewEntry& e) { return e.name == entry.name; });
    if (same != all.end())
        *same = std::move(entry);
    else
        all.push_back(std::move(entry));
}

void unregisterView(const QString& name) {
    auto& all = table();
    all.erase(std::remove_if(all.begin(), all.end(), [&](const ViewEntry& e) { return e.name == name; }), all.end());
}

const ViewEntry* viewFor(const ViewRequest& request) {
    if (!request.list)
        return nullptr;
    for (const ViewEntry& e : table())
        if (e.shows && e.make && e.shows(request))
            return &e;
    return nullptr;
}

const ViewEntry* viewNamed(const QString& showform) {
    QString name = showform.trimmed();
    // For "forms\zeitplan" lastIndexOf gives 5 and mid(6) leaves "zeitplan"; without a backslash
    // it gives -1 and mid(0) keeps the whole name.
    name = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
    if (name.isEmpty())
        return nullptr;
    for (const ViewEntry& e : table())
        if (e.make && e.name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

void registerListViews() {
    // One line per view (each view's file registers its entry).
    registerPlanungstafelView();
    registerStartseiteView();
    registerKalenderView();
    registerKapazitaetView();
    registerZeitenplanView();
    registerZeitplanView();
}

}  // namespace mivo::navigator::views
