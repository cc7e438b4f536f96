// The construction program's link as the program registers it where the program is not
// installed: every live call says "Logikal Klasse nicht registriert!" and changes nothing;
// the files it left are still read. The take-back of a position's bill of material after the
// editor opens the program's import forms, which read the export beside the data file; the
// bill-of-material tree's info button shows a line's construction data.
#include "articles/bom/forms/StuecklistenBaum.h"
#include "articles/costing/KalkulationLogi.h"
#include "articles/costing/Konstruktionsprogramm.h"
#include "articles/forms/ArtikelForm.h"
#include "articles/forms/ArtikelSeitenrahmen.h"
#include "exchange/forms/LogikalZusatzForm.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "exchange/cad/LogikalReports.h"
#include "platform/db/DataSession.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/OffeneFenster.h"
#include "tests/support/SchemaTables.h"
#include "ui/base/BaseButton.h"

#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLabel>

namespace mivo::test {
namespace {

// Decodes a literal as UTF-8, so German texts such as "Stückliste" compare equal to what the
// program shows.
QString s(const char* t) { return QString::fromUtf8(t); }

// Adds nothing to ProgramTenant; the name of its own groups these tests into a suite that is run
// for each database engine.
class LogikalCallers : public ProgramTenant {};

TEST_P(LogikalCallers, LiveCallsSaySoAndChangeNothing) {
    frame::ScriptedMessageService messages;
    const QString nichtRegistriert = s("Logikal Klasse nicht registriert!");
    // The link object exists even where the program is not registered. The refusals below
    // therefore come from the object's calls and not from a null pointer.
    ASSERT_TRUE(articles::costing::konstruktionsprogramm());
    const qint64 auf = insertKeyedRow(*db, s("auftrag"), s("auf_nid"), {{s("auf_nstatus"), 11}, {s("auf_cfaufnr"), s("A-1")}});
    // The position already names a data file, so the check at the end can tell an untouched field
    // from one that a failed call cleared.
    const qint64 pos = insertKeyedRow(*db, s("auftragdetail"), s("adt_nid"), {{s("adt_naufid"), auf}, {s("adt_mlogi"), s("logikal\\A1P2.blb")}});
    db::DataSession session(*db);

    // Each case wraps one caller in a function that returns true for success. The lambdas capture
    // session and pos by reference, so both have to outlive the loop.
    struct Fall {
        const char* name;
        std::function<bool()> aufruf;
    } faelle[] = {
        {"kalkulation_logi", [&] { return articles::costing::kalkulation_logi(session, pos); }},
        {"logi_listen", [&] { return nav::openEntryForm({s("logi_listen"), {pos, 1.0}, true}); }},
        {"the toolbar's login", [&] {
             // The subsystem call needs somewhere to put its answer; the test judges the return
             // value and the message alone.
             QVariantMap antwort;
             return nav::runSubsystem(s("logikal"), {{s("aktion"), s("login")}}, antwort);
         }},
        {"the settings page's reports", [&] { return !exchange::cad::reportsAktualisieren(session).isEmpty(); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The message service keeps collecting over all cases. Remembering the count lets
        // mid(vorher) cut out what this one call said, so a missing message fails as surely as a
        // doubled one.
        const qsizetype vorher = messages.shownTexts().size();
        EXPECT_FALSE(f.aufruf());
        EXPECT_EQ(messages.shownTexts().mid(vorher), QStringList{nichtRegistriert});
    }
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM reports_logikal")).toInt(), 0);
    EXPECT_EQ(db->scalar(s("SELECT adt_mlogi FROM auftragdetail WHERE adt_nid = ?"), {pos}).toString(), s("logikal\\A1P2.blb"));

    // The project information stored earlier is still handed on by its name.
    QDir(home.path()).mkpath(s("logikal"));
    // The name is built from the order's id: order 7 would give logikal/A7.info in the home
    // folder.
    QFile info(home.filePath(s("logikal/A%1.info").arg(auf)));
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.write("<PROJECT/>");
    info.close();
    // What is handed on is the file's full path, not its content, so the stub text written above
    // is enough.
    EXPECT_EQ(articles::costing::konstruktionsprogramm()->projektinfo(auf), info.fileName());
}

TEST_P(LogikalCallers, TheTreesInfoButtonShowsTheLinesConstructionData) {
    frame::ScriptedMessageService messages;
    // Stored before the form opens, so the article form and its pages are built with the setting
    // in place.
    ASSERT_TRUE(frame::saveglobsetting(s("Stueck_baum"), s("1")));
    const qint64 fenster = insertKeyedRow(*db, s("artikel"), s("art_nid"), {{s("art_nnr"), s("F-1")}, {s("art_nfert"), 1}});
    const qint64 profil = insertKeyedRow(*db, s("artikel"), s("art_nid"), {{s("art_nnr"), s("P600")}, {s("art_ckbez"), s("Blendrahmen")}});
    // A line joins two articles: stu_nartid is the article that is made, stu_nuartid the part that
    // goes into it. Here the window F-1 takes two of the profile P600.
    const qint64 zeile = insertKeyedRow(*db, s("stueckliste"), s("stu_nid"),
                                        {{s("stu_nartid"), fenster}, {s("stu_nuartid"), profil}, {s("stu_nmenge"), 2}, {s("stu_cpos"), s("001")}});
    // The construction data hangs on the line by stl_nstuid, not on the article. 45, 90 and 3
    // differ from each other, so a mix-up of left, right and notch would show in the list compared
    // below.
    insertKeyedRow(*db, s("stueckliste_logikal"), s("stl_nid"),
                   {{s("stl_nstuid"), zeile}, {s("stl_ncutl1"), 45}, {s("stl_ncutl2"), 0}, {s("stl_ncutr1"), 90}, {s("stl_ncutr2"), 0}, {s("stl_nnotchl"), 3},
                    {s("stl_nnotchr"), 0}, {s("stl_larched"), false}});
    ASSERT_TRUE(nav::openEntryForm({s("artikel"), {fenster}, false, false})) << messages.shownTexts().join(u'|').toStdString();
    auto* form = offen<articles::ArtikelForm>();
    ASSERT_TRUE(form);
    // The page is brought up first; the tree is then searched for among its children.
    ASSERT_TRUE(form->seiten->zeigen(s("Stückliste")));
    auto* baum = form->seiten->findChild<articles::bom::StuecklistenBaum*>();
    ASSERT_TRUE(baum);
    // The button works on the clicked node, so the line has to be chosen before the button is
    // pressed.
    baum->knotenGeklickt(0);
    QStringList gezeigt;
    // The first function opens the dialog and the second runs while it is open. All texts are read
    // in there, because the dialog need not exist any more once the call returns.
    EXPECT_TRUE(modalGesehen<exchange::forms::LogikalZusatzForm>([&] { baum->logikalKnopf->click(); },
                                                                 [&](exchange::forms::LogikalZusatzForm& z) {
                                                                     gezeigt << z.findChild<QLabel*>(s("lbZeile"))->text();
                                                                     // Walks the form's rows from top to bottom, so the
                                                                     // list checks the order of the fields as well as
                                                                     // their values. Each row's field has to be a QLabel
                                                                     // for the cast to succeed.
                                                                     for (int i = 0; i < z.felder->rowCount(); ++i)
                                                                         gezeigt << qobject_cast<QLabel*>(z.felder->itemAt(i, QFormLayout::FieldRole)->widget())->text();
                                                                     z.schliessen->click();
                                                                 }))
        << messages.shownTexts().join(u'|').toStdString();
    // The heading joins position, number and name of the part. Numbers appear with a decimal comma
    // and two places, so 45 becomes "45,00", and the false stl_larched becomes "Nein".
    EXPECT_EQ(gezeigt, (QStringList{s("001  P600 Blendrahmen"), s("45,00"), s("0,00"), s("90,00"), s("0,00"), s("3,00"), s("0,00"), s("Nein")}));
    alleSchliessen<articles::ArtikelForm>();
}

// The stand-in for mdbtools reads the fixture's article export in the program folder.
class LogikalRueckuebernahme : public ProgramTenant {
protected:
    // The base class comes first because it provides the home folder that the export is copied
    // into.
    void SetUp() override {
        ProgramTenant::SetUp();
        const QString fixtures = s(MIVO_SOURCE_DIR) + s("/tests/exchange/cad/fixtures");
        pfad = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(fixtures + s("/mdbtools:")) + pfad);
        const QString von = fixtures + s("/logikal/articles.mdb"), nach = home.filePath(s("articles.mdb"));
        QFile::copy(von, nach);
        // The export is a file plus a folder of the same name with ".d" added. mkpath on "."
        // creates that folder itself, which QFile::copy would not do.
        QDir(nach + s(".d")).mkpath(s("."));
        for (const QString& t : QDir(von + s(".d")).entryList(QDir::Files))
            QFile::copy(von + s(".d/") + t, nach + s(".d/") + t);
        // Opening a file for writing does not create its folder, and the test puts its files in
        // this one.
        QDir(home.path()).mkpath(s("logikal"));
    }
    void TearDown() override {
        qputenv("PATH", pfad);
        ProgramTenant::TearDown();
    }
    QByteArray pfad;
};

TEST_P(LogikalRueckuebernahme, TheEditorsTakeBackImportsTheExportBesideTheDataFile) {
    frame::ScriptedMessageService messages;
    articles::costing::Konstruktionsprogramm* k = articles::costing::konstruktionsprogramm();
    ASSERT_TRUE(k);
    const qint64 auf = insertKeyedRow(*db, s("auftrag"), s("auf_nid"), {{s("auf_nstatus"), 11}, {s("auf_cfaufnr"), s("A-1")}});
    const qint64 kalk = insertKeyedRow(*db, s("artikel"), s("art_nid"), {{s("art_nfert"), 4}});
    const qint64 pos = insertKeyedRow(*db, s("auftragdetail"), s("adt_nid"), {{s("adt_naufid"), auf}, {s("adt_nartid"), kalk}});
    // Article and position point at each other. Neither id is known before its row exists, so the
    // article is inserted first and gets its link back afterwards.
    db->exec(s("UPDATE artikel SET art_nadtid = ? WHERE art_nid = ?"), {pos, kalk});
    const QString mdb = home.filePath(s("logikal/A%1P%2.mdb").arg(auf).arg(pos));
    // The temporary QFile creates an empty file and closes it at the end of the statement; the
    // cases need its name, not its content.
    QFile(mdb).open(QIODevice::WriteOnly);
    // Rows marked as deleted do not count. The engines write a false value differently, so the
    // literal comes from the database object.
    const auto zeilen = [&] { return db->scalar(s("SELECT COUNT(*) FROM stueckliste WHERE stu_nartid = ? AND row_deleted = %1").arg(db->falseLiteral()), {kalk}).toInt(); };
    const QString xml = home.filePath(s("logikal/A%1P%2.xml").arg(auf).arg(pos));
    const struct {
        const char* name;
        bool kalkuliert, export_;
        int zeilen;
        QStringList meldungen;
    } faelle[] = {
        {"no export beside the data file", true, false, 0,
         {s("Zur Positionsdatei \"A%1P%2.mdb\" gibt es keinen Positionsexport des Konstruktionsprogramms.\nEs wurde nichts importiert.").arg(auf).arg(pos)}},
        {"after the costing (logikalimport_3)", true, true, 2, {s("Wollen sie Lagerteile setzen?")}},
        {"without costing (logikalimport_2)", false, true, 2, {}},
    };
    // The cases share one position and one article and build on each other: the first has to run
    // while there are no lines yet. The third again expects 2 lines and not 4, so a repeated
    // import replaces the earlier lines.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Every case starts without an export, so a file from the round before cannot hide the
        // missing one.
        QFile::remove(xml);
        if (f.export_) {
            QFile x(xml);
            ASSERT_TRUE(x.open(QIODevice::WriteOnly));
            // Two fittings, B100 and K12, make the two lines expected; the empty groups add none.
            // The price of 99 is the value looked for after the loop.
            x.write("<Export><Position><Profiles/><Fittings><F Number=\"B100\" Name=\"Griff\" Qty=\"2\"/><F Number=\"K12\" Name=\"Kappe\" Qty=\"1\"/>"
                    "</Fittings><Accessories/><Glasses/><Calculation Price=\"99\"/></Position></Export>");
        }
        // The answer is laid ready before the call, since the question about the stock parts comes
        // up in the middle of the import after costing.
        messages.answerMessage(frame::ResultNo);
        const qsizetype vorher = messages.shownTexts().size();
        k->stuecklisteUebernehmen(f.kalkuliert, pos, kalk, mdb);
        EXPECT_EQ(zeilen(), f.zeilen);
        EXPECT_EQ(messages.shownTexts().mid(vorher), f.meldungen);
    }
    // The export's price has arrived in the position's adt_nvk.
    EXPECT_EQ(db->scalar(s("SELECT adt_nvk FROM auftragdetail WHERE adt_nid = ?"), {pos}).toDouble(), 99.0);
}

INSTANTIATE_TEST_SUITE_P(Engines, LogikalRueckuebernahme, ::testing::ValuesIn(engines()), EngineParamName());

INSTANTIATE_TEST_SUITE_P(Engines, LogikalCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
