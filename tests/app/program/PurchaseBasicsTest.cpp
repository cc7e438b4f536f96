// What a new tenant brings for purchasing, seen through the program's own registration on both
// engines: every kind of supplier document prints from its shipped definition (read back from
// the PDF), "Fert.stückliste" of an order has a folder to file its bill of material in, the unit
// picker makes a unit on the spot, and a pick from "Suchen" that the supplier box cannot take is
// named. The demo tenant of the first start (a file) carries units, the currency, a supplier in
// a supplier folder and the stock place: its first purchase order is typed and received at once.

#include "app/DemoTenant.h"
#include "articles/forms/Mengeneinheit.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "masters/forms/OrdnerForm.h"
#include "sales/print/Drucklauf.h"
#include "sales/print/Druckliste.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "purchase/forms/BestellForm.h"
#include "purchase/orderbom/forms/StuecklisteForm.h"
#include "purchase/positions/forms/PositionForm.h"
#include "sales/documents/forms/AuftragForm.h"
#include "schema/Fields.h"
#include "purchase/receipt/forms/WareneingangForm.h"
#include "tests/app/program/RoadTenant.h"
#include "tests/platform/report/ReportTestSupport.h"
#include "tests/support/FormFinden.h"
#include "tests/support/OffeneFenster.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "navigator/Hauptfrm.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace mivo {
namespace {

namespace F = mivo::fields;
using frame::ResultNo;
using frame::ResultYes;

// Field names, table names and the case tables are plain char literals, so n() decodes them as
// UTF-8. Umlauts such as those in "Rücksendung" would otherwise not survive a Latin-1 reading. t()
// goes the other way, so that gtest prints readable text when a comparison fails.
QString n(const char* text) { return QString::fromUtf8(text); }
std::string t(const QString& text) { return text.toStdString(); }

// A button pressed as the user presses it; a check box or option on its mark.
void klicken(QAbstractButton* knopf) {
    // A failed ASSERT here leaves this helper but not the test that called it. Callers that must
    // stop as well wrap the call in ASSERT_NO_FATAL_FAILURE; the others rely on later checks of
    // what the click should have brought about.
    ASSERT_TRUE(knopf);
    ASSERT_TRUE(knopf->isEnabled()) << t(knopf->text());
    const bool marke = qobject_cast<QRadioButton*>(knopf) != nullptr;
    // A null QPoint makes QTest click the middle of the widget. A radio button can be wider than
    // its mark and caption, and a click on the empty part does not select it, so it is hit 6
    // pixels from the left at half height.
    QTest::mouseClick(knopf, Qt::LeftButton, {}, marke ? QPoint(6, knopf->height() / 2) : QPoint());
    // Handles events the click has queued, so the caller's next check sees their effect.
    QApplication::processEvents();
}

// A node of a tree clicked.
void knotenKlicken(QTreeWidget* baum, QTreeWidgetItem* item) {
    ASSERT_TRUE(baum && item);
    // Scrolling comes first because visualItemRect() gives the item's place in the viewport as it
    // is scrolled now; for an item out of view the centre would lie outside the clickable area.
    // The click goes to the viewport because that is the widget of an item view that receives the
    // mouse.
    baum->scrollToItem(item);
    QTest::mouseClick(baum->viewport(), Qt::LeftButton, {}, baum->visualItemRect(item).center());
    QApplication::processEvents();
}

// Fixture for the tests that run on both engines. The helpers write master data and documents
// straight into the tables, so each test drives through the user interface just the step it is
// about. gtest builds a new fixture object per test, so the supplier remembered in `lieferant`
// does not carry over.
class PurchaseBasics : public test::RoadTenant {
protected:
    QVariant wert(const QString& sql, const QVariantList& werte = {}) { return db().scalar(sql, werte); }

    // An address with its postal block, filed in `ordner` when given.
    qint64 adresse(const char* suchbegriff, const char* name, const char* strasse, const char* ort, qint64 ordner = 0) {
        db::DataSession s(db());
        namespace R = F::adresse;
        namespace N = F::anschrift;
        // The town is split at the first blank: "28197 Bremen" gives "28197" and "Bremen". The
        // second part runs to the end of the string, so a town name of several words stays whole.
        const QString plz = n(ort).section(QLatin1Char(' '), 0, 0), stadt = n(ort).section(QLatin1Char(' '), 1);
        const qint64 id = s.insertRow(n(R::kTable), {{n(R::adr_cmatch), n(suchbegriff)}, {n(R::adr_cname), n(name)},
                                                      {n(R::adr_cstrasse), n(strasse)}, {n(R::adr_cplz), plz}, {n(R::adr_cort), stadt}});
        // The postal block is one text with its lines parted by a carriage return, the same form
        // beleg() writes into the document's own address field. It hangs on the address through
        // the id just returned, so the address row has to be inserted first.
        s.insertRow(n(N::kTable), {{n(N::ans_nadrid), id}, {n(N::ans_nstans), 0}, {n(N::ans_mans), n(name) + u'\r' + n(strasse) + u'\r' + n(ort)}});
        // Zero stands for "no folder": the address then exists without an assignment row, as the
        // supplier of beleg() does. The supplier box test passes a folder, since there the folder
        // decides whether the address is accepted.
        if (ordner != 0) {
            namespace Z = F::katzuordnung;
            s.insertRow(n(Z::kTable), {{n(Z::akt_nzuord), id}, {n(Z::akt_nkatid), ordner}, {n(Z::akt_nstatus), 1}});
        }
        return id;
    }

