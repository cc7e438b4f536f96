// The invoice check as the program registers it, on a new tenant: the toolbar's members on the
// purchase lists, a check of two marked orders opened as the toolbar opens it, stored, resumed
// from one of them, and finished into an incoming invoice that opens in its form.
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Value.h"
#include "purchase/invoicecheck/forms/RechnungspruefungForm.h"
#include "purchase/invoices/forms/EingangsrgForm.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/OffeneFenster.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseButton.h"
#include "navigator/services/EntryToolbar.h"
#include "navigator/services/ToolbarModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

using purchase::invoicecheck::forms::RechnungspruefungForm;
using purchase::invoices::EingangsrgForm;

// The literals here hold umlauts, as in "Prüfung", so they are decoded as UTF-8 before they are
// compared with form texts or written to the database.
QString s(const char* t) { return QString::fromUtf8(t); }

// Every order the tests make shares the one tax rate of 19 % and the one supplier set up here. The
// tests talk to the forms through their public widgets and then look at the tables for what was
// stored.
class InvoiceCheckCallers : public ProgramTenant {
protected:
    // The base set-up runs first, since the rows below go in through `db`. Their ids are kept
    // because `bestellung` links its orders to them.
    void SetUp() override {
        ProgramTenant::SetUp();
        satz = insertKeyedRow(*db, s("umsatzsteuer"), s("ums_nid"),
                              {{s("ums_nsatz"), 19}, {s("ums_nart"), 1}, {s("ums_nguel"), QDate(2000, 1, 1)}, {s("ums_cbez"), s("19 %")}});
        lieferant = insertKeyedRow(*db, s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("STAHL")}, {s("adr_ckred"), s("70001")}});
        ordner = insertKeyedRow(*db, s("kategorien"), s("kat_nid"), {{s("kat_ntyp"), 32}, {s("kat_ctext"), s("Prüfung")}, {s("kat_ckey"), s("ERP")}});
        // The current folder is known to the program by its name, which has to equal the
        // `kat_ctext` inserted above. The finished invoice is later expected in `katzuordnung`
        // under exactly this folder's id.
        frame::appContext().nav.akt_ckategorie = s("Prüfung");
    }
    // Forms can still be open here: the screenshot test leaves its form standing, and a failed
    // ASSERT leaves a test halfway. They are closed before the base class tears down the tenant
    // they work on.
    void TearDown() override {
        alleSchliessen<RechnungspruefungForm>();
        alleSchliessen<EingangsrgForm>();
        frame::appContext().nav.akt_ckategorie.clear();
        ProgramTenant::TearDown();
    }
    // Stores one order with a single position "001" and returns the order's id; the position's id
    // goes out through `position`, which must not be null. The quantity is written to both
    // quantity columns and the price to both price columns, so a new order starts with no
    // difference between them.
    qint64 bestellung(const char* nummer, const char* menge, const char* preis, qint64* position) {
        const qint64 b = insertKeyedRow(*db, s("bestell"), s("bes_nid"),
                                        {{s("bes_nstatus"), 0}, {s("bes_nadrid"), lieferant}, {s("bes_nextid"), s(nummer)}, {s("bes_nust"), satz}});
        *position = insertKeyedRow(*db, s("bestelldetails"), s("bdt_nid"),
                                   {{s("bdt_nbesid"), b}, {s("bdt_npos"), s("001")}, {s("bdt_nmenge"), s(menge)}, {s("bdt_nmenge2"), s(menge)},
                                    {s("bdt_npreiso"), s(preis)}, {s("bdt_npreis"), s(preis)}, {s("bdt_mpos"), s("Rohr 40x40")}});
        return b;
    }
    QVariant wert(const char* sql, const QVariantList& params = {}) { return db->scalar(s(sql), params); }
    qint64 satz = 0, lieferant = 0, ordner = 0;
};

// The rules are called directly with a context built by hand, so no window, list or login takes
// part.
TEST_P(InvoiceCheckCallers, TheToolbarShowsTheChecksOnPurchaseListsWithTheirRights) {
    // A member shows only where the list type and the right both fit. "Basebutton6" with right 33
    // shows on 12 and 3012 but not on 2012, and "Basebutton24" with right 35 does the reverse for
    // 2012 and 12. The rows with `recht` 0 are a user who lacks the right on a list that would
    // otherwise fit.
    const struct {
        const char* member;
        int typ, recht;
        bool sichtbar;
    } faelle[] = {{"Basebutton6", 12, 33, true},  {"Basebutton6", 3012, 33, true}, {"Basebutton6", 2012, 33, false},
                  {"Basebutton6", 12, 0, false},  {"Basebutton24", 2012, 35, true}, {"Basebutton24", 12, 35, false},
                  {"Basebutton24", 2012, 0, false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.member) + " " + std::to_string(f.typ));
        navigator::ToolbarMember m;
        m.name = s(f.member);
        // Only the name is filled in beforehand, so the rule must have been found by name. The
        // ASSERT comes before the call of the rule further down.
        navigator::completeEntryMember(m);
        ASSERT_TRUE(m.rule);
        navigator::ToolbarContext c;
        c.akt_typ = f.typ;
        // Grants exactly the one right of the case, so a rule that asks for a different number is
        // refused and the case fails.
        c.right = [&f](int r) { return r == f.recht; };
        EXPECT_EQ(m.rule(c), f.sichtbar);
        // Checked for hidden cases too: the flag belongs to the member and does not depend on what
        // the rule answers.
        EXPECT_TRUE(m.lAlwaysEnabled);
    }
}

