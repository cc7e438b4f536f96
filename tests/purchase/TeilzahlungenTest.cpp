// The payment list's rules without its window: the paid date following the bookings, deleting
// a booking, the list's order and the editor's amounts at the invoice's rate.
#include "tests/purchase/ZahlungsTenant.h"

#include "purchase/Teilzahlungen.h"

namespace mivo::test {
namespace {

using db::Decimal;

Decimal d(const char* t) { return *Decimal::parse(QString::fromLatin1(t)); }

class Teilzahlungen : public ZahlungsTenant {};

TEST_P(Teilzahlungen, ThePaidDateFollowsTheBookings) {
    struct Fall {
        const char* name;
        QDate vorher;
        std::vector<std::pair<const char*, QDate>> brutto;
        QDate nachher;
        bool schreibt;
    };
    const QDate m1(2026, 3, 1), m2(2026, 3, 15), alt(2026, 1, 5);
    const std::vector<Fall> faelle = {
        {"bookings reaching the gross: the latest booking date", {}, {{"1000.00", m2}, {"190.00", m1}}, m2, true},
        {"bookings short of the gross blank the paid date", alt, {{"1000.00", m1}}, {}, true},
        {"no bookings blank the paid date", alt, {}, {}, true},
        {"a paid date that already follows writes nothing", m2, {{"1190.00", m2}}, m2, false},
        {"an open invoice without bookings writes nothing", {}, {}, {}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 erg = rechnung("1000.00", "1190.00", {{"erg_dbezahlt", f.vorher.isValid() ? QVariant(f.vorher) : QVariant()}});
        for (const auto& [b, tag] : f.brutto)
            buchung(erg, "AZ", b, b, tag);
        const int historie = zeilen("histuser");
        auto ses = session();
        EXPECT_EQ(purchase::bezahltDatumAbgleichen(*ses, erg), f.schreibt);
        EXPECT_EQ(bezahlt(erg), f.nachher);
        if (!f.schreibt) {
            EXPECT_EQ(zeilen("histuser"), historie);
        }
    }
}

// Deleting the last booking leaves the invoice open and books nothing again.
TEST_P(Teilzahlungen, DeletingTheLastBookingLeavesTheInvoiceOpen) {
    const qint64 erg = rechnung("1000.00", "1190.00", {{"erg_dbezahlt", QDate(2026, 3, 1)}});
    const qint64 buc = buchung(erg, "AZ", "1000.00", "1190.00");
    auto ses = session();
    purchase::teilzahlungLoeschen(*ses, buc, erg);
    EXPECT_EQ(buchungen(erg), QString());
    EXPECT_EQ(bezahlt(erg), QDate());
    EXPECT_TRUE(purchase::teilzahlungenLesen(*db, erg).empty());
}

TEST_P(Teilzahlungen, TheListShowsTheHighestNetFirst) {
    const qint64 erg = rechnung("1000.00", "1190.00");
    buchung(erg, "SK", "20.00", "23.80");
    buchung(erg, "AZ", "980.00", "1166.20");
    const qint64 andere = rechnung("10.00", "11.90");
    buchung(andere, "AZ", "10.00", "11.90");
    QStringList arten;
    for (const purchase::TeilzahlZeile& z : purchase::teilzahlungenLesen(*db, erg))
        arten << z.art + QLatin1Char(' ') + z.netto.toString(2);
    EXPECT_EQ(arten, (QStringList{s("AZ 980.00"), s("SK 20.00")}));
}

TEST_P(Teilzahlungen, TheEditorTakesCreditorRateAndAccounts) {
    insert("konten", "kon_nid", {{"kon_ckonto", "4900"}, {"kon_nart", 2}});
    insert("konten", "kon_nid", {{"kon_ckonto", "1200"}, {"kon_nart", 1}});
    insert("konten", "kon_nid", {{"kon_ckonto", "1210"}, {"kon_nart", 1}});
    insert("konten", "kon_nid", {{"kon_ckonto", "3736"}, {"kon_nart", 3}});
    const qint64 erg = rechnung("100.00", "119.00");
    const purchase::Buchungsvorgaben v = purchase::buchungsvorgaben(*db, erg);
    EXPECT_EQ(v.kreditor, s("70001"));
    EXPECT_EQ(v.satz.toString(2), s("19.00"));
    EXPECT_EQ(purchase::vorgabekontoFuer(*db, s("AZ")), s("1200"));
    EXPECT_EQ(purchase::vorgabekontoFuer(*db, s("SK")), s("3736"));
    EXPECT_EQ(purchase::vorgabekontoFuer(*db, s("RK")), QString());
}

TEST(TeilzahlBetraege, GrossAndNetEitherWay) {
    struct Fall {
        bool ausBrutto;
        const char* betrag;
        const char* satz;
        const char* netto;
        const char* mwst;
        const char* brutto;
    };
    for (const Fall& f : std::vector<Fall>{{true, "119.00", "19", "100.00", "19.00", "119.00"},
                                           {false, "100.00", "19", "100.00", "19.00", "119.00"},
                                           {true, "10.00", "19", "8.40", "1.60", "10.00"},
                                           {false, "8.41", "7", "8.41", "0.59", "9.00"},
                                           {true, "50.00", "0", "50.00", "0.00", "50.00"}}) {
        SCOPED_TRACE(f.betrag);
        const purchase::Buchungsbetrag b = f.ausBrutto ? purchase::ausBrutto(d(f.betrag), d(f.satz)) : purchase::ausNetto(d(f.betrag), d(f.satz));
        EXPECT_EQ(b.netto.toString(2), QString::fromLatin1(f.netto));
        EXPECT_EQ(b.mwst.toString(2), QString::fromLatin1(f.mwst));
        EXPECT_EQ(b.brutto.toString(2), QString::fromLatin1(f.brutto));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Teilzahlungen, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
