// The incoming invoice form as the program registers it, on a new tenant: the nodes 32 and
// 1032 open a new invoice and a new credit note, each entered, checked, saved and opened
// again; the purchase document's invoice page and the address history open the stored
// invoice; the menu bar's entry opens the form.
#include "app/LookupServices.h"
#include "app/ProgramRegistration.h"
#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/core/SessionOptions.h"
#include "frame/core/TenantDatabase.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/menu/MenuTable.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/MenuBaum.h"
#include "masters/AdressHistorie.h"
#include "masters/forms/AdrHistorie.h"
#include "masters/forms/AdresseForm.h"
#include "masters/forms/AdressSeitenrahmen.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "purchase/forms/BestellForm.h"
#include "purchase/invoices/Rechnungsdienste.h"
#include "purchase/invoices/forms/EingangsrgForm.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "navigator/services/StartForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

using purchase::invoices::EingangsrgForm;

// Drives the incoming invoice form through its different entry points and compares what it shows
// with what the tables hold. The fixture seeds one tax rate and one supplier for the tests to
// share, and rechnung() stores an invoice that refers to both. Forms are found by searching the
// visible top-level windows, so a leftover form could be mistaken for the next one; that is why
// alleSchliessen() runs between cases and in TearDown(). Where opening blocks until the form
// closes, modal() does the checking from a timer.
QString s(const char* t) { return QString::fromUtf8(t); }

// Returns the first visible invoice form, or null if there is none. A form that was closed but not
// yet deleted is hidden and therefore passed over, which lets a test reopen an invoice without
// finding the old window.
EingangsrgForm* offeneRechnung() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<EingangsrgForm*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

template <class Form>
void alleSchliessen() {
    // Deleting one window can take others with it: each is looked at once it is still there.
    QList<QPointer<QWidget>> fenster;
    for (QWidget* w : QApplication::topLevelWidgets())
        fenster << w;
    // A QPointer becomes null when its widget is destroyed, so a window that went down with an
    // earlier one is skipped instead of deleted twice. Hidden forms are deleted too, unlike in
    // offeneRechnung(), which looks at visible ones only.
    for (const QPointer<QWidget>& w : fenster)
        if (w && qobject_cast<Form*>(w.data()))
            delete w.data();
}

class IncomingInvoiceCallers : public ProgramTenant {
protected:
    // The base class goes first because the lines after it already use db. The keys kept in satz
    // and lieferant are what rechnung() writes into each invoice.
    void SetUp() override {
        ProgramTenant::SetUp();
        app::registerLookupServices(*db, s(MIVO_SOURCE_DIR "/menu/menubaum.csv"), nullptr);
        satz = insertKeyedRow(*db, s("umsatzsteuer"), s("ums_nid"),
                              {{s("ums_nsatz"), 19}, {s("ums_nart"), 1}, {s("ums_nguel"), QDate(2000, 1, 1)}, {s("ums_cbez"), s("19 %")}});
        // The first test types 70001 into the form's creditor box to pick this supplier.
        lieferant = insertKeyedRow(*db, s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("STAHL")}, {s("adr_ckred"), s("70001")}});
    }
    // The forms are deleted before the base class tears down, so none of these three types is
    // still alive when that runs.
    void TearDown() override {
        alleSchliessen<EingangsrgForm>();
        alleSchliessen<purchase::forms::BestellForm>();
        alleSchliessen<masters::AdresseForm>();
        ProgramTenant::TearDown();
    }
    // Stores an invoice straight in the table, bypassing the form, and returns its key. The four
    // fields set here overwrite the same keys in `mehr`, so a caller can add columns but cannot
    // change the supplier, number, tax rate or date.
    qint64 rechnung(const char* nummer, QVariantMap mehr = {}) {
        mehr[s("erg_nadrid")] = lieferant;
        mehr[s("erg_crgnr")] = s(nummer);
        mehr[s("erg_nust")] = satz;
        mehr[s("erg_ddatum")] = QDate::currentDate();
        return insertKeyedRow(*db, s("eingangsrg"), s("erg_nid"), mehr);
    }
    // Runs `oeffnen`, which opens the form modally, and hands the open form to `pruefen`
    // before closing it.
    void modal(const std::function<void()>& oeffnen, const std::function<void(EingangsrgForm&)>& pruefen) {
        bool gesehen = false;
        QTimer uhr;
        uhr.setInterval(20);
        // Polls for the form, since the code after oeffnen() cannot run while the form is open.
        // The flag is set before pruefen() is called: if the check itself processes events, the
        // next tick must not start it again.
        QObject::connect(&uhr, &QTimer::timeout, [&] {
            if (EingangsrgForm* f = offeneRechnung(); f && !gesehen) {
                gesehen = true;
                pruefen(*f);
                // Closing the form ends the modal wait and lets oeffnen() return.
                f->cancelClick();
            }
        });
        // The timer has to run before oeffnen() is called, because that call blocks.
        uhr.start();
        oeffnen();
        uhr.stop();
        EXPECT_TRUE(gesehen) << "the form did not open";
    }
    qint64 satz = 0, lieferant = 0;
};

