// The pages "Nachkalkulation", "Kalkulationen", "Aktivitäten" and "Dokumente" on screen over a
// loaded project: what they show, their buttons, the folder and the scanner.
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "office/forms/ProjektAktivitaetenSeite.h"
#include "office/forms/ProjektDokumenteSeite.h"
#include "office/forms/ProjektForm.h"
#include "office/forms/ProjektKalkulationenSeite.h"
#include "office/forms/ProjektNachkalkSeite.h"
#include "sales/outside/Scanner.h"
#include "sales/outside/forms/Ordneransicht.h"
#include "tests/office/Bildschirmfoto.h"
#include "tests/output/RecordingServices.h"
#include "ui/base/BaseButton.h"
#include "tests/office/projects/ProjektSeitenTenant.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QStandardPaths>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

using namespace mivo;
namespace pj = mivo::office::projects;
namespace of = mivo::office::forms;
using sales::outside::forms::Ordneransicht;

namespace mivo::test {
namespace {

// Fixture that runs each TEST_P below once for each database engine. Apart from the test over the
// whole ProjektForm, the tests build a page straight over an opened project, fill it with
// aktivieren() and then read or press its widgets.
class Seiten : public ProjektSeitenTenant {
protected:
    // The file chooser and the tick list are static hooks, and the tests give them lambdas that
    // capture local variables by reference. They are emptied here so that a later test cannot call
    // into a stack frame that is gone.
    void TearDown() override {
        Ordneransicht::setDateiwahl({});
        of::ProjektKalkulationenSeite::setAnkreuzliste({});
        ProjektSeitenTenant::TearDown();
    }
    // The number 2024-017 matters beyond the order row: the documents page names the project's
    // folder after it, and the folder checks below rely on that.
    qint64 projektMitNummer() { return beleg(777, {{k("auf_cfaufnr"), k("2024-017")}, {k("auf_cbetreff"), k("Halle Süd")}}); }
    // Only a path inside the temporary folder. It is not created here, so a test can see whether
    // the page makes it.
    QString wurzel() { return folder.filePath(k("ablage")); }
};

// Follows one calculation of three rows from loading, through striking out a row, to a second
// revision. The checks build on each other, so their order must stay.
TEST_P(Seiten, KalkulationenShowsTheRevisionStrikesUnselectedRowsAndOpensANewRevision) {
    const qint64 p = projektMitNummer();
    // Only the first entry names std::tuple. That fixes the element type of the list, and the bare
    // braces after it are converted to the same type.
    for (const auto& [nr, text, vk] : {std::tuple{"2024-017/001", "Stahlbau Halle", 12500.0}, {"2024-017/002", "Dachdeckung", 8420.5},
                                       {"2024-017/003", "Montage vor Ort", 3150.0}})
        position(p, {{k("adt_npos"), k(nr)}, {k("adt_cprodukt"), k(text)}, {k("adt_nvk"), vk}, {k("adt_nrev"), 0}});
    pj::Projekt& projekt = oeffnen(p);
    of::ProjektKalkulationenSeite seite(projekt, nullptr);
    seite.resize(900, 420);
    seite.aktivieren();
    ASSERT_EQ(seite.grid->rowCount(), 3);
    EXPECT_EQ(seite.grid->item(1, 2)->text(), k("Dachdeckung"));
    EXPECT_EQ(seite.grid->item(1, 3)->text(), k("8420,50"));
    // 12500.00 + 8420.50 + 3150.00 = 24070.50. On screen the amounts carry a decimal comma but no
    // thousands separator, unlike in the print preview further down.
    EXPECT_EQ(seite.summe->text(), k("24070,50"));
    EXPECT_EQ(seite.revisionen->count(), 1);
    EXPECT_EQ(seite.revisionen->tabText(0), k("aktuelle Kalkulation"));

    // Qt signals are public, so the click is emitted directly with row and column and no mouse
    // event is needed. Row 2 is the third one, "Montage vor Ort".
    seite.grid->cellClicked(2, 4);
    EXPECT_TRUE(seite.grid->item(2, 2)->font().strikeOut());
    // The struck row stays in the grid but leaves the sum: 24070.50 - 3150.00 = 20920.50.
    EXPECT_EQ(seite.summe->text(), k("20920,50"));
    if (bildschirmfotosAn())
        bildschirmfoto(seite, k("projekt_kalkulationen"));

    // Starts at -1 so that a hook that was not called can be told from one that was offered no
    // rows.
    int angeboten = -1;
    // Takes the place of the tick dialog, which would otherwise wait for a user. It reads the
    // number of offered rows from the session's cursor while the page is still inside the click.
    of::ProjektKalkulationenSeite::setAnkreuzliste([&](db::DataSession& s, const QString&) {
        angeboten = s.cursor(k("curloeschen"))->rowCount();
        return false;  // OK with every row ticked
    });
    seite.neueRevision->click();
    // All three rows are offered, the struck one included.
    EXPECT_EQ(angeboten, 3);
    EXPECT_EQ(seite.revisionen->count(), 2);
    EXPECT_EQ(seite.revisionen->tabText(1), k("Version B"));
    // The new revision is not only added as a second tab but also selected, so the grid checks
    // after this read version B and not the former calculation.
    EXPECT_EQ(seite.revisionen->currentIndex(), 1);
    EXPECT_EQ(seite.grid->rowCount(), 3);
    EXPECT_EQ(seite.grid->item(0, 1)->text(), k("B"));
}

// Starts with a project without positions, bookings or sub-projects, then adds a sub-project and
// an amount to see what changes on the same page.
TEST_P(Seiten, NachkalkulationHidesTheSubProjectBoxWithoutThemAndShowsNoBaseAsDashes) {
    const qint64 p = projektMitNummer();
    pj::Projekt& projekt = oeffnen(p);
    of::ProjektNachkalkSeite seite(projekt, nullptr);
    // isVisible() is true only when the widget and its parents are shown. Without this call the
    // check for the visible box further down could not succeed.
    seite.show();
    seite.aktivieren();
    EXPECT_FALSE(seite.ohneUnterprojekte->isVisible());
    // With nothing calculated there is no base to divide by, so the percentage shows dashes, while
    // a plain sum without rows shows 0,00.
    EXPECT_EQ(seite.feld(k("ist:Prozent"))->text(), k("--"));
    EXPECT_EQ(seite.feld(k("Summe der Rechnungsbeträge"))->text(), k("0,00"));
    EXPECT_FALSE(seite.kalkLohn->isChecked());
    EXPECT_FALSE(seite.stundenlohn->isChecked());

    // An order whose auf_nprojekt holds this project's id counts as its sub-project. The page
    // learns of it only through the next aktivieren().
    beleg(777, {{k("auf_nprojekt"), p}});
    seite.aktivieren();
    EXPECT_TRUE(seite.ohneUnterprojekte->isVisible());
    seite.feld(k("Erlös"))->setText(k("1500,00"));
    // setText() does not emit editingFinished; Qt does that on Return or when the focus leaves. It
    // is emitted by hand here because the page takes the amount over on this signal.
    seite.feld(k("Erlös"))->editingFinished();
    // Nothing stands against the proceeds yet, so the difference equals the whole 1500,00.
    EXPECT_EQ(seite.feld(k("soll:Differenz"))->text(), k("1500,00"));
    EXPECT_EQ(projekt.auftrag().value(k("auf_nwert")).toDecimal(), dez("1500"));
    // Bad input is told and the stored value shown again.
    for (const auto& [eingabe, meldung] : {std::pair{"zwölf", "Der Erlös „zwölf“ ist keine Zahl."},
                                           {"123456789", "Der Erlös 123456789.00 ist zu groß."}}) {
        // The first input cannot be read as a number. The second can, but is larger than allowed,
        // so its message repeats it in the parsed form 123456789.00.
        seite.feld(k("Erlös"))->setText(k(eingabe));
        seite.feld(k("Erlös"))->editingFinished();
        EXPECT_EQ(messages.shown().back().text, k(meldung));
        EXPECT_EQ(seite.feld(k("Erlös"))->text(), k("1500,00"));
    }
    // Checks the project's own record as well, since the field could show 1500,00 again while a
    // bad value had already reached the data.
    EXPECT_EQ(projekt.auftrag().value(k("auf_nwert")).toDecimal(), dez("1500"));
}

TEST_P(Seiten, DruckenPreviewsThePostCostingAndTheCalculationsWithTheirLayouts) {
    // This is the only test here that prints, and the only one that points the default path at the
    // source tree.
    context.context().paths.cdefpath = k(MIVO_SOURCE_ROOT);
    // The rate of 40 and the booking of 2 below give the 80,00 expected in the preview. The same
    // person is entered as the order's auf_nbearb and appears there as "Projektleiter: Huber".
    const qint64 huber = person("Huber", {{k("per_nkalk"), 40}, {k("per_cvorname"), k("Anna")}});
    const qint64 montage = insert("stugrp", {{k("grp_cbez"), k("Montage")}, {k("grp_nart"), 1}});
    const qint64 p = beleg(777, {{k("auf_cfaufnr"), k("2024-017")}, {k("auf_nnkstatus"), 1}, {k("auf_nbearb"), huber}});
    buchung(huber, p, 2, {{k("ist_ngrpid"), montage}});
    position(p, {{k("adt_npos"), k("2024-017/001")}, {k("adt_cprodukt"), k("Dachdeckung")}, {k("adt_nvk"), 8420.5}, {k("adt_nrev"), 0}});
    pj::Projekt& projekt = oeffnen(p);
    // Handed to nobody, so it takes effect by being constructed. It has to exist before the first
    // click on a print button.
    RecordingOutputs outputs;

    of::ProjektNachkalkSeite nachkalk(projekt, nullptr);
    nachkalk.aktivieren();
    nachkalk.drucken->click();
    // Stops the test before previews[0] is read from an empty list, and prints the messages shown
    // so that a refused print explains itself.
    ASSERT_EQ(outputs.previews.size(), 1u) << messages.shownTexts().join(k("\n")).toStdString();
    // The quotation marks are part of the searched text, so a value must match as a whole: a bare
    // 2,00 would also be found within 12,00.
    for (const char* text : {"\"Nachkalkulation\"", "\"Projektleiter: Huber\"", "\"Montage\"", "\"Anna\"", "\"2,00\"", "\"80,00\""})
        EXPECT_TRUE(outputs.previews[0].contains(k(text))) << text << "\n" << outputs.previews[0].toStdString();

    of::ProjektKalkulationenSeite kalk(projekt, nullptr);
    kalk.aktivieren();
    kalk.drucken->click();
    // The previews are collected in order, so the second print adds to the first and is read at
    // index 1.
    ASSERT_EQ(outputs.previews.size(), 2u) << messages.shownTexts().join(k("\n")).toStdString();
    for (const char* text : {"\"Übersicht Kalkulationen\"", "\"2024-017/001\"", "\"Dachdeckung\"", "\"8.420,50\"", "\"Summe\""})
        EXPECT_TRUE(outputs.previews[1].contains(k(text))) << text << "\n" << outputs.previews[1].toStdString();
}

TEST_P(Seiten, TheProjectFormShowsThesePagesAtTheirTabs) {
    // Set before the form exists, because the documents page creates its folder beneath this path
    // as soon as its tab is shown.
    frame::saveglobsetting(k("documentpath"), wurzel());
    insert("aufgaben", {{k("auf_naufid"), projektMitNummer()}, {k("auf_ddate"), QDate(2024, 5, 2)}, {k("auf_cbetreff"), k("Aufmass")}});
    // The returned reference is not needed: oeffnen() also keeps the project in the fixture's
    // member, and that member is moved into the form below. From then on the form owns it.
    oeffnen(scalar("SELECT MAX(auf_nid) FROM auftrag").toLongLong());
    ui::FormSetup setup;
    setup.formName = k("projekt");
    of::ProjektForm form(setup, std::move(projekt));
    ASSERT_TRUE(form.geoeffnet());
    struct Fall {
        int nr;
        const char* titel;
        const char* seite;
    };
    for (const Fall& f : {Fall{6, "Aktivitäten", "ProjektAktivitaetenSeite"}, Fall{8, "Dokumente", "ProjektDokumenteSeite"},
                          Fall{9, "Nachkalkulation", "ProjektNachkalkSeite"}, Fall{10, "Kalkulationen", "ProjektKalkulationenSeite"}}) {
        SCOPED_TRACE(f.titel);
        ASSERT_NE(form.seite(f.nr), nullptr);
        // metaObject() is virtual, so it reports the real class of the page even through a pointer
        // to a base class.
        EXPECT_EQ(k(form.seite(f.nr)->metaObject()->className()), k("mivo::office::forms::") + k(f.seite));
        // The page number is not taken for a tab position, so the index is looked up from the page
        // itself.
        const int tab = form.seiten->indexOf(form.seite(f.nr));
        EXPECT_EQ(form.seiten->tabText(tab), k(f.titel));
        form.seiten->setCurrentIndex(tab);
    }
    // The test does not call aktivieren() here. The row is there because switching to the tab
    // loaded the page.
    EXPECT_EQ(dynamic_cast<of::ProjektAktivitaetenSeite*>(form.seite(6))->grid->rowCount(), 1);
    EXPECT_TRUE(QFileInfo(QDir(wurzel()).filePath(k("2024-017"))).isDir()) << "shown once: the folder is made";
}

// No row is clicked first: after loading, the button already has an entry to act on.
TEST_P(Seiten, AktivitaetenDeletesTheSelectedEntryOnlyAfterTheQuestion) {
    const qint64 p = projektMitNummer();
    insert("aufgaben", {{k("auf_naufid"), p}, {k("auf_ddate"), QDate(2024, 5, 2)}, {k("auf_ctime"), k("09:00")}, {k("auf_cbetreff"), k("Aufmass")}});
    pj::Projekt& projekt = oeffnen(p);
    of::ProjektAktivitaetenSeite seite(projekt, nullptr);
    seite.aktivieren();
    ASSERT_EQ(seite.grid->rowCount(), 1);
    EXPECT_EQ(seite.grid->item(0, 1)->text(), k("02.05.2024"));
    // The answer is queued before the click, because the question is asked and answered while
    // click() is still running. The same holds for the Yes below.
    messages.answerMessage(frame::ResultNo);
    seite.loeschen->click();
    EXPECT_EQ(seite.grid->rowCount(), 1);
    messages.answerMessage(frame::ResultYes);
    seite.loeschen->click();
    EXPECT_EQ(seite.grid->rowCount(), 0);
    // The last message is still the question, so nothing further was told after the deletion.
    EXPECT_EQ(messages.shown().back().text, k("Wirklich löschen"));
}

TEST_P(Seiten, DokumenteMakesTheFolderAndRefusesAFolderThatCannotBeMade) {
    pj::Projekt& projekt = oeffnen(projektMitNummer());
    // The root is a file: nothing can be made beneath it.
    QFile datei(folder.filePath(k("keinordner")));
    // Opening for writing creates the file; it may stay empty, since only its being there blocks
    // the path.
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    frame::saveglobsetting(k("documentpath"), folder.filePath(k("keinordner/tief")));
    of::ProjektDokumenteSeite seite(projekt, nullptr);
    seite.aktivieren();
    EXPECT_TRUE(seite.ordner()->pfad().isEmpty());
    // back() on an empty list is undefined, so the test stops here if no message came.
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_TRUE(messages.shown().back().text.startsWith(k("Der Ordner "))) << messages.shown().back().text.toStdString();
    EXPECT_TRUE(QFileInfo(folder.filePath(k("keinordner"))).isFile());

    frame::saveglobsetting(k("documentpath"), wurzel());
    // The same page recovers without being rebuilt, which shows that aktivieren() reads the
    // setting again.
    seite.aktivieren();
    const QString ordner = QDir(wurzel()).filePath(k("2024-017"));
    EXPECT_TRUE(QFileInfo(ordner).isDir());
    EXPECT_EQ(QDir::fromNativeSeparators(seite.ordner()->pfad()), ordner);

    // A file of the folder chosen again is not copied onto itself.
    QFile plan(QDir(ordner).filePath(k("plan.txt")));
    ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
    plan.write("Plan");
    plan.close();
    // Hands back a file that already lies in the folder shown, so source and target of the copy
    // are the same path.
    Ordneransicht::setDateiwahl([&](QWidget*, const QString&) { return QDir(ordner).filePath(k("plan.txt")); });
    messages.answerMessage(frame::ResultYes);  // "Datei bereits vorhanden,überschreiben ?"
    seite.ordner()->hinzufuegenKnopf()->click();
    EXPECT_EQ(messages.shown().back().text, k("Datei kann nicht auf sich selbst kopiert werden"));
    ASSERT_TRUE(plan.open(QIODevice::ReadOnly));
    // The content is compared too, because opening the target for writing would already have
    // emptied the file.
    EXPECT_EQ(plan.readAll(), QByteArray("Plan"));

    // After the way up a copy goes into the parent.
    seite.ordner()->zurueckKnopf()->click();
    EXPECT_EQ(QDir::fromNativeSeparators(seite.ordner()->pfad()), QDir::cleanPath(wurzel()));
    // The chooser still returns the file in the project folder, but the target is now the parent,
    // so the two paths differ and the copy is made.
    seite.ordner()->hinzufuegenKnopf()->click();
    EXPECT_TRUE(QFileInfo::exists(QDir(wurzel()).filePath(k("plan.txt"))));
}

TEST_P(Seiten, DokumenteOpensRenamesMovesAndReplacesFilesInTheDetailsView) {
    frame::saveglobsetting(k("documentpath"), wurzel());
    pj::Projekt& projekt = oeffnen(projektMitNummer());
    const QDir ordner(QDir(wurzel()).filePath(k("2024-017")));
    // Also creates the root and the project's folder, so the page finds them in place this time.
    ASSERT_TRUE(ordner.mkpath(k("Plaene")));
    // A fatal gtest assertion needs a function that returns void, and it leaves only this lambda,
    // not the test. The file is closed, and so written out, when f goes out of scope.
    auto schreiben = [](const QString& pfad, const QByteArray& inhalt) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    };
    schreiben(ordner.filePath(k("angebot.txt")), "alt");
    of::ProjektDokumenteSeite seite(projekt, nullptr);
    seite.aktivieren();
    Ordneransicht& ansicht = *seite.ordner();
    QFileSystemModel& modell = *ansicht.modell();
    EXPECT_EQ(ansicht.ansicht()->rootIndex(), modell.index(ordner.path()));
    EXPECT_FALSE(ansicht.ansicht()->isHeaderHidden()) << "details: name, size, type, date";
    EXPECT_EQ(modell.columnCount(), 4);

