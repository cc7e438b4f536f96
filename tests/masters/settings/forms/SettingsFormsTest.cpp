// The forms `syseinst` and `einstellungen` as the program registers them, offscreen; pictures
// of the catalogue and of the workstation options when MIVO_SETTINGS_SHOTS names a folder
// (under Xvfb).
#include "tests/masters/settings/SettingsTenant.h"

#include "app/ProgramCommands.h"
#include "app/SettingsForms.h"
#include "app/SyseinstSeitenForms.h"
#include "frame/login/PasswordHash.h"
#include "frame/menu/MenuCommands.h"
#include "frame/menu/MenuTable.h"
#include "masters/settings/forms/EinstellungenForm.h"
#include "masters/settings/SyseinstWerte.h"
#include "masters/settings/Verzeichnisse.h"
#include "masters/settings/forms/AnsprechpartnerSeite.h"
#include "masters/settings/forms/FibuSeite.h"
#include "masters/settings/forms/PersonalSeite.h"
#include "masters/settings/forms/SchalterSeite.h"
#include "masters/settings/forms/SchluesselSeite.h"
#include "masters/settings/forms/SyseinstForm.h"
#include "masters/settings/forms/VerzeichnisSeite.h"
#include "masters/settings/forms/WochenplanSeite.h"
#include "articles/costing/Konstruktionsprogramm.h"
#include "frame/core/TenantDatabase.h"
#include "masters/settings/Passwortschutz.h"
#include "masters/settings/ServerModus.h"
#include "exchange/forms/LogikalSeite.h"
#include "masters/settings/forms/SqlSeite.h"
#include "masters/settings/forms/TagSeite.h"
#include "masters/settings/forms/TicketImportSeite.h"
#include "ui/base/KatTreeView.h"
#include "masters/settings/forms/ZugangSeite.h"
#include "tests/masters/settings/Loopback.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/expr/Commands.h"
#include "tests/support/Bildschirmfoto.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BasePageFrame.h"
#include "ui/base/BasePasswort.h"
#include "ui/base/LockWordCheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

using namespace mivo;
using mivo::masters::settings::forms::EinstellungenForm;
using mivo::masters::settings::forms::SchalterSeite;
using mivo::masters::settings::forms::SyseinstForm;
using mivo::test::s;

namespace {

// Drives the two settings forms the way a user would and compares what they show with what reaches
// the settings files and the tenant database. A typical case prepares stored values, builds a
// form, types or ticks, queues the answers to the coming messages, saves, and then reads the file
// again or opens a second form. Dialogs for passwords, folders, files and fonts are replaced by
// function members of the forms and pages, so nothing waits for a user. The order matters: stored
// values come before the form that loads them, and answers before the call that asks.
class SettingsFormular : public test::SettingsTenant {
protected:
    // The base class runs first because the database and the context used below come from it. The
    // forms are registered after that, and the last line puts one known switch into the global
    // file, which the export case later looks for.
    void SetUp() override {
        SettingsTenant::SetUp();
        test::createSchemaTables(*db, {"tagplan", "katzuordnung", "aenderung_katzuordnung", "berechtigungen", "papierkorb", "istzeit",
                                 "arbeitszeitist", "adresse", "kategorien", "histuser", "loeschprotokoll", "uiconfig", "formsize", "columnsort", "sperren",
                                 "reports_logikal", "uausdrucke", "nummern"});
        context->context().paths.cdefpath = s(MIVO_SOURCE_ROOT);
        // A low count keeps the hashing of lock words and of the digit code quick, as many cases
        // here create or test such hashes.
        frame::setPasswordHashIterations(10);
        app::registerSettingsForms();
        app::registerSyseinstSeiten();
        setGlobal("lagerbuchenls", "1");
    }
    ui::FormSetup setup(const char* name) {
        ui::FormSetup f;
        // The form gets a plain pointer, the fixture keeps the ownership. A form must therefore be
        // gone before the fixture's database is.
        f.database = db.get();
        f.formName = s(name);
        return f;
    }
    // A form past its guard.
    std::unique_ptr<SyseinstForm> syseinst(bool zugang = true) {
        auto f = std::make_unique<SyseinstForm>(setup("syseinst"));
        // The answer has to be in place before zugangPruefen runs, otherwise the real prompt would
        // be used. It is captured by value because the form outlives this function.
        f->passwortAbfrage = [zugang](const QString&, bool, const QString&) { return zugang; };
        f->zugangPruefen();
        return f;
    }
    // Gives the position of the first row with this tag in the full list, which is the number
    // setzen expects, whatever tab or search is active. An unknown tag gives -1, which is no valid
    // row, so callers pass tags that exist in the catalogue.
    static int zeileVon(const std::vector<masters::settings::Schalter>& z, const char* tag) {
        for (int i = 0; i < int(z.size()); ++i)
            if (z[std::size_t(i)].tag == s(tag))
                return i;
        return -1;
    }
    // Selects the tab by its caption. A caption that does not exist leaves the current tab as it
    // is.
    static void reiter(SchalterSeite* seite, const char* name) {
        for (int i = 0; i < seite->reiter->count(); ++i)
            if (seite->reiter->tabText(i) == s(name))
                seite->reiter->setCurrentIndex(i);
    }
    // A value page as the form holds it, built when its tab was not shown yet.
    template <typename T>
    static T* seite(SyseinstForm& f, const char* caption) {
        // The cast gives a null pointer when the page under this caption is of another class,
        // which is why many cases assert the pointer before they use it.
        return dynamic_cast<T*>(f.wertseite(s(caption)));
    }
    // Reads the file from disk again at each call, so it sees what was saved and not what a form
    // holds. A missing key gives no value, while a key stored empty gives an empty string. The two
    // do not compare equal, so an expected QString() also proves that the key was written.
    std::optional<QString> inSection(const char* section, const char* key) const {
        return ini::IniFile::load(globalFile()).value(s(section), s(key));
    }
    // Types into a box as the user does, its page's tab brought to the front first.
    static void eintippen(QLineEdit* box, const QString& text, Qt::Key verlassen = Qt::Key_Tab) {
        // Climbs from the box to the window and opens each tab on the way, so nested tab widgets
        // are handled too. Two steps up are needed because QTabWidget keeps its pages in an inner
        // stacked widget: page, stack, tab widget. The indexOf test makes sure that w is really a
        // page of the tabs found.
        for (QWidget* w = box; w->parentWidget(); w = w->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()); tabs && tabs->indexOf(w) >= 0)
                tabs->setCurrentWidget(w);
        // The key at the end moves the focus out of the box. Several pages check or store a value
        // when the box is left, so setting the text alone would not reach that code.
        test::tippen(box, text, verlassen);
    }
    // Typing alone is not the search: the button has to be clicked. An empty text lifts the filter
    // again.
    static void suchen(SchalterSeite* seite, const char* text) {
        eintippen(seite->suche, s(text));
        QTest::mouseClick(seite->suchen, Qt::LeftButton);
    }
};

TEST_P(SettingsFormular, SyseinstHasEighteenTabsAndSaysWhichPagesAreMissing) {
    auto f = syseinst();
    ASSERT_EQ(f->seiten->count(), 18);
    QStringList tabs;
    for (int i = 0; i < f->seiten->count(); ++i)
        tabs << f->seiten->tabText(i);
    EXPECT_EQ(tabs.join(u','), s("Systemeinstellungen,Personal,Ansprechpartner,FiBu,Verzeichnisse,Benachrichtigungen,"
                                 "Lieferantenbewertung,sonstiges,Texte,Nachkalk.,Vorkalk.,SBS,Ticket Import,Sql,FTP,OXID,"
                                 "Logikal,Wochenplan"));
    EXPECT_EQ(f->seiten->currentIndex(), 0);
    // Every value page is registered: no tab says "Seite nicht verfügbar".
    for (int i = 1; i < f->seiten->count(); ++i)
        EXPECT_EQ(f->seiten->widget(i)->findChild<QLabel*>(s("seitefehlt")), nullptr) << f->seiten->tabText(i).toStdString();
    // The 18 tabs less the catalogue in front leave 17 value pages.
    EXPECT_EQ(f->wertseitenZahl(), 17);
    EXPECT_EQ(f->katalog->reiter->count(), 11);
    EXPECT_EQ(f->katalog->reiter->tabText(0), s("Allgemein"));
    // The form has not been shown here, so isVisible would be false for any child. isVisibleTo
    // tells whether the button would appear once the form is shown.
    EXPECT_FALSE(f->exportKnopf->isVisibleTo(f.get()));
    EXPECT_EQ(f->windowTitle(), s("Systemeinstellungen"));
}

