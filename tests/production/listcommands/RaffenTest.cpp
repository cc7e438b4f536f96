// Combining day-plan steps into one entry for the same workers and dissolving combinations.
#include "production/listcommands/Raffen.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

namespace T = mivo::fields::tagplan;
using production::listcommands::aufheben;
using production::listcommands::raffen;

QString u8(const char* t) { return QString::fromUtf8(t); }

// Gives each test a scratch database with the tables the commands need, and a message service
// whose shown texts can be read back. The helpers store steps, build the list rows that raffen()
// and aufheben() take, and read the result from the table.
class Raffen : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        createSchemaTables(*db, {"tagplan", "histuser", "loeschprotokoll"});
        messages = std::make_unique<frame::ScriptedMessageService>();
    }
    // Stores one step and returns its key. The target time is passed as text, so that a value such
    // as 2.25 does not go through a binary floating-point number. A raff other than 0 marks the
    // step as already combined.
    qint64 schritt(std::initializer_list<int> werker, const char* soll, QDate datum, qint64 raff = 0) {
        QVariantMap v{{u8(T::tag_nsoll), u8(soll)}, {u8(T::tag_dfert), datum}, {u8(T::tag_nraff), raff}};
        int i = 0;
        // All four slots are written, with 0 where the list has run out; a fifth worker would be
        // dropped.
        for (const char* f : {T::tag_nperid1, T::tag_nperid2, T::tag_nperid3, T::tag_nperid4})
            v.insert(u8(f), i < int(werker.size()) ? *(werker.begin() + i++) : 0);
        db::DataSession s(*db);
        return s.insertRow(u8(T::kTable), v);
    }
    // A row as the list hands it over. The blanks around the customer are deliberate: the combined
    // entry's text must come out with single spaces.
    QVariantMap zeile(qint64 id, const char* pos) {
        return {{u8("interne_id"), id}, {u8("auftragpos"), u8(pos)}, {u8("kunde"), u8(" Meyer ")}, {u8("produkt"), u8("Tor")},
                {u8("arbeitsschritt"), u8("Schweißen")}};
    }
    // Reads a field of a row that is not marked as deleted. For a deleted row the result is an
    // invalid QVariant, which is how a test can tell that an entry is gone.
    QVariant feld(qint64 id, const char* f) {
        return db->scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND row_deleted = ", f, T::kTable, T::tag_nid) + db->falseLiteral(),
                          {id});
    }
    // Counts the rows not marked as deleted, steps and combined entries alike, which shows whether
    // a command added or removed one.
    int lebend() { return db->scalar(u8("SELECT COUNT(*) FROM tagplan WHERE row_deleted = ") + db->falseLiteral()).toInt(); }
    QString text() const { return messages->shownTexts().join(u'|'); }

    // Members are destroyed in reverse order, so the connection goes before the scratch database
    // it was opened on.
    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<frame::ScriptedMessageService> messages;
};

// The combined entry: summed target time, the workers, the last step's date, a line per step.
TEST_P(Raffen, CombinesStepsOfTheSameWorkers) {
    const qint64 a = schritt({5, 7}, "1.5", QDate(2027, 2, 1));
    // The same two workers in the other order: the comparison ignores the slots, and the combined
    // entry keeps the order of the first step, 5 then 7.
    const qint64 b = schritt({7, 5}, "2.25", QDate(2027, 2, 3));
    db::DataSession s(*db);
    ASSERT_TRUE(raffen(s, {zeile(a, "4711/001"), zeile(b, "4711/002")})) << text().toStdString();
    const qint64 neu = feld(a, T::tag_nraff).toLongLong();
    ASSERT_NE(neu, 0);
    EXPECT_EQ(feld(b, T::tag_nraff).toLongLong(), neu);
    // Both amounts are added exactly, 1.5 + 2.25 = 3.75. normalized() drops trailing zeros, so the
    // number of stored decimal places does not matter.
    EXPECT_EQ(db::storedDecimal(feld(neu, T::tag_nsoll)).normalized().toString(), u8("3.75"));
    EXPECT_EQ(feld(neu, T::tag_nperid1).toInt(), 5);
    EXPECT_EQ(feld(neu, T::tag_nperid2).toInt(), 7);
    EXPECT_EQ(feld(neu, T::tag_dfert).toDate(), QDate(2027, 2, 3));
    // Each line ends in a carriage return, the last one too.
    EXPECT_EQ(feld(neu, T::tag_mbem).toString(), u8("4711/001 Meyer Tor Schweißen\r4711/002 Meyer Tor Schweißen\r"));
    // The new entry is not itself part of a combination; its members point to it, not the other
    // way round.
    EXPECT_EQ(feld(neu, T::tag_nraff).toInt(), 0);
}

