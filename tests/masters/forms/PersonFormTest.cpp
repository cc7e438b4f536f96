// The person form, the menu locks, the logged-in users and the print rights as the program
// registers them; pictures of two pages when MIVO_PERSON_SHOTS names a folder (under Xvfb).
#include "tests/support/Tippen.h"
#include "tests/masters/persons/PersonTenant.h"

#include "app/LookupServices.h"
#include "app/PersonForms.h"
#include "app/ProgramCommands.h"
#include "frame/login/OnlineUsers.h"
#include "frame/login/PasswordHash.h"
#include "frame/menu/MenuCommands.h"
#include "frame/menu/MenuTable.h"
#include "masters/forms/AktuserForm.h"
#include "masters/forms/MenueSperrenForm.h"
#include "masters/forms/PersonForm.h"
#include "masters/forms/ReportsRechteForm.h"
#include "platform/db/RecordLockService.h"
#include "platform/expr/Commands.h"
#include "tests/support/Bildschirmfoto.h"
#include "tests/support/Nachschlagetypen.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"
#include "navigator/entries/EntryCopy.h"
#include "frame/nav/MenuBaum.h"
#include "navigator/services/Hauptliste.h"
#include "navigator/services/StartForm.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include <array>

using namespace mivo;
using mivo::masters::forms::PersonForm;
using mivo::test::s;

namespace {

void tippen(QLineEdit* box, const QString& text) { test::tippen(box, text); }

// Fixture for the tests below. Each of them runs once per database engine, since the suite is
// instantiated over the engine list at the end. Forms get a raw pointer to the fixture's database,
// so a form has to be gone before the fixture is torn down; the tests see to that by keeping forms
// as locals.
class PersonFormular : public test::PersonTenant {
protected:
    // The base set-up has to run first, because the statements after it already use the database
    // and the context.
    void SetUp() override {
        PersonTenant::SetUp();
        test::createSchemaTables(*db, {"uiconfig", "formsize", "columnsort", "arbeitsschritte", "bundesland", "bundesland_person",
                                       "uausdrucke"});
        // A low iteration count keeps hashing quick. The password test checks that a hash is
        // stored and that it matches, not how costly it is.
        frame::setPasswordHashIterations(10);
        app::registerPersonForms();
        context->context().nav.akt_ckey = s("PER");
    }
    // Builds what a form constructor needs. The database stays owned by the fixture. Person forms
    // pass type 8, the same number under which the navigator finds their menu row; the other forms
    // here leave it at 0.
    ui::FormSetup setup(const char* name, int typ = 0) {
        ui::FormSetup f;
        f.database = db.get();
        f.formName = s(name);
        f.typeCode = typ;
        return f;
    }
    // Sets the flag in the shared context, not in a form, so the tests call it before they
    // construct one. Without it the password box stays hidden and the flags cannot be changed, as
    // the non-administrator test shows.
    void admin() { context->context().user.luseradmin = true; }
};

// The caption follows the names as they are typed; a part not given leaves no colon or comma.
TEST_P(PersonFormular, TheCaptionNamesOnlyTheNamePartsGiven) {
    admin();
    // All cases run on the same open form, so they also test taking a name away again: after
    // "Huber" alone, the third case empties the surname and expects "Personalstammdaten:Eva"
    // without a leftover comma.
    const struct {
        const char* nachname;
        const char* vorname;
        const char* titel;
    } faelle[] = {{"", "", "Personalstammdaten"},
                  {"Huber", "", "Personalstammdaten:Huber"},
                  {"", "Eva", "Personalstammdaten:Eva"},
                  {"Huber", "Eva", "Personalstammdaten:Huber, Eva"}};
    PersonForm f(setup("person", 8), 0, 0);
    ASSERT_TRUE(f.geoeffnet());
    // A new person already has an id in the cursor before anything is saved, and the caption ends
    // with it. It is read once, as typing names must not change it.
    const QString id = s("     ID ") + QString::number(f.session().cursor(s("person"))->id());
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.titel);
        // Both boxes are typed in before the caption is compared; otherwise the first name of the
        // previous case would still be in it.
        tippen(f.nachname, s(fall.nachname));
        tippen(f.vorname, s(fall.vorname));
        EXPECT_EQ(f.windowTitle(), s(fall.titel) + id);
    }
    // The answer is queued beforehand because the question comes up inside cancelClick.
    messages.answerMessage(frame::ResultYes);  // "Möchten Sie wirklich 'Abbrechen' ?"
    EXPECT_TRUE(f.cancelClick());
}