TEST_P(SettingsFormular, TheCatalogueShowsTabsAndSearchesAndKeepsTicksAcrossThem) {
    auto f = syseinst();
    SchalterSeite* k = f->katalog;
    // The numbers returned by gezeigt() are positions in this full list and not in the filtered
    // view, so they can be used as an index here under any tab or search.
    const auto& z = f->stand.zeilen;
    reiter(k, "Alle");
    EXPECT_FALSE(k->grid->isColumnHidden(2));  // "Bereich"
    EXPECT_TRUE(k->grid->isColumnHidden(4));   // "Tag" outside development mode
    EXPECT_EQ(k->gezeigt().size(), 290u);
    // Even the tab "Alle" leaves out the area "Entwicklung" while development mode is off.
    for (int i : k->gezeigt())
        EXPECT_NE(z[std::size_t(i)].bereich, s("Entwicklung"));
    suchen(k, "lager");
    QSet<QString> bereiche;
    for (int i : k->gezeigt())
        bereiche.insert(z[std::size_t(i)].bereich);
    EXPECT_TRUE(bereiche.contains(s("Lagerverwaltung")));
    // Every area reads in full in its column.
    for (const QString& b : bereiche)
        EXPECT_GE(k->grid->columnWidth(2), k->grid->fontMetrics().horizontalAdvance(b) + 6) << b.toStdString();
    reiter(k, "Allgemein");
    EXPECT_TRUE(k->grid->isColumnHidden(2));
    for (int i : k->gezeigt())
        EXPECT_EQ(z[std::size_t(i)].bereich, s("Allgemein"));
    suchen(k, "Bestellung");
    // A search on an area tab stays within that area. No hit at all is accepted too, since the
    // word need not occur there.
    EXPECT_TRUE(k->gezeigt().empty() || z[std::size_t(k->gezeigt().front())].bereich == s("Allgemein"));

    // A tick given on "Adressen" is kept through another tab and a search; the note follows the row.
    suchen(k, "");
    reiter(k, "Adressen");
    // The position is taken once and stays valid below, because changing the tab or searching does
    // not reorder the rows.
    const int mitarbeiter = zeileVon(z, "mitarbeiterausgeschieden");
    k->setzen(mitarbeiter, true);
    reiter(k, "Vertrieb");
    suchen(k, "Abschlag");
    reiter(k, "Adressen");
    suchen(k, "");
    // Looks at the form's data and not at the grid, since this is what a save would use.
    EXPECT_TRUE(f->stand.zeilen[std::size_t(mitarbeiter)].ein);
    // The position in the full list serves directly as the model row. Filtering therefore has to
    // leave the model's row numbers alone; with renumbered rows this would select another entry
    // and show its note.
    k->grid->setCurrentIndex(k->grid->model()->index(mitarbeiter, 3));  // the user clicks the row
    EXPECT_TRUE(k->bemerkung->toPlainText().startsWith(s("Wenn das Autrittsdatum")));

    // The row without a key cannot be ticked: it has nowhere to be stored.
    int ohneKey = -1;
    // Looks for a row of "Allgemein" with an empty tag. There is no early exit, so the last one
    // found is used.
    for (int i = 0; i < int(z.size()); ++i)
        if (z[std::size_t(i)].tag.isEmpty() && z[std::size_t(i)].bereich == s("Allgemein"))
            ohneKey = i;
    ASSERT_GE(ohneKey, 0);
    reiter(k, "Allgemein");
    // The answer is queued beforehand because the message comes up inside setzen, before that call
    // returns.
    messages.answerMessage(frame::ResultOk);
    k->setzen(ohneKey, true);
    EXPECT_FALSE(f->stand.zeilen[std::size_t(ohneKey)].ein);
    EXPECT_EQ(messages.shown().back().text, s("Diese Einstellung hat keinen Schlüssel und kann nicht gespeichert werden."));

    // "Abbrechen" writes nothing.
    const QByteArray vorher = bytes(globalFile());
    // The tick given on "Adressen" is still held in memory at this point, so there is a change
    // that leaving could have written.
    f->abbrechen();
    EXPECT_EQ(bytes(globalFile()), vorher);
    EXPECT_FALSE(QFile::exists(testFile()));
}

// The two switches belong to different files: "sollzeiten" goes to the test settings and "Allow
// File Execute" to the global ones. The case checks that one save serves both and does not put the
// first into the global file.
TEST_P(SettingsFormular, SyseinstEditedSavedAndReopened) {
    {
        auto f = syseinst();
        reiter(f->katalog, "Entwicklung");
        f->katalog->setzen(zeileVon(f->stand.zeilen, "sollzeiten"), true);
        reiter(f->katalog, "WhiteList");
        f->katalog->setzen(zeileVon(f->stand.zeilen, "Allow File Execute"), true);
        messages.answerMessage(frame::ResultOk);
        ASSERT_TRUE(f->speichern()) << messages.shownTexts().join(u'|').toStdString();
        // Saving without closing must leave the user on the tab where he was.
        EXPECT_EQ(f->katalog->reiter->tabText(f->katalog->reiter->currentIndex()), s("WhiteList"));
        EXPECT_TRUE(f->isVisible() || !f->lformunload);
    }
    EXPECT_EQ(test("sollzeiten"), s("1"));
    EXPECT_FALSE(global("sollzeiten"));
    EXPECT_EQ(global("Allow File Execute"), s("1"));
    // Asks the program's own reader as well, so the new value must be in effect without a restart
    // and not just stand in the file.
    EXPECT_EQ(frame::gettestsetting(s("sollzeiten")), s("1"));
    // The first form is gone by now, so a tick shown here can only come from what was stored.
    auto wieder = syseinst();
    EXPECT_TRUE(wieder->stand.zeilen[std::size_t(zeileVon(wieder->stand.zeilen, "sollzeiten"))].ein);
    wieder->katalog->setzen(zeileVon(wieder->stand.zeilen, "sollzeiten"), false);
    messages.answerMessage(frame::ResultOk);
    EXPECT_TRUE(wieder->ok());
    // Taking a tick away stores "0" and does not remove the key. Code that reads the switch can so
    // tell "off" from "not set".
    EXPECT_EQ(test("sollzeiten"), s("0"));
}

TEST_P(SettingsFormular, TheGuardAsksOutsideDevelopmentModeAndAFailedWordClosesTheForm) {
    {
        // A lock word has to exist before the form is built, as the guard asks for nothing while
        // none is set.
        ui::LockWordStore store = ui::LockWordStore::globalSetting();
        ui::LockWordCheck::setLockWord(store, s("Geheim"));
        auto f = syseinst(false);
        EXPECT_FALSE(f->lchecked);
        EXPECT_FALSE(f->isEnabled());
        EXPECT_EQ(f->result(), QDialog::Rejected);
        const QByteArray vorher = bytes(globalFile());
        // The form is already disabled and rejected, but the save is called directly. It has to
        // refuse by itself and leave the file byte for byte as it was.
        EXPECT_FALSE(f->speichern());
        EXPECT_EQ(bytes(globalFile()), vorher);
    }
    // Development mode: no prompt, the export is offered.
    context->context().run.lentwicklung = true;
    // Built by hand and not through syseinst(), because the prompt here has to note whether it was
    // called.
    auto f = std::make_unique<SyseinstForm>(setup("syseinst"));
    bool gefragt = false;
    // The assignment is also the return value: one expression records the call and answers yes.
    f->passwortAbfrage = [&](const QString&, bool, const QString&) { return gefragt = true; };
    f->zugangPruefen();
    EXPECT_FALSE(gefragt);
    EXPECT_TRUE(f->exportKnopf->isVisibleTo(f.get()));
    EXPECT_FALSE(f->katalog->grid->isColumnHidden(4));
    const QString ziel = QDir(folder.path()).filePath(s("sys.txt"));
    // Stands in for the file dialog and returns a path in the fixture's folder. The exported text
    // must contain the switch stored in SetUp.
    f->exportDatei = [&](QWidget*) { return ziel; };
    f->exportKnopf->click();
    EXPECT_TRUE(QString::fromUtf8(bytes(ziel)).contains(s("lagerbuchenls=1")));
}

TEST_P(SettingsFormular, WithPasswortschutzThePanelCoversTheWholeFormUntilTheWordIsGiven) {
    // Must be stored before the form is built. With it the lock panel takes the place of the
    // prompt, so gefragt stays false below.
    setTest("passwortschutz", "1");
    ui::LockWordStore store = ui::LockWordStore::globalSetting();
    ui::LockWordCheck::setLockWord(store, s("Geheim"));
    auto f = std::make_unique<SyseinstForm>(setup("syseinst"));
    bool gefragt = false;
    f->passwortAbfrage = [&](const QString&, bool, const QString&) { return gefragt = true; };
    f->resize(900, 640);
    f->show();
    // The pending show and resize events have to be handled before the panel's geometry can be
    // compared with that of the form.
    QApplication::processEvents();
    EXPECT_FALSE(gefragt);
    ASSERT_NE(f->sperre, nullptr);
    EXPECT_EQ(f->sperre->parentWidget(), f.get());
    EXPECT_TRUE(f->sperre->isVisible());
    EXPECT_EQ(f->sperre->geometry(), f->rect());
    // setzen changes the form's data directly and so gets past the panel. The tick is pending
    // while both ways of saving are refused, and the same tick is stored once the word has been
    // given.
    f->katalog->setzen(zeileVon(f->stand.zeilen, "kopffuss"), true);
    const QByteArray vorher = bytes(globalFile());
    EXPECT_FALSE(f->speichern());
    EXPECT_FALSE(f->ok());
    EXPECT_EQ(bytes(globalFile()), vorher);
    // The word was set as "Geheim" and is typed as "geheim": upper and lower case make no
    // difference. Return confirms the entry, where the other boxes are left with Tab.
    eintippen(f->sperre->entry(), s("geheim"), Qt::Key_Return);
    EXPECT_FALSE(f->sperre->isVisible());
    messages.answerMessage(frame::ResultOk);
    EXPECT_TRUE(f->speichern());
    EXPECT_EQ(global("kopffuss"), s("1"));
    f->close();
}

// "Ja" to the settings' question is the delete's answer: it asks nothing more, leaves the
// refused record (the logged-in user's own, listed first) and deletes the others after it.
TEST_P(SettingsFormular, MachinesAreDeletedThroughThePersonDeleteRulesAndRefusedOnesListed) {
    maschine("Anmeldung", 7);  // the logged-in user's own record is refused
    maschine("Laser", 9);
    maschine("Plotter", 12);
    // The switch must be on in the file first. The question about the machines comes from turning
    // it off in the form.
    setGlobal("pl_maschinen", "1");
    auto f = syseinst();
    f->katalog->setzen(zeileVon(f->stand.zeilen, "pl_maschinen"), false);
    // The answers are used in the order in which the messages appear, so these lines must follow
    // the course of the save. An additional message in between would shift the ones after it.
    messages.answerMessage(frame::ResultYes);  // delete them
    messages.answerMessage(frame::ResultOk);   // the logged-in user is refused
    messages.answerMessage(frame::ResultOk);   // the list of refused ones
    messages.answerMessage(frame::ResultOk);   // the restart message
    ASSERT_TRUE(f->speichern()) << messages.shownTexts().join(u'|').toStdString();
    for (const QString& text : messages.shownTexts())
        EXPECT_FALSE(text.startsWith(s("Möchten Sie wirklich"))) << "asked again: " << text.toStdString();
    // Deleting marks the row and leaves it in the table, so the counts go by row_deleted. Of the
    // three records one stays unmarked, and the other two are found in papierkorb.
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM person WHERE row_deleted = ?"), {false}).toInt(), 1) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(db->scalar(s("SELECT per_cname FROM person WHERE row_deleted = ?"), {false}).toString().trimmed(), s("Anmeldung"));
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM papierkorb")).toInt(), 2);
    EXPECT_TRUE(messages.shownTexts().contains(s("Diese Ressourcen wurden nicht gelöscht:\nAnmeldung")))
        << messages.shownTexts().join(u'|').toStdString();
    // The switch is stored as off although one record was refused; the refusal does not stop the
    // save.
    EXPECT_EQ(global("pl_maschinen"), s("0"));
}

