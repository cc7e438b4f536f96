// The embedded mail merge: the preview walks the records, fields go into the working copy,
// the template is saved where the user says, and the runs file the letters.
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/procs/WordProcessorHooks.h"
#include "office/documents/SerienbriefAblage.h"
#include "office/documents/SeriendruckHelfer.h"
#include "office/documents/Seriendruckvorlage.h"
#include "office/forms/SerbriefForm.h"
#include "office/forms/SerbriefStart.h"
#include "output/Services.h"
#include "tests/office/AufgabenTenant.h"
#include "tests/office/Bildschirmfoto.h"
#include "tests/office/documents/SerienbriefVorlagen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace mivo::office::forms {
namespace {

// Drives the embedded mail merge form and its start routine against a task database, with
// printers, fax, file choosers and message answers replaced by scripted ones. SetUp lays out a
// template, a working copy of it and three address records; the tests then click or call the form
// and check widgets, files and rows in aufgaben. The replaced hooks sit in the global
// serienbriefdienste(), so SetUp keeps the former set and TearDown puts it back. Answers must be
// queued before the click that asks for them, in the order of the questions.
QString s(const char* t) { return QString::fromUtf8(t); }

// Registers itself as the global fax transport for as long as the object lives and fails each
// send. It has to exist before the form is built, because the tests expect the fax button to show
// only with a transport set.
struct KeinFax : output::FaxTransport {
    KeinFax() { output::setFaxTransport(this); }
    ~KeinFax() override { output::setFaxTransport(nullptr); }
    bool send(const QString&, const QString&, QString& fehler) override {
        fehler = s("besetzt");
        return false;
    }
};

class SerbriefFormTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        tenant = &test::AufgabenTenant::forEngine(GetParam());
        kontext = std::make_unique<test::AufgabenKontext>(tenant->db(), 3);
        // Template and working copy are separate files in the temporary folder, so a test can tell
        // an edit of the copy from a saved template.
        vorlage = test::standardvorlage(dir.path(), documents::Vorlagenart::Docx);
        kopie = dir.filePath(s("k1x2y3z4.docx"));
        QFile::copy(vorlage, kopie);
        // The ids 31 to 33 come back later in the attachment names, for example ADR32. The keys of
        // these maps are also what the field menu offers, and the \r parts the lines of an
        // address.
        for (int id : {31, 32, 33})
            daten << QVariantMap{{s("interne_id"), id},
                                 {s("such"), s("KUNDE%1").arg(id)},
                                 {s("fax"), s("0711 %1").arg(id)},
                                 {s("Briefanrede"), s("Guten Tag %1").arg(id)},
                                 {s("Anschrift"), s("Kunde %1\rWeg %1\r70000 Stuttgart").arg(id)}};
        // The copy is taken before the helpers are registered; the other way round, TearDown would
        // restore the set with the helpers already in it.
        alt = documents::serienbriefdienste();
        documents::registerSeriendruckHelfer();
    }
    void TearDown() override {
        documents::serienbriefdienste() = alt;
        frame::setWordProcessorHelpers(nullptr);
    }
    ui::FormSetup setup() {
        ui::FormSetup f;
        f.database = &tenant->db();
        f.formName = s("serbrief");
        return f;
    }
    // The last value is the user number. It matches the one given to the context in SetUp, and the
    // print test looks for it in auf_nuser.
    SerbriefAufruf aufruf() { return {daten, vorlage, kopie, dir.path(), 3}; }

    test::AufgabenTenant* tenant = nullptr;
    std::unique_ptr<test::AufgabenKontext> kontext;
    QTemporaryDir dir;
    QString vorlage, kopie;
    QList<QVariantMap> daten;
    documents::Serienbriefdienste alt;
};

