// The project form offscreen: opened, edited, saved and reopened as a main project (twelve tabs)
// and a sub-project (eleven); OK's checks and the one message to a new project leader; the
// header's weeks, colour and document buttons; and, under Xvfb with MIVO_SHOT_DIR, pictures of
// the pages "Daten" and "Kalkulationen". On both engines.
#include "office/forms/ProjektForm.h"
#include "office/forms/ProjektKopf.h"
#include "office/forms/ProjektSeite.h"
#include "office/forms/ProjektZahlungSeite.h"
#include "office/forms/StdprojektForm.h"
#include "office/projects/ProjektNeuvorgang.h"
#include "frame/locks/RecordLocks.h"
#include "frame/locks/Sperren.h"
#include "platform/db/CommitPipeline.h"
#include "platform/db/RecordLockService.h"
#include "platform/db/DbError.h"
#include "sales/documents/editor/Nachfolgerwahl.h"
#include "sales/postcosting/Nachkalkdienste.h"
#include "tests/office/Bildschirmfoto.h"
#include "tests/office/projects/ProjektTenant.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseTextBox.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace mivo {
namespace {

using test::s;
namespace pj = office::projects;
using office::forms::ProjektForm;

// A workstation with its own connection and record locks; its lock dialog answers from the test.
struct ProjektPlatz : frame::SperreDialogRunner {
    // Answers the lock dialog at once with the value the test has set, so nothing waits for a
    // user.
    int run(const frame::SperreContext&) override { return antwort; }
    // Giving up is the preset, so a test that expects read-only access has to ask for it
    // explicitly.
    int antwort = frame::SperreGiveUp;
    // The record locks are built on references to the connection and the lock service. They are
    // declared last and so destroyed first; keep this order.
    std::unique_ptr<db::Database> db;
    std::unique_ptr<db::RecordLockService> dienst;
    std::unique_ptr<frame::RecordLocks> sperren;
};

class ProjektFormTest : public test::ProjektTenant {
protected:
    // Adds to the tenant what a project needs: a number range, a customer and a second person who
    // can become project leader. The pattern with four places makes the first new project PJ-0001.
    void SetUp() override {
        ProjektTenant::SetUp();
        bereich("PJ-####", 0);
        kundeId = kunde("10001", "ACME");
        db->exec(s("INSERT INTO \"person\" (\"per_nid\", \"per_cname\") VALUES (?, ?)"), {kLeiter, s("Schulz")});
    }
    // The picker for follow-up documents is set globally, and one test installs a function that
    // refers to its local counter. It must be cleared before the next test could call it.
    void TearDown() override {
        sales::setNachfolgerwahl({});
        ProjektTenant::TearDown();
    }
    // Opens a project form without record locks; id 0 starts a new project for the fixture's
    // customer. The result is null both when the project cannot be opened and when the form itself
    // does not open, so tests check the pointer before using it.
    std::unique_ptr<ProjektForm> form(qint64 nid) {
        auto p = oeffnen(nid, kundeId);
        if (!p)
            return nullptr;
        ui::FormSetup setup;
        setup.formName = s("projekt");
        auto f = std::make_unique<ProjektForm>(setup, std::move(p));
        return f->geoeffnet() ? std::move(f) : nullptr;
    }
    // Builds a separate connection and lock service on the same scratch database, so two of these
    // behave like two computers competing for one project.
    std::unique_ptr<ProjektPlatz> platz() {
        auto p = std::make_unique<ProjektPlatz>();
        p->db = verbinden();
        p->dienst = db::RecordLockService::open(scratch->info());
        p->sperren = std::make_unique<frame::RecordLocks>(*p->db, *p->dienst);
        return p;
    }
    // Like form, but on a given workstation with its locks and its lock dialog. The form keeps
    // pointers into the workstation, so that object must outlive it; the tests declare it first
    // for this reason.
    std::unique_ptr<ProjektForm> formAuf(ProjektPlatz& platz, qint64 nid) {
        auto p = oeffnen(nid, kundeId, platz.db.get());
        if (!p)
            return nullptr;
        ui::FormSetup setup;
        setup.formName = s("projekt");
        setup.locks = platz.sperren.get();
        setup.lockDialog = &platz;
        auto f = std::make_unique<ProjektForm>(setup, std::move(p));
        return f->geoeffnet() ? std::move(f) : nullptr;
    }
    // Reads the tab titles in their displayed order, so a comparison covers number, order and
    // wording at once.
    static QStringList tabs(ProjektForm& f) {
        QStringList out;
        for (int i = 0; i < f.seiten->count(); ++i)
            out << f.seiten->tabText(i);
        return out;
    }
    // Returns the box's verdict instead of asserting, which leaves it to the caller whether a
    // refusal ends the test.
    static bool eingeben(ui::BaseTextBox* box, const char* text) {
        box->setText(s(text));
        return box->confirm();
    }
    int nachrichten() { return count(s("SELECT COUNT(*) FROM \"messages\"")); }