TEST_P(SettingsFormular, EinstellungenEditedSavedAndReopened) {
    // Stored before the form is built, so row 16 has to come up ticked.
    setGlobal("lagernichtauftrag", "1");
    {
        EinstellungenForm f(setup("einstellungen"));
        EXPECT_EQ(f.windowTitle(), s("Einstellungen"));
        EXPECT_EQ(f.seiten->count(), 2);
        EXPECT_EQ(f.seiten->tabText(0), s("Optionen"));
        QStringList tabs;
        for (int i = 0; i < f.optionen->reiter->count(); ++i)
            tabs << f.optionen->reiter->tabText(i);
        EXPECT_EQ(tabs.join(u','), s("Allgemein,Aufgaben,Elo,Telefon,Einkauf,Vertrieb,SQL,Alle"));
        // The numbers 16, 21 and 29 in this case are positions in the fixed list of options. A row
        // inserted further up shifts them, and the expectations here have to move along.
        EXPECT_TRUE(f.stand.zeilen[16].ein);
        EXPECT_EQ(f.datapath->text(), QDir::toNativeSeparators(folder.path()));
        suchen(f.optionen, "lager");
        EXPECT_EQ(f.optionen->gezeigt(), (std::vector<int>{16, 21}));
        // Changing the tab keeps the search: "Alle" still shows the two hits for "lager" and goes
        // back to 48 rows only when the text is cleared.
        reiter(f.optionen, "Alle");
        EXPECT_EQ(f.optionen->gezeigt(), (std::vector<int>{16, 21}));
        suchen(f.optionen, "");
        EXPECT_EQ(f.optionen->gezeigt().size(), 48u);
        f.optionen->setzen(29, true);  // Excel_all
        messages.answerMessage(frame::ResultOk);
        ASSERT_TRUE(f.ok()) << messages.shownTexts().join(u'|').toStdString();
        EXPECT_EQ(messages.shown().back().text, s("Manche Einstellungen werden erst nach Neustart des Programmes wirksam"));
    }
    EXPECT_EQ(settings->database().scalar(s("SELECT COUNT(*) FROM settings")).toInt(), 50);
    // The fallback "X" is no value a switch would store. Getting it back would mean that the key
    // is missing, so "1" proves the write.
    EXPECT_EQ(frame::getsetting(s("Excel_all"), s("X")).toString(), s("1"));
    EinstellungenForm wieder(setup("einstellungen"));
    EXPECT_TRUE(wieder.stand.zeilen[29].ein);
    EXPECT_TRUE(wieder.stand.zeilen[16].ein);
}

TEST_P(SettingsFormular, TheFolderPageAsksOnceAndACancelledPromptStoresNothing) {
    {
        EinstellungenForm f(setup("einstellungen"));
        int gefragt = 0;
        QString titel;
        // Counts the calls and keeps the title. The second argument must be false here, and true
        // is returned so that the page opens.
        f.passwortAbfrage = [&](const QString& t, bool system, const QString&) {
            ++gefragt;
            titel = t;
            EXPECT_FALSE(system);
            return true;
        };
        // Goes to the folder page, back, and there again. The count of one shows that a word once
        // given holds for the life of this form.
        f.seiten->setCurrentIndex(1);
        f.seiten->setCurrentIndex(0);
        f.seiten->setCurrentIndex(1);
        EXPECT_EQ(gefragt, 1);
        EXPECT_EQ(titel, s("Systempfade ändern"));
        EXPECT_TRUE(f.verzeichnisse->isEnabled());
        // A cancelled picker keeps the field; a chosen folder replaces it; a folder that does
        // not exist is refused with its name.
        const QString vorher = f.datapath->text();
        // An empty string is what a cancelled folder dialog returns. The page must not take it for
        // a chosen folder and clear its box.
        f.ordnerWahl = [](QWidget*, const QString&) { return QString(); };
        f.dataKnopf->click();
        EXPECT_EQ(f.datapath->text(), vorher);
        f.ordnerWahl = [&](QWidget*, const QString&) { return folder.path(); };
        f.tempKnopf->click();
        EXPECT_EQ(f.tempfolder->text(), QDir::toNativeSeparators(folder.path()));
        eintippen(f.datapath, s("/kein/ordner"));
        messages.answerMessage(frame::ResultOk);
        // The refused folder stops the whole save. The fallback "X" for "firmenlogo" two lines on
        // shows that none of the settings were stored.
        EXPECT_FALSE(f.ok());
        EXPECT_TRUE(messages.shown().back().text.contains(s("/kein/ordner")));
        EXPECT_EQ(frame::getsetting(s("firmenlogo"), s("X")).toString(), s("X"));
    }
    EinstellungenForm f(setup("einstellungen"));
    f.optionen->setzen(0, true);
    // Now the prompt is refused. That closes the whole form and not just the page, and the tick
    // set in the line before is lost with it.
    f.passwortAbfrage = [](const QString&, bool, const QString&) { return false; };
    f.seiten->setCurrentIndex(1);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(frame::getsetting(s("firmenlogo"), s("X")).toString(), s("X"));
    EXPECT_EQ(frame::getsetting(s("outlookaufgaben"), s("X")).toString(), s("0"));  // stored at the opening
}

TEST_P(SettingsFormular, MenuBarItemsOpenBothForms) {
    expr::CommandRegistry commands;
    app::registerProgramCommands(commands, nullptr, s(MIVO_SOURCE_ROOT "/menu/tb_menu.csv"));
    const std::vector<frame::MenuTableRow> rows = frame::readMenuTable(s(MIVO_SOURCE_ROOT "/menu/tb_menu.csv"));
    // The command is looked up in the program's menu table and run from there, so a renamed form
    // or a missing table row fails here as well.
    for (const char* form : {"syseinst", "einstellungen"}) {
        const QString befehl = s("DO FORM ") + s(form);
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const frame::MenuTableRow& r) { return r.befehl == befehl; });
        ASSERT_NE(row, rows.end()) << form;
        EXPECT_EQ(row->name1, s("extras"));  // the administrators' pad
        QString fehler;
        EXPECT_TRUE(frame::runMenuCommand(commands, row->befehl, nullptr, &fehler)) << fehler.toStdString();
        // A guarded pointer, because the form may close and delete itself while events are
        // processed. It is then null and the close at the end is left out.
        QPointer<ui::StandardForm> geoeffnet;
        // runMenuCommand does not hand back the form it opened. It is found among the top level
        // windows by its class, by being visible and by its object name.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<ui::StandardForm*>(w); f && f->isVisible() && f->objectName() == s(form))
                geoeffnet = f;
        ASSERT_TRUE(geoeffnet) << form;
        // The replacement has to be set between the opening and processEvents, as the guard of the
        // first showing runs only when the events are handled. Any later and the real prompt could
        // come up.
        if (auto* sys = qobject_cast<SyseinstForm*>(geoeffnet.data()))
            sys->passwortAbfrage = [](const QString&, bool, const QString&) { return false; };
        QApplication::processEvents();  // the guard of the first showing (none while no lock word is set)
        if (geoeffnet)
            geoeffnet->close();
    }
}

