// Document quotas of an order: the next month "Hinzufügen" offers, the values that follow a
// typed one, and the checks the document's OK makes before it stores anything.
#include "tests/sales/quotas/QuotenTenant.h"

#include "sales/documents/editor/Quoten.h"
#include "sales/quotas/Belegquoten.h"

namespace mivo::test {
namespace {

namespace quotas = sales::quotas;

class BelegquotenTest : public QuotenTenant {};

// One quota as the test enters it. Percentage and amount are kept as text so that they reach the
// decimal type without passing through floating point.
struct Bisher {
    int monat, jahr;
    const char* proz;
    const char* wert;
};

struct HinzuFall {
    const char* name;
    std::vector<Bisher> bisher;
    const char* erwartet;  // the new row, empty when none is added
};

TEST_P(BelegquotenTest, HinzufuegenNimmtDenRestImFolgemonat) {
    // The order value is 1000 and the date 10 March 2026. Without quotas the date gives the first
    // month. With 60 and 30 percent in November and December, 10 percent remain, that is 100.00,
    // for January of the next year. At exactly 100 a row of zero is still added; 70 + 50 = 120 is
    // refused.
    const std::vector<HinzuFall> faelle = {
        {"erste Quote", {}, "3/2026 100.00 1000.00 0.00"},
        {"Dezember", {{11, 2026, "60", "600"}, {12, 2026, "30", "300"}}, "1/2027 10.00 100.00 0.00"},
        {"genau 100", {{3, 2026, "100", "1000"}}, "4/2026 0.00 0.00 0.00"},
        {"ueber 100", {{5, 2026, "70", "700"}, {6, 2026, "50", "500"}}, ""},
    };
    for (const HinzuFall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A new order for each case keeps the percentages of one case out of the next.
        const qint64 auf = auftrag();
        for (const Bisher& b : f.bisher)
            quote(auf, 0, b.monat, b.jahr, b.proz, b.wert);
        auto ss = session();
        db::Cursor& c = sales::belegQuoten(*ss, auf);
        const int vorher = c.rowCount();
        const bool neu = quotas::belegquoteHinzufuegen(c, auf, db::Decimal(1000), QDate(2026, 3, 10));
        if (QString::fromUtf8(f.erwartet).isEmpty()) {
            EXPECT_FALSE(neu);
            EXPECT_EQ(c.rowCount(), vorher);
            EXPECT_EQ(messages.shown().back().text, s("Quotierung überschreitet 100%"));
            continue;
        }
        ASSERT_TRUE(neu);
        EXPECT_EQ(quotenzeile(c, c.position()), s(f.erwartet));
        EXPECT_EQ(c.value(s("auq_naufid")).toInt(), auf);
        EXPECT_EQ(c.value(s("auq_nadtid")).toInt(), 0);
        // The row stays in the form's buffer until its OK.
        EXPECT_EQ(quoten(auf), int(f.bisher.size()));
    }
}

TEST_P(BelegquotenTest, GetippteWerteRechnenDasAndereNach) {
    struct Fall {
        const char* feld;
        const char* eingabe;
        int auftragswert;
        const char* erwartet;
    };
    // 25 percent of 1000 is 250.00, and 400 of 1000 is 40 percent. With an order value of 0 there
    // is nothing to divide by.
    const std::vector<Fall> faelle = {
        {"auq_nproz", "25", 1000, "3/2026 25.00 250.00 0.00"},
        {"auq_nwert", "400", 1000, "3/2026 40.00 400.00 0.00"},
        // Without an order value the percentage stays as it is.
        {"auq_nwert", "400", 0, "3/2026 10.00 400.00 0.00"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.feld);
        const qint64 auf = auftrag();
        quote(auf, 0, 3, 2026, "10", "100");
        auto ss = session();
        db::Cursor& c = sales::belegQuoten(*ss, auf);
        c.first();
        // The typed value has to be in the row before the follow-up call, which is told the edited
        // field and recalculates the other one from it.
        c.setValue(s(f.feld), db::Value(*db::Decimal::parse(QString::fromUtf8(f.eingabe))));
        quotas::belegquoteBearbeitet(c, c.position(), s(f.feld), db::Decimal(f.auftragswert));
        EXPECT_EQ(quotenzeile(c, c.position()), s(f.erwartet));
    }
}

TEST_P(BelegquotenTest, OkPrueftDieQuotenVorDemSpeichern) {
    struct Fall {
        const char* name;
        std::vector<Bisher> zeilen;
        const char* fehler;  // empty: passes
    };
    // The case "negativ" adds up to 120 - 20 = 100, so the check of the total alone would let it
    // pass. 80 + 30 = 110 fails on the total, and 80 + 20 = 100 is still allowed.
    const std::vector<Fall> faelle = {
        {"Monat 13", {{13, 2026, "50", "500"}}, "ungültiger Monat"},
        {"Jahr 1899", {{3, 1899, "50", "500"}}, "ungültiges Jahr"},
        {"80 und 30", {{3, 2026, "80", "800"}, {4, 2026, "30", "300"}}, "Quotierung überschreitet 100%"},
        {"negativ", {{3, 2026, "120", "1200"}, {4, 2026, "-20", "-200"}}, "Negative Quoten sind nicht zulässig"},
        {"80 und 20", {{3, 2026, "80", "800"}, {4, 2026, "20", "200"}}, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 auf = auftrag();
        auto ss = session();
        db::Cursor& c = sales::belegQuoten(*ss, auf);
        // The rows are appended to the session's cursor and not saved: the check has to judge what
        // is in the buffer. The amount is left out, since the percentages decide.
        for (const Bisher& b : f.zeilen) {
            c.appendWithDefaults();
            c.setValue(s("auq_naufid"), db::Value(auf));
            c.setValue(s("auq_nmonat"), db::Value(b.monat));
            c.setValue(s("auq_njahr"), db::Value(b.jahr));
            c.setValue(s("auq_nproz"), db::Value(*db::Decimal::parse(QString::fromUtf8(b.proz))));
        }
        const std::optional<QString> fehler = sales::belegQuotenFehler(*ss);
        // No error comes back as nullopt, which is turned into the empty text of the passing case.
        // The count of zero holds there too, as checking does not store.
        EXPECT_EQ(fehler.value_or(QString()), s(f.fehler));
        EXPECT_EQ(quoten(auf), 0);
    }
}

TEST_P(BelegquotenTest, LoeschenFragtUndSpeichertDieLoeschungSofort) {
    const qint64 auf = auftrag();
    quote(auf, 0, 3, 2026, "50", "500");
    quote(auf, 0, 4, 2026, "50", "500");
    auto ss = session();
    db::Cursor& c = sales::belegQuoten(*ss, auf);
    // The answer is queued before the call because the question is asked inside it. After "no"
    // both rows must still be stored.
    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(quotas::quoteLoeschen(*ss, c, 0));
    EXPECT_EQ(quoten(auf), 2);
    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(quotas::quoteLoeschen(*ss, c, 0));
    // Counted in the database without a save in between, unlike an added quota, which waits for
    // OK.
    EXPECT_EQ(quoten(auf), 1);
    EXPECT_EQ(messages.shown().back().text, s("Wirklich löschen"));
}

// Runs the suite once for each engine, so the decimal and rounding expectations have to hold on
// all of them.
INSTANTIATE_TEST_SUITE_P(Engines, BelegquotenTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