// Each case goes through the full cycle: open by node, type, tick the check, save, read the row,
// reopen by key. The two cases differ in node, key, title and the erg_nart value expected in the
// table.
TEST_P(IncomingInvoiceCallers, TheNodesOpenANewInvoiceAndCreditNoteEnteredCheckedSavedAndReopened) {
    const auto registry = nav::readMenuBaum(s(MIVO_SOURCE_DIR "/menu/menubaum.csv")).rows;
    struct Fall {
        int typ;
        const char* key;
        const char* titel;
        int art;
    };
    for (const Fall& fall : {Fall{32, "ERG", "Eingangsrechnung", 0}, Fall{1032, "EGS", "Eingangsgutschrift", 1}}) {
        SCOPED_TRACE(fall.titel);
        const nav::MenuBaumRow* row = nav::findType(registry, fall.typ);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->parent, s("EINKAUF"));
        frame::ScriptedMessageService m;
        navigator::StartFormContext ctx;
        ctx.db = db.get();
        ctx.registry = &registry;
        ctx.akt_typ = fall.typ;
        ctx.akt_key = s(fall.key);
        ctx.nuser = 1;
        ctx.berechtigung = [](const QString&, int) { return true; };
        // Passing 0 opens a new document; the later call with the stored id reopens that one
        // through the same context.
        ASSERT_TRUE(navigator::startform(ctx, 0, false).opened);
        EingangsrgForm* f = offeneRechnung();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), s(fall.titel));
        // Read before saving, as the new form already has its key; the queries below and the
        // reopening rely on it.
        const qint64 id = f->rechnungsId();
        tippen(f->kreditor, s("70001"));
        for (auto [feld, text] : {std::pair{"erg_crgnr", fall.art == 0 ? "R-100" : "G-100"}, std::pair{"erg_ddatum", "02.03.2026"},
                                  std::pair{"erg_nrgnetto2", "200"}}) {
            ui::BaseTextBox* box = f->boxen.value(s(feld));
            tippen(box, s(text));
            // Typing into the next box moves on without complaint, so a rejected value is caught
            // here, with the field's name, and not later as a wrong total.
            ASSERT_FALSE(box->hasFocus()) << feld << ": a refused entry keeps the focus";
        }
        f->pruefung2->click();
        ASSERT_TRUE(f->okClick());
        EXPECT_EQ(db->scalar(s("SELECT erg_nart FROM eingangsrg WHERE erg_nid = ?"), {id}).toInt(), fall.art);
        // Only the net amount was typed: 200 plus 19 % tax, which is 38, gives 238.
        EXPECT_EQ(db->scalar(s("SELECT erg_nrgbrutto FROM eingangsrg WHERE erg_nid = ?"), {id}).toDouble(), 238.0);
        EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM journal WHERE jou_nergid = ? AND jou_nstatus = 322"), {id}).toInt(), 1);
        ASSERT_TRUE(navigator::startform(ctx, id, false).opened);
        EingangsrgForm* wieder = offeneRechnung();
        ASSERT_NE(wieder, nullptr);
        EXPECT_EQ(wieder->rechnungsId(), id);
        EXPECT_EQ(wieder->windowTitle(), s(fall.titel));
        // The tick and the checker's name must come back from the stored invoice, since this form
        // was opened anew.
        EXPECT_TRUE(wieder->pruefung2->isChecked());
        EXPECT_EQ(wieder->pruefer2->text(), s("ADMIN"));
        wieder->cancelClick();
        // Deletes both forms of this case, so the credit note's search cannot find a window of the
        // invoice.
        alleSchliessen<EingangsrgForm>();
        for (const QString& t : m.shownTexts())
            EXPECT_FALSE(t.contains(s("nicht verfügbar"))) << t.toStdString();
    }
    // The menu bar's entry under "Einkauf" names the form.
    bool imMenue = false;
    for (const frame::MenuTableRow& r : frame::readMenuTable(s(MIVO_SOURCE_DIR "/menu/tb_menu.csv")))
        imMenue = imMenue || (r.befehl == s("DO FORM eingangsrg") && r.name1 == s("einkauf"));
    EXPECT_TRUE(imMenue);
}