    static constexpr qint64 kLeiter = 8;
    qint64 kundeId = 0;
};

// The order is part of the expectation, and a tab's position in this list also serves as its index
// when a test switches pages.
const QStringList kHauptTabs{s("Daten"),       s("Kategorien"),          s("Unterprojekte"), s("Texte"),
                             s("Zahlungsbedingungen"), s("Aktivitäten"), s("Angebote/Rechnungen"), s("Dokumente"),
                             s("Nachkalkulation"),     s("Kalkulationen"), s("Bestellungen"),       s("Notizen")};

// Follows one main project through creation, reopening and a second save, then a sub-project
// stored below it. Each form is closed before the next opens, so the values seen there come from
// the database.
TEST_P(ProjektFormTest, MainAndSubProjectOpenedEditedSavedAndReopened) {
    qint64 haupt = 0;
    {
        auto f = form(0);
        ASSERT_TRUE(f);
        EXPECT_EQ(tabs(*f), kHauptTabs);
        // Customer, number and subject are separated by five blanks. The subject is still empty,
        // so the title ends with the separator.
        EXPECT_EQ(f->windowTitle(), s("ACME     PJ-0001     "));
        f->projekt().auftrag().setValue(s("auf_cbetreff"), s("Halle 3"));
        // 01.01.2021 is a Friday and by ISO counting still belongs to the last week of 2020, hence
        // week 53.
        ASSERT_TRUE(eingeben(f->kopf->datum[0], "01.01.2021"));
        EXPECT_EQ(f->kopf->kw[0]->text(), s("KW 53")) << "updated on leaving the field, before any save";
        // The opposite case: 29.12.2025 is a Monday whose week holds the first Thursday of 2026,
        // so it is already week 1.
        ASSERT_TRUE(eingeben(f->kopf->datum[6], "29.12.2025"));
        EXPECT_EQ(f->kopf->kw[6]->text(), s("KW 1"));
        // A date field without a date shows week 0 rather than an empty label.
        EXPECT_EQ(f->kopf->kw[3]->text(), s("KW 0"));
        ASSERT_TRUE(f->okClick());
        // Read after OK, because a new project gets its id by being saved, and before the form is
        // gone.
        haupt = f->projekt().nid;
    }
    ASSERT_GT(haupt, 0);
    EXPECT_EQ(text(haupt, "auf_cfaufnr"), s("PJ-0001"));
    EXPECT_EQ(text(haupt, "auf_cbetreff"), s("Halle 3"));
    EXPECT_EQ(feld(haupt, "auf_dadatum").toDate(), QDate(2021, 1, 1));
    // Saving also leaves the project as the current record in the navigation context.
    EXPECT_EQ(context->context().nav.akt_nid, haupt);
    {
        auto f = form(haupt);
        ASSERT_TRUE(f);
        EXPECT_EQ(tabs(*f), kHauptTabs);
        EXPECT_EQ(f->windowTitle(), s("ACME     PJ-0001     Halle 3"));
        EXPECT_EQ(f->kopf->datum[0]->text(), s("01.01.2021"));
        EXPECT_EQ(f->kopf->kw[0]->text(), s("KW 53"));
        // The creation stamp names the user, which takes a lookup from the stored user id to the
        // person.
        EXPECT_TRUE(f->kopf->erstellt->text().contains(s("Meyer"))) << f->kopf->erstellt->text().toStdString();
        // Changes a second date only. The number check afterwards makes sure that saving an
        // existing project does not draw a new number from the range.
        ASSERT_TRUE(eingeben(f->kopf->datum[1], "15.02.2021"));
        ASSERT_TRUE(f->okClick());
    }
    EXPECT_EQ(feld(haupt, "auf_dsdatum").toDate(), QDate(2021, 2, 15));
    EXPECT_EQ(text(haupt, "auf_cfaufnr"), s("PJ-0001")) << "a stored project keeps its number";

    // Written straight to the table as a child of the main project: both links hold the parent's
    // id and auf_cprojnr holds its number, while its own number carries a suffix.
    const qint64 unter = projekt("PJ-0001-a", {{s("auf_nprojekt"), haupt}, {s("auf_ndach"), haupt}, {s("auf_cprojnr"), s("PJ-0001")},
                                               {s("auf_nadrid"), kundeId}, {s("auf_cbetreff"), s("Dach")}, {s("auf_nbearb"), kUser}});
    // The first round edits and saves, the second opens the project again and reads the date back.
    // The tabs and the colour are checked in both.
    for (int runde = 0; runde < 2; ++runde) {
        auto f = form(unter);
        ASSERT_TRUE(f);
        QStringList elf = kHauptTabs;
        // A sub-project has no sub-projects page. The rest must keep the same order.
        elf.removeAll(s("Unterprojekte"));
        EXPECT_EQ(tabs(*f), elf);
        // The removed page leaves its number empty instead of the following pages moving up, so
        // code that addresses pages by number works for both kinds of project.
        EXPECT_EQ(f->seite(3), nullptr);
        // Sub-projects are told apart from main projects by their background colour.
        EXPECT_EQ(f->palette().color(QPalette::Window), QColor(0, 128, 192));
        if (runde == 0) {
            ASSERT_TRUE(eingeben(f->kopf->datum[4], "30.06.2026"));
            ASSERT_TRUE(f->okClick());
        } else {
            EXPECT_EQ(f->kopf->datum[4]->text(), s("30.06.2026"));
        }
    }
    EXPECT_EQ(text(unter, "auf_cfaufnr"), s("PJ-0001-a"));
    EXPECT_EQ(text(unter, "auf_cprojnr"), s("PJ-0001")) << "a sub-project keeps its main project's number";
}

// Goes through the obstacles to saving one by one on a single form: no designation, no leader, a
// failing write, and finally success. The message to the new leader must come out of this exactly
// once.
TEST_P(ProjektFormTest, OkRequiresDesignationAndLeaderAndTellsANewLeaderOnce) {
    auto f = form(0);
    ASSERT_TRUE(f);
    db::Cursor& a = f->projekt().auftrag();
    // Only blanks and line breaks, which must count as no text: after the save the field is empty
    // and the flag auf_lanhang is off.
    a.setValue(s("auf_manhang"), s("  \r\n \n"));
    EXPECT_FALSE(f->okClick());
    EXPECT_NE(gezeigt().indexOf(s("Bitte geben Sie eine Bezeichnung ein")), -1) << gezeigt().toStdString();
    a.setValue(s("auf_cbetreff"), s("Halle"));
    // With the designation filled in, the second check is reached; 0 means that no leader is
    // chosen.
    a.setValue(s("auf_nbearb"), 0);
    EXPECT_FALSE(f->okClick());
    EXPECT_NE(gezeigt().indexOf(s("Bitte geben Sie einen Projektleiter ein")), -1) << gezeigt().toStdString();
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftrag\"")), 0) << "nothing saved while a check fails";
    EXPECT_EQ(f->projekt().auftrag().value(s("auf_cbetreff")).toString(), s("Halle")) << "the entries are kept";

    // A failing save takes the message back, so the repeated OK sends it once.
    a.setValue(s("auf_nbearb"), kLeiter);
    // Simulates a write error for the project row alone. Rows of other tables pass, so a message
    // prepared in the same save has a chance to be written and has to be withdrawn.
    struct Fehler : db::CommitHook {
        void beforeWrite(db::RowChange& c, db::CommitContext&) override {
            if (c.alias == s("auftrag"))
                throw db::DbError(db::DbErrorKind::Other, s("Festplatte voll"));
        }
    } fehler;
    // The pipeline is given the address of a local object. It has to be removed before the
    // repeated OK, which would otherwise fail again, and before the object goes out of scope.
    f->projekt().session().pipeline().add(&fehler);
    EXPECT_FALSE(f->okClick());
    f->projekt().session().pipeline().remove(&fehler);
    EXPECT_EQ(nachrichten(), 0);
    ASSERT_TRUE(f->okClick());
    const qint64 id = f->projekt().nid;
    EXPECT_EQ(nachrichten(), 1);
    EXPECT_EQ(db->scalar(s("SELECT \"mes_text\" FROM \"messages\"")).toString().trimmed(),
              s("Sie wurden von Meyer dem Projekt-Nr. PJ-0001 als Projektleiter zugeordnet"));
    // The message goes to the new leader and comes from the user who made the change, who is also
    // named in its text.
    EXPECT_EQ(db->scalar(s("SELECT \"mes_nan\" FROM \"messages\"")).toInt(), kLeiter);
    EXPECT_EQ(db->scalar(s("SELECT \"mes_nvon\" FROM \"messages\"")).toInt(), kUser);
    EXPECT_EQ(db->scalar(s("SELECT \"mes_ntyp\" FROM \"messages\"")).toInt(), 999);
    EXPECT_TRUE(text(id, "auf_manhang").isEmpty());
    EXPECT_FALSE(feld(id, "auf_lanhang").toBool());

    // Unchanged, or changed to oneself: no message.
    for (qint64 leiter : {kLeiter, qint64(kUser)}) {
        auto g = form(id);
        ASSERT_TRUE(g);
        g->projekt().auftrag().setValue(s("auf_nbearb"), leiter);
        ASSERT_TRUE(g->okClick());
    }
    EXPECT_EQ(nachrichten(), 1);
}

