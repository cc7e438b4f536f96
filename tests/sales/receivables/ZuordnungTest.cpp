#include "tests/sales/receivables/ZahlungTenant.h"

#include <functional>

namespace mivo {
namespace {

using test::s;
using test::t;

class Zuordnung : public test::ZahlungTenant {};

// The invoice of 1,000.00 net at 19 % with 2 % within 10 days, one payment, ticked on the list.
TEST_P(Zuordnung, DiscountDifferenceAndBookingsOfOneInvoice) {
    struct Fall {
        const char* name;
        const char* betrag;
        QDate datum;
        std::function<void(sales::Zuordnung&)> danach;  // after ticking
        const char* faellig;
        const char* skonto;
        const char* differenz;
        std::vector<int> antworten;  // message boxes of the booking, in order
        QStringList buchungen;
        bool bezahlt;
        const char* offenNetto;
        const char* offenBrutto;
    } const faelle[] = {
        {"exact discounted amount leaves the discount at 0", "1166.20", kImSkonto, {}, "1166.20", "0.00", "-23.80",
         {frame::ResultOk, frame::ResultNo}, {s("ZA 980.00/1166.20")}, false, "20.00", "23.80"},
        {"Skonto gewähren grants it", "1166.20", kImSkonto, [](sales::Zuordnung& z) { z.skontoGewaehren(0); }, "1166.20", "23.80",
         "0.00", {frame::ResultOk}, {s("ZA 980.00/1166.20"), s("SK 20.00/23.80")}, true, "0.00", "0.00"},
        {"full gross within the tier books no discount", "1190.00", kImSkonto, {}, "1166.20", "0.00", "0.00", {frame::ResultOk},
         {s("ZA 1000.00/1190.00")}, true, "0.00", "0.00"},
        {"full gross keeps no granted discount either", "1190.00", kImSkonto, [](sales::Zuordnung& z) { z.skontoGewaehren(0); },
         "1166.20", "0.00", "0.00", {frame::ResultOk}, {s("ZA 1000.00/1190.00")}, true, "0.00", "0.00"},
        {"partial payment gets no discount", "500.00", kImSkonto, {}, "1166.20", "0.00", "-690.00",
         {frame::ResultOk, frame::ResultNo}, {s("ZA 420.17/500.00")}, false, "579.83", "690.00"},
        {"last day of the tier", "1166.20", QDate(2026, 3, 12), [](sales::Zuordnung& z) { z.skontoGewaehren(0); }, "1166.20",
         "23.80", "0.00", {frame::ResultOk}, {s("ZA 980.00/1166.20"), s("SK 20.00/23.80")}, true, "0.00", "0.00"},
        {"the day after the tier the full gross is due", "1190.00", QDate(2026, 3, 13), {}, "1190.00", "0.00", "0.00",
         {frame::ResultOk}, {s("ZA 1000.00/1190.00")}, true, "0.00", "0.00"},
        {"Berechnen takes the rest as other deduction", "1000.00", QDate(2026, 3, 20),
         [](sales::Zuordnung& z) { z.berechnen(0); }, "1190.00", "0.00", "0.00", {frame::ResultOk},
         {s("ZA 840.34/1000.00"), s("SA 159.66/190.00")}, true, "0.00", "0.00"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db->exec(s("DELETE FROM \"buchungen\""));
        db->exec(s("UPDATE \"auftrag\" SET \"auf_lber\" = ") + db->falseLiteral());
        const qint64 zah = zahlung(f.betrag, f.datum);
        sales::Zuordnung z = liste(zah, true);
        ASSERT_EQ(z.zeilen.size(), 1u);
        EXPECT_FALSE(z.zeilen[0].zuordnen);
        EXPECT_EQ(t(z.zeilen[0].brutto), s("1190.00"));
        EXPECT_EQ(t(z.zeilen[0].skonto1), s("23.80"));
        EXPECT_EQ(z.zeilen[0].skonto1Bis, QDate(2026, 3, 12));
        EXPECT_EQ(t(z.zeilen[0].faelligerBetrag), s(f.faellig));
        z.ankreuzen(0, true);
        if (f.danach)
            f.danach(z);
        EXPECT_EQ(t(z.zeilen[0].betragskonto), s(f.skonto));
        EXPECT_EQ(t(z.summen().differenz), s(f.differenz));
        for (int a : f.antworten)
            messages.answerMessage(a);
        ASSERT_TRUE(buchen(zah, z).gebucht);
        EXPECT_EQ(buchungen(rechnung), f.buchungen);
        EXPECT_EQ(bezahlt(rechnung), f.bezahlt);
        EXPECT_EQ(amount("auftrag", "auf_nrestwert", "auf_nid", rechnung), s(f.offenNetto));
        EXPECT_EQ(amount("auftrag", "auf_nrestwert2", "auf_nid", rechnung), s(f.offenBrutto));
        EXPECT_EQ(field("auftrag", "auf_nzahid", "auf_nid", rechnung).toLongLong(), zah);
        EXPECT_EQ(field("zahlungen", "zah_naufid", "zah_nid", zah).toLongLong(), rechnung);
        if (f.bezahlt) {
            EXPECT_TRUE(messages.shownTexts().contains(s("Rechnung RE-1 wird auf bezahlt gesetzt")));
        }
    }
}

TEST_P(Zuordnung, DocumentsAreFilledInTickOrder) {
    const qint64 zweite = beleg(13, "RE-2", "500");
    struct Fall {
        const char* name;
        std::vector<int> reihenfolge;  // list rows in tick order: RE-1 is row 0, RE-2 row 1
        const char* re1;
        const char* re2;
    } const faelle[] = {
        {"first invoice first", {0, 1}, "1190.00", "310.00"},
        {"second invoice first", {1, 0}, "905.00", "595.00"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 zah = zahlung("1500.00", QDate(2026, 3, 20));
        sales::Zuordnung z = liste(zah, true);
        ASSERT_EQ(z.zeilen.size(), 2u);
        ASSERT_EQ(z.zeilen[1].aufNid, zweite);
        for (int i : f.reihenfolge)
            z.ankreuzen(i, true);
        EXPECT_EQ(t(z.zeilen[0].betragbrutto), s(f.re1));
        EXPECT_EQ(t(z.zeilen[1].betragbrutto), s(f.re2));
        EXPECT_EQ(t(z.summen().differenz), s("-285.00"));
    }
}

TEST_P(Zuordnung, ACreditNoteFreesItsAmountForTheInvoice) {
    const qint64 gu = beleg(51, "GU-1", "100", {{s("auf_ndach"), rechnung}, {s("auf_deing"), QDate(2026, 3, 3)}});
    const qint64 zah = zahlung("1071.00", QDate(2026, 3, 20));
    sales::Zuordnung z = liste(zah, true);
    ASSERT_EQ(z.zeilen.size(), 2u);
    EXPECT_EQ(t(z.zeilen[1].brutto), s("-119.00"));
    z.ankreuzen(0, true);
    EXPECT_EQ(t(z.zeilen[0].betragbrutto), s("1071.00"));
    z.ankreuzen(1, true);
    EXPECT_EQ(t(z.zeilen[1].betragbrutto), s("-119.00"));
    z.schritt(0, true);  // moving back to the invoice row
    EXPECT_EQ(t(z.zeilen[0].betragbrutto), s("1190.00"));
    EXPECT_EQ(t(z.summen().differenz), s("0.00"));
    messages.answerMessage(frame::ResultOk);
    ASSERT_TRUE(buchen(zah, z).gebucht);
    EXPECT_EQ(buchungen(gu), QStringList{s("ZA -100.00/-119.00")});
    EXPECT_EQ(buchungen(rechnung), QStringList{s("ZA 1000.00/1190.00")});
    EXPECT_TRUE(bezahlt(gu));
    EXPECT_TRUE(bezahlt(rechnung));
    EXPECT_EQ(amount("auftrag", "auf_nrestwert2", "auf_nid", gu), s("0.00"));
    EXPECT_EQ(field("zahlungen", "zah_naufid", "zah_nid", zah).toLongLong(), 0);
}

TEST_P(Zuordnung, OtherPaymentsAndSetOffsCountInTheDocumentsSign) {
    const qint64 gu = beleg(51, "GU-1", "100", {{s("auf_ndach"), rechnung}, {s("auf_deing"), QDate(2026, 3, 3)}});
    // The set-off as the sales document form writes it: positive on both documents.
    for (const auto& [art, auf] : {std::pair{"GU", rechnung}, std::pair{"VR", gu}})
        insert("buchungen", "buc_nid",
               {{s("buc_naufid"), auf}, {s("buc_cart"), s(art)}, {s("buc_nbetragnetto"), s("100.00")},
                {s("buc_nbetragbrutto"), s("119.00")}, {s("buc_nguid"), gu}, {s("buc_ddatum"), kRechnungsdatum}});
    auto ses = session();
    for (int runde = 0; runde < 2; ++runde) {  // recomputing keeps the result
        const sales::Restwerte g = sales::restwert(*ses, gu, true);
        EXPECT_EQ(t(g.netto), s("0.00"));
        EXPECT_EQ(t(g.brutto), s("0.00"));
        const sales::Restwerte r = sales::restwert(*ses, rechnung, true);
        EXPECT_EQ(t(r.netto), s("900.00"));
        EXPECT_EQ(t(r.brutto), s("1071.00"));
    }
    const qint64 zah = zahlung("1071.00", QDate(2026, 3, 20));
    sales::Zuordnung z = liste(zah, true);
    ASSERT_EQ(z.zeilen.size(), 2u);
    EXPECT_EQ(t(z.zeilen[0].bereitsGezahlt), s("119.00"));
    EXPECT_EQ(t(z.zeilen[0].faelligerBetrag), s("1071.00"));
    EXPECT_EQ(t(z.zeilen[1].bereitsGezahlt), s("-119.00"));
    EXPECT_EQ(t(z.zeilen[1].offenBrutto()), s("0.00"));
}

TEST_P(Zuordnung, SearchAndPickerLines) {
    EXPECT_EQ(sales::idListe(s("12\nabc\n-3\n0\r\n12\n 7 \n1.5")), (std::vector<qint64>{12, 7}));
    EXPECT_TRUE(sales::idListe(s("keine Liste")).empty());
    beleg(13, "re-20", "10");
    const qint64 zah = zahlung("0");
    sales::Zuordnung z = liste(zah, true);
    ASSERT_EQ(z.zeilen.size(), 2u);
    EXPECT_EQ(z.nrSuchen(s("RE-2")), 1);
    EXPECT_EQ(z.nrSuchen(s("")), 0);
    EXPECT_EQ(z.nrSuchen(s("XY")), -1);
    // A picker answer that is no id list lists the payer's open items instead of a selection.
    sales::Zuordnung ohne = liste(zah, true, s("Rechnung eins"));
    EXPECT_EQ(ohne.zeilen.size(), 2u);
    EXPECT_FALSE(ohne.zeilen[0].zuordnen);
}

INSTANTIATE_TEST_SUITE_P(Engines, Zuordnung, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