// Follows a new person through the whole cycle: filed under a group, edited on several pages,
// saved, checked in the tables and then read back by a second form. The first form lives in its
// own block, so nothing the second one shows can come from it.
TEST_P(PersonFormular, OpenedEditedSavedAndReopened) {
    admin();
    const qint64 gruppe = this->gruppe(8);
    db->exec(s("UPDATE kategorien SET kat_ctext = 'Werkstatt' WHERE kat_nid = ?"), {gruppe});
    qint64 id = 0;
    {
        // Id 0 opens a new person, and the last argument is the group it is to be filed under.
        // Opening an existing person is the reverse: its id, then 0.
        PersonForm f(setup("person", 8), 0, gruppe);
        ASSERT_TRUE(f.geoeffnet());
        EXPECT_EQ(f.seiten->count(), 7);
        EXPECT_EQ(f.nummer->text().trimmed(), s("P001"));
        f.seiten->setCurrentIndex(1);  // "Kategorien/Gruppen"
        ASSERT_EQ(f.gruppen->topLevelItemCount(), 1);
        EXPECT_EQ(f.gruppen->topLevelItem(0)->checkState(0), Qt::Checked);  // filed at once
        EXPECT_TRUE(f.windowTitle().startsWith(s("Personalstammdaten     ID ")));
        tippen(f.login, s("huber"));
        tippen(f.nachname, s("Huber"));
        tippen(f.vorname, s("Eva"));
        f.schichtGewaehlt(2);
        EXPECT_TRUE(f.schicht->isEnabled());
        // The page has to be selected before its check boxes are used: pages after the first may
        // be filled only when shown, and until then the pointers in flags are null.
        f.seiten->setCurrentIndex(2);  // "Tätigkeiten"
        f.flags[0]->click();  // "erweiterte Berechtigungen"
        // Taken while the form is still open, so that the saved row can be looked up once the form
        // is gone.
        id = f.session().cursor(s("person"))->id();
        // Cleared right before saving, so that a set lneuereintrag afterwards can only come from
        // okClick.
        frame::appContext().refresh = {};
        ASSERT_TRUE(f.okClick()) << messages.shownTexts().join(u'|').toStdString();
        // The form commits its rows itself; the navigator still learns of the new entry.
        EXPECT_TRUE(frame::appContext().refresh.lneuereintrag);
        EXPECT_EQ(frame::appContext().nav.akt_nid, id);
    }
    QSqlQuery q = db->exec(s("SELECT per_cname, per_cnummer, per_ladmin, per_nschicht FROM person WHERE per_nid = ?"), {id});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), s("huber"));
    EXPECT_EQ(q.value(1).toString().trimmed(), s("P001"));
    EXPECT_TRUE(q.value(2).toBool());
    EXPECT_EQ(q.value(3).toInt(), 2);
    // Choosing shift 2 leaves two traces: the number in the person row, and one row in the table
    // schicht that belongs to the person.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM schicht WHERE sch_nperid = ?"), {id}), 1);

    PersonForm g(setup("person", 8), id, 0);
    ASSERT_TRUE(g.geoeffnet());
    EXPECT_EQ(g.windowTitle(), s("Personalstammdaten:Huber, Eva     ID ") + QString::number(id));
    EXPECT_EQ(g.login->text().trimmed(), s("huber"));
    g.seiten->setCurrentIndex(2);
    EXPECT_TRUE(g.flags[0]->isChecked());
    EXPECT_TRUE(g.schichtarbeit->isChecked());
    // The week is padded to two digits, so week 7 reads "KW 07".
    EXPECT_EQ(g.woche->text(), QStringLiteral("KW %1").arg(QDate::currentDate().weekNumber(), 2, 10, QLatin1Char('0')));
}

// The pages after the first are filled when first shown. A window whose pages stand empty opens
// as large as one whose pages are all filled, and each page, once filled, lies as it does there.
TEST_P(PersonFormular, PagesAreFilledWhenFirstShownAndLieAsFilledOnes) {
    admin();
    const qint64 id = person("anna", {{s("per_ltrenn"), true}});  // the weekend blocks shown
    // Describes a page as text, one line per visible widget with class, object name, position and
    // size, for example "QLabel titel 10,20 80x16". Positions are relative to the parent widget.
    // Hidden widgets are left out, so the page must be the current one of a shown window. As text,
    // a mismatch shows which widget moved.
    const auto lage = [](QWidget* seite) {
        QStringList l;
        for (const QWidget* w : seite->findChildren<QWidget*>())
            if (w->isVisible())
                l << QStringLiteral("%1 %2 %3,%4 %5x%6")
                         .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                         .arg(w->x())
                         .arg(w->y())
                         .arg(w->width())
                         .arg(w->height());
        return l.join(u'\n').toStdString();
    };
    const auto groesse = [](const QWidget& w) { return std::to_string(w.width()) + "x" + std::to_string(w.height()); };
    PersonForm gefuellt(setup("person", 8), id, 0);
    ASSERT_TRUE(gefuellt.geoeffnet());
    // Shown before the second form is constructed. The sizes of the pages become known this way,
    // and only then does the next form leave its pages empty until they are selected.
    gefuellt.show();
    PersonForm leer(setup("person", 8), id, 0);
    ASSERT_TRUE(leer.geoeffnet());
    // The two null pointers prove that the pages at index 2 and 4 really are empty; otherwise two
    // filled forms would be compared and the test would show nothing.
    EXPECT_EQ(leer.flags[0], nullptr);
    EXPECT_EQ(leer.samstag, nullptr);
    leer.show();
    // Lets pending layout and resize events run, so that final sizes are compared and not those
    // from before the layout.
    QApplication::processEvents();
    EXPECT_EQ(groesse(leer), groesse(gefuellt));
    // Starts at 1 because the first page is filled together with the form. Both windows switch to
    // the same page, since the description takes in visible widgets only.
    for (int i = 1; i < leer.seiten->count(); ++i) {
        SCOPED_TRACE(leer.seiten->tabText(i).toStdString());
        gefuellt.seiten->setCurrentIndex(i);
        leer.seiten->setCurrentIndex(i);
        QApplication::processEvents();
        EXPECT_EQ(groesse(leer), groesse(gefuellt));
        EXPECT_EQ(lage(leer.seiten->widget(i)), lage(gefuellt.seiten->widget(i)));
    }
    // Stops the test before the pointer is used if the page was never filled.
    ASSERT_NE(leer.samstag, nullptr);
    // By now the loop has moved on to the last page, so isVisible would be false for a widget on
    // page 4. isVisibleTo asks instead whether it would show if its page did.
    EXPECT_TRUE(leer.samstag->isVisibleTo(leer.seiten->widget(4)));
}

