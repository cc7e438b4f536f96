// Every list the navigator shows on a new tenant names its columns in German: no header reads
// as the field name behind it.
#include "app/ProgramRegistration.h"
#include "frame/core/AppContext.h"
#include "frame/core/TenantDatabase.h"
#include "frame/nav/MenuBaum.h"
#include "platform/db/Database.h"
#include "schema/Registry.h"
#include "tests/support/TestDatabases.h"
#include "navigator/lists/GridSetup.h"
#include "navigator/lists/ListBuild.h"
#include "navigator/lists/ListError.h"

#include <QSet>

#include <gtest/gtest.h>

namespace mivo {
namespace {

// Every field name of the schema, lower case; a field's bare name is its prefix, "_" and the rest.
QSet<QString> feldnamen() {
    // Stored in lower case, because the test looks column names up in lower case.
    QSet<QString> namen;
    for (const schema::TableSpec& t : schema::Registry::instance().tables())
        for (const schema::FieldSpec& f : t.fields)
            namen.insert(f.meta.name.toLower());
    return namen;
}

class ListCaptions : public ::testing::TestWithParam<db::Engine> {
protected:
    // Registers the program first and only then fetches the tenant creator and runs it on the
    // scratch connection. The context receives a plain pointer, so db must stay alive as long as
    // the context is in use.
    void SetUp() override {
        app::registerProgram();
        db = scratch.connect();
        frame::tenantDatabaseCreator()(*db);
        context.context().tenant.database = db.get();
    }
    // The order of these members matters: they are destroyed from the bottom up, so the context
    // goes first, then the connection, then the scratch database under it.
    test::ScratchDatabase scratch{GetParam()};
    std::unique_ptr<db::Database> db;
    frame::ScopedAppContext context;
};

TEST_P(ListCaptions, EveryNavigatorListHasGermanColumnCaptions) {
    const nav::MenuBaumLoad baum = nav::readMenuBaum(QStringLiteral(MIVO_SOURCE_DIR "/menu/menubaum.csv"));
    // Any message from reading the registry stops the test, since rows lost there would go
    // unchecked without notice.
    ASSERT_TRUE(baum.messages.isEmpty()) << baum.messages.join(u'\n').toStdString();
    const QSet<QString> felder = feldnamen();
    // Counts the lists that were really built, for the check after the loop.
    int listen = 0;
    for (const nav::MenuBaumRow& row : baum.rows) {
        // Rows without a table have no list to build, and rows without a parent are left out as
        // well.
        if (row.table.isEmpty() || row.parent.isEmpty())
            continue;
        SCOPED_TRACE((row.key + u' ' + row.table).toStdString());
        navigator::lists::ListRequest r;
        r.db = db.get();
        r.typeCode = row.nstatus;
        r.nodeKey = row.key;
        r.nodeText = row.text;
        r.table = row.table;
        r.idField = row.katfield;
        r.registryKey = row.key;
        r.registryFilter = row.filter;
        r.folderType = row.status2;
        r.folderField = row.feld2;
        r.userId = 1;
        // A fixed date keeps the lists from depending on the day the test runs.
        r.date = QDate(2026, 12, 29);
        navigator::lists::BuiltList built;
        try {
            built = navigator::lists::buildList(r, navigator::lists::FolderSet{});
        } catch (const navigator::lists::ListError& e) {
            // A list that cannot be built counts as a failure, yet the loop goes on, so one run
            // reports every broken node.
            ADD_FAILURE() << e.what();
            continue;
        }
        ++listen;
        const navigator::lists::ResultSet spalten(built.query->resultNames(), built.query->resultKinds(), built.query->idColumn());
        for (const navigator::lists::ColumnSetup& c : navigator::lists::setupColumns(spalten, r.typeCode)) {
            // Hidden, tick and marker columns are exempt from the caption rule.
            if (c.hidden || c.tick || c.marker)
                continue;
            const QString kopf = c.caption.trimmed().toLower();
            const QString name = c.name.trimmed().toLower();
            // A caption counts as raw if it contains an underscore, or if it is the field name
            // with spaces in place of underscores. For a schema field "art_cname", the caption
            // "Art cname" becomes "art_cname" and fails, while "Artikel" passes. The underscore
            // must stand at index 3, so only names with a three-letter prefix fall under the
            // second test.
            const bool roh = kopf.contains(u'_') || (felder.contains(name) && name.indexOf(u'_') == 3 && QString(kopf).replace(u' ', u'_') == name);
            EXPECT_FALSE(roh) << "column " << c.name.toStdString() << " headed \""
                                                                       << c.caption.toStdString() << "\"";
        }
    }
    // Guards against an empty pass: with no lists built, the loop would find no bad caption and
    // the test would succeed.
    EXPECT_GT(listen, 20);
}

INSTANTIATE_TEST_SUITE_P(Engines, ListCaptions, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