// Refused with its message, nothing written; a single step is combined alone.
TEST_P(Raffen, RefusalsAndTheSingleStep) {
    const qint64 beide = schritt({5, 7}, "1", QDate(2027, 2, 1));
    const qint64 einer = schritt({5}, "1", QDate(2027, 2, 1));
    // The reference leads to an ordinary step, not to a combined entry. A tag_nraff other than 0
    // is enough for the refusal.
    const qint64 gerafft = schritt({5, 7}, "1", QDate(2027, 2, 1), beide);
    struct Fall {
        const char* name;
        std::vector<qint64> ids;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"workers differ", {beide, einer}, "Werker stimmen nicht überein, Raffung nicht möglich!"},
        {"already combined", {beide, gerafft}, "Bereits geraffte Arbeitsschritte dürfen nicht nochmals gerafft werden"},
    };
    for (const Fall& c : faelle) {
        // A fresh message service for each case, so that text() cannot find the message of the
        // case before.
        messages = std::make_unique<frame::ScriptedMessageService>();
        std::vector<QVariantMap> zeilen;
        for (qint64 id : c.ids)
            zeilen.push_back(zeile(id, "1"));
        db::DataSession s(*db);
        EXPECT_FALSE(raffen(s, zeilen)) << c.name;
        EXPECT_TRUE(text().contains(u8(c.meldung))) << c.name << ": " << text().toStdString();
        // Still the three stored steps: a refusal must not leave a combined entry behind.
        EXPECT_EQ(lebend(), 3) << c.name;
        EXPECT_EQ(feld(beide, T::tag_nraff).toInt(), 0) << c.name;
    }
    db::DataSession s(*db);
    ASSERT_TRUE(raffen(s, {zeile(einer, "1")}));
    EXPECT_NE(feld(einer, T::tag_nraff).toInt(), 0);
    // Three steps and the new combined entry.
    EXPECT_EQ(lebend(), 4);
}

// Dissolving: the members point nowhere and the combined entry is gone; one member marked or
// both, the result is the same. A marked step outside any combination refuses it.
TEST_P(Raffen, DissolvesCombinations) {
    for (int markiert = 1; markiert <= 2; ++markiert) {
        // Removes the rows of the previous round outright, so that the counts below start from the
        // three steps of this one.
        db->exec(u8("DELETE FROM tagplan"));
        const qint64 a = schritt({5}, "1", QDate(2027, 2, 1)), b = schritt({5}, "2", QDate(2027, 2, 1)),
                     frei = schritt({5}, "1", QDate(2027, 2, 1));
        db::DataSession s(*db);
        ASSERT_TRUE(raffen(s, {zeile(a, "1"), zeile(b, "2")}));
        const qint64 kombi = feld(a, T::tag_nraff).toLongLong();
        messages = std::make_unique<frame::ScriptedMessageService>();
        // One combined and one free step are refused together, rather than dissolving the part
        // that could be dissolved. A selection without any combined step gets a message of its
        // own.
        EXPECT_FALSE(aufheben(s, {zeile(a, "1"), zeile(frei, "3")}));
        EXPECT_TRUE(text().contains(u8("Sie haben auch nicht geraffte Arbeitsschritte ausgewählt"))) << text().toStdString();
        EXPECT_FALSE(aufheben(s, {zeile(frei, "3")}));
        EXPECT_TRUE(text().contains(u8("Keine gerafften Arbeitsschritte ausgewählt"))) << text().toStdString();
        EXPECT_EQ(feld(a, T::tag_nraff).toLongLong(), kombi) << "refused: nothing changed";
        // Marking a alone must also release b: the whole combination is dissolved, not just the
        // marked member.
        std::vector<QVariantMap> zeilen{zeile(a, "1")};
        if (markiert == 2)
            zeilen.push_back(zeile(b, "2"));
        ASSERT_TRUE(aufheben(s, zeilen)) << markiert;
        EXPECT_EQ(feld(a, T::tag_nraff).toInt(), 0) << markiert;
        EXPECT_EQ(feld(b, T::tag_nraff).toInt(), 0) << markiert;
        EXPECT_FALSE(feld(kombi, T::tag_nid).isValid()) << markiert << ": the combined entry is deleted";
        // a, b and frei remain; the combined entry no longer counts.
        EXPECT_EQ(lebend(), 3) << markiert;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Raffen, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
