/*
 * Clicks the header controls of the address form and checks the outcome in the form's buffer, in
 * the database tables and in the texts shown to the user. Each test opens the form on the
 * fixture's firm address and ends it with okClick or cancelClick. Whatever would ask the user or
 * open another form is replaced by a lambda that records its input and returns a prepared answer:
 * the follow-up dialog, the user picker and the entry forms. The dialog and the entry forms are
 * registered outside the form, so TearDown has to take them back. Answers to message boxes are
 * queued before the click, because the question comes up while the click is still running.
 */
#include "AdresseFormFixture.h"

#include "masters/AdressWiedervorlage.h"
#include "masters/AdressZustaendige.h"
#include "masters/forms/AdrKopf.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/CursorTableModel.h"
#include "navigator/services/StartForm.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

using namespace mivo;

namespace {

class AdrKopfTest : public test::AdresseFormFixture {
protected:
    // The registered lambdas capture locals of the test body by reference, and those are gone once
    // the body has returned. A handler left behind would write into dead variables when a later
    // test clicks the same button. The base TearDown runs last, after the global state is reset.
    void TearDown() override {
        masters::setWiedervorlageDialog({});
        nav::unregisterEntryForm(QStringLiteral("auftrag"));
        nav::unregisterEntryForm(QStringLiteral("aufgab"));
        frame::appContext().nav.akt_nwerid = 0;
        AdresseFormFixture::TearDown();
    }
    int zaehlen(const QString& sql, const QVariantList& p = {}) { return count(sql, p); }
    // Counts the firm's tasks of type 101, the type that the existing follow-up in the first test
    // is inserted with. A stored new follow-up raises the count by one, an edited one leaves it as
    // it is.
    int wiedervorlagen() {
        return zaehlen(QStringLiteral("SELECT COUNT(*) FROM aufgaben WHERE auf_nadrid = ? AND auf_ntyp = 101"), {firm});
    }
};

// The cases run one after another against the same rows, so each one starts from what the case
// before it has stored. Reordering them changes the expected counts.
TEST_P(AdrKopfTest, AFollowUpIsEditedOnYesAddedOnNoAndNotStoredWithRemindOff) {
    const QDateTime erinnern(QDate(2030, 5, 6), QTime(10, 15));
    // The id is kept so that the subject of this very row can be read back after each case, even
    // when a second follow-up exists.
    const qint64 alt = insert(QStringLiteral("aufgaben"), QStringLiteral("auf_nid"),
                              {{QStringLiteral("auf_nadrid"), firm}, {QStringLiteral("auf_ntyp"), 101},
                               {QStringLiteral("auf_nuser"), kUser}, {QStringLiteral("auf_cbetreff"), QStringLiteral("alt")},
                               {QStringLiteral("auf_lnotify"), true}});
    // The existing follow-up starts with a reminder of its own. Without it, the count at the end
    // could not show that an edit replaces the reminder instead of adding another.
    insert(QStringLiteral("auferinner"), QStringLiteral("eri_nid"),
           {{QStringLiteral("eri_naufid"), alt}, {QStringLiteral("eri_nperid"), kUser}});
    struct Case {
        const char* name;
        int frage;                      // answer to "bereits vorhanden"; 0: no question expected
        std::optional<bool> erinnern;   // the dialog's remind; none: cancelled
        int wiedervorlagen;             // rows afterwards
        bool wvlGesetzt;
        QString betreffAlt;             // the existing row's subject afterwards
    };
    // The row count runs 1, 1, 2, 2: the first case edits the row inserted above, the second
    // stores nothing, the third adds a row and the last is cancelled. The old row's subject
    // becomes "neu" in the first case and stays so, which is why all four expect it.
    const std::vector<Case> cases = {
        {"yes edits the existing one and replaces its reminder", frame::ResultYes, true, 1, true, QStringLiteral("neu")},
        {"no with remind off stores nothing", frame::ResultNo, false, 1, false, QStringLiteral("neu")},
        {"no adds a second one", frame::ResultNo, true, 2, true, QStringLiteral("neu")},
        {"cancelled stores nothing", frame::ResultYes, std::nullopt, 2, false, QStringLiteral("neu")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<masters::Wiedervorlage> vorgabe;
        masters::setWiedervorlageDialog([&](int status, bool, const masters::Wiedervorlage& w) {
            EXPECT_EQ(status, 1);
            vorgabe = w;
            // Tests whether a value is present, not the value itself. With std::nullopt the dialog
            // counts as cancelled, while a present false goes on and comes back as an accepted
            // dialog with the reminder off.
            if (!c.erinnern)
                return std::optional<masters::Wiedervorlage>();
            masters::Wiedervorlage a = w;
            a.lnotify = *c.erinnern;
            a.tnotify = erinnern;
            a.cbetreff = QStringLiteral("neu");
            return std::optional(a);
        });
        auto form = open(firm);
        // The form is saved at the end of each case, so 6 May 2030 from the first case would still
        // be in adr_dwvl in the second. Emptying it first means that a date found after the click
        // was set by this click.
        adresse(*form).setValue(QStringLiteral("adr_dwvl"), db::Value(QDate()));
        messages.answerMessage(c.frage);
        form->kopf()->wiedervorlage->click();
        // Proves that the click got as far as the dialog. Otherwise the cases that expect nothing
        // to be stored would pass even if the button did nothing.
        ASSERT_TRUE(vorgabe.has_value());
        EXPECT_EQ(wiedervorlagen(), c.wiedervorlagen);
        // The follow-up date is the date part of the reminder time, so 6 May 2030 10:15 gives 6
        // May 2030. It must reach both the buffer and the control, and both must stay empty where
        // nothing was stored with a reminder.
        const QDate erwartet = c.wvlGesetzt ? erinnern.date() : QDate();
        EXPECT_EQ(adresse(*form).value(QStringLiteral("adr_dwvl")).toDate(), erwartet);
        EXPECT_EQ(form->kopf()->dwvl->value().toDate(), erwartet);
        EXPECT_EQ(scalar(QStringLiteral("SELECT auf_cbetreff FROM aufgaben WHERE auf_nid = ?"), {alt}).toString().trimmed(),
                  c.betreffAlt);
        ASSERT_TRUE(form->okClick()) << said().toStdString();
    }
    // One reminder per follow-up, the replaced one gone.
    EXPECT_EQ(zaehlen(QStringLiteral("SELECT COUNT(*) FROM auferinner WHERE eri_naufid = ? AND row_deleted = ?"), {alt, false}), 1);
    EXPECT_TRUE(said().contains(QStringLiteral("Es ist bereits eine Wiedervorlage vorhanden, möchten Sie diese bearbeiten?")));
}

// Clicks twice on the same open form. The first click relies on no dialog being set, which
// TearDown ensures for the tests before; the second finds a dialog and must store exactly one
// follow-up.
TEST_P(AdrKopfTest, ANewFollowUpStartsFromTheShortNameAndWithoutDialogNothingIsStored) {
    auto form = open(firm);
    form->kopf()->wiedervorlage->click();
    EXPECT_TRUE(said().contains(QStringLiteral("Die Wiedervorlage ist nicht verfügbar."))) << said().toStdString();
    EXPECT_EQ(wiedervorlagen(), 0);
    masters::setWiedervorlageDialog([](int, bool vorhanden, const masters::Wiedervorlage& w) {
        EXPECT_FALSE(vorhanden);
        EXPECT_EQ(w.cbetreff, QStringLiteral("MUELLER"));
        EXPECT_TRUE(w.lnotify);
        EXPECT_EQ(w.nuser, kUser);
        // Handing the proposal back unchanged makes the stored row show the form's own defaults:
        // priority 2 and auf_naufid 0. As lnotify is on in the proposal, one reminder for the user
        // is expected too.
        return std::optional(w);
    });
    form->kopf()->wiedervorlage->click();
    EXPECT_EQ(wiedervorlagen(), 1);
    EXPECT_EQ(zaehlen(QStringLiteral("SELECT COUNT(*) FROM auferinner WHERE eri_nperid = ?"), {kUser}), 1);
    EXPECT_EQ(zaehlen(QStringLiteral("SELECT COUNT(*) FROM aufgaben WHERE auf_nadrid = ? AND auf_nprio = 2 AND auf_naufid = 0"),
                      {firm}),
              1);
    ASSERT_TRUE(form->okClick());
}

// Checks the shortening function by itself first, then the same long selection through the button,
// the save and a reopened form.
TEST_P(AdrKopfTest, ResponsibleUsersKeepWholeCodesOnlyAndNameTheOnesLeftOut) {
    struct Case {
        const char* name;
        QString gewaehlt;
        QString gespeichert;
        QStringList weggelassen;
    };
    // The limit of 30 counts the commas. MUELLER,SCHMIDT,SCHULZE takes 23 characters; HOFFMANN
    // with its comma would make 32 and is left out, but AB after it makes only 26 and is kept, so
    // one code that does not fit does not end the list. In the last case 26 + 1 + 3 gives exactly
    // 30, which still fits.
    const std::vector<Case> cases = {
        {"fits", QStringLiteral("AB,CD"), QStringLiteral("AB,CD"), {}},
        {"a code across the limit is left out whole", QStringLiteral("MUELLER,SCHMIDT,SCHULZE,HOFFMANN,AB"),
         QStringLiteral("MUELLER,SCHMIDT,SCHULZE,AB"), {QStringLiteral("HOFFMANN")}},
        {"exactly thirty", QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ,ABC"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ,ABC"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const masters::Zustaendige z = masters::zustaendigeKuerzen(c.gewaehlt, 30);
        EXPECT_EQ(z.codes, c.gespeichert);
        EXPECT_EQ(z.weggelassen, c.weggelassen);
    }

    auto form = open(firm);
    std::optional<frame::UserauswahlRequest> gefragt;
    // The picker captures this by reference, so a new value changes what the next click gets
    // without setting the picker again.
    std::optional<frame::UserauswahlAnswer> antwort;
    form->kopf()->userPicker = [&](const frame::UserauswahlRequest& r) {
        gefragt = r;
        return antwort;
    };
    // A cancelled picker here still returns an answer object, with labort left at its default. The
    // form has to look at that flag; the presence of an answer does not mean that something was
    // chosen.
    antwort = frame::UserauswahlAnswer{};  // cancelled: labort
    form->kopf()->zustaendigWahl->click();
    EXPECT_TRUE(adresse(*form).value(QStringLiteral("adr_czuständig")).toString().trimmed().isEmpty());
    // The accepted answer carries two things that end up in different columns: the list of codes,
    // which is shortened for the text field, and the user id 12, which is read back from
    // adr_nperid2 after the save.
    frame::UserauswahlAnswer a;
    a.labort = false;
    a.nuser = 12;
    a.cseluser = cases[1].gewaehlt;
    antwort = a;
    form->kopf()->zustaendigWahl->click();
    ASSERT_TRUE(gefragt.has_value());
    EXPECT_TRUE(gefragt->multiple && gefragt->noGroups);
    EXPECT_EQ(gefragt->kind, 1);
    EXPECT_EQ(form->kopf()->czustaendig->text().trimmed(), cases[1].gespeichert);
    EXPECT_TRUE(said().contains(QStringLiteral("nicht übernommen: HOFFMANN"))) << said().toStdString();
    ASSERT_TRUE(form->okClick()) << said().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT adr_nperid2 FROM adresse WHERE adr_nid = ?"), {firm}).toInt(), 12);
    auto again = open(firm);
    // This picker only records the request and returns no answer. What matters is cseluser: it
    // must hold the shortened list from the database, without HOFFMANN.
    again->kopf()->userPicker = [&](const frame::UserauswahlRequest& r) {
        gefragt = r;
        return std::optional<frame::UserauswahlAnswer>();
    };
    again->kopf()->zustaendigWahl->click();
    EXPECT_EQ(gefragt->cseluser, cases[1].gespeichert) << "the stored codes start ticked";
    ASSERT_TRUE(again->cancelClick());
}

// An address's changes are found in two ways: entries of the table adresse by nid, with adrnr 0,
// and entries of other tables by adrnr. The rows cover both, plus one for another address that
// must not appear.
TEST_P(AdrKopfTest, TheHistoryWindowListsTheAddressesChangesNewestFirst) {
    const auto aenderung = [&](const char* tabelle, qint64 nid, qint64 adrnr, const QDateTime& t, const char* text) {
        db->exec(QStringLiteral("INSERT INTO histuser (nuser, dupdated, ctable, nid, adrnr, changes) VALUES (?, ?, ?, ?, ?, ?)"),
                 {kUser, t, QString::fromLatin1(tabelle), nid, adrnr, QString::fromLatin1(text)});
    };
    // The rows go in with rising dates, so a list in insertion order would fail. The March entry
    // belongs to the contact; what remains for the firm is April, February, January.
    aenderung("adresse", firm, 0, QDateTime(QDate(2026, 1, 1), QTime(8, 0)), "alt");
    aenderung("kommunikation", 99, firm, QDateTime(QDate(2026, 2, 1), QTime(8, 0)), "Telefon");
    aenderung("adresse", contact, 0, QDateTime(QDate(2026, 3, 1), QTime(8, 0)), "andere Adresse");
    aenderung("adresse", firm, 0, QDateTime(QDate(2026, 4, 1), QTime(8, 0)), "neu");
    auto form = open(firm);
    form->kopf()->historie->click();
    ASSERT_NE(form->kopf()->historieFenster(), nullptr);
    EXPECT_TRUE(form->kopf()->historieFenster()->isVisible());
    // Reads the cursor in the form's session instead of the grid, so the check covers the rows and
    // their order without depending on how the window draws them.
    const db::Cursor* c = form->session().cursor(QStringLiteral("curhistorie"));
    ASSERT_NE(c, nullptr);
    QStringList texte;
    for (int r = 0; r < c->rowCount(); ++r)
        texte << c->value(r, c->fieldIndex(QStringLiteral("changes"))).toString();
    EXPECT_EQ(texte, (QStringList{"neu", "Telefon", "alt"}));
    ASSERT_TRUE(form->cancelClick());
}

// Follows one choice from the radio button to the address buffer, to the journal and back into the
// tooltip. The journal is queried before okClick, so the entry must be written by the click
// itself.
TEST_P(AdrKopfTest, TheStateGroupJournalsEachChoiceAndShowsItsHistoryAsTooltip) {
    insert(QStringLiteral("kundenstati"), QStringLiteral("kds_nid"), {{QStringLiteral("kds_cbez"), QStringLiteral("Neukunde")}});
    insert(QStringLiteral("kundenstati"), QStringLiteral("kds_nid"), {{QStringLiteral("kds_cbez"), QStringLiteral("Stammkunde")}});
    auto form = open(firm);
    const QList<QRadioButton*> knoepfe = form->kopf()->status->findChildren<QRadioButton*>();
    // Six buttons are expected although only two states were inserted, so the number of buttons
    // does not follow the number of rows. The button at index 1 carries the second state and
    // stores 2 in adr_nstatus.
    ASSERT_EQ(knoepfe.size(), 6);
    EXPECT_EQ(knoepfe[1]->text(), QStringLiteral("Stammkunde"));
    knoepfe[1]->click();
    EXPECT_EQ(adresse(*form).value(QStringLiteral("adr_nstatus")).toInt(), 2);
    EXPECT_EQ(zaehlen(QStringLiteral("SELECT COUNT(*) FROM journal WHERE jou_nadrid = ? AND jou_nstatus = 1"), {firm}), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT jou_mbem FROM journal WHERE jou_nadrid = ?"), {firm}).toString().trimmed(),
              QStringLiteral("Stammkunde"));
    // Entering a button is what brings the tooltip up to date. The event goes to button 3 while
    // the text is checked on the group and on button 0, so the history has to be set for the group
    // as a whole and not just for the button entered. sendEvent returns after delivery, so no
    // event loop is needed.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(knoepfe[3], &enter);
    EXPECT_TRUE(form->kopf()->status->toolTip().contains(QStringLiteral("Stammkunde")));
    EXPECT_EQ(knoepfe[0]->toolTip(), form->kopf()->status->toolTip());
    shot(*form, QStringLiteral("kopf"));
    ASSERT_TRUE(form->okClick()) << said().toStdString();
}

// Runs the same checks on a firm and on an employee, so every expectation that differs is written
// as a condition on personal and the rest must hold for both.
TEST_P(AdrKopfTest, AnEmployeeShowsNoDocumentFlagsAndItsDatesAsEntryAndLeaving) {
    const qint64 staff = address({{QStringLiteral("adr_cmatch"), QStringLiteral("PERSONAL")}, {QStringLiteral("adr_lpersonal"), true}});
    insert(QStringLiteral("person"), QStringLiteral("per_nid"), {{QStringLiteral("per_nadrid"), staff}});
    for (bool personal : {false, true}) {
        SCOPED_TRACE(personal ? "employee" : "firm");
        auto form = open(personal ? staff : firm);
        ASSERT_TRUE(form->geoeffnet()) << said().toStdString();
        masters::AdrKopf& k = *form->kopf();
        EXPECT_FALSE(adresse(*form).hasPendingChanges()) << "the header's controls write nothing when shown";
        // isVisibleTo(&k) asks whether the control would be seen if the header were. The result
        // does not depend on whether the window itself is on screen, which isVisible would.
        for (const char* s : {"Anfrage", "Angebot", "Auftrag", "Lager", "Interne"})
            EXPECT_EQ(k.schalter.value(QString::fromLatin1(s))->isVisibleTo(&k), !personal) << s;
        for (const char* s : {"Ordner", "Mahnung"})
            EXPECT_TRUE(k.schalter.value(QString::fromLatin1(s))->isVisibleTo(&k)) << s;
        EXPECT_FALSE(k.schalter.value(QStringLiteral("Eigene"))->isVisibleTo(&k)) << "only for user 1";
        EXPECT_FALSE(k.anpassen->isVisibleTo(&k));
        EXPECT_EQ(k.dekontLabel->text(), personal ? QStringLiteral("Eintrittsdatum") : QStringLiteral("Erster Kontakt:"));
        EXPECT_EQ(k.dlkontLabel->text(), personal ? QStringLiteral("Austrittsdatum") : QStringLiteral("Letzter Kontakt:"));
        // The same control is locked for a firm, where it shows the last contact, and open for an
        // employee, where it takes the leaving date.
        EXPECT_EQ(k.dlkont->locked(), !personal);
        EXPECT_EQ(k.schalter.value(QStringLiteral("Auftrag"))->toolTip(), QStringLiteral("Es liegt eine aktiver Auftrag vor"));
        ASSERT_TRUE(form->cancelClick());
    }
}

// Clicks the enquiry button once with an address that cannot be saved and once with a valid one.
// The recorded arguments stay empty until the entry form has really been called.
TEST_P(AdrKopfTest, NewDocumentButtonsSaveTheAddressFirstAndStopWhenTheSaveFails) {
    QVariantList geoeffnet;
    nav::registerEntryForm(QStringLiteral("auftrag"), [&](const nav::EntryFormCall& c) {
        geoeffnet = c.args;
        return true;
    });
    insert(QStringLiteral("kategorien"), QStringLiteral("kat_nid"),
           {{QStringLiteral("kat_ckey"), QStringLiteral("ANF")}, {QStringLiteral("kat_ntyp"), 9}, {QStringLiteral("kat_nwerid"), 3},
            {QStringLiteral("kat_ctext"), QStringLiteral("Anfragen")}});
    // The id and the name match the category inserted above, and its type 9 is the 9 expected in
    // the recorded arguments further down.
    frame::appContext().nav.akt_nwerid = 3;
    frame::appContext().nav.akt_ckategorie = QStringLiteral("Anfragen");
    // Takes the customer number 20002, so that giving the firm the same number makes its save
    // fail.
    address({{QStringLiteral("adr_cmatch"), QStringLiteral("ANDERE")}, {QStringLiteral("adr_ckdnr"), QStringLiteral("20002")}});

    auto form = open(firm);
    adresse(*form).setValue(QStringLiteral("adr_ckdnr"), db::Value(QStringLiteral("20002")));
    form->kopf()->anfrage->click();
    EXPECT_TRUE(geoeffnet.isEmpty()) << "the save refused the number taken";
    EXPECT_TRUE(said().contains(QStringLiteral("Es gibt bereits eine Anschrift mit dieser Kunden-Nr."))) << said().toStdString();
    // A changed town travels with the corrected number. Finding Bremen in the table afterwards
    // shows that the click saved the address, which the call of the entry form alone would not
    // prove.
    adresse(*form).setValue(QStringLiteral("adr_cort"), db::Value(QStringLiteral("Bremen")));
    adresse(*form).setValue(QStringLiteral("adr_ckdnr"), db::Value(QStringLiteral("10001")));
    form->kopf()->anfrage->click();
    EXPECT_EQ(geoeffnet, (QVariantList{0, 0, 9, firm, 0}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT adr_cort FROM adresse WHERE adr_nid = ?"), {firm}).toString().trimmed(),
              QStringLiteral("Bremen"));
    // The appointment commits the buffers, then asks the tasks subsystem.
    adresse(*form).setValue(QStringLiteral("adr_cort"), db::Value(QStringLiteral("Kiel")));
    form->kopf()->termin->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT adr_cort FROM adresse WHERE adr_nid = ?"), {firm}).toString().trimmed(),
              QStringLiteral("Kiel"));
    EXPECT_TRUE(said().contains(QStringLiteral("nicht verfügbar"))) << said().toStdString();
    ASSERT_TRUE(form->cancelClick());
}

// "Neuen Termin anlegen": the form's buffers are committed first, then the task editor opens
// for a new appointment of the address; without a task editor it says so and writes no task.
TEST_P(AdrKopfTest, TheAppointmentButtonCommitsTheBuffersAndOpensTheTaskEditor) {
    struct Case {
        const char* name;
        bool registriert;
        QString ort;
    };
    // The towns differ on purpose. The first case leaves Kiel in the table, so with Kiel again the
    // second would pass even if nothing were committed.
    const std::vector<Case> cases = {{"task editor registered", true, QStringLiteral("Kiel")},
                                     {"no task editor", false, QStringLiteral("Husum")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The message list keeps growing over the cases. Remembering its length lets neu() return
        // just the texts of this case, read at the moment it is called.
        const qsizetype vorher = messages.shownTexts().size();
        auto neu = [&] { return messages.shownTexts().mid(vorher).join(QStringLiteral(" | ")); };
        std::vector<nav::EntryFormCall> aufrufe;
        QString ortBeimAufruf;
        // The handler refers to locals of this pass of the loop, so it must not outlive it. The
        // case without an editor takes it out again, and TearDown covers the end of the test.
        if (c.registriert)
            nav::registerEntryForm(QStringLiteral("aufgab"), [&](const nav::EntryFormCall& call) {
                aufrufe.push_back(call);
                // The town is read while the editor is being called. A query after the click could
                // not tell a commit before the call from one after it.
                ortBeimAufruf = scalar(QStringLiteral("SELECT adr_cort FROM adresse WHERE adr_nid = ?"), {firm}).toString().trimmed();
                return true;
            });
        else
            nav::unregisterEntryForm(QStringLiteral("aufgab"));
        auto form = open(firm);
        EXPECT_FALSE(form->kopf()->termin->focusPolicy() & Qt::TabFocus);
        EXPECT_EQ(form->kopf()->termin->toolTip(), QStringLiteral("Neuen Termin anlegen"));
        adresse(*form).setValue(QStringLiteral("adr_cort"), db::Value(c.ort));
        form->kopf()->termin->click();
        EXPECT_EQ(scalar(QStringLiteral("SELECT adr_cort FROM adresse WHERE adr_nid = ?"), {firm}).toString().trimmed(), c.ort);
        if (c.registriert) {
            ASSERT_EQ(aufrufe.size(), 1u);
            EXPECT_EQ(ortBeimAufruf, c.ort) << "committed before the editor opens";
            EXPECT_EQ(aufrufe[0].form, QStringLiteral("aufgab"));
            // id 0, folder 0, no date, no time, kind 1 (appointment), the address.
            EXPECT_EQ(aufrufe[0].args, (QVariantList{0, 0, QVariant(), QVariant(), 1, firm}));
            EXPECT_FALSE(neu().contains(QStringLiteral("nicht verfügbar"))) << neu().toStdString();
        } else {
            EXPECT_TRUE(aufrufe.empty());
            EXPECT_TRUE(neu().contains(QStringLiteral("nicht verfügbar"))) << neu().toStdString();
        }
        // Holds in both cases: the button hands over to the editor and writes no task row itself.
        EXPECT_EQ(zaehlen(QStringLiteral("SELECT COUNT(*) FROM aufgaben")), 0);
        ASSERT_TRUE(form->cancelClick());
    }
}

TEST_P(AdrKopfTest, TosAddressOffersCustomerAndVisibleFoldersShowsAnyLinkAndIsTheOnlyTabStop) {
    // Creates a folder and returns its id. The arguments art and sichtbar decide whether its
    // addresses are offered: Kunden qualifies by art 1, the second folder by being visible, and
    // Lieferanten has neither.
    const auto ordner = [&](const char* name, int art, bool sichtbar) {
        return insert(QStringLiteral("kategorien"), QStringLiteral("kat_nid"),
                      {{QStringLiteral("kat_ctext"), QString::fromLatin1(name)}, {QStringLiteral("kat_ntyp"), 1},
                       {QStringLiteral("kat_nart"), art}, {QStringLiteral("kat_lsichtbar"), sichtbar}});
    };
    // Creates an address and files it in the given folder through katzuordnung. The folder's id
    // comes in as an argument, so the folder exists before the link to it.
    const auto abgelegt = [&](const char* match, qint64 kat) {
        const qint64 id = address({{QStringLiteral("adr_cmatch"), QString::fromLatin1(match)}});
        insert(QStringLiteral("katzuordnung"), QStringLiteral("akt_nid"),
               {{QStringLiteral("akt_nkatid"), kat}, {QStringLiteral("akt_nzuord"), id}, {QStringLiteral("akt_nstatus"), 1}});
        return id;
    };
    const qint64 kunde = abgelegt("KUNDE", ordner("Kunden", 1, false));
    const qint64 sichtbar = abgelegt("SICHTBAR", ordner("Überall", 2, true));
    const qint64 lieferant = abgelegt("LIEFERANT", ordner("Lieferanten", 2, false));

    auto form = open(firm);
    masters::AdrKopf& k = *form->kopf();
    ASSERT_NE(k.tosadr, nullptr);
    const QList<QLabel*> labels = k.findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* l) { return l->text() == u"Tos Adresse"; }));
    QStringList tabStops;
    // Goes through all descendants, including the inner parts of composite controls, and notes
    // name and parent name of those that are visible and accept Tab. The parent's name is needed
    // because inner controls have general names such as text1.
    for (QWidget* w : k.findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&k))
            tabStops << w->objectName() + QLatin1Char('/') + w->parentWidget()->objectName();
    EXPECT_EQ(tabStops, QStringList{QStringLiteral("text1/adr_ntosadr")}) << "every other header control is outside the tab order";

