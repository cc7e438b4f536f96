/*
 * Books customer payments on invoices on each engine and checks what that leaves in the database:
 * booking rows, paid flag, open amounts and the link between payment and invoice. A test creates a
 * payment, builds its list, ticks rows, queues the answers to the expected messages and only then
 * books, because the messages are answered during the booking. Reopening a payment builds the list
 * from its stored selection, and booking that list again replaces the earlier result. The amounts
 * rest on the fixture's invoice RE-1 of 1000.00 net and 1190.00 gross at 19 % tax.
 */
#include "tests/sales/receivables/ZahlungTenant.h"

#include "platform/db/CommitPipeline.h"

namespace mivo {
namespace {

using test::s;
using test::t;

class Buchung : public test::ZahlungTenant {
public:
    // On this payment date no discount is taken: 1190.00 is booked on RE-1 as 1000.00 net and
    // 1190.00 gross.
    static inline const QDate kNachSkonto{2026, 3, 20};
    // Books the payment on the invoices of the list, every row ticked.
    qint64 gebuchteZahlung(const char* betrag, std::vector<int> antworten = {frame::ResultOk}) {
        // Creates and books a new payment in one go and returns its id. The default single answer
        // fits a payment that matches its invoices exactly; a difference brings further messages
        // and needs one answer for each, in the order they appear.
        const qint64 zah = zahlung(betrag, kNachSkonto);
        sales::Zuordnung z = liste(zah, true);
        for (int i = 0; i < int(z.zeilen.size()); ++i)
            z.ankreuzen(i, true);
        // The answers have to be queued before buchen, which shows the messages while it runs.
        for (int a : antworten)
            messages.answerMessage(a);
        // A fatal ASSERT is not possible in a function that returns a value, so a failed booking
        // is reported and the test goes on.
        EXPECT_TRUE(buchen(zah, z).gebucht);
        return zah;
    }
};

// The limit of ten cents applies to the net rest. 1189.88 / 1.19 gives 999.90 net, which leaves
// 0.10 and counts as paid although 0.12 gross is open. 1189.87 gives 999.89, leaves 0.11 and
// brings up the question. Yes at 1000.00 writes off 159.66 net and 190.00 gross as a BU row, while
// for a down-payment invoice it only sets the flag and the rest stays open.
TEST_P(Buchung, PaidWithinTenCentsOtherwiseAskedAndWrittenOff) {
    struct Fall {
        const char* name;
        const char* betrag;
        int rgtyp;
        std::vector<int> antworten;  // difference message, then the question when asked
        bool gefragt;
        bool bezahlt;
        QStringList buchungen;
        const char* offenNetto;
    } const faelle[] = {
        {"0.10 open is paid", "1189.88", 0, {frame::ResultOk, frame::ResultOk}, false, true, {s("ZA 999.90/1189.88")}, "0.10"},
        {"0.11 open asks, No leaves it open", "1189.87", 0, {frame::ResultOk, frame::ResultNo}, true, false,
         {s("ZA 999.89/1189.87")}, "0.11"},
        {"Yes writes the rest off", "1000.00", 0, {frame::ResultOk, frame::ResultYes}, true, true,
         {s("ZA 840.34/1000.00"), s("BU 159.66/190.00")}, "0.00"},
        {"a down-payment invoice is set paid without write-off", "1000.00", 3, {frame::ResultOk, frame::ResultYes}, true, true,
         {s("ZA 840.34/1000.00")}, "159.66"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case starts with the same invoice and no bookings. The open amount is not reset,
        // yet the last case expects 159.66 after the 0.00 of the case before, so the booking has
        // to work it out afresh.
        db->exec(s("DELETE FROM \"buchungen\""));
        db->exec(s("UPDATE \"auftrag\" SET \"auf_lber\" = ") + db->falseLiteral() + s(", \"auf_nrgtyp\" = ?"), {f.rgtyp});
        // Shown messages pile up over the cases, so only those from this index on belong to the
        // current one.
        const std::size_t vorher = messages.shown().size();
        gebuchteZahlung(f.betrag, f.antworten);
        bool gefragt = false;
        for (std::size_t i = vorher; i < messages.shown().size(); ++i)
            if (messages.shown()[i].title == u"Auf bezahlt setzen") {
                gefragt = true;
                // The start and the end of the text are compared; the amount between them is left
                // open.
                EXPECT_TRUE(messages.shown()[i].text.startsWith(s("Rechnung RE-1\nDifferenz =")));
                EXPECT_TRUE(messages.shown()[i].text.endsWith(s("\n\nSollen die Rechnungen trotzdem auf bezahlt gesetzt werden?")));
            }
        EXPECT_EQ(gefragt, f.gefragt);
        EXPECT_EQ(bezahlt(rechnung), f.bezahlt);
        EXPECT_EQ(buchungen(rechnung), f.buchungen);
        EXPECT_EQ(amount("auftrag", "auf_nrestwert", "auf_nid", rechnung), s(f.offenNetto));
    }
}

// Neither a difference nor another customer's invoice stops the booking: both are reported and the
// rows are written all the same.
TEST_P(Buchung, DifferenceAndWrongCustomerAreToldAndBookingGoesOn) {
    const qint64 fremd = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Schulz")}});
    const qint64 andere = beleg(13, "RE-9", "100", {{s("auf_nadrid"), fremd}});
    // 2000.00 less 1190.00 for RE-1 and 119.00 for RE-9 leaves the 691.00 named in the message.
    const qint64 zah = zahlung("2000.00", kNachSkonto);
    // The third argument selects the documents by id, one per line, which is how an invoice of
    // another customer gets into the list.
    sales::Zuordnung z = liste(zah, true, QStringLiteral("%1\n%2").arg(rechnung).arg(andere));
    ASSERT_EQ(z.zeilen.size(), 2u);
    EXPECT_TRUE(z.zeilen[0].zuordnen && z.zeilen[1].zuordnen);
    // One answer each for the difference, the wrong customer and the message that invoices are
    // paid.
    for (int a : {frame::ResultOk, frame::ResultOk, frame::ResultOk})
        messages.answerMessage(a);
    ASSERT_TRUE(buchen(zah, z).gebucht);
    const QStringList texte = messages.shownTexts();
    // contains on a string list compares whole entries, so the message must match to the
    // character, blanks included.
    EXPECT_TRUE(texte.contains(s("Es liegt eine  positive Differenz von 691,00 Euro vor, prüfen!")));
    for (const frame::ShownDialog& d : messages.shown()) {
        if (d.text.contains(s("Differenz von")) || d.text.contains(s("falschem Kunde"))) {
            EXPECT_EQ(d.title, s("mivo")) << d.text.toStdString();
        }
    }
    EXPECT_TRUE(texte.contains(s("Es befindet sich eine Rechnung mit falschem KundeSchulz in der Zahlungsliste!")));
    EXPECT_EQ(buchungen(andere), QStringList{s("ZA 100.00/119.00")});
    EXPECT_TRUE(bezahlt(andere));

    // With the workstation setting no difference message.
    einstellungen.infoZahlung = true;
    // RE-9 is already paid in full, so another 10.00 is a difference; that no message appears is
    // due to the setting alone.
    const qint64 zweite = zahlung("10.00", kNachSkonto);
    sales::Zuordnung y = liste(zweite, true, QString::number(andere));
    messages.answerMessage(frame::ResultOk);  // wrong customer; already paid, so no paid message
    const std::size_t vorher = messages.shown().size();
    ASSERT_TRUE(buchen(zweite, y).gebucht);
    for (std::size_t i = vorher; i < messages.shown().size(); ++i)
        EXPECT_FALSE(messages.shown()[i].text.contains(s("Differenz von")));
}

// Booking a reopened payment brings its rows into line with the ticks: ticked documents keep their
// row, unticked ones lose booking and link and get their open amount back, but stay flagged as
// paid.
TEST_P(Buchung, ReopeningRebooksFromTheListAndUntickedDocumentsLoseTheLink) {
    const qint64 zweite = beleg(13, "RE-2", "500");
    // 1785.00 is exactly 1190.00 for RE-1 plus 595.00 for RE-2.
    const qint64 zah = gebuchteZahlung("1785.00");
    ASSERT_TRUE(bezahlt(rechnung) && bezahlt(zweite));
    // The payment names an invoice only when it is booked on exactly one. With two it holds 0,
    // with RE-1 alone it holds that id, and with none it is 0 again.
    ASSERT_EQ(field("zahlungen", "zah_naufid", "zah_nid", zah).toLongLong(), 0);

    // Reopened: the stored selection, ticked, with this payment's own rows.
    sales::Zuordnung z = liste(zah, false);
    ASSERT_EQ(z.zeilen.size(), 2u);
    EXPECT_TRUE(z.zeilen[0].zuordnen && z.zeilen[1].zuordnen);
    // The payment's own bookings do not count as already paid; otherwise the reopened list would
    // show nothing left to assign.
    EXPECT_EQ(t(z.zeilen[0].bereitsGezahlt), s("0.00"));
    EXPECT_EQ(t(z.zeilen[1].betragbrutto), s("595.00"));
    z.ankreuzen(1, false);
    messages.answerMessage(frame::ResultOk);  // positive difference; RE-1 was paid before
    ASSERT_TRUE(buchen(zah, z).gebucht);
    EXPECT_EQ(buchungen(rechnung), QStringList{s("ZA 1000.00/1190.00")});
    EXPECT_TRUE(buchungen(zweite).isEmpty());
    EXPECT_TRUE(bezahlt(zweite));  // the paid flag stays
    EXPECT_EQ(field("auftrag", "auf_nzahid", "auf_nid", zweite).toLongLong(), 0);
    // auf_nrestwert2 holds the gross rest, here the full 595.00 again, while auf_nrestwert holds
    // the net one.
    EXPECT_EQ(amount("auftrag", "auf_nrestwert2", "auf_nid", zweite), s("595.00"));
    EXPECT_EQ(field("zahlungen", "zah_naufid", "zah_nid", zah).toLongLong(), rechnung);
    // The reused row keeps its id.
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM \"buchungen\" WHERE \"buc_nzahid\" = ? AND \"buc_naufid\" = ?"), {zah, rechnung})
                  .toInt(),
              1);

