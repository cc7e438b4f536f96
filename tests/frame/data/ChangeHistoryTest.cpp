/*
 * Checks how a row change becomes history text, and which rows a save leaves in the history,
 * deletion log and folder link stamp tables. The text tests build a change in memory with
 * RowBuilder and pass it straight to historyText, without a database. The database tests hang a
 * ChangeHistory into the commit pipeline of a session, change rows through cursors, commit, and
 * read the written rows back with plain SQL. User, workstation and the open RoutineScope objects
 * supply who, where and from which routine a change came, so they have to be in place before the
 * commit. Each database test runs once per engine on a scratch database of its own.
 */
#include "frame/data/ChangeHistory.h"
#include "frame/data/HistorySwitches.h"
#include "frame/data/HistoryText.h"
#include "frame/data/RoutineChain.h"
#include "platform/db/DataSession.h"
#include "tests/frame/data/FrameDataTables.h"
#include "tests/support/TestDatabases.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <tuple>

#include <gtest/gtest.h>

namespace mivo::frame {
namespace {

using db::FieldState;
using db::RowChangeKind;
using db::Value;

// A small address layout with one field of every kind the change text treats apart.
const db::TableMeta& adresse() {
    // One object for the whole run: RowBuilder keeps a pointer to it in each change and finds
    // field positions by their distance from the start of its field list.
    static const db::TableMeta meta = [] {
        db::TableMeta t;
        t.name = QStringLiteral("adresse");
        t.prefix = QStringLiteral("adr_");
        t.keyField = QStringLiteral("adr_nid");
        // The order of these calls is the table order, and the expected texts list their fields in
        // it.
        const auto add = [&t](const char* name, db::FieldType type, int width = 0, int decimals = 0) {
            db::FieldMeta f;
            f.name = QString::fromUtf8(name);
            f.type = type;
            f.width = width;
            f.decimals = decimals;
            t.fields.push_back(f);
        };
        add("adr_nid", db::FieldType::Integer);
        add("adr_cname", db::FieldType::Character, 50);
        add("adr_cort", db::FieldType::Character, 50);
        add("adr_ddatum", db::FieldType::Date);
        add("adr_lmahn", db::FieldType::Logical);
        add("adr_nbetrag", db::FieldType::Numeric, 10, 2);
        add("adr_gbild", db::FieldType::General);
        add("adr_dlaen", db::FieldType::DateTime);
        add("adr_dlaen2", db::FieldType::DateTime);
        add("adr_nuser", db::FieldType::Integer);
        return t;
    }();
    return meta;
}

// A row of adresse as the commit hands it on: fields in table order, all empty unless set.
struct RowBuilder {
    db::RowChange change;

