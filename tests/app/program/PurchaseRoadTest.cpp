// The purchase road walked through the program's own registration, on both engines: a supplier
// folder given its kind in the folder properties, the supplier typed in the address form, two
// stock articles with their supplier prices, a purchase order of two positions typed in the
// position editor, the order printed to PDF, the goods received in two parts with the stock
// after each, the incoming invoice made by the invoice check of the order and paid. Every value
// is typed into the forms; each step is one function and a failure names its step.

#include "articles/forms/ArtikelBeschreibungSeiten.h"
#include "articles/forms/ArtikelForm.h"
#include "articles/forms/ArtikelSeitenrahmen.h"
#include "articles/forms/LieferantenSeite.h"
#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "masters/forms/AdresseForm.h"
#include "masters/properties/forms/EigenschaftenForm.h"
#include "sales/print/Drucklauf.h"
#include "sales/print/Druckliste.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "purchase/forms/BestellForm.h"
#include "purchase/invoicecheck/forms/RechnungspruefungForm.h"
#include "purchase/invoices/forms/EingangsrgForm.h"
#include "purchase/positions/forms/PositionForm.h"
#include "schema/Fields.h"
#include "purchase/receipt/forms/WareneingangForm.h"
#include "tests/app/program/RoadTenant.h"
#include "tests/platform/report/ReportTestSupport.h"
#include "tests/support/FormFinden.h"
#include "tests/support/OffeneFenster.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace mivo {
namespace {

namespace F = mivo::fields;
using frame::ResultNo;
using frame::ResultYes;
using purchase::receipt::forms::WareneingangForm;
using purchase::invoicecheck::forms::RechnungspruefungForm;
using purchase::invoices::EingangsrgForm;
using purchase::positions::forms::PositionForm;

// Walks a purchase from supplier to paid invoice by typing and clicking in the forms, and reads
// the database after the steps to check what was stored. The steps are methods of one fixture that
// hand their results on as ids in its fields, so they must run in the order the test gives. Modal
// editors are worked by a callback while the opening call is still waiting; the other forms are
// fetched after opening and held weakly. The read helpers at the end turn rows into short texts,
// so one comparison covers several columns as well as the number and order of rows.
QString n(const char* name) { return QString::fromUtf8(name); }
// Texts compared as plain strings, so that a failure reads them.
std::string t(const QString& text) { return text.toStdString(); }
// Joining the entries makes one comparison cover their number and order too: a missing, extra or
// swapped row changes the text, and the failure prints both complete lists.
std::string t(const QStringList& texte) { return texte.join(QStringLiteral(" | ")).toStdString(); }

// The type code of purchase orders.
constexpr int kBestellung = 12;

// A button pressed as the user presses it.
void klicken(QAbstractButton* knopf) {
    // A failing ASSERT leaves only this helper, and the caller carries on. Callers therefore look
    // at the effect of the click afterwards, for instance whether the form has closed or a total
    // has changed.
    ASSERT_TRUE(knopf);
    ASSERT_TRUE(knopf->isEnabled()) << knopf->text().toStdString();
    // A check box or option reacts on its mark and caption only, at the left of a wide box.
    const bool marke = qobject_cast<QCheckBox*>(knopf) || qobject_cast<QRadioButton*>(knopf);
    // A null point makes QTest click the centre of the widget, which suits push buttons. For boxes
    // and options the click lands 6 pixels from the left edge at half height, on the mark.
    QTest::mouseClick(knopf, Qt::LeftButton, {}, marke ? QPoint(6, knopf->height() / 2) : QPoint());
    QApplication::processEvents();
}

// A grid cell typed as the user types it: the cell chosen, F2 opens its editor, the text
// overtyped, Return takes it.
void zelleTippen(QTableWidget* grid, int zeile, int spalte, const QString& text) {
    // The key presses depend on the focus: the editor is found afterwards as the widget that has
    // taken the focus from the grid.
    ASSERT_TRUE(test::fokussieren(grid));
    grid->setCurrentCell(zeile, spalte);
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    // A cell that cannot be edited leaves the focus on the grid. Stopping here keeps the text from
    // being typed into the grid itself, where it would go to no editor.
    ASSERT_TRUE(editor && editor != grid) << "the cell opens no editor";
    // Selecting everything first lets the new text replace the present value, whatever the editor
    // had selected on opening. Otherwise a 6 typed into a cell showing 0 could end up beside the
    // old digit.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    test::tasten(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

// The text of a grid cell, empty for a cell without item.
QString zelle(const QTableWidget* grid, int zeile, int spalte) {
    const QTableWidgetItem* item = grid->item(zeile, spalte);
    return item ? item->text().trimmed() : QString();
}

// A tab of a page frame clicked.
void reiterKlicken(QTabWidget* seiten, const QString& titel) {
    QTabBar* leiste = seiten->tabBar();
    // The caption is compared in the form test::gelesen returns, and the first match is used. The
    // tab is clicked at the centre of its rectangle instead of being set by index, so a disabled
    // or hidden tab fails the test as it would stop a user.
    for (int i = 0; i < leiste->count(); ++i)
        if (test::gelesen(leiste->tabText(i)) == titel) {
            ASSERT_TRUE(leiste->isTabEnabled(i) && leiste->isTabVisible(i)) << titel.toStdString();
            QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(i).center());
            QApplication::processEvents();
            return;
        }
    FAIL() << "no tab " << titel.toStdString();
}

// A check box cell ticked with the space bar.
void ankreuzen(QTableWidget* grid, int zeile, int spalte) {
    ASSERT_TRUE(test::fokussieren(grid));
    grid->setCurrentCell(zeile, spalte);
    // Space toggles the mark, so the cell has to be unticked beforehand; a ticked one would be
    // cleared. The caller reads the check state afterwards.
    QTest::keyClick(grid, Qt::Key_Space);
    QApplication::processEvents();
}

// Carries the state of one walk. Each step fills some of the id fields at the end of the class and
// later steps read them, while the tenant, the database and the scripted messages come from the
// base class. GoogleTest builds a new fixture object for each engine, so every walk starts with
// all ids at 0.
class PurchaseRoad : public test::RoadTenant {
protected:
    // ---- Step 2 -----------------------------------------------------------------------------

