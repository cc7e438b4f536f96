// The local working copy on both engines: reads come from the copy until the refresh rule
// finds the tenant changed; writes go to the tenant through the commit pipeline, a newer row
// there merges or is a reported conflict, and keys are drawn only on the tenant.
#include "frame/core/WorkingCopy.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/TableDdl.h"
#include "tests/support/TestDatabases.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mivo;
using mivo::frame::WorkingCopy;

namespace {

db::FieldMeta field(const char* name, db::FieldType type, int width = 0, int decimals = 0) {
    db::FieldMeta f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    f.width = width;
    f.decimals = decimals;
    return f;
}

const db::Catalog& catalog() {
    static const db::MemoryCatalog c = [] {
        db::MemoryCatalog m;
        db::TableMeta kunde;
        kunde.name = QStringLiteral("kunde");
        kunde.prefix = QStringLiteral("kun_");
        kunde.keyField = QStringLiteral("kun_nid");
        kunde.fields = {field("kun_nid", db::FieldType::Integer), field("kun_cname", db::FieldType::Character, 30),
                        field("kun_nbetrag", db::FieldType::Numeric, 10, 2), field("kun_dseit", db::FieldType::Date)};
        m.add(kunde);
        db::TableMeta sperren = kunde;
        sperren.name = QStringLiteral("sperren");
        sperren.prefix = QStringLiteral("spe_");
        sperren.keyField = QStringLiteral("spe_nid");
        sperren.fields = {field("spe_nid", db::FieldType::Integer)};
        m.add(sperren);
        return m;
    }();
    return c;
}

// Counts the rows every session's commit writes: the pipeline the program's hooks sit in.
struct CountingHook : db::CommitHook {
    void afterWrite(const db::RowChange& change, db::CommitContext&) override {
        if (change.depth == 0)
            ++rows;
    }
    int rows = 0;
};

class Copy : public ::testing::TestWithParam<db::Engine> {
public:
    void SetUp() override {
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        tenant = scratch->connect();
        tenant->setCatalog(&catalog());
        for (const char* t : {"kunde", "sperren"})
            db::createTableFromMeta(*tenant, *catalog().table(QString::fromLatin1(t)));
        other = scratch->connect();
        other->setCatalog(&catalog());
        db::DataSession::setSessionSetup([this](db::DataSession& s) { s.pipeline().add(&hook); });
        ids = {add(*tenant, "Meyer", 10), add(*tenant, "Huber", 20)};
        file = QDir(local.path()).filePath(QStringLiteral("daten/mivo.db"));
        copy = std::make_unique<WorkingCopy>(*tenant, file, QStringList{"kunde", "sperren"});
        copy->setClock([this] { return clock; });
        copy->setRefreshSeconds(30);
    }
    void TearDown() override { db::DataSession::setSessionSetup({}); }