    // Nothing ticked removes every booking of the payment.
    sales::Zuordnung leer = liste(zah, false);
    // RE-2 lost its link in the booking before, so only RE-1 is left in the stored selection.
    ASSERT_EQ(leer.zeilen.size(), 1u);
    leer.ankreuzen(0, false);
    messages.answerMessage(frame::ResultOk);
    ASSERT_TRUE(buchen(zah, leer).gebucht);
    // Only rows not marked as deleted are counted, since removed bookings may remain in the table
    // with the mark set.
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM \"buchungen\" WHERE \"buc_nzahid\" = ? AND \"row_deleted\" = ") + db->falseLiteral(),
                         {zah})
                  .toInt(),
              0);
    EXPECT_EQ(field("zahlungen", "zah_naufid", "zah_nid", zah).toLongLong(), 0);
    EXPECT_EQ(amount("auftrag", "auf_nrestwert2", "auf_nid", rechnung), s("1190.00"));
}

// Fails the third booking row the booking writes.
class DritteBuchungScheitert : public db::CommitHook {
public:
    // Sees each row change before it is written. The counter comes last in the condition, so only
    // inserted or updated booking rows raise it, and the exception leaves the first two writes
    // already done.
    void beforeWrite(db::RowChange& change, db::CommitContext&) override {
        if (change.table->name == u"buchungen" &&
            (change.kind == db::RowChangeKind::Inserted || change.kind == db::RowChangeKind::Updated) && ++zahl == 3)
            throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Schreibfehler"));
    }
    int zahl = 0;
};