    // Gives old values, new values and states one entry per field, so that one index serves all
    // three. In a new row an untouched field is Appended, which keeps it out of the text; in other
    // kinds it is Unchanged.
    explicit RowBuilder(RowChangeKind kind) {
        change.table = &adresse();
        change.kind = kind;
        change.alias = QStringLiteral("adresse");
        for (const db::FieldMeta& f : adresse().fields) {
            change.oldValues.push_back(Value::empty(f.type));
            change.newValues.push_back(Value::empty(f.type));
            change.fieldStates.push_back(kind == RowChangeKind::Inserted ? FieldState::Appended
                                                                         : FieldState::Unchanged);
        }
    }
    // Sets both sides of one field and marks it as touched, whether or not the values differ.
    // Returning the builder lets calls be chained, and the finished change is copied out before
    // the temporary builder goes away.
    RowBuilder& set(const char* field, const Value& oldValue, const Value& newValue) {
        // The distance from the first field is the index: adr_cort is the third field, so 2. The
        // name has to be one of the table's fields, or the subtraction has no meaning.
        const auto i = std::size_t(adresse().field(QString::fromUtf8(field)) - adresse().fields.data());
        change.oldValues[i] = oldValue;
        change.newValues[i] = newValue;
        // AppendedChanged is what brings an empty value into the text of a new row: adr_cname set
        // to "" gives "ADR_CNAME: ->", while the same field left as Appended gives nothing.
        change.fieldStates[i] = change.kind == RowChangeKind::Inserted ? FieldState::AppendedChanged
                                                                       : FieldState::Changed;
        return *this;
    }
    // Marks the row as saved without a buffer, which turns the digit after "neu/" from 5 into 1.
    RowBuilder& unbuffered() {
        change.buffered = false;
        return *this;
    }
};

TEST(HistoryText, RendersTheStoredFormats) {
    const QDateTime t1(QDate(2024, 3, 1), QTime(10, 0));
    const QDateTime t2(QDate(2024, 3, 2), QTime(11, 30));
    // A changed field reads NAME:old->new and a new row's field NAME: ->new, each closed by a
    // carriage return. Numerics keep their decimals, so 12.5 with two decimals becomes 12.50, and
    // texts lose their outer blanks, so " Meier " becomes Meier. For a deleted row the field
    // values play no part: A->B is set there and the text is still just the one word.
    const struct {
        const char* what;
        db::RowChange change;
        QString expected;
    } cases[] = {
        {"changed fields in field order; _dlaen and binary fields left out, _dlaen2 and _nuser kept",
         RowBuilder(RowChangeKind::Updated)
             .set("adr_cname", Value("Meyer"), Value("Meier"))
             .set("adr_ddatum", Value(QDate()), Value(QDate(2024, 3, 15)))
             .set("adr_nbetrag", Value::numeric(0, 2), Value::numeric(12.5, 2))
             .set("adr_gbild", Value(QByteArray()), Value(QByteArray("x")))
             .set("adr_dlaen", Value(t1), Value(t2))
             .set("adr_dlaen2", Value(t1), Value(t2))
             .set("adr_nuser", Value(1), Value(7))
             .change,
         QStringLiteral("ADR_CNAME:Meyer->Meier\rADR_DDATUM:->15.03.2024\r"
                        "ADR_NBETRAG:0.00->12.50\rADR_DLAEN2:01.03.2024 10:00:00->02.03.2024 11:30:00\r"
                        "ADR_NUSER:1->7\r")},
        {"equal values are no change", RowBuilder(RowChangeKind::Updated).set("adr_cname", Value("A"), Value("A ")).change,
         QString()},
        {"new row: the digit, then every field set, unset ones left out",
         RowBuilder(RowChangeKind::Inserted)
             .set("adr_nid", Value(0), Value(4711))
             .set("adr_cname", Value(""), Value(" Meier "))
             .set("adr_lmahn", Value(false), Value(true))
             .change,
         QStringLiteral("neu/5ADR_NID: ->4711\rADR_CNAME: ->Meier\rADR_LMAHN: ->.T.\r")},
        {"new row: empty, zero and negative values set as the user sees them",
         RowBuilder(RowChangeKind::Inserted)
             .set("adr_nid", Value(0), Value(12))
             .set("adr_cname", Value(""), Value(""))
             .set("adr_cort", Value(""), Value("  Bonn"))
             .set("adr_ddatum", Value(QDate()), Value(QDate()))
             .set("adr_lmahn", Value(false), Value(false))
             .set("adr_nbetrag", Value::numeric(0, 2), Value::numeric(0, 2))
             .set("adr_dlaen2", Value(QDateTime()), Value(QDateTime()))
             .set("adr_nuser", Value(0), Value(-5))
             .change,
         QStringLiteral("neu/5ADR_NID: ->12\rADR_CNAME: ->\rADR_CORT: ->Bonn\rADR_DDATUM: ->\rADR_LMAHN: ->.F.\rADR_NBETRAG: ->0.00\r"
                        "ADR_DLAEN2: ->\rADR_NUSER: ->-5\r")},
        {"new row: amounts at their decimals",
         RowBuilder(RowChangeKind::Inserted)
             .set("adr_nid", Value(0), Value(13))
             .set("adr_nbetrag", Value::numeric(0, 0), Value::numeric(-3.5, 2))
             .set("adr_nuser", Value(0), Value(0))
             .change,
         QStringLiteral("neu/5ADR_NID: ->13\rADR_NBETRAG: ->-3.50\rADR_NUSER: ->0\r")},
        {"new row outside a buffer", RowBuilder(RowChangeKind::Inserted).unbuffered().set("adr_nid", Value(0), Value(9)).change,
         QStringLiteral("neu/1ADR_NID: ->9\r")},
        {"binary value of a new row", RowBuilder(RowChangeKind::Inserted)
                                          .set("adr_nid", Value(0), Value(9))
                                          .set("adr_gbild", Value(QByteArray()), Value(QByteArray("x")))
                                          .change,
         QStringLiteral("neu/5ADR_NID: ->9\rADR_GBILD: ->##ungültiger Wert##\r")},
        {"deleted", RowBuilder(RowChangeKind::Deleted).set("adr_cname", Value("A"), Value("B")).change,
         QStringLiteral("gelöscht\r")},
        {"restored", RowBuilder(RowChangeKind::Restored).change, QStringLiteral("wiederhergestellt\r")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(historyText(c.change), c.expected) << c.what;
        // A writer that names the fields differing gets the same text without the comparing.
        if (c.change.kind == RowChangeKind::Updated) {
            // A copy, since the cases are const and the list of differing fields has to be
            // attached to the change.
            db::RowChange told = c.change;
            std::vector<int> differing;
            for (int i = 0; i < int(told.newValues.size()); ++i)
                if (told.fieldChanged(i))
                    differing.push_back(i);
            // The change holds a pointer to the local vector, so the vector has to stay alive
            // until historyText has returned.
            told.differing = &differing;
            EXPECT_EQ(historyText(told), c.expected) << c.what;
        }
    }

    db::RowChange unreadable = RowBuilder(RowChangeKind::Updated).set("adr_cname", Value("x"), Value("Meier")).change;
    // Without old values there is nothing to compare with, so each field counts as changed and
    // shows "--" as its old value: "--" followed by "->0" gives "--->0". ADR_NID therefore appears
    // although only adr_cname was set, and the check looks at the first two fields alone.
    unreadable.oldValues.clear();
    EXPECT_TRUE(historyText(unreadable).startsWith(QStringLiteral("ADR_NID:--->0\rADR_CNAME:--->Meier\r")));
}

// A logical reads .T. or .F. on both sides of the arrow. Setting true over true marks the field as
// touched, but equal values still yield an empty text.
TEST(HistoryText, LogicalValues) {
    EXPECT_EQ(historyText(RowBuilder(RowChangeKind::Updated).set("adr_lmahn", Value(false), Value(true)).change),
              QStringLiteral("ADR_LMAHN:.F.->.T.\r"));
    EXPECT_EQ(historyText(RowBuilder(RowChangeKind::Updated).set("adr_lmahn", Value(true), Value(true)).change),
              QString());
}

TEST(RoutineChain, InnermostFirstAndUnwound) {
    EXPECT_EQ(routineChain(), QString());
    {
        // Each scope adds its name on construction and takes it off on destruction. The name added
        // last is read first, and each name ends in a carriage return, the last one too.
        RoutineScope outer(QStringLiteral("hauptfrm"));
        RoutineScope inner(QStringLiteral("adresse_speichern"));
        EXPECT_EQ(routineChain(), QStringLiteral("adresse_speichern\rhauptfrm\r"));
    }
    // Both scopes ended with the block, so a name left behind here would turn up in the history of
    // later saves.
    EXPECT_EQ(routineChain(), QString());
}

class ChangeHistoryDb : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch_ = std::make_unique<test::ScratchDatabase>(GetParam());
        db_ = scratch_->connect();
        testing::createFrameDataTables(*db_);
        session_ = std::make_unique<db::DataSession>(*db_, &testing::frameDataCatalog());
        // This user applies as long as the session has none of its own; setUserId on the session
        // takes precedence.
        history_.setUser(42);
        history_.setWorkstation(QStringLiteral("PC01 # anna"));
        // From here on each commit of the session passes through the history, which is why user
        // and workstation are set first.
        session_->pipeline().add(&history_);
    }
    // history_ is declared after session_ and so is destroyed before it. Taken out here, it leaves
    // no dangling pointer in the session's pipeline.
    void TearDown() override { session_->pipeline().remove(&history_); }

