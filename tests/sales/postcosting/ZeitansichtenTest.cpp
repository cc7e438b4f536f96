#include "platform/db/Value.h"
#include "sales/postcosting/Nachkalklisten.h"
#include "sales/postcosting/Zeitansichten.h"

#include <gtest/gtest.h>

namespace mivo::test {
namespace {

namespace nk = sales::postcosting;
db::Decimal d(const char* t) { return *db::Decimal::parse(QString::fromUtf8(t)); }
QString s(const char* t) { return QString::fromUtf8(t); }

nk::Zeitzeile zeile(const char* werker, const char* kst, const char* schritt, qint64 arb, const char* soll, const char* ist,
                    const char* satz, const char* gebraucht, const QDate& tag = QDate(2026, 3, 2)) {
    nk::Zeitzeile z;
    z.werker = s(werker);
    z.name = s(werker);
    z.kostenstelle = s(kst);
    z.arbeitsschritt = s(schritt);
    z.arbNid = arb;
    z.sollzeit = d(soll);
    z.istzeit = d(ist);
    z.stundensatz = d(satz);
    z.gebraucht = d(gebraucht);
    z.lohn = d(ist);
    z.datum = tag;
    return z;
}

// A cell of the table as text ("" for an empty one).
QString zelle(const nk::Tabelle& t, int r, const char* spalte) {
    const db::Value& v = t.zeilen[std::size_t(r)][std::size_t(t.spalte(s(spalte)))];
    return v.isNull() ? QString() : v.toDecimal().toString(2);
}

class Zeitansichten : public ::testing::Test {
protected:
    std::vector<nk::Zeitzeile> zeilen = {
        zeile("Huber", "Säge", "Sägen", 1, "1", "0.333", "30", "0"),
        zeile("Huber", "Säge", "Sägen", 1, "0.5", "0.333", "30", "2"),
        zeile("Maier", "Fräse", "Fräsen", 2, "2", "1.5", "60", "3"),
    };
    std::vector<nk::Sollzeile> soll = {{s("Sägen (Plan)"), d("1.004"), d("30.12"), 0, 1},
                                       {s("Sägen (Plan)"), d("1"), d("30"), 0, 1},
                                       {s("Entgraten"), d("0.5"), d("15"), 0, 9}};
};

TEST_F(Zeitansichten, DetailViewCountsAUsedQuantityOfZeroAsOneAndMinutesOnTimesOnly) {
    const nk::Tabelle t = nk::ansichtBauen(nk::Ansicht::Detail, zeilen, soll, true);
    ASSERT_EQ(t.spalten.size(), 18u);
    EXPECT_EQ(t.spalten[3].caption, s("Arbeitsschritt"));
    EXPECT_EQ(zelle(t, 0, "Kosten_Teil"), s("9.99"));  // 0.333 h × 30 ÷ 1, from hours
    EXPECT_EQ(zelle(t, 1, "Kosten_Teil"), s("5.00"));  // ÷ 2 used
    EXPECT_EQ(zelle(t, 0, "istzeit"), s("19.98"));     // minutes
    EXPECT_EQ(zelle(t, 0, "Differenz"), s("40.02"));
}

// Every view heads its columns in German; the cells are still found by the columns' names.
TEST_F(Zeitansichten, ColumnsAreHeadedInGerman) {
    const struct {
        nk::Ansicht ansicht;
        const char* koepfe;
    } faelle[] = {
        {nk::Ansicht::Detail, "Pos.|Werker|Kostenstelle|Arbeitsschritt|Datum|Gefertigt|Soll-Menge|Gebraucht|Sollzeit|Istzeit|Differenz|"
                              "Stundensatz|Kosten je Teil|Zeit je Teil|Faktor %|Beginn|Ende|Zeichnungsnr."},
        {nk::Ansicht::Arbeitsschritt, "Arbeitsschritt|Sollzeit|Sollkosten|Istzeit|Istkosten|Zeitdifferenz|Kostendifferenz"},
        {nk::Ansicht::Werker, "Werker|Sollzeit|Sollkosten|Istzeit|Istkosten|Zeitdifferenz|Kostendifferenz"},
        {nk::Ansicht::Kostenstelle, "Kostenstelle|Sollzeit|Sollkosten|Istzeit|Istkosten|Zeitdifferenz|Kostendifferenz"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.koepfe);
        const nk::Tabelle t = nk::ansichtBauen(f.ansicht, zeilen, soll, false);
        QStringList koepfe;
        for (const db::FieldMeta& m : t.spalten)
            koepfe << m.caption;
        EXPECT_EQ(koepfe.join(u'|'), s(f.koepfe));
    }
    const nk::Tabelle t = nk::ansichtBauen(nk::Ansicht::Detail, zeilen, soll, false);
    EXPECT_EQ(zelle(t, 2, "Kosten_Teil"), s("30.00"));  // 1.5 h × 60 ÷ 3 used
    EXPECT_EQ(zelle(t, 2, "istzeit"), s("1.50"));
}

// Per work step the bookings join the targets on the step's id; a target's step without
// bookings takes the target's name and shows no actual values or differences.
TEST_F(Zeitansichten, PerStepJoinsTargetsOnTheStepId) {
    const nk::Tabelle t = nk::ansichtBauen(nk::Ansicht::Arbeitsschritt, zeilen, soll, false);
    ASSERT_EQ(t.spalten.size(), 7u);
    ASSERT_EQ(t.zeilen.size(), 3u);
    const auto name = [&](int r) { return t.zeilen[std::size_t(r)][0].toString().trimmed(); };
    EXPECT_EQ(name(0), s("Entgraten"));
    EXPECT_EQ(zelle(t, 0, "sollzeit"), s("0.50"));
    EXPECT_EQ(zelle(t, 0, "istzeit"), QString());
    EXPECT_EQ(zelle(t, 0, "Zeitdifferenz"), QString());
    EXPECT_EQ(name(1), s("Fräsen"));
    EXPECT_EQ(zelle(t, 1, "sollzeit"), QString());
    EXPECT_EQ(zelle(t, 1, "istkosten"), s("90.00"));
    EXPECT_EQ(name(2), s("Sägen"));
    EXPECT_EQ(zelle(t, 2, "sollzeit"), s("2.00"));     // both targets, rounded once
    EXPECT_EQ(zelle(t, 2, "sollkosten"), s("60.12"));
    EXPECT_EQ(zelle(t, 2, "istkosten"), s("19.98"));   // 9.99 per line, not summed again per target
    EXPECT_EQ(zelle(t, 2, "Kostendifferenz"), s("40.14"));
}

// Per worker and per cost centre: target costs rounded per line, actual costs not.
TEST_F(Zeitansichten, PerWorkerAndCostCentreRoundTargetCostsPerLine) {
    for (const nk::Ansicht a : {nk::Ansicht::Werker, nk::Ansicht::Kostenstelle}) {
        const nk::Tabelle t = nk::ansichtBauen(a, zeilen, soll, false);
        ASSERT_EQ(t.zeilen.size(), 2u);
        const int huber = a == nk::Ansicht::Werker ? 0 : 1;  // "Fräse" sorts before "Säge"
        EXPECT_EQ(zelle(t, huber, "istzeit"), s("0.67"));
        EXPECT_EQ(zelle(t, huber, "istkosten"), s("19.98"));  // 0.666 × 30 unrounded
        EXPECT_EQ(zelle(t, huber, "sollkosten"), s("45.00"));
    }
}

// The lists of a period: only lines dated in it; without "Details anzeigen" the combined list
// holds only the material lines and the per-step sums.
TEST_F(Zeitansichten, ListsOfAPeriod) {
    zeilen.push_back(zeile("Zorn", "Säge", "Sägen", 1, "1", "5", "30", "1", QDate(2025, 1, 1)));
    nk::Kostenzeile k;
    k.lieferant = s("Stahl AG");
    k.vorgang = s("Bestellung");
    k.einheit = s("kg");
    k.einheit2 = s("Stk");
    k.wert = d("12.5");
    k.datum = QDate(2026, 3, 1);
    nk::Kostenzeile alt = k;
    alt.datum = QDate(2024, 1, 1);
    const QDate von(2026, 1, 1), bis(2026, 12, 31);

    const report::Rows details = nk::detailliste(zeilen, von, bis, 2, true);
    EXPECT_EQ(details.count(), 3);
    const report::Rows leer = nk::detailliste(zeilen, von, bis, 1, false);
    EXPECT_EQ(leer.count(), 0);

    report::Rows bericht = nk::detailliste(zeilen, von, bis, 1, false);
    const report::Rows eing = nk::materialliste({k, alt}, von, bis);
    ASSERT_EQ(eing.count(), 1);
    const int einheit = int(eing.columns().indexOf(s("einheit")));
    EXPECT_EQ(eing.row(0)[std::size_t(einheit)].asText(), s("Stk"));  // the units change places
    nk::anhaengen(bericht, eing);
    const report::Rows summen = nk::schrittsummen(zeilen, von, bis);
    ASSERT_EQ(summen.count(), 2);  // Sägen/Huber, Fräsen/Maier: Zorn is outside the period
    nk::anhaengen(bericht, summen);
    ASSERT_EQ(bericht.count(), 3);
    const int lohn = int(bericht.columns().indexOf(s("lohn")));
    EXPECT_EQ(bericht.row(0)[std::size_t(lohn)].asDecimal(), d("12.5"));
    const int art = int(bericht.columns().indexOf(s("ntyp2")));
    EXPECT_EQ(bericht.row(2)[std::size_t(art)].asDecimal(), d("3"));
}

}  // namespace
}  // namespace mivo::test
