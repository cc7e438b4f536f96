// What the registration fills: the booking the invoice form calls, "Teilzahlungen" and
// "Bezahlt" over the ticked incoming invoices of a list.
#include "tests/purchase/ZahlungsTenant.h"

#include "frame/nav/Bezahlt.h"
#include "frame/nav/EntryForms.h"
#include "purchase/invoices/Rechnungsdienste.h"
#include "purchase/invoices/Registration.h"

namespace mivo::test {
namespace {

namespace I = purchase::invoices;

// Shares its name with the struct of services, which is why the tests reach that one through the
// alias I. Its rechnung helper comes from ZahlungsTenant and takes net and gross, not supplier and
// number.
class Rechnungsdienste : public ZahlungsTenant {
protected:
    void SetUp() override {
        ZahlungsTenant::SetUp();
        I::registerIncomingInvoiceServices();
    }
};

TEST_P(Rechnungsdienste, TheFormsBookingGoesThroughThePaymentRoutine) {
    const I::Rechnungsdienste& d = I::rechnungsdienste();
    // An ASSERT, because the lines below call zahlungBuchen and cannot go on with an unset one.
    ASSERT_TRUE(d.zahlungBuchen && d.teilzahlungen && d.archivzustand && d.scannen && d.verschlagworten && d.dokumentAnzeigen &&
                d.kontoauszugAnzeigen);
    const qint64 erg = rechnung("1000.00", "1190.00");
    auto ses = session();
    I::Zahlungsauftrag a;
    a.nergid = erg;
    a.datum = QDate(2026, 4, 1);
    a.skonto = *db::Decimal::parse(u"2");
    EXPECT_TRUE(d.zahlungBuchen(*ses, a));
    // 2 % of 1000.00/1190.00 is 20.00/23.80, booked as SK; the remaining 980.00/1166.20 is the
    // payment AZ.
    EXPECT_EQ(buchungen(erg), s("AZ 980.00/1166.20, SK 20.00/23.80"));
    // Payment and discount add up to the full 1190.00, so the same order a second time finds
    // nothing left to settle and is refused.
    EXPECT_FALSE(d.zahlungBuchen(*ses, a));
    EXPECT_EQ(messages.shown().back().title, s("Bereits ausgeglichen"));
}

TEST_P(Rechnungsdienste, TeilzahlungenOpensThePaymentListOfTheInvoice) {
    QVariantList geoeffnet;
    nav::registerEntryForm(s("teilzahl"), [&](const nav::EntryFormCall& call) {
        geoeffnet = call.args;
        return call.modal;
    });
    I::rechnungsdienste().teilzahlungen(nullptr, 42);
    // Comes before the ASSERT, which would leave the test at once: the handler refers to the local
    // geoeffnet and must not outlive it.
    nav::unregisterEntryForm(s("teilzahl"));
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet.front().toLongLong(), 42);
}

// Each ticked invoice is booked once, also when the list names it twice; one already paid in
// part is refused with its message and the others are still booked.
TEST_P(Rechnungsdienste, BezahltBooksEachTickedInvoiceOnce) {
    const qint64 a = rechnung("1000.00", "1190.00"), b = rechnung("100.00", "119.00"), c = rechnung("1000.00", "1190.00");
    // 500.00 of the 1190.00 is already paid, which makes c the invoice to be refused.
    buchung(c, "AZ", "420.17", "500.00");
    const qint64 gutschrift = rechnung("50.00", "59.50", {{"erg_nart", 1}});
    messages.answerMessage(frame::ResultYes);
    // The four entries name three different invoices. The result counts those three, c included,
    // although c gets no new booking.
    EXPECT_EQ(nav::bezahltSetzen(32, {a, b, a, c}), 3);
    EXPECT_EQ(messages.shown().front().text, s("Wirklich 3 Rechnungen bzw. Gutschriften auf bezahlt setzen ?"));
    EXPECT_EQ(buchungen(a), s("AZ 1000.00/1190.00"));
    EXPECT_EQ(buchungen(b), s("AZ 100.00/119.00"));
    // Still just the partial payment from above.
    EXPECT_EQ(buchungen(c), s("AZ 420.17/500.00"));
    EXPECT_EQ(bezahlt(a), QDate::currentDate());
    EXPECT_EQ(messages.shown().back().title, s("Zahlungen erfolgt"));
    messages.answerMessage(frame::ResultYes);
    // Credit notes are set to paid through the list 1032, invoices through 32. The question comes
    // again, so it needs an answer of its own.
    EXPECT_EQ(nav::bezahltSetzen(1032, {gutschrift}), 1);
    EXPECT_EQ(buchungen(gutschrift), s("AZ 50.00/59.50"));
}

TEST_P(Rechnungsdienste, BezahltWithoutAnswerOrMarksWritesNothing) {
    const qint64 a = rechnung("1000.00", "1190.00");
    messages.answerMessage(frame::ResultNo);
    EXPECT_EQ(nav::bezahltSetzen(32, {a}), 0);
    // With nothing ticked the hint appears instead of the question, so no answer has to be
    // prepared.
    EXPECT_EQ(nav::bezahltSetzen(32, {}), 0);
    EXPECT_EQ(messages.shown().back().text, s("Bitte wählen Sie die Rechnungen aus, die auf bezahlt gesetzt werden sollen!"));
    // A list whose routine is not there says so.
    EXPECT_EQ(nav::bezahltSetzen(13, {a}), 0);
    EXPECT_EQ(messages.shown().back().text, s("Bezahlt setzen ist für diese Liste nicht verfügbar"));
    // Holds for all three calls above: the declined one, the empty one and the one for the
    // unsupported list.
    EXPECT_EQ(zeilen("buchungen"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Rechnungsdienste, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
