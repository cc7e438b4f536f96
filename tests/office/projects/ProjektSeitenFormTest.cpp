// The project's pages and header as widgets, offscreen: the data page with its flags, contacts
// and the important-notes window, the sub-project and purchase-order lists with their buttons,
// the discount box and the header's read-only state; on both engines.
#include "tests/office/projects/ProjektTenant.h"

#include "tests/office/Bildschirmfoto.h"

#include "office/forms/ProjektBelegeSeite.h"
#include "office/forms/ProjektBestellungenSeite.h"
#include "office/forms/ProjektDatenSeite.h"
#include "office/forms/ProjektHinweisFenster.h"
#include "office/forms/ProjektKategorienSeite.h"
#include "office/forms/ProjektKopfaktionen.h"
#include "office/forms/ProjektNotizenSeite.h"
#include "office/forms/ProjektUnterprojekteSeite.h"
#include "office/forms/ProjektZahlungSeite.h"
#include "office/projects/ProjektSpeichern.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/KatTreeView.h"
#include "ui/base/Notizen.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/BaseTextBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mivo {
namespace {

using test::s;
namespace pj = office::projects;
namespace of = office::forms;

// Gives each test the tables the pages need beyond the base fixture's, a helper for notes and a
// parent widget. The tests drive the real widgets without an event loop of their own and check the
// buffered project row next to what is displayed.
class ProjektSeitenForm : public test::ProjektTenant {
protected:
    // The base has to run first, because it provides the database in which the further tables are
    // created.
    void SetUp() override {
        ProjektTenant::SetUp();
        test::createSchemaTables(*db, {"bestell", "bestelldetails", "auftragbestell", "adrmatch"});
    }

public:
    // Pass 0 for the customer or the project to leave that link out. The trailing blank in the
    // user's sign is deliberate test data: the window titles are expected to show "MM" trimmed.
    // The default date appears there as 06.05.2024.
    qint64 notiz(qint64 adrid, qint64 aufid, bool wichtig, const char* text, const QDate& datum = QDate(2024, 5, 6)) {
        return insert("notizen", "not_nid", {{s("not_nadrid"), adrid}, {s("not_naufid"), aufid}, {s("not_wichtig"), wichtig},
                                             {s("not_text"), s(text)}, {s("not_datum"), datum}, {s("not_cuserkz"), s("MM ")}});
    }
    // Parent of the pages made on the stack in the tests. Those pages end before the fixture does
    // and take themselves off this parent, so Qt does not delete them a second time.
    QWidget rahmen;
};

// Changes made in the widgets must reach the buffered row at once, while the table keeps its old
// values until the form is saved.
TEST_P(ProjektSeitenForm, DataPageFlagsContactsAndBoxes) {
    const qint64 k = kunde("10001");
    // A contact is an address row that points to its customer through adr_nadrid. The blanks
    // around the name parts are there to show that they are trimmed before being joined to "Herr
    // Max Muster".
    insert("adresse", "adr_nid", {{s("adr_nadrid"), k}, {s("adr_canrede"), s(" Herr ")}, {s("adr_cvname"), s("Max ")}, {s("adr_cname"), s("Muster")}});
    const qint64 id = projekt("2024-017", {{s("auf_nadrid"), k}, {s("auf_cbetreff"), s("Halle")}, {s("auf_cgruppe"), s("Instandhaltung")}});
    auto p = oeffnen(id);
    ASSERT_TRUE(p);
    of::ProjektDatenSeite seite(*p, &rahmen);
    seite.aktivieren();
    EXPECT_EQ(qobject_cast<QLineEdit*>(seite.feld(s("auf_cbetreff")))->text(), s("Halle"));
    EXPECT_EQ(qobject_cast<QComboBox*>(seite.feld(s("auf_cgruppe")))->currentText(), s("Instandhaltung"));
    EXPECT_TRUE(qobject_cast<ui::BaseTextBox*>(seite.feld(s("auf_cfaufnr")))->locked());

    // "Buchhalterisch abgeschlossen" only while the project is closed.
    ui::BaseCheckBox* zahlung = seite.haken(s("auf_lzahlung"));
    EXPECT_FALSE(zahlung->isEnabled());
    seite.haken(s("auf_lber"))->click();
    EXPECT_TRUE(p->auftrag().value(s("auf_lber")).toBool());
    EXPECT_TRUE(zahlung->isEnabled());
    seite.haken(s("auf_lber"))->click();
    EXPECT_FALSE(zahlung->isEnabled());
    EXPECT_EQ(seite.haken(s("auf_lelektro"))->focusPolicy(), Qt::ClickFocus) << "the tab key skips the flags";

    // The contact drop-down: the customer's contacts; a choice is the contact text.
    seite.kontakteFuellen();
    ASSERT_EQ(seite.kontakte()->count(), 1);
    EXPECT_EQ(seite.kontakte()->itemText(0).trimmed(), s("Herr Max Muster"));
    // Qt sends activated only for a choice by the user, not for setCurrentIndex(), so the test has
    // to send it itself.
    emit seite.kontakte()->activated(0);
    EXPECT_EQ(wert(*p, "auf_cansprech"), s("Herr Max Muster"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(seite.feld(s("auf_cansprech")))->text().trimmed(), s("Herr Max Muster"));
    EXPECT_TRUE(text(id, "auf_cansprech").isEmpty()) << "saved with the form only";

    // A read-only opening leaves nothing to edit.
    p->lreadonly = true;
    seite.aktivieren();
    EXPECT_TRUE(qobject_cast<QLineEdit*>(seite.feld(s("auf_cbetreff")))->isReadOnly());
    EXPECT_FALSE(seite.haken(s("auf_lber"))->isEnabled());
}

// Three notes must not open the window: one not marked important, one tied to record 555 instead
// of this project, and one whose text is only blanks. A single remaining note can be edited in the
// window, several are shown joined and read-only.
TEST_P(ProjektSeitenForm, ImportantNotesWindowShowsOneEditableOrSeveralTogether) {
    const qint64 k = kunde("10001");
    const qint64 id = projekt("2024-017", {{s("auf_nadrid"), k}});
    notiz(k, 0, false, "unwichtig");
    notiz(k, 555, true, "zu einem Beleg");
    notiz(k, 0, true, "   ");
    auto leer = oeffnen(id);
    ASSERT_TRUE(leer);
    {
        of::ProjektDatenSeite seite(*leer, &rahmen);
        EXPECT_FALSE(seite.hinweiseZeigen()) << "no important note: no window";
        // The window may not have been made at all, so a null pointer is as good as a hidden
        // window.
        EXPECT_TRUE(!seite.hinweisFenster() || !seite.hinweisFenster()->isVisible());
    }
    const qint64 eine = notiz(k, 0, true, "Nur Vorkasse");
    // The project is opened again after the note was added, so that the new note is among the data
    // it works on.
    auto p = oeffnen(id);
    ASSERT_TRUE(p);
    of::ProjektDatenSeite seite(*p, &rahmen);
    // Without a layout the page has no useful size offscreen; the fixed 600 gives the window's
    // width below something to be compared with.
    rahmen.resize(640, 480);
    seite.resize(600, 400);
    ASSERT_TRUE(seite.hinweiseZeigen());
    of::ProjektHinweisFenster* fenster = seite.hinweisFenster();
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_EQ(fenster->windowTitle(), s("Wichtiger Hinweis vom 06.05.2024 MM"));
    EXPECT_EQ(fenster->text()->toPlainText(), s("Nur Vorkasse"));
    EXPECT_FALSE(fenster->text()->isReadOnly());
    EXPECT_EQ(fenster->height(), 150);
    EXPECT_EQ(fenster->width(), seite.width());
    EXPECT_TRUE(fenster->text()->font().bold());
    // The text goes into the project's buffer without a separate save of the note;
    // projektSpeichern() then writes it together with the project.
    fenster->text()->setPlainText(s("Nur Vorkasse!"));
    ASSERT_TRUE(pj::projektSpeichern(*p));
    EXPECT_EQ(db->scalar(s("SELECT \"not_text\" FROM \"notizen\" WHERE \"not_nid\" = ?"), {eine}).toString().trimmed(), s("Nur Vorkasse!"))
        << "the change of the one note is saved with the form";
    EXPECT_TRUE(seite.verlassen());
    EXPECT_FALSE(fenster->isVisible()) << "leaving the page closes the window";

    // This note has no customer and hangs on the project itself. The window gathers both sorts:
    // the customer's general notes and the project's own.
    notiz(0, id, true, "Baustelle");
    auto zwei = oeffnen(id);
    ASSERT_TRUE(zwei);
    of::ProjektDatenSeite seite2(*zwei, &rahmen);
    ASSERT_TRUE(seite2.hinweiseZeigen());
    EXPECT_EQ(seite2.hinweisFenster()->windowTitle(), s("Wichtige Hinweise (2)"));
    EXPECT_TRUE(seite2.hinweisFenster()->text()->isReadOnly());
    // A line of 49 dashes follows each note, the last one included, so the joined text ends with a
    // dash line and a line break.
    const QString linie = QString(49, u'-');
    EXPECT_EQ(seite2.hinweisFenster()->text()->toPlainText(),
              s("06.05.2024 MM\nNur Vorkasse!\n") + linie + s("\n06.05.2024 MM\nBaustelle\n") + linie + u'\n');
}

// The list holds only records whose auf_nprojekt is this project, so the one pointing to id + 99
// stays out. They are sorted by number: "-b" is inserted first but "-a" is listed first.
TEST_P(ProjektSeitenForm, SubProjectListAndItsButtons) {
    const qint64 id = projekt("2024-017", {{s("auf_cbetreff"), s("Halle")}});
    projekt("2024-017-b", {{s("auf_nprojekt"), id}, {s("auf_cbetreff"), s("Dach")}, {s("auf_deing"), QDate(2024, 2, 1)}});
    const qint64 a = projekt("2024-017-a", {{s("auf_nprojekt"), id}, {s("auf_cbetreff"), s("Wand")}});
    auto fremd = projekt("2024-099-a", {{s("auf_nprojekt"), id + 99}});
    Q_UNUSED(fremd);
    auto p = oeffnen(id);
    ASSERT_TRUE(p);
    of::ProjektUnterprojekteSeite seite(*p, &rahmen);
    seite.aktivieren();
    QTreeWidget* liste = seite.liste();
    ASSERT_EQ(liste->topLevelItemCount(), 2);
    EXPECT_EQ(liste->topLevelItem(0)->text(0), s("2024-017-a"));
    EXPECT_EQ(liste->topLevelItem(0)->text(1), s("Wand"));
    EXPECT_EQ(liste->topLevelItem(1)->text(2), s("01.02.2024"));
    EXPECT_TRUE(seite.neu()->isEnabled());

    liste->setCurrentItem(liste->topLevelItem(0));
    // The answer has to be queued before the click, because the question is asked while click() is
    // still running.
    messages.answerMessage(frame::ResultYes);
    seite.loeschen()->click();
    ASSERT_EQ(liste->topLevelItemCount(), 1);
    EXPECT_EQ(liste->topLevelItem(0)->text(0), s("2024-017-b"));
    // Holds whether the row is removed or only marked in row_deleted. The literal for false comes
    // from the database object, as the engines write it differently.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftrag\" WHERE \"auf_nid\" = ? AND \"row_deleted\" = ") + db->falseLiteral(), {a}), 0);

    p->lreadonly = true;
    seite.aktivieren();
    EXPECT_FALSE(seite.neu()->isEnabled());
    EXPECT_FALSE(seite.loeschen()->isEnabled());
    EXPECT_EQ(liste->topLevelItemCount(), 1) << "the list stays";
}

// A document is listed when its kind number is below that of a project, 777. So 10 and 14 appear,
// while the sub-project with 777 itself and the production order with 1001 do not.
TEST_P(ProjektSeitenForm, DocumentListHoldsTheSalesDocumentsBelowTheProjectsKind) {
    const qint64 id = projekt("2024-017");
    const auto beleg = [&](int art, const char* nummer, const char* betreff) {
        return insert("auftrag", "auf_nid", {{s("auf_nstatus"), art}, {s("auf_cfaufnr"), s(nummer)}, {s("auf_cbetreff"), s(betreff)},
                                             {s("auf_nprojekt"), id}, {s("auf_nwert"), 1250.5}, {s("auf_nrev"), 2},
                                             {s("auf_deing"), QDate(2024, 4, 1)}});
    };
    beleg(10, "A-1", "Angebot");
    beleg(14, "L-7", "Lieferschein");
    beleg(pj::kProjekt, "2024-017-a", "Unterprojekt");
    beleg(1001, "F-1", "Fertigungsauftrag");
    auto p = oeffnen(id);
    ASSERT_TRUE(p);
    of::ProjektBelegeSeite seite(*p, &rahmen);
    seite.aktivieren();
    QTreeWidget* liste = seite.liste();
    ASSERT_EQ(liste->topLevelItemCount(), 2) << "neither the sub-project nor kinds above the project's";
    const QStringList zeile = {liste->topLevelItem(0)->text(0), liste->topLevelItem(0)->text(1), liste->topLevelItem(0)->text(2),
                               liste->topLevelItem(0)->text(3), liste->topLevelItem(0)->text(4)};
    // The revision is shown as stored, the date as day, month and year, and the value 1250.5 with
    // a decimal comma and two places.
    EXPECT_EQ(zeile, (QStringList{s("Angebot"), s("A-1"), s("2"), s("01.04.2024"), s("1250,50")}));
    EXPECT_EQ(liste->topLevelItem(1)->text(1), s("L-7"));
}

// Both orders were due yesterday, but only B-1 is still open, so only B-1 is red. The project's
// own flags follow from the list: ordered is set because both orders are placed, complete is not
// because one is unfinished.
TEST_P(ProjektSeitenForm, PurchaseOrderListMarksLateOrdersAndKeepsTheFlags) {
    const QDate heute = QDate::currentDate();
    const qint64 id = projekt("2024-017", {{s("auf_cbetreff"), s("Halle")}});
    insert("bestell", "bes_nid", {{s("bes_nextid"), s("B-1")}, {s("bes_naufid"), id}, {s("bes_dldate"), heute.addDays(-1)}, {s("bes_lbestellt"), true}});
    const qint64 zwei = insert("bestell", "bes_nid", {{s("bes_nextid"), s("B-2")}, {s("bes_dldate"), heute.addDays(-1)}, {s("bes_lerledigt"), true},
                                                      {s("bes_lbestellt"), true}});
    // The second way to link an order: B-2 has no bes_naufid and belongs to the project only
    // through this row. The list has to bring both ways together.
    insert("auftragbestell", "aub_nid", {{s("aub_naufid"), id}, {s("aub_nbesid"), zwei}});
    auto p = oeffnen(id);
    ASSERT_TRUE(p);
    of::ProjektBestellungenSeite seite(*p, &rahmen);
    seite.aktivieren();
    QTreeWidget* liste = seite.liste();
    ASSERT_EQ(liste->topLevelItemCount(), 2);
    QTreeWidgetItem* spaet = liste->topLevelItem(0);
    EXPECT_EQ(spaet->text(0), s("B-1"));
    EXPECT_EQ(spaet->text(4), s("Ja"));
    EXPECT_EQ(spaet->text(5), s("Nein"));
    EXPECT_EQ(spaet->foreground(0).color(), QColor(Qt::red));
    EXPECT_NE(liste->topLevelItem(1)->foreground(0).color(), QColor(Qt::red));
    EXPECT_TRUE(p->auftrag().value(s("auf_lbestellt")).toBool());
    EXPECT_FALSE(p->auftrag().value(s("auf_lkomplett")).toBool());
    EXPECT_TRUE(seite.hinzufuegen()->isEnabled());
    // Read-only blocks adding orders, but again only after the page is activated anew.
    p->lreadonly = true;
    seite.aktivieren();
    EXPECT_FALSE(seite.neu()->isEnabled());
    EXPECT_FALSE(seite.hinzufuegen()->isEnabled());
}

// The discount applies to the sum of both price parts: (100 + 10) less 5 per cent is 104.50. Taken
// from the 100 alone it would give 105.
TEST_P(ProjektSeitenForm, DiscountBoxRepricesOnAChangeAndRefusesText) {
    const qint64 id = projekt("2024-017", {{s("auf_cbetreff"), s("Halle")}});
    const qint64 pos = insert("auftragdetail", "adt_nid", {{s("adt_naufid"), id}, {s("adt_nvko"), 100}, {s("adt_ntk"), 10}, {s("adt_nvk"), 110}, {s("adt_nmenge"), 1}});
    auto p = oeffnen(id);
    ASSERT_TRUE(p);
    of::ProjektZahlungSeite seite(*p, &rahmen);
    seite.aktivieren();
    EXPECT_EQ(seite.rabatt()->text(), s("0,00"));
    seite.rabatt()->setText(s("5,0"));
    EXPECT_TRUE(seite.rabattVerlassen(true));
    // The new price is read from the buffered positions; the test has not saved anything at this
    // point.
    db::Cursor& positionen = p->cursor(pj::Projekt::kPositionen);
    ASSERT_TRUE(positionen.locateById(pos));
    EXPECT_EQ(positionen.value(s("adt_nvk")).toDecimal().toString(2), s("104.50"));
    EXPECT_EQ(seite.rabatt()->text(), s("5,00"));
    seite.rabatt()->setText(s("fünf"));
    // A refused entry returns false, puts the last accepted value back into the box and leaves
    // auf_nrab at 5.
    EXPECT_FALSE(seite.rabattVerlassen(true));
    EXPECT_NE(gezeigt().indexOf(s("Bitte geben Sie den Rabatt als Zahl ein.")), -1);
    EXPECT_EQ(seite.rabatt()->text(), s("5,00")) << "the old value shown again";
    EXPECT_DOUBLE_EQ(p->auftrag().value(s("auf_nrab")).toDouble(), 5.0);
}

// A read-only project blocks the two buttons for orders and price requests and the fix box;
// printing, material and follow-up stay usable.
TEST_P(ProjektSeitenForm, HeaderActionsAreReadOnlyWhereThePartSays) {
    const qint64 id = projekt("2024-017", {{s("auf_lfix"), true}});
    auto p = oeffnen(id);
    ASSERT_TRUE(p);
    of::ProjektKopfaktionen kopf(*p, &rahmen);
    kopf.aktualisieren();
    EXPECT_TRUE(kopf.fix()->isChecked());
    EXPECT_TRUE(kopf.fix()->isEnabled());
    for (const char* k : {"Drucken", "Bestellungen", "Preisanfragen", "Material", "Wiedervorlage"})
        EXPECT_TRUE(kopf.knopf(s(k))->isEnabled()) << k;
    // The click changes the buffered row only; the database still has the old flag until the
    // project is saved.
    kopf.fix()->click();
    EXPECT_FALSE(p->auftrag().value(s("auf_lfix")).toBool()) << "stored with the project";
    p->lreadonly = true;
    kopf.aktualisieren();
    for (const char* k : {"Bestellungen", "Preisanfragen"})
        EXPECT_FALSE(kopf.knopf(s(k))->isEnabled()) << k;
    for (const char* k : {"Drucken", "Material", "Wiedervorlage"})
        EXPECT_TRUE(kopf.knopf(s(k))->isEnabled()) << k;
    EXPECT_FALSE(kopf.fix()->isEnabled());
}

// The notes panel can be made only inside a form. There it works on the project's session, so a
// new note waits in the same buffer as the project and is written by the same save.
TEST_P(ProjektSeitenForm, NotesPageInTheFormKeepsItsNotesForTheSave) {
    const qint64 id = projekt("2024-017", {{s("auf_cbetreff"), s("Halle")}, {s("auf_mbem"), s("Zufahrt hinten")}});
    auto p = oeffnen(id);
    ASSERT_TRUE(p);
    {
        // Outside a form the panel cannot be made: told, nothing shown.
        of::ProjektNotizenSeite allein(*p, &rahmen);
        allein.aktivieren();
        EXPECT_FALSE(allein.notizen());
        EXPECT_NE(gezeigt().indexOf(s("nicht verfügbar")), -1) << gezeigt().toStdString();
    }
    ui::FormSetup setup;
    setup.database = db.get();
    // Sharing the session is what ties the two together: with a session of its own the form would
    // hold the note in another buffer and projektSpeichern() would not write it.
    setup.sharedSession = &p->session();
    setup.formName = s("projekt");
    // Declared after the project and therefore destroyed before it, which the form needs because
    // it works on the project's session.
    ui::StandardForm2 form(setup);
    of::ProjektNotizenSeite seite(*p, &form);
    seite.aktivieren();
    ASSERT_TRUE(seite.notizen());
    EXPECT_EQ(seite.notizen()->allgemein()->toPlainText().trimmed(), s("Zufahrt hinten"));
    seite.notizen()->neueNotiz();
    // Activating the page a second time, as on a change of pages, must neither drop the new note
    // nor save it early.
    seite.aktivieren();
    const QString notizen = s("SELECT COUNT(*) FROM \"notizen\" WHERE \"not_naufid\" = ?");
    EXPECT_EQ(count(notizen, {id}), 0) << "kept in the form's buffer";
    ASSERT_TRUE(pj::projektSpeichern(*p));
    EXPECT_EQ(count(notizen, {id}), 1);
}

// The folder given at the opening has to lead to one filing of the new project. It is first seen
// in the buffer and, after the save, in the table under the project's final id.
TEST_P(ProjektSeitenForm, FolderPageInTheFormFilesANewProjectIntoTheFormsFolder) {
    test::createSchemaTables(*db, {"berechtigungen", "aenderung_katzuordnung"});
    bereich("PJ-####", 0);
    const qint64 ordner = insert("kategorien", "kat_nid", {{s("kat_ntyp"), pj::kProjekt}, {s("kat_ckey"), s("PJ1")},
                                                          {s("kat_ctext"), s("Projekte")}, {s("kat_cparent"), s("")}});
    // The project is made here by hand, because the opening has to carry the folder in nkat.
    auto p = std::make_unique<pj::Projekt>(*db);
    pj::ProjektAufruf aufruf;
    aufruf.nkat = ordner;
    ASSERT_TRUE(pj::projektOeffnen(*p, aufruf));
    ui::FormSetup setup;
    setup.database = db.get();
    setup.sharedSession = &p->session();
    setup.formName = s("projekt");
    ui::StandardForm2 form(setup);
    of::ProjektKategorienSeite seite(*p, &form);
    ASSERT_TRUE(seite.baum());
    db::Cursor& filings = p->cursor(pj::Projekt::kKatzuordnung);
    int gefunden = 0;
    // Rows that are not visible are left out of the count. Exactly 1 is expected, so a second
    // filing made by the page would fail the test as well as a missing one.
    for (int r = 0; r < filings.rowCount(); ++r)
        gefunden += filings.isVisible(r) && filings.value(r, filings.fieldIndex(s("akt_nkatid"))).toInt() == ordner;
    EXPECT_EQ(gefunden, 1) << gezeigt().toStdString();
    wertSetzen(*p);
    ASSERT_TRUE(pj::projektSpeichern(*p));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"katzuordnung\" WHERE \"akt_nkatid\" = ? AND \"akt_nzuord\" = ?"), {ordner, p->nid}), 1);
}