// A page filled when first shown follows the read-only opening like the pages filled with the form.
TEST_P(PersonFormular, APageFilledWhenShownIsReadOnlyInAReadOnlyForm) {
    const qint64 id = person("anna");
    {
        PersonForm erste(setup("person", 8), id, 0);
        erste.show();  // the pages' sizes are known now: the next form fills them when shown
    }
    // Set after the first form has closed and before the next one opens, so that just the form
    // under test is opened read-only.
    context->context().nav.lreadonly = true;
    PersonForm f(setup("person", 8), id, 0);
    ASSERT_TRUE(f.geoeffnet());
    // Makes sure the page is still empty at this point. The disabled box below then shows that
    // filling a page late applies the read-only state too, not just the pass made at opening.
    ASSERT_EQ(f.trennen, nullptr);
    f.seiten->setCurrentIndex(4);  // "Überstundenberechnung"
    ASSERT_NE(f.trennen, nullptr);
    EXPECT_FALSE(f.trennen->isEnabled());
    // The flag belongs to the shared navigator state and does not go away with the form, so it is
    // put back by hand.
    context->context().nav.lreadonly = false;
}

// Runs without admin() on purpose; that missing call is the condition being tested.
TEST_P(PersonFormular, NonAdministratorSeesNoPasswordAndCannotChangeFlags) {
    const qint64 id = person("anna");
    PersonForm f(setup("person", 8), id, 0);
    ASSERT_TRUE(f.geoeffnet());
    // Needed for the checks that follow: in a window that was never shown isVisible is false for
    // every widget, and they would pass whatever the form did.
    f.show();
    EXPECT_FALSE(f.passwort->isVisible());
    EXPECT_FALSE(f.passwortLabel->isVisible());
    // Fills the page first; the loop would otherwise go through null pointers.
    f.seiten->setCurrentIndex(2);
    for (ui::BaseCheckBox* flag : f.flags)
        EXPECT_FALSE(flag->isEnabled()) << flag->text().toStdString();
    EXPECT_FALSE(f.uebernehmen->isEnabled());
}

TEST_P(PersonFormular, PasswordRepeatedStoredAsHashAndADifferentRepeatRefused) {
    admin();
    const qint64 id = person("anna");
    PersonForm f(setup("person", 8), id, 0);
    ASSERT_TRUE(f.geoeffnet());
    f.passwort->setText(s("geheim"));
    // setText does not emit textEdited, which stands for input by the user. The signal is raised
    // by hand so that the form takes the text as typed.
    f.passwort->textEdited(s("geheim"));
    // Leaving the password box asks for the password a second time, so the repeat is queued before
    // passwortVerlassen is called.
    messages.answerInput(s("anders"));
    f.passwortVerlassen();
    // A refused repeat must leave no new password pending, while the typed text stays in the box.
    // That is why the second attempt needs only a new repeat.
    EXPECT_FALSE(f.stand.neuesPasswort.has_value());
    EXPECT_EQ(messages.shownTexts().back(), s("Die Wiederholung stimmt nicht mit dem Passwort überein."));
    EXPECT_EQ(f.passwort->text(), s("geheim"));  // kept
    // The repeat carries a trailing blank and is still expected to match, so blanks at the end do
    // not count.
    messages.answerInput(s("geheim "));
    f.passwortVerlassen();
    ASSERT_TRUE(f.okClick());
    const QString stored = scalar(s("SELECT per_cpass FROM person WHERE per_nid = ?"), {id}).toString();
    EXPECT_TRUE(frame::isPasswordHash(stored));
    // "geheim" was typed and "Geheim" is verified: the check is expected to ignore upper and lower
    // case.
    EXPECT_TRUE(frame::verifyPassword(s("Geheim"), stored).ok);
}

