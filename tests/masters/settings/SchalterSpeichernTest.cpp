// Loading and saving the switches of the system settings form and the options of a
// workstation, on both engines (the resource checks read the person table).
#include "tests/masters/settings/SettingsTenant.h"

#include "frame/core/GlobDoku.h"
#include "masters/settings/Arbeitsplatzoptionen.h"
#include "masters/settings/Ressourcenpruefung.h"
#include "masters/settings/Schalterstand.h"
#include "masters/settings/SysEinstExport.h"
#include "masters/settings/SyseinstSpeichern.h"

#include <QFile>

using namespace mivo;
using namespace mivo::masters::settings;
using mivo::test::s;

namespace {

// Each test follows the same path: put values into the two ini files, open a Schalterstand from
// them, change ticks in it and save it. The state is a snapshot, so several can be open at once
// and compete. Message answers are queued before the save that asks for them, in the order in
// which the dialogs appear.
class Schalterspeichern : public test::SettingsTenant {
protected:
    Schalterstand oeffnen() { return systemSchalterOeffnen(systemKatalog().zeilen); }
    // Returns a reference into the state, so setting .ein on the result changes what will be
    // saved. An unknown tag fails the test, but the index is raised from negative to 0 so that the
    // test can go on; the state must hold at least one row.
    Schalter& zeile(Schalterstand& st, const char* tag) {
        const int i = st.zeileVon(s(tag));
        EXPECT_GE(i, 0) << tag;
        return st.zeilen[std::size_t(std::max(i, 0))];
    }
    bool speichern(Schalterstand& st, const std::vector<Seitenschritt>& seiten = {}) { return syseinstSpeichern(*db, st, seiten); }
    // Counts over all dialogs since the test began, not since the last save. A second question of
    // the same kind therefore gives 2.
    int gefragt(const char* anfang) const {
        int n = 0;
        for (const frame::ShownDialog& d : messages.shown())
            n += d.text.startsWith(s(anfang));
        return n;
    }
};

TEST_P(Schalterspeichern, StoredTextsTickAndAreWrittenInTheirStoredForm) {
    // The stored texts are deliberately mixed: "2" opens as off and is saved as "0", while "10"
    // opens as on and is saved as "1". So the save rewrites odd values in plain form even when no
    // tick was touched.
    setGlobal("pdf2", "2");
    setGlobal("druck2", "10");
    setGlobal("kopffuss", "1");
    setTest("sollzeiten", "1");
    setGlobal("lagerbuchenls", "0");
    setGlobal("Alte Artikel-Nr. suchen", "1");
    Schalterstand st = oeffnen();
    // Each case holds the tag, the tick expected after opening and the text expected after saving.
    // druckpdf was not set above and stands for a missing key: it opens as off and is then written
    // as "0".
    const struct {
        const char* tag;
        bool ein;
        const char* danach;
    } faelle[] = {{"pdf2", false, "0"},    {"druck2", true, "1"},        {"kopffuss", true, "1"},
                  {"druckpdf", false, "0"}, {"lagerbuchenls", false, "0"}, {"Alte Artikel-Nr. suchen", true, "1"}};
    for (const auto& f : faelle)
        EXPECT_EQ(zeile(st, f.tag).ein, f.ein) << f.tag;
    EXPECT_TRUE(zeile(st, "sollzeiten").ein);
    // This answers the closing note that some settings need a restart; a successful save shows it
    // each time.
    messages.answerMessage(frame::ResultOk);
    ASSERT_TRUE(speichern(st)) << messages.shownTexts().join(u'|').toStdString();
    // A missing key is turned into the word "fehlt", so the failure output names the gap.
    for (const auto& f : faelle)
        EXPECT_EQ(global(f.tag).value_or(s("fehlt")), s(f.danach)) << f.tag;
    // Feature switches only in their file, all of them after the first save; the white list and
    // the global areas only in the global file.
    const ini::IniFile testDatei = ini::IniFile::load(testFile());
    EXPECT_EQ(testDatei.keys(frame::kSystemSection).size(), 126);
    EXPECT_EQ(test("sollzeiten"), s("1"));
    EXPECT_EQ(test("Änderungen Staffelpreise vom 27.05.2015"), s("0"));
    EXPECT_FALSE(global("sollzeiten"));
    EXPECT_EQ(global("Allow File Execute"), s("0"));
    EXPECT_FALSE(test("Allow File Execute"));
    EXPECT_FALSE(test("pdf2"));
    EXPECT_EQ(ini::IniFile::load(globalFile()).keys(frame::kSystemSection).size(), 287 - 1 + 3);  // less the row without key
    EXPECT_TRUE(messages.shownTexts().contains(s("Manche Einstellungen werden erst nach Neustart des Programmes wirksam")));
    // A save raises all three refresh flags in the shared application context.
    EXPECT_TRUE(frame::appContext().refresh.lbaumaktualisieren && frame::appContext().refresh.laktualisieren &&
                frame::appContext().refresh.lneuereintrag);

    // Reopened: the same ticks; a tick changed is written, the keys with blanks and dots read back.
    Schalterstand wieder = oeffnen();
    EXPECT_TRUE(zeile(wieder, "Alte Artikel-Nr. suchen").ein);
    // The two changed rows live in different files, the first in the feature file and the second
    // in the global one, so this save has to update both.
    zeile(wieder, "Änderungen Staffelpreise vom 27.05.2015").ein = true;
    zeile(wieder, "Alte Artikel-Nr. suchen").ein = false;
    messages.answerMessage(frame::ResultOk);
    ASSERT_TRUE(speichern(wieder));
    EXPECT_EQ(test("Änderungen Staffelpreise vom 27.05.2015"), s("1"));
    EXPECT_EQ(global("Alte Artikel-Nr. suchen"), s("0"));
    Schalterstand dritte = oeffnen();
    EXPECT_TRUE(zeile(dritte, "Änderungen Staffelpreise vom 27.05.2015").ein);
}

TEST_P(Schalterspeichern, AMissingLagerbuchenlsIsStoredAsOnWhenTheCatalogueIsBuilt) {
    Schalterstand st = oeffnen();
    // Opening alone has already written this one key. Other tests set it beforehand, so that
    // opening finds nothing to add.
    EXPECT_EQ(global("lagerbuchenls"), s("1"));
    EXPECT_TRUE(zeile(st, "lagerbuchenls").ein);
    EXPECT_FALSE(global("kopffuss"));  // nothing else is written before a save
    EXPECT_FALSE(QFile::exists(testFile()));
}

TEST_P(Schalterspeichern, ASwitchSavedElsewhereMeanwhileStaysUnlessChangedOnBothSides) {
    setGlobal("kopffuss", "0");
    setGlobal("pdf2", "0");
    setGlobal("druck2", "0");
    // Both states start from the same file with all three switches at 0. b saves first, so a later
    // holds old values for kopffuss and pdf2.
    Schalterstand a = oeffnen();
    Schalterstand b = oeffnen();
    zeile(b, "kopffuss").ein = true;
    zeile(b, "pdf2").ein = true;
    messages.answerMessage(frame::ResultOk);
    ASSERT_TRUE(speichern(b));

    // A touched neither: B's values stay. A's own change goes in.
    zeile(a, "druck2").ein = true;
    // Only the answer for the restart note is queued, as no conflict is expected. The save has to
    // merge: druck2 comes from a, the other two stay as b left them.
    messages.answerMessage(frame::ResultOk);
    ASSERT_TRUE(speichern(a));
    EXPECT_EQ(global("kopffuss"), s("1"));
    EXPECT_EQ(global("druck2"), s("1"));
    EXPECT_EQ(gefragt("Diese Einstellungen wurden inzwischen"), 0);

    // Both change pdf2: A is told first, and No writes nothing at all.
    Schalterstand c = oeffnen();
    // c starts from 1 for both switches. d then saves pdf2 as 0, so for c that value was changed
    // in the file and in its own state. This counts as a conflict although both sides chose 0.
    // kopffuss was changed by c alone and must not be named in the question.
    zeile(c, "pdf2").ein = false;
    zeile(c, "kopffuss").ein = false;
    Schalterstand d = oeffnen();
    zeile(d, "pdf2").ein = false;
    messages.answerMessage(frame::ResultOk);
    ASSERT_TRUE(speichern(d));
    const QByteArray vorher = bytes(globalFile());
    // No refuses the whole save. Comparing the bytes shows that even the undisputed kopffuss is
    // held back.
    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(speichern(c));
    EXPECT_EQ(bytes(globalFile()), vorher);
    ASSERT_EQ(gefragt("Diese Einstellungen wurden inzwischen"), 1);
    EXPECT_TRUE(messages.shown().back().text.contains(s("(pdf2)"))) << messages.shown().back().text.toStdString();
    EXPECT_FALSE(messages.shown().back().text.contains(s("(kopffuss)")));
    // The refused state keeps its ticks and can be saved again. The first answer accepts the
    // conflict, the second closes the restart note.
    messages.answerMessage(frame::ResultYes);
    messages.answerMessage(frame::ResultOk);
    EXPECT_TRUE(speichern(c));
    EXPECT_EQ(global("kopffuss"), s("0"));
    EXPECT_EQ(global("pdf2"), s("0"));
}

TEST_P(Schalterspeichern, EveryPageIsCheckedBeforeAnythingIsWritten) {
    setGlobal("lagerbuchenls", "1");
    Schalterstand st = oeffnen();
    zeile(st, "kopffuss").ein = true;
    bool geschrieben = false;
    // A page consists of a title, a check and a write step. An empty string means success, any
    // other text is the error to show. The first page passes and the second fails, so a write step
    // run straight after its own check would set geschrieben; all checks must come before the
    // first write.
    const std::vector<Seitenschritt> seiten = {
        {s("Personal"), [] { return QString(); }, [&] { geschrieben = true; return QString(); }},
        {s("Personal"), [] { return s("Ungültige Uhrzeit 25:00"); }, [&] { geschrieben = true; return QString(); }}};
    const QByteArray vorher = bytes(globalFile());
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(speichern(st, seiten));
    EXPECT_EQ(bytes(globalFile()), vorher);
    EXPECT_FALSE(QFile::exists(testFile()));
    EXPECT_FALSE(geschrieben);
    // Exactly one message: neither the restart note nor a second error may follow.
    EXPECT_EQ(messages.shownTexts(), QStringList{s("Ungültige Uhrzeit 25:00")});
}

TEST_P(Schalterspeichern, AFileThatCannotBeWrittenStopsTheSaveWithItsName) {
    setGlobal("lagerbuchenls", "1");
    // A folder at that path makes it impossible to open the feature file for writing.
    ASSERT_TRUE(QDir(folder.path()).mkdir(s("mivotest.ini")));  // a folder where the file should be
    Schalterstand st = oeffnen();
    zeile(st, "kopffuss").ein = true;
    const QByteArray vorher = bytes(globalFile());
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(speichern(st));
    // Only the feature file is blocked, yet the global file must stay as it was too, so one
    // failing file holds back both.
    EXPECT_EQ(bytes(globalFile()), vorher);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown().front().text.contains(QDir::toNativeSeparators(testFile()))) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_FALSE(messages.shownTexts().contains(s("Manche Einstellungen werden erst nach Neustart des Programmes wirksam")));
}