TEST_P(SerbriefFormTest, ThePreviewWalksTheRecordsAndFieldsGoIntoTheWorkingCopy) {
    frame::ScriptedMessageService m;
    SerbriefForm f(setup(), aufruf());
    ASSERT_TRUE(f.geoeffnet()) << m.shownTexts().join(u'|').toStdString();
    EXPECT_FALSE(f.fax->isVisibleTo(&f)) << "no fax transport set up";
    EXPECT_FALSE(f.meldung->isVisibleTo(&f)) << f.meldung->text().toStdString();
    // Each row names a step and the state expected after it, building on the row before. The null
    // step checks the form as opened. The second weiter reaches record 3 and the third must stay
    // there, and feldcodes switches to record 0, from which only forward is possible.
    const struct {
        void (SerbriefForm::*schritt)();
        int satz;
        const char* zaehler;
        bool vor, zurueck;
    } schritte[] = {{nullptr, 1, "1/3", true, false},
                    {&SerbriefForm::weiter, 2, "2/3", true, true},
                    {&SerbriefForm::weiter, 3, "3/3", false, true},
                    {&SerbriefForm::weiter, 3, "3/3", false, true},
                    {&SerbriefForm::zurueck, 2, "2/3", true, true},
                    {&SerbriefForm::feldcodes, 0, "0/3", true, false}};
    for (const auto& sch : schritte) {
        if (sch.schritt)
            (f.*sch.schritt)();
        SCOPED_TRACE(sch.zaehler);
        EXPECT_EQ(f.satz(), sch.satz);
        EXPECT_EQ(f.zaehler->text(), s(sch.zaehler));
        EXPECT_EQ(f.zaehler->isVisibleTo(&f), sch.satz > 0) << "no counter while the field codes show";
        EXPECT_EQ(f.vor->isEnabled(), sch.vor);
        EXPECT_EQ(f.zurueckKnopf->isEnabled(), sch.zurueck);
    }
    QStringList menue;
    for (QAction* a : f.feldMenue->actions())
        menue << a->text();
    // The menu lists all the keys of a record in sorted order, so the last entry triggered below
    // is "such".
    EXPECT_EQ(menue, (QStringList{s("Anschrift"), s("Briefanrede"), s("fax"), s("interne_id"), s("such")}));
    f.feldMenue->actions().last()->trigger();
    QString fehler;
    // The insertion is written to the working copy at once: its two fields become three, with
    // "such" at the end. A failed read gives an empty list here and so fails the comparison.
    EXPECT_EQ(documents::seriendruckfelder(*documents::vorlageLesen(kopie, fehler), fehler).value_or(QStringList{}),
              (QStringList{s("Briefanrede"), s("Anschrift"), s("such")}));
    EXPECT_EQ(documents::seriendruckfelder(*documents::vorlageLesen(vorlage, fehler), fehler).value_or(QStringList{}).size(), 2)
        << "the template changes only when saved";

    const QString neu = dir.filePath(s("neue_vorlage.docx"));
    // An empty path stands for a cancelled file dialog: saving reports false and the form keeps
    // its template path.
    f.speichernWaehlen = [](const QString&) { return QString(); };
    EXPECT_FALSE(f.vorlageSpeichern());
    EXPECT_EQ(f.aufruf().vorlage, vorlage);
    // The dialog is offered the current template path. The path it returns becomes the form's
    // template, and the file written there carries the third field.
    f.speichernWaehlen = [&](const QString& vorschlag) {
        EXPECT_EQ(vorschlag, vorlage);
        return neu;
    };
    ASSERT_TRUE(f.vorlageSpeichern());
    EXPECT_EQ(f.aufruf().vorlage, neu);
    EXPECT_EQ(documents::seriendruckfelder(*documents::vorlageLesen(neu, fehler), fehler).value_or(QStringList{}).size(), 3);
    EXPECT_TRUE(m.problems().isEmpty()) << m.problems().join(u'|').toStdString();
}

