// The bank transfer run over ticked incoming invoices: what is offered and why a run does not
// open, the recomputation after an edit, and the booking of the whole run in one transaction.
#include "exchange/accounting/Ueberweisung.h"

#include "tests/exchange/accounting/UeberweisungTenant.h"

namespace mivo::test {
namespace {

namespace ac = exchange::accounting;
using db::Decimal;

// The text must be a valid decimal, since the parse result is dereferenced directly.
Decimal d(const char* t) { return *Decimal::parse(QString::fromLatin1(t)); }

// Gives the suite its own name on top of the shared tenant. It is also the name of the result type
// in the accounting namespace, which is why that one is written with ac:: throughout.
class Ueberweisungslauf : public UeberweisungTenant {};

// Handed to the booking and expected back as the paid date of the invoices.
const QDate kAusfuehrung(2026, 4, 15);

// Four invoices cover discount, part payment, credit note and full payment. The lines come back by
// payee, so Achse AG stands before the supplier although its invoice was stored second.
TEST_P(Ueberweisungslauf, OffersWhatIsStillToBePaidSortedByPayee) {
    const qint64 skonto = rechnung("1000.00", "1190.00", {{"erg_nskb1", s("23.80")}, {"erg_nskonto1", 2}});
    const qint64 teil = rechnung("1000.00", "1000.00", {{"erg_nadrid", achse}, {"erg_crgnr", s("A-7")}});
    buchung(teil, "AZ", "500.00", "500.00");
    const qint64 gutschrift = rechnung("100.00", "119.00", {{"erg_nart", 1}});
    const qint64 bezahlt = rechnung("100.00", "100.00");
    buchung(bezahlt, "AZ", "100.00", "100.00");

    const ac::Ueberweisungslauf lauf = ac::ueberweisungenLesen(*db, {skonto, teil, gutschrift, bezahlt});
    ASSERT_TRUE(lauf.fehler.isEmpty()) << lauf.fehler.toStdString();
    ASSERT_EQ(lauf.zeilen.size(), 3u);  // the credit note is left out without a message
    const ac::Ueberweisung& a = lauf.zeilen[0];
    EXPECT_EQ(a.nergid, teil);
    EXPECT_EQ(a.zeile.betrag, d("500.00"));
    EXPECT_EQ(a.bezahlt, d("500.00"));
    EXPECT_EQ(a.zeile.verwendung[0].trimmed(), s("Rg-Nr.A-7"));
    EXPECT_EQ(a.zeile.verwendung[1].trimmed(), s("Kd-Nr.K-88"));
    // Account numbers are filled with leading zeros to ten digits.
    EXPECT_EQ(a.zeile.konto, s("0000000042"));
    const ac::Ueberweisung& st = lauf.zeilen[1];
    EXPECT_EQ(st.nergid, skonto);
    // 1,190.00 gross less the stored discount of 23.80.
    EXPECT_EQ(st.zeile.betrag, d("1166.20"));
    EXPECT_EQ(st.zeile.verwendung[2].trimmed(), s("./.2% Skonto"));
    EXPECT_EQ(st.zeile.blz, s("20050550"));
    EXPECT_EQ(st.zeile.zahlart, s("51"));
    EXPECT_EQ(lauf.zeilen[2].zeile.betrag, d("0.00"));  // fully paid: not offered, still in the sum
    EXPECT_EQ(lauf.offene().size(), 2u);
    // 500.00 + 1,166.20 + 0.00 for the paid invoice.
    EXPECT_EQ(lauf.summe, d("1666.20"));

    const std::vector<ac::Absenderkonto> konten = ac::absenderkonten(*db);
    // The supplier and Achse AG have bank connections too, but the list of sender accounts holds
    // just the one of the own firm.
    ASSERT_EQ(konten.size(), 1u);
    EXPECT_EQ(konten[0].kontoart, s("Konto 1"));
    EXPECT_EQ(konten[0].konto, s("0532013000"));
    EXPECT_EQ(konten[0].blz, s("37040044"));
    EXPECT_EQ(konten[0].absender.trimmed(), s("Eigenbau GmbH"));
}

TEST_P(Ueberweisungslauf, RefusesToOpenWithTheReason) {
    const qint64 gutschrift = rechnung("100.00", "119.00", {{"erg_nart", 1}});
    const qint64 ohneBank = rechnung("100.00", "119.00", {{"erg_nadrid", insert("adresse", "adr_nid", {{"adr_cmatch", "Ohne"}})},
                                                            {"erg_crgnr", s("X-1")}});
    const qint64 bezahlt = rechnung("100.00", "100.00");
    buchung(bezahlt, "AZ", "100.00", "100.00");
    const struct {
        QVector<qint64> ids;
        // A credit note chosen alone gets a message, while among other invoices it is dropped
        // silently. In the third row the missing bank connection is reported even though a paid
        // invoice was chosen with it.
        const char* meldung;
    } faelle[] = {
        {{}, "Sie haben nichts ausgewählt"},
        {{gutschrift}, "Für Gutschriften können Sie keine DTAUS-Datei erstellen"},
        {{bezahlt, ohneBank}, "Es fehlt die Angabe der Bankverbindung bei Rg-Nr.X-1"},
        {{bezahlt}, "Es wurden keine unbezahlten Rechnungen ausgewählt"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ac::ueberweisungenLesen(*db, f.ids).fehler, s(f.meldung));
}

TEST(Ueberweisungszeile, AnEditedDiscountRecomputesFromTheWholeGross) {
    ac::Ueberweisung u;
    u.rechnungsbetrag = d("1190.00");
    u.skonto = d("3");
    ac::neuBerechnen(u);
    // 3 % of 1,190.00 is 35.70.
    EXPECT_EQ(u.zeile.betrag, d("1154.30"));
    EXPECT_EQ(u.zeile.verwendung[2].trimmed(), QStringLiteral("./.3% Skonto"));
    u.skonto = d("0");
    u.einbehalt = d("90.00");
    u.bezahlt = d("100.00");
    u.gutschrift = d("0.50");
    ac::neuBerechnen(u);
    // 1,190.00 - 90.00 - 100.00 - 0.50. The same object still holds 1,154.30 from the first call;
    // starting from that amount would give 963.80.
    EXPECT_EQ(u.zeile.betrag, d("999.50"));
    EXPECT_TRUE(u.zeile.verwendung[2].trimmed().isEmpty());
    u.zeile.blz = QStringLiteral("0");
    // A bank code of "0" counts as missing. The account is empty here as well, so the bank code is
    // checked first.
    EXPECT_EQ(ac::zeilenPruefen({u}), QStringLiteral("BLZ fehlt"));
    u.zeile.blz = QStringLiteral("10020030");
    EXPECT_EQ(ac::zeilenPruefen({u}), QStringLiteral("Konto fehlt"));
}

TEST_P(Ueberweisungslauf, BooksTheRunAndSetsPaidDatesByWholeUnits) {
    const qint64 skonto = rechnung("1000.00", "1190.00", {{"erg_nskb1", s("23.80")}, {"erg_nskonto1", 2}});
    const qint64 fast = rechnung("1000.00", "1000.00", {{"erg_nadrid", achse}});
    ac::Ueberweisungslauf lauf = ac::ueberweisungenLesen(*db, {skonto, fast});
    ASSERT_TRUE(lauf.fehler.isEmpty());
    lauf.zeilen[0].zeile.betrag = d("999.60");  // Achse: a part payment that leaves 0.40 open
    auto ses = session();
    // The return value counts transfer lines, not bookings: the discounted invoice alone gets two
    // bookings, the payment and the discount.
    EXPECT_EQ(ac::zahlungenBuchen(*ses, lauf.zeilen, kAusfuehrung), 2);
    EXPECT_EQ(buchungen(skonto), s("AZ 980.00/1166.20, SK 20.00/23.80"));
    EXPECT_EQ(bezahlt(skonto), kAusfuehrung);
    EXPECT_EQ(buchungen(fast), s("AZ 999.60/999.60"));
    // The 0.40 still open is less than one whole unit, so the invoice gets its paid date all the
    // same.
    EXPECT_EQ(bezahlt(fast), kAusfuehrung);
}

TEST_P(Ueberweisungslauf, ARefusedBookingLeavesTheWholeRunUnbooked) {
    const qint64 erste = rechnung("1000.00", "1000.00", {{"erg_nadrid", achse}});
    const qint64 zweite = rechnung("1000.00", "1190.00");
    // Achse AG sorts first, so its booking is already under way when the second line is refused.
    const ac::Ueberweisungslauf lauf = ac::ueberweisungenLesen(*db, {erste, zweite});
    ASSERT_TRUE(lauf.fehler.isEmpty());
    // Done after reading the lines, so the run still holds an open amount for an invoice that is
    // now settled.
    buchung(zweite, "AZ", "1000.00", "1190.00");  // paid elsewhere meanwhile
    auto ses = session();
    EXPECT_EQ(ac::zahlungenBuchen(*ses, lauf.zeilen, kAusfuehrung), 0);
    // The first invoice would have been bookable on its own; no booking and no paid date may
    // remain from it.
    EXPECT_EQ(buchungen(erste), s(""));
    EXPECT_EQ(bezahlt(erste), QDate());
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text, s("Rechnung ist bereits vollständig ausgeglichen"));
}

// The recomputation test above is a plain TEST without a database and is not repeated per engine.
INSTANTIATE_TEST_SUITE_P(Engines, Ueberweisungslauf, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