// Starts several changes that may write rows before OK is pressed, then cancels. The counts at the
// end show that none of those rows stay in the database.
TEST_P(PersonFormular, CancelTakesBackTheDecemberRowVacationRowsAndTheTakeOver) {
    admin();
    const qint64 gruppe = this->gruppe(8);
    // A right held by the group, not by the person. Taking over the group's rights would give the
    // person a row of their own, which the count by ber_nuser would find after the cancel.
    insert("berechtigungen", "ber_nid", {{s("ber_cobjkey"), s("AUF")}, {s("ber_nuserg"), gruppe}, {s("ber_nrecht"), 11}});
    const qint64 id = person("anna");
    {
        PersonForm f(setup("person", 8), id, 0);
        ASSERT_TRUE(f.geoeffnet());
        f.seiten->setCurrentIndex(3);  // "Urlaub"
        EXPECT_EQ(f.urlaub->rowCount(), 1);
        f.urlaubNeuClick();
        EXPECT_EQ(f.urlaub->rowCount(), 2);
        // The new vacation row is for the year after the current one: with one row for 2030, the
        // click adds 2031.
        EXPECT_EQ(f.urlaub->item(1, 0)->text().toInt(), QDate::currentDate().year() + 1);
        // Takes the place of the selection dialog, so the test does not wait for a user. It
        // answers with the group and with labort false, meaning that a choice was made.
        f.personenwahl = [&](const frame::UserauswahlRequest&) {
            frame::UserauswahlAnswer a;
            a.labort = false;
            a.nuserg = int(gruppe);
            return std::optional<frame::UserauswahlAnswer>(a);
        };
        f.rechteUebernehmenClick();
        f.detailsClick();
        messages.answerMessage(frame::ResultYes);  // "Möchten Sie wirklich 'Abbrechen' ?"
        EXPECT_TRUE(f.cancelClick());
    }
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"zeitübertrag\"")), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM berechtigungen WHERE ber_nuser = ?"), {id}), 0);
    // Counts the whole table, not just this person's addresses. That works because the test itself
    // inserts none.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM adresse")), 0);
}

TEST_P(PersonFormular, ThePlantOfTheUserGroupNarrowsProductionGroupsAndWorkSteps) {
    const qint64 id = person("anna");
    // The group belongs to plant 3, and the row in katzuordnung places the person in it under type
    // 8. This is the only link from the person to a plant; the person row itself is not given one.
    const qint64 gruppe = this->gruppe(8, 3);
    insert("katzuordnung", "akt_nid", {{s("akt_nzuord"), id}, {s("akt_nkatid"), gruppe}, {s("akt_nstatus"), 8}});
    // One production group each for no plant (0), the person's plant (3) and another plant (5).
    // The form is to list the first two and drop the last.
    for (int werk : {0, 3, 5})
        this->gruppe(40, werk);
    const qint64 schweissen = insert("arbeitsschritte", "arb_nid", {{s("arb_cbez"), s("Schweißen")}});
    insert("arbeitsschritte", "arb_nid", {{s("arb_cbez"), s("Montage")}});
    // Puts "Schweißen" in a folder of plant 3. "Montage" is in no folder and therefore must not
    // appear, which leaves a single work step on the page.
    const qint64 ordner = this->gruppe(4, 3);
    insert("katzuordnung", "akt_nid", {{s("akt_nzuord"), schweissen}, {s("akt_nkatid"), ordner}, {s("akt_nstatus"), 4}});

    PersonForm f(setup("person", 8), id, 0);
    ASSERT_TRUE(f.geoeffnet());
    EXPECT_EQ(context->context().nav.akt_nwerid, 3) << "selected at opening, before the page is shown";
    f.seiten->setCurrentIndex(1);
    EXPECT_EQ(f.fertigung->topLevelItemCount(), 2);  // plant 3 and no plant
    // The plant found through the group is also written to the person's cursor, so OK would store
    // it.
    EXPECT_EQ(f.session().cursor(s("person"))->value(s("per_nwerid")).toInt(), 3);
    f.seiten->setCurrentIndex(2);
    ASSERT_EQ(f.arbeitsschritte->topLevelItemCount(), 1);
    EXPECT_EQ(f.arbeitsschritte->topLevelItem(0)->text(0), s("Schweißen"));
    f.arbeitsschritte->topLevelItem(0)->setCheckState(0, Qt::Checked);
    ASSERT_TRUE(f.okClick());
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM persarbeits WHERE pea_nperid = ? AND pea_narbid = ?"), {id, schweissen}), 1);
}