TEST_P(SerbriefFormTest, RunsFileTheLettersAndTheCloseBoxRemovesTheWorkingCopy) {
    KeinFax faxe;
    QStringList gedruckt;
    // The first value marks the dialog as cancelled, yet its "Info" must still end up in the
    // subject "Schreiben: Info" checked further down.
    documents::serienbriefdienste().wiedervorlage = [](const WiedervorlageFrage&) {
        return WiedervorlageAntwort{true, false, QDateTime::currentDateTime(), s("Info"), 0};
    };
    {
        // The block ends the first form and its message service before the print run starts, so
        // the later checks of shown texts begin with an empty list.
        frame::ScriptedMessageService m;
        SerbriefForm f(setup(), aufruf());
        ASSERT_TRUE(f.geoeffnet());
        EXPECT_TRUE(f.fax->isVisibleTo(&f));
        m.answerMessage(frame::ResultYes);  // fax?
        m.answerMessage(frame::ResultNo);   // last contact
        f.fax->click();
        EXPECT_TRUE(m.shownTexts().join(u'|').contains(s("Nicht abgelegt:"))) << m.shownTexts().join(u'|').toStdString();
        // This count has no filter, so it has to come before the print run, which adds rows to the
        // same table.
        EXPECT_EQ(tenant->count(s("aufgaben")), 0) << "a fax that did not go out is not filed";
    }
    frame::ScriptedMessageService m;
    SerbriefForm f(setup(), aufruf());
    QStringList drucker;
    // Set after the form was built, so the run has to look the hook up when the button is clicked.
    // It records document and printer and reports success. It refers to locals of this test, and
    // TearDown replaces it before another test can run.
    documents::serienbriefdienste().drucken = [&](const QString& d, const QString& auf, QString&) {
        gedruckt << d;
        drucker << auf;
        return true;
    };
    // An empty optional stands for a cancelled printer dialog. No answers are queued yet, and the
    // empty list of texts shows that the printer is chosen before any question is asked.
    documents::serienbriefdienste().druckerWaehlen = [] { return std::optional<QString>(); };
    f.druck->click();
    EXPECT_TRUE(gedruckt.isEmpty()) << "a cancelled printer choice prints and files nothing";
    EXPECT_TRUE(m.shownTexts().isEmpty()) << m.shownTexts().join(u'|').toStdString();
    documents::serienbriefdienste().druckerWaehlen = [] { return std::optional<QString>(s("Buero")); };
    m.answerMessage(frame::ResultNo);  // last contact
    m.answerMessage(frame::ResultNo);  // material
    f.druck->click();
    // One document is printed for each of the three records, and the printer chosen once serves
    // them all.
    EXPECT_EQ(gedruckt.size(), 3) << m.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(drucker, QStringList(3, s("Buero")));
    EXPECT_EQ(tenant->count(s("aufgaben"), s("auf_cbetreff = ? AND auf_nuser = 3"), {s("Schreiben: Info")}), 3)
        << "a cancelled dialog's values still count";
    EXPECT_TRUE(QFile::exists(kopie)) << "the buttons leave the working copy";

    // A further form over the same working copy, closed through its window instead of a button.
    // This is the path that deletes the file, so it has to come last.
    SerbriefForm zu(setup(), aufruf());
    zu.show();
    zu.close();
    EXPECT_FALSE(QFile::exists(kopie));
}

// Presses "Abbrechen" of the embedded form once it is shown modally.
void abbrechenWennOffen() {
    // Showing the form modally blocks the caller, so the click has to come from a timer started
    // beforehand. As long as the active modal window is missing or of another type, the check is
    // repeated after another 50 ms.
    QTimer::singleShot(50, [] {
        if (auto* f = qobject_cast<SerbriefForm*>(QApplication::activeModalWidget()))
            f->abbruch->click();
        else
            abbrechenWennOffen();
    });
}

SerbriefBearbeitung* bearbeitungsfenster() {
    // The visibility test passes over a window that was closed but is still waiting for its
    // deletion.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<SerbriefBearbeitung*>(w); b && b->isVisible())
            return b;
    return nullptr;
}