TEST_P(SettingsFormular, Pictures) {
    const QString ordner = qEnvironmentVariable("MIVO_SETTINGS_SHOTS");
    // One set of pictures is enough, so engines other than SQLite skip the case even when a folder
    // is named.
    if (ordner.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "MIVO_SETTINGS_SHOTS names no folder";
    setGlobal("kopffuss", "1");
    setGlobal("Alte Artikel-Nr. suchen", "1");
    auto f = syseinst();
    f->resize(1000, 700);
    f->move(20, 20);
    f->show();
    reiter(f->katalog, "Alle");
    test::bildschirmfoto(QDir(ordner).filePath(s("99_syseinst_alle.png")));
    suchen(f->katalog, "Artikel");
    test::bildschirmfoto(QDir(ordner).filePath(s("99_syseinst_suche.png")));
    // Filled before the "Sql" tab comes to the front, so that its page has connection values to
    // show.
    ini::IniFile cfg = ini::IniFile::load(QDir(folder.path()).filePath(s("mivosql.cfg")));
    for (const auto& [k, v] : {std::pair{"Server", "db.werk2.local"}, {"Port", "5432"}, {"Database", "mivo_werk2"}, {"User", "mivo"},
                               {"RefreshRate", "30"}, {"LocalViewPath", "/srv/mivo/views"}})
        cfg.setValue(s("Connection"), s(k), s(v));
    ASSERT_TRUE(cfg.save());
    for (const char* caption : {"Personal", "FiBu", "Sql", "Texte", "Vorkalk.", "OXID", "Logikal"}) {
        // The caption is turned into a tab number through the form's own list of captions. That
        // list must be in the order of the tabs.
        f->seiten->setCurrentIndex(int(masters::settings::forms::syseinstReiter().indexOf(s(caption))));
        test::bildschirmfoto(QDir(ordner).filePath(s("99_syseinst_") + s(caption) + s(".png")));
    }
    f->close();
    EinstellungenForm e(setup("einstellungen"));
    e.resize(800, 560);
    e.move(20, 20);
    e.show();
    test::bildschirmfoto(QDir(ordner).filePath(s("99_einstellungen.png")));
    e.close();
}

TEST_P(SettingsFormular, ANewSettingsFileThenOkWritesEveryKeyOfTheValuePages) {
    auto f = syseinst();
    for (const char* caption : {"Personal", "Ansprechpartner", "FiBu", "Verzeichnisse", "Benachrichtigungen", "Lieferantenbewertung", "sonstiges", "SBS", "Wochenplan"})
        EXPECT_EQ(f->seiten->widget(int(masters::settings::forms::syseinstReiter().indexOf(s(caption))))->objectName(), s(caption));
    auto* wochen = seite<masters::settings::forms::WochenplanSeite>(*f, "Wochenplan");
    auto* sonstiges = seite<masters::settings::forms::SchluesselSeite>(*f, "sonstiges");
    auto* bewertung = seite<masters::settings::forms::SchluesselSeite>(*f, "Lieferantenbewertung");
    ASSERT_TRUE(wochen && sonstiges && bewertung);
    // A missing week count shows the navigator's own default, so the first save keeps its folders.
    EXPECT_EQ(wochen->wochen->value(), 12);
    // A key that is missing from the file shows as an empty box here. After the save below the
    // same keys exist with an empty value.
    for (const auto& k : masters::settings::sonstigesSchluessel())
        EXPECT_TRUE(sonstiges->textbox(s(k.key))->text().isEmpty()) << k.key;
    EXPECT_EQ(sonstiges->textbox(masters::settings::kZahlencode)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(bewertung->zahlbox(s("startwert"))->value(), 0.0);
    messages.answerMessage(frame::ResultOk);
    ASSERT_TRUE(f->ok()) << messages.shownTexts().join(u'|').toStdString();

    EXPECT_EQ(global("Anzahl Kalenderwochen"), s("12"));
    for (const auto& k : masters::settings::sonstigesSchluessel())
        EXPECT_EQ(global(k.key), QString()) << k.key;
    for (const auto& k : masters::settings::benachrichtigungSchluessel())
        EXPECT_EQ(inSection("Benachrichtigungen", k.key), QString()) << k.key;
    // Number boxes are stored with a decimal comma and two places, so an untouched zero is written
    // as "0,00" and not left empty.
    for (const auto& k : masters::settings::bewertungSchluessel())
        EXPECT_EQ(inSection("Lieferantenbewertung", k.key), s("0,00")) << k.key;
    for (const auto& k : masters::settings::sbsSchluessel())
        EXPECT_EQ(inSection("SBS", k.key), QString()) << k.key;
    EXPECT_EQ(global("fibu"), s("1"));
    // An untouched person box stores "0" and not an empty text.
    for (const char* k : {"ansprech9", "ansprech10", "ansprech11", "ansprech114", "ansprech14", "ansprech13", "ansprech51",
                          "ansprech12", "ansprech19"})
        EXPECT_EQ(inSection("Ansprechpartner", k), s("0")) << k;
    for (const char* k : {"verzeichnis", "kunden", "lieferanten", "buchungen", "emailbuha", "eingangsrechnungen", "zahlungen",
                          "ausgangsrechnungen"})
        EXPECT_EQ(inSection("Datev", k), QString()) << k;
}

TEST_P(SettingsFormular, ValuePagesKeepWhatIsStoredAndWriteWhatIsTyped) {
    // All stored values are prepared before the form is built. "dbsatz" is not touched by any step
    // of this case and must come out of the save exactly as it went in.
    setGlobal("Anzahl Kalenderwochen", "30");
    setGlobal("dbsatz", "10;20;30;40;50;60;70");
    {
        ini::IniFile file = ini::IniFile::load(globalFile());
        // Stored with blanks on purpose: " 3,5 " must be read as 3.5 and is written back as
        // "3,50".
        file.setValue(s("Lieferantenbewertung"), s("sperre"), s(" 3,5 "));
        file.setValue(s("Benachrichtigungen"), s("brennaufträge"), s("brenner@example.org"));
        ASSERT_TRUE(file.save());
    }
    auto f = syseinst();
    auto* wochen = seite<masters::settings::forms::WochenplanSeite>(*f, "Wochenplan");
    auto* sonstiges = seite<masters::settings::forms::SchluesselSeite>(*f, "sonstiges");
    auto* bewertung = seite<masters::settings::forms::SchluesselSeite>(*f, "Lieferantenbewertung");
    auto* nachricht = seite<masters::settings::forms::SchluesselSeite>(*f, "Benachrichtigungen");
    EXPECT_EQ(wochen->wochen->value(), 30);
    EXPECT_EQ(bewertung->zahlbox(s("sperre"))->value(), 3.5);
    EXPECT_EQ(nachricht->textbox(s("brennaufträge"))->text(), s("brenner@example.org"));
    eintippen(seite<masters::settings::forms::SchluesselSeite>(*f, "SBS")->textbox(s("Zuschlagskonto ausbezahlt2")), s("420"));

    // Out of range: clamped, with the message of its bound.
    messages.answerMessage(frame::ResultOk);
    // The limits are 1 and 998. Setting 0 gives 1 and setting 999 gives 998, each with its own
    // message, for which an answer has been queued.
    wochen->wochen->setValue(0);
    EXPECT_EQ(wochen->wochen->value(), 1);
    EXPECT_EQ(messages.shown().back().text, s("Der Wert darf nicht kleiner als 1 sein!"));
    // The mask keeps the icon part of the message type and drops the bits that stand for the
    // buttons.
    EXPECT_EQ(messages.shown().back().type & 0xF0, int(frame::IconStop));
    messages.answerMessage(frame::ResultOk);
    wochen->wochen->setValue(999);
    EXPECT_EQ(wochen->wochen->value(), 998);
    EXPECT_EQ(messages.shown().back().text, s("Der Wert darf nicht größer als 998 sein!"));

    bewertung->zahlbox(s("zeitraum"))->setValue(3.0);
    eintippen(sonstiges->textbox(s("pnBaseComboTimerIntervall")), s(" 12"));
    messages.answerMessage(frame::ResultOk);
    ASSERT_TRUE(f->speichern()) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(global("Anzahl Kalenderwochen"), s("998"));
    EXPECT_EQ(global("dbsatz"), s("10;20;30;40;50;60;70"));
    // Passes with its blank; the settings file keeps values without blanks around them.
    EXPECT_EQ(global("pnBaseComboTimerIntervall"), s("12"));
    // Shows the two sources of a stored number: "zeitraum" was set to 3.0 in the form, while
    // "sperre" was merely loaded and is rewritten in the same format.
    EXPECT_EQ(inSection("Lieferantenbewertung", "zeitraum"), s("3,00"));
    EXPECT_EQ(inSection("Lieferantenbewertung", "sperre"), s("3,50"));
    EXPECT_EQ(inSection("Benachrichtigungen", "brennaufträge"), s("brenner@example.org"));
    EXPECT_EQ(inSection("SBS", "Zuschlagskonto ausbezahlt2"), s("420"));
}

TEST_P(SettingsFormular, DigitBoxesRefuseLettersWhenLeftAndBeforeAnythingIsWritten) {
    auto f = syseinst();
    auto* sonstiges = seite<masters::settings::forms::SchluesselSeite>(*f, "sonstiges");
    QLineEdit* timer = sonstiges->textbox(s("pnBaseComboTimerIntervall"));
    messages.answerMessage(frame::ResultOk);
    // The check runs when the box is left. It reports the letter but keeps the text "12a", so the
    // user can correct what he typed.
    eintippen(timer, s("12a"));
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text, s("Es dürfen nur Zahlen verwendet werden!"));
    EXPECT_EQ(messages.shown().back().title, s("mivo"));
    EXPECT_EQ(timer->text(), s("12a"));

    // A second and valid change is made next to the bad one. The unchanged bytes below show that
    // the boxes are checked before the first key is written; otherwise this value could already be
    // in the file.
    eintippen(sonstiges->textbox(s("defkalk3")), s("5"));
    const QByteArray vorher = bytes(globalFile());
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(f->speichern());
    // At the save the message has to name the field, because the box at fault may be on a tab that
    // is not in front.
    EXPECT_TRUE(messages.shown().back().text.contains(s("Basecombo Timer Intervall"))) << messages.shown().back().text.toStdString();
    EXPECT_EQ(bytes(globalFile()), vorher);

    // Texts that must pass: an empty box, digits after a blank and plain digits. The number of
    // messages shown before and after must be the same.
    for (const char* gut : {"", " 12", "350"}) {
        const std::size_t n = messages.shown().size();
        eintippen(timer, s(gut));
        EXPECT_EQ(messages.shown().size(), n) << gut;
    }
}

TEST_P(SettingsFormular, TheDigitCodeIsStoredProtectedAndStillTestedAfterReopening) {
    setGlobal("Zahlencode für Zeiterfassung", "1234");  // an earlier version kept it in the clear
    // The check has to accept a code still stored in the clear, or time recording would refuse the
    // old code until the settings are next saved.
    EXPECT_TRUE(masters::settings::zahlencodeStimmt(s("1234")));
    {
        auto f = syseinst();
        auto* sonstiges = seite<masters::settings::forms::SchluesselSeite>(*f, "sonstiges");
        // The old code can still be shown since it is stored as plain text. Saving the form turns
        // it into a hash without anything being typed.
        EXPECT_EQ(sonstiges->textbox(masters::settings::kZahlencode)->text(), s("1234"));
        messages.answerMessage(frame::ResultOk);
        ASSERT_TRUE(f->ok()) << messages.shownTexts().join(u'|').toStdString();
    }
    const QString geschuetzt = global("Zahlencode für Zeiterfassung").value_or(QString());
    EXPECT_TRUE(frame::isPasswordHash(geschuetzt)) << geschuetzt.toStdString();
    EXPECT_FALSE(geschuetzt.contains(s("1234")));
    EXPECT_TRUE(masters::settings::zahlencodeStimmt(s("1234")));
    EXPECT_FALSE(masters::settings::zahlencodeStimmt(s("1235")));

    // Reopened: the box is empty, an untouched box keeps the code, a typed one replaces it.
    {
        auto f = syseinst();
        auto* sonstiges = seite<masters::settings::forms::SchluesselSeite>(*f, "sonstiges");
        // A hash cannot be turned back into digits, so there is nothing to show. The save must
        // then read an empty box as "unchanged": storing it would wipe the code.
        EXPECT_TRUE(sonstiges->textbox(masters::settings::kZahlencode)->text().isEmpty());
        messages.answerMessage(frame::ResultOk);
        ASSERT_TRUE(f->speichern());
        EXPECT_TRUE(masters::settings::zahlencodeStimmt(s("1234")));
        QLineEdit* code = sonstiges->textbox(masters::settings::kZahlencode);
        // Typed into the same form that has just been saved, so the box must also notice a change
        // after an earlier save.
        eintippen(code, s("987"));
        messages.answerMessage(frame::ResultOk);
        ASSERT_TRUE(f->ok());
    }
    EXPECT_TRUE(masters::settings::zahlencodeStimmt(s("987")));
    EXPECT_FALSE(masters::settings::zahlencodeStimmt(s("1234")));
}

TEST_P(SettingsFormular, FibuPicksFillTheFileNamesAndTheDisplayFollowsThePackage) {
    using masters::settings::forms::FibuSeite;
    {
        auto f = syseinst();
        auto* fibu = seite<FibuSeite>(*f, "FiBu");
        ASSERT_NE(fibu, nullptr);
        // A new file: "Datev", its three file names disabled, the GDI rows hidden.
        EXPECT_TRUE(fibu->optionen[0]->isChecked());
        // Under "Datev" the three file names are fixed and just the folder can be entered, so
        // "verzeichnis" stays enabled.
        EXPECT_FALSE(fibu->box(s("kunden"))->isEnabled());
        EXPECT_TRUE(fibu->box(s("verzeichnis"))->isEnabled());
        EXPECT_FALSE(fibu->box(s("zahlungen"))->isVisibleTo(fibu));
        EXPECT_FALSE(fibu->optionen[3]->isEnabled());  // "Varial"

        // The folder choice starts at the box; a cancelled one keeps it.
        eintippen(fibu->box(s("verzeichnis")), s("/tausch"));
        QString start, antwort;
        // Both variables are captured by reference: start records where the dialog would open, and
        // antwort can be changed between clicks. It is still empty at the first click, which
        // stands for a cancelled dialog.
        fibu->ordnerWahl = [&](QWidget*, const QString& s0) { start = s0; return antwort; };
        fibu->ordnerKnopf->click();
        EXPECT_EQ(start, s("/tausch"));
        EXPECT_EQ(fibu->box(s("verzeichnis"))->text(), s("/tausch"));
        antwort = s("/tausch/neu");
        fibu->ordnerKnopf->click();
        EXPECT_EQ(fibu->box(s("verzeichnis"))->text(), s("/tausch/neu"));
        fibu->box(s("kunden"))->setText(s("eigene.txt"));  // disabled under Datev: no key reaches it
        // Choosing a package by click fills in its file names and overwrites what was there, even
        // the name set one line before.
        fibu->optionen[1]->click();  // "Sage/KHK" overwrites what was entered
        EXPECT_EQ(fibu->box(s("kunden"))->text(), s("OPDEBIT.DIF"));
        EXPECT_EQ(fibu->box(s("lieferanten"))->text(), s("OPCREDIT.DIF"));
        EXPECT_EQ(fibu->box(s("buchungen"))->text(), s("EXPORT.DIF"));
        EXPECT_TRUE(fibu->box(s("kunden"))->isEnabled());
        fibu->optionen[0]->click();  // "Datev" keeps them, disabled
        EXPECT_EQ(fibu->box(s("kunden"))->text(), s("OPDEBIT.DIF"));
        EXPECT_FALSE(fibu->box(s("kunden"))->isEnabled());
        messages.answerMessage(frame::ResultOk);
        ASSERT_TRUE(f->speichern()) << messages.shownTexts().join(u'|').toStdString();
        // The stored number is the button's position plus one: optionen[0] is stored as "1",
        // optionen[2] as "3" and optionen[3] as "4".
        EXPECT_EQ(global("fibu"), s("1"));
        EXPECT_EQ(inSection("Datev", "kunden"), s("OPDEBIT.DIF"));
        EXPECT_EQ(inSection("Datev", "zahlungen"), QString());

        fibu->optionen[2]->click();  // "GDI": one file name for all three, the GDI rows instead
        // The three boxes are hidden under "GDI" but still filled. Their text is saved as well, as
        // the read after this block shows.
        for (const char* k : {"kunden", "lieferanten", "buchungen"}) {
            EXPECT_EQ(fibu->box(s(k))->text(), s("GDIFIBU2.STD")) << k;
            EXPECT_FALSE(fibu->box(s(k))->isVisibleTo(fibu)) << k;
        }
        EXPECT_FALSE(fibu->box(s("emailbuha"))->isVisibleTo(fibu));
        for (const char* k : {"eingangsrechnungen", "zahlungen", "ausgangsrechnungen"})
            EXPECT_TRUE(fibu->box(s(k))->isVisibleTo(fibu)) << k;
        messages.answerMessage(frame::ResultOk);
        ASSERT_TRUE(f->ok());
    }
    EXPECT_EQ(global("fibu"), s("3"));
    for (const char* k : {"kunden", "lieferanten", "buchungen"})
        EXPECT_EQ(inSection("Datev", k), s("GDIFIBU2.STD")) << k;

    // Loading sets no defaults; a stored "Varial" shows chosen with the names editable and stays.
    setGlobal("fibu", "         4");
    {
        // A file name is stored beside the chosen package to show that loading leaves it alone.
        // Only a click on a package sets the default names.
        ini::IniFile file = ini::IniFile::load(globalFile());
        file.setValue(s("Datev"), s("kunden"), s("alt.txt"));
        ASSERT_TRUE(file.save());
    }
    auto f = syseinst();
    auto* fibu = seite<FibuSeite>(*f, "FiBu");
    EXPECT_TRUE(fibu->optionen[3]->isChecked());
    EXPECT_TRUE(fibu->box(s("kunden"))->isEnabled());
    EXPECT_TRUE(fibu->box(s("kunden"))->isVisibleTo(fibu));
    EXPECT_EQ(fibu->box(s("kunden"))->text(), s("alt.txt"));
    // waehlen takes the stored number and not the position of the button, so 4 is optionen[3].
    // Choosing what is already chosen must not change the stored value.
    fibu->waehlen(4);
    messages.answerMessage(frame::ResultOk);
    ASSERT_TRUE(f->ok());
    EXPECT_EQ(global("fibu"), s("4"));
}

TEST_P(SettingsFormular, FolderButtonsStartWhereTheTableSaysAndACancelKeepsTheBox) {
    using masters::settings::forms::VerzeichnisSeite;
    setGlobal("documentpath", "/daten/auftraege");
    setGlobal("artikelordner", "/daten/artikel");
    auto f = syseinst();
    auto* v = seite<VerzeichnisSeite>(*f, "Verzeichnisse");
    ASSERT_NE(v, nullptr);
    QStringList starts;
    QString antwort;
    // The two replacements mark their entries with "ordner:" and "datei:". The joined list below
    // so proves the kind of dialog as well as the folder it started in.
    v->ordnerWahl = [&](QWidget*, const QString& start) { starts << s("ordner:") + start; return antwort; };
    v->dateiWahl = [&](QWidget*, const QString& start) { starts << s("datei:") + start; return antwort; };

    // antwort is still empty here, so this click counts as cancelled and the box keeps its folder.
    v->knopf(s("artikelordner"))->click();  // cancelled
    EXPECT_EQ(v->box(s("artikelordner"))->text(), s("/daten/artikel"));
    antwort = s("/daten/drucke");
    v->knopf(s("ausdrucke"))->click();
    EXPECT_EQ(v->box(s("ausdrucke"))->text(), s("/daten/drucke"));
    eintippen(v->box(s("elopath")), s("/elo"));
    antwort = s("/elo/neu");
    v->knopf(s("elopath"))->click();
    antwort = s("/listen/adressen.xls");
    v->knopf(s("adressliste"))->click();
    // The starts in click order: "artikelordner" and "ausdrucke" open at the order folder, even
    // though the first has a folder of its own, "elopath" opens at what was just typed into its
    // box, and "adressliste" asks for a file with no start.
    EXPECT_EQ(starts.join(u'|'), s("ordner:/daten/auftraege|ordner:/daten/auftraege|ordner:/elo|datei:"));
    EXPECT_EQ(v->box(s("adressliste"))->text(), s("/listen/adressen.xls"));

    messages.answerMessage(frame::ResultOk);
    ASSERT_TRUE(f->ok()) << messages.shownTexts().join(u'|').toStdString();
    // One save must write a key for each box, also for those left empty. "trutopspath" below is
    // such a key: present and empty.
    for (const auto& k : masters::settings::verzeichnisSchluessel())
        EXPECT_TRUE(global(k.key).has_value()) << k.key;
    EXPECT_EQ(global("elopath"), s("/elo/neu"));
    EXPECT_EQ(global("ausdrucke"), s("/daten/drucke"));
    EXPECT_EQ(global("artikelordner"), s("/daten/artikel"));
    EXPECT_EQ(global("trutopspath"), QString());
}

TEST_P(SettingsFormular, AnEmptyOrderFolderIsShownAndWrittenAsThePrintFolder) {
    using masters::settings::forms::VerzeichnisSeite;
    setGlobal("documentpath", "");
    auto f = syseinst();
    auto* v = seite<VerzeichnisSeite>(*f, "Verzeichnisse");
    // The text is read from the box and compared with the file later, so the case does not depend
    // on what the print folder is called on this machine.
    const QString ersatz = v->box(s("documentpath"))->text();
    EXPECT_FALSE(ersatz.isEmpty());
    messages.answerMessage(frame::ResultOk);
    ASSERT_TRUE(f->ok()) << messages.shownTexts().join(u'|').toStdString();
    // Confirming the form without an edit replaces the empty setting by the folder shown.
    EXPECT_EQ(global("documentpath"), ersatz);
}

TEST_P(SettingsFormular, PersonalOnANewFileShowsItsDefaultsAndOkWritesWholeNumbers) {
    using masters::settings::forms::PersonalSeite;
    {
        auto f = syseinst();
        auto* p = seite<PersonalSeite>(*f, "Personal");
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->letzterTag->isChecked());
        EXPECT_EQ(p->letzttag->value(), 0);
        EXPECT_FALSE(p->letzttag->isEnabled());
        EXPECT_FALSE(p->ueberstunden->isChecked());
        EXPECT_FALSE(p->pausenManuell->isChecked());
        EXPECT_TRUE(p->autoPause->isChecked());
        EXPECT_EQ(p->nachbearbeitung->value(), 3);
        EXPECT_EQ(p->toleranz->value(), 3.0);
        EXPECT_TRUE(p->lohnbeginn->text().isEmpty());
        EXPECT_EQ(p->tage->currentText(), s("Alle Tage"));
        EXPECT_EQ(p->von[0]->text(), s("00:00"));
        // The day box is disabled while the last day of the month is chosen, and this choice
        // enables it.
        p->stichtag->setChecked(true);
        EXPECT_TRUE(p->letzttag->isEnabled());
        p->letzttag->setValue(25);
        p->kalklohn->setValue(35.5);
        messages.answerMessage(frame::ResultOk);
        ASSERT_TRUE(f->ok()) << messages.shownTexts().join(u'|').toStdString();
    }
    EXPECT_EQ(global("letztmonat"), s("2"));
    EXPECT_EQ(global("letzttag"), s("25"));
    // The box accepts 35.5 but the key is stored as a whole number, rounded up to "36". The
    // reopened page below shows 36.0.
    EXPECT_EQ(global("kalklohn"), s("36"));
    EXPECT_EQ(global("p_berechnen"), s("1"));
    EXPECT_EQ(global("auto_pause"), s("1"));
    EXPECT_EQ(global("dauerZeitNachbearb"), s("3"));
    EXPECT_EQ(global("ToleranzFürVerspätungen"), s("3,00"));
    EXPECT_EQ(global("Beginn Lohnbuchhaltung"), QString());
    // The bands of "Alle Tage" have keys without a day: "von1" to "von5", and the same for "bis"
    // and "zuschlag", 15 keys in all.
    for (int band = 1; band <= 5; ++band)
        for (const char* w : {"von", "bis", "zuschlag"})
            EXPECT_TRUE(inSection("Zuschlag", (std::string(w) + std::to_string(band)).c_str()).has_value()) << w << band;
    // A key with a day behind the underscore appears only after that day has been chosen in the
    // list, which did not happen here.
    EXPECT_FALSE(inSection("Zuschlag", "von1_1").has_value());

    // The key works the other way round from the box: "1" was stored with pausenManuell unchecked,
    // and "0" brings it up checked.
    setGlobal("p_berechnen", "0");
    auto f = syseinst();
    auto* p = seite<PersonalSeite>(*f, "Personal");
    EXPECT_EQ(p->kalklohn->value(), 36.0);
    EXPECT_TRUE(p->pausenManuell->isChecked());
    EXPECT_TRUE(p->autoPause->isChecked());  // its key exists now
}

