// The supplier payment routine: full settlement with discount and deduction, payments of their
// own amount, the refusals in their order, the paid date, and an invoice without net.
#include "tests/purchase/ZahlungsTenant.h"

#include "purchase/Lieferantenzahlung.h"

#include <optional>

namespace mivo::test {
namespace {

using db::Decimal;

// The parse result is dereferenced unchecked, so the text must be a valid decimal; a null amount
// has to be caught before the call.
Decimal d(const char* t) { return *Decimal::parse(QString::fromLatin1(t)); }

// Adds nothing to the base and just names the suite. Inside the tests the bare name means this
// fixture, which is why the routine's parameter type is written with its namespace.
class Lieferantenzahlung : public ZahlungsTenant {};

// A booking put on the invoice before the call under test: kind code, net and gross.
struct Vorher {
    const char* art;
    const char* netto;
    const char* brutto;
};

// The defaults describe an open invoice of 1000.00 / 1190.00 settled in full, so a case names just
// what differs. Designated initializers must follow the declaration order, so moving a field here
// breaks the table.
struct Fall {
    const char* name;
    const char* netto = "1000.00";
    const char* brutto = "1190.00";
    std::vector<Vorher> vorher;
    const char* skonto = "0";
    const char* einbehalt = "0";
    // Zero asks for full settlement; another value is the amount to pay.
    const char* zbetrag = "0";
    // Null means no amount is given and the percentage in skonto applies.
    const char* skontobetrag = nullptr;
    const char* erwartet = "";      // every booking afterwards, in id order
    bool bezahlt = false;
    // Null means the call must succeed; the return value and the message count are both judged by
    // it.
    const char* meldung = nullptr;  // the refusal's text
    const char* titel = nullptr;
};

const QDate kHeute(2026, 4, 10);

TEST_P(Lieferantenzahlung, BooksAsTheCallAsks) {
    // Net follows gross at the invoice's own ratio: 500.00 of 1190.00 gives 420.17, and the
    // closing 690.00 gives 579.83, together 1000.00 again. At 2 % the discount is 23.80, so
    // 1166.20 closes the invoice while 1166.21 stays a part payment. A fixed discount of 30.00 has
    // a net of 25.21 and leaves 974.79 / 1160.00.
    const std::vector<Fall> faelle = {
        {.name = "0 % full settlement: one payment of the whole invoice", .erwartet = "AZ 1000.00/1190.00", .bezahlt = true},
        {.name = "deduction 119.00 on 1190.00", .einbehalt = "119.00", .erwartet = "AZ 900.00/1071.00, RK 100.00/119.00", .bezahlt = true},
        {.name = "2 % discount on 1000.00 / 1190.00", .skonto = "2", .erwartet = "AZ 980.00/1166.20, SK 20.00/23.80", .bezahlt = true},
        {.name = "the settlement amount itself is a full settlement", .skonto = "2", .zbetrag = "1166.20",
         .erwartet = "AZ 980.00/1166.20, SK 20.00/23.80", .bezahlt = true},
        {.name = "one cent more than the settlement is a payment of its own", .skonto = "2", .zbetrag = "1166.21",
         .erwartet = "AZ 980.01/1166.21"},
        {.name = "a discount amount replaces the percentage", .skonto = "2", .skontobetrag = "30.00",
         .erwartet = "AZ 974.79/1160.00, SK 25.21/30.00", .bezahlt = true},
        {.name = "a part payment leaves the invoice open", .zbetrag = "500.00", .erwartet = "AZ 420.17/500.00"},
        {.name = "500.00 then 690.00 closes the invoice", .vorher = {{"AZ", "420.17", "500.00"}}, .zbetrag = "690.00",
         .erwartet = "AZ 420.17/500.00, AZ 579.83/690.00", .bezahlt = true},
        {.name = "a deduction equal to the booked reductions writes none", .vorher = {{"RK", "100.00", "119.00"}}, .einbehalt = "119.00",
         .zbetrag = "1071.00", .erwartet = "RK 100.00/119.00, AZ 900.00/1071.00", .bezahlt = true},
        {.name = "an invoice without net books the gross as net", .netto = "0.00", .brutto = "100.00", .einbehalt = "10.00",
         .erwartet = "AZ 90.00/90.00, RK 10.00/10.00", .bezahlt = true},
        {.name = "bookings reaching the gross refuse every further call", .vorher = {{"AZ", "1000.00", "1190.00"}}, .zbetrag = "10.00",
         .erwartet = "AZ 1000.00/1190.00", .bezahlt = false, .meldung = "Rechnung ist bereits vollständig ausgeglichen",
         .titel = "Bereits ausgeglichen"},
        {.name = "a settled invoice refuses a full settlement as settled, before the payments refusal",
         .vorher = {{"AZ", "1000.00", "1190.00"}}, .erwartet = "AZ 1000.00/1190.00",
         .meldung = "Rechnung ist bereits vollständig ausgeglichen", .titel = "Bereits ausgeglichen"},
        {.name = "a full settlement after payments is refused", .vorher = {{"AZ", "420.17", "500.00"}}, .erwartet = "AZ 420.17/500.00",
         .meldung = "Es sind bereits Zahlungen erfolgt, daher können diese nicht mehr automatisch gebucht werden!",
         .titel = "Zahlungen erfolgt"},
        {.name = "a payment above the open rest is refused", .vorher = {{"AZ", "420.17", "500.00"}}, .zbetrag = "690.01",
         .erwartet = "AZ 420.17/500.00", .meldung = "Es ist nicht zulässig einen höheren Betrag zu zahlen, als noch offen ist!",
         .titel = "Zahlung zu hoch"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A new invoice per case keeps the bookings of earlier cases out of the comparison.
        const qint64 erg = rechnung(f.netto, f.brutto);
        for (const Vorher& v : f.vorher)
            buchung(erg, v.art, v.netto, v.brutto);
        // The message list grows over the whole loop, so the count before the call is the
        // baseline.
        const std::size_t gezeigt = messages.shown().size();
        auto ses = session();
        // Filled by position; 77 is the transfer id looked for on the invoice below.
        purchase::Lieferantenzahlung z{erg, kHeute, d(f.skonto), d(f.einbehalt), d(f.zbetrag), 77, std::nullopt};
        if (f.skontobetrag)
            z.skontobetrag = d(f.skontobetrag);
        EXPECT_EQ(purchase::zahlungBuchen(*ses, z), f.meldung == nullptr);
        EXPECT_EQ(buchungen(erg), s(f.erwartet));
        // An open invoice has an invalid date. Earlier bookings placed by the helper do not set
        // it, so an invoice they cover in full still reads as undated after the refusal.
        EXPECT_EQ(bezahlt(erg), f.bezahlt ? kHeute : QDate());
        // A part payment leaves the transfer id on the invoice at 0.
        EXPECT_EQ(feld("eingangsrg", "erg_nuebid", "erg_nid", erg).toLongLong(), f.bezahlt ? 77 : 0);
        // Must stop the test on a mismatch, or back() could read the message of an earlier case.
        ASSERT_EQ(messages.shown().size(), gezeigt + (f.meldung ? 1 : 0));
        if (f.meldung) {
            EXPECT_EQ(messages.shown().back().text, s(f.meldung));
            EXPECT_EQ(messages.shown().back().title, s(f.titel));
        }
    }
}

// Every row of a call is dated on the booking day and carries the transfer id.
TEST_P(Lieferantenzahlung, RowsCarryDateAndTransfer) {
    const qint64 erg = rechnung("1000.00", "1190.00");
    auto ses = session();
    // The empty amount asks for full settlement; with discount and deduction this makes three
    // rows: payment, discount, deduction.
    ASSERT_TRUE(purchase::zahlungBuchen(*ses, {erg, kHeute, d("2"), d("119.00"), {}, 5, std::nullopt}));
    QSqlQuery q = db->exec(s("SELECT \"buc_ddatum\", \"buc_nuebid\" FROM \"buchungen\" WHERE \"buc_nergid\" = ?"), {erg});
    int n = 0;
    while (q.next()) {
        ++n;
        EXPECT_EQ(datum(q.value(0)), kHeute);
        EXPECT_EQ(q.value(1).toLongLong(), 5);
    }
    // Without the count an empty result would pass, as the checks in the loop would never run.
    EXPECT_EQ(n, 3);
}

TEST_P(Lieferantenzahlung, AMissingInvoiceIsRefusedSilently) {
    auto ses = session();
    EXPECT_FALSE(purchase::zahlungBuchen(*ses, {4711, kHeute, {}, {}, {}, 0, std::nullopt}));
    const qint64 erg = rechnung("1000.00", "1190.00");
    // Marks the invoice as deleted but keeps its row, so the routine must look at the flag and not
    // just at the id. The literal comes from the database object to suit the engine.
    db->exec(s("UPDATE \"eingangsrg\" SET \"row_deleted\" = ") + db->trueLiteral() + s(" WHERE \"erg_nid\" = ?"), {erg});
    // This entry point returns the outcome itself, which tells a missing invoice from the other
    // refusals; zahlungBuchen gives just true or false.
    EXPECT_EQ(purchase::lieferantenzahlungBuchen(*ses, {erg, kHeute, {}, {}, {}, 0, std::nullopt}),
              purchase::Zahlungsausgang::NichtGefunden);
    EXPECT_EQ(zeilen("buchungen"), 0);
    EXPECT_TRUE(messages.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Lieferantenzahlung, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