    // A supplier document of the kind with two positions: 10 x 12,50 less 10 % and 5 x 40,00, at
    // the new tenant's VAT rate of 19 %.
    qint64 beleg(int art, const QString& nummer) {
        db::DataSession s(db());
        namespace B = F::bestell;
        namespace D = F::bestelldetails;
        // The supplier is created by the first document and reused by the later ones. A test that
        // prints many kinds therefore has one "STAHL" address instead of one per document.
        if (lieferant == 0)
            lieferant = adresse("STAHL", "Stahlhandel Nord GmbH", "Hafenstraße 12", "28197 Bremen");
        // The kind of document is nothing but the status number `art` in this row; supplier,
        // address block and positions are the same for all kinds. Differences between the printed
        // texts thus come from the kind and its definition, not from the data.
        const qint64 id = s.insertRow(n(B::kTable), {{n(B::bes_nstatus), art},
                                                      {n(B::bes_nextid), nummer},
                                                      {n(B::bes_nadrid), lieferant},
                                                      {n(B::bes_mans), QStringLiteral("Stahlhandel Nord GmbH\rHafenstraße 12\r28197 Bremen")},
                                                      {n(B::bes_dbdate), QDate::currentDate()},
                                                      {n(B::bes_nust), 1},
                                                      {n(B::bes_nbearb), 1}});
        // The net price is stored as given, not worked out here, so the columns of a row have to
        // agree: 12.5 less 10 % is 11.25, and 40 less 0 % stays 40. Whoever changes a figure must
        // also adapt the totals expected in the print test.
        const struct {
            const char *pos, *produkt, *bestellnr;
            double menge, liste, rabatt, preis;
        } positionen[] = {{"001", "Rohr 40x40x3", "ST-4040", 10, 12.5, 10, 11.25}, {"002", "Blech 2 mm", "ST-0200", 5, 40, 0, 40}};
        for (const auto& p : positionen)
            s.insertRow(n(D::kTable), {{n(D::bdt_nbesid), id},
                                       {n(D::bdt_npos), n(p.pos)},
                                       {n(D::bdt_cprodukt), n(p.produkt)},
                                       {n(D::bdt_cartnr), n(p.bestellnr)},
                                       {n(D::bdt_nmenge), p.menge},
                                       {n(D::bdt_npreiso), p.liste},
                                       {n(D::bdt_nrab), p.rabatt},
                                       {n(D::bdt_npreis), p.preis}});
        return id;
    }

    // The shipped definition of the type code run for the document to a PDF, as the print
    // dialog runs it (its "mit Preis" tick as given); the text of the file, blanks collapsed.
    QString drucken(int typ, qint64 id, const QString& definition, bool mitPreis = true) {
        // Marks how many messages have been shown so far, so a failure below quotes just those
        // that came up during this print.
        const std::size_t vorher = messages.shown().size();
        db::DataSession session(db());
        sales::print::ListenAnfrage anfrage;
        anfrage.nstatus = anfrage.nstatus2 = typ;
        anfrage.nid = id;
        anfrage.nuserlogin = frame::appContext().user.nuserlogin;
        sales::print::DruckDialogStand stand;
        stand.nstatus = typ;
        stand.nid = id;
        stand.lpreis = mitPreis;
        QStringList angeboten;
        // A listed entry is chosen when it is marked as standard and also bears the expected text;
        // an entry of the same name without the mark does not count. The texts of all entries are
        // collected along the way, so a miss can report what was on offer.
        for (const sales::print::Druckeintrag& e : sales::print::cursorerstellen(session, anfrage)) {
            angeboten << e.text;
            if (e.standard && e.text == definition)
                stand.gewaehlt = e;
        }
        // The function returns a value, so the fatal ASSERT macros cannot be used in it. The
        // expectation records the failure and the explicit return of an empty text ends the run
        // before a print without a definition is tried.
        EXPECT_TRUE(stand.gewaehlt) << typ << ": no shipped definition " << t(definition) << " among " << t(angeboten.join(u'|'));
        if (!stand.gewaehlt)
            return {};
        sales::print::DruckKontext kontext;
        kontext.nuserlogin = frame::appContext().user.nuserlogin;
        // `dateien` goes into the print run holding the wanted path and is read afterwards as a
        // list of files parted by newlines, of which the first is taken. The name depends on the
        // type alone, so the text is read here at once, before another print of the same type asks
        // for the same name.
        QString dateien = datei(QStringLiteral("Beleg%1.pdf").arg(typ));
        EXPECT_TRUE(sales::print::drucken(session, stand, kontext, 1, 4, &dateien)) << t(messages.textsFrom(vorher));
        // value(0) yields an empty string when the list is empty. The existence check then fails
        // with the messages shown, instead of an index running past the end.
        const QString pdf = dateien.split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(0);
        EXPECT_TRUE(QFile::exists(pdf)) << typ << ": no PDF written\n" << t(messages.textsFrom(vorher));
        // A PDF breaks its text wherever the layout does. With each run of white space reduced to
        // one blank, a phrase like "Summe netto 312,50" can be looked for as one string.
        return QFile::exists(pdf) ? test::pdfText(pdf).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")) : QString();
    }

