// Three commands of purchasing as the program registers them, driven as a user drives them:
// the purchase document's "Schnell erfassung" (the quick entry `preisvergleich`) and its freight
// button, and the position editor's "Aufteilen" (the split dialog `bdtaufteil`). Each types
// through key events, presses the forms' own buttons and reads the stored rows back.
#include "app/LookupServices.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/StoredValues.h"
#include "purchase/Frachtkosten.h"
#include "purchase/forms/BestellForm.h"
#include "purchase/positions/forms/AufteilForm.h"
#include "purchase/positions/forms/PositionForm.h"
#include "purchase/positions/forms/SchnellerfassungForm.h"
#include "schema/Fields.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/OffeneFenster.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QApplication>
#include <QPointer>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace mivo::test {
namespace {

namespace F = mivo::fields;
namespace S = F::bestell;
namespace B = F::bestelldetails;
namespace L = F::auftragbestell;

QString s(const char* t) { return QString::fromUtf8(t); }
QString n(const char* name) { return QString::fromUtf8(name); }

ui::BaseButton* knopf(QWidget& form, const QString& text) {
    for (ui::BaseButton* b : form.findChildren<ui::BaseButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

void klicken(QAbstractButton* b) {
    ASSERT_TRUE(b && b->isVisible() && b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
}

// Runs `ausloesen`, which opens a `Form` modally, and lets `bedienen` drive it. A window still
// open afterwards is closed, so that a failing step never leaves the test waiting.
template <class Form>
void imDialog(const std::function<void()>& ausloesen, const std::function<void(Form&)>& bedienen) {
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (auto* f = qobject_cast<Form*>(modal.data())) {
            gesehen = true;
            bedienen(*f);
        }
        if (modal && modal->isVisible())
            if (auto* d = qobject_cast<QDialog*>(modal.data()))
                d->done(QDialog::Rejected);
    });
    ausloesen();
    EXPECT_TRUE(gesehen) << "the dialog did not open";
}

class PurchaseEntryCommands : public ProgramTenant {
protected:
    void SetUp() override {
        ProgramTenant::SetUp();
        app::registerLookupServices(*db, s(MIVO_SOURCE_DIR "/menu/menubaum.csv"), nullptr);
        frame::appContext().nav.akt_ntyp = 12;
        db::DataSession d(*db);
        namespace A = F::adresse;
        namespace E = F::mengeneinheit;
        namespace R = F::artikel;
        lieferant = d.insertRow(n(A::kTable), {{n(A::adr_cmatch), s("STAHL")}, {n(A::adr_cname), s("Stahlhandel")}});
        stueck = d.insertRow(n(E::kTable), {{n(E::ein_cbez), s("Stk")}, {n(E::ein_ntyp), 4}});
        // Price state 3: a typed price is not offered to the master data.
        artikel = d.insertRow(n(R::kTable), {{n(R::art_nnr), s("A-0002")}, {n(R::art_ckbez), s("Flachstahl 40x5")}, {n(R::art_neinid), stueck},
                                             {n(R::art_neinid2), stueck}, {n(R::art_npstat), 3}});
        beleg = d.insertRow(n(S::kTable), {{n(S::bes_nstatus), 0}, {n(S::bes_nextid), s("B-0001")}, {n(S::bes_nadrid), lieferant},
                                           {n(S::bes_dbdate), QDate::currentDate()}, {n(S::bes_dldate), QDate::currentDate().addDays(14)}});
    }
    void TearDown() override {
        QList<QPointer<QWidget>> weg;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<purchase::forms::BestellForm*>(w) || qobject_cast<purchase::positions::forms::PositionForm*>(w))
                weg << w;
        for (const QPointer<QWidget>& w : weg)
            delete w.data();
        frame::appContext().nav.akt_ntyp = 0;
        ProgramTenant::TearDown();
    }
    qint64 position(const QString& nummer, const QVariantMap& mehr) {
        QVariantMap werte = mehr;
        werte[n(B::bdt_nbesid)] = beleg;
        werte[n(B::bdt_npos)] = nummer;
        werte[n(B::bdt_nvpe)] = 1;
        return db::DataSession(*db).insertRow(n(B::kTable), werte);
    }
    purchase::forms::BestellForm* bestellformOeffnen() {
        if (!nav::openEntryForm({s("bestell"), {beleg}, false}))
            return nullptr;
        return offen<purchase::forms::BestellForm>();
    }
    db::Decimal zahl(const char* table, const char* keyField, qint64 id, const char* feld) {
        return db::storedDecimal(
            db->scalar(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"%3\" = ?").arg(n(feld), n(table), n(keyField)), {id}));
    }
    struct Zeile {
        QString npos, mpos;
        qint64 artikel;
        QString menge, preis2, preis;
    };
    std::vector<Zeile> positionen() {
        std::vector<Zeile> out;
        QSqlQuery q = db->exec(QStringLiteral("SELECT bdt_npos, bdt_mpos, bdt_nartid, bdt_nmenge, bdt_npreis2, bdt_npreis FROM bestelldetails "
                                              "WHERE bdt_nbesid = ? AND \"row_deleted\" = %1 ORDER BY bdt_npos")
                                   .arg(db->falseLiteral()),
                               {beleg});
        while (q.next())
            out.push_back({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toLongLong(),
                           db::storedDecimal(q.value(3)).normalized().toString(), db::storedDecimal(q.value(4)).normalized().toString(),
                           db::storedDecimal(q.value(5)).normalized().toString()});
        return out;
    }