TEST_P(PersonFormular, StockMovementsOfThePersonByTheRememberedArticleGroup) {
    test::createSchemaTables(*db, {"lagerbewegungen", "artikel", "lagerplatz", "auftragdetail", "auftrag", "artgrp"});
    const qint64 id = person("anna");
    const qint64 bleche = insert("artgrp", "agr_nid", {{s("agr_cbez"), s("Bleche")}});
    const qint64 rohre = insert("artgrp", "agr_nid", {{s("agr_cbez"), s("Rohre")}});
    const qint64 blech = insert("artikel", "art_nid", {{s("art_ckbez"), s("Blech 2 mm")}, {s("art_nagrid"), bleche}});
    const qint64 rohr = insert("artikel", "art_nid", {{s("art_ckbez"), s("Rohr 20")}, {s("art_nagrid"), rohre}});
    const qint64 platz = insert("lagerplatz", "lpl_nid", {{s("lpl_cbez"), s("Regal 1")}});
    // Three movements: the person's sheet from "Regal 1", the person's pipe without a storage
    // place, and a pipe moved by another user. The last must not show up, so two rows are
    // expected, and the missing place reads "Unbekannt".
    insert("lagerbewegungen", "lag_nid", {{s("lag_nartid"), blech}, {s("lag_nuser"), id}, {s("lag_nmenge"), 5}, {s("lag_nplatz"), platz}});
    insert("lagerbewegungen", "lag_nid", {{s("lag_nartid"), rohr}, {s("lag_nuser"), id}, {s("lag_nmenge"), 2}});
    insert("lagerbewegungen", "lag_nid", {{s("lag_nartid"), rohr}, {s("lag_nuser"), kUser}, {s("lag_nmenge"), 1}});
    {
        PersonForm f(setup("person", 8), id, 0);
        ASSERT_TRUE(f.geoeffnet());
        f.seiten->setCurrentIndex(5);
        ASSERT_EQ(f.lager->rowCount(), 2);
        EXPECT_EQ(f.lager->item(0, 0)->text(), s("Rohr 20"));  // newest first
        EXPECT_EQ(f.lager->item(0, 1)->text(), s("Unbekannt"));
        EXPECT_EQ(f.lager->item(1, 1)->text(), s("Regal 1"));
        f.artikelgruppe->setCurrentIndex(f.artikelgruppe->findData(bleche));
        // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the
        // user. It is emitted by hand so that the list is filtered as after a click.
        emit f.artikelgruppe->activated(f.artikelgruppe->currentIndex());
        ASSERT_EQ(f.lager->rowCount(), 1);
        EXPECT_EQ(f.lager->item(0, 0)->text(), s("Blech 2 mm"));
    }
    {
        PersonForm g(setup("person", 8), id, 0);
        g.seiten->setCurrentIndex(5);
        EXPECT_EQ(g.artikelgruppe->currentData().toLongLong(), bleche);  // remembered on this workstation
        EXPECT_EQ(g.lager->rowCount(), 1);
    }
    // The remembered group now points to nothing. The next form has to say so and fall back to the
    // unfiltered list, so both movements of the person are back.
    db->exec(s("DELETE FROM artgrp WHERE agr_nid = ?"), {bleche});
    PersonForm h(setup("person", 8), id, 0);
    h.seiten->setCurrentIndex(5);
    EXPECT_TRUE(messages.shownTexts().back().startsWith(s("Die gemerkte Artikelgruppe gibt es nicht mehr")));
    EXPECT_EQ(h.lager->rowCount(), 2);
}

// A machine is handed to the form `maschinen2` by name; this library alone does not register
// it (the program does), so the person form says so and stays closed.
TEST_P(PersonFormular, AMachineIsHandedToTheMachineFormByName) {
    const qint64 maschine = person("Presse", {{s("per_lmaschine"), true}});
    PersonForm f(setup("person", 8), maschine, 0);
    EXPECT_FALSE(f.geoeffnet());
    EXPECT_EQ(messages.shownTexts().value(0), s("nicht verfügbar"));
    EXPECT_FALSE(nav::entryFormRegistered(s("maschinen2")));
}

TEST_P(PersonFormular, UnreadablePictureIsRefusedAndTheEditsKept) {
    const qint64 id = person("anna");
    PersonForm f(setup("person", 8), id, 0);
    ASSERT_TRUE(f.geoeffnet());
    tippen(f.nachname, s("Neu"));
    // The name ends in .png but the content is plain text, so the form can refuse it only by
    // trying to read the picture, not by looking at the suffix.
    QFile kaputt(folder.filePath(s("kaputt.png")));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("kein Bild");
    kaputt.close();
    f.bildWaehlen(false, kaputt.fileName());
    EXPECT_EQ(messages.shownTexts().back(), s("Die Bilddatei kann nicht gelesen werden."));
    // The refused file must not reach the record, and the surname typed before must survive the
    // failure.
    EXPECT_EQ(f.session().cursor(s("person"))->value(s("per_mpic")).toString(), QString());
    EXPECT_EQ(f.nachname->text(), s("Neu"));

    QImage bild(8, 8, QImage::Format_RGB32);
    bild.fill(Qt::blue);
    const QString gut = folder.filePath(s("gut.png"));
    ASSERT_TRUE(bild.save(gut));
    // Has to be set before the picture is chosen: the form stores it under the folder "personal"
    // below this path, named after the person. Id 12 gives "p12.png".
    context->context().paths.cdefpath = folder.path();
    f.bildWaehlen(false, gut);
    EXPECT_TRUE(f.session().cursor(s("person"))->value(s("per_mpic")).toString().endsWith(QStringLiteral("p%1.png").arg(id)));
    EXPECT_TRUE(QFile::exists(QDir(folder.filePath(s("personal"))).filePath(QStringLiteral("p%1.png").arg(id))));
}