// The third write fails after two have gone through, so unchanged bookings, flags, links and
// amounts prove that the whole booking is undone together.
TEST_P(Buchung, AFailureHalfWayLeavesTheOldBookingsAndFlags) {
    const qint64 zweite = beleg(13, "RE-2", "1000");
    const qint64 dritte = beleg(13, "RE-3", "1000");
    // Three invoices of 1190.00 gross make 3570.00, so each gets one full booking row.
    const qint64 zah = gebuchteZahlung("3570.00");
    const QStringList vorher = buchungen(rechnung) + buchungen(zweite) + buchungen(dritte);
    ASSERT_EQ(vorher.size(), 3);

    sales::Zuordnung z = liste(zah, false);
    // With 3000.00 against 3570.00 in the list a difference message appears, which the queued
    // answer closes.
    z.betraege.betrag = *db::Decimal::parse(u"3000.00");
    // The hook goes into a session of its own, which is then passed straight to zahlungBuchen, so
    // the exception reaches the test.
    auto ses = session();
    DritteBuchungScheitert fehler;
    ses->pipeline().add(&fehler);
    messages.answerMessage(frame::ResultOk);
    // A day later, so that every booking row is written again and the third one fails.
    sales::Zahlungsdaten d{zah, kNachSkonto.addDays(1), kunde, s("Becker"), s("Überweisung")};
    EXPECT_THROW(sales::zahlungBuchen(*ses, z, d, einstellungen), db::DbError);
    // The pipeline was given a pointer to a local object that is destroyed before the session, so
    // the hook is taken out again first.
    ses->pipeline().remove(&fehler);
    // Shows that the exception came from the third booking row and not from something earlier.
    EXPECT_EQ(fehler.zahl, 3);
    EXPECT_EQ(buchungen(rechnung) + buchungen(zweite) + buchungen(dritte), vorher);
    for (qint64 id : {rechnung, zweite, dritte}) {
        EXPECT_TRUE(bezahlt(id));
        EXPECT_EQ(field("auftrag", "auf_nzahid", "auf_nid", id).toLongLong(), zah);
        EXPECT_EQ(amount("auftrag", "auf_nrestwert", "auf_nid", id), s("0.00"));
    }
}