// Runs in two blocks that share nothing but the database: the first stores a half-done check, the
// second has to find it again from the stored rows. Each block has its own message service, so the
// texts of one cannot satisfy the other.
TEST_P(InvoiceCheckCallers, TwoMarkedOrdersCheckedStoredResumedAndFinishedIntoAnInvoice) {
    qint64 p1 = 0, p2 = 0;
    // The orders are worth 10 x 12.50 = 125.00 and 4 x 30 = 120.00 net; the sums expected further
    // down follow from these figures.
    const qint64 b1 = bestellung("5001", "10", "12.50", &p1);
    const qint64 b2 = bestellung("5002", "4", "30", &p2);
    {
        frame::ScriptedMessageService m;
        // As the toolbar opens it for two marked rows: id 0 and the marked ids.
        ASSERT_TRUE(nav::openEntryForm({s("rechnungspruefung"), {qint64(0), QVariantList{b1, b2}}, false, false}));
        RechnungspruefungForm* f = offen<RechnungspruefungForm>();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->ueberschrift->text(), s("Rechnungsprüfung 5001, 5002"));
        EXPECT_EQ(f->nummerLabel->text(), s("Rechnung-Nr."));
        ASSERT_EQ(f->grid->rowCount(), 2);
        EXPECT_FALSE(f->grid->isColumnHidden(RechnungspruefungForm::kRabatt2)) << "several documents";
        // Ticking a row fills its quantity and total at once, without an event loop in between: 10
        // x 12,50 gives 125,00. The sum of the ticked rows is the same 125,00, because the second
        // row is not ticked yet.
        f->grid->item(0, RechnungspruefungForm::kGeprueft)->setCheckState(Qt::Checked);
        EXPECT_EQ(f->grid->item(0, RechnungspruefungForm::kMenge)->text(), s("10,000"));
        EXPECT_EQ(f->grid->item(0, RechnungspruefungForm::kGesamtpreis)->text(), s("125,00"));
        EXPECT_EQ(f->summeAusgewaehlt->text(), s("125,00"));
        // The second tick is set before storing, as the resumed check must show both rows ticked.
        f->grid->item(1, RechnungspruefungForm::kGeprueft)->setCheckState(Qt::Checked);
        tippen(f->nummer, s("ST-900"));
        f->speichern->click();
        EXPECT_TRUE(m.shownTexts().join(u'|').contains(s("Die Rechnungsprüfung wurde mit den bisherigen Änderungen gespeichert!")));
        // Cancelling after the store only closes the form. The events are processed first so that
        // the closing is through before an open form is looked for.
        f->cancelButton()->click();
        QApplication::processEvents();
        EXPECT_EQ(offen<RechnungspruefungForm>(), nullptr);
    }
    // A stored check must not count as an invoice yet; the row with `erg_nart` 0 appears only
    // after the second block.
    EXPECT_EQ(wert("SELECT COUNT(*) FROM eingangsrg WHERE erg_nart IN (0, 1)").toInt(), 0);
    {
        frame::ScriptedMessageService m;
        // The answer has to be queued before the form is opened, because the question whether to
        // load the earlier changes comes up during the opening.
        m.answerMessage(frame::ResultYes);
        // Resumed from the second order alone, as the purchase form's "Rg-prüfung" opens it.
        ASSERT_TRUE(nav::openEntryForm({s("rechnungspruefung"), {b2}, false, false}));
        RechnungspruefungForm* f = offen<RechnungspruefungForm>();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(m.shownTexts().contains(s("Die Rechnungsprüfung wurde schon einmal begonnen!\rSollen die bisherigen Änderungen geladen werden?")));
        // Only `b2` was passed, so the first order's row can come only from the stored check.
        ASSERT_EQ(f->grid->rowCount(), 2) << "both orders back";
        EXPECT_EQ(f->nummer->text(), s("ST-900"));
        // The order of the rows is not taken for granted: the second order's row is found by its
        // caption, order number and position joined as "5002/001". If none matches, -1 stays and
        // the ASSERT stops before the index is used.
        int zweite = -1;
        for (int r = 0; r < 2; ++r) {
            EXPECT_EQ(f->grid->item(r, RechnungspruefungForm::kGeprueft)->checkState(), Qt::Checked);
            if (f->grid->item(r, RechnungspruefungForm::kPos)->text() == s("5002/001"))
                zweite = r;
        }
        ASSERT_GE(zweite, 0);
        // The new price makes the second row 4 x 31,5 = 126,00. With the first row's 125,00 the
        // net is 251,00, and 19 % on top gives 251,00 x 1,19 = 298,69.
        f->grid->item(zweite, RechnungspruefungForm::kPreis)->setText(s("31,5"));
        EXPECT_EQ(f->netto2->text(), s("251,00"));
        EXPECT_EQ(f->brutto->text(), s("298,69"));
        tippen(f->datum, s("01.12.2026"));
        // With this ticked the form opens the new invoice after it has finished; the last two
        // checks of the test rely on it.
        f->oeffnen->setChecked(true);
        // The form closes only if the check could be finished. When it stays open, the messages it
        // showed are printed as the reason.
        f->okButton()->click();
        QApplication::processEvents();
        EXPECT_EQ(offen<RechnungspruefungForm>(), nullptr) << m.shownTexts().join(u'|').toStdString();
    }
    // With no matching row the empty value converts to 0, which the ASSERT catches before the id
    // is used in the queries below.
    const qint64 erg = wert("SELECT erg_nid FROM eingangsrg WHERE erg_nart = 0").toLongLong();
    ASSERT_NE(erg, 0);
    EXPECT_EQ(wert("SELECT erg_crgnr FROM eingangsrg WHERE erg_nid = ?", {erg}).toString().trimmed(), s("ST-900"));
    // Both order positions must have become material rows that still point to their position, and
    // both orders must be linked to the one invoice.
    EXPECT_EQ(wert("SELECT COUNT(*) FROM materf WHERE maf_nergid = ? AND maf_nbdtid > 0", {erg}).toInt(), 2);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM eingangsrg_bestell WHERE ebe_nergid = ?", {erg}).toInt(), 2);
    // The price changed in the check is also written back to the order position, which was created
    // with 30.
    EXPECT_EQ(db::fromVariant(wert("SELECT bdt_npreiso FROM bestelldetails WHERE bdt_nid = ?", {p2})).toDecimal(), *db::Decimal::parse(u"31.5"));
    EXPECT_EQ(wert("SELECT COUNT(*) FROM katzuordnung WHERE akt_nzuord = ? AND akt_nkatid = ?", {erg, ordner}).toInt(), 1);
    EingangsrgForm* rechnung = offen<EingangsrgForm>();
    ASSERT_NE(rechnung, nullptr) << "the invoice opens in its form on request";
    EXPECT_EQ(rechnung->rechnungsId(), erg);
}