// Cancels with two pending edits, a date and a leader, and answers the question first with No and
// then with Yes.
TEST_P(ProjektFormTest, CancelAsksAndTakesEveryEditBack) {
    const qint64 id = projekt("PJ-0005", {{s("auf_nadrid"), kundeId}, {s("auf_cbetreff"), s("Halle")}, {s("auf_nbearb"), kUser}});
    // The stored date is remembered instead of assumed, since the project was created without
    // stating one.
    const QDate vorher = feld(id, "auf_dadatum").toDate();
    auto f = form(id);
    ASSERT_TRUE(f);
    ASSERT_TRUE(eingeben(f->kopf->datum[0], "01.03.2026"));
    f->projekt().auftrag().setValue(s("auf_nbearb"), kLeiter);
    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(f->cancelClick()) << "declined: the form stays with its edits";
    EXPECT_NE(gezeigt().indexOf(s("Möchten Sie wirklich 'Abbrechen' ?")), -1) << gezeigt().toStdString();
    EXPECT_EQ(f->kopf->datum[0]->text(), s("01.03.2026"));
    // Only now may the edits be dropped. Neither may reach the table, and the pending change of
    // leader must not produce a message.
    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(f->cancelClick());
    EXPECT_EQ(feld(id, "auf_dadatum").toDate(), vorher);
    EXPECT_EQ(feld(id, "auf_nbearb").toInt(), kUser);
    EXPECT_EQ(nachrichten(), 0);
    // The read-only flag is shared through the navigation context, so closing must not leave it
    // set for whatever opens next.
    EXPECT_FALSE(context->context().nav.lreadonly);
}