    // Saves one address in a commit of its own and returns its key. The key is known from append
    // on, before the row is stored, and the tests use it to find the row and its history. The
    // commit is checked with EXPECT because ASSERT needs a function that returns void.
    qint64 appendAddress(const QString& name, const QString& ort = QStringLiteral("Bonn")) {
        db::Cursor& c = session_->openTable(QStringLiteral("adresse"));
        const qint64 id = c.append();
        c.setValue(QStringLiteral("adr_cname"), Value(name));
        c.setValue(QStringLiteral("adr_cort"), Value(ort));
        EXPECT_TRUE(session_->commitAll().ok);
        return id;
    }
    // Opens the one address under the alias adr, deleted or not, so that the caller can change,
    // delete or recall it. Each call closes the alias first, so a cursor reference from an earlier
    // call must not be used afterwards.
    db::Cursor& address(qint64 id) {
        session_->close(QStringLiteral("adr"));
        // Held until the table is open: without it a deleted address would not be found and could
        // not be recalled.
        auto deleted = session_->showDeleted();
        return session_->openTable(QStringLiteral("adresse"), QStringLiteral("adr"),
                                   db::OpenSpec::byKey(QStringLiteral("adr_nid"), id));
    }
    // Collects the change texts stored for one table. Rows of the same time are ordered by text,
    // which need not be the order of the saves, so callers look for a text or count it and don't
    // rely on its position.
    QStringList texts(const QString& table = QStringLiteral("adresse")) {
        QSqlQuery q = db_->exec(QStringLiteral("SELECT \"changes\" FROM \"histuser\" WHERE \"ctable\" = ? "
                                               "ORDER BY \"dupdated\", \"changes\""),
                                {table});
        QStringList result;
        while (q.next())
            result << q.value(0).toString();
        return result;
    }
    // Counts all rows, deleted ones included. A table name can't be bound as a parameter, so it is
    // quoted into the statement.
    qint64 count(const QString& table) {
        return db_->scalar(QStringLiteral("SELECT count(*) FROM ") + db::Database::quote(table)).toLongLong();
    }