TEST_P(SerbriefFormTest, TheStartHandsOverToTheDesktopOrShowsTheFormInside) {
    frame::AppContext& app = frame::appContext();
    // Both folders point into the temporary directory: letters are filed below documentsRoot,
    // while the working copy and the data file go to ctempdir, which is created first.
    app.paths.documentsRoot = dir.path();
    app.paths.ctempdir = dir.filePath(s("tmp"));
    QDir().mkpath(app.paths.ctempdir);
    QStringList uebergeben, startordner;
    SerbriefStartDienste dienste;
    dienste.vorlageWaehlen = [&](const QString& ordner) {
        startordner << ordner;
        return vorlage;
    };
    dienste.oeffnen = [&](const QString& datei, QString&) {
        uebergeben << datei;
        return true;
    };
    {
        frame::ScriptedMessageService m;
        // A copy of the services with just the chooser replaced, so a cancelled choice leaves no
        // entry in startordner.
        SerbriefStartDienste abbruch = dienste;
        abbruch.vorlageWaehlen = [](const QString&) { return QString(); };
        EXPECT_FALSE(serbriefOeffnen(setup(), daten, abbruch));
        EXPECT_FALSE(serbriefOeffnen(setup(), {}, dienste));
        // Exactly one text: the missing addresses are reported, the cancelled template choice is
        // silent.
        EXPECT_EQ(m.shownTexts(), QStringList{s("Keine Adressen mit Serienbriefhaken")});
        EXPECT_TRUE(uebergeben.isEmpty());
    }
    // The entry stems from the call without addresses, which shows that the template is asked for
    // before the records are checked.
    EXPECT_EQ(startordner.last(), QDir(dir.path()).filePath(s("serienbriefe")));

    // Desktop mode: the working copy goes to the office program; the form never shows.
    documents::serienbriefdienste().wiedervorlage = [](const WiedervorlageFrage& f) {
        return WiedervorlageAntwort{false, false, f.tnotify.value_or(QDateTime::currentDateTime()), s("Einladung"), 0};
    };
    frame::ScriptedMessageService m;
    // False even though the hand-over succeeds; true is what the embedded form returns at the end
    // of this test.
    EXPECT_FALSE(serbriefOeffnen(setup(), daten, dienste));
    ASSERT_EQ(uebergeben.size(), 1);
    const QFileInfo kopie(uebergeben.first());
    EXPECT_EQ(kopie.absolutePath(), QDir(app.paths.ctempdir).absolutePath());
    EXPECT_EQ(kopie.completeBaseName().size(), 8);
    EXPECT_EQ(kopie.suffix(), s("docx"));
    EXPECT_TRUE(QFileInfo::exists(QDir(app.paths.ctempdir).filePath(s("serbrief.xlsx"))));
    // The pointer turns null when the window is deleted, which is what the check after the click
    // relies on.
    QPointer<SerbriefBearbeitung> fenster = bearbeitungsfenster();
    ASSERT_TRUE(fenster);
    m.answerMessage(frame::ResultYes);  // last contact
    m.answerMessage(frame::ResultNo);   // material
    fenster->fertig->click();
    // No event loop runs in the test body, so the deferred deletion has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(fenster) << "the window closes after filing";
    // Filing yields one task per address, each with its own letter: for 31 the attachment must
    // contain ADR31.
    for (int id : {31, 32, 33})
        EXPECT_EQ(tenant->count(s("aufgaben"), s("auf_nadrid = ? AND auf_cbetreff = ? AND auf_manhang LIKE ?"),
                                {id, s("Schreiben: Einladung"), s("%ADR") + QString::number(id) + s("%")}),
                  1)
            << m.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(QDir(dir.filePath(s("Anschreiben/ADR32"))).entryList(QDir::Files).size(), 1);

    // No office program to hand over to: told, nothing filed later.
    SerbriefStartDienste ohne = dienste;
    ohne.oeffnen = [](const QString&, QString& fehler) {
        fehler = s("kein Programm");
        return false;
    };
    frame::ScriptedMessageService nichts;
    EXPECT_FALSE(serbriefOeffnen(setup(), daten, ohne));
    EXPECT_TRUE(nichts.shownTexts().join(u'|').contains(s("Ein Ablegen der einzelnen Serienbriefe"))) << nichts.shownTexts().join(u'|').toStdString();
    EXPECT_FALSE(bearbeitungsfenster());

    // Embedded mode by the workstation setting: the form opens modally over the same rows.
    frame::savesetting(s("iexplore2"), s("1"));
    abbrechenWennOffen();
    EXPECT_TRUE(serbriefOeffnen(setup(), daten, dienste));
    // Still the one file from the desktop run; the failed attempt used its own oeffnen, which
    // records nothing.
    EXPECT_EQ(uebergeben.size(), 1) << "nothing handed to the office program";
}

TEST_P(SerbriefFormTest, Bildschirmfoto) {
    if (!test::bildschirmfotosAn() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "MIVO_SHOT_DIR not set";
    // With a transport set, the fax button appears in the picture too.
    KeinFax faxe;
    SerbriefForm f(setup(), aufruf());
    f.resize(1200, 900);
    EXPECT_TRUE(test::bildschirmfoto(f, s("serbrief")));
}

INSTANTIATE_TEST_SUITE_P(Engines, SerbriefFormTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::office::forms
