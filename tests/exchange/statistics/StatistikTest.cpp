#include "exchange/forms/StatistikForm.h"
#include "exchange/statistics/Statistik.h"
#include "exchange/statistics/StatistikOrdner.h"
#include "tests/exchange/statistics/StatistikTenant.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QSpinBox>

namespace mivo::test {
namespace {

namespace S = exchange::statistics;
using exchange::forms::StatistikForm;

class Statistik : public StatistikTenant {
public:
    S::StatistikWerte rechnen(S::StatistikAuswahl a) {
        if (a.jahr == 0)
            a.jahr = 2025;
        return S::statistikRechnen(*db, a);
    }
    static QString wert(const S::StatistikWerte& w, S::Reihe r, int monat, int offset = 0) {
        return w[std::size_t(r)][std::size_t(offset)][std::size_t(monat - 1)].toString(2);
    }
};

// Invoices less credit notes (a negative month), orders and offers by month of the booking date;
// cancelled, revision and production documents never count; incoming credit notes subtract.
TEST_P(Statistik, SeriesByMonthWithCreditNotesSubtracted) {
    beleg(13, QDate(2025, 3, 5), 1000);
    beleg(51, QDate(2025, 3, 20), 1500);
    beleg(13, QDate(2025, 4, 1), 200);
    beleg(13, QDate(2025, 4, 2), 999, {{s("auf_lstorno"), true}});
    beleg(13, QDate(2025, 4, 3), 999, {{s("auf_lrev"), true}});
    beleg(11, QDate(2025, 4, 4), 999, {{s("auf_lprod"), true}});
    beleg(11, QDate(2025, 4, 5), 300);
    beleg(10, QDate(2025, 4, 6), 400);
    beleg(13, QDate(2024, 4, 7), 700);
    eingang(0, QDate(2025, 5, 1), 100);
    eingang(1, QDate(2025, 5, 2), 250);
    S::StatistikAuswahl a;
    a.bisOffset = 1;
    const auto w = rechnen(a);
    EXPECT_EQ(wert(w, S::Rechnungsausgang, 3), "-500.00");
    EXPECT_EQ(wert(w, S::Rechnungsausgang, 4), "200.00");
    EXPECT_EQ(wert(w, S::Auftragseingang, 4), "300.00");
    EXPECT_EQ(wert(w, S::Angebote, 4), "400.00");
    EXPECT_EQ(wert(w, S::Rechnungseingang, 5), "-150.00");
    EXPECT_EQ(wert(w, S::Rechnungsausgang, 4, 1), "700.00");
}

// Which date places a document: delivery date moves sales documents only; without a booking date
// a document is missing while "nach Buchungsdatum" is ticked and counted by its date otherwise.
TEST_P(Statistik, DateOptionsPlaceTheDocuments) {
    beleg(13, QDate(2025, 1, 10), 100, {{s("auf_dldate"), QDate(2025, 2, 10)}});
    beleg(13, QDate(2025, 6, 1), 50, {{s("auf_dbudat"), QDate(1, 1, 1)}, {s("auf_deing"), QDate(2025, 6, 1)}});
    eingang(0, QDate(2025, 1, 15), 80, {{s("erg_dbdatum"), QDate(2025, 3, 1)}});
    eingang(0, QDate(2025, 7, 15), 30);
    const struct {
        bool liefer, buchung;
        int monatAus;   // month of the 100.00 invoice
        bool juni;      // the invoice without booking date counts in June
        int monatEin;   // month of the 80.00 incoming invoice
    } faelle[] = {{false, true, 1, false, 3}, {true, true, 2, false, 3}, {false, false, 1, true, 1}, {true, false, 2, false, 1}};
    for (const auto& f : faelle) {
        S::StatistikAuswahl a;
        a.nachLieferdatum = f.liefer;
        a.nachBuchungsdatum = f.buchung;
        const auto w = rechnen(a);
        const std::string fall = std::to_string(f.liefer) + "/" + std::to_string(f.buchung);
        EXPECT_EQ(wert(w, S::Rechnungsausgang, f.monatAus), "100.00") << fall;
        EXPECT_EQ(wert(w, S::Rechnungsausgang, 6), f.juni ? "50.00" : "0.00") << fall;
        EXPECT_EQ(wert(w, S::Rechnungseingang, f.monatEin), "80.00") << fall;
        EXPECT_EQ(wert(w, S::Rechnungseingang, 7), "30.00") << fall << ": the invoice date where the booking date is empty";
    }
}

// Customer, folder and first down-payment filters. The folder text is compared exactly after
// trimming: "Nord" takes its direct subfolder but never "Nordwest".
TEST_P(Statistik, CustomerFolderAndDownPaymentFilters) {
    const qint64 kunde = adresse("MEYER");
    const qint64 nord = ordner(13, " Nord ", "K1");
    const qint64 unter = ordner(13, "Filiale", "K2", "K1");
    const qint64 nordwest = ordner(13, "Nordwest", "K3");
    const qint64 eNord = ordner(32, "Nord", "K4");
    const qint64 a1 = beleg(13, QDate(2025, 2, 1), 10, {{s("auf_nadrid"), kunde}});
    const qint64 a2 = beleg(13, QDate(2025, 2, 2), 20);
    const qint64 a3 = beleg(13, QDate(2025, 2, 3), 40);
    beleg(13, QDate(2025, 2, 4), 80, {{s("auf_nrgtyp"), 3}, {s("auf_narnr"), 1}});
    beleg(13, QDate(2025, 2, 5), 160, {{s("auf_nrgtyp"), 3}, {s("auf_narnr"), 2}});
    ablegen(nord, a1, 13);
    ablegen(unter, a2, 13);
    ablegen(nordwest, a3, 13);
    const qint64 e1 = eingang(0, QDate(2025, 2, 1), 5, {{s("erg_nadrid"), kunde}});
    eingang(0, QDate(2025, 2, 1), 7);
    ablegen(eNord, e1, 32);
    const struct {
        const char* name;
        qint64 kunde;
        const char* ordner;
        bool ohneErste;
        const char* aus;
        const char* ein;
    } faelle[] = {{"alle", 0, "", false, "310.00", "12.00"},
                  {"Kunde", kunde, "", false, "10.00", "5.00"},
                  {"Nord", 0, "Nord", false, "30.00", "5.00"},
                  {"Nordwest", 0, "Nordwest ", false, "40.00", "0.00"},
                  {"Nor", 0, "Nor", false, "0.00", "0.00"},
                  {"ohne 1. Abschlag", 0, "", true, "230.00", "12.00"}};
    for (const auto& f : faelle) {
        S::StatistikAuswahl a;
        a.kunde = f.kunde;
        a.ordnertext = s(f.ordner);
        a.ohneErsteAbschlag = f.ohneErste;
        const auto w = rechnen(a);
        EXPECT_EQ(wert(w, S::Rechnungsausgang, 2), f.aus) << f.name;
        EXPECT_EQ(wert(w, S::Rechnungseingang, 2), f.ein) << f.name;
    }
}

// The entered period counts by the positions' value and leaves pass-through and internal
// documents out; the year groupings count them by their stored value.
TEST_P(Statistik, EnteredPeriodUsesTheDocumentValue) {
    const qint64 a = beleg(13, QDate(2025, 3, 1), 1, {{s("auf_lfestpreis"), false}});
    insert("auftragdetail", "adt_nid", {{s("adt_naufid"), a}, {s("adt_nvk"), 12.5}, {s("adt_nmenge"), 4}});
    beleg(13, QDate(2025, 3, 2), 30, {{s("auf_ldurch"), true}});
    beleg(13, QDate(2025, 3, 3), 60, {{s("auf_lintern"), true}});
    beleg(13, QDate(2025, 5, 3), 70);
    S::StatistikAuswahl jahr;
    EXPECT_EQ(wert(rechnen(jahr), S::Rechnungsausgang, 3), "91.00");
    S::StatistikAuswahl eingabe;
    eingabe.zeitraum = S::Zeitraum::Eingabe;
    eingabe.von = QDate(2025, 3, 1);
    eingabe.bis = QDate(2025, 3, 31);
    eingabe.bisOffset = 3;
    const auto w = rechnen(eingabe);
    EXPECT_EQ(wert(w, S::Rechnungsausgang, 1), "50.00");
    EXPECT_EQ(wert(w, S::Rechnungsausgang, 1, 1), "0.00") << "earlier years stay 0";
}

// "Jahr" with the comparison on, five years and all four series: one category, 24 series from the
// chosen year down to five years before, one hue per year.
TEST_P(Statistik, FormDrawsTwentyFourSeriesForFiveComparisonYears) {
    beleg(13, QDate(2023, 6, 1), 123);
    beleg(13, QDate(2025, 5, 1), 900);
    beleg(51, QDate(2024, 8, 1), 300);
    beleg(11, QDate(2025, 2, 1), 700);
    eingang(0, QDate(2025, 11, 1), 400);
    StatistikForm f(setup("stats"));
    ASSERT_EQ(f.letztesDiagramm().reihen.size(), 1u);
    EXPECT_EQ(f.letztesDiagramm().kategorien.size(), 12);
    EXPECT_EQ(f.letztesDiagramm().kategorien.first(), s("Januar"));
    f.jahr->setValue(2025);
    for (QCheckBox* c : f.reihenwahl)
        c->setChecked(true);
    f.jahre->setValue(5);
    f.zeitraumGewaehlt(int(S::Zeitraum::Jahr));
    f.vergleichGeklickt(true);
    const auto& d = f.letztesDiagramm();
    EXPECT_EQ(d.kategorien, QStringList{s(" ")});
    ASSERT_EQ(d.reihen.size(), 24u);
    EXPECT_EQ(d.reihen.front().legende, s("Rechnungsausgang 2025"));
    EXPECT_EQ(d.reihen[9].legende, s("Auftragseingang 2023"));
    EXPECT_EQ(d.reihen.back().legende, s("Rechnungseingang 2020"));
    EXPECT_DOUBLE_EQ(d.reihen[8].werte.value(0), 123.0);
    EXPECT_EQ(d.titel, s("Umsatz"));
    EXPECT_EQ(d.reihen[0].farbe.hue(), d.reihen[3].farbe.hue());
    EXPECT_GT(d.reihen[0].farbe.lightness(), d.reihen[3].farbe.lightness());
    EXPECT_NE(d.reihen[0].farbe.hue(), d.reihen[4].farbe.hue());
    // A typed 7 becomes 1: two years of four series.
    f.jahreGeaendert(7);
    EXPECT_EQ(f.jahre->value(), 1);
    EXPECT_EQ(f.letztesDiagramm().reihen.size(), 8u);
    f.zeitraumGewaehlt(int(S::Zeitraum::Quartal));
    EXPECT_EQ(f.letztesDiagramm().kategorien.value(1), s("2.Quartal"));
    EXPECT_DOUBLE_EQ(f.letztesDiagramm().reihen[0].werte.value(1), 900.0);
    EXPECT_DOUBLE_EQ(f.letztesDiagramm().reihen[4].werte.value(2), -300.0) << "a negative quarter of 2024";
    f.werteEinblenden->setChecked(true);
    f.zeichnen();
    foto(f, "stats.png");
}

// No series ticked: "Keine Daten" and the chart keeps its drawing. An entered period ending before
// it starts is told and computes nothing.
TEST_P(Statistik, FormRefusesNoSeriesAndABackwardPeriod) {
    beleg(13, QDate(QDate::currentDate().year(), 1, 5), 10);
    StatistikForm f(setup("stats"));
    const auto vorher = f.letztesDiagramm().reihen.size();
    f.reihenwahl[S::Rechnungsausgang]->setChecked(false);
    EXPECT_FALSE(f.zeichnen());
    EXPECT_EQ(messages.shownTexts().value(0), s("Keine Daten"));
    EXPECT_EQ(f.letztesDiagramm().reihen.size(), vorher);
    f.reihenwahl[S::Rechnungsausgang]->setChecked(true);
    f.zeitraum->button(int(S::Zeitraum::Eingabe))->click();
    EXPECT_FALSE(f.von->isHidden());
    EXPECT_EQ(f.von->date(), QDate(f.jahr->value(), 1, 1));
    EXPECT_DOUBLE_EQ(f.letztesDiagramm().reihen.at(0).werte.value(0), 10.0);
    f.bis->setDate(QDate(f.jahr->value() - 1, 12, 1));
    f.datumVerlassen();
    EXPECT_EQ(messages.shownTexts().last(), s("Das Ende des Zeitraums liegt vor seinem Anfang."));
    EXPECT_DOUBLE_EQ(f.letztesDiagramm().reihen.at(0).werte.value(0), 0.0);
}

// Closing the shown form while the year box has the focus: hiding it moves the focus, whose
// focus-out must not recompute on the half torn-down form.
TEST_P(Statistik, ClosingWithTheFocusInTheYearBox) {
    auto* f = new StatistikForm(setup("stats"));
    f->show();
    f->activateWindow();
    f->jahr->setFocus();
    QApplication::processEvents();
    delete f;
    SUCCEED();
}

INSTANTIATE_TEST_SUITE_P(Engines, Statistik, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