TEST_P(ProjektFormTest, ASecondWorkstationGivesUpOrReadsOnly) {
    const qint64 id = projekt("PJ-0006", {{s("auf_nadrid"), kundeId}, {s("auf_cbetreff"), s("Halle")}, {s("auf_nbearb"), kUser}});
    auto erster = platz();
    auto zweiter = platz();
    // The first form takes the record lock and keeps it for as long as it stays open, which is
    // what the second workstation runs into.
    auto a = formAuf(*erster, id);
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->lreadonly());
    zweiter->antwort = frame::SperreGiveUp;
    // The form object is built but does not open, which formAuf reports as null.
    EXPECT_FALSE(formAuf(*zweiter, id)) << "given up: no form";
    zweiter->antwort = frame::SperreReadOnly;
    auto b = formAuf(*zweiter, id);
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->lreadonly());
    // Creating a follow-up document would save the project first, so those buttons are off in a
    // read-only form.
    for (QPushButton* k : b->kopf->neu)
        EXPECT_FALSE(k->isEnabled());
    EXPECT_FALSE(b->okClick());
    // The reader next door must not disturb the owner of the lock, who can still edit and save.
    ASSERT_TRUE(eingeben(a->kopf->datum[0], "02.03.2026"));
    ASSERT_TRUE(a->okClick());
    EXPECT_EQ(feld(id, "auf_dadatum").toDate(), QDate(2026, 3, 2));
}