TEST_P(Schalterspeichern, MachinesKeptWithTheSwitchOffTurnItOnAndAskAgainNextTime) {
    setGlobal("lagerbuchenls", "1");
    setGlobal("pl_maschinen", "1");
    maschine("Laser");
    Schalterstand st = oeffnen();
    zeile(st, "pl_maschinen").ein = false;
    // No keeps the machines, and the second answer closes the restart note.
    messages.answerMessage(frame::ResultNo);
    messages.answerMessage(frame::ResultOk);
    ASSERT_TRUE(speichern(st)) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(gefragt("Es sind Maschinen als Resource angelegt,"), 1);
    EXPECT_EQ(messages.shown().front().text,
              s("Es sind Maschinen als Resource angelegt,\ndie Einstellung dafür steht jedoch auf 'Nein'!\nWollen Sie diese löschen?"));
    EXPECT_EQ(messages.shown().front().title, s("Löschen"));
    // As the machines stay, the file gets "1" although the row is not ticked. The row in the open
    // state is left alone, and because of that the next save of the same state asks again.
    EXPECT_EQ(global("pl_maschinen"), s("1"));
    EXPECT_FALSE(zeile(st, "pl_maschinen").ein);
    messages.answerMessage(frame::ResultNo);
    messages.answerMessage(frame::ResultOk);
    ASSERT_TRUE(speichern(st));
    EXPECT_EQ(gefragt("Es sind Maschinen als Resource angelegt,"), 2);
    EXPECT_EQ(global("pl_maschinen"), s("1"));

    // Yes without the delete rules deletes nothing and says so.
    setRessourcenLoeschen({});
    // Three dialogs follow in this order: Yes to deleting, OK to the notice that deleting is not
    // available, OK to the restart note.
    messages.answerMessage(frame::ResultYes);
    messages.answerMessage(frame::ResultOk);
    messages.answerMessage(frame::ResultOk);
    ASSERT_TRUE(speichern(st));
    EXPECT_TRUE(messages.shownTexts().contains(s("Das Löschen der Ressourcen ist nicht verfügbar; es wurde nichts gelöscht.")));
    // The machine is still there, but unlike after No the switch is now stored as off.
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM person")).toInt(), 1);
    EXPECT_EQ(global("pl_maschinen"), s("0"));
}