TEST_P(IncomingInvoiceCallers, ThePurchaseDocumentsInvoicePageOpensTheInvoice) {
    const qint64 besid = insertKeyedRow(*db, s("bestell"), s("bes_nid"), {{s("bes_nadrid"), lieferant}, {s("bes_nstatus"), 0}, {s("bes_nextid"), s("B-1")}});
    // The order's key in erg_nbesid is what puts the invoice on the order's page, where exactly
    // one row is expected.
    const qint64 rg = rechnung("R-7", {{s("erg_nbesid"), besid}});
    frame::ScriptedMessageService m;
    ASSERT_TRUE(nav::openEntryForm({s("bestell"), {besid}, false}));
    purchase::forms::BestellForm* bestellung = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<purchase::forms::BestellForm*>(w); b && b->isVisible())
            bestellung = b;
    ASSERT_NE(bestellung, nullptr);
    auto* seite = bestellung->findChild<QTableWidget*>(s("grdRechnungen"));
    ASSERT_NE(seite, nullptr);
    ASSERT_EQ(seite->rowCount(), 1);
    // The signal is emitted directly for row 0, which stands in for a double click. It goes
    // through modal() because the emit does not return until the invoice form is closed.
    modal([&] { emit seite->cellDoubleClicked(0, 0); },
          [&](EingangsrgForm& f) {
              EXPECT_EQ(f.rechnungsId(), rg);
              EXPECT_TRUE(f.isModal()) << "the purchase form waits for it";
          });
}

TEST_P(IncomingInvoiceCallers, TheAddressHistoryOpensTheInvoice) {
    const qint64 rg = rechnung("R-9");
    frame::ScriptedMessageService m;
    ASSERT_TRUE(nav::openEntryForm({s("adresse"), {lieferant}, false}));
    masters::AdresseForm* adresse = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<masters::AdresseForm*>(w); a && a->isVisible())
            adresse = a;
    ASSERT_NE(adresse, nullptr);
    adresse->seiten()->zeigen(masters::AdrSeite::Historie);
    auto* h = qobject_cast<masters::AdrHistorie*>(adresse->seiten()->inhalt(masters::AdrSeite::Historie));
    ASSERT_NE(h, nullptr);
    masters::HistorieSeite& einkauf = *h->adresse_einkauf1;
    einkauf.basepageframe1->setCurrentIndex(masters::kEingangsReiter);
    ui::BaseGrid* liste = einkauf.liste(masters::kEingangsReiter);
    ASSERT_NE(liste, nullptr);
    ASSERT_GE(liste->model()->rowCount(), 1);
    // openeingang() takes no argument, so the row has to be made current before the call. This
    // test stores just one invoice, which makes row 0 the right one.
    liste->setCurrentIndex(liste->model()->index(0, 0));
    h->openeingang();
    EingangsrgForm* f = offeneRechnung();
    ASSERT_NE(f, nullptr) << m.shownTexts().join(s(" | ")).toStdString();
    EXPECT_EQ(f->rechnungsId(), rg);
    // Not modal here, so openeingang() has returned with the form still open and modal() is not
    // needed.
    EXPECT_FALSE(f->isModal());
}