    // What an installation sets up once: the VAT rate, a piece unit, a folder for the purchase
    // orders; the supplier folder as "Neuer Eintrag" of the address tree leaves it, which the
    // folder properties then make a folder of suppliers.
    void grunddaten() {
        SCOPED_TRACE("Schritt 2: Grunddaten und Lieferantenordner");
        db::DataSession s(db());
        namespace U = F::umsatzsteuer;
        // The amounts in the later steps rest on 19 %: 312.50 net gives 59.375 tax, shown as
        // 59,38, and 371,88 gross.
        s.insertRow(n(U::kTable), {{n(U::ums_nsatz), 19}, {n(U::ums_nart), 1}, {n(U::ums_nguel), QDate(2000, 1, 1)},
                                   {n(U::ums_cbez), QStringLiteral("19 %")}});
        namespace M = F::mengeneinheit;
        s.insertRow(n(M::kTable), {{n(M::ein_cbez), QStringLiteral("Stk")}, {n(M::ein_ntyp), 4}});
        namespace K = F::kategorien;
        // insertRow returns the id of the new row, which is kept because the order step opens its
        // form in this folder and later checks that the order is filed there and nowhere else
        // under its type.
        ordnerBestellungen = s.insertRow(n(K::kTable), {{n(K::kat_ckey), QStringLiteral("BES-MB")}, {n(K::kat_cparent), QStringLiteral("BES")},
                                                        {n(K::kat_ctext), QStringLiteral("Metallbau")}, {n(K::kat_ntyp), kBestellung}});
        // The invoices of the orders of a folder are filed in the folder of invoices of its name.
        ordnerRechnungen = s.insertRow(n(K::kTable), {{n(K::kat_ckey), QStringLiteral("ERG-MB")}, {n(K::kat_cparent), QStringLiteral("ERG")},
                                                      {n(K::kat_ctext), QStringLiteral("Metallbau")}, {n(K::kat_ntyp), 32}});
        // Set-up: the row "Neuer Eintrag" appends under the address node.
        ordnerLieferanten = s.insertRow(n(K::kTable), {{n(K::kat_ckey), QStringLiteral("LIEF_")}, {n(K::kat_cparent), QStringLiteral("ADR")},
                                                       {n(K::kat_ctext), QStringLiteral("*Neuer Eintrag*")}, {n(K::kat_ntyp), 1}});
        namespace L = F::lagerplatz;
        // The two literals are asked from the database object because this statement runs on more
        // than one engine. Without a matching live row the result converts to 0, and the next
        // check ends the step.
        platz = db().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ", L::lpl_nid, L::kTable, L::lpl_lstd) + db().trueLiteral() +
                            QStringLiteral(" AND \"row_deleted\" = ") + db().falseLiteral())
                    .toLongLong();
        ASSERT_GT(platz, 0) << "the new tenant has no default stock place";

        // "Eigenschaften" on the new folder: its name typed, the kind "Lieferanten" chosen, OK.
        using masters::properties::forms::EigenschaftenForm;
        // Remembers how many messages have been shown so far, so a failure prints only those that
        // came up from here on. The other steps use the same pattern.
        const std::size_t vorher = messages.shown().size();
        // The checks inside the callback can leave only the callback, not this step. The flag
        // stays false unless the callback gets as far as a closed form, so an early exit in there
        // is still noticed by the ASSERT after the call.
        bool gespeichert = false;
        QVariantMap antwort;
        // The first callback opens the dialog and is held up until it closes; the second works the
        // form in the meantime. The result tells only whether the form was seen, not whether it
        // was saved, hence the separate flag.
        const bool gesehen = test::modalGesehen<EigenschaftenForm>(
            [&] {
                // The values passed repeat the row inserted above: its id, the key LIEF_, type 1
                // and the placeholder name, which the form then has to replace.
                nav::runSubsystem(QStringLiteral("eigenschaften"),
                                  {{QStringLiteral("id"), ordnerLieferanten}, {QStringLiteral("key"), QStringLiteral("LIEF_")},
                                   {QStringLiteral("typ"), 1}, {QStringLiteral("text"), QStringLiteral("*Neuer Eintrag*")}},
                                  antwort);
            },
            [&](EigenschaftenForm& form) {
                auto* bezeichnung = test::gebunden<QLineEdit>(&form, n(K::kat_ctext));
                ASSERT_TRUE(bezeichnung);
                test::tippen(bezeichnung, QStringLiteral("Lieferanten Stahl"));
                auto* art = test::gebunden<ui::BaseOptGrp>(&form, n(K::kat_nart));
                ASSERT_TRUE(art) << "the folder properties offer no folder kind";
                QRadioButton* lieferanten = nullptr;
                // The option is found by its caption among the buttons of the group. If the
                // caption is absent the pointer stays null, and the ASSERT after the loop stops
                // the callback before the click.
                for (QRadioButton* b : art->findChildren<QRadioButton*>())
                    if (b->text() == QStringLiteral("Lieferanten"))
                        lieferanten = b;
                ASSERT_TRUE(lieferanten);
                klicken(lieferanten);
                klicken(test::knopf(&form, QStringLiteral("OK")));
                // A dialog that refuses the entry stays open after OK, so being closed counts as
                // accepted. The rows read below then show whether the values really reached the
                // database.
                gespeichert = !form.isVisible();
            });
        ASSERT_TRUE(gesehen) << "the folder properties did not open\n" << messages.textsFrom(vorher).toStdString();
        ASSERT_TRUE(gespeichert) << messages.textsFrom(vorher).toStdString();
        EXPECT_EQ(t(text(K::kTable, K::kat_ctext, K::kat_nid, ordnerLieferanten)), t(QStringLiteral("Lieferanten Stahl")));
        // The option is checked through the number it stores: choosing "Lieferanten" has to leave
        // 2 in the folder's kind column.
        EXPECT_EQ(wert(K::kTable, K::kat_nart, K::kat_nid, ordnerLieferanten).toInt(), 2) << "the folder holds no suppliers";
    }

    // ---- Step 3 -----------------------------------------------------------------------------