TEST_P(Schalterspeichern, WithTheChangeLogOnAChangedSwitchNeedsAReason) {
    test::createSchemaTables(*db, {"globdoku"});
    // The application context gets only the address of this object, so it has to outlive every
    // save below.
    frame::DatabaseGlobDoku doku(*db);
    frame::appContext().services.globDoku = &doku;
    frame::appContext().options.glsyschangelog = true;
    setTest("glSysChangelog", "1");
    setGlobal("lagerbuchenls", "1");
    setGlobal("kopffuss", "0");
    Schalterstand st = oeffnen();
    zeile(st, "kopffuss").ein = true;
    // An empty answer counts as no reason. The save then fails, the file keeps "0" and the last
    // message names the switch concerned.
    messages.answerInput(QString());  // no reason
    messages.answerMessage(frame::ResultOk);
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(speichern(st));
    EXPECT_EQ(global("kopffuss"), s("0"));
    EXPECT_TRUE(messages.shown().back().text.contains(s("kopffuss"))) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_FALSE(messages.shownTexts().contains(s("Manche Einstellungen werden erst nach Neustart des Programmes wirksam")));
    // With a reason the change is logged and written; rows written for the first time ask nothing.
    messages.answerInput(s("Kopfzeilen für alle"));
    messages.answerMessage(frame::ResultOk);
    ASSERT_TRUE(speichern(st)) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(global("kopffuss"), s("1"));
    EXPECT_EQ(db->scalar(s("SELECT glo_cdoku FROM globdoku")).toString().trimmed(), s("Kopfzeilen für alle"));
    // One row in total: the refused attempt left none, and the many switches written here for the
    // first time were not logged either.
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM globdoku")).toInt(), 1);
}

