#include "exchange/forms/KennzahlenForm.h"
#include "exchange/statistics/Bestandswert.h"
#include "exchange/statistics/Kennzahlen.h"
#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "tests/exchange/statistics/StatistikTenant.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>

namespace mivo::test {
namespace {

namespace S = exchange::statistics;

class Kennzahlen : public StatistikTenant {
public:
    S::Kennzahlen rechnen(const QDate& stichtag, bool ohneErste = false) {
        S::KennzahlAuswahl a;
        a.stichtag = stichtag;
        a.ohneErsteAbschlag = ohneErste;
        return S::kennzahlenRechnen(*db, a);
    }
    static int anzahl(const S::Kennzahlen& k, int abschnitt, int periode) {
        return k.werte[std::size_t(abschnitt - 1)][std::size_t(periode)].anzahl;
    }
    // A working day of a person with a booking of `stunden` hours on a position.
    void buchung(qint64 adt, qint64 person, const QDate& tag, double stunden) {
        const qint64 azi = insert("arbeitszeitist", "azi_nid", {{s("azi_nperid"), person}, {s("azi_ddatum"), tag}});
        insert("istzeit", "ist_nid", {{s("ist_nadtid"), adt}, {s("ist_nperid"), person}, {s("ist_naziid"), azi}, {s("ist_nte"), stunden}});
    }
};

// The periods of a key date: the day, the day before, Monday of its ISO week to the key date,
// its month, its year; never before 1 January of its year nor after it.
TEST(KennzahlZeitraum, PeriodsOfTheKeyDate) {
    const struct {
        QDate stichtag, datum;
        bool h, g, w, m, j;
    } faelle[] = {
        {QDate(2025, 1, 1), QDate(2024, 12, 31), false, false, false, false, false},
        {QDate(2025, 1, 1), QDate(2025, 1, 1), true, false, true, true, true},
        // 30 December 2024 is the Monday of week 1 of 2025: the week holds only that day.
        {QDate(2024, 12, 30), QDate(2024, 12, 30), true, false, true, true, true},
        {QDate(2024, 12, 30), QDate(2024, 12, 29), false, true, false, true, true},
        {QDate(2024, 12, 30), QDate(2024, 1, 3), false, false, false, false, true},
        {QDate(2025, 6, 12), QDate(2025, 6, 9), false, false, true, true, true},
        {QDate(2025, 6, 12), QDate(2025, 6, 8), false, false, false, true, true},
        {QDate(2025, 6, 12), QDate(2025, 6, 13), false, false, false, false, false},
    };
    for (const auto& f : faelle) {
        const bool erwartet[] = {f.h, f.g, f.w, f.m, f.j};
        for (int p = 0; p < S::kPerioden; ++p)
            EXPECT_EQ(S::imZeitraum(p, f.datum, f.stichtag), erwartet[p])
                << f.stichtag.toString(Qt::ISODate).toStdString() << " " << f.datum.toString(Qt::ISODate).toStdString() << " p" << p;
    }
}

// 30 December 2024: the sales and the incoming sections count under "Diese Woche:" only that day,
// not 1 to 7 January 2024; credit notes count as positive sums; documents of the excluded kinds
// and dated after the key date count nowhere.
TEST_P(Kennzahlen, SectionsCountTheirDocumentsPerPeriod) {
    const QDate d(2024, 12, 30);
    beleg(13, d, 100);
    beleg(13, QDate(2024, 1, 3), 40);
    beleg(51, d, 25);
    beleg(114, d.addDays(-1), 10);
    beleg(13, d.addDays(1), 999);
    beleg(13, d, 999, {{s("auf_ldurch"), true}});
    beleg(11, d, 999, {{s("auf_lintern"), true}});
    eingang(0, d, 70);
    eingang(0, QDate(2024, 1, 5), 30);
    eingang(1, QDate(2024, 1, 2), 15, {{s("erg_ddatum2"), QDate(2024, 12, 30)}});
    const auto k = rechnen(d);
    EXPECT_EQ(anzahl(k, 3, 2), 1);
    EXPECT_EQ(anzahl(k, 3, 4), 2);
    EXPECT_EQ(k.werte[2][4].summe.toString(2), "140.00");
    EXPECT_EQ(k.werte[4][0].summe.toString(2), "25.00");
    EXPECT_EQ(anzahl(k, 4, 1), 1);
    EXPECT_EQ(anzahl(k, 1, 4), 0);
    EXPECT_EQ(anzahl(k, 6, 2), 1) << "1 to 7 January 2024 is not the key date's week";
    EXPECT_EQ(anzahl(k, 6, 4), 2);
    EXPECT_EQ(anzahl(k, 7, 0), 1) << "by receipt date";
    EXPECT_EQ(k.werte[6][0].summe.toString(2), "15.00");
    S::KennzahlAuswahl a{d, false, 1, 2};
    EXPECT_EQ(S::kennzahlenRechnen(*db, a).werte[6][4].anzahl, 1) << "by credit-note date still in the year";
    // 1 January: the day before lies in the old year.
    const auto neu = rechnen(QDate(2025, 1, 1));
    for (int k2 = 1; k2 <= S::kAbschnitte; ++k2)
        EXPECT_EQ(anzahl(neu, k2, 1), 0);
}

// A drill-down lists the figure's documents with a totals row and the section's type code; an
// empty one gets type 0.
TEST_P(Kennzahlen, DrillDownListsTheFiguresDocuments) {
    const qint64 kunde = adresse("MEYER");
    const qint64 a = beleg(13, QDate(2025, 3, 3), 100, {{s("auf_nadrid"), kunde}, {s("auf_cfaufnr"), s("RE-1")}});
    beleg(13, QDate(2025, 3, 4), 50.5);
    const auto k = rechnen(QDate(2025, 3, 4));
    db::DataSession session(*db);
    EXPECT_EQ(S::belegListe(session, k, 3, 4), 13);
    const db::Cursor* d = session.cursor(s("details"));
    ASSERT_TRUE(d);
    ASSERT_EQ(d->rowCount(), 2);
    EXPECT_EQ(d->value(0, 1).toString().trimmed(), s("RE-1"));
    EXPECT_EQ(d->value(0, 3).toString().trimmed(), s("MEYER"));
    EXPECT_EQ(d->value(0, 5).toInt(), a);
    EXPECT_EQ(d->value(1, 0).toInt(), 2);
    const db::Cursor* summe = session.cursor(s("cursummen"));
    ASSERT_TRUE(summe);
    EXPECT_EQ(summe->value(0, 3).toString().trimmed(), s("Summen"));
    EXPECT_EQ(summe->value(0, 4).toDecimal().toString(2), "150.50");
    EXPECT_EQ(S::belegListe(session, k, 6, 0), 0);
    EXPECT_EQ(session.cursor(s("details"))->rowCount(), 0);
}

// Stock value A: stock articles not of kind 3 or 4, rounded; B only on existing places with a
// value. Work in progress A: bookings up to the key date, a negative open quantity lowers it, the
// unit value is capped at the sales price; B takes every booking and ignores `auf_lteil`.
TEST_P(Kennzahlen, StockValueAndWorkInProgress) {
    const qint64 art = insert("artikel", "art_nid", {{s("art_nnr"), s("A1")}, {s("art_llager"), true}, {s("art_nfert"), 1}});
    const qint64 art3 = insert("artikel", "art_nid", {{s("art_nnr"), s("A3")}, {s("art_llager"), true}, {s("art_nfert"), 3}});
    const qint64 platz = insert("lagerplatz", "lpl_nid", {});
    insert("artlager", "ala_nid", {{s("ala_nartid"), art}, {s("ala_nbestand"), 3.333}, {s("ala_nep"), 1.5}, {s("ala_nlagid"), platz}});
    insert("artlager", "ala_nid", {{s("ala_nartid"), art}, {s("ala_nbestand"), 2}, {s("ala_nep"), 10}, {s("ala_nlagid"), 999}});
    insert("artlager", "ala_nid", {{s("ala_nartid"), art3}, {s("ala_nbestand"), 100}, {s("ala_nep"), 10}});
    const auto a = S::lagerposten(*db, S::Bewertung::A);
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(S::lagerwert(a, S::Bewertung::A).toString(), "25.00");
    EXPECT_EQ(S::lagerwert(S::lagerposten(*db, S::Bewertung::B), S::Bewertung::B).toString(3), "5.000");

    const qint64 person = insert("person", "per_nid", {{s("per_nkalk"), 40}});
    const qint64 auftrag = beleg(11, QDate(2025, 1, 2), 0, {{s("auf_cfaufnr"), s("AU-7")}});
    const qint64 teil = beleg(11, QDate(2025, 1, 2), 0, {{s("auf_lteil"), true}});
    auto position = [&](qint64 auf, const char* pos, double menge, double geliefert, double berechnet, double ek, double vk) {
        return insert("auftragdetail", "adt_nid",
                      {{s("adt_naufid"), auf}, {s("adt_npos"), s(pos)}, {s("adt_nmenge"), menge}, {s("adt_ngeliefert"), geliefert},
                       {s("adt_nberechnet"), berechnet}, {s("adt_nek"), ek}, {s("adt_nvk"), vk}});
    };
    const qint64 p1 = position(auftrag, "1", 10, 2, 4, 5, 100);   // open 6, 5 + 2×40/10 = 13
    const qint64 p2 = position(auftrag, "2", 2, 3, 0, 50, 60);    // open −1, 50 + 40 = 90 → 60
    const qint64 p3 = position(auftrag, "3", 1, 0, 0, 1, 100);    // bookings after the key date only
    const qint64 p4 = position(teil, "1", 1, 0, 0, 7, 100);
    buchung(p1, person, QDate(2025, 2, 1), 2);
    buchung(p2, person, QDate(2025, 2, 1), 2);
    buchung(p3, person, QDate(2025, 4, 1), 1);
    buchung(p4, person, QDate(2025, 2, 1), 0);
    const auto w = S::teilfertigPositionen(*db, S::Bewertung::A, QDate(2025, 3, 1));
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].nr, s("AU-7/1"));
    EXPECT_EQ(w[0].wert.toString(2), "13.00");
    EXPECT_EQ(w[1].menge.toString(0), "-1");
    EXPECT_EQ(w[1].wert.toString(2), "60.00");
    EXPECT_EQ(S::teilfertigWert(w).toString(2), "18.00");
    EXPECT_EQ(S::teilfertigPositionen(*db, S::Bewertung::B, QDate(2025, 3, 1)).size(), 4u);
}