    // Id of the supplier shared by the documents of one test; 0 until beleg() first needs it.
    qint64 lieferant = 0;
};

// Each kind prints under its caption with the supplier's address, the number and both
// positions; the kinds that carry prices print them with the totals, the others (price
// requests, supplied-material notes, material inquiries) without. An order printed without
// prices ("Bestellung mit Preis drucken" answered No) shows none.
TEST_P(PurchaseBasics, EveryKindOfSupplierDocumentPrintsFromItsShippedDefinition) {
    ASSERT_NO_FATAL_FAILURE(mandantAnlegen(false));
    // Printed to look at: nothing is stamped on the documents.
    messages.answer(QStringLiteral("Ausdruck OK?"), ResultNo);
    // Texts expected on every kind, with or without prices. Quantities print with a decimal comma
    // and three places, so "10,000" is ten pieces, not ten thousand.
    const QStringList immer{QStringLiteral("Stahlhandel Nord GmbH"), QStringLiteral("Hafenstraße 12"), QStringLiteral("28197 Bremen"),
                            QStringLiteral("Rohr 40x40x3"), QStringLiteral("Ihre Art.-Nr. ST-4040"), QStringLiteral("10,000"),
                            QStringLiteral("Blech 2 mm"), QStringLiteral("Ihre Art.-Nr. ST-0200"), QStringLiteral("5,000")};
    // The figures follow from the two positions in beleg(): 10 x 11.25 = 112.50 and 5 x 40 =
    // 200.00 make 312.50 net. 19 % of that is 59.375, printed as 59,38, and the total of 371.875
    // appears as 371,88.
    const QStringList preise{QStringLiteral("12,50"), QStringLiteral("10,00 %"), QStringLiteral("112,50"), QStringLiteral("200,00"),
                             QStringLiteral("Summe netto 312,50"), QStringLiteral("zzgl. 19 % MwSt. 59,38"),
                             QStringLiteral("Gesamtbetrag 371,88")};
    {
        // This case has to run before "druckabfrage" is saved below, because it depends on the
        // question being asked. The block also ends the trace, so failures of the later kinds are
        // not labelled with it.
        SCOPED_TRACE("Bestellung ohne Preis");
        // A new tenant asks before it prints an order.
        messages.answer(QStringLiteral("Bestellung mit Preis drucken"), ResultNo);
        // `mitPreis` keeps its default of true here, so it is the No to the question, not the
        // dialog's tick, that must take the prices off.
        const QString ohne = drucken(12, beleg(0, QStringLiteral("K12-0002")), QStringLiteral("Bestellung"));
        // Shows that the order was really printed. drucken() returns an empty text on failure, and
        // an empty text would pass every "contains no price" check that follows.
        EXPECT_TRUE(ohne.contains(QStringLiteral("Bestellung K12-0002")) && ohne.contains(QStringLiteral("Rohr 40x40x3"))) << t(ohne);
        for (const QString& text : preise)
            EXPECT_FALSE(ohne.contains(text)) << t(text) << "\n" << t(ohne);
    }
    // "Formularabfrage vor Druck": the print dialog's "mit Preis" (ticked by default) decides.
    ASSERT_TRUE(frame::saveglobsetting(QStringLiteral("druckabfrage"), QStringLiteral("1")));
    // `art` is the status stored in the document and `typ` the code under which its definition is
    // listed; the two are separate numberings, for example 2 and 2012 for "Rücksendung". `preise`
    // is false for three rows: "Preisanfrage", "Beistell-Lieferschein" and "Materialanfrage".
    const struct Fall {
        int art, typ;
        const char* definition;  // also the caption the layout prints
        bool preise;
    } faelle[] = {{0, 12, "Bestellung", true},          {1, 19, "Preisanfrage", false},         {2, 2012, "Rücksendung", true},
                  {3, 3012, "Werkvertrag", true},        {4, 4012, "Lageranforderung", true},    {5, 5012, "Abrufbestellung", true},
                  {6, 1214, "Beistell-Lieferschein", false}, {10, 112, "Materialanforderung", true}, {11, 119, "Materialanfrage", false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.definition);
        // The type code makes the number unique within the test: K2012-0001 for type 2012. The
        // order gives K12-0001, which does not collide with the K12-0002 printed above.
        const QString nummer = QStringLiteral("K%1-0001").arg(f.typ);
        const QString pdf = drucken(f.typ, beleg(f.art, nummer), n(f.definition));
        // Caption and number must stand next to each other, as in "Rücksendung K2012-0001".
        // Finding both somewhere on the page would not be enough.
        EXPECT_TRUE(pdf.contains(n(f.definition) + u' ' + nummer)) << t(pdf);
        for (const QString& text : immer)
            EXPECT_TRUE(pdf.contains(text)) << t(text) << "\n" << t(pdf);
        // Comparing for equality checks both directions: a kind with prices must show each of
        // these texts, a kind without them must show none.
        for (const QString& text : preise)
            EXPECT_EQ(pdf.contains(text), f.preise) << t(text) << "\n" << t(pdf);
    }
}

// "Fert.stückliste" on a saved order of the new tenant: the folder picker offers the tenant's
// folder of order bills of material; chosen, the bill of material opens on the order and OK
// stores it.
TEST_P(PurchaseBasics, TheOrdersBillOfMaterialIsFiledInTheNewTenantsFolder) {
    ASSERT_NO_FATAL_FAILURE(mandantAnlegen());
    namespace K = F::kategorien;
    // Looks the folder up by its fixed key and type among the live rows. If there is none, the
    // empty result turns into 0 and the test stops with a clear reason, before a picker without
    // the folder confuses matters.
    const qint64 ordner = wert(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = 9500 AND ", K::kat_nid, K::kTable, K::kat_ckey, K::kat_ntyp) +
                                   db::liveRows(db()),
                               {app::kStuecklistenordner})
                              .toLongLong();
    ASSERT_GT(ordner, 0) << "the new tenant has no folder of order bills of material";

    namespace A = F::auftrag;
    const qint64 auf = db::DataSession(db()).insertRow(
        n(A::kTable), {{n(A::auf_nstatus), 11}, {n(A::auf_cfaufnr), QStringLiteral("AU-26-0001")}, {n(A::auf_nust), 1}});
    const std::size_t vorher = messages.shown().size();
    ASSERT_TRUE(nav::openEntryForm({QStringLiteral("auftrag"), {auf}})) << t(messages.textsFrom(vorher));
    // A QPointer becomes null by itself when the form is deleted, so a form that closes during the
    // test does not leave a dangling pointer behind.
    QPointer<sales::forms::AuftragForm> form = test::offen<sales::forms::AuftragForm>();
    ASSERT_TRUE(form);
    QAbstractButton* befehl = test::knopf(form, QStringLiteral("Fert.stückliste"));
    ASSERT_TRUE(befehl) << "no button \"Fert.stückliste\"";

    // Results carried out of the dialog handlers below. They start with values that fail the later
    // checks (false, -1, 0), so a handler that never runs or stops half-way cannot look like
    // success.
    QStringList knoten;
    bool gewaehlt = false, offen = false;
    qint64 stueckliste = -1, fuerAuftrag = 0;
    // One click brings up two dialogs in turn, first the folder picker and then the bill of
    // material, so the expectations are nested: the action that is to open the bill is the whole
    // handling of the picker.
    const bool bomGesehen = test::modalGesehen<purchase::orderbom::StuecklisteForm>(
        [&] {
            const bool ordnerGesehen = test::modalGesehen<masters::OrdnerForm>(
                [&] { klicken(befehl); },
                [&](masters::OrdnerForm& picker) {
                    // Notes each node as "parent/node". A top node has no parent and gives
                    // "/Auftragsstücklisten", its child "Auftragsstücklisten/Allgemein". The
                    // comparison further down therefore checks names, nesting and order at once,
                    // and also that no other folders are offered.
                    for (QTreeWidgetItemIterator it(picker.baum); *it; ++it)
                        knoten << QStringLiteral("%1/%2").arg((*it)->parent() ? (*it)->parent()->text(0) : QString(), (*it)->text(0));
                    QTreeWidgetItem* item = picker.baum->node(app::kStuecklistenordner);
                    // Within a handler a failed ASSERT just leaves the lambda. `gewaehlt` then
                    // stays false and is reported after the dialogs are through.
                    ASSERT_TRUE(item);
                    ASSERT_NO_FATAL_FAILURE(knotenKlicken(picker.baum, item));
                    klicken(picker.ok);
                    // A picker that is no longer visible after OK has accepted the choice; one
                    // that refuses stays open.
                    gewaehlt = !picker.isVisible();
                });
            EXPECT_TRUE(ordnerGesehen) << "no folder picker\n" << t(messages.textsFrom(vorher));
        },
        [&](purchase::orderbom::StuecklisteForm& bom) {
            offen = true;
            // The order is read before OK, which shows that the bill was opened for this order and
            // not merely linked to it on saving. The bill's id is read after OK, when the row has
            // been stored, and serves for the query below.
            fuerAuftrag = bom.stueckliste().naufid();
            ASSERT_TRUE(bom.okClick()) << t(messages.textsFrom(vorher));
            stueckliste = bom.stueckliste().nid();
        });
    EXPECT_EQ(t(knoten.join(u'|')), t(QStringLiteral("/Auftragsstücklisten|Auftragsstücklisten/Allgemein")));
    EXPECT_TRUE(gewaehlt) << t(messages.textsFrom(vorher));
    ASSERT_TRUE(bomGesehen && offen) << "no bill of material opened\n" << t(messages.textsFrom(vorher));
    EXPECT_EQ(fuerAuftrag, auf);
    namespace S = F::stueckliste2;
    // Asks the table, not the form: exactly one live row must carry both the bill's id and the
    // order's id.
    EXPECT_EQ(wert(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = ? AND ", S::kTable, S::st2_nid, S::st2_naufid) + db::liveRows(db()),
                   {stueckliste, auf})
                  .toInt(),
              1)
        << "OK stored no bill of material for the order";
}

// The folder picker of a type without folders says where folders come from; the order bills
// of material's, with the new tenant's folder, does not.
TEST_P(PurchaseBasics, AFolderPickerWithoutFoldersSaysSo) {
    ASSERT_NO_FATAL_FAILURE(mandantAnlegen());
    // Type 12 has no folders in the new tenant and must show the hint; type 9500 has the folder
    // for order bills of material and must not. The second row keeps a hint that is always shown
    // from passing.
    const struct {
        int typ;
        bool hinweis;
    } faelle[] = {{12, true}, {9500, false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.typ);
        bool gezeigt = false;
        QString text;
        const bool gesehen = test::modalGesehen<masters::OrdnerForm>(
            [&] {
                // The subsystem call requires a map for its reply; the test looks at the dialog
                // alone and leaves the reply unread.
                QVariantMap antwort;
                nav::runSubsystem(QStringLiteral("ordner"), {{QStringLiteral("typ"), f.typ}}, antwort);
            },
            [&](masters::OrdnerForm& picker) {
                // The label may be missing altogether or exist but be hidden; both count as "no
                // hint".
                gezeigt = picker.ohneOrdner && picker.ohneOrdner->isVisible();
                text = picker.ohneOrdner ? picker.ohneOrdner->text() : QString();
                // The dialog is modal, so the call that opened it returns only once it is closed.
                // Cancelling does that without choosing a folder.
                klicken(picker.abbrechen);
            });
        ASSERT_TRUE(gesehen);
        EXPECT_EQ(gezeigt, f.hinweis) << t(text);
        if (f.hinweis) {
            EXPECT_EQ(t(text), t(QStringLiteral("Hier ist noch kein Ordner angelegt.\nOrdner legen Sie im Navigator über \"Neuer Eintrag\" an.")));
        }
    }
}

// The unit picker of a tenant without units: "Neu" opens the unit form, the unit typed there is
// stored and OK of the picker takes it.
TEST_P(PurchaseBasics, TheUnitPickerMakesTheFirstUnit) {
    ASSERT_NO_FATAL_FAILURE(mandantAnlegen());
    namespace E = F::mengeneinheit;
    // The precondition of the test: with a unit already there, the picker could return that one
    // and the new unit would prove nothing.
    ASSERT_EQ(wert(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE ", E::kTable) + db::liveRows(db())).toInt(), 0);
    std::optional<ui::LookupPick> pick;
    bool neuGesehen = false;
    const bool gesehen = test::modalGesehen<navigator::Auswahl>(
        [&] { pick = ui::lookupPicker()({29}); },
        [&](navigator::Auswahl& picker) {
            QAbstractButton* neu = test::knopf(&picker, QStringLiteral("Neu"));
            ASSERT_TRUE(neu && neu->isEnabled()) << "the picker's \"Neu\" is not offered";
            // The unit form opens on top of the picker that is still open, so it is awaited inside
            // the picker's handler and must be gone before the picker's own OK can be pressed.
            neuGesehen = test::modalGesehen<articles::Mengeneinheit>(
                [&] { klicken(neu); },
                [&](articles::Mengeneinheit& einheit) {
                    test::tippen(einheit.bezeichnung, QStringLiteral("Stk"));
                    QRadioButton* stueck = nullptr;
                    // The option is found by its caption, as the user finds it. That it leads to
                    // type 4 is checked by the query on the stored row.
                    for (QRadioButton* b : einheit.preisart->findChildren<QRadioButton*>())
                        if (b->text() == QStringLiteral("Preis * Stück"))
                            stueck = b;
                    ASSERT_TRUE(stueck);
                    klicken(stueck);
                    klicken(einheit.okButton());
                });
            // No row is selected before OK. The test thereby demands that the picker already
            // stands on the unit that was just made.
            klicken(test::knopf(&picker, QStringLiteral("OK")));
        });
    ASSERT_TRUE(gesehen) << "no unit picker\n" << t(messages.textsFrom(0));
    EXPECT_TRUE(neuGesehen) << "\"Neu\" opened no unit form\n" << t(messages.textsFrom(0));
    const qint64 stk = wert(db::sqlText(u"SELECT {} FROM {} WHERE {} = 'Stk' AND {} = 4 AND ", E::ein_nid, E::kTable, E::ein_cbez, E::ein_ntyp) +
                            db::liveRows(db()))
                           .toLongLong();
    ASSERT_GT(stk, 0) << "the unit is not stored\n" << t(messages.textsFrom(0));
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->id, stk) << "the picker does not take the new unit";
}

// "Suchen" of the supplier box: a supplier of a supplier folder is taken; an address of another
// folder is refused with the reason, and the supplier stays.
TEST_P(PurchaseBasics, APickTheSupplierBoxCannotTakeIsNamed) {
    ASSERT_NO_FATAL_FAILURE(mandantAnlegen());
    namespace K = F::kategorien;
    db::DataSession s(db());
    // Both folders lie under "ADR" and have the same type; apart from key and text they differ in
    // kat_nart, 2 for suppliers and 1 for customers. The refusal message speaks of this kind of
    // folder.
    const qint64 lieferanten = s.insertRow(n(K::kTable), {{n(K::kat_ckey), QStringLiteral("ADR-L")}, {n(K::kat_cparent), QStringLiteral("ADR")},
                                                          {n(K::kat_ctext), QStringLiteral("Lieferanten")}, {n(K::kat_ntyp), 1}, {n(K::kat_nart), 2}});
    const qint64 kunden = s.insertRow(n(K::kTable), {{n(K::kat_ckey), QStringLiteral("ADR-K")}, {n(K::kat_cparent), QStringLiteral("ADR")},
                                                     {n(K::kat_ctext), QStringLiteral("Kunden")}, {n(K::kat_ntyp), 1}, {n(K::kat_nart), 1}});
    const qint64 stahl = adresse("STAHL", "Stahlhandel Nord GmbH", "Hafenstraße 12", "28197 Bremen", lieferanten);
    const qint64 kunde = adresse("KUNDE", "Kunde AG", "Marktplatz 1", "70173 Stuttgart", kunden);

    frame::NavContext& nav = frame::appContext().nav;
    // No tree node is clicked here, so the place in the navigator is set by hand. This has to
    // happen before the form is opened.
    nav.akt_ntyp = 12;
    nav.akt_ckey = QStringLiteral("BES");
    const std::size_t vorher = messages.shown().size();
    ASSERT_TRUE(nav::openEntryForm({QStringLiteral("bestell"), {0, 0}, false, false})) << t(messages.textsFrom(vorher));
    QPointer<purchase::forms::BestellForm> form = test::offen<purchase::forms::BestellForm>();
    ASSERT_TRUE(form);
    auto* box = test::gebunden<ui::BaseComboText>(form, n(F::bestell::bes_nadrid));
    ASSERT_TRUE(box);
    QAbstractButton* suchen = test::knopf(box, QStringLiteral("Suchen"));
    ASSERT_TRUE(suchen);
    // The order of the rows matters: the first puts the supplier into the box, and the second
    // expects that same supplier to be still there after the refusal. A null `meldung` means that
    // no message may appear.
    const struct {
        qint64 gewaehlt;
        qint64 danach;
        const char* meldung;
    } faelle[] = {{stahl, stahl, nullptr},
                  {kunde, stahl,
                   "Der gewählte Eintrag steht hier nicht zur Auswahl.\rEs stehen nur Adressen aus Ordnern der Art \"Lieferanten\" zur Wahl."}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.gewaehlt == stahl ? "Lieferant" : "Kunde");
        // The navigator as picker, the user choosing that address.
        ui::setLookupPicker([&f](const ui::LookupPickRequest&) { return std::optional<ui::LookupPick>(ui::LookupPick{f.gewaehlt, 0}); });
        const std::size_t davor = messages.shown().size();
        klicken(suchen);
        // Reads the value from the open form's own cursor, since the order has not been saved and
        // the table would not show the choice yet.
        EXPECT_EQ(form->session().cursor(n(F::bestell::kTable))->value(n(F::bestell::bes_nadrid)).toInt(), f.danach);
        QStringList gezeigt;
        for (std::size_t i = davor; i < messages.shown().size(); ++i)
            gezeigt << messages.shown()[i].text;
        // All messages since the click are compared as one string, so a surplus message fails as
        // well as a missing one. For the accepted supplier the expected text is empty.
        EXPECT_EQ(t(gezeigt.join(u'|')), t(f.meldung ? n(f.meldung) : QString()));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PurchaseBasics, ::testing::ValuesIn(test::engines()), test::EngineParamName());

// The demo tenant's first purchase: the shipped supplier typed into a new purchase order at the
// node "Bestellungen", an article of the shipped piece unit ordered (the price labels name the
// unit), the order saved and received whole into the default stock place.
class DemoPurchase : public test::RoadTenant {};

TEST_P(DemoPurchase, TheFirstPurchaseOrderIsWrittenAndReceived) {
    ASSERT_NO_FATAL_FAILURE(mandantAnlegen(true, true));
    namespace E = F::mengeneinheit;
    QStringList einheiten;
    // Sorting by id gives a fixed sequence, so the joined list checks names, types and order
    // together. trimmed() removes blanks that pad a column's text.
    QSqlQuery q = db().exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE ", E::ein_cbez, E::ein_ntyp, E::kTable) + db::liveRows(db()) +
                            db::sqlText(u" ORDER BY {}", E::ein_nid));
    while (q.next())
        einheiten << q.value(0).toString().trimmed() + QLatin1Char(' ') + q.value(1).toString();
    EXPECT_EQ(t(einheiten.join(u'|')), t(QStringLiteral("Stk 4|m 1|m² 2|kg 3|Std 5|% 6")));
    namespace W = F::waehrung;
    EXPECT_EQ(t(db().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = 1", W::wae_ckbez, W::kTable, W::wae_nfaktor)).toString().trimmed()), "EUR");
    // Type 4 belongs to "Stk" alone, as the list compared above shows, so the type is enough to
    // find the piece unit.
    const qint64 stk = db().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = 4", E::ein_nid, E::kTable, E::ein_ntyp)).toLongLong();
    namespace L = F::lagerplatz;
    const qint64 platz =
        db().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ", L::lpl_nid, L::kTable, L::lpl_lstd) + db().trueLiteral()).toLongLong();
    ASSERT_GT(platz, 0) << "no default stock place";

    // A stock article in pieces (master data; the road is the purchase).
    namespace R = F::artikel;
    // Both unit fields point to the piece unit. The price label "Preis per Stk" expected in the
    // position form rests on this.
    const qint64 rohr = db::DataSession(db()).insertRow(n(R::kTable), {{n(R::art_nnr), QStringLiteral("RO-40")},
                                                                        {n(R::art_ckbez), QStringLiteral("Rohr 40x40x3")},
                                                                        {n(R::art_cname), QStringLiteral("Rohr 40x40x3")},
                                                                        {n(R::art_llager), true},
                                                                        {n(R::art_neinid), stk},
                                                                        {n(R::art_neinid2), stk},
                                                                        {n(R::art_ngewart), 1}});

    // "Neu" at the node "Bestellungen": the order form on a new purchase order.
    frame::NavContext& nav = frame::appContext().nav;
    nav.akt_ntyp = 12;
    nav.akt_ckey = QStringLiteral("BES");
    std::size_t vorher = messages.shown().size();
    ASSERT_TRUE(nav::openEntryForm({QStringLiteral("bestell"), {0, 0}, false, false})) << t(messages.textsFrom(vorher));
    QPointer<purchase::forms::BestellForm> form = test::offen<purchase::forms::BestellForm>();
    ASSERT_TRUE(form);
    // The answers are laid down before anything is entered, so they are ready whenever the
    // questions come. The question about the delivery date is expected because this test enters
    // none.
    messages.answer(QStringLiteral("Soll der Preis in den Artikel-Stammdaten eingetragen werden"), ResultNo);
    messages.answer(QStringLiteral("Sie haben keinen Liefertermin eingegeben, trotzdem weiter?"), ResultYes);
    auto* lieferantBox = test::gebunden<ui::BaseComboText>(form, n(F::bestell::bes_nadrid));
    ASSERT_TRUE(lieferantBox);
    test::tippen(lieferantBox->textBox(), QStringLiteral("BECKER"));
    // A reference into the form's session, so it may be used only as long as the form lives.
    db::Cursor& kopf = *form->session().cursor(n(F::bestell::kTable));
    // Typing the search word is not enough: an id above 0 in the order shows that the box resolved
    // it to an address. The postal block read next must then have been filled from that address.
    ASSERT_GT(kopf.value(n(F::bestell::bes_nadrid)).toInt(), 0) << "the demo supplier is not offered\n" << t(messages.textsFrom(vorher));
    const QString anschrift = kopf.value(n(F::bestell::bes_mans)).toString();
    EXPECT_TRUE(anschrift.contains(QStringLiteral("Hafenstraße 8"))) << t(anschrift);

    // "Neue Position": the article, 10 pieces at 12,50.
    QString preisLabel;
    const bool editor = test::modalGesehen<purchase::positions::forms::PositionForm>(
        [&] { klicken(form->befehl(QStringLiteral("Neue Position"))); },
        [&](purchase::positions::forms::PositionForm& p) {
            // The form may offer the article number or a search box. Either way the same article
            // is entered, by its number "RO-40" or by its name. isVisibleTo() asks about the field
            // within the form, regardless of whether the form itself is showing.
            if (p.artikelnr->isVisibleTo(&p))
                test::tippen(p.artikelnr, QStringLiteral("RO-40"));
            else
                test::tippen(p.artikelSuche->textBox(), QStringLiteral("Rohr 40x40x3"));
            test::tippen(p.menge, QStringLiteral("10"));
            test::tippen(p.preis2, QStringLiteral("12,50"));
            // The label is read before OK, while the position form is still open.
            preisLabel = p.preisLabel->text().trimmed();
            klicken(p.okButton());
        });
    ASSERT_TRUE(editor) << t(messages.textsFrom(vorher));
    EXPECT_EQ(t(preisLabel), t(QStringLiteral("Preis per Stk"))) << "the price label names no unit";
    // The id is fetched before OK because closing may delete the form and with it the session
    // `kopf` refers to. The receipt further down needs this id.
    const qint64 bestellung = kopf.id();
    klicken(form->okButton());
    // Closed can mean deleted, when the QPointer is null, or just hidden; both are accepted.
    ASSERT_TRUE(!form || !form->isVisible()) << "OK left the order open\n" << t(messages.textsFrom(vorher));
    namespace D = F::bestelldetails;
    ASSERT_EQ(db().scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = ? AND ", D::kTable, D::bdt_nbesid, D::bdt_nartid) +
                              db::liveRows(db()),
                          {bestellung, rohr})
                  .toInt(),
              1)
        << t(messages.textsFrom(vorher));

    // "Wareneingang": the delivery note and the whole quantity, OK.
    vorher = messages.shown().size();
    ASSERT_TRUE(nav::openEntryForm({QStringLiteral("wareneingang"), {bestellung}, false, false})) << t(messages.textsFrom(vorher));
    QPointer<purchase::receipt::forms::WareneingangForm> eingang = test::offen<purchase::receipt::forms::WareneingangForm>();
    ASSERT_TRUE(eingang);
    test::tippen(eingang->lsnr, QStringLiteral("LS-1"));
    QTableWidget* grid = eingang->grid;
    // The order has one position, so one row is expected. The check stands before the cell is
    // addressed, as row 0 would otherwise not exist.
    ASSERT_EQ(grid->rowCount(), 1);
    // The grid needs the keyboard focus first: the cell editor is found below as the widget that
    // has the focus after F2.
    ASSERT_TRUE(test::fokussieren(grid));
    grid->setCurrentCell(0, purchase::receipt::forms::WareneingangForm::kLiefermenge);
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget* zelle = QApplication::focusWidget();
    // If the focus is still on the grid, F2 opened no editor and the typed quantity would go
    // astray.
    ASSERT_TRUE(zelle && zelle != grid) << "the cell opens no editor";
    // Selects what the cell already holds, so the typed 10 replaces it instead of being added to
    // it.
    QTest::keyClick(zelle, Qt::Key_A, Qt::ControlModifier);
    test::tasten(zelle, QStringLiteral("10"));
    QTest::keyClick(zelle, Qt::Key_Return);
    // Qt's standard item delegate passes on the value after Return through a queued call. Handling
    // the events here lets the quantity reach the grid before OK reads it.
    QApplication::processEvents();
    klicken(eingang->okButton());
    EXPECT_TRUE(!eingang || !eingang->isVisible()) << "OK left the receipt open\n" << t(messages.textsFrom(vorher));
    namespace AL = F::artlager;
    // COALESCE turns a missing stock row into 0, so the failure reads "0.00" rather than an empty
    // value. Formatting to two places makes the result independent of how the database returns the
    // number: 10 received gives "10.00".
    EXPECT_EQ(t(QString::number(db().scalar(db::sqlText(u"SELECT COALESCE(SUM({}), 0) FROM {} WHERE {} = ? AND {} = ? AND ", AL::ala_nbestand,
                                                        AL::kTable, AL::ala_nartid, AL::ala_nlagid) +
                                                db::liveRows(db()),
                                            {rohr, platz})
                                    .toDouble(),
                                'f', 2)),
              "10.00")
        << "the receipt is not in the default stock place\n" << t(messages.textsFrom(vorher));
}

// The demo tenant is the file the first start makes.
INSTANTIATE_TEST_SUITE_P(Demo, DemoPurchase, ::testing::Values(db::Engine::SQLite), test::EngineParamName());

}  // namespace
}  // namespace mivo