    // A file opens with its program, a folder in place.
    QString geoeffnet;
    // Keeps the test from starting a real program and records which path would have been opened.
    Ordneransicht::setDateiOeffnen([&](const QString& datei) { geoeffnet = datei; });
    ansicht.ansicht()->doubleClicked(modell.index(ordner.filePath(k("angebot.txt"))));
    EXPECT_EQ(geoeffnet, ordner.filePath(k("angebot.txt")));
    ansicht.ansicht()->doubleClicked(modell.index(ordner.filePath(k("Plaene"))));
    EXPECT_EQ(QDir::fromNativeSeparators(ansicht.pfad()), ordner.filePath(k("Plaene")));
    ansicht.zurueckKnopf()->click();
    EXPECT_EQ(QDir::fromNativeSeparators(ansicht.pfad()), ordner.path());

    // Renaming in the view renames the file; dropping it on a folder moves it there.
    const QModelIndex datei = modell.index(ordner.filePath(k("angebot.txt")));
    // QFileSystemModel is read-only unless told otherwise, and then neither the renaming nor the
    // drop below would work.
    ASSERT_TRUE(modell.flags(datei) & Qt::ItemIsEditable);
    ASSERT_TRUE(modell.setData(datei, k("angebot 2024.txt")));
    EXPECT_FALSE(QFileInfo::exists(ordner.filePath(k("angebot.txt"))));
    ASSERT_TRUE(QFileInfo::exists(ordner.filePath(k("angebot 2024.txt"))));
    QMimeData gezogen;
    gezogen.setUrls({QUrl::fromLocalFile(ordner.filePath(k("angebot 2024.txt")))});
    // The parent index names the folder dropped on. With Qt::MoveAction the source has to be gone
    // afterwards, which the next check proves.
    ASSERT_TRUE(modell.dropMimeData(&gezogen, Qt::MoveAction, -1, 0, modell.index(ordner.filePath(k("Plaene")))));
    EXPECT_FALSE(QFileInfo::exists(ordner.filePath(k("angebot 2024.txt"))));
    EXPECT_TRUE(QFileInfo::exists(ordner.filePath(k("Plaene/angebot 2024.txt"))));