    // The order matters: members are destroyed in reverse, so the session goes before its
    // connection and the connection before the scratch database.
    std::unique_ptr<test::ScratchDatabase> scratch_;
    std::unique_ptr<db::Database> db_;
    std::unique_ptr<db::DataSession> session_;
    ChangeHistory history_;
};

// Two forms of two users in one process: each change carries the user who saved it.
TEST_P(ChangeHistoryDb, AChangeCarriesTheSavingUserOfItsSession) {
    // Saved before the session has a user of its own. The query below picks its row by the change
    // text, so this first history row does not disturb it.
    const qint64 id = appendAddress(QStringLiteral("Meyer"));
    session_->setUserId(7);
    address(id).setValue(QStringLiteral("adr_cname"), Value("Meier"));
    ASSERT_TRUE(session_->commitAll().ok);
    EXPECT_EQ(db_->scalar(QStringLiteral("SELECT \"nuser\" FROM \"histuser\" WHERE \"changes\" = ?"),
                          {QStringLiteral("ADR_CNAME:Meyer->Meier\r")})
                  .toInt(),
              7);
}

TEST_P(ChangeHistoryDb, SaveNewChangeDeleteRestoreEachLeaveTheirTrace) {
    // Both scopes stay open to the end of the test, so each history and log row below carries the
    // same chain.
    RoutineScope outer(QStringLiteral("hauptfrm"));
    RoutineScope inner(QStringLiteral("adresse_speichern"));
    const qint64 id = appendAddress(QStringLiteral("Meyer"));

    QSqlQuery row = db_->exec(QStringLiteral("SELECT \"nuser\", \"ctable\", \"nrecno\", \"nid\", \"changes\", "
                                             "\"crechner\", \"programm\" FROM \"histuser\""));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toInt(), 42);
    EXPECT_EQ(row.value(1).toString(), QStringLiteral("adresse"));
    // A row appended in a buffer has a negative record number until it is saved, and the history
    // keeps that number.
    EXPECT_LT(row.value(2).toInt(), 0);
    EXPECT_EQ(row.value(3).toLongLong(), id);
    // The key is listed although the test never sets it, because append does. The address fields
    // left alone are missing from the text.
    EXPECT_EQ(row.value(4).toString(),
              QStringLiteral("neu/5ADR_NID: ->%1\rADR_CNAME: ->Meyer\rADR_CORT: ->Bonn\r").arg(id));
    EXPECT_EQ(row.value(5).toString(), QStringLiteral("PC01 # anna"));
    EXPECT_EQ(row.value(6).toString(), QStringLiteral("adresse_speichern\rhauptfrm\r"));
    EXPECT_FALSE(row.next());
    // Lets go of the finished result set before the session writes on the same connection again.
    row = QSqlQuery();

    db::Cursor& c = address(id);
    c.setValue(QStringLiteral("adr_cname"), Value("Meier"));
    ASSERT_TRUE(session_->commitAll().ok);
    EXPECT_TRUE(texts().contains(QStringLiteral("ADR_CNAME:Meyer->Meier\r")));
    // This row was read from the table, so its record number is positive, unlike that of the new
    // row above.
    EXPECT_GT(db_->scalar(QStringLiteral("SELECT \"nrecno\" FROM \"histuser\" WHERE \"changes\" = ?"),
                          {QStringLiteral("ADR_CNAME:Meyer->Meier\r")})
                  .toInt(),
              0);

    address(id).markDeleted();
    ASSERT_TRUE(session_->commitAll().ok);
    address(id).recall();
    ASSERT_TRUE(session_->commitAll().ok);
    // One row each for the new address, the change, the deletion and the restoring.
    EXPECT_EQ(texts().size(), 4);
    EXPECT_TRUE(texts().contains(QStringLiteral("gelöscht\r")));
    EXPECT_TRUE(texts().contains(QStringLiteral("wiederhergestellt\r")));

    // Sorting by lstatus downwards puts the deletion before the restoring, and the loop below
    // expects true first.
    QSqlQuery log = db_->exec(QStringLiteral("SELECT \"njahr\", \"ctab\", \"cuser\", \"nloeid\", \"lstatus\", "
                                             "\"protokoll\" FROM \"loeschprotokoll\" ORDER BY \"lstatus\" DESC"));
    for (const bool deleted : {true, false}) {
        ASSERT_TRUE(log.next());
        EXPECT_EQ(log.value(0).toInt(), QDate::currentDate().year());
        EXPECT_EQ(log.value(1).toString(), QStringLiteral("adresse-%1").arg(id));
        EXPECT_EQ(log.value(2).toString(), QStringLiteral("PC01 # anna"));
        EXPECT_EQ(log.value(3).toLongLong(), id);
        EXPECT_EQ(log.value(4).toBool(), deleted);
        EXPECT_EQ(log.value(5).toString(), QStringLiteral("adresse_speichern\rhauptfrm\r"));
    }
    EXPECT_FALSE(log.next());
}

