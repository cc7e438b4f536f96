// Values no engine stores as given are refused with the same German message on both engines,
// whichever way they are written, and nothing is written.
#include "platform/db/DataSession.h"
#include "platform/db/Cursor.h"
#include "platform/db/DbError.h"
#include "tests/platform/db/DbFixtures.h"
#include "tests/support/TestDatabases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace mivo {
namespace {

using db::FieldType;
using db::Value;

QString s(const char* t) { return QString::fromUtf8(t); }

class Wertgrenzen : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        catalog.add(test::tableMeta("werte", "wer_",
                                    {test::field("wer_ctext", FieldType::Character, 20), test::field("wer_mnotiz", FieldType::Memo),
                                     test::field("wer_ddatum", FieldType::Date), test::field("wer_tzeit", FieldType::DateTime),
                                     test::field("wer_nbetrag", FieldType::Numeric, 10, 2)}));
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        db = scratch->connect();
        db::createTableFromMeta(*db, *catalog.table(s("werte")));
        db->setCatalog(&catalog);
    }
    // The German message a write gave, empty when it was accepted.
    static QString meldung(const std::function<QString()>& schreiben) {
        try {
            return schreiben();
        } catch (const db::DbError& e) {
            return e.message();
        }
    }
    int zeilen() { return db->scalar(s("SELECT COUNT(*) FROM \"werte\"")).toInt(); }

    db::MemoryCatalog catalog;
    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
};

TEST_P(Wertgrenzen, RefusedTheSameOnBothEnginesAndNothingWritten) {
    const QString nul = s("Betreff") + QChar(u'\0') + s("Rest");
    struct Fall {
        const char* name;
        const char* feld;
        Value wert;
        QString erwartet;  // empty: accepted
    } const faelle[] = {
        {"U+0000 in a text", "wer_ctext", Value(nul),
         s("Ungültiger Wert für das Feld wer_ctext: der Text enthält ein Nullzeichen (U+0000), das nicht gespeichert werden kann")},
        {"U+0000 in a note", "wer_mnotiz", Value::memo(nul),
         s("Ungültiger Wert für das Feld wer_mnotiz: der Text enthält ein Nullzeichen (U+0000), das nicht gespeichert werden kann")},
        {"year -44", "wer_ddatum", Value(QDate(-44, 3, 15)),
         s("Ungültiger Wert für das Feld wer_ddatum: das Jahr -44 liegt nicht zwischen 1 und 9999")},
        {"year 0 as text", "wer_ddatum", Value(s("0000-03-15")), s("Ungültiger Wert für das Feld wer_ddatum: \"0000-03-15\" ist kein Datum")},
        {"year 10000", "wer_ddatum", Value(QDate(10000, 1, 1)),
         s("Ungültiger Wert für das Feld wer_ddatum: das Jahr 10000 liegt nicht zwischen 1 und 9999")},
        {"year 10000 with a time", "wer_tzeit", Value(QDateTime(QDate(10000, 1, 1), QTime(8, 0))),
         s("Ungültiger Wert für das Feld wer_tzeit: das Jahr 10000 liegt nicht zwischen 1 und 9999")},
        {"year 9999", "wer_ddatum", Value(QDate(9999, 12, 31)), QString()},
        {"the largest amount of N(10,2)", "wer_nbetrag", Value(*db::Decimal::parse(u"9999999.99")), QString()},
        {"one cent more", "wer_nbetrag", Value(*db::Decimal::parse(u"10000000.00")),
         s("Ungültiger Wert für das Feld wer_nbetrag: 10000000.00 ist zu groß, das Feld nimmt höchstens 9999999.99 auf")},
        {"the largest negative amount", "wer_nbetrag", Value(*db::Decimal::parse(u"-999999.99")), QString()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db->exec(s("DELETE FROM \"werte\""));
        // Through the save routine's buffer.
        const QString gepuffert = meldung([&] {
            db::DataSession session(*db);
            db::Cursor& c = session.openTable(s("werte"));
            c.append();
            c.setValue(s(f.feld), f.wert);
            const db::CommitResult r = session.commitAll();
            return r ? QString() : r.error;
        });
        EXPECT_TRUE(gepuffert.contains(f.erwartet) && gepuffert.isEmpty() == f.erwartet.isEmpty()) << gepuffert.toStdString();
        EXPECT_EQ(zeilen(), f.erwartet.isEmpty() ? 1 : 0);
        db->exec(s("DELETE FROM \"werte\""));
        // A row written by a set-oriented call.
        const QString direkt = meldung([&] {
            db::DataSession session(*db);
            session.insertRow(s("werte"), {{s(f.feld), f.wert.toVariant()}});
            return QString();
        });
        EXPECT_TRUE(direkt.contains(f.erwartet) && direkt.isEmpty() == f.erwartet.isEmpty()) << direkt.toStdString();
        EXPECT_EQ(zeilen(), f.erwartet.isEmpty() ? 1 : 0);
    }
}

// A value bound by program SQL of its own (a search) is checked where every value is bound; a
// search names no field (the text is at fault, not the column nearest its mark) and stores nothing.
TEST_P(Wertgrenzen, BoundValuesOfASearchAreCheckedToo) {
    const QString nul = s("A") + QChar(u'\0');
    const QString suchtext = s("Der Suchtext enthält ein Zeichen (U+0000), nach dem nicht gesucht werden kann.");
    for (const char* suche : {"SELECT COUNT(*) FROM \"werte\" WHERE \"wer_ctext\" LIKE ?",
                              "SELECT COUNT(*) FROM \"werte\" WHERE lower(\"wer_ctext\") LIKE ? OR \"wer_mnotiz\" LIKE ?",
                              "WITH t AS (SELECT \"wer_ctext\" FROM \"werte\") SELECT COUNT(*) FROM t WHERE \"wer_ctext\" = ?"}) {
        SCOPED_TRACE(suche);
        const QString text = meldung([&] {
            db->exec(s(suche), QVariantList(int(s(suche).count(u'?')), nul));
            return QString();
        });
        EXPECT_EQ(text, suchtext);
        EXPECT_FALSE(text.contains(s("gespeichert")) || text.contains(s("Feld")));
    }
    EXPECT_EQ(meldung([&] {
                  db->exec(s("INSERT INTO \"werte\" (\"wer_nid\", \"wer_ctext\", \"wer_ddatum\") VALUES (?, ?, ?), (?, ?, ?)"),
                           {1, s("a"), QDate(2026, 1, 1), 2, s("b"), QDate(-44, 3, 15)});
                  return QString();
              }),
              s("Ungültiger Wert für das Feld wer_ddatum: das Jahr -44 liegt nicht zwischen 1 und 9999"));
    EXPECT_EQ(zeilen(), 0);
    // SQLite would bind NaN as NULL and PostgreSQL compare it above every number: neither, in a
    // search as in a write.
    for (const double zahl : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        SCOPED_TRACE(zahl);
        EXPECT_EQ(meldung([&] {
                      db->exec(s("SELECT COUNT(*) FROM \"werte\" WHERE \"wer_nbetrag\" > ?"), {zahl});
                      return QString();
                  }),
                  s("Die gesuchte Zahl ist unbestimmt oder unendlich, nach ihr kann nicht gesucht werden."));
        EXPECT_EQ(meldung([&] {
                      db->exec(s("UPDATE \"werte\" SET \"wer_nbetrag\" = ? WHERE \"wer_nid\" = 1"), {zahl});
                      return QString();
                  }),
                  s("Ungültiger Wert für das Feld wer_nbetrag: die Zahl ist unbestimmt oder unendlich"));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Wertgrenzen, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