// An unchanged row must not be written again. The row versions show it, because each write through
// the session raises them.
TEST_P(Buchung, RebookingTheSameWritesNothingAndLinksOutsideTheListAreDropped) {
    const qint64 zweite = beleg(13, "RE-2", "500");
    const qint64 zah = gebuchteZahlung("1785.00");
    const qint64 fremd = beleg(13, "RE-3", "100");
    sales::Zuordnung z = liste(zah, false);
    ASSERT_EQ(z.zeilen.size(), 2u);
    // Linked to the payment after its list was built: the booking does not keep the link.
    db->exec(s("UPDATE \"auftrag\" SET \"auf_nzahid\" = ? WHERE \"auf_nid\" = ?"), {zah, fremd});
    auto versionen = [&](const char* table, const char* key, qint64 id) { return field(table, "row_version", key, id).toLongLong(); };
    // The sum covers all booking rows of the payment, so a rewrite of any one of them changes it.
    auto buchungsVersion = [&] {
        return db->scalar(s("SELECT SUM(\"row_version\") FROM \"buchungen\" WHERE \"buc_nzahid\" = ?"), {zah}).toLongLong();
    };
    const qint64 historie = db->scalar(s("SELECT COUNT(*) FROM \"histuser\"")).toLongLong();
    // r3 is read after the direct UPDATE above, so the later + 1 measures only the write that
    // drops the link.
    const qint64 b = buchungsVersion(), r1 = versionen("auftrag", "auf_nid", rechnung), r2 = versionen("auftrag", "auf_nid", zweite),
                 r3 = versionen("auftrag", "auf_nid", fremd);
    const std::size_t gezeigt = messages.shown().size();
    ASSERT_TRUE(buchen(zah, z).gebucht);
    // No answer is queued because none is needed: the amount matches the ticked rows and both
    // invoices were paid before.
    EXPECT_EQ(messages.shown().size(), gezeigt);
    EXPECT_EQ(buchungsVersion(), b);
    EXPECT_EQ(versionen("auftrag", "auf_nid", rechnung), r1);
    EXPECT_EQ(versionen("auftrag", "auf_nid", zweite), r2);
    EXPECT_EQ(versionen("auftrag", "auf_nid", fremd), r3 + 1);
    EXPECT_EQ(field("auftrag", "auf_nzahid", "auf_nid", fremd).toLongLong(), 0);
    // The one new history entry goes with the only change made, the dropped link of RE-3.
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM \"histuser\"")).toLongLong(), historie + 1);
    EXPECT_EQ(buchungen(rechnung), QStringList{s("ZA 1000.00/1190.00")});
    EXPECT_EQ(buchungen(zweite), QStringList{s("ZA 500.00/595.00")});
    for (qint64 id : {rechnung, zweite}) {
        EXPECT_TRUE(bezahlt(id));
        EXPECT_EQ(field("auftrag", "auf_nzahid", "auf_nid", id).toLongLong(), zah);
        EXPECT_EQ(amount("auftrag", "auf_nrestwert2", "auf_nid", id), s("0.00"));
    }
}