// Goes through all eight settings of the three switches. History is written if NoHistory is off,
// or if AlwaysHistory is on and RealNoHistory is off. The deletion log follows NoHistory alone:
// with NoHistory and AlwaysHistory both on there is history but no log.
TEST_P(ChangeHistoryDb, SwitchesDecideHistoryAndDeletionLog) {
    const struct {
        bool noHistory, always, realNo;
        bool history, deletionLog;
    } table[] = {
        {false, false, false, true, true},  {false, true, false, true, true},
        {false, false, true, true, true},   {false, true, true, true, true},
        {true, false, false, false, false}, {true, true, false, true, false},
        {true, false, true, false, false},  {true, true, true, false, false},
    };
    const qint64 id = appendAddress(QStringLiteral("Start"));
    // Counts on across the passes so that each one saves a new name. Saving the same name again
    // would be no change and would leave the history one row short.
    int n = 0;
    for (const auto& s : table) {
        SCOPED_TRACE(::testing::Message() << s.noHistory << s.always << s.realNo);
        const qint64 historyBefore = count(kHistoryTable);
        const qint64 logBefore = count(kDeletionLogTable);
        {
            // Each scope holds its switch for this block, so the commits have to happen inside it
            // and the next pass starts from the defaults again.
            HistorySwitchScope a(*session_, HistorySwitch::NoHistory, s.noHistory);
            HistorySwitchScope b(*session_, HistorySwitch::AlwaysHistory, s.always);
            HistorySwitchScope c(*session_, HistorySwitch::RealNoHistory, s.realNo);
            address(id).setValue(QStringLiteral("adr_cname"), Value(QStringLiteral("Name %1").arg(++n)));
            ASSERT_TRUE(session_->commitAll().ok);
            address(id).markDeleted();
            ASSERT_TRUE(session_->commitAll().ok);
            address(id).recall();
            ASSERT_TRUE(session_->commitAll().ok);
        }
        // A pass makes a change, a deletion and a restoring, which is three history rows. The
        // deletion log takes the last two.
        EXPECT_EQ(count(kHistoryTable) - historyBefore, s.history ? 3 : 0);
        EXPECT_EQ(count(kDeletionLogTable) - logBefore, s.deletionLog ? 2 : 0);
    }
    // The scopes are gone: the session logs again.
    EXPECT_TRUE(historySwitches(*session_).historyOn());
    // Asked separately from the history, because the two can differ while the switches are set.
    EXPECT_TRUE(historySwitches(*session_).deletionLogOn());
}

TEST_P(ChangeHistoryDb, SetOrientedUpdateLogsEachChangedRow) {
    appendAddress(QStringLiteral("A"), QStringLiteral("Bonn"));
    appendAddress(QStringLiteral("B"), QStringLiteral("Bonn"));
    appendAddress(QStringLiteral("C"), QStringLiteral("Köln"));
    const qint64 before = count(kHistoryTable);
    // The empty condition reaches all three rows, but C is already in Köln. Only A and B change,
    // so the update returns 2 and logs 2 rows, without a commitAll by the caller.
    EXPECT_EQ(session_->updateWhere(QStringLiteral("adresse"), {{QStringLiteral("adr_cort"), QStringLiteral("Köln")}},
                                    QString()),
              2);
    EXPECT_EQ(count(kHistoryTable) - before, 2);
    EXPECT_EQ(texts().count(QStringLiteral("ADR_CORT:Bonn->Köln\r")), 2);
}

TEST_P(ChangeHistoryDb, SkippedTablesAndTablesWithoutHistory) {
    // Both tables are saved and deleted in shared commits, so a difference in what gets logged
    // comes from the table and not from the way it was saved.
    db::Cursor& columns = session_->openTable(QStringLiteral("columnsort"));
    const qint64 columnId = columns.append();
    columns.setValue(QStringLiteral("col_ccaption"), Value("Name"));
    db::Cursor& locks = session_->openTable(QStringLiteral("sperren"));
    locks.append();
    locks.setValue(QStringLiteral("spe_nuser"), Value(3));
    ASSERT_TRUE(session_->commitAll().ok);
    // After the commit both cursors still stand on the rows they appended, so these are the rows
    // deleted.
    columns.markDeleted();
    locks.markDeleted();
    ASSERT_TRUE(session_->commitAll().ok);

    EXPECT_EQ(count(kHistoryTable), 0);
    // Grid layouts get no history, but their deletions are logged; a table without history
    // gets neither.
    EXPECT_EQ(count(kDeletionLogTable), 1);
    // The log has a single row, so no condition is needed. Its ctab joins table name and key,
    // which shows that the row belongs to columnsort and not to sperren.
    EXPECT_EQ(db_->scalar(QStringLiteral("SELECT \"ctab\" FROM \"loeschprotokoll\"")).toString(),
              QStringLiteral("columnsort-%1").arg(columnId));
}