TEST_P(SettingsFormular, ADayKindSwitchWritesTheBandsLeftAndARefusedTimeWritesNone) {
    using masters::settings::forms::PersonalSeite;
    {
        // Only "p_berechnen" is stored, so "auto_pause" has no key and comes up unchecked. On a
        // file with neither key the same box starts checked.
        ini::IniFile file = ini::IniFile::load(globalFile());
        file.setValue(frame::kSystemSection, s("p_berechnen"), s("0"));
        ASSERT_TRUE(file.save());
    }
    {
        auto f = syseinst();
        auto* p = seite<PersonalSeite>(*f, "Personal");
        EXPECT_TRUE(p->pausenManuell->isChecked());
        EXPECT_FALSE(p->autoPause->isChecked());
        // Changing the day first writes the bands on show and then loads those of the new day.
        // Hence the result has to be checked: a refused change leaves the old day in place.
        ASSERT_TRUE(p->tagWaehlen(1));  // "Montag"
        eintippen(p->von[0], s("22:00"));
        eintippen(p->bis[0], s("06:00"));
        p->zuschlag[0]->setValue(25);
        ASSERT_TRUE(p->tagWaehlen(2));  // "Dienstag": Montag is written
        EXPECT_EQ(p->von[0]->text(), s("00:00"));
        // Coming back must show the times typed earlier. They have been through the file, since
        // the boxes held another day in between.
        ASSERT_TRUE(p->tagWaehlen(1));
        EXPECT_EQ(p->von[0]->text(), s("22:00"));
        ASSERT_TRUE(p->tagWaehlen(2));

        // 25:00 in band 3: the message, the list stays, nothing of the day is written.
        eintippen(p->von[0], s("20:00"));
        // Only this time is invalid. The valid 20:00 typed just before must not be written either:
        // a day is stored as a whole or not at all.
        eintippen(p->bis[2], s("25:00"));
        const QByteArray vorWechsel = bytes(globalFile());
        messages.answerMessage(frame::ResultOk);
        EXPECT_FALSE(p->tagWaehlen(8));
        EXPECT_EQ(messages.shown().back().text, s("Ungültige Zeit 25:00"));
        EXPECT_EQ(p->tage->currentText(), s("Dienstag"));
        // The list and the page's own record of the day must agree after a refusal, or the next
        // switch would store these bands under the wrong day.
        EXPECT_EQ(p->dayvalue, 2);
        EXPECT_EQ(bytes(globalFile()), vorWechsel);

        // Nor does the save write anything while the time stands.
        const QByteArray vorher = bytes(globalFile());
        messages.answerMessage(frame::ResultOk);
        EXPECT_FALSE(f->speichern());
        EXPECT_EQ(bytes(globalFile()), vorher);

        eintippen(p->bis[2], s("23:00"));
        // With 25:00 corrected the switch goes through and writes both entries of Dienstag, the
        // held back 20:00 and the new 23:00.
        ASSERT_TRUE(p->tagWaehlen(8));  // "Mo-Fr"
        eintippen(p->von[0], s("21:00"));
        ASSERT_TRUE(p->tagWaehlen(12));
        eintippen(p->von[1], s("19:00"));
        // Cancelling drops the bands now on show, but not those of the days left before: they were
        // written at each switch and stay in the file.
        f->abbrechen();  // the bands of "Alle Tage" shown are dropped
    }
    // The number after the name is the band and the one after the underscore the day: "von1_1" is
    // the first band of Montag, "bis3_2" the third band of Dienstag.
    EXPECT_EQ(inSection("Zuschlag", "von1_1"), s("22:00"));
    EXPECT_EQ(inSection("Zuschlag", "bis1_1"), s("06:00"));
    EXPECT_EQ(inSection("Zuschlag", "zuschlag1_1"), s("25,00"));
    EXPECT_EQ(inSection("Zuschlag", "von1_2"), s("20:00"));
    EXPECT_EQ(inSection("Zuschlag", "bis3_2"), s("23:00"));
    EXPECT_EQ(inSection("Zuschlag", "von1_8"), s("21:00"));
    EXPECT_EQ(inSection("Zuschlag", "von2"), s("00:00"));  // written by the first switch, not the edit after the last
    // A switch of the day writes bands and nothing else of the page.
    EXPECT_FALSE(global("kalklohn").has_value());
}

