// Checks with their journal, the check task's deadline, the credit-note set-off with its
// purpose lines, the payment sums and the paid date, on both engines.
#include "tests/purchase/invoices/InvoiceTenant.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/Cursor.h"
#include "purchase/invoices/Eingangsrechnung.h"
#include "purchase/invoices/Rechnungspruefungen.h"

namespace mivo::test {
namespace {

using purchase::invoices::Eingangsrechnung;

// feld reads the row held by the session behind r, so it shows edits before they are saved; wert
// shows what is stored.
class VerrechnungTest : public InvoiceTest {
protected:
    QVariant feld(Eingangsrechnung& r, const char* name) { return r.rg().value(s(name)).toVariant(); }
    void TearDown() override {
        // The handler a test registers refers to locals of its body, so it has to be replaced
        // before the next test could trigger it.
        nav::registerSubsystem(s("wvl"), {});
        InvoiceTest::TearDown();
    }
};

TEST_P(VerrechnungTest, TickUntickTickLeavesThreeJournalRowsNewestFirst) {
    const qint64 rg = rechnung(lieferant("Stahl AG"), "R-1");
    auto session = sitzung(rg);
    Eingangsrechnung r(*session);
    // A row of someone no longer known is left out of the tooltip.
    insert("journal", "jou_nid", {{s("jou_nergid"), rg}, {s("jou_nstatus"), 321}, {s("jou_nuser"), 999}, {s("jou_mbem"), s("fremd")}});
    // Ticking writes the user's id into the row and a journal row with status 321 for step 1, or
    // 322 for step 2. Unticking sets the id back to 0 but adds a journal row as well, so three
    // clicks leave three rows.
    r.pruefungGesetzt(1, true);
    EXPECT_EQ(feld(r, "erg_nperidp1").toLongLong(), ich);
    r.pruefungGesetzt(1, false);
    EXPECT_EQ(feld(r, "erg_nperidp1").toLongLong(), 0);
    r.pruefungGesetzt(1, true);
    r.pruefungGesetzt(2, true);
    session->revertAll();  // the journal rows stay when the form is cancelled
    // The condition on the user leaves out the row of user 999 inserted above.
    EXPECT_EQ(anzahl("journal", s("jou_nergid = ? AND jou_nstatus = 321 AND jou_nuser = ?"), {rg, ich}), 3);
    EXPECT_EQ(anzahl("journal", s("jou_nergid = ? AND jou_nstatus = 322"), {rg}), 1);
    // Each line ends with a carriage return, so the split yields an empty last part, which
    // SkipEmptyParts drops.
    const QStringList zeilen = r.tooltip(1).split(QLatin1Char('\r'), Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 3);
    // Newest first, the lines read set, removed, set; only the middle one differs.
    for (int i = 0; i < 3; ++i) {
        const QString erwartet = i == 1 ? s("Haken entfernt von pruefer am ") : s("Haken gesetzt von pruefer am ");
        EXPECT_TRUE(zeilen[i].startsWith(erwartet)) << zeilen[i].toStdString();
        // The date takes 10 characters, the blank 1 and the time 8, together 19.
        EXPECT_EQ(zeilen[i].size(), erwartet.size() + 19) << "dd.mm.yyyy hh:mm:ss";
    }
    EXPECT_TRUE(r.tooltip(1).endsWith(QLatin1Char('\r')));
    r.freigabeGesetzt(true);
    EXPECT_EQ(feld(r, "erg_nperid").toLongLong(), ich);
    r.freigabeGesetzt(false);
    EXPECT_EQ(feld(r, "erg_nperid").toLongLong(), 0);
}

TEST_P(VerrechnungTest, TheCheckTaskIsDueTwoWorkingDaysBeforeStepOne) {
    // 6 March 2026 is a Friday, so with the weekend after it three days in a row do not count as
    // working days.
    insert("feiertag", "fei_nid", {{s("fei_ddate"), QDate(2026, 3, 6)}, {s("fei_cbez"), s("Brückentag")}});
    QVariantMap erhalten;
    // Stands in for the task subsystem: it keeps the arguments for the checks below and reports
    // success, on which aufgabeErstellen depends for its own result.
    nav::registerSubsystem(s("wvl"), [&](const QVariantMap& args, QVariantMap&) {
        erhalten = args;
        return true;
    });
    struct Fall {
        const char* name;
        QDate eingang;
        int tage1;
        const char* betreff;
    };
    // First case: the base is Wednesday 4 March, two working days back is Monday 2 March. Second
    // case: 2 March plus 7 days is Monday 9 March; going back, the 8th and 7th are weekend and the
    // 6th is the holiday, so the 5th and 4th are the two working days.
    for (const Fall& f : std::vector<Fall>{{"without cash-discount days the base date itself", QDate(2026, 3, 4), 0,
                                            "Eingangsrechnung bitte prüfen bis 02.03.2026"},
                                           {"over a weekend and a holiday", QDate(2026, 3, 2), 7,
                                            "Eingangsrechnung bitte prüfen bis 04.03.2026"}}) {
        SCOPED_TRACE(f.name);
        const qint64 rg = rechnung(lieferant("Stahl AG"), "R-1", {{s("erg_ddatum2"), f.eingang}, {s("erg_nskt1"), f.tage1}});
        auto session = sitzung(rg);
        Eingangsrechnung r(*session);
        ASSERT_TRUE(r.aufgabeErstellen(ich, false));
        EXPECT_EQ(erhalten.value(s("titel")).toString(), s(f.betreff));
        EXPECT_EQ(erhalten.value(s("typ")).toInt(), 3);
        EXPECT_EQ(erhalten.value(s("perid")).toLongLong(), ich);
        EXPECT_EQ(erhalten.value(s("id")).toLongLong(), rg);
        EXPECT_FALSE(erhalten.value(s("lcheck")).toBool());
    }
}

TEST_P(VerrechnungTest, ACreditNoteOfEqualGrossLeavesNothingOpenAndOffersPaid) {
    const qint64 lief = lieferant("Stahl AG");
    // erg_nart 1 makes the record a credit note; rows written without it count as invoices.
    const qint64 gs = rechnung(lief, "G-1", {{s("erg_nart"), 1}, {s("erg_nrgbrutto"), 1190}});
    const qint64 rg = rechnung(lief, "R-1", {{s("erg_nrgbrutto"), 1190}, {s("erg_nrgnetto"), 1000}, {s("erg_dbdatum"), QDate(2026, 3, 1)},
                                             {s("erg_nskonto1"), 2}});
    auto session = sitzung(rg);
    Eingangsrechnung r(*session);
    QList<qint64> angeboten;
    for (const auto& w : r.gutschriftenListe())
        angeboten << w.id;
    EXPECT_EQ(angeboten, (QList<qint64>{0, gs})) << "one empty entry, then the unpaid credit note";
    // The invoice points to the credit note chosen in its list. Setting the field alone changes no
    // totals; refreshtotal then computes 1190 - 1190 = 0 open.
    r.rg().setValue(s("erg_nergid"), gs);
    r.refreshtotal();
    EXPECT_EQ(feld(r, "erg_ngutschrift").toDouble(), 1190.0);
    EXPECT_EQ(feld(r, "erg_noffen").toDouble(), 0.0);
    EXPECT_EQ(feld(r, "erg_nskb1").toDouble(), 0.0) << "nothing left to take a discount on";
    EXPECT_EQ(feld(r, "erg_cverwend4").toString().trimmed(), s("./.GS G-1"));
    frame::ScriptedMessageService m;
    // The answers are used in the order the dialogs appear: Yes for the question, Ok for the
    // notice about the credit note.
    m.answerMessage(frame::ResultYes);
    m.answerMessage(frame::ResultOk);
    ASSERT_TRUE(r.speichernPruefen());
    EXPECT_EQ(m.shownTexts(), (QStringList{s("Auf bezahlt setzen?"), s("Gutschrift wird als bezahlt gekennzeichnet")}));
    EXPECT_EQ(feld(r, "erg_dbezahlt").toDate(), QDate::currentDate());
    // speichernPruefen has set the paid date only in the session; this commit stores it, together
    // with the one on the credit note.
    ASSERT_TRUE(session->commitAll().ok);
    EXPECT_EQ(wert("eingangsrg", "erg_nid", gs, "erg_dbezahlt").toDate(), QDate::currentDate()) << "the credit note is marked paid with the save";

    // Paid now, it is offered to no other invoice, but stays on the one that chose it.
    const qint64 zweite = rechnung(lief, "R-2", {{s("erg_nrgbrutto"), 100}});
    auto andere = sitzung(zweite);
    Eingangsrechnung r2(*andere);
    // Just the empty entry is left for the second invoice of the same supplier.
    EXPECT_EQ(r2.gutschriftenListe().size(), 1u);
    const auto liste = r.gutschriftenListe();
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[1].betrag, d("1190"));
}

TEST_P(VerrechnungTest, TwoCreditNotesFromTheListAndTheDialogBothEnterTheSetOff) {
    const qint64 lief = lieferant("Stahl AG");
    // G-2 is stored before G-1, so the order "G-1,G-2" expected below cannot simply be the order
    // of insertion.
    const qint64 g2 = rechnung(lief, "G-2", {{s("erg_nart"), 1}, {s("erg_nrgbrutto"), 50}});
    const qint64 g1 = rechnung(lief, "G-1", {{s("erg_nart"), 1}, {s("erg_nrgbrutto"), 119}});
    const qint64 fremd = rechnung(lieferant("Andere GmbH"), "G-9", {{s("erg_nart"), 1}, {s("erg_nrgbrutto"), 10}});
    const qint64 rg = rechnung(lief, "R-1", {{s("erg_nrgbrutto"), 1190}});
    auto session = sitzung(rg);
    Eingangsrechnung r(*session);
    auto belege = purchase::invoices::weitereBelege(db(), lief, rg);
    ASSERT_EQ(belege.size(), 2u) << "only the supplier's records";
    // Only G-2 is ticked here; G-1 enters further down through the invoice's own field.
    for (auto& b : belege)
        b.verrechnet = b.id == g2;
    // Writes the ticks to the database at once: wert finds the link without a commitAll.
    purchase::invoices::weitereBelegeSpeichern(*session, rg, belege);
    EXPECT_EQ(wert("eingangsrg", "erg_nid", g2, "erg_nergid2").toLongLong(), rg);
    EXPECT_EQ(wert("eingangsrg", "erg_nid", fremd, "erg_nergid2").toLongLong(), 0);
    // The two links run in opposite directions. The invoice's erg_nergid names the credit note
    // from the list, while erg_nergid2 on a credit note from the dialog names the invoice.
    // gutschriften has to gather both.
    r.rg().setValue(s("erg_nergid"), g1);
    r.gutschriften();
    // 119 from the list and 50 from the dialog make 169, and 1190 - 169 leaves 1021 open.
    EXPECT_EQ(feld(r, "erg_ngutschrift").toDouble(), 169.0);
    EXPECT_EQ(feld(r, "erg_noffen").toDouble(), 1021.0);
    EXPECT_EQ(feld(r, "erg_cverwend1").toString().trimmed(), s("Rg-Nr.R-1"));
    EXPECT_EQ(feld(r, "erg_cverwend4").toString().trimmed(), s("./.GS G-1,G-2"));
    // Lines kept by hand are not rewritten; unticking in the dialog takes the record out.
    r.rg().setValue(s("erg_lman"), true);
    for (auto& b : belege)
        b.verrechnet = false;
    purchase::invoices::weitereBelegeSpeichern(*session, rg, belege);
    r.gutschriften();
    // The amount falls back to G-1's 119 while the purpose line still names both: erg_lman
    // protects the text, not the sums.
    EXPECT_EQ(feld(r, "erg_ngutschrift").toDouble(), 119.0);
    EXPECT_EQ(feld(r, "erg_cverwend4").toString().trimmed(), s("./.GS G-1,G-2"));
}

TEST_P(VerrechnungTest, PaymentSumsOpenAmountAndClearingThePaidDate) {
    const qint64 lief = lieferant("Stahl AG");
    const qint64 rg = rechnung(lief, "R-1", {{s("erg_nrgbrutto"), 1190}, {s("erg_nskonto1"), 3}, {s("erg_dbezahlt"), QDate(2026, 3, 1)}});
    // The three kinds end up in different sums: AZ in gezahlt, SK in skonto and RK in the
    // deduction from kuerzung. All of them count gross.
    buchung(rg, "AZ", "420.17", "500");
    buchung(rg, "SK", "10", "11.90");
    buchung(rg, "RK", "100", "119");
    auto session = sitzung(rg);
    Eingangsrechnung r(*session);
    r.refreshtotal();
    EXPECT_EQ(r.zahlungen().gezahlt, d("500"));
    EXPECT_EQ(r.zahlungen().skonto, d("11.90"));
    EXPECT_EQ(r.kuerzung(), d("119"));
    // 1190 - 500 - 11.90 - 119 = 559.10.
    EXPECT_EQ(feld(r, "erg_noffen").toDouble(), 559.10);
    EXPECT_EQ(feld(r, "erg_nskb1").toDouble(), 32.13) << "3 % of the gross less the deduction";
    EXPECT_EQ(r.zuZahlen(1), d("1038.87"));
    EXPECT_EQ(r.zuZahlen(0), d("1071"));
    {
        // Each step has a message service of its own, so shownTexts holds only that step's
        // dialogs.
        frame::ScriptedMessageService m;
        m.answerMessage(frame::ResultNo);
        r.rg().setValue(s("erg_dbezahlt"), QDate());
        r.bezahltGeleert();
        EXPECT_EQ(m.shownTexts(), QStringList{s("Möchten Sie die dazugehörigen Buchungen auch löschen?")});
        EXPECT_EQ(anzahl("buchungen", s("buc_nergid = ?"), {rg}), 3);
    }
    {
        frame::ScriptedMessageService m;
        m.answerMessage(frame::ResultYes);
        r.bezahltGeleert();
        EXPECT_EQ(anzahl("buchungen", s("buc_nergid = ?"), {rg}), 0) << "every booking, of every kind, at once";
        // No refreshtotal is called in between: bezahltGeleert recomputes the open amount itself
        // after deleting, and without the deduction it is the full gross again.
        EXPECT_EQ(feld(r, "erg_noffen").toDouble(), 1190.0);
    }
    frame::ScriptedMessageService m;
    r.bezahltGeleert();
    EXPECT_TRUE(m.shownTexts().isEmpty()) << "without bookings nothing is asked";
}

INSTANTIATE_TEST_SUITE_P(Engines, VerrechnungTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