// With `ar_kumuliert` "1" the box is hidden, yet a saved `ab1` of "1" still leaves the first
// down-payment invoices out; an option change is stored; the lists reach the result list.
TEST_P(Kennzahlen, FormAppliesSavedOptionsAndOpensLists) {
    const QDate heute = QDate::currentDate();
    beleg(13, heute, 100, {{s("auf_nrgtyp"), 3}, {s("auf_narnr"), 1}});
    beleg(13, heute, 10);
    frame::saveglobsetting(s("ar_kumuliert"), s("1"));
    frame::savesetting(s("ab1"), s("1"));
    std::vector<int> typen;
    exchange::forms::setErgebnisliste([&](db::DataSession& ses, int typ) {
        typen.push_back(typ);
        EXPECT_TRUE(ses.cursor(s("details")));
    });
    exchange::forms::KennzahlenForm f(setup("stats2"));
    EXPECT_TRUE(f.ohneErsteAbschlag->isHidden());
    EXPECT_TRUE(f.ohneErsteAbschlag->isChecked());
    EXPECT_EQ(f.anzahl[2][0]->text(), s("1"));
    EXPECT_EQ(f.anzahl[2][0]->objectName(), s("anzh_3"));
    EXPECT_EQ(f.summe[2][0]->text(), s("10.00"));
    f.abschlagGeklickt(false);
    EXPECT_EQ(frame::getsetting(s("ab1"), s("x")).toString(), s("0"));
    EXPECT_EQ(f.summe[2][4]->text(), s("110.00"));
    f.datumGewaehlt(6, 2);
    EXPECT_EQ(frame::getsetting(s("val1"), s("x")).toString(), s("2"));
    EXPECT_EQ(f.detailsAnzeigen(3, 0), 13);
    EXPECT_EQ(f.detailsAnzeigen(1, 0), 0);
    EXPECT_EQ(f.lagerAnzeigen(), 0);
    EXPECT_EQ(typen, (std::vector<int>{13, 0, 0}));
    exchange::forms::setErgebnisliste({});
}

INSTANTIATE_TEST_SUITE_P(Engines, Kennzahlen, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