    static qint64 add(db::Database& db, const char* name, int amount) {
        db::DataSession s(db);
        db::Cursor& c = s.openTable(QStringLiteral("kunde"), {}, db::OpenSpec::none());
        const qint64 id = c.append();
        c.setValue(QStringLiteral("kun_cname"), QString::fromLatin1(name));
        c.setValue(QStringLiteral("kun_nbetrag"), db::Value::numeric(amount, 2));
        EXPECT_TRUE(s.commitAll().ok);
        return id;
    }
    static void change(db::Database& db, qint64 id, const char* fieldName, const db::Value& value) {
        db::DataSession s(db);
        db::Cursor& c = s.openTable(QStringLiteral("kunde"), {}, db::OpenSpec::byKey(QStringLiteral("kun_nid"), id));
        ASSERT_TRUE(c.first());
        c.setValue(QString::fromLatin1(fieldName), value);
        ASSERT_TRUE(s.commitAll().ok);
    }
    QString readName(qint64 id) {
        db::DataSession s(copy->readFrom(QStringLiteral("kunde")));
        db::Cursor& c = s.openTable(QStringLiteral("kunde"), {}, db::OpenSpec::byKey(QStringLiteral("kun_nid"), id));
        return c.first() ? c.value(QStringLiteral("kun_cname")).toString() : QString();
    }
    QString tenantValue(qint64 id, const char* fieldName) {
        return tenant->scalar(QStringLiteral("SELECT %1 FROM kunde WHERE kun_nid = ?").arg(QString::fromLatin1(fieldName)), {id})
            .toString();
    }

    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> tenant, other;
    QTemporaryDir local;
    QString file;
    CountingHook hook;
    std::vector<qint64> ids;
    std::unique_ptr<WorkingCopy> copy;
    QDateTime clock = QDateTime(QDate(2025, 6, 2), QTime(8, 0, 0));
};

TEST_P(Copy, ReadsComeFromTheCopyUntilTheRefreshRuleFindsTheTenantChanged) {
    EXPECT_EQ(copy->refreshAll(), 1);  // kunde; sperren always stays on the tenant
    EXPECT_EQ(copy->refreshAll(), 0);  // nothing changed: nothing copied again
    EXPECT_EQ(&copy->readFrom(QStringLiteral("kunde")), &copy->local());
    EXPECT_EQ(&copy->readFrom(QStringLiteral("sperren")), tenant.get());
    EXPECT_EQ(readName(ids[0]), QStringLiteral("Meyer"));

    // Another workstation's write: not seen before the interval is over, seen after it.
    change(*other, ids[0], "kun_cname", QStringLiteral("Meier"));
    clock = clock.addSecs(10);
    EXPECT_EQ(readName(ids[0]), QStringLiteral("Meyer"));
    clock = clock.addSecs(30);
    EXPECT_EQ(readName(ids[0]), QStringLiteral("Meier"));

    // Every kind of change moves the change state: a new row, a deletion mark, a row removed
    // for good by the reorganisation, an update that writes the value the row already had.
    const qint64 added = add(*other, "Neu", 1);
    EXPECT_TRUE(copy->refresh(QStringLiteral("kunde")));
    {
        db::DataSession s(*other);
        EXPECT_EQ(s.deleteWhere(QStringLiteral("kunde"), QStringLiteral("kun_nid = ?"), {added}), 1);
    }
    EXPECT_TRUE(copy->refresh(QStringLiteral("kunde")));
    other->exec(QStringLiteral("DELETE FROM kunde WHERE kun_nid = ?"), {added});
    EXPECT_TRUE(copy->refresh(QStringLiteral("kunde")));
    other->exec(QStringLiteral("UPDATE kunde SET row_version = row_version + 1 WHERE kun_nid = ?"), {ids[1]});
    EXPECT_TRUE(copy->refresh(QStringLiteral("kunde")));
    EXPECT_FALSE(copy->refresh(QStringLiteral("kunde")));

    // A second instance of the workstation finds the copy current.
    WorkingCopy second(*tenant, file, {"kunde"});
    EXPECT_EQ(second.refreshAll(), 0);
}

TEST_P(Copy, WritesGoToTheTenantAndANewerRowThereIsAConflict) {
    copy->refreshAll();
    db::DataSession mine(copy->local());
    db::Cursor& rows = mine.openTable(QStringLiteral("kunde"));
    ASSERT_TRUE(rows.locateById(ids[0]));
    rows.setValue(QStringLiteral("kun_cname"), QStringLiteral("Meyer-Lang"));

    // The other workstation changed the same field since the copy was made: a conflict that
    // names the field; the tenant keeps the other's value and my edit stays pending.
    change(*other, ids[0], "kun_cname", QStringLiteral("Maier"));
    const int written = hook.rows;
    const db::CommitResult refused = copy->write(rows);
    EXPECT_FALSE(refused.ok);
    ASSERT_EQ(refused.conflicts.size(), 1u);
    EXPECT_TRUE(refused.conflictText().contains(QStringLiteral("kun_cname"))) << refused.conflictText().toStdString();
    EXPECT_EQ(tenantValue(ids[0], "kun_cname"), QStringLiteral("Maier"));
    EXPECT_TRUE(rows.hasPendingChanges());
    EXPECT_EQ(hook.rows, written);

    // A change of another field there merges with mine; nothing of theirs is overwritten.
    ASSERT_TRUE(rows.locateById(ids[1]));
    rows.revert();
    rows.setValue(QStringLiteral("kun_cname"), QStringLiteral("Huber & Söhne"));
    change(*other, ids[1], "kun_nbetrag", db::Value::numeric(99, 2));
    const int before = hook.rows;
    const db::CommitResult merged = copy->write(rows);
    ASSERT_TRUE(merged.ok) << merged.error.toStdString();
    EXPECT_EQ(hook.rows, before + 1);  // through the session's commit pipeline
    EXPECT_EQ(tenantValue(ids[1], "kun_cname"), QStringLiteral("Huber & Söhne"));
    EXPECT_EQ(db::Value::numeric(tenant->scalar(QStringLiteral("SELECT kun_nbetrag FROM kunde WHERE kun_nid = ?"), {ids[1]}).toDouble(), 2),
              db::Value::numeric(99, 2));
    EXPECT_FALSE(rows.hasPendingChanges());
    // The copy was made again at once: my write reads back from it.
    EXPECT_EQ(readName(ids[1]), QStringLiteral("Huber & Söhne"));
}

TEST_P(Copy, NewRowsGetTheirKeysFromTheTenantAndGoneRowsAreReported) {
    copy->refreshAll();
    db::DataSession mine(copy->local());
    db::Cursor& rows = mine.openTable(QStringLiteral("kunde"));
    rows.appendRow(false, false);
    rows.setValue(QStringLiteral("kun_cname"), QStringLiteral("Zuletzt"));
    ASSERT_TRUE(copy->write(rows).ok);
    const qint64 key = tenant->scalar(QStringLiteral("SELECT kun_nid FROM kunde WHERE kun_cname = ?"), {QStringLiteral("Zuletzt")})
                           .toLongLong();
    EXPECT_GT(key, std::max(ids[0], ids[1]));
    EXPECT_FALSE(QFileInfo::exists(db::Database::idCounterFile(file)));  // no key was drawn on the copy

    // A row removed on the tenant meanwhile is a conflict, not a new row.
    ASSERT_TRUE(rows.locateById(ids[0]));
    rows.setValue(QStringLiteral("kun_cname"), QStringLiteral("Weg"));
    other->exec(QStringLiteral("DELETE FROM kunde WHERE kun_nid = ?"), {ids[0]});
    const db::CommitResult gone = copy->write(rows);
    EXPECT_FALSE(gone.ok);
    ASSERT_EQ(gone.conflicts.size(), 1u);
    EXPECT_TRUE(gone.conflicts[0].rowGone);
    EXPECT_EQ(tenant->scalar(QStringLiteral("SELECT COUNT(*) FROM kunde WHERE kun_cname = ?"), {QStringLiteral("Weg")}).toInt(), 0);
}

TEST_P(Copy, ADamagedCopyIsMadeAnew) {
    copy->refreshAll();
    copy.reset();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(4096, 'x'));
    f.close();
    for (const char* suffix : {"-wal", "-shm"})
        QFile::remove(file + QString::fromLatin1(suffix));
    WorkingCopy again(*tenant, file, {"kunde"});
    EXPECT_EQ(again.refreshAll(), 1);
    db::DataSession s(again.readFrom(QStringLiteral("kunde")));
    EXPECT_EQ(s.openTable(QStringLiteral("kunde")).rowCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, Copy, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
