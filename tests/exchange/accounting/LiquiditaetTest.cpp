/*
 * Checks the monthly forecast of money coming in and going out, first by calling the calculation
 * on a test database and then through the form that draws it. The database cases store invoices,
 * credit notes and extra payments, run the calculation for a selection and read single months back
 * as two-decimal text. The form case sets the year, period and comparison controls and inspects
 * the last diagram drawn. The database cases run once per engine; the colour table needs no
 * database and runs once. Where a case changes its data halfway, it empties the invoice table
 * first, because earlier invoices would otherwise stay in the sums.
 */
#include "exchange/accounting/Liquiditaet.h"
#include "exchange/forms/LiquiditaetForm.h"
#include "tests/exchange/statistics/StatistikTenant.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QSpinBox>

namespace mivo::test {
namespace {

namespace L = exchange::accounting;

class Liquiditaet : public StatistikTenant {
public:
    // The selection comes in by value, so filling in the year leaves the caller's copy alone. A
    // year left at 0 becomes 2025, which keeps the expected months fixed whatever today's date is.
    L::LiquiditaetWerte rechnen(L::LiquiditaetAuswahl a) {
        if (a.jahr == 0)
            a.jahr = 2025;
        return L::liquiditaetRechnen(*db, a);
    }
    // Months are given as 1 to 12 and shifted to the zero-based index; the offset counts years
    // back from the chosen one. With the year 2026, month 11 and offset 1 read November 2025.
    static QString ein(const L::LiquiditaetWerte& w, int monat, int offset = 0) {
        return w.eingang[std::size_t(offset)][std::size_t(monat - 1)].toString(2);
    }
    static QString aus(const L::LiquiditaetWerte& w, int monat, int offset = 0) {
        return w.ausgang[std::size_t(offset)][std::size_t(monat - 1)].toString(2);
    }
    // An invoice of 31 October 2025 over 1,000.00 net at 19 %.
    qint64 rechnung(int art, int netto, double skonto, int skontoTage, QVariantMap mehr = {}) {
        // These three keys are written last, so a value for them in mehr would be overwritten.
        mehr[s("auf_nnetto")] = netto;
        mehr[s("auf_nsko")] = skonto;
        mehr[s("auf_nsktag")] = skontoTage;
        return beleg(art, QDate(2025, 10, 31), 1000, mehr);
    }
};

// Receivables by expected date: 30 days net → 1,190.00 on 30 November; 2 % within 10 days →
// 1,166.20 on 10 November; a credit note lowers the month of its own expected date; without a
// VAT rate row or cancelled nothing; one filed in two folders counts once.
TEST_P(Liquiditaet, ReceivablesByExpectedDate) {
    // 2 % of 1,190.00 is 23.80, which leaves 1,166.20. Seventy days from 31 October end on 9
    // January 2026, so January 2025 must stay empty in the third row.
    const struct {
        const char* name;
        int netto;
        double skonto;
        int tage;
        int monat;
        const char* betrag;
    } faelle[] = {{"30 Tage netto", 30, 0, 0, 11, "1190.00"}, {"2 % in 10 Tagen", 30, 2, 10, 11, "1166.20"},
                  {"über den Jahreswechsel", 70, 0, 0, 1, "0.00"}};
    for (const auto& f : faelle) {
        db->exec(s("DELETE FROM \"auftrag\""));
        rechnung(13, f.netto, f.skonto, f.tage);
        const auto w = rechnen({});
        EXPECT_EQ(ein(w, f.monat), f.betrag) << f.name;
        EXPECT_EQ(ein(w, 10), "0.00") << f.name;
    }
    // The 70-day invoice of the last row is still stored. Seen from 2026, it must appear at offset
    // 0 and leave nothing in November 2025 at offset 1.
    L::LiquiditaetAuswahl vorjahr;
    vorjahr.jahr = 2026;
    vorjahr.bisOffset = 1;
    EXPECT_EQ(ein(rechnen(vorjahr), 1), "1190.00") << "January 2026 of the 70-day invoice";
    EXPECT_EQ(ein(rechnen(vorjahr), 11, 1), "0.00");

    db->exec(s("DELETE FROM \"auftrag\""));
    const qint64 a = rechnung(13, 30, 0, 0);
    rechnung(51, 40, 0, 0);
    rechnung(13, 30, 0, 0, {{s("auf_nust"), 0}});
    rechnung(13, 30, 0, 0, {{s("auf_lstorno"), true}});
    const qint64 nord = ordner(13, "Nord");
    // The name differs by a trailing blank and the folder belongs to another kind, yet the invoice
    // is filed in both. Counting it per folder would give 2,380.00.
    const qint64 nord2 = ordner(51, "Nord ");
    ordner(13, "Nordwest");
    ablegen(nord, a, 13);
    ablegen(nord2, a, 13);
    const auto w = rechnen({});
    EXPECT_EQ(ein(w, 11), "1190.00");
    EXPECT_EQ(ein(w, 12), "-1190.00") << "the credit note on its own expected date, 10 December";
    // From here on this variable hides the helper of the same name, so the folders have to be
    // created above it.
    L::LiquiditaetAuswahl ordner;
    ordner.ordnertext = s("Nord");
    const auto imOrdner = rechnen(ordner);
    EXPECT_EQ(ein(imOrdner, 11), "1190.00") << "two folders of the text, counted once";
    // The credit note was not filed in a folder, so the folder text drops it.
    EXPECT_EQ(ein(imOrdner, 12), "0.00");
    ordner.ordnertext = s("Nordw");
    EXPECT_EQ(ein(rechnen(ordner), 11), "0.00");
}

// Payables: 3 % discount at invoice date + discount days, in full at the net due date with "kein
// Skonto abziehen"; incoming credit notes subtract; extra payments add to their month even with a
// customer chosen.
TEST_P(Liquiditaet, PayablesAndExtraPayments) {
    const qint64 lieferant = adresse("LIEFER");
    // 25 March plus 14 days is 8 April, and 3 % off 1,000.00 leaves 970.00 for that month.
    eingang(0, QDate(2025, 3, 25), 0,
            {{s("erg_nrgbrutto"), 1000}, {s("erg_nskonto1"), 3}, {s("erg_nskt1"), 14}, {s("erg_dnetto"), QDate(2025, 5, 2)},
             {s("erg_nadrid"), lieferant}});
    eingang(1, QDate(2025, 5, 1), 0, {{s("erg_nrgbrutto"), 100}, {s("erg_dnetto"), QDate(2025, 5, 20)}});
    insert("zusatzzahl", "zuz_nid", {{s("zuz_ddatum"), QDate(2025, 5, 15)}, {s("zuz_nbetrag"), 55.5}});
    auto w = rechnen({});
    EXPECT_EQ(aus(w, 4), "970.00");
    // 55.50 of extra payment less the credit note of 100.00.
    EXPECT_EQ(aus(w, 5), "-44.50");
    L::LiquiditaetAuswahl voll;
    voll.keinSkonto = true;
    w = rechnen(voll);
    EXPECT_EQ(aus(w, 4), "0.00");
    // Without the discount the invoice moves to its net due date, 2 May: 1,000.00 - 100.00 +
    // 55.50.
    EXPECT_EQ(aus(w, 5), "955.50");
    L::LiquiditaetAuswahl kunde;
    kunde.kunde = lieferant;
    w = rechnen(kunde);
    EXPECT_EQ(aus(w, 4), "970.00");
    // The credit note was stored without this address and drops out, leaving the extra payment
    // alone.
    EXPECT_EQ(aus(w, 5), "55.50");
}

TEST(LiquiditaetFarben, FifteenColoursFromFiveBases) {
    // The expected values fit five bases for 1 to 5, the same divided by 1.2 for 6 to 10 and by
    // 1.5 for 11 to 15: 100 becomes 83 and then 67, 255 becomes 170.
    const struct {
        int n, r, g, b;
    } faelle[] = {{1, 100, 175, 213}, {5, 255, 255, 0}, {6, 83, 146, 178}, {11, 67, 117, 142}, {15, 170, 170, 0}};
    for (const auto& f : faelle) {
        const L::Farbe c = L::liquiditaetFarbe(f.n);
        EXPECT_EQ(std::tuple(c.r, c.g, c.b), std::tuple(f.r, f.g, f.b)) << f.n;
    }
}

// The year view with two comparison years: one category, six series in the order of the years;
// "Jahre" 7 becomes 1; neither series: "Keine Daten".
TEST_P(Liquiditaet, FormDrawsReceivablesAndPayablesPerYear) {
    beleg(13, QDate(2025, 10, 31), 1000, {{s("auf_nnetto"), 30}});
    beleg(13, QDate(2024, 3, 10), 500, {{s("auf_nnetto"), 14}});
    eingang(0, QDate(2025, 6, 3), 0, {{s("erg_nrgbrutto"), 800}, {s("erg_dnetto"), QDate(2025, 7, 3)}});
    exchange::forms::LiquiditaetForm f(setup("lq"));
    EXPECT_EQ(f.letztesDiagramm().reihen.size(), 2u);
    EXPECT_EQ(f.letztesDiagramm().titel, s("Liquidität"));
    EXPECT_EQ(f.letztesDiagramm().untertitel, s("(brutto)"));
    f.jahr->setValue(2025);
    f.jahre->setValue(2);
    f.zeitraumGewaehlt(int(exchange::statistics::Zeitraum::Jahr));
    f.vergleichGeklickt(true);
    const auto& d = f.letztesDiagramm();
    EXPECT_EQ(d.kategorien, QStringList{s(" ")});
    // Two series for the chosen year and two for each of the two comparison years.
    ASSERT_EQ(d.reihen.size(), 6u);
    EXPECT_EQ(d.reihen[0].legende, s("erwarteter Zahlungseingang 2025"));
    EXPECT_EQ(d.reihen[1].legende, s("Zahlungsausgang 2025"));
    EXPECT_EQ(d.reihen[5].legende, s("Zahlungsausgang 2023"));
    EXPECT_EQ(d.reihen[0].farbe, QColor(100, 175, 213));
    EXPECT_EQ(d.reihen[1].farbe, QColor(83, 146, 178));
    f.jahreGeaendert(7);
    EXPECT_EQ(f.jahre->value(), 1);
    EXPECT_EQ(f.letztesDiagramm().reihen.size(), 4u);
    f.zeitraumGewaehlt(int(exchange::statistics::Zeitraum::Monat));
    // Month values are indexed from zero: 10 is November and 6 is July. Series 2 holds the
    // receipts of 2024, where 500.00 net plus 19 % falls due on 24 March.
    EXPECT_DOUBLE_EQ(f.letztesDiagramm().reihen[0].werte.value(10), 1190.0);
    EXPECT_DOUBLE_EQ(f.letztesDiagramm().reihen[1].werte.value(6), 800.0);
    EXPECT_DOUBLE_EQ(f.letztesDiagramm().reihen[2].werte.value(2), 595.0) << "March of the year before";
    foto(f, "lq.png");
    f.eingaenge->setChecked(false);
    f.ausgaenge->setChecked(false);
    EXPECT_FALSE(f.zeichnen());
    EXPECT_EQ(messages.shownTexts().value(0), s("Keine Daten"));
    // The refused drawing leaves the previous diagram in place.
    EXPECT_EQ(f.letztesDiagramm().reihen.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Engines, Liquiditaet, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