TEST_P(ChangeHistoryDb, FolderLinkChangesStampOneRowPerLink) {
    db::Cursor& links = session_->openTable(QStringLiteral("katzuordnung"));
    const qint64 link = links.append();
    links.setValue(QStringLiteral("akt_nzuord"), Value(5));
    ASSERT_TRUE(session_->commitAll().ok);
    EXPECT_EQ(db_->scalar(QStringLiteral("SELECT count(*) FROM \"aenderung_katzuordnung\" WHERE \"aek_naktid\" = ?"),
                          {link})
                  .toLongLong(),
              1);
    // Set back by plain SQL, past the session and its history. The two commits can fall within the
    // same second, so without this a stamp that was never renewed could not be told from a fresh
    // one.
    db_->exec(QStringLiteral("UPDATE \"aenderung_katzuordnung\" SET \"aek_dlaen2\" = '2000-01-01 00:00:00'"));

    // A second change of the same link has to renew the stamp row it already has. Another row
    // would make the last check fail.
    links.setValue(QStringLiteral("akt_nzuord"), Value(6));
    ASSERT_TRUE(session_->commitAll().ok);
    QSqlQuery q = db_->exec(QStringLiteral("SELECT \"aek_naktid\", \"aek_dlaen2\" FROM \"aenderung_katzuordnung\""));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), link);
    // The engines may hand the time back in different forms, so just the leading four characters,
    // the year, are compared.
    EXPECT_GT(q.value(1).toString().left(4).toInt(), 2000) << q.value(1).toString().toStdString();
    EXPECT_FALSE(q.next());
}

// A save is stored with its history or not at all.
TEST_P(ChangeHistoryDb, FailingHistoryWriteRollsTheSaveBack) {
    const qint64 id = appendAddress(QStringLiteral("Meyer"));
    // Dropped after the first save, which still needs it. From here on the history can't be
    // written, so the next commit has to fail.
    db_->exec(QStringLiteral("DROP TABLE \"histuser\""));
    address(id).setValue(QStringLiteral("adr_cname"), Value("Meier"));
    EXPECT_FALSE(session_->commitAll().ok);
    // Read with plain SQL and not through the cursor, whose buffer may still hold the new name.
    EXPECT_EQ(db_->scalar(QStringLiteral("SELECT \"adr_cname\" FROM \"adresse\" WHERE \"adr_nid\" = ?"), {id}).toString(),
              QStringLiteral("Meyer"));
}

