/*
 * Sets up a tenant in which list searches can run with a user and stored search choices, and runs
 * such a search down to the ids it lists. The tenant's constructor points the application context
 * at the test database and at a settings file in a temporary folder, so choices saved in one
 * tenant do not reach the next. The search helper then builds the list, narrows it, fetches its
 * rows and sorts their ids.
 */
#pragma once

#include "tests/navigator/lists/ListFixture.h"

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "navigator/lists/QuickSearchList.h"

#include <QTemporaryDir>
#include <algorithm>

namespace mivo::test {

// A list tenant with a workstation settings file (for the searched-field choice) and the
// logged-in user 7.
struct SearchTenant : ListTenant {
    explicit SearchTenant(db::Engine engine) : ListTenant(engine) {
        frame::AppContext& ctx = context.context();
        ctx.tenant.database = db.get();
        ctx.user.nuserlogin = 7;
        ctx.paths.capplication = QStringLiteral("mivo");
        settings = frame::LocalSettings::open(folder.filePath(QStringLiteral("settings.db")));
        ctx.services.localSettings = settings.get();
    }
    // Inserts many rows of one table in one statement.
    void insertRows(const QString& table, const QStringList& columns, const std::vector<QVariantList>& rows) {
        // Two rows of two columns become "(?,?),(?,?)" with four parameters in row order. Each row
        // needs one value per column, and there must be at least one row, or VALUES stays empty.
        QStringList cols, marks;
        for (const QString& c : columns)
            cols << db::Database::quote(c);
        QVariantList params;
        QStringList tuples;
        for (const QVariantList& r : rows) {
            marks.clear();
            for (const QVariant& v : r) {
                marks << QStringLiteral("?");
                params << v;
            }
            tuples << u'(' + marks.join(u',') + u')';
        }
        db->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(db::Database::quote(table), cols.join(u','), tuples.join(u',')),
                 params);
    }

    // Members are destroyed in reverse order, so the settings go before the folder that holds
    // their file.
    frame::ScopedAppContext context;
    QTemporaryDir folder;
    std::unique_ptr<frame::LocalSettings> settings;
    frame::ScriptedMessageService messages;
};

// The ids of a list narrowed by `search`, sorted, each as often as it is listed.
inline std::vector<qint64> searchedIds(const navigator::lists::ListRequest& r, const navigator::lists::ListSearch& search) {
    navigator::lists::BuiltList built = navigator::lists::buildList(r, {});
    // Narrowing changes the built list in place, so names, kinds and SQL are taken from it
    // afterwards.
    navigator::lists::narrowList(built, r, search);
    navigator::lists::ResultSet rows(built.query->resultNames(), built.query->resultKinds(), built.query->idColumn());
    rows.setRows(navigator::lists::ResultSet::fetch(*r.db, built.query->render(), built.query->resultKinds()));
    std::vector<qint64> ids = idsOf(rows);
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace mivo::test