TEST_P(SettingsFormular, ZeitrundungenClosesTheSettingsUnsaved) {
    using masters::settings::forms::PersonalSeite;
    auto f = syseinst();
    auto* p = seite<PersonalSeite>(*f, "Personal");
    bool geoeffnet = false;
    // Stands in for opening the other form. The value set in the next line is unsaved when the
    // button is clicked and must be lost as the settings close.
    p->rundungenOeffnen = [&] { geoeffnet = true; };
    p->kalklohn->setValue(50);
    p->rundungen->click();
    EXPECT_TRUE(geoeffnet);
    EXPECT_FALSE(global("kalklohn").has_value());
    EXPECT_FALSE(f->isVisible());
}

TEST_P(SettingsFormular, TheProcessorOfADocumentKindIsStoredAsThePersonsId) {
    using masters::settings::forms::AnsprechpartnerSeite;
    // The row must exist before the form is built, and its id is kept because the page stores the
    // id and not the name.
    const qint64 id = test::insertKeyedRow(*db, s("person"), s("per_nid"), {{s("per_cname"), s("MEIER")}});
    // Tells the person boxes where to look: code 8 is answered with the table person and its key
    // column, and other codes get no answer. The source stays set beyond the form, which is why
    // the last line of the case takes it back.
    ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
        if (code == 8)
            return ui::LookupTypeRow{8, s("PER"), s("person"), s("per_nid"), {}, {}};
        return std::nullopt;
    });
    {
        auto f = syseinst();
        auto* a = seite<AnsprechpartnerSeite>(*f, "Ansprechpartner");
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->box(11)->value(), 0);
        a->box(11)->setValue(id);
        messages.answerMessage(frame::ResultOk);
        ASSERT_TRUE(f->ok()) << messages.shownTexts().join(u'|').toStdString();
    }
    EXPECT_EQ(inSection("Ansprechpartner", "ansprech11"), QString::number(id));
    EXPECT_EQ(inSection("Ansprechpartner", "ansprech12"), s("0"));
    auto f = syseinst();
    auto* a = seite<AnsprechpartnerSeite>(*f, "Ansprechpartner");
    EXPECT_EQ(a->box(11)->value(), id);
    // The file holds just the number. The name comes from the lookup, so this also shows that the
    // stored id leads back to the right person.
    EXPECT_EQ(a->box(11)->displayValue(), s("MEIER"));
    ui::setLookupTypeSource({});
}

using exchange::forms::LogikalSeite;
using masters::settings::forms::SqlSeite;
using masters::settings::forms::TagSeite;
using masters::settings::forms::ZugangSeite;