// The pages besides "Daten" are built when their tab is first shown: such a page shows the
// project's buffers as they stand then, what is typed there is saved by OK, and in a form
// opened read-only it takes no entry.
TEST_P(ProjektFormTest, APageShownLaterShowsTheBuffersAndKeepsWhatIsTyped) {
    const qint64 id = projekt("PJ-0007", {{s("auf_nadrid"), kundeId}, {s("auf_cbetreff"), s("Halle")}, {s("auf_nbearb"), kUser},
                                          {s("auf_nsktag"), 10}});
    // Taken from the tab list so that the test follows a change of tab order made there.
    const int zahlung = int(kHauptTabs.indexOf(s("Zahlungsbedingungen")));
    {
        auto f = form(id);
        ASSERT_TRUE(f);
        // The window is shown so that switching the tab really makes the page visible and has it
        // built.
        f->show();
        f->seiten->setCurrentIndex(zahlung);
        // The cast also proves that the tab now holds the real page: another widget in its place
        // would give null.
        auto* seite = dynamic_cast<office::forms::ProjektZahlungSeite*>(f->seiten->currentWidget());
        ASSERT_NE(seite, nullptr);
        EXPECT_EQ(seite->feld(s("auf_nsktag"))->text().trimmed(), s("10"));
        // Types into the fields like a user instead of setting the values directly. The first
        // field had a value, the second was not preset by the test.
        test::tippen(seite->feld(s("auf_nsktag")), s("14"));
        test::tippen(seite->feld(s("auf_nnetto")), s("30"));
        // Leaving a field by keyboard must not carry on to another tab.
        EXPECT_EQ(f->seiten->currentIndex(), zahlung);
        ASSERT_TRUE(f->okClick());
    }
    EXPECT_EQ(feld(id, "auf_nsktag").toInt(), 14);
    EXPECT_EQ(feld(id, "auf_nnetto").toInt(), 30);

    auto erster = platz();
    auto zweiter = platz();
    auto a = formAuf(*erster, id);
    ASSERT_TRUE(a);
    zweiter->antwort = frame::SperreReadOnly;
    auto b = formAuf(*zweiter, id);
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->lreadonly());
    // The page is built after the form was opened read-only, so it has to take over that state at
    // the time it is built.
    b->show();
    b->seiten->setCurrentIndex(zahlung);
    auto* lesend = dynamic_cast<office::forms::ProjektZahlungSeite*>(b->seiten->currentWidget());
    ASSERT_NE(lesend, nullptr);
    EXPECT_EQ(lesend->feld(s("auf_nsktag"))->text().trimmed(), s("14"));
    test::tippen(lesend->feld(s("auf_nsktag")), s("21"));
    // Looks at the buffer rather than the box, because the buffer is what could be saved.
    EXPECT_EQ(b->projekt().auftrag().value(s("auf_nsktag")).toInt(), 14) << "a read-only page takes no entry";
}