    // A file of the same name is replaced only after Yes.
    QTemporaryDir anderswo;
    const QString neu = QDir(anderswo.path()).filePath(k("angebot.txt"));
    schreiben(neu, "neu");
    // Put back because the first angebot.txt was renamed and moved away above; without it there
    // would be nothing to replace.
    schreiben(ordner.filePath(k("angebot.txt")), "alt");
    Ordneransicht::setDateiwahl([&](QWidget*, const QString&) { return neu; });
    // No has to come first: it must leave "alt" in place, and after a Yes the file would already
    // hold "neu".
    for (const auto& [antwort, inhalt] : {std::pair{frame::ResultNo, "alt"}, {frame::ResultYes, "neu"}}) {
        messages.answerMessage(antwort);
        ansicht.hinzufuegenKnopf()->click();
        EXPECT_EQ(messages.shown().back().text, k("Datei bereits vorhanden,überschreiben ?"));
        QFile f(ordner.filePath(k("angebot.txt")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray(inhalt));
    }
    EXPECT_EQ(frame::getsetting(k("letzterordner")).toString(), anderswo.path()) << "the dialog opens there next time";
    // Cleared by hand, since the lambda refers to a local variable and TearDown() resets only the
    // other two hooks.
    Ordneransicht::setDateiOeffnen({});
}

TEST_P(Seiten, AScanFromTheSaneTestDeviceIsWrittenUnderTheCleanedNameInEachType) {
    if (QStandardPaths::findExecutable(k("scanimage")).isEmpty())
        GTEST_SKIP() << "SANE's scanimage is not installed";
    // SANE reads its configuration from this folder: only the test backend.
    QDir sane(folder.filePath(k("sane")));
    ASSERT_TRUE(sane.mkpath(k(".")));
    QFile dll(sane.filePath(k("dll.conf")));
    ASSERT_TRUE(dll.open(QIODevice::WriteOnly));
    dll.write("test\n");
    dll.close();
    QFile::copy(k("/etc/sane.d/test.conf"), sane.filePath(k("test.conf")));
    // A null result means the variable was not set, which differs from set but empty. The end of
    // the test uses this to restore the exact state.
    const QByteArray vorher = qgetenv("SANE_CONFIG_DIR");
    qputenv("SANE_CONFIG_DIR", sane.path().toLocal8Bit());
    sales::outside::setScanner(nullptr);

    frame::saveglobsetting(k("documentpath"), wurzel());
    pj::Projekt& projekt = oeffnen(projektMitNummer());
    of::ProjektDokumenteSeite seite(projekt, nullptr);
    seite.aktivieren();
    const QDir ordner(QDir::fromNativeSeparators(seite.ordner()->pfad()));
    struct Fall {
        int format;
        const char* datei;
        QByteArray kopf;
    };
    // The colon of the entered name becomes an underscore and the semicolon is dropped: "Aufmass:
    // Halle; Sued" gives "Aufmass_ Halle Sued". The length 4 is written out because the header
    // contains a zero byte, where a plain C string would end.
    const Fall faelle[] = {{1, "Aufmass_ Halle Sued.TIF", QByteArray("II*\0", 4)},
                           {2, "Aufmass_ Halle Sued.JPG", QByteArray("\xFF\xD8\xFF", 3)},
                           {3, "Aufmass_ Halle Sued.PDF", QByteArray("%PDF")}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        // Each click asks for the device and then for name and type, so both answers are queued
        // anew in every pass.
        messages.answerChoice({0, false});  // the first of the test devices
        messages.answerInput2({k("Aufmass: Halle; Sued"), f.format});
        seite.ordner()->scanKnopf()->click();
        QFile bild(ordner.filePath(k(f.datei)));
        ASSERT_TRUE(bild.open(QIODevice::ReadOnly));
        EXPECT_TRUE(bild.readAll().startsWith(f.kopf));
    }
    // The environment belongs to the whole process and would otherwise reach the tests that run
    // later.
    if (vorher.isNull())
        qunsetenv("SANE_CONFIG_DIR");
    else
        qputenv("SANE_CONFIG_DIR", vorher);
}

// TEST_P only describes the tests. This line turns them into real ones, one set for each engine
// the test run offers.
INSTANTIATE_TEST_SUITE_P(Engines, Seiten, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