    struct Case {
        const char* name;
        const char* getippt;
        qint64 verknuepft;
        bool ungueltig;
    };
    // The search ignores case and accepts the start of a short name: "kun" finds KUNDE, "SICHT"
    // finds SICHTBAR. The third case begins with SICHTBAR still linked and expects 0, so a name
    // that is not offered also clears the link that was there.
    const std::vector<Case> cases = {
        {"filed under customers", "kun", kunde, false},
        {"a folder shown everywhere", "SICHT", sichtbar, false},
        {"a supplier folder is not offered", "LIEFERANT", 0, true},
        {"the firm's own contact is no main address", "MEIER", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t vorher = messages.shown().size();
        messages.answerMessage(frame::ResultOk);
        k.tosadr->textBox()->setText(QString::fromLatin1(c.getippt));
        // Setting the text by code moves no focus, so the handler that looks up the name is called
        // directly.
        k.tosadr->LostFocus();
        EXPECT_EQ(adresse(*form).value(QStringLiteral("adr_ntosadr")).toInt(), c.verknuepft);
        EXPECT_EQ(messages.shown().size() > vorher, c.ungueltig) << said().toStdString();
    }
    // The last case has left the link at 0. A valid one is set again so that the save has
    // something to store.
    k.tosadr->textBox()->setText(QStringLiteral("KUNDE"));
    k.tosadr->LostFocus();
    ASSERT_TRUE(form->okClick()) << said().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT adr_ntosadr FROM adresse WHERE adr_nid = ?"), {firm}).toLongLong(), kunde);
    EXPECT_EQ(scalar(QStringLiteral("SELECT adr_cmatch FROM adresse WHERE adr_nid = ?"), {firm}).toString().trimmed(),
              QStringLiteral("MUELLER")) << "the form's own row is not moved by the lookup";

    // Reopened: the short name of the link, also of one the search would not offer.
    for (const auto& [ziel, name] : std::vector<std::pair<qint64, QString>>{{kunde, "KUNDE"}, {lieferant, "LIEFERANT"}}) {
        SCOPED_TRACE(name.toStdString());
        // The link is written straight to the table because the field would refuse LIEFERANT. An
        // existing link must still show its name, and showing it must not mark the address as
        // changed.
        db->exec(QStringLiteral("UPDATE adresse SET adr_ntosadr = ? WHERE adr_nid = ?"), {ziel, firm});
        auto again = open(firm);
        EXPECT_EQ(again->kopf()->tosadr->textBox()->text(), name);
        EXPECT_FALSE(adresse(*again).hasPendingChanges());
        if (ziel == kunde)
            shot(*again->kopf(), QStringLiteral("kopf-tosadresse"), QStringLiteral("adrrest"));
        ASSERT_TRUE(again->cancelClick());
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, AdrKopfTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