TEST_P(SettingsFormular, TaggedPagesOnANewFileShowTheirKeysAndOkStoresEveryTaggedBox) {
    auto f = syseinst();
    auto* texte = seite<TagSeite>(*f, "Texte");
    auto* nach = seite<TagSeite>(*f, "Nachkalk.");
    auto* vor = seite<TagSeite>(*f, "Vorkalk.");
    ASSERT_TRUE(texte && nach && vor);
    // A text key missing from the file shows its own name as the default, a number shows "0", and
    // the font name is the exception that starts empty.
    EXPECT_EQ(texte->box(s("Bürgschaftstext1"))->text(), s("Bürgschaftstext1"));
    EXPECT_EQ(texte->box(s("Schriftart Angebotstext"))->text(), QString());
    EXPECT_EQ(texte->box(s("Schriftgröße Angebotstext"))->text(), s("0"));
    EXPECT_EQ(nach->box(s("sonstige Kosten"))->text(), s("sonstige Kosten"));
    EXPECT_EQ(vor->box(s("Aufschlagswert3"))->text(), s("0"));
    // The font button: a size only when the answer has one; cancelling changes nothing.
    QStringList antworten = {s("Arial,12,Fett"), s("Verdana"), QString()};
    // The answers are taken from the list in order, one for each click. "Arial,12,Fett" sets font
    // and size, "Verdana" has no size and leaves the 12, and the empty one stands for cancel. The
    // result is Verdana with 12.
    texte->schriftDialog = [&](QWidget*) { return antworten.takeFirst(); };
    EXPECT_EQ(texte->schriftKnopf->toolTip(), s("Schriftart und Schriftgröße auswählen"));
    for (int i = 0; i < 3; ++i)
        texte->schriftKnopf->click();
    EXPECT_EQ(texte->box(s("Schriftart Angebotstext"))->text(), s("Verdana"));
    EXPECT_EQ(texte->box(s("Schriftgröße Angebotstext"))->text(), s("12"));
    // Blanks alone count as empty. The key is then stored empty and does not fall back to its
    // default text.
    eintippen(texte->box(s("Preisbindung")), s("  "));
    eintippen(nach->box(s("Lohn")), s(" Arbeit "));
    eintippen(nach->box(s("VK-Zuschlag")), s("12,50"));
    eintippen(vor->box(s("Aufschlagsbezeichnung2")), s("Fracht  "));
    eintippen(vor->box(s("Aufschlagswert2")), s("3,5"));
    // A box put on the page with a key joins its settings.
    auto* neu = new QLineEdit(vor);
    // The page finds its boxes by the property "tag". The property is set after the page was
    // built, so the save has to look for the boxes again and cannot rely on a list made earlier.
    neu->setProperty("tag", s("Aufschlagswert7"));
    neu->setText(s("0"));
    messages.answerMessage(frame::ResultOk);
    ASSERT_TRUE(f->ok()) << messages.shownTexts().join(u'|').toStdString();

    // The defaults that were merely shown are stored as well. Numbers and the two keys changed
    // above are left out and checked one by one.
    for (const auto& b : masters::settings::tagBoxen(masters::settings::Tagseite::Texte))
        if (!b.zahl && s(b.key) != s("Preisbindung") && s(b.key) != masters::settings::kSchriftart) {
            EXPECT_EQ(global(b.key), s(b.key)) << b.key;
        }
    EXPECT_EQ(global("Preisbindung"), QString());
    EXPECT_EQ(global("Schriftart Angebotstext"), s("Verdana"));
    EXPECT_EQ(global("Schriftgröße Angebotstext"), s("12"));
    EXPECT_EQ(inSection("Nachkalkulation", "Lohn"), s("Arbeit"));
    EXPECT_EQ(inSection("Nachkalkulation", "Material"), s("Material"));
    // A number is stored in its shortest form: "12,50" becomes "12,5". Zero is stored as "0" in
    // this section, while the "Vorkalkulation" checks below expect zero to be stored empty.
    EXPECT_EQ(inSection("Nachkalkulation", "VK-Zuschlag"), s("12,5"));
    EXPECT_EQ(inSection("Nachkalkulation", "Materialzuschlag"), s("0"));
    EXPECT_EQ(inSection("Vorkalkulation", "Aufschlagsbezeichnung2"), s("Fracht"));
    // The file holds a Vorkalk. name with its blanks, a Nachkalk. value without.
    EXPECT_TRUE(bytes(globalFile()).contains("Aufschlagsbezeichnung2=Fracht  \r\n"));
    // The raw bytes are compared because reading through the settings file removes outer blanks
    // and would hide the difference.
    EXPECT_TRUE(bytes(globalFile()).contains("Lohn=Arbeit\r\n"));
    EXPECT_EQ(inSection("Vorkalkulation", "Aufschlagswert2"), s("3,5"));
    EXPECT_EQ(inSection("Vorkalkulation", "Aufschlagswert1"), QString());
    EXPECT_EQ(inSection("Vorkalkulation", "Aufschlagswert7"), QString());
    EXPECT_EQ(inSection("Vorkalkulation", "VK-Zuschlag"), QString());
}

TEST_P(SettingsFormular, OxidLoadsAtItsFirstShowingAndOnlyThenIsSavedWithItsPasswordsProtected) {
    {
        // Saves without having opened the "OXID" tab. Its keys must stay absent, because a page
        // that never loaded would otherwise write its empty boxes over stored access data.
        auto f = syseinst();
        messages.answerMessage(frame::ResultOk);
        ASSERT_TRUE(f->ok());
    }
    for (const auto& k : masters::settings::oxidSchluessel())
        EXPECT_FALSE(inSection("OXID", k.key).has_value()) << k.key;

    ini::IniFile ini = ini::IniFile::load(globalFile());
    ini.setValue(s("OXID"), s("FTP-Passwort"), s("alt-klar"));
    ini.setValue(s("OXID"), s("MySQL-Server"), s("shop.local"));
    ASSERT_TRUE(ini.save());
    auto f = syseinst();
    auto* oxid = seite<ZugangSeite>(*f, "OXID");
    ASSERT_NE(oxid, nullptr);
    // Fetching the page builds it but does not load it. The stored server appears only after the
    // tab has come to the front in the next line.
    EXPECT_EQ(oxid->box("MySQL-Server")->text(), QString());
    f->seiten->setCurrentWidget(oxid);
    EXPECT_EQ(oxid->box("MySQL-Server")->text(), s("shop.local"));
    EXPECT_EQ(oxid->box("FTP-Passwort")->text(), s("alt-klar"));
    EXPECT_EQ(oxid->box("FTP-Passwort")->echoMode(), QLineEdit::Password);
    oxid->anzeigen(0)->click();
    EXPECT_EQ(oxid->box("FTP-Passwort")->echoMode(), QLineEdit::Normal);
    eintippen(oxid->box("FTP-Benutzer"), s("  shop  "));
    // Emptied after loading, so this is a real change and must be stored as an empty value, unlike
    // the empty box before the first showing.
    eintippen(oxid->box("MySQL-Server"), QString());
    eintippen(oxid->box("MySQL-Passwort"), s(" neu "));
    messages.answerMessage(frame::ResultOk);
    ASSERT_TRUE(f->speichern());
    EXPECT_EQ(inSection("OXID", "FTP-Benutzer"), s("shop"));
    EXPECT_EQ(inSection("OXID", "MySQL-Server"), QString());
    EXPECT_EQ(inSection("OXID", "FTP-Verzeichnis"), QString());
    for (const char* k : {"FTP-Passwort", "MySQL-Passwort"}) {
        const QString v = inSection("OXID", k).value_or(QString());
        EXPECT_TRUE(masters::settings::istGeschuetzt(v)) << k;
        // Neither the old clear password nor the new one may be found in the file. The old one was
        // not edited, so saving the loaded page is what protects it.
        EXPECT_FALSE(v.contains(s("klar")) || v.contains(s("neu"))) << k;
    }
    EXPECT_EQ(masters::settings::passwortKlartext(*db, *inSection("OXID", "MySQL-Passwort")), s("neu"));
}

TEST_P(SettingsFormular, FtpTestUsesTheTrimmedBoxesAndTheSaveStoresThePasswordProtected) {
    test::FtpServer server(s("fehler"), s("log-pw"));
    if (!server.fehlt.empty())
        GTEST_SKIP() << server.fehlt;
    auto f = syseinst();
    auto* ftp = seite<ZugangSeite>(*f, "FTP");
    ASSERT_NE(ftp, nullptr);
    eintippen(ftp->box("errorftpserver"), s("  127.0.0.1:%1 ").arg(server.port));
    eintippen(ftp->box("errorftpuser"), s(" fehler"));
    eintippen(ftp->box("errorftppwd"), s("log-pw "));
    // The test takes what stands in the boxes, and nothing has been saved yet. The blanks typed
    // around address, user and password must not reach the server.
    ftp->testen(0);
    eintippen(ftp->box("errorftppwd"), s("falsch"));
    ftp->testen(0);
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].text, s("Verbindung erflogreich"));
    EXPECT_EQ(messages.shown()[0].type, frame::IconInformation);
    EXPECT_EQ(messages.shown()[1].text, s("Verbindung nicht erflogreich"));
    EXPECT_EQ(messages.shown()[1].type, frame::IconExclamation);
    EXPECT_EQ(messages.shown()[1].title, s("mivo"));
    EXPECT_TRUE(server.inhalt().isEmpty());
    EXPECT_FALSE(inSection("FTP", "errorftpserver").has_value()) << "the test writes nothing";
    // Shows the password in clear before the save. That changes how the box displays it and must
    // not change how it is stored.
    ftp->anzeigen(0)->click();
    messages.answerMessage(frame::ResultOk);
    ASSERT_TRUE(f->ok());
    EXPECT_EQ(inSection("FTP", "errorftpserver"), s("127.0.0.1:%1").arg(server.port));
    EXPECT_TRUE(masters::settings::istGeschuetzt(inSection("FTP", "errorftppwd").value_or(QString())));
    auto g = syseinst();
    // The reopened page gives back the last text typed, even though the server refused it: a
    // failed connection test does not prevent saving. Unlike "OXID", this page has its values
    // without being brought to the front.
    EXPECT_EQ(seite<ZugangSeite>(*g, "FTP")->box("errorftppwd")->text(), s("falsch"));
}