// One commit of new, changed, deleted and restored rows of two tables with history, with a long
// text and cleared values: every change leaves exactly its row, however the rows travel.
TEST_P(ChangeHistoryDb, MixedCommitLeavesExactlyOneRowPerChange) {
    RoutineScope routine(QStringLiteral("sammel_speichern"));
    const qint64 changed = appendAddress(QStringLiteral("Alt"));
    {
        // The block ends the use of this reference before the next address() call closes the
        // alias.
        db::Cursor& c = address(changed);
        // Date and memo get a value first, so that the commit under test has something to clear
        // and to replace.
        c.setValue(QStringLiteral("adr_dgeb"), Value(QDate(1970, 3, 1)));
        c.setValue(QStringLiteral("adr_mbem"), Value::memo(QStringLiteral("kurz")));
        ASSERT_TRUE(session_->commitAll().ok);
    }
    const qint64 gone = appendAddress(QStringLiteral("Weg"));
    const qint64 back = appendAddress(QStringLiteral("Zurück"));
    const qint64 untouched = appendAddress(QStringLiteral("Bleibt"));
    // Deleted in an earlier commit, so that the mixed commit has a stored deletion to take back.
    address(back).markDeleted();
    ASSERT_TRUE(session_->commitAll().ok);
    db::Cursor& links = session_->openTable(QStringLiteral("katzuordnung"));
    const qint64 link = links.append();
    links.setValue(QStringLiteral("akt_nzuord"), Value(5));
    ASSERT_TRUE(session_->commitAll().ok);
    // Removes what the setup left, so that the rows found later all stem from the commit under
    // test. With the stamp table emptied too, the link gets a new stamp row, which the expected
    // "neu/1" text depends on.
    for (const QString& t : {kHistoryTable, kDeletionLogTable, kFolderLinkStampTable})
        db_->exec(QStringLiteral("DELETE FROM ") + db::Database::quote(t));

    // Builds 400 lines, 11,890 characters, with umlauts and carriage returns of its own, the same
    // character that closes a field in the history text.
    QString longText;
    for (int i = 0; i < 400; ++i)
        longText += QStringLiteral("Zeile %1 mit Umlauten äöü ß\r\n").arg(i);
    session_->close(QStringLiteral("adr"));
    // Lives to the end of the test, as the cursor opened next has to find the deleted address in
    // order to recall it.
    auto deleted = session_->showDeleted();
    db::Cursor& all = session_->openTable(QStringLiteral("adresse"), QStringLiteral("alle"));
    // One cursor walks over all the rows. Each change waits in the buffer while the cursor moves
    // on, and all of them are saved by the single commitAll below.
    ASSERT_TRUE(all.locateById(changed));
    all.setValue(QStringLiteral("adr_cname"), Value("Neu"));
    // A cleared date leaves nothing after the arrow: "ADR_DGEB:01.03.1970->".
    all.setValue(QStringLiteral("adr_dgeb"), Value::empty(db::FieldType::Date));
    all.setValue(QStringLiteral("adr_mbem"), Value::memo(longText));
    ASSERT_TRUE(all.locateById(gone));
    all.markDeleted();
    ASSERT_TRUE(all.locateById(back));
    all.recall();
    ASSERT_TRUE(all.locateById(untouched));
    all.setValue(QStringLiteral("adr_cname"), Value("Bleibt"));  // the same value: no change
    const qint64 added = all.append();
    all.setValue(QStringLiteral("adr_cname"), Value("Dazu"));
    // The two leading blanks and the last line end are trimmed in the history, so both memos are
    // expected as the same trimmed text.
    all.setValue(QStringLiteral("adr_mbem"), Value::memo(QStringLiteral("  ") + longText));
    links.setValue(QStringLiteral("akt_nzuord"), Value(6));
    // A second of slack on either side lets times that are stored without fractions still fall
    // within the range.
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(session_->commitAll().ok);
    const QDateTime end = QDateTime::currentDateTime().addSecs(1);

    // Key and time of the stamp row arise during the commit, so they are read back here to build
    // the expected text.
    const qint64 stampId =
        db_->scalar(QStringLiteral("SELECT \"aek_nid\" FROM \"aenderung_katzuordnung\"")).toLongLong();
    // Rendered by the history's own function, so that the expected time has the same format as the
    // stored text.
    const QString stampText = historyValue(
        Value(db_->scalar(QStringLiteral("SELECT \"aek_dlaen2\" FROM \"aenderung_katzuordnung\"")).toDateTime()));
    const QString chain = QStringLiteral("sammel_speichern\r");
    const QString trimmedLong = longText.trimmed();
    // What is expected of one history row where the rows differ; user, workstation and routine
    // chain are the same for all and are checked in the loop.
    struct HistoryRow {
        QString table;
        qint64 id;
        QString changes;
        int recordSign;  // of nrecno: < 0 appended in a buffer, > 0 read, 0 written by a hook
    };
    // Six rows for six changes: four addresses, the link and its stamp. The address saved with the
    // same value has none.
    const HistoryRow expectedHistory[] = {
        {QStringLiteral("adresse"), changed,
         QStringLiteral("ADR_CNAME:Alt->Neu\rADR_DGEB:01.03.1970->\rADR_MBEM:kurz->") + trimmedLong + u'\r', 1},
        {QStringLiteral("adresse"), gone, QStringLiteral("gelöscht\r"), 1},
        {QStringLiteral("adresse"), back, QStringLiteral("wiederhergestellt\r"), 1},
        {QStringLiteral("adresse"), added,
         QStringLiteral("neu/5ADR_NID: ->%1\rADR_CNAME: ->Dazu\rADR_MBEM: ->").arg(added) + trimmedLong + u'\r', -1},
        {QStringLiteral("katzuordnung"), link, QStringLiteral("AKT_NZUORD:5->6\r"), 1},
        // The link's stamp row, written by the history itself, has a history of its own.
        {QStringLiteral("aenderung_katzuordnung"), stampId,
         QStringLiteral("neu/1AEK_NID: ->%1\rAEK_NAKTID: ->%2\rAEK_DLAEN2: ->%3\r").arg(stampId).arg(link).arg(stampText), 0},
    };
    QSqlQuery q = db_->exec(QStringLiteral("SELECT \"nuser\", \"dupdated\", \"ctable\", \"nrecno\", \"nid\", \"adrnr\", "
                                           "\"aufnr\", \"changes\", \"crechner\", \"programm\" FROM \"histuser\" "
                                           "ORDER BY \"ctable\", \"nid\""));
    std::vector<HistoryRow> expected(std::begin(expectedHistory), std::end(expectedHistory));
    // Sorted by table and key like the query, since the loop compares the two lists row by row.
    std::sort(expected.begin(), expected.end(),
              [](const HistoryRow& a, const HistoryRow& b) { return std::tie(a.table, a.id) < std::tie(b.table, b.id); });
    for (const HistoryRow& e : expected) {
        SCOPED_TRACE(e.changes.left(40).toStdString());
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 42);
        const QDateTime at = q.value(1).toDateTime();
        EXPECT_TRUE(at >= start && at <= end) << q.value(1).toString().toStdString();
        EXPECT_EQ(q.value(2).toString(), e.table);
        const int recno = q.value(3).toInt();
        // Reduces the record number to its sign, as its size is not fixed: -3 gives 0 - 1 = -1, 8
        // gives 1 and 0 stays 0.
        EXPECT_EQ((recno > 0) - (recno < 0), e.recordSign) << recno;
        EXPECT_EQ(q.value(4).toLongLong(), e.id);
        // Columns 5 and 6 are adrnr and aufnr. A null would also read as 0, so being not null is
        // checked on its own.
        for (int empty : {5, 6}) {
            EXPECT_FALSE(q.value(empty).isNull());
            EXPECT_EQ(q.value(empty).toInt(), 0);
        }
        EXPECT_EQ(q.value(7).toString(), e.changes);
        EXPECT_EQ(q.value(8).toString(), QStringLiteral("PC01 # anna"));
        EXPECT_EQ(q.value(9).toString(), chain);
    }
    // Also proves that the unchanged address left no row, which would come as an extra one.
    EXPECT_FALSE(q.next());
    q = QSqlQuery();

    QSqlQuery log = db_->exec(QStringLiteral("SELECT \"njahr\", \"ctab\", \"nrecno\", \"cuser\", \"tdatum\", \"nloeid\", "
                                             "\"lstatus\", \"protokoll\" FROM \"loeschprotokoll\" ORDER BY \"nloeid\""));
    // The log is read by rising key, and gone was appended before back, so the deletion is
    // expected first.
    for (const auto& [id, deletion] : {std::pair{gone, true}, std::pair{back, false}}) {
        ASSERT_TRUE(log.next());
        EXPECT_EQ(log.value(0).toInt(), QDate::currentDate().year());
        EXPECT_EQ(log.value(1).toString(), QStringLiteral("adresse-%1").arg(id));
        EXPECT_GT(log.value(2).toInt(), 0);
        EXPECT_EQ(log.value(3).toString(), QStringLiteral("PC01 # anna"));
        const QDateTime at = log.value(4).toDateTime();
        EXPECT_TRUE(at >= start && at <= end) << log.value(4).toString().toStdString();
        EXPECT_EQ(log.value(5).toLongLong(), id);
        EXPECT_EQ(log.value(6).toBool(), deletion);
        EXPECT_EQ(log.value(7).toString(), chain);
    }
    EXPECT_FALSE(log.next());
    log = QSqlQuery();

    QSqlQuery stamp = db_->exec(QStringLiteral("SELECT \"aek_naktid\", \"aek_dlaen2\" FROM \"aenderung_katzuordnung\""));
    ASSERT_TRUE(stamp.next());
    EXPECT_EQ(stamp.value(0).toLongLong(), link);
    // The commit that wrote the stamp also has to fill its time, so an empty one would mean a link
    // without a date of change.
    EXPECT_FALSE(stamp.value(1).isNull());
    EXPECT_FALSE(stamp.next());
}