TEST_P(ProjektFormTest, TheNotesWindowBelongsToTheDataPageOnly) {
    auto f = form(0);
    ASSERT_TRUE(f);
    // The guarded pointer turns null when the widget is destroyed. The final delete therefore
    // works in either case: it frees the window if the form merely let go of it, and does nothing
    // if the form deleted it.
    QPointer<QWidget> fenster = new QWidget;
    f->setSubform(fenster);
    // Index 1 is the second tab. The switch must close the notes window and still arrive at the
    // chosen page.
    f->seiten->setCurrentIndex(1);
    EXPECT_EQ(f->subform(), nullptr) << "any other page closes it";
    EXPECT_EQ(f->seiten->currentIndex(), 1);
    delete fenster.data();
}

TEST_P(ProjektFormTest, HeaderColourAndDocumentButtons) {
    auto f = form(0);
    ASSERT_TRUE(f);
    office::forms::ProjektKopf& k = *f->kopf;
    // Asks for the explicit hidden flag, because the form is not shown in this test and isVisible
    // would be false in any case.
    EXPECT_FALSE(k.farbeKnopf->isHidden());
    // Stands in for the colour dialog and returns a fixed choice.
    k.farbdialog = [](const QColor&) { return std::optional<QColor>(QColor(10, 20, 30)); };
    k.farbeWaehlen();
    // The colour is stored as one number with red in the lowest byte: 10 + 20 * 256 + 30 * 65536 =
    // 1971210. Swapping red and blue would give a different number, as the three parts differ.
    EXPECT_EQ(f->projekt().auftrag().value(s("auf_ncolor")).toInt(), 10 + 20 * 256 + 30 * 65536);
    EXPECT_EQ(k.farbfeld->palette().color(QPalette::Window), QColor(10, 20, 30));
    // An empty optional is how the dialog reports that it was cancelled.
    k.farbdialog = [](const QColor&) { return std::nullopt; };
    k.farbeWaehlen();
    EXPECT_EQ(f->projekt().auftrag().value(s("auf_ncolor")).toInt(), 10 + 20 * 256 + 30 * 65536) << "cancelled: unchanged";

    // A button saves first; a failed save stops it before the picker.
    int gefragt = 0;
    // The picker counts its calls and returns -1 for "cancelled". The counter is what separates
    // the two failures below, since neuerVorgang returns false for both.
    sales::setNachfolgerwahl([&gefragt](db::DataSession&, qint64, int) {
        ++gefragt;
        return qint64(-1);
    });
    f->projekt().auftrag().setValue(s("auf_cbetreff"), s("Halle"));
    struct Fehler : db::CommitHook {
        // Fails for whichever row is written first, so nothing of the project can be saved.
        void beforeWrite(db::RowChange&, db::CommitContext&) override { throw db::DbError(db::DbErrorKind::Other, s("Festplatte voll")); }
    } fehler;
    f->projekt().session().pipeline().add(&fehler);
    EXPECT_FALSE(k.neuerVorgang(pj::vorgang::kAngebot));
    f->projekt().session().pipeline().remove(&fehler);
    EXPECT_EQ(gefragt, 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftrag\"")), 0);
    // The save works this time and the picker is reached. Cancelling it does not undo the save, so
    // the project exists from here on with its number and colour.
    EXPECT_FALSE(k.neuerVorgang(pj::vorgang::kAuftrag)) << "the picker was cancelled";
    EXPECT_EQ(gefragt, 1);
    const qint64 id = f->projekt().nid;
    ASSERT_GT(id, 0);
    EXPECT_EQ(feld(id, "auf_ncolor").toInt(), 10 + 20 * 256 + 30 * 65536) << "saved with the project";
    EXPECT_EQ(text(id, "auf_cfaufnr"), s("PJ-0001"));
    EXPECT_TRUE(f->kopf->erstellt->text().contains(s("Meyer"))) << "stamps shown after the save";
    // Closes the form before the row is changed behind its back and opened anew. The header
    // reference k is invalid from here on.
    f.reset();

    // Read-only: the buttons are off; with Auftragsfarben = "1" the colour is hidden.
    db->exec(s("UPDATE \"auftrag\" SET \"auf_lsperre\" = ? WHERE \"auf_nid\" = ?"), {true, id});
    // Set before the form is built, and checked on a new form because the earlier one was created
    // without the setting.
    frame::saveglobsetting(s("Auftragsfarben"), s("1"));
    auto g = form(id);
    ASSERT_TRUE(g);
    for (QPushButton* b : g->kopf->neu)
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_TRUE(g->kopf->farbeKnopf->isHidden());
    EXPECT_TRUE(g->kopf->farbfeld->isHidden());
}