TEST_P(Buchung, APaymentHandedToAccountingIsNotRebooked) {
    const qint64 zah = gebuchteZahlung("1190.00");
    // A time in zah_tgebucht marks the payment as handed over, and from then on the booking is
    // refused.
    db->exec(s("UPDATE \"zahlungen\" SET \"zah_tgebucht\" = ? WHERE \"zah_nid\" = ?"), {QDateTime(QDate(2026, 3, 31), QTime(18, 0)), zah});
    sales::Zuordnung z = liste(zah, false);
    // Without this change an accepted booking would leave the same rows and the checks below could
    // not tell it from a refusal.
    z.ankreuzen(0, false);
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(buchen(zah, z).gebucht);
    EXPECT_TRUE(messages.shownTexts().back().startsWith(s("Die Zahlung wurde bereits an die Finanzbuchhaltung übergeben.")));
    EXPECT_EQ(buchungen(rechnung), QStringList{s("ZA 1000.00/1190.00")});
    EXPECT_TRUE(bezahlt(rechnung));
}

// The second booking works from a list that does not know the first payment. The invoice still
// ends up paid, so the rest must come from the bookings in the database and not from the list.
TEST_P(Buchung, TwoWorkstationsBookTwoPaymentsOnOneInvoice) {
    auto zweiterPlatz = connect();
    const qint64 erste = zahlung("500.00", kNachSkonto);
    const qint64 zweite = zahlung("690.00", kNachSkonto);
    // Both lists are built before either payment is booked.
    sales::Zuordnung a = liste(erste, true, QString::number(rechnung));
    sales::Zuordnung b = liste(zweite, true, QString::number(rechnung));
    // 500.00 against 1190.00 is a negative difference; the rest is far above ten cents, so the
    // question follows and is answered with No.
    messages.answerMessage(frame::ResultOk);  // negative difference
    messages.answerMessage(frame::ResultNo);  // not paid
    ASSERT_TRUE(buchen(erste, a).gebucht);
    messages.answerMessage(frame::ResultOk);  // negative difference, as its list was built
    messages.answerMessage(frame::ResultOk);  // paid
    ASSERT_TRUE(buchen(zweite, b, zweiterPlatz.get()).gebucht);
    // 500.00 / 1.19 is 420.17 and 690.00 / 1.19 is 579.83, together exactly 1000.00 net, so no
    // cent is left over from rounding.
    EXPECT_EQ(buchungen(rechnung), (QStringList{s("ZA 420.17/500.00"), s("ZA 579.83/690.00")}));
    EXPECT_TRUE(bezahlt(rechnung));
    EXPECT_EQ(amount("auftrag", "auf_nrestwert2", "auf_nid", rechnung), s("0.00"));
    // An invoice holds one payment link only, and the later booking takes it over.
    EXPECT_EQ(field("auftrag", "auf_nzahid", "auf_nid", rechnung).toLongLong(), zweite);
    // The first payment reopened sees the second one as paid by others.
    sales::Zuordnung c = liste(erste, false);
    // The invoice is found although its link now points to the second payment, so the stored
    // selection cannot rest on that link alone.
    ASSERT_EQ(c.zeilen.size(), 1u);
    EXPECT_EQ(t(c.zeilen[0].bereitsGezahlt), s("690.00"));
    // 1190.00 less the 690.00 of the other payment leaves 500.00 for this one.
    EXPECT_EQ(t(c.zeilen[0].betragbrutto), s("500.00"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Buchung, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