// Paid in two parts with the program's own payment routine: a part from outside the form (as
// the bank transfer books it), the rest by the form's "buchen" of the open amount, which
// closes the invoice; reopened, nothing is open.
TEST_P(IncomingInvoiceCallers, AnInvoiceIsPaidInTwoPartsAndReopenedClosed) {
    // The amounts agree with each other: 1000 net plus 190 tax is 1190 gross, the sum the two
    // payments must reach.
    const qint64 rg = rechnung("R-11", {{s("erg_nrgnetto2"), 1000}, {s("erg_nrgnetto"), 1000}, {s("erg_nmwst"), 190}, {s("erg_nrgbrutto"), 1190},
                                        {s("erg_nust"), satz}, {s("erg_dbdatum"), QDate::currentDate()}});
    frame::ScriptedMessageService m;
    // Formats with the default locale and two decimals, so the comparison with the form's text
    // does not fix a decimal separator.
    const auto betrag = [](double d) { return QLocale().toString(d, 'f', 2); };
    const auto& buchen = purchase::invoices::rechnungsdienste().zahlungBuchen;
    ASSERT_TRUE(buchen);
    {
        // The block ends the session before the form opens and reads the invoice.
        db::DataSession session(*db);
        ASSERT_TRUE(buchen(session, {rg, QDate::currentDate(), {}, {}, db::Decimal(500), 0, std::nullopt})) << m.shownTexts().join(s(" | ")).toStdString();
    }
    ASSERT_TRUE(nav::openEntryForm({s("eingangsrg"), {rg}, false}));
    EingangsrgForm* f = offeneRechnung();
    ASSERT_NE(f, nullptr) << m.shownTexts().join(s(" | ")).toStdString();
    // 1190 gross less the 500 already booked leaves 690 open.
    EXPECT_EQ(f->offen->text().trimmed(), betrag(690));
    // Books the open 690 without an amount being typed. The queries that follow run before
    // okClick(), so the payment and the paid date must be stored by the click itself.
    f->btnBuchen[3]->click();
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM buchungen WHERE buc_nergid = ? AND buc_cart = 'AZ'"), {rg}).toInt(), 2);
    EXPECT_DOUBLE_EQ(db->scalar(s("SELECT SUM(buc_nbetragbrutto) FROM buchungen WHERE buc_nergid = ?"), {rg}).toDouble(), 1190.0);
    EXPECT_EQ(db->scalar(s("SELECT erg_dbezahlt FROM eingangsrg WHERE erg_nid = ?"), {rg}).toDate(), QDate::currentDate());
    ASSERT_TRUE(f->okClick()) << m.shownTexts().join(s(" | ")).toStdString();
    // Removes the first form, so the one found next is certain to have loaded its amounts afresh.
    alleSchliessen<EingangsrgForm>();
    ASSERT_TRUE(nav::openEntryForm({s("eingangsrg"), {rg}, false}));
    EingangsrgForm* wieder = offeneRechnung();
    ASSERT_NE(wieder, nullptr);
    EXPECT_EQ(wieder->offen->text().trimmed(), betrag(0));
    EXPECT_EQ(wieder->gezahlt->text().trimmed(), betrag(1190));
    for (const QString& t : m.shownTexts())
        EXPECT_FALSE(t.contains(s("nicht verfügbar"))) << t.toStdString();
}

// Runs each test of the fixture once for every engine that engines() returns.
INSTANTIATE_TEST_SUITE_P(Engines, IncomingInvoiceCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