    qint64 lieferant = 0, stueck = 0, artikel = 0, beleg = 0;
};

// "Schnell erfassung": the document is saved, the quick entry opens on it; an article position
// and a free position are typed, a third new one is left empty. OK first refuses the position
// without quantity and stores nothing; with the quantity typed, both positions are stored
// through the position's save, the empty one is dropped, and the document's list shows them.
TEST_P(PurchaseEntryCommands, TheQuickEntryStoresTheTypedPositions) {
    position(s("001"), {{n(B::bdt_mpos), s("Vorhanden")}, {n(B::bdt_nmenge), 5}, {n(B::bdt_npreis2), 2}, {n(B::bdt_npreis), 2}});
    frame::ScriptedMessageService meldungen;
    QPointer<purchase::forms::BestellForm> form = bestellformOeffnen();
    ASSERT_TRUE(form);
    bool ersteVerweigert = false;
    imDialog<purchase::positions::forms::SchnellerfassungForm>(
        [&] { klicken(form->befehl(s("Schnell erfassung"))); },
        [&](purchase::positions::forms::SchnellerfassungForm& q) {
            EXPECT_TRUE(q.isModal());
            EXPECT_TRUE(q.windowTitle().contains(s("B-0001"))) << q.windowTitle().toStdString();
            ASSERT_EQ(q.grid->model()->rowCount(), 1) << "the document's position is listed";
            klicken(q.neuePos);
            EXPECT_EQ(q.posnr->text(), s("002"));
            tippen(q.artikelnr, s("a-0002"));
            EXPECT_EQ(q.text->toPlainText(), s("Flachstahl 40x5")) << "the article's text is taken";
            EXPECT_EQ(q.artikelnr->text(), s("A-0002"));
            // OK without a quantity: refused, nothing stored, the form stays.
            const std::size_t vorher = meldungen.shown().size();
            klicken(q.okButton());
            ersteVerweigert = q.isVisible() && meldungen.shownTexts().mid(int(vorher)).contains(s("Bitte geben Sie für die Position 002 eine Menge ein!"));
            tippen(q.menge, s("12"));
            tippen(q.preis, s("3,5"));
            EXPECT_EQ(q.endpreis->text(), s("3,50")) << "the final price follows the typed one";
            klicken(q.neuePos);
            EXPECT_EQ(q.posnr->text(), s("003"));
            tippen(q.text, s("Zuschnitt nach Zeichnung"));
            tippen(q.menge, s("2"));
            tippen(q.preis, s("10"));
            klicken(q.neuePos);  // left empty
            EXPECT_EQ(q.grid->model()->rowCount(), 4);
            klicken(q.okButton());
            EXPECT_FALSE(q.isVisible()) << meldungen.shownTexts().join(s(" | ")).toStdString();
        });
    EXPECT_TRUE(ersteVerweigert) << meldungen.shownTexts().join(s(" | ")).toStdString();
    const std::vector<Zeile> p = positionen();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].npos, s("001"));
    EXPECT_EQ(p[0].menge, s("5")) << "the untouched position stays as it was";
    EXPECT_EQ(p[1].npos, s("002"));
    EXPECT_EQ(p[1].artikel, artikel);
    EXPECT_EQ(p[1].mpos, s("Flachstahl 40x5"));
    EXPECT_EQ(p[1].menge, s("12"));
    EXPECT_EQ(p[1].preis2, s("3.5"));
    EXPECT_EQ(p[1].preis, s("3.5"));
    EXPECT_EQ(p[2].npos, s("003"));
    EXPECT_EQ(p[2].artikel, 0);
    EXPECT_EQ(p[2].mpos, s("Zuschnitt nach Zeichnung"));
    EXPECT_EQ(p[2].menge, s("2"));
    EXPECT_EQ(p[2].preis2, s("10"));
    // The document form lists what the quick entry stored and saves again without conflict.
    EXPECT_EQ(form->positionsliste()->model()->rowCount(), 3);
    klicken(form->okButton());
    EXPECT_TRUE(!form || !form->isVisible()) << meldungen.shownTexts().join(s(" | ")).toStdString();
}