TEST_P(Schalterspeichern, TheExportWritesBothFilesInFileOrder) {
    // "zweiter" is stored before "erster", so file order differs from alphabetical order and a
    // sorted export would be noticed. The umlaut checks that the text comes out as UTF-8.
    setGlobal("zweiter", "b");
    setGlobal("erster", "ä");
    setTest("sollzeiten", "1");
    const QString ziel = QDir(folder.path()).filePath(s("export.txt"));
    ASSERT_EQ(exportSyseinst(ziel), QString());
    const QString text = QString::fromUtf8(bytes(ziel));
    EXPECT_LT(text.indexOf(s("zweiter=b")), text.indexOf(s("erster=ä")));
    // sollzeiten is in the other file, so the global file has to come first in the export.
    EXPECT_LT(text.indexOf(s("erster=ä")), text.indexOf(s("sollzeiten=1")));
    EXPECT_TRUE(text.contains(s("[Systemeinstellungen]")));
    // The folder "fehlt" does not exist, so the target cannot be created and the error text must
    // not be empty.
    EXPECT_FALSE(exportSyseinst(QDir(folder.path()).filePath(s("fehlt/export.txt"))).isEmpty());
}

TEST_P(Schalterspeichern, AWorkstationKeepsItsOptionsInItsLocalTable) {
    setGlobal("lagernichtauftrag", "1");
    Arbeitsplatzstand st = arbeitsplatzOeffnen(arbeitsplatzKatalog().zeilen);
    // A tick adds 1 to the sum, so exactly one row is on, and the next check shows which. The
    // indexes 16 and 29 are positions in the workstation catalogue; moving rows there means
    // changing them here.
    int ein = 0;
    for (const Schalter& z : st.zeilen)
        ein += z.ein;
    EXPECT_EQ(ein, 1);
    EXPECT_TRUE(st.zeilen[16].ein);  // lagernichtauftrag takes the global value
    // "X" is the fallback that getsetting() returns for a key without a value, so any other result
    // proves that there is one.
    EXPECT_EQ(frame::getsetting(s("outlookaufgaben"), s("X")).toString(), s("0"));
    EXPECT_EQ(st.datapath, QDir::toNativeSeparators(folder.path()));
    EXPECT_TRUE(st.tempfolder.isEmpty());

    st.zeilen[29].ein = true;  // Excel_all
    st.tempfolder = s("/gibt/es/nicht");
    // A temporary folder that does not exist is refused with its path in the error text. The save
    // stops as a whole: Excel_all, ticked just before, is still without a value.
    EXPECT_TRUE(arbeitsplatzSpeichern(st).contains(s("/gibt/es/nicht")));
    EXPECT_EQ(frame::getsetting(s("Excel_all"), s("X")).toString(), s("X"));
    st.tempfolder = folder.path();
    ASSERT_EQ(arbeitsplatzSpeichern(st), QString());
    const int zeilen = settings->database().scalar(s("SELECT COUNT(*) FROM settings")).toInt();
    EXPECT_EQ(zeilen, 48 + 2);
    EXPECT_EQ(frame::getsetting(s("Excel_all"), s("X")).toString(), s("1"));
    // Keys are told apart by case, so the lower-case spelling finds nothing.
    EXPECT_EQ(frame::getsetting(s("excel_all"), s("X")).toString(), s("X"));
    EXPECT_EQ(frame::getsetting(s("lagernichtauftrag"), s("X")).toString(), s("1"));
    // DATAPATH is stored with the separators of the platform, tempfolder exactly as it was set.
    EXPECT_EQ(frame::getsetting(s("DATAPATH"), s("X")).toString(), QDir::toNativeSeparators(folder.path()));
    EXPECT_EQ(frame::getsetting(s("tempfolder"), s("X")).toString(), folder.path());

    // Without a local settings store the save has to report an error instead of ending quietly.
    frame::appContext().services.localSettings = nullptr;
    EXPECT_FALSE(arbeitsplatzSpeichern(st).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Schalterspeichern, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