// Makes pictures for a person to look at and checks little more than that they could be written.
TEST_P(ProjektSeitenForm, Bildschirmfoto) {
    // Runs on SQLite alone, so that the second engine does not produce the same pictures under the
    // same names. The skip also happens there when the variable is set.
    if (!test::bildschirmfotosAn() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "MIVO_SHOT_DIR not set";
    const qint64 k = kunde("10001", "ACME");
    notiz(k, 0, true, "Nur gegen Vorkasse liefern");
    const qint64 id = projekt("2024-017", {{s("auf_nadrid"), k}, {s("auf_cbetreff"), s("Neubau Halle 3")}, {s("auf_deing"), QDate(2024, 3, 4)},
                                           {s("auf_mrans"), s("ACME GmbH\nHauptstr. 1\n30159 Hannover")}, {s("auf_nbearb"), kUser}});
    auto p = oeffnen(id);
    ASSERT_TRUE(p);
    QWidget fenster;
    auto* layout = new QVBoxLayout(&fenster);
    auto* kopf = new of::ProjektKopfaktionen(*p, &fenster);
    auto* seite = new of::ProjektDatenSeite(*p, &fenster);
    layout->addWidget(kopf, 0, Qt::AlignRight);
    layout->addWidget(seite);
    fenster.resize(1000, 720);
    seite->aktivieren();
    EXPECT_TRUE(test::bildschirmfoto(fenster, s("projekt_daten")));
    // This page has no parent, so nothing deletes it on its own; the delete below ends it while
    // the project it refers to still exists. The header and the data page above belong to their
    // window.
    auto* zahlung = new of::ProjektZahlungSeite(*p, nullptr);
    zahlung->resize(900, 400);
    zahlung->aktivieren();
    EXPECT_TRUE(test::bildschirmfoto(*zahlung, s("projekt_zahlung")));
    delete zahlung;
}

INSTANTIATE_TEST_SUITE_P(Engines, ProjektSeitenForm, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