TEST_P(PersonFormular, TheNavigatorRowOpensTheFormAndTheCopyBringsTheRights) {
    // Reads the menu file from the source tree, so the test fails when its row for persons no
    // longer matches the registered form.
    const nav::MenuBaumLoad load = nav::readMenuBaum(s(MIVO_SOURCE_ROOT "/menu/menubaum.csv"));
    const nav::MenuBaumRow* row = nav::findType(load.rows, 8);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->formular, s("person"));
    EXPECT_TRUE(nav::entryFormRegistered(row->formular));
    // Names a dependent table and the column that points to the person. The copy below is handed
    // this text and takes the rights along with the person.
    EXPECT_TRUE(row->weitere.contains(s("berechtigungen,ber_nuser")));

    const qint64 id = person("lena");
    for (int recht : {12, 24})
        insert("berechtigungen", "ber_nid", {{s("ber_nuser"), id}, {s("ber_nrecht"), recht}});
    navigator::entries::CopyRequest r;
    r.listType = 8;
    r.table = s("person");
    r.idField = s("per_nid");
    r.ids = {id};
    r.weitere = row->weitere;
    r.settings = navigator::entries::CopySettings{};
    r.lnoabfrage = true;
    r.currentKey = s("PER");
    const navigator::entries::CopyOutcome out = navigator::entries::eintragKopieren(*db, r, kUser);
    ASSERT_EQ(out.copies.size(), 1u) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM berechtigungen WHERE ber_nuser = ?"), {out.copies.front()}), 2);
    // The original keeps its two rights: they are copied, not moved to the new person.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM berechtigungen WHERE ber_nuser = ?"), {id}), 2);
}

// ">" of a person opened from the list stores the edits and opens the next person of the list;
// "<" on the first one stores and opens nothing further.
TEST_P(PersonFormular, NextAndPreviousWalkTheMainList) {
    admin();
    const qint64 anna = person("anna"), bert = person("bert");
    db::DataSession haupt(*db);
    // Stands in for the navigator's main list. The one column with the ids is enough, and the
    // order of the rows decides what counts as next and previous: anna, then bert.
    db::Cursor& liste = haupt.createCursor(s("curerg"), {{s("interne_id"), db::FieldType::Numeric, 20}});
    for (qint64 id : {anna, bert}) {
        liste.append();
        liste.setValue(s("interne_id"), db::Value(id));
    }
    // The function refers to the local cursor, so the registration must be removed before the
    // cursor goes away. The fixture serves as the key for that.
    navigator::setHauptliste(this, [&liste] { return &liste; });
    // Opening by name returns no pointer, so the forms are looked up among the application's
    // windows. Only visible ones count, because a closed form may exist a little longer until it
    // is deleted.
    const auto offen = [] {
        std::vector<PersonForm*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<PersonForm*>(w); f && f->isVisible())
                out.push_back(f);
        return out;
    };
    const auto id = [](PersonForm* f) { return f->session().cursor(s("person"))->id(); };

    ASSERT_TRUE(nav::openEntryForm({s("person"), {anna, 0}, false, false}));
    ASSERT_EQ(offen().size(), 1u);
    // Good only until the next click, which closes this form. After that the open form is looked
    // up again.
    PersonForm* erste = offen().front();
    ASSERT_TRUE(erste->nextButton()->isVisible());
    tippen(erste->vorname, s("Anna"));
    erste->nextButton()->click();
    ASSERT_EQ(offen().size(), 1u) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(id(offen().front()), bert);
    // The first name was typed but never confirmed with OK, so finding it in the table proves that
    // the button stored the edit before moving on.
    EXPECT_EQ(scalar(s("SELECT per_cvorname FROM person WHERE per_nid = ?"), {anna}).toString().trimmed(), s("Anna"));

    offen().front()->previousButton()->click();
    ASSERT_EQ(offen().size(), 1u);
    PersonForm* wieder = offen().front();
    EXPECT_EQ(id(wieder), anna);
    wieder->previousButton()->click();  // the first of the list: stored and closed, nothing opened
    EXPECT_TRUE(offen().empty());
    navigator::clearHauptliste(this);
}

TEST_P(PersonFormular, MenuBarItemsOpenTheLocksAndTheLoggedInUsers) {
    expr::CommandRegistry commands;
    const QString datei = s(MIVO_SOURCE_ROOT "/menu/tb_menu.csv");
    app::registerProgramCommands(commands, nullptr, datei);
    const std::vector<frame::MenuTableRow> rows = frame::readMenuTable(datei);
    for (const char* form : {"mnu_sperr", "aktuser"}) {
        const QString befehl = s("DO FORM ") + s(form);
        // Looks for the command in the real menu table and runs exactly that text, so the menu
        // entry, the command and the form name are tested together.
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const frame::MenuTableRow& r) { return r.befehl == befehl; });
        ASSERT_NE(row, rows.end()) << form;
        EXPECT_EQ(row->name1, s("extras"));  // the administrators' pad
        QString fehler;
        EXPECT_TRUE(frame::runMenuCommand(commands, row->befehl, nullptr, &fehler)) << fehler.toStdString();
        QString geoeffnet;
        // Finds the opened window by its object name and closes it, so that the next round starts
        // without it. The name is copied first, as the form may be gone after close.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<ui::StandardForm*>(w); f && f->isVisible() && f->objectName() == s(form)) {
                geoeffnet = f->objectName();
                f->close();
            }
        EXPECT_EQ(geoeffnet, s(form));
    }
}