// Many new rows of one commit share a history statement: around the sizes where one statement
// ends and the next begins, each row still has exactly one history row, with its own id and text.
TEST_P(ChangeHistoryDb, ManyNewRowsOfOneCommitEachHaveTheirOwnHistoryRow) {
    // One row alone, then just below, at and just above 64, and 129 as two times 64 plus one.
    for (const int rows : {1, 63, 64, 65, 129}) {
        SCOPED_TRACE(rows);
        // Only the history is emptied. The addresses of earlier passes remain, so the comparison
        // rests on the keys collected in this pass.
        db_->exec(QStringLiteral("DELETE FROM \"histuser\""));
        db::Cursor& c = session_->openTable(QStringLiteral("adresse"), QStringLiteral("viele"), db::OpenSpec::none());
        std::vector<qint64> ids;
        for (int i = 0; i < rows; ++i) {
            // append makes the new row the current one, so the name set next belongs to the key
            // just stored.
            ids.push_back(c.append());
            c.setValue(QStringLiteral("adr_cname"), Value(QStringLiteral("Name %1").arg(i)));
        }
        ASSERT_TRUE(session_->commitAll().ok);
        session_->close(QStringLiteral("viele"));
        QSqlQuery q = db_->exec(QStringLiteral("SELECT \"nid\", \"nrecno\", \"changes\" FROM \"histuser\" ORDER BY \"nid\""));
        // The query returns the rows by rising key, so the collected keys are brought into the
        // same order.
        std::sort(ids.begin(), ids.end());
        // Collects the distinct record numbers. If two rows shared one, the set would end up
        // smaller than the number of rows.
        QSet<int> recnos;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toLongLong(), ids[i]);
            recnos.insert(q.value(1).toInt());
            // Compared up to the word Name, since after sorting, the position in ids need not be
            // the number the row was named with. The key in the text still ties it to its row.
            EXPECT_TRUE(q.value(2).toString().startsWith(QStringLiteral("neu/5ADR_NID: ->%1\rADR_CNAME: ->Name ").arg(ids[i])))
                << q.value(2).toString().toStdString();
        }
        EXPECT_FALSE(q.next());
        EXPECT_EQ(recnos.size(), rows);
    }
}

// Runs each database test once for every engine that engines() returns; the plain HistoryText and
// RoutineChain tests run once.
INSTANTIATE_TEST_SUITE_P(Engines, ChangeHistoryDb, ::testing::ValuesIn(mivo::test::engines()),
                         mivo::test::EngineParamName());

}  // namespace
}  // namespace mivo::frame