// The freight button: the supplier's rate for the positions' weight and the delivery postcode
// (the recipient's, else the own firm's) goes into "Fracht/etc."; the form's OK stores it. A
// value reaching the free-shipping threshold makes it 0; without a fitting rate it stays.
TEST_P(PurchaseEntryCommands, TheFreightButtonTakesTheSuppliersRate) {
    namespace A = F::adresse;
    namespace R = F::frachtkosten;
    db::DataSession d(*db);
    d.insertRow(n(A::kTable), {{n(A::adr_cmatch), s("WIR")}, {n(A::adr_leigen), true}, {n(A::adr_cplz), s("40210")}});
    const qint64 empfaenger = d.insertRow(n(A::kTable), {{n(A::adr_cmatch), s("BAUSTELLE")}, {n(A::adr_cplz), s("80331")}});
    struct Satz {
        const char *von, *bis;
        int bisGewicht;
        const char* preis;
    };
    for (const Satz& r : {Satz{"0", "4", 50, "12.50"}, Satz{"0", "4", 200, "30.00"}, Satz{"5", "9", 0, "45.00"}})
        d.insertRow(n(R::kTable), {{n(R::fra_nadrid), lieferant}, {n(R::fra_cvon), s(r.von)}, {n(R::fra_cbis), s(r.bis)},
                                   {n(R::fra_ngewicht), r.bisGewicht}, {n(R::fra_npreis), s(r.preis)}});
    struct Fall {
        const char* name;
        int menge;            // pieces of 2.5 kg at 4.00
        qint64 empfaenger;    // bes_nadrid2
        int versandfrei;      // the supplier's threshold
        const char* fracht;   // stored afterwards
        const char* meldung;  // part of what the user is told
    };
    const Fall faelle[] = {
        {"own firm's postcode, first weight step", 10, 0, 0, "12.5", "Frachtkosten von 12,50"},
        {"next weight step", 40, 0, 0, "30", "Frachtkosten von 30,00"},
        {"the recipient's postcode, a step without limit", 400, empfaenger, 0, "45", "Postleitzahl „80331“"},
        {"heavier than every step: unchanged", 100, 0, 0, "7", "Kein Frachtsatz"},
        {"free shipping reached", 200, 0, 500, "0", "Versandkostenfreigrenze"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db->exec(QStringLiteral("DELETE FROM bestelldetails"));
        d.updateWhere(n(S::kTable), {{n(S::bes_nadrid2), f.empfaenger}, {n(S::bes_nfracht), 7}}, s("bes_nid = ?"), {beleg});
        d.updateWhere(n(A::kTable), {{n(A::adr_nversandfrei), f.versandfrei}}, s("adr_nid = ?"), {lieferant});
        position(s("001"), {{n(B::bdt_nmenge), f.menge}, {n(B::bdt_ngew), s("2.5")}, {n(B::bdt_npreis), 4}, {n(B::bdt_npreis2), 4}});
        // A cancelled position weighs nothing.
        position(s("002"), {{n(B::bdt_nmenge), 1000}, {n(B::bdt_ngew), 1}, {n(B::bdt_lstorno), true}});
        frame::ScriptedMessageService meldungen;
        QPointer<purchase::forms::BestellForm> form = bestellformOeffnen();
        ASSERT_TRUE(form);
        const std::size_t vorher = meldungen.shown().size();
        klicken(knopf(*form, s("Fracht")));
        const QString gesagt = meldungen.shownTexts().mid(int(vorher)).join(s(" | "));
        EXPECT_TRUE(gesagt.contains(s(f.meldung))) << gesagt.toStdString();
        EXPECT_FALSE(gesagt.contains(s("nicht verfügbar")));
        klicken(form->okButton());
        EXPECT_TRUE(!form || !form->isVisible()) << meldungen.shownTexts().join(s(" | ")).toStdString();
        EXPECT_EQ(zahl(S::kTable, S::bes_nid, beleg, S::bes_nfracht).normalized().toString(), s(f.fracht));
        delete form.data();
    }
}

// Postcode ranges of the freight table: a bound compares as many leading characters as it has.
TEST(Frachtkosten, PostcodeRanges) {
    struct Fall {
        const char *plz, *von, *bis;
        bool drin;
    } const faelle[] = {
        {"40210", "4", "4", true},     {"40210", "1", "3", false},   {"39999", "1", "3", true},  {"40210", "40000", "40999", true},
        {"41000", "40000", "40999", false}, {"40210", "", "", true}, {"", "1", "", false},       {"12345", "", "2", true},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(purchase::plzImBereich(s(f.plz), s(f.von), s(f.bis)), f.drin) << f.plz << " in " << f.von << "-" << f.bis;
}

// "Aufteilen" in the position editor: the dialog opens on the position's links with the quantity
// the editor holds. A row clicked and a new share typed changes that link; another sales
// position gets what is left; a link beyond the quantity makes OK refuse; a delivered link
// cannot be removed, the new one can. OK stores the links, the editor's link check runs and
// its served-orders text names them.
TEST_P(PurchaseEntryCommands, TheSplitDialogSetsTheLinksOfThePosition) {
    namespace U = F::auftrag;
    namespace D = F::auftragdetail;
    db::DataSession d(*db);
    const qint64 au1 = d.insertRow(n(U::kTable), {{n(U::auf_nstatus), 11}, {n(U::auf_cfaufnr), s("AU-1")}});
    const qint64 au1p1 = d.insertRow(n(D::kTable), {{n(D::adt_naufid), au1}, {n(D::adt_npos), s("1")}, {n(D::adt_nmenge), 8}});
    const qint64 au1p2 = d.insertRow(n(D::kTable), {{n(D::adt_naufid), au1}, {n(D::adt_npos), s("2")}, {n(D::adt_nmenge), 8}});
    const qint64 au2 = d.insertRow(n(U::kTable), {{n(U::auf_nstatus), 11}, {n(U::auf_cfaufnr), s("AU-2")}});
    const qint64 au2p1 = d.insertRow(n(D::kTable), {{n(D::adt_naufid), au2}, {n(D::adt_npos), s("1")}, {n(D::adt_nmenge), 8}});
    const qint64 pos = position(s("001"), {{n(B::bdt_mpos), s("Blech")}, {n(B::bdt_nmenge), 10}, {n(B::bdt_nmenge2), 2}});
    d.insertRow(n(L::kTable), {{n(L::aub_nbdtid), pos}, {n(L::aub_nbesid), beleg}, {n(L::aub_naufid), au1}, {n(L::aub_nadtid), au1p1},
                               {n(L::aub_nmenge), 10}, {n(L::aub_nmenge2), 2}});
    frame::ScriptedMessageService meldungen;
    ASSERT_TRUE(nav::openEntryForm({s("position2"), {pos, beleg}, false}));
    QPointer<purchase::positions::forms::PositionForm> editor = offen<purchase::positions::forms::PositionForm>();
    ASSERT_TRUE(editor);
    bool verweigert = false, nichtEntfernt = false;
    imDialog<purchase::positions::forms::AufteilForm>(
        [&] { klicken(editor->aufteilen); },
        [&](purchase::positions::forms::AufteilForm& a) {
            EXPECT_TRUE(a.isModal());
            EXPECT_EQ(a.aufteilung().bestellmenge(), db::Decimal(10));
            ASSERT_EQ(a.liste->rowCount(), 1);
            EXPECT_EQ(a.liste->item(0, 0)->text(), s("AU-1"));
            // The stored link, chosen by a click, gets a smaller share.
            QTest::mouseClick(a.liste->viewport(), Qt::LeftButton, {}, a.liste->visualItemRect(a.liste->item(0, 1)).center());
            EXPECT_EQ(a.vorgang->text(), s("AU-1"));
            EXPECT_EQ(a.position->text(), s("1"));
            tippen(a.menge, s("4"));
            klicken(a.zuordnenKnopf);
            // Another order's position takes what is left without a quantity.
            tippen(a.vorgang, s("au-2"));
            tippen(a.position, s("1"));
            klicken(a.zuordnenKnopf);
            ASSERT_EQ(a.liste->rowCount(), 2);
            EXPECT_EQ(a.liste->item(1, 2)->text(), s("6"));
            // A third share goes beyond the quantity: OK refuses.
            tippen(a.vorgang, s("AU-1"));
            tippen(a.position, s("2"));
            tippen(a.menge, s("3"));
            klicken(a.zuordnenKnopf);
            ASSERT_EQ(a.liste->rowCount(), 3);
            std::size_t vorher = meldungen.shown().size();
            klicken(a.okButton());
            verweigert = a.isVisible() &&
                         meldungen.shownTexts().mid(int(vorher)).contains(s("Die zugeordnete Menge von 13 übersteigt die Bestellmenge von 10."));
            // The delivered link stays; the new one goes.
            a.liste->setCurrentCell(0, 0);
            vorher = meldungen.shown().size();
            klicken(a.entfernenKnopf);
            nichtEntfernt = a.liste->rowCount() == 3 && meldungen.shownTexts().mid(int(vorher)).join(s(" ")).contains(s("bereits geliefert"));
            a.liste->setCurrentCell(2, 0);
            klicken(a.entfernenKnopf);
            EXPECT_EQ(a.liste->rowCount(), 2);
            klicken(a.okButton());
            EXPECT_FALSE(a.isVisible()) << meldungen.shownTexts().join(s(" | ")).toStdString();
        });
    EXPECT_TRUE(verweigert) << meldungen.shownTexts().join(s(" | ")).toStdString();
    EXPECT_TRUE(nichtEntfernt) << meldungen.shownTexts().join(s(" | ")).toStdString();
    struct Link {
        qint64 aufid, adtid;
        QString menge;
    };
    const auto links = [&] {
        std::vector<Link> out;
        QSqlQuery q = db->exec(QStringLiteral("SELECT aub_naufid, aub_nadtid, aub_nmenge FROM auftragbestell WHERE aub_nbdtid = ? AND \"row_deleted\" = %1 "
                                              "ORDER BY aub_nid")
                                   .arg(db->falseLiteral()),
                               {pos});
        while (q.next())
            out.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), db::storedDecimal(q.value(2)).normalized().toString()});
        return out;
    };
    std::vector<Link> l = links();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].adtid, au1p1);
    EXPECT_EQ(l[0].menge, s("4"));
    EXPECT_EQ(l[1].aufid, au2);
    EXPECT_EQ(l[1].adtid, au2p1);
    EXPECT_EQ(l[1].menge, s("6"));
    (void)au1p2;
    // The editor shows the served orders and stores them with the position.
    ASSERT_TRUE(editor->auftraege);
    EXPECT_FALSE(editor->auftraege->isHidden());
    EXPECT_TRUE(editor->auftragsBox->isHidden()) << "the served orders stand in place of the order link";
    EXPECT_EQ(editor->auftraege->toPlainText(), s("AU-1 Pos 1: 4\nAU-2 Pos 1: 6"));
    klicken(editor->okButton());
    EXPECT_TRUE(!editor || !editor->isVisible()) << meldungen.shownTexts().join(s(" | ")).toStdString();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT bdt_mauftrag FROM bestelldetails WHERE bdt_nid = ?"), {pos}).toString(), s("AU-1 Pos 1: 4\nAU-2 Pos 1: 6"));
    l = links();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].menge, s("4"));
    EXPECT_EQ(db::storedDecimal(db->scalar(QStringLiteral("SELECT aub_nmenge2 FROM auftragbestell WHERE aub_nbdtid = ? AND aub_nadtid = ?"), {pos, au1p1}))
                  .normalized()
                  .toString(),
              s("2"))
        << "the delivered quantity stays with the first link";
}

INSTANTIATE_TEST_SUITE_P(Engines, PurchaseEntryCommands, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