// Opens the view of planned hours twice: first with no calculation service registered, then with
// one that returns a single prepared row.
TEST_P(ProjektFormTest, TargetTimeViewShowsTheCostTypes) {
    const qint64 id = projekt("PJ-0009", {{s("auf_nadrid"), kundeId}});
    // An empty set of services is a valid state. The form must still open, with an empty grid and
    // a message saying that the calculation is not available.
    sales::postcosting::setNachkalkDienste({});
    {
        office::forms::StdprojektForm f(ui::FormSetup{db.get()}, id);
        EXPECT_EQ(f.windowTitle(), s("geplante Stunden"));
        EXPECT_EQ(f.grid->rowCount(), 0);
        EXPECT_NE(gezeigt().indexOf(s("nicht verfügbar")), -1) << gezeigt().toStdString();
    }
    sales::postcosting::NachkalkDienste d;
    qint64 gerechnet = 0;
    // Notes the project id it is called with, so the test can prove that the form asked for the
    // right project.
    d.nachkalk = [&gerechnet](db::DataSession&, const sales::postcosting::NachkalkAufruf& a) {
        gerechnet = a.nid;
        sales::postcosting::NachkalkErgebnis r;
        // 125 with one decimal place is 12.5, which the grid shows as "12,50". The row has four
        // values but the grid only three columns, as the group's key is left out.
        r.cursollgrp.push_back({s("Montage"), db::Decimal::fromParts(125, 1), db::Decimal(500), 3});
        return std::optional<sales::postcosting::NachkalkErgebnis>(r);
    };
    sales::postcosting::setNachkalkDienste(std::move(d));
    office::forms::StdprojektForm f(ui::FormSetup{db.get()}, id);
    // The form has done its calculation while being constructed, so the services can be removed
    // right away. They refer to a local variable and must not outlast this test.
    sales::postcosting::setNachkalkDienste({});
    EXPECT_EQ(gerechnet, id);
    ASSERT_EQ(f.grid->rowCount(), 1);
    ASSERT_EQ(f.grid->columnCount(), 3) << "every column but the group's key";
    EXPECT_EQ(f.grid->horizontalHeaderItem(1)->text(), s("sollzeit"));
    EXPECT_EQ(f.grid->item(0, 0)->text(), s("Montage"));
    EXPECT_EQ(f.grid->item(0, 1)->text(), s("12,50"));
}

// Pictures for looking at the layout: MIVO_SHOT_DIR=<folder> under Xvfb.
TEST_P(ProjektFormTest, PicturesOfDataAndCalculationPages) {
    // One engine is enough for a picture, so the first in the list is taken.
    if (!test::bildschirmfotosAn() || GetParam() != test::engines().front())
        GTEST_SKIP() << "only with MIVO_SHOT_DIR";
    auto f = form(0);
    ASSERT_TRUE(f);
    f->projekt().auftrag().setValue(s("auf_cbetreff"), s("Hallenneubau Nord"));
    // The dates only fill the header for the picture, so their acceptance is not checked here.
    eingeben(f->kopf->datum[0], "01.01.2021");
    eingeben(f->kopf->datum[2], "15.03.2021");
    eingeben(f->kopf->datum[6], "29.12.2025");
    ASSERT_TRUE(f->speichern());
    for (const auto& [titel, datei] : {std::pair{"Daten", "projekt_daten"}, std::pair{"Kalkulationen", "projekt_kalkulationen"}}) {
        // The tab is looked up by its title, so the picture keeps its subject when tabs are moved.
        f->seiten->setCurrentIndex(int(tabs(*f).indexOf(s(titel))));
        EXPECT_TRUE(test::bildschirmfoto(*f, s(datei)));
    }
}

// Repeats the form tests once per engine, with the engine's name in the test name so that a
// failure shows where it happened.
INSTANTIATE_TEST_SUITE_P(Engines, ProjektFormTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