// A picture of the form with rows (MIVO_SHOT_RECHNUNGSPRUEFUNG names the file; under Xvfb).
TEST_P(InvoiceCheckCallers, Screenshot) {
    // Runs only when the variable names a file, and only on SQLite, so the other engines do not
    // overwrite the same picture.
    const QString datei = qEnvironmentVariable("MIVO_SHOT_RECHNUNGSPRUEFUNG");
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    frame::ScriptedMessageService m;
    qint64 p1 = 0, p2 = 0;
    const qint64 b1 = bestellung("5101", "120", "4.35", &p1);
    const qint64 b2 = bestellung("5102", "12000", "118.40", &p2);
    // The address is one text with carriage returns between its lines, which lets the picture show
    // a supplier block of several lines.
    db->exec(s("UPDATE bestell SET bes_mans = 'Stahlhandel Muster GmbH\rIndustriestr. 4\r12345 Musterstadt', bes_nfracht = 45 WHERE bes_nid IN (?, ?)"), {b1, b2});
    db->exec(s("UPDATE bestelldetails SET bdt_nmenge2 = 80, bdt_nueber = 40, bdt_cabmess = '40 x 40 x 3', bdt_cwerks = 'S235JR' WHERE bdt_nid = ?"), {p1});
    ASSERT_TRUE(nav::openEntryForm({s("rechnungspruefung"), {qint64(0), QVariantList{b1, b2}}, false, false}));
    RechnungspruefungForm* f = offen<RechnungspruefungForm>();
    ASSERT_NE(f, nullptr);
    f->grid->item(0, RechnungspruefungForm::kGeprueft)->setCheckState(Qt::Checked);
    f->grid->item(1, RechnungspruefungForm::kGeprueft)->setCheckState(Qt::Checked);
    tippen(f->nummer, s("ST-4711"));
    f->resize(1580, 940);
    f->move(0, 0);
    // Layout and painting can post further events, so one round may not be enough before the form
    // is grabbed.
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    // Qt takes the image format from the file name's ending; an unknown ending or a path that
    // cannot be written fails the test here.
    ASSERT_TRUE(f->grab().save(datei));
}

// Each test runs once per database engine, with the engine in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, InvoiceCheckCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