TEST_P(SettingsFormular, SqlSwitchesOnOnlyForATenantTheServerHoldsAndTestsTheConnection) {
    if (GetParam() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "server mode is tested against the test PostgreSQL";
    const QByteArray altPass = qgetenv("PGPASSFILE");
    // Points the PostgreSQL password file into the fixture's folder, so the case neither reads nor
    // changes the one of the user running it. The old value is put back at the end.
    qputenv("PGPASSFILE", QDir(folder.path()).filePath(s("pgpass")).toUtf8());
    // The tenant's name becomes the key under "Mandanten" in the configuration file, which is
    // checked further down.
    context->context().tenant.cmandant = s("Werk2");
    const QString cfg = QDir(folder.path()).filePath(s("mivosql.cfg"));
    const db::ConnectionInfo server = scratch->info();
    auto f = syseinst();
    auto* sql = seite<SqlSeite>(*f, "Sql");
    ASSERT_NE(sql, nullptr);
    f->seiten->setCurrentWidget(sql);
    // No file: only the box can be used.
    for (QWidget* w : sql->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPushButton*>(w)) {
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        }
    EXPECT_TRUE(sql->modus->isEnabled());

    // Ticked without a server: refused, and the boxes take the values.
    sql->umschalten(true);
    EXPECT_FALSE(QFileInfo::exists(cfg));
    // The refused tick is taken back, but the boxes are now enabled so that the missing server can
    // be entered.
    EXPECT_FALSE(sql->modus->isChecked());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(sql->box(s("Server"))->isEnabled());
    // Leaving a box with Tab is what checks and stores its value, so each call here is an entry of
    // its own and not part of a later save.
    auto eintragen = [&](const char* key, const QString& wert) {
        eintippen(sql->box(s(key)), wert);
    };
    eintragen("Server", server.host);
    eintragen("Port", QString::number(server.port));
    eintragen("User", server.user);
    eintragen("Database", s("mivo_gibt_es_nicht"));
    // A port that is no port is refused and not written.
    eintragen("Port", s("54x2"));
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_TRUE(messages.shown()[1].text.startsWith(s("Port:")));
    // The refused "54x2" has not replaced the port stored two entries before.
    EXPECT_EQ(masters::settings::getsqlconfigvalue(folder.path(), s("Connection"), s("Port")), QString::number(server.port));
    // Three tests in a row: a database that does not exist, a port without a server, and the right
    // values. Their answers are messages 2, 3 and 4, so a message added before them would shift
    // the numbers.
    sql->testen();
    eintragen("Port", QString::number(test::freierPort()));
    sql->testen();
    eintragen("Port", QString::number(server.port));
    eintragen("Database", server.database);
    sql->testen();
    ASSERT_EQ(messages.shown().size(), 5u);
    EXPECT_EQ(messages.shown()[2].text, s("Verbdinung Ok, Datenbank nicht vorhanden"));
    EXPECT_EQ(messages.shown()[3].text, s("Keine Verbindung"));
    EXPECT_EQ(messages.shown()[4].text, s("OK"));
    EXPECT_EQ(messages.shown()[4].type, 0);

    // The server answers but holds no tenant there: refused with the way to copy it.
    sql->umschalten(true);
    EXPECT_FALSE(QFileInfo::exists(cfg));
    ASSERT_EQ(messages.shown().size(), 6u);
    EXPECT_TRUE(messages.shown()[5].text.contains(s("mivo sqlimport"))) << messages.shown()[5].text.toStdString();
    // The tenant on the server: ticking writes the file, and the box stays on.
    db->exec(s("CREATE TABLE \"%1\" (\"id\" INTEGER NOT NULL PRIMARY KEY)").arg(frame::kTenantStampTable));
    // Same call as before; the difference is the tenant table just created in the database that
    // the page connects to.
    sql->umschalten(true);
    ASSERT_TRUE(QFileInfo::exists(cfg)) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(ini::IniFile::load(cfg).value(s("Mandanten"), s("Werk2"), {}), s("1"));
    EXPECT_TRUE(sql->modus->isChecked());
    // Once switched on, the box is disabled, so a click cannot turn the server mode off again.
    EXPECT_FALSE(sql->modus->isEnabled());
    f->abbrechen();
    // The file was written when the box was ticked, so cancelling the form does not take it back.
    EXPECT_TRUE(QFileInfo::exists(cfg));

    // Reopened: the values and the placeholder; leaving it untouched keeps the password.
    QFile pass(QDir(folder.path()).filePath(s("pgpass")));
    auto g = syseinst();
    auto* sql2 = seite<SqlSeite>(*g, "Sql");
    g->seiten->setCurrentWidget(sql2);
    EXPECT_TRUE(sql2->modus->isChecked());
    EXPECT_EQ(sql2->box(s("Server"))->text(), server.host);
    EXPECT_EQ(sql2->box(s("DBPW"))->text(), SqlSeite::kPlatzhalter);
    // The box holds a placeholder and not the password. Passing through it must not store the
    // placeholder, which the missing password file proves in the next check.
    ASSERT_TRUE(test::fokussieren(sql2->box(s("DBPW"))));  // entered and left untouched
    QTest::keyClick(sql2->box(s("DBPW")), Qt::Key_Tab);
    EXPECT_FALSE(pass.exists());
    eintippen(sql2->box(s("DBPW")), s("neu"));
    ASSERT_TRUE(pass.open(QIODevice::ReadOnly));
    // A line of the password file ends with user and password, separated by colons. The typed text
    // must stand there in place of the placeholder.
    EXPECT_TRUE(QString::fromUtf8(pass.readAll()).endsWith(s(":%1:neu\n").arg(server.user)));
    // The data live on the server only: clearing is refused and the file stays.
    sql2->umschalten(false);
    EXPECT_TRUE(QFileInfo::exists(cfg));
    EXPECT_TRUE(sql2->modus->isChecked());
    // A null value means that the variable was not set before. It is then removed again, as an
    // empty one would not be the same state.
    if (altPass.isNull())
        qunsetenv("PGPASSFILE");
    else
        qputenv("PGPASSFILE", altPass);
}

// A construction program without a real one behind it. The login succeeds and three reports are
// offered, of which index 1 has its own name and type while the other two are alike. The calls
// that would build an order do nothing, because the page under test only asks for reports.
class Berichtsprogramm : public articles::costing::Konstruktionsprogramm {
public:
    bool anmelden() override { return true; }
    int reportTypAnzahl() override { return 3; }
    int reportTyp(int i) override { return i == 1 ? 0 : 5; }
    QString reportName(int i) override { return i == 1 ? s("Stückliste") : s("Glas"); }
    qint64 poBegin(int) override { return 0; }
    void poSetObjName(qint64, const QString&) override {}
    void poSetAdress(qint64, const QStringList&) override {}
    void poAddPosF(qint64, const QString&, const QString&, int, int) override {}
    void poSetStrParam(qint64, const QString&, const QString&) override {}
    void poExecute(qint64, int) override {}
    void poEnd(qint64) override {}
};

TEST_P(SettingsFormular, LogikalListsTheProgramsReportsAndTheFormsSaveCommitsThem) {
    auto f = syseinst();
    auto* l = seite<LogikalSeite>(*f, "Logikal");
    ASSERT_NE(l, nullptr);
    f->seiten->setCurrentWidget(l);
    // Clicked before a program is set, so the page has to report that instead of filling its list.
    l->aktualisierenKnopf->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, s("Konstruktionsprogramm nicht verfügbar"));
    articles::costing::setKonstruktionsprogramm(std::make_shared<Berichtsprogramm>());
    l->aktualisierenKnopf->click();
    EXPECT_EQ(messages.shown().back().text, s("Aktualisiert"));
    // Three reports are offered and two rows are expected, so the list is not a plain copy of what
    // the program returns.
    EXPECT_EQ(l->grid->model()->rowCount(), 2);
    EXPECT_EQ(l->grid->model()->headerData(1, Qt::Horizontal).toString(), s("Reports-Bezeichnung"));
    l->neuKnopf->click();
    EXPECT_EQ(l->grid->model()->rowCount(), 3);
    l->loeschenKnopf->click();
    EXPECT_EQ(l->grid->model()->rowCount(), 2);
    l->eintragenKnopf->click();
    EXPECT_EQ(messages.shown().back().text, s("Ausdrucke eingetragen"));
    // The printouts are written by the button at once, while the list itself reaches its table
    // only with the form's save.
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM uausdrucke WHERE status2 = 30")).toInt(), 2);
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM reports_logikal")).toInt(), 0) << "the list waits for the form's save";
    messages.answerMessage(frame::ResultOk);
    ASSERT_TRUE(f->ok());
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM reports_logikal")).toInt(), 2);
    // The program is set outside the form and would stay for later cases, so it is taken away
    // again.
    articles::costing::setKonstruktionsprogramm(nullptr);
}

TEST_P(SettingsFormular, TicketImportFilesItsDefaultFolderAtOnceAndStoresPlainArticleIds) {
    using masters::settings::forms::TicketImportSeite;
    // The folder has to be in the table before a form is built, because the tree on the page is
    // expected to offer it.
    const qint64 ordner = db->nextId(s("kategorien"), s("kat_nid"));
    db->exec(s("INSERT INTO kategorien (kat_nid, kat_ckey, kat_cparent, kat_ctext, kat_ntyp) VALUES (?, ?, ?, ?, ?)"),
             {ordner, s("T1"), QString(), s("Service"), 11});
    // Counts the marks of this folder that are not deleted, asking the database anew at each call.
    // A mark that is merely flagged as deleted counts as gone.
    auto gefiled = [&] {
        return db->scalar(s("SELECT COUNT(*) FROM katzuordnung WHERE akt_nzuord = -1 AND akt_nstatus = 11 AND akt_nkatid = ? "
                            "AND row_deleted = ?"),
                          {ordner, false})
            .toInt();
    };
    auto eintrag = [](ui::KatTreeView* baum) -> QTreeWidgetItem* {
        const auto treffer = baum->findItems(s("Service"), Qt::MatchRecursive | Qt::MatchExactly);
        return treffer.isEmpty() ? nullptr : treffer.first();
    };
    {
        auto f = syseinst();
        auto* t = seite<TicketImportSeite>(*f, "Ticket Import");
        ASSERT_NE(t, nullptr);
        QTreeWidgetItem* item = eintrag(t->ordner);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->checkState(0), Qt::Unchecked);
        // Changes the check state as a click would. The events are processed before counting, so
        // that work put off by the tree is done as well.
        item->setCheckState(0, Qt::Checked);
        QApplication::processEvents();
        EXPECT_EQ(gefiled(), 1) << messages.shownTexts().join(u'|').toStdString();
        f->abbrechen();
    }
    EXPECT_EQ(gefiled(), 1) << "Abbrechen keeps the folder mark";
    // The folder mark survives the cancel, but the article keys of the same page are ordinary
    // values and must not have been written.
    EXPECT_FALSE(inSection("Ticket Import", "Standard Artikel").has_value());
    auto f = syseinst();
    auto* t = seite<TicketImportSeite>(*f, "Ticket Import");
    QTreeWidgetItem* item = eintrag(t->ordner);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->checkState(0), Qt::Checked);
    // Taking the tick away works at once too: the count is zero before the form is saved.
    item->setCheckState(0, Qt::Unchecked);
    QApplication::processEvents();
    EXPECT_EQ(gefiled(), 0);
    messages.answerMessage(frame::ResultOk);
    ASSERT_TRUE(f->ok());
    for (const char* k : {"Standard Artikel", "Artikel für Fahrtkosten", "Artikel für Vorortservice"})
        EXPECT_EQ(inSection("Ticket Import", k), s("0")) << k;
}

// The cases of the fixture run once for each engine in the list. Those tied to one engine skip
// themselves by looking at GetParam.
INSTANTIATE_TEST_SUITE_P(Engines, SettingsFormular, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