TEST_P(PersonFormular, LockFormShowsThePersonsLocksAndSavesThem) {
    const qint64 anna = person("anna");
    masters::forms::MenueSperrenForm f(setup("mnu_sperr"), frame::readMenuTable(s(MIVO_SOURCE_ROOT "/menu/tb_menu.csv")));
    EXPECT_EQ(f.baum->topLevelItemCount(), 0);
    // An empty answer means that the selection was cancelled. No owner is set then, and there is
    // nothing to save.
    f.personenwahl = [](const frame::UserauswahlRequest&) { return std::optional<frame::UserauswahlAnswer>(); };
    f.inhaberWaehlen();  // cancelled
    EXPECT_FALSE(f.speichernKnopf->isEnabled());
    // Sets the person as owner directly, without the selection, and fills the tree.
    f.treeupdate(int(anna), 0);
    ASSERT_GT(f.baum->topLevelItemCount(), 2);
    QTreeWidgetItem* datei = f.baum->topLevelItem(0);
    ASSERT_GT(datei->childCount(), 0);
    // A tick means the entry is available, so removing it locks the entry. The first entry of the
    // first menu is stored as "A1" in the person's list of locks.
    datei->child(0)->setCheckState(0, Qt::Unchecked);
    messages.answerMessage(frame::ResultOk);
    f.speichern();
    EXPECT_EQ(messages.shownTexts().back(), s("Änderungen werden erst nach Neuanmeldung wirksam"));
    EXPECT_EQ(scalar(s("SELECT gesp_mnr FROM tb_person WHERE pers_nr = ?"), {anna}).toString().trimmed(), s("A1"));
}

TEST_P(PersonFormular, LoggedInUsersAndPrintRights) {
    const qint64 anna = person("anna");
    // The instance is registered through one lock service and the form looks through another on
    // the same database, as two workstations would. It is declared before the instance that uses
    // it, so it is destroyed after it.
    auto l1 = db::RecordLockService::open(scratch->info());
    auto i1 = frame::OnlineInstance::registerInstance(*db, *l1, int(anna), s("PC-A"), QDateTime::currentDateTime());
    // Makes the registered user the one logged in here, whom the list marks with a star: id 7
    // reads "*7".
    context->context().user.nuserlogin = int(anna);
    masters::forms::AktuserForm a(setup("aktuser"), db::RecordLockService::open(scratch->info()));
    ASSERT_EQ(a.liste->rowCount(), 1);
    EXPECT_EQ(a.liste->item(0, 0)->text(), s("*") + QString::number(anna));
    EXPECT_EQ(a.liste->item(0, 1)->text(), s("anna"));
    EXPECT_EQ(a.takt->interval(), 10000);
    // Destroying the instance ends the login. The list is then refreshed by hand, as waiting for
    // the timer would take ten seconds.
    i1.reset();
    a.aktualisieren();
    EXPECT_EQ(a.liste->rowCount(), 0);

    const qint64 def = insert("uausdrucke", "uau_nid", {{s("text"), s("Rechnung")}});
    insert("uausdrucke", "uau_nid", {{s("text"), s("Angebot")}});
    {
        masters::forms::ReportsRechteForm r(setup("reports_rechte"), int(anna));
        ASSERT_EQ(r.liste->topLevelItemCount(), 2);
        r.liste->topLevelItem(1)->setCheckState(0, Qt::Unchecked);  // sorted by text: "Rechnung" second
        ASSERT_TRUE(r.speichern());
    }
    // A print right is stored the other way round: a row with right 26 means that the report is
    // withheld. The key is "dr_" and the report's id, so id 3 gives "dr_3". A report without a row
    // counts as allowed, as the reopened form shows.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM berechtigungen WHERE ber_nuser = ? AND ber_nrecht = 26 AND ber_cobjkey = ?"),
                    {anna, QStringLiteral("dr_%1").arg(def)}),
              1);
    masters::forms::ReportsRechteForm wieder(setup("reports_rechte"), int(anna));
    EXPECT_EQ(wieder.liste->topLevelItem(1)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(wieder.liste->topLevelItem(0)->checkState(0), Qt::Checked);
}