    // "Neu" in the supplier folder: the address form on a new address filed there, the address
    // typed, OK.
    void lieferantAnlegen() {
        SCOPED_TRACE("Schritt 3: Lieferant");
        namespace A = F::adresse;
        const std::size_t vorher = messages.shown().size();
        // Places the navigator on the supplier folder before the form opens, with the same type
        // and key that the folder row was given in step 2.
        frame::appContext().nav.akt_ntyp = 1;
        frame::appContext().nav.akt_ckey = QStringLiteral("LIEF_");
        // The first id is 0 because there is no address yet; the second names the folder for
        // filing. The receipt and the invoice check pass an existing order id in the first place
        // instead.
        ASSERT_TRUE(nav::openEntryForm({QStringLiteral("adresse"), {0, ordnerLieferanten}, false, false}))
            << messages.textsFrom(vorher).toStdString();
        // OK may delete the form: it is held weakly.
        QPointer<masters::AdresseForm> form = test::offen<masters::AdresseForm>();
        ASSERT_TRUE(form);
        const struct {
            const char* feld;
            const char* eingabe;
        } eingaben[] = {{A::adr_cmatch, "STAHL"},
                        {A::adr_cname, "Stahlhandel Nord GmbH"},
                        {A::adr_cstrasse, "Hafenstraße 12"},
                        {A::adr_cplz, "28197"},
                        {A::adr_cort, "Bremen"}};
        // The boxes are found by the column they are bound to, not by caption or position. The
        // column name is printed on failure, since all five fields share these lines.
        for (const auto& e : eingaben) {
            auto* box = test::gebunden<QLineEdit>(form, n(e.feld));
            ASSERT_TRUE(box) << e.feld;
            test::tippen(box, n(e.eingabe));
        }
        klicken(form->okButton());
        // The null test must come first: if OK has deleted the form, the weak pointer is null and
        // isVisible must not be called. A deleted form and a hidden one both count as closed.
        ASSERT_TRUE(!form || !form->isVisible()) << "OK left the form open\n" << messages.textsFrom(vorher).toStdString();
        // The id of the new address is not handed back by the form, so the live row is looked up
        // by the short name typed above. In this new tenant STAHL belongs to one supplier only. If
        // nothing was saved, the value is 0 and the step ends.
        lieferant = db().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", A::adr_nid, A::kTable, A::adr_cmatch) + db::liveRows(db()),
                                {QStringLiteral("STAHL")})
                        .toLongLong();
        ASSERT_GT(lieferant, 0) << messages.textsFrom(vorher).toStdString();
        EXPECT_EQ(t(text(A::kTable, A::adr_cname, A::adr_nid, lieferant)), t(QStringLiteral("Stahlhandel Nord GmbH")));
        EXPECT_EQ(t(text(A::kTable, A::adr_cstrasse, A::adr_nid, lieferant)), t(QStringLiteral("Hafenstraße 12")));
        EXPECT_EQ(t(text(A::kTable, A::adr_cort, A::adr_nid, lieferant)), t(QStringLiteral("Bremen")));
        // Comparing whole lists demands exactly one filing: an address that is filed nowhere, in
        // another folder or twice fails here.
        EXPECT_EQ(abgelegt(lieferant, 1), QList<qint64>{ordnerLieferanten});
    }

    // ---- Step 4 -----------------------------------------------------------------------------

    // A stock material through the article form: number and short text typed, "Lagerteil" ticked; on the
    // page "Lieferanten" a supplier row added with the supplier, its order number and price.
    qint64 artikelAnlegen(const char* nummer, const char* kurztext, const char* bestellnr, const char* preis) {
        namespace R = F::artikel;
        namespace L = F::artlief;
        const std::size_t vorher = messages.shown().size();
        frame::appContext().nav.akt_ntyp = 2;
        frame::appContext().nav.akt_ckey = QStringLiteral("ART");
        // GoogleTest's ASSERT macros work only in functions returning void. This method returns
        // the article id, so each precondition is an EXPECT followed by a return of 0, and the
        // caller treats 0 as failure.
        EXPECT_TRUE(nav::openEntryForm({QStringLiteral("artikel"), {0, 0, 0}, false, false})) << messages.textsFrom(vorher).toStdString();
        // OK may delete the form: it is held weakly.
        QPointer<articles::ArtikelForm> form = test::offen<articles::ArtikelForm>();
        EXPECT_TRUE(form);
        if (!form)
            return 0;
        for (const auto& [feld, eingabe] : {std::pair{R::art_nnr, nummer}, std::pair{R::art_ckbez, kurztext}}) {
            auto* box = test::gebunden<QLineEdit>(form, n(feld));
            EXPECT_TRUE(box) << feld;
            if (!box)
                return 0;
            test::tippen(box, n(eingabe));
        }
        // "Lagerteil" on the tab "Lagerbestände" of the description page.
        auto* innen = form->findChild<articles::ArtikelBeschreibungSeiten*>();
        EXPECT_TRUE(innen);
        if (!innen)
            return 0;
        // The page has to be in front before the box can be clicked with the mouse, as the box
        // lies on this inner tab.
        reiterKlicken(innen, QStringLiteral("Lagerbestände"));
        auto* lager = test::gebunden<QCheckBox>(form, n(R::art_llager));
        EXPECT_TRUE(lager) << "no box \"Lagerteil\"";
        if (!lager)
            return 0;
        // A click toggles the box, so it is made only when the box is still clear; a default of
        // ticked is left as it is.
        if (!lager->isChecked())
            klicken(lager);

        QAbstractButton* reiter = form->seiten->knopf(QStringLiteral("Lieferanten"));
        EXPECT_TRUE(reiter) << "no page \"Lieferanten\"";
        if (!reiter)
            return 0;
        klicken(reiter);
        auto* seite = form->findChild<articles::LieferantenSeite*>();
        EXPECT_TRUE(seite);
        if (!seite)
            return 0;
        // The supplier row must exist before its fields are filled: supplier, order number and
        // price below are typed into the row this button adds.
        klicken(seite->hinzufuegenKnopf);
        // The supplier is entered by the short name typed in step 3, which is why that step has to
        // come first.
        test::tippen(seite->lieferant->textBox(), QStringLiteral("STAHL"));
        for (const auto& [feld, eingabe] : {std::pair{L::arl_cartnr, bestellnr}, std::pair{L::arl_npreis2, preis}}) {
            // An unknown column gives a null entry from the map, and the cast of null is null
            // again. One check therefore covers a missing field as well as one that is not a line
            // edit.
            auto* box = qobject_cast<QLineEdit*>(seite->felder.value(n(feld)));
            EXPECT_TRUE(box) << feld;
            if (!box)
                return 0;
            test::tippen(box, n(eingabe));
        }
        klicken(form->okButton());
        EXPECT_TRUE(!form || !form->isVisible()) << nummer << ": OK left the form open\n" << messages.textsFrom(vorher).toStdString();
        // Finds the saved article by the number typed above. Zero is returned if there is no live
        // row, the same value the early exits use.
        const qint64 id = db().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", R::art_nid, R::kTable, R::art_nnr) + db::liveRows(db()),
                                      {n(nummer)})
                              .toLongLong();
        EXPECT_GT(id, 0) << nummer << "\n" << messages.textsFrom(vorher).toStdString();
        return id;
    }

    void artikelAnlegen() {
        SCOPED_TRACE("Schritt 4: Artikel mit Lieferantenpreis");
        // Prices are typed with a decimal comma and read back from the database as numbers:
        // "12,50" becomes 12.50 and "40" becomes 40.00 in the expected texts below.
        rohr = artikelAnlegen("RO-40", "Rohr 40x40x3", "ST-4040", "12,50");
        blech = artikelAnlegen("BL-2", "Blech 2 mm", "ST-0200", "40");
        // The overload with parameters reports trouble through non-fatal failures and a 0, so the
        // step has to stop itself here. Without both ids the order and the stock checks would have
        // nothing to refer to.
        ASSERT_TRUE(rohr && blech);
        namespace R = F::artikel;
        namespace L = F::artlief;
        for (const auto& [artikel, erwartet] : {std::pair{rohr, "ST-4040 12.50"}, std::pair{blech, "ST-0200 40.00"}}) {
            EXPECT_TRUE(wert(R::kTable, R::art_llager, R::art_nid, artikel).toBool()) << "not kept in stock";
            QStringList zeilen;
            // Reads every live supplier row of the article instead of one, so the list comparison
            // after the loop also fails if the form stored a second row or none.
            QSqlQuery q = db().exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND ", L::arl_nadrid, L::arl_cartnr, L::arl_npreis2,
                                                L::kTable, L::arl_nartid) +
                                        db::liveRows(db()),
                                    {artikel});
            while (q.next()) {
                EXPECT_EQ(q.value(0).toLongLong(), lieferant);
                // QString::number writes a decimal point whatever the locale, so the text built
                // here, such as "ST-4040 12.50", is the same on each machine.
                zeilen << q.value(1).toString().trimmed() + QLatin1Char(' ') + QString::number(q.value(2).toDouble(), 'f', 2);
            }
            EXPECT_EQ(t(zeilen), t(QStringList{n(erwartet)})) << "the supplier price is not stored";
        }
    }

    // ---- Step 5 -----------------------------------------------------------------------------

    // "Neue Position" in the order form: the position editor opens modally on a new position;
    // the article number, "Menge" and "Rabatt %" typed and left with Tab; OK.
    void position(purchase::forms::BestellForm& form, const char* artikelnr, const char* kurztext, const char* menge, const char* rabatt) {
        namespace B = F::bestelldetails;
        const std::size_t vorher = messages.shown().size();
        bool gespeichert = false;
        const bool gesehen = test::modalGesehen<PositionForm>(
            [&] { klicken(form.befehl(QStringLiteral("Neue Position"))); },
            [&](PositionForm& editor) {
                // Without the number box ("artikelnr") the article is chosen by its short text.
                if (editor.artikelnr->isVisibleTo(&editor))
                    test::tippen(editor.artikelnr, n(artikelnr));
                else
                    test::tippen(editor.artikelSuche->textBox(), n(kurztext));
                // Both values are typed before either box is read again, so the first comparison
                // also shows whether the quantity survived the entry of the discount.
                test::tippen(editor.menge, n(menge));
                test::tippen(editor.rabatt, n(rabatt));
                // What was typed is still shown once the boxes were left (decimals may follow).
                const auto gezeigt = [](QLineEdit* box) { return box->text().trimmed().remove(QRegularExpression(QStringLiteral(",0*$"))); };
                // The helper cuts a comma followed only by zeros at the end of the text: "10,000"
                // is compared as "10", while "2,50" would stay as it is.
                EXPECT_EQ(t(gezeigt(editor.menge)), t(n(menge))) << "the typed quantity is lost";
                EXPECT_EQ(t(gezeigt(editor.rabatt)), t(n(rabatt))) << "the typed discount is lost";
                klicken(editor.okButton());
                gespeichert = !editor.isVisible();
            });
        // The two results separate the causes: the editor never came up, or it came up and did not
        // close after OK. The messages shown since the start of the method are printed with either
        // one.
        ASSERT_TRUE(gesehen) << "the position editor did not open\n" << messages.textsFrom(vorher).toStdString();
        ASSERT_TRUE(gespeichert) << "OK left the editor open\n" << messages.textsFrom(vorher).toStdString();
    }

    // The navigator stands on the folder of purchase orders.
    void imBestellordner() {
        // A reference to the program's shared context, so the changes remain after this method
        // returns. The order, the receipts and the invoice check each call it before opening their
        // form.
        frame::NavContext& nav = frame::appContext().nav;
        nav.akt_ntyp = kBestellung;
        nav.akt_ckey = QStringLiteral("BES-MB");
        nav.akt_nkategorie = ordnerBestellungen;
        nav.akt_ckategorie = QStringLiteral("Metallbau");
    }

    void bestellungErfassen() {
        SCOPED_TRACE("Schritt 5: Bestellung");
        namespace S = F::bestell;
        const std::size_t vorher = messages.shown().size();
        imBestellordner();
        ASSERT_TRUE(nav::openEntryForm({QStringLiteral("bestell"), {0, ordnerBestellungen}, false, false}))
            << messages.textsFrom(vorher).toStdString();
        // OK may delete the form: it is held weakly.
        QPointer<purchase::forms::BestellForm> form = test::offen<purchase::forms::BestellForm>();
        ASSERT_TRUE(form);
        // The discounted price stays the order's: the article's master data keep the supplier's.
        messages.answer(QStringLiteral("Soll der Preis in den Artikel-Stammdaten eingetragen werden"), ResultNo);
        // The order is left without a delivery date on purpose. The answer has to be in place
        // before OK is pressed, and the message texts are searched afterwards to make sure the
        // question was really asked.
        messages.answer(QStringLiteral("Sie haben keinen Liefertermin eingegeben, trotzdem weiter?"), ResultYes);
        auto* box = test::gebunden<ui::BaseComboText>(form, n(S::bes_nadrid));
        ASSERT_TRUE(box);
        test::tippen(box->textBox(), QStringLiteral("STAHL"));
        // Looks at the form's own record before anything is saved. If the typed short name did not
        // lead to the supplier's id, the failure appears here and not later as a wrong address or
        // price.
        ASSERT_EQ(form->session().cursor(n(S::kTable))->value(n(S::bes_nadrid)).toInt(), lieferant)
            << "the supplier is not taken\n" << messages.textsFrom(vorher).toStdString();
        // A failed ASSERT inside position() leaves only that method; this wrapper carries the stop
        // on to the step. The position is 10 pieces at 12.50 less 10 %, which makes 112.50.
        ASSERT_NO_FATAL_FAILURE(position(*form, "RO-40", "Rohr 40x40x3", "10", "10"));
        // 5 pieces at 40.00 without discount make 200.00, and together with the first position the
        // order comes to the 312,50 expected below.
        ASSERT_NO_FATAL_FAILURE(position(*form, "BL-2", "Blech 2 mm", "5", "0"));
        ASSERT_TRUE(form->bestelltWert());
        EXPECT_TRUE(form->bestelltWert()->text().contains(QStringLiteral("312,50"))) << t(form->bestelltWert()->text());
        // The id must be read before OK is pressed, because the form and its session may be gone
        // afterwards. All later steps find the order through it.
        bestellung = form->session().cursor(n(S::kTable))->id();
        klicken(form->okButton());
        ASSERT_TRUE(!form || !form->isVisible()) << "OK left the order open\n" << messages.textsFrom(vorher).toStdString();
        EXPECT_TRUE(messages.textsFrom(vorher).contains(QStringLiteral("Sie haben keinen Liefertermin eingegeben, trotzdem weiter?")))
            << "an order without delivery date is saved without the warning\n" << messages.textsFrom(vorher).toStdString();
        ASSERT_GT(bestellung, 0);

        // The tenant is new, so its first order must carry counter 1 of the current year.
        EXPECT_EQ(t(text(S::kTable, S::bes_nextid, S::bes_nid, bestellung)), t(jahresNummer("BE", 1)));
        EXPECT_EQ(wert(S::kTable, S::bes_nstatus, S::bes_nid, bestellung).toInt(), 0) << "a purchase order is of kind 0";
        EXPECT_EQ(wert(S::kTable, S::bes_nadrid, S::bes_nid, bestellung).toLongLong(), lieferant);
        // The order keeps an address text of its own. Its lines are looked for one by one, so the
        // check does not depend on what stands between them.
        const QString anschrift = text(S::kTable, S::bes_mans, S::bes_nid, bestellung);
        for (const char* zeile : {"Stahlhandel Nord GmbH", "Hafenstraße 12", "28197 Bremen"})
            EXPECT_TRUE(anschrift.contains(n(zeile))) << zeile << " missing in the address\n" << anschrift.toStdString();
        // The last number is the price per piece after the discount, not the total of the line:
        // 12.50 less 10 % is 11.25. The price before the discount and the percentage are stored
        // beside it.
        EXPECT_EQ(t(positionen()), t(QStringList({QStringLiteral("Rohr 40x40x3 ST-4040 10.000 x 12.50 -10.00 % = 11.25"),
                                             QStringLiteral("Blech 2 mm ST-0200 5.000 x 40.00 -0.00 % = 40.00")})));
        EXPECT_EQ(abgelegt(bestellung, kBestellung), QList<qint64>{ordnerBestellungen});
    }

    // ---- Step 6 -----------------------------------------------------------------------------

    // The print dialog's run of the shipped definition "Bestellung" for the order, to a PDF
    // without showing it; the text of the produced file.
    QString drucken(const char* definition, const char* dateiname) {
        const std::size_t vorher = messages.shown().size();
        db::DataSession session(db());
        sales::print::ListenAnfrage anfrage;
        anfrage.nstatus = kBestellung;
        anfrage.nstatus2 = kBestellung;
        anfrage.nid = bestellung;
        anfrage.nuserlogin = frame::appContext().user.nuserlogin;
        sales::print::DruckDialogStand stand;
        stand.nstatus = kBestellung;
        stand.nid = bestellung;
        QStringList angeboten;
        // Every offered text is collected for the failure message, but only an entry that is
        // marked as standard and has exactly the wanted name is chosen. A user's own definition of
        // the same name would be passed over.
        for (const sales::print::Druckeintrag& e : sales::print::cursorerstellen(session, anfrage)) {
            angeboten << e.text;
            if (e.standard && e.text == n(definition))
                stand.gewaehlt = e;
        }
        EXPECT_TRUE(stand.gewaehlt) << "the shipped definition " << definition << " is not offered: " << angeboten.join(u'|').toStdString()
                                    << "\n" << messages.textsFrom(vorher).toStdString();
        if (!stand.gewaehlt)
            return {};
        sales::print::DruckKontext kontext;
        kontext.nuserlogin = frame::appContext().user.nuserlogin;
        // Goes in as the wanted file path and is read back after the run as a list of files
        // separated by line breaks.
        QString dateien = datei(n(dateiname));
        // Format 1 is the PDF; the output is written without opening a viewer.
        EXPECT_TRUE(sales::print::drucken(session, stand, kontext, 1, 4, &dateien)) << messages.textsFrom(vorher).toStdString();
        // value(0) yields an empty text when the list is empty, so a run that names no file is
        // caught by the existence check instead of by an index out of range.
        const QString pdf = dateien.split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(0);
        EXPECT_TRUE(QFile::exists(pdf)) << "no PDF written\n" << messages.textsFrom(vorher).toStdString();
        // Runs of white space become one blank, so expected texts such as "Summe netto 312,50"
        // match even where the PDF text breaks the line or spaces the columns. Without a file the
        // result is empty and the searches of the caller fail.
        return QFile::exists(pdf) ? test::pdfText(pdf).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")) : QString();
    }

    void bestellungDrucken() {
        SCOPED_TRACE("Schritt 6: Bestellung drucken");
        // Both answers have to be given before the print run starts, as the questions come up
        // while it is under way. Prices must be printed, since the amounts are searched for in the
        // text.
        messages.answer(QStringLiteral("Ausdruck OK?"), ResultYes);
        messages.answer(QStringLiteral("Bestellung mit Preis drucken"), ResultYes);
        const QString pdf = drucken("Bestellung", "Bestellung.pdf");
        EXPECT_TRUE(pdf.contains(QStringLiteral("Bestellung ") + jahresNummer("BE", 1))) << pdf.toStdString();
        // The amounts follow from the two positions: 10 x 11,25 is 112,50 and 5 x 40,00 is 200,00.
        // The net sum of 312,50 with 59,38 tax gives 371,88.
        for (const char* erwartet : {"Stahlhandel Nord GmbH", "Hafenstraße 12", "28197 Bremen", "Rohr 40x40x3", "ST-4040", "Blech 2 mm",
                                     "ST-0200", "112,50", "200,00", "Summe netto 312,50", "zzgl. 19 % MwSt. 59,38", "Gesamtbetrag 371,88"})
            EXPECT_TRUE(pdf.contains(n(erwartet))) << erwartet << "\n" << pdf.toStdString();
    }

    // ---- Step 7 -----------------------------------------------------------------------------

    // "Wareneingang" on the order: the delivery note number typed, the delivered quantities
    // typed into their rows (by position), OK.
    void wareneingang(const char* lieferschein, const std::vector<std::pair<const char*, const char*>>& mengen) {
        const std::size_t vorher = messages.shown().size();
        imBestellordner();
        ASSERT_TRUE(nav::openEntryForm({QStringLiteral("wareneingang"), {bestellung}, false, false})) << messages.textsFrom(vorher).toStdString();
        // OK may delete the form: it is held weakly.
        QPointer<WareneingangForm> form = test::offen<WareneingangForm>();
        ASSERT_TRUE(form);
        test::tippen(form->lsnr, n(lieferschein));
        for (const auto& [pos, menge] : mengen) {
            // Stays at -1 unless a row has both the position number and a delivered quantity of 0.
            // In the second receipt this passes over the row with the 6 pieces already received
            // and picks the one still open for position 001.
            int zeile = -1;
            // The open row of the position: an earlier delivery stands in a row of its own.
            for (int r = 0; r < form->grid->rowCount(); ++r)
                if (zelle(form->grid, r, WareneingangForm::kPos) == n(pos) && zelle(form->grid, r, WareneingangForm::kLiefermenge) == QStringLiteral("0"))
                    zeile = r;
            ASSERT_GE(zeile, 0) << "no open row of position " << pos;
            ASSERT_NO_FATAL_FAILURE(zelleTippen(form->grid, zeile, WareneingangForm::kLiefermenge, n(menge)));
            // Reads the cell again after Return, so a quantity that the form rejected or changed
            // is noticed before OK is pressed.
            EXPECT_EQ(t(zelle(form->grid, zeile, WareneingangForm::kLiefermenge)), t(n(menge))) << messages.textsFrom(vorher).toStdString();
        }
        klicken(form->okButton());
        EXPECT_TRUE(!form || !form->isVisible()) << "OK left the receipt open\n" << messages.textsFrom(vorher).toStdString();
        QApplication::processEvents();
    }

    void wareneingaenge() {
        namespace B = F::bestelldetails;
        {
            SCOPED_TRACE("Schritt 7: erster Wareneingang");
            // Position 001 is delivered in part, 6 of 10, and position 002 completely with 5 of 5.
            // The second receipt builds on this difference.
            ASSERT_NO_FATAL_FAILURE(wareneingang("LS-881", {{"001", "6"}, {"002", "5"}}));
            EXPECT_EQ(t(bestand(rohr)), t(QStringLiteral("6.00")));
            EXPECT_EQ(t(bestand(blech)), t(QStringLiteral("5.00")));
            EXPECT_EQ(t(bewegungen(rohr)), t(QStringList{QStringLiteral("6.00 aus Position 001")}));
            EXPECT_EQ(t(bewegungen(blech)), t(QStringList{QStringLiteral("5.00 aus Position 002")}));
            EXPECT_EQ(t(geliefert()), t(QStringList({QStringLiteral("001 6.000"), QStringLiteral("002 5.000")})));
        }
        {
            SCOPED_TRACE("Schritt 8: zweiter Wareneingang");
            // Brings the missing 4 pieces of position 001, so 6 + 4 reaches the ordered 10.
            // Position 002 is not touched, and its stock and movements must stay as they were.
            ASSERT_NO_FATAL_FAILURE(wareneingang("LS-902", {{"001", "4"}}));
            EXPECT_EQ(t(bestand(rohr)), t(QStringLiteral("10.00")));
            EXPECT_EQ(t(bestand(blech)), t(QStringLiteral("5.00"))) << "the complete position is posted once";
            // The second receipt has to add a movement of its own; the first one keeps its 6.00
            // and is not raised to 10.00.
            EXPECT_EQ(t(bewegungen(rohr)), t(QStringList({QStringLiteral("6.00 aus Position 001"), QStringLiteral("4.00 aus Position 001")})));
            EXPECT_EQ(t(bewegungen(blech)), t(QStringList{QStringLiteral("5.00 aus Position 002")}));
            EXPECT_EQ(t(geliefert()), t(QStringList({QStringLiteral("001 10.000"), QStringLiteral("002 5.000")})));
            // The position delivered in parts keeps each part; the one delivered whole its note.
            EXPECT_EQ(t(teillieferungen()), t(QStringList({QStringLiteral("001 6.000 LS-881"), QStringLiteral("001 4.000 LS-902")})));
            namespace B = F::bestelldetails;
            // Position 002 must still name the first delivery note after the second receipt, so
            // LS-902 may not have been written over it.
            EXPECT_EQ(t(db().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ?", B::bdt_clsnr, B::kTable, B::bdt_nbesid, B::bdt_npos),
                                    {bestellung, QStringLiteral("002")})
                            .toString()
                            .trimmed()),
                      "LS-881");
        }
    }

    // ---- Step 9 -----------------------------------------------------------------------------

    // "Rg-prüfung" on the order: both positions ticked as checked, the supplier's invoice
    // number and date typed, "Eingangsrechnung nach Bearbeitung öffnen" ticked, OK makes the
    // incoming invoice and opens it.
    void rechnungPruefen() {
        SCOPED_TRACE("Schritt 9: Rechnungsprüfung und Eingangsrechnung");
        const std::size_t vorher = messages.shown().size();
        imBestellordner();
        ASSERT_TRUE(nav::openEntryForm({QStringLiteral("rechnungspruefung"), {bestellung}, false, false}))
            << messages.textsFrom(vorher).toStdString();
        // OK may delete the form: it is held weakly.
        QPointer<RechnungspruefungForm> form = test::offen<RechnungspruefungForm>();
        ASSERT_TRUE(form);
        // The loop below addresses rows 0 and 1 directly, so exactly two positions have to be
        // listed before it starts.
        ASSERT_EQ(form->grid->rowCount(), 2) << messages.textsFrom(vorher).toStdString();
        for (int r = 0; r < 2; ++r) {
            ASSERT_NO_FATAL_FAILURE(ankreuzen(form->grid, r, RechnungspruefungForm::kGeprueft));
            // The item is fetched only after the key press and tested for null, so the state read
            // is the one the grid shows after the tick.
            const QTableWidgetItem* geprueft = form->grid->item(r, RechnungspruefungForm::kGeprueft);
            ASSERT_TRUE(geprueft);
            EXPECT_EQ(geprueft->checkState(), Qt::Checked);
        }
        // Only ticked rows count towards this total. With both ticked it has to equal the net
        // value of the order, 112,50 + 200,00.
        EXPECT_EQ(t(form->summeAusgewaehlt->text()), t(QStringLiteral("312,50"))) << "the checked rows' total is not the order's";
        test::tippen(form->nummer, QStringLiteral("RE-77031"));
        test::tippen(form->datum, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        EXPECT_EQ(t(form->brutto->text()), t(QStringLiteral("371,88")));
        // Clicked only when clear, since a click would also remove the tick. The payment step
        // depends on it: it opens no form itself and works with the invoice that OK leaves open
        // here.
        if (!form->oeffnen->isChecked())
            klicken(form->oeffnen);
        klicken(form->okButton());
        EXPECT_TRUE(!form || !form->isVisible()) << messages.textsFrom(vorher).toStdString();

        namespace E = F::eingangsrg;
        // The invoice is created by the form's OK, so its id is looked up by the supplier's
        // invoice number typed above. The remaining checks and the payment step use this id.
        rechnung = db().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", E::erg_nid, E::kTable, E::erg_crgnr) + db::liveRows(db()),
                               {QStringLiteral("RE-77031")})
                       .toLongLong();
        ASSERT_GT(rechnung, 0) << "no incoming invoice made\n" << messages.textsFrom(vorher).toStdString();
        EXPECT_EQ(wert(E::kTable, E::erg_nadrid, E::erg_nid, rechnung).toLongLong(), lieferant);
        EXPECT_EQ(wert(E::kTable, E::erg_nart, E::erg_nid, rechnung).toInt(), 0) << "an invoice, no credit note";
        EXPECT_EQ(t(betrag(E::kTable, E::erg_nrgnetto, E::erg_nid, rechnung)), t(QStringLiteral("312.50")));
        EXPECT_EQ(t(betrag(E::kTable, E::erg_nrgbrutto, E::erg_nid, rechnung)), t(QStringLiteral("371.88")));
        namespace EB = F::eingangsrg_bestell;
        // Exactly one live link row is demanded, so an invoice that is not linked and one that is
        // linked twice both fail.
        EXPECT_EQ(db().scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = ? AND ", EB::kTable, EB::ebe_nergid, EB::ebe_nbesid) +
                                  db::liveRows(db()),
                              {rechnung, bestellung})
                      .toInt(),
                  1)
            << "the invoice is not linked to the order";
        // Type 32 is the type given to the invoice folder in step 2, so this also shows that the
        // invoice went to the folder named like the order's.
        EXPECT_EQ(abgelegt(rechnung, 32), QList<qint64>{ordnerRechnungen});
        // The order's positions carry the check and the supplier's invoice number.
        namespace B = F::bestelldetails;
        QStringList geprueft;
        QSqlQuery q = db().exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND ", B::bdt_npos, B::bdt_lgeprueft, B::bdt_crgnr,
                                            B::kTable, B::bdt_nbesid) +
                                    db::liveRows(db()) + db::sqlText(u" ORDER BY {}", B::bdt_npos),
                                {bestellung});
        while (q.next())
            geprueft << q.value(0).toString().trimmed() + (db::storedBool(q.value(1)) ? QStringLiteral(" geprüft ") : QStringLiteral(" offen ")) +
                            q.value(2).toString().trimmed();
        EXPECT_EQ(t(geprueft), t(QStringList({QStringLiteral("001 geprüft RE-77031"), QStringLiteral("002 geprüft RE-77031")})));
    }

    // ---- Step 10 ----------------------------------------------------------------------------

    // The opened invoice: "buchen" of the open amount pays it; OK.
    void bezahlen() {
        SCOPED_TRACE("Schritt 10: Zahlung an den Lieferanten");
        const std::size_t vorher = messages.shown().size();
        // OK may delete the form: it is held weakly.
        QPointer<EingangsrgForm> form = test::offen<EingangsrgForm>();
        ASSERT_TRUE(form) << "the invoice check did not open the invoice";
        // Makes sure that the open form shows the invoice just created before any money is booked
        // on it.
        ASSERT_EQ(form->rechnungsId(), rechnung);
        // The amounts as the form writes them, in the program's locale.
        const auto geld = [](double betrag) { return QLocale().toString(betrag, 'f', 2); };
        EXPECT_EQ(t(form->offen->text().trimmed()), t(geld(371.88)));
        // The amounts are compared directly after this click and before OK: the open amount drops
        // from 371.88 to 0 and the paid amount rises to 371.88. The database is read only after
        // the form has closed.
        klicken(form->btnBuchen[3]);
        EXPECT_EQ(t(form->offen->text().trimmed()), t(geld(0))) << messages.textsFrom(vorher).toStdString();
        EXPECT_EQ(t(form->gezahlt->text().trimmed()), t(geld(371.88)));
        klicken(form->okButton());
        EXPECT_TRUE(!form || !form->isVisible()) << messages.textsFrom(vorher).toStdString();

        namespace E = F::eingangsrg;
        namespace BU = F::buchungen;
        EXPECT_EQ(wert(E::kTable, E::erg_dbezahlt, E::erg_nid, rechnung).toDate(), QDate::currentDate()) << "the invoice is not set paid";
        // The bookings are summed, so the check holds however many rows the payment is split into.
        // The live ones together must equal the gross amount of the invoice.
        EXPECT_EQ(t(QString::number(db().scalar(db::sqlText(u"SELECT SUM({}) FROM {} WHERE {} = ? AND ", BU::buc_nbetragbrutto, BU::kTable,
                                                          BU::buc_nergid) +
                                                  db::liveRows(db()),
                                              {rechnung})
                                      .toDouble(),
                                  'f', 2)), t(QStringLiteral("371.88")));
    }

    // ---- Reads ------------------------------------------------------------------------------

    // A number of the new tenant's yearly ranges: "BE-26-0001".
    static QString jahresNummer(const char* kuerzel, int zaehler) {
        // The first arg call fills the prefix and the two-digit year together, the second pads the
        // counter with zeros to four digits, so 1 becomes 0001.
        return QStringLiteral("%1-%2-%3").arg(n(kuerzel), QDate::currentDate().toString(QStringLiteral("yy"))).arg(zaehler, 4, 10, QLatin1Char('0'));
    }
    QVariant wert(const char* table, const char* feld, const char* key, qint64 id) {
        // Table and column names are placed in the statement text, while the id is bound as a
        // parameter. Unlike the list readers below, this one sets no condition on live rows, so it
        // also returns the value of a row marked as deleted.
        return db().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", feld, table, key), {id});
    }
    QString text(const char* table, const char* feld, const char* key, qint64 id) { return wert(table, feld, key, id).toString().trimmed(); }
    QString betrag(const char* table, const char* feld, const char* key, qint64 id) {
        return QString::number(wert(table, feld, key, id).toDouble(), 'f', 2);
    }
    // An article's stock: its total and the sum of its parcels agree.
    QString bestand(qint64 artikel) {
        namespace A = F::artikel;
        namespace L = F::artlager;
        const QString gesamt = betrag(A::kTable, A::art_nbestand, A::art_nid, artikel);
        // COALESCE turns the sum of an article without parcels into 0, so it can be compared with
        // a stock total of 0.00.
        const QString parcels = QString::number(
            db().scalar(db::sqlText(u"SELECT COALESCE(SUM({}), 0) FROM {} WHERE {} = ? AND ", L::ala_nbestand, L::kTable, L::ala_nartid) +
                            db::liveRows(db()),
                        {artikel})
                .toDouble(),
            'f', 2);
        // When the two agree, one number is returned. Otherwise both are, for example "10.00 /
        // parcels 6.00", which matches none of the expected texts and shows the difference in the
        // failure.
        return gesamt == parcels ? gesamt : gesamt + QStringLiteral(" / parcels ") + parcels;
    }
    // An article's live stock movements by id: "quantity from position <purchase position>".
    QStringList bewegungen(qint64 artikel) {
        namespace L = F::lagerbewegungen;
        namespace B = F::bestelldetails;
        QStringList out;
        // The LEFT JOIN keeps movements that belong to no purchase position; they appear with an
        // empty position number instead of vanishing from the list. The text ends in "l." because
        // the condition from liveRows begins with its column name, which has to be tied to the
        // movements table.
        QSqlQuery q = db().exec(db::sqlText(u"SELECT l.{}, d.{} FROM {} l LEFT JOIN {} d ON d.{} = l.{} WHERE l.{} = ? AND l.", L::lag_nmenge,
                                            B::bdt_npos, L::kTable, B::kTable, B::bdt_nid, L::lag_nbtdid, L::lag_nartid) +
                                    db::liveRows(db()) + db::sqlText(u" ORDER BY l.{}", L::lag_nid),
                                {artikel});
        while (q.next())
            out << QString::number(q.value(0).toDouble(), 'f', 2) + QStringLiteral(" aus Position ") + q.value(1).toString().trimmed();
        return out;
    }
    // The order's live positions: "short text order number quantity x list price -discount % = price".
    QStringList positionen() {
        namespace B = F::bestelldetails;
        QStringList out;
        // Sorted by position number, because the expected lists are compared in order and a
        // database promises none without ORDER BY.
        QSqlQuery q = db().exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND ", B::bdt_cprodukt, B::bdt_cartnr,
                                            B::bdt_nmenge, B::bdt_npreiso, B::bdt_nrab, B::bdt_npreis, B::kTable, B::bdt_nbesid) +
                                    db::liveRows(db()) + db::sqlText(u" ORDER BY {}", B::bdt_npos),
                                {bestellung});
        // Reads from the row the query stands on at the moment of the call, so it may be used only
        // inside the loop after next() has succeeded.
        const auto zahl = [&](int i, int stellen) { return QString::number(q.value(i).toDouble(), 'f', stellen); };
        while (q.next())
            out << QStringLiteral("%1 %2 %3 x %4 -%5 % = %6")
                       .arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), zahl(2, 3), zahl(3, 2), zahl(4, 2), zahl(5, 2));
        return out;
    }
    // The delivered quantity of each position: "position quantity".
    QStringList geliefert() {
        namespace B = F::bestelldetails;
        QStringList out;
        // Shows the running quantity per position, not single deliveries: after both receipts
        // position 001 stands at 10.000, the sum of 6 and 4.
        QSqlQuery q = db().exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND ", B::bdt_npos, B::bdt_nmenge2, B::kTable, B::bdt_nbesid) +
                                    db::liveRows(db()) + db::sqlText(u" ORDER BY {}", B::bdt_npos),
                                {bestellung});
        while (q.next())
            out << q.value(0).toString().trimmed() + QLatin1Char(' ') + QString::number(q.value(1).toDouble(), 'f', 3);
        return out;
    }
    // The order's partial deliveries by position and entry: "position quantity delivery note".
    QStringList teillieferungen() {
        namespace B = F::bestelldetails;
        namespace T = F::teillieferungen;
        QStringList out;
        // Starts from the partial deliveries and joins the positions only to reach the order and
        // the position number. A position without partial deliveries gives no row, so position 002
        // is absent from the expected list. The id as second sort key puts the deliveries in the
        // order they were entered.
        QSqlQuery q = db().exec(db::sqlText(u"SELECT d.{}, t.{}, t.{} FROM {} t JOIN {} d ON d.{} = t.{} WHERE d.{} = ? AND t.", B::bdt_npos,
                                            T::tei_nmenge, T::tei_clsnr, T::kTable, B::kTable, B::bdt_nid, T::tei_nbdtid, B::bdt_nbesid) +
                                    db::liveRows(db()) + db::sqlText(u" ORDER BY d.{}, t.{}", B::bdt_npos, T::tei_nid),
                                {bestellung});
        while (q.next())
            out << QStringLiteral("%1 %2 %3").arg(q.value(0).toString().trimmed(), QString::number(q.value(1).toDouble(), 'f', 3),
                                                  q.value(2).toString().trimmed());
        return out;
    }
    // The folders an entry is filed in under its type.
    QList<qint64> abgelegt(qint64 eintrag, int typ) {
        namespace Z = F::katzuordnung;
        QList<qint64> out;
        // The type is needed beside the entry id: addresses, orders and invoices are numbered in
        // tables of their own, so the same id can occur for different kinds.
        QSqlQuery q = db().exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND ", Z::akt_nkatid, Z::kTable, Z::akt_nzuord,
                                            Z::akt_nstatus) +
                                    db::liveRows(db()) + db::sqlText(u" ORDER BY {}", Z::akt_nkatid),
                                {eintrag, typ});
        while (q.next())
            out << q.value(0).toLongLong();
        return out;
    }

    // 0 means not created yet. The steps test their ids for this value before going on, so a
    // failed creation does not reach the later queries as an id.
    qint64 ordnerBestellungen = 0, ordnerRechnungen = 0, ordnerLieferanten = 0, platz = 0;
    qint64 lieferant = 0, rohr = 0, blech = 0, bestellung = 0, rechnung = 0;
};

// Each step relies on what the one before it stored, so every call is wrapped: a fatal failure
// ends only the step it occurs in, and without the wrapper the next would run on ids that are
// still 0. Failures from EXPECT do not stop the walk, so one run can report several wrong values.
TEST_P(PurchaseRoad, FromTheSupplierToThePaidIncomingInvoice) {
    ASSERT_NO_FATAL_FAILURE(mandantAnlegen());
    ASSERT_NO_FATAL_FAILURE(grunddaten());
    ASSERT_NO_FATAL_FAILURE(lieferantAnlegen());
    ASSERT_NO_FATAL_FAILURE(artikelAnlegen());
    ASSERT_NO_FATAL_FAILURE(bestellungErfassen());
    ASSERT_NO_FATAL_FAILURE(bestellungDrucken());
    ASSERT_NO_FATAL_FAILURE(wareneingaenge());
    ASSERT_NO_FATAL_FAILURE(rechnungPruefen());
    ASSERT_NO_FATAL_FAILURE(bezahlen());
}

// The whole walk is repeated for each engine, and the name generator makes the engine recognisable
// in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, PurchaseRoad, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
