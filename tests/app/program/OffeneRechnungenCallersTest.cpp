// The customer's open invoices as the program shows them to its two callers, the document's
// customer entry and the take-over into an order or delivery note: the unpaid invoices with
// their sum, closed with "OK"; a customer without open invoices is not interrupted.
#include "frame/dialogs/ScriptedMessageService.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/followup/TakeOver.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/frame/forms/DialogDriver.h"
#include "tests/support/SchemaTables.h"

#include <QLabel>
#include <QTableWidget>
#include <QDialog>
#include <QTest>
#include <QTimer>

namespace mivo {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class OffeneRechnungenCallers : public test::ProgramTenant {
protected:
    qint64 adresse(const char* match) { return test::insertKeyedRow(*db, s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s(match)}}); }
    // Stores one row of status 13. The open amount goes in as text with a decimal point, and
    // whether the invoice counts as paid depends on the separate flag auf_lber, not on that
    // amount.
    void rechnung(qint64 kunde, const char* nr, const char* offen, bool bezahlt = false) {
        test::insertKeyedRow(*db, s("auftrag"), s("auf_nid"),
                             {{s("auf_nstatus"), 13}, {s("auf_nadrid"), kunde}, {s("auf_cfaufnr"), s(nr)}, {s("auf_deing"), QDate(2026, 3, 2)},
                              {s("auf_nnetto"), 30}, {s("auf_nrestwert2"), s(offen)}, {s("auf_lber"), bezahlt}});
    }
    frame::ScriptedMessageService messages;
};

TEST_P(OffeneRechnungenCallers, BothCallersShowTheUnpaidInvoicesWithTheirSum) {
    // Becker gets two unpaid invoices, 119.00 and 59.50, which make 178.50. His paid R-0 still
    // carries 10.00, so a list that ignored the flag would show 188.50 and a third number. Kraus
    // has a paid invoice only, which makes him the customer with nothing open.
    const qint64 kunde = adresse("Becker"), ohne = adresse("Kraus");
    rechnung(kunde, "R-1", "119.00");
    rechnung(kunde, "R-2", "59.50");
    rechnung(kunde, "R-0", "10.00", true);
    rechnung(ohne, "R-9", "0.00", true);
    const auto& beleg = sales::belegformDienste().offeneRechnungen;
    const auto& uebernahme = sales::followup::takeOverDienste().offeneRechnungen;
    // Both entries have to be filled before the loop calls them.
    ASSERT_TRUE(beleg);
    ASSERT_TRUE(uebernahme);
    sales::SalesDocument doc(*db);
    for (int aufruf = 0; aufruf < 2; ++aufruf) {
        SCOPED_TRACE(aufruf == 0 ? "customer entry" : "take-over");
        QStringList nummern;
        QString summe;
        bool zu = false;
        // Has to be set up before the call further down, which does not return until the modal
        // window is closed. The handler therefore reads the window and clicks "OK" itself, and
        // keeps the results in locals of this pass.
        test::whenModalOpens([&](QWidget* fenster) {
            auto* grid = fenster->findChild<QTableWidget*>(s("grid"));
            // The test for grid keeps a missing table from being dereferenced; the list then stays
            // empty and the comparison with R-1 and R-2 fails.
            for (int r = 0; grid && r < grid->rowCount(); ++r)
                nummern << grid->item(r, 0)->text();
            if (auto* l = fenster->findChild<QLabel*>(s("summe")))
                summe = l->text();
            QTest::mouseClick(fenster->findChild<QAbstractButton*>(s("ok")), Qt::LeftButton);
            // Read right after the click, while the handler still has the window at hand, to show
            // that "OK" alone closed it.
            zu = !fenster->isVisible();
        });
        if (aufruf == 0)
            beleg(doc, kunde);
        else
            uebernahme(kunde);
        EXPECT_EQ(nummern, (QStringList{s("R-1"), s("R-2")}));
        EXPECT_EQ(summe, s("Summe offen: 178,50"));
        EXPECT_TRUE(zu);
    }
    // Nothing open: no window, so nothing waits for a click.
    bool gezeigt = false;
    // Guards against an unexpected window. A modal dialog runs its own event loop, in which this
    // timer still fires; it notes the dialog and rejects it, so the test fails instead of waiting
    // forever for a click.
    QTimer wache;
    wache.setInterval(5);
    QObject::connect(&wache, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            gezeigt = true;
            d->reject();
        }
    });
    wache.start();
    // The same two callers as above, now for the customer whose only invoice is paid.
    beleg(doc, ohne);
    uebernahme(ohne);
    wache.stop();
    EXPECT_FALSE(gezeigt);
}

INSTANTIATE_TEST_SUITE_P(Engines, OffeneRechnungenCallers, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