TEST_P(PersonFormular, Screenshots) {
    const QString ordner = qEnvironmentVariable("MIVO_PERSON_SHOTS");
    // Pictures are made only on request and for a single engine; the other engines would write to
    // the same file names again.
    if (ordner.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    admin();
    test::createSchemaTables(*db, {"werk", "arbeitsplatz", "kapagrp", "stugrp", "zutrittsmodel"});
    app::registerLookupServices(*db, s(MIVO_SOURCE_ROOT "/menu/menubaum.csv"), nullptr);
    const qint64 frueh = insert("arbeitszeit", "aze_nid", {{s("aze_cbez"), s("Frühschicht")}});
    const qint64 spaet = insert("arbeitszeit", "aze_nid", {{s("aze_cbez"), s("Spätschicht")}});
    const qint64 kst = insert("kostst", "kos_nid", {{s("kos_cbez"), s("Schlosserei")}});
    for (const char* name : {"Schweißen", "Montage", "Lackieren", "Qualitätsprüfung"})
        insert("arbeitsschritte", "arb_nid", {{s("arb_cbez"), s(name)}});
    const qint64 id = person("huber", {{s("per_cnachname"), s("Huber")}, {s("per_cvorname"), s("Eva")}, {s("per_cnummer"), s("P017")},
                                       {s("per_ckz"), s("EH")}, {s("per_ccardid"), s("04A1B2C3")}, {s("per_nschicht"), 2},
                                       {s("per_nkw"), 1}, {s("per_nart"), 2}, {s("per_nstlohn"), 21.5}, {s("per_nkalk"), 48},
                                       {s("per_nproz"), 90}, {s("per_lterminal"), true}, {s("per_lplanung"), true},
                                       {s("per_nazeid"), frueh}, {s("per_nazeid1"), frueh}, {s("per_nazeid2"), spaet},
                                       {s("per_nkosid"), kst}});
    context->context().user.nuserlogin = 1;
    PersonForm f(setup("person", 8), id, 0);
    ASSERT_TRUE(f.geoeffnet());
    f.move(0, 0);
    // A fixed size, so that pictures from different runs can be compared.
    f.resize(1280, 760);
    f.show();
    test::bildschirmfoto(QDir(ordner).filePath(s("person_personendaten.png")));
    f.seiten->setCurrentIndex(2);
    test::bildschirmfoto(QDir(ordner).filePath(s("person_taetigkeiten.png")));
}

// The assignments of a person are typed into their lookups (the registry's types 25, 90, 23,
// 39, 99, 4 and 222) and stored by OK.
TEST_P(PersonFormular, AssignmentsTypedIntoTheirLookupsAreStoredByOk) {
    admin();
    test::createSchemaTables(*db, {"werk", "arbeitsplatz", "kapagrp", "stugrp", "zutrittsmodel"});
    const test::Nachschlagetypen typen;
    // One row per assignment. The field is both the column of the person table and the object name
    // of the combo box; after it come the looked-up table, its text column, the text to find and
    // the page with the box. The id is filled in once the row has been inserted.
    const struct {
        const char* feld;
        const char* tabelle;
        const char* schluessel;
        const char* name;
        int seite;
        qint64 id = 0;
    } vorlage[] = {{"per_nkosid", "kostst", "kos_cbez", "Schlosserei", 0},   {"per_nwerid", "werk", "wer_cbez", "Werk Nord", 0},
                   {"per_naplid", "arbeitsplatz", "apl_cbez", "Bank 3", 0},   {"per_nkgrid", "kapagrp", "kgr_cbez", "Blechbearbeitung", 2},
                   {"per_ngrpid", "stugrp", "grp_cbez", "Fertigungslohn", 2}, {"per_narbid", "arbeitsschritte", "arb_cbez", "Schweißen", 2},
                   {"per_nzumid", "zutrittsmodel", "zum_cbez", "Tagschicht", 2}};
    // The template is constant, so the cases are copied into an array whose ids can be set.
    auto faelle = std::to_array(vorlage);
    for (auto& fall : faelle) {
        const QString tabelle = s(fall.tabelle), feld = s(fall.schluessel);
        // The id column shares the prefix of the text column: "kos_cbez" is cut at the underscore
        // to "kos" and becomes "kos_nid".
        const QString idFeld = feld.left(feld.indexOf(u'_')) + s("_nid");
        // A second entry goes in first, so the expected one is neither alone nor at the front, and
        // a lookup that just took the first row would fail.
        insert(fall.tabelle, idFeld.toUtf8().constData(), {{feld, s("Andere")}});
        fall.id = insert(fall.tabelle, idFeld.toUtf8().constData(), {{feld, s(fall.name)}});
    }
    const qint64 id = person("huber", {{s("per_cnachname"), s("Huber")}});
    {
        PersonForm f(setup("person", 8), id, 0);
        ASSERT_TRUE(f.geoeffnet());
        f.show();
        for (const auto& fall : faelle) {
            SCOPED_TRACE(fall.feld);
            // Selected before the search, because the boxes of a page do not exist until it is
            // filled.
            f.seiten->setCurrentIndex(fall.seite);
            auto* box = f.findChild<ui::BaseComboText*>(s(fall.feld));
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->isEnabled());
            // The first four letters in lower case have to be enough: "schl" must find
            // "Schlosserei" and "bank" must find "Bank 3".
            tippen(box->textBox(), s(fall.name).left(4).toLower());
            EXPECT_EQ(box->value(), fall.id);
            EXPECT_EQ(box->displayValue(), s(fall.name));
        }
        ASSERT_TRUE(f.okClick()) << messages.shownTexts().join(u'|').toStdString();
    }
    for (const auto& fall : faelle)
        EXPECT_EQ(count(s("SELECT %1 FROM person WHERE per_nid = ?").arg(s(fall.feld)), {id}), fall.id) << fall.feld;
}

// Without this the tests above would be defined but never run. The last argument gives each
// engine's run its own name.
INSTANTIATE_TEST_SUITE_P(Engines, PersonFormular, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
