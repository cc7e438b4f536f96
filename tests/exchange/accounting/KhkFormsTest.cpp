// The balance list and the forms of the outgoing Sage KHK side: which invoices and payments the
// balance list counts, the shipped layouts over their rows (the proof's pages numbered on from
// `nseite`), and the hand-over form's grid, ticks and opening rule.
#include "exchange/accounting/KhkNachweis.h"
#include "exchange/accounting/Saldenliste.h"
#include "exchange/forms/KhkRechnungForm.h"
#include "exchange/forms/SaldenlisteForm.h"
#include "output/ReportRun.h"
#include "tests/sales/documents/BelegTenant.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace mivo::test {
namespace {

namespace ac = exchange::accounting;
namespace fo = exchange::forms;
using db::Decimal;

// The parse result is dereferenced unchecked, so pass literals that Decimal::parse accepts,
// written with a point as in "119.00".
Decimal d(const char* t) { return *Decimal::parse(QString::fromLatin1(t)); }

// Fixture on top of BelegTenant. kunde() and rechnung() return the id of the row they insert,
// which the tests chain: customer to invoice, invoice to payment.
class KhkForms : public BelegTenant {
protected:
    // The base has to run first, since the next step already dereferences db.
    void SetUp() override {
        BelegTenant::SetUp();
        createSchemaTables(*db, {"skonto", "artikel", "buchungsnachweise"});
    }
    qint64 kunde(const char* name, const char* deb = "10001") {
        return insert("adresse", "adr_nid", {{s("adr_cmatch"), s(name)}, {s("adr_cdeb"), s(deb)}});
    }
    // The one amount goes into both value columns and also forms the document number: "100.00"
    // becomes R-100.00. Two documents with the same amount in one test would therefore share a
    // number. In the balance list the amount counts as it stands; the hand-over form adds VAT to
    // it.
    qint64 rechnung(qint64 adr, int art, const QDate& datum, const char* wert, bool bezahlt = false) {
        return beleg(art, {{s("auf_nadrid"), adr}, {s("auf_deing"), datum}, {s("auf_nwertv"), s(wert)}, {s("auf_nwert"), s(wert)},
                           {s("auf_lber"), bezahlt}, {s("auf_cfaufnr"), s("R-%1").arg(wert)}, {s("auf_lfestpreis"), true}});
    }
    void zahlung(qint64 auf, const char* betrag) { insert("zahlungen", "zah_nid", {{s("zah_naufid"), auf}, {s("zah_nbetrag"), s(betrag)}}); }
    ui::FormSetup setup(const char* name) {
        ui::FormSetup f;
        f.database = db.get();
        f.formName = s(name);
        return f;
    }
    // Renders a layout to a preview document without a printer. The rows are handed over by
    // pointer, so they must live until renderPreview returns; a temporary argument does. A failed
    // run is reported here but does not stop the test, so callers still have to check the optional
    // before they dereference it.
    std::optional<report::Document> drucken(const QString& bericht, const report::Rows& rows, int nseite = 0) {
        output::PrintContext druck;
        druck.programFolder = QStringLiteral(MIVO_SOURCE_ROOT);
        druck.values.set(s("nseite"), expr::Value(Decimal(nseite)));
        output::ReportData daten;
        daten.rows = &rows;
        output::ReportArgs args;
        args.creport = bericht;
        QString fehler;
        auto doc = output::renderPreview(druck, daten, args, fehler);
        EXPECT_TRUE(doc) << fehler.toStdString();
        return doc;
    }
};

// Each row below is one reason to count or not to count. What remains for Becker is 100 + 200 =
// 300 invoiced and 30 + 20 = 50 paid. The amounts differ, so a wrong sum points to the row that
// slipped in: 260, for instance, would mean that the credit note was deducted.
TEST_P(KhkForms, BalanceListCountsOpenInvoicesOfThePeriodAndTheirOwnPayments) {
    const QDate von(2023, 12, 1), bis(2023, 12, 31);
    const qint64 a = kunde("Becker"), b = kunde("Krause"), c = kunde("Nicht markiert");
    const qint64 erste = rechnung(a, 13, von, "100.00");  // both limits included
    rechnung(a, 13, bis, "200.00");
    zahlung(erste, "30.00");
    zahlung(erste, "20.00");
    zahlung(rechnung(a, 13, von, "500.00", true), "500.00");  // paid in full: left out with its payment
    rechnung(a, 51, von, "40.00");                            // credit note
    rechnung(a, 13, bis.addDays(1), "70.00");                 // after the period
    rechnung(b, 13, von.addDays(-1), "80.00");                // before it: Krause does not appear
    // In the period and open, but this customer is not among the ids passed below.
    rechnung(c, 13, von, "90.00");
    insert("zahlungen", "zah_nid", {{s("zah_nbetrag"), s("15.00")}});  // no target document: nobody's

    // Krause is asked for first and yet yields no row, because a customer without a counted
    // invoice is dropped rather than listed with zero.
    const std::vector<ac::SaldenZeile> zeilen = ac::saldenliste(*db, {b, a}, von, bis);
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(zeilen[0].kunde, s("Becker"));
    EXPECT_EQ(zeilen[0].rechnungssumme, d("300.00"));
    EXPECT_EQ(zeilen[0].gezahlt, d("50.00"));

    struct Fall {
        QDate heute, von, bis;
    };
    // The proposed period is the whole calendar month before the given day. January goes back into
    // the previous year, and 31 March has no counterpart in February, which must still end on the
    // 29th in a leap year.
    for (const Fall& f : std::vector<Fall>{{QDate(2024, 1, 15), QDate(2023, 12, 1), QDate(2023, 12, 31)},
                                           {QDate(2024, 3, 31), QDate(2024, 2, 1), QDate(2024, 2, 29)}})
        EXPECT_EQ(ac::saldenZeitraum(f.heute), std::make_pair(f.von, f.bis)) << f.heute.toString(Qt::ISODate).toStdString();

    // The layout prints amounts with a decimal comma and works out the open balance itself or from
    // the rows: 300,00 less 50,00 gives 250,00.
    const auto doc = drucken(ac::kSaldenBericht, ac::saldenRows(zeilen));
    ASSERT_TRUE(doc);
    const QString text = doc->pageText(0).join(u'|');
    for (const char* teil : {"Saldenliste", "Becker", "300,00", "50,00", "250,00"})
        EXPECT_TRUE(text.contains(s(teil))) << teil << " in " << text.toStdString();
}

TEST_P(KhkForms, BalanceListFormPrintsAndStaysOpenForAnotherPeriod) {
    const qint64 a = kunde("Becker");
    rechnung(a, 13, QDate(2024, 2, 10), "100.00");
    // With 5 March as today, the form proposes February as its period.
    fo::SaldenlisteForm form(setup("saldenliste"), {a}, QDate(2024, 3, 5));
    EXPECT_EQ(form.von->date(), QDate(2024, 2, 1));
    EXPECT_EQ(form.bis->date(), QDate(2024, 2, 29));
    std::vector<std::pair<QString, int>> gedruckt;
    // Replaces the printing by a record of the layout name and the row count, so that the clicks
    // below print nothing.
    form.drucker = [&](const QString& bericht, const report::Rows& rows) { gedruckt.emplace_back(bericht, rows.count()); };
    form.show();
    form.ok->click();
    form.von->setDate(QDate(2024, 3, 1));
    form.bis->setDate(QDate(2024, 3, 31));
    form.ok->click();
    // The second period holds no invoice, yet the layout is still called, with 0 rows. Both calls
    // come from one form that was not closed in between.
    EXPECT_EQ(gedruckt, (std::vector<std::pair<QString, int>>{{s("reports\\saldenliste"), 1}, {s("reports\\saldenliste"), 0}}));
    EXPECT_TRUE(form.isVisible());
    form.abbrechen->click();
    EXPECT_FALSE(form.isVisible());
    // Closing counts as a rejection even though lists were printed before.
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

// One record with consistent amounts (100.00 net, 19 % makes 19.00, together 119.00) is enough to
// fill all four proof layouts.
TEST_P(KhkForms, TheProofLayoutsNumberTheirPagesOnFromTheOffset) {
    ac::KhkNachweis n;
    n.beleg = 1;
    n.rgnr = s("R-1");
    n.regart = s("RG");
    n.regdatum = QDate(2024, 3, 4);
    n.debnr = s("10001");
    n.regkunde = s("Becker");
    n.regort = s("12345 Berlin");
    n.ec = s("840");
    n.sc = s("01");
    n.netto = n.nettoec = d("100.00");
    n.mwst = d("19.00");
    n.brutto = d("119.00");
    n.ustsatz = d("19");
    n.steuertext = s("19 % USt");
    n.datum = QDateTime(QDate(2024, 3, 8), QTime(10, 0));
    n.monat = 3;
    n.jahr = 2024;
    // Month and year match those set in the record above.
    const std::vector<ac::KhkNachweisBericht> berichte = ac::khkNachweisBerichte(*db, {n}, 3, 2024);
    ASSERT_EQ(berichte.size(), 4u);
    for (const ac::KhkNachweisBericht& b : berichte) {
        // An offset of 7 means that seven pages came before, so the first page of each layout must
        // read 7 + 1 = 8.
        const auto doc = drucken(b.name, b.rows, 7);
        ASSERT_TRUE(doc) << b.name.toStdString();
        ASSERT_GE(doc->pageCount(), 1);
        const QString text = doc->pageText(0).join(u'|');
        EXPECT_TRUE(text.contains(s("Seite 8"))) << b.name.toStdString() << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(s("100,00"))) << b.name.toStdString() << ": " << text.toStdString();
    }
}

TEST_P(KhkForms, TheHandOverFormShowsTheListAndTakesTheTicks) {
    const qint64 a = kunde("Becker");
    const qint64 r = rechnung(a, 13, QDate(2024, 3, 4), "100.00"), g = rechnung(a, 51, QDate(2024, 3, 4), "40.00");
    // An empty selection gives an empty list and one message to the user. The size is asserted
    // before the message is read by index.
    EXPECT_TRUE(fo::khkRechnungenZumBuchen(*db, {}, -68).empty());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, s("Keine zu buchenden Vorgänge gefunden"));
    EXPECT_EQ(messages.shown()[0].title, s("Buchen"));
    // A document without customer does not qualify either.
    EXPECT_TRUE(fo::khkRechnungenZumBuchen(*db, {beleg(13, {{s("auf_cfaufnr"), s("R-9")}})}, -68).empty());

    // The rows keep the order of the ids: the invoice in row 0, the credit note in row 1.
    fo::KhkRechnungForm form(setup("reg_buchen_khk"), fo::khkRechnungenZumBuchen(*db, {r, g}, -69), folder.path(), QDate(2024, 3, 8));
    ASSERT_TRUE(form.geoeffnet());
    form.show();
    // For the documentation: the form as a display server draws it.
    if (const QString ablage = qEnvironmentVariable("MIVO_SCREENSHOTS"); !ablage.isEmpty())
        form.grab().save(QDir(ablage).filePath(s("reg_buchen_khk.png")));
    QStringList koepfe;
    for (int c = 0; c < form.raster->columnCount(); ++c)
        koepfe << form.raster->horizontalHeaderItem(c)->text();
    // Column 7 has an empty heading; it carries the cancellation mark read below. The gross
    // figures there include 19 % VAT: 100.00 becomes 119,00 and 40.00 becomes 47,60.
    EXPECT_EQ(koepfe, (QStringList{s("Rechnungs-Nummer"), s("Name"), s("Netto EUR"), s("MwSt-Satz"), s("MwSt"), s("Gesamt EUR"), s("Buchen"), QString()}));
    ASSERT_EQ(form.raster->rowCount(), 2);
    // Cancellation: the credit note positive, the invoice negative; the last column says so.
    EXPECT_EQ((QStringList{form.raster->item(0, 0)->text(), form.raster->item(0, 5)->text(), form.raster->item(1, 5)->text(), form.raster->item(1, 7)->text()}),
              (QStringList{s("R-100.00"), s("-119,00"), s("47,60"), s("Storno")}));
    EXPECT_TRUE(form.nachweisDrucken->isChecked());
    // Month and year are taken from the day given to the form, 8 March 2024.
    EXPECT_EQ(form.monat->text(), s("3"));
    EXPECT_EQ(form.jahr->text(), s("2024"));
    // The tick lives in the check state of the grid item. rechnungen() has to bring it back into
    // the list, row by row, without touching the other row.
    form.raster->item(0, fo::KhkRechnungForm::kSpalteBuchen)->setCheckState(Qt::Unchecked);
    const std::vector<ac::KhkRechnung> liste = form.rechnungen();
    EXPECT_FALSE(liste[0].buchen);
    EXPECT_TRUE(liste[1].buchen);

    // Nothing ticked: told, the form stays open and nothing is written.
    form.raster->item(1, fo::KhkRechnungForm::kSpalteBuchen)->setCheckState(Qt::Unchecked);
    // Folder and file name of the export are set before the click, so that the missing file below
    // shows that nothing was written, not that no target was known.
    frame::saveglobsetting(s("verzeichnis"), folder.path(), s("Datev"));
    frame::saveglobsetting(s("buchungen"), s("EXPORT.DIF"), s("Datev"));
    form.show();
    form.ok->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(messages.shown().back().text, s("Es ist kein Vorgang zum Buchen markiert."));
    EXPECT_FALSE(QFile::exists(folder.filePath(s("EXPORT.DIF"))));
    form.abbrechen->click();
    EXPECT_FALSE(form.isVisible());
}

// Runs every test of the fixture once for each database engine that engines() returns.
INSTANTIATE_TEST_SUITE_P(Engines, KhkForms, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
