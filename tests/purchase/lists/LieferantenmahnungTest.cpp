// The suppliers' delivery reminders: one letter per supplier over the open positions of its
// marked documents; Yes raises every marked document, files a picture copy of its letter each
// (two of one second apart by a counter) and records its follow-up entry; No changes nothing;
// the shipped print definition runs it from the print dialog.
#include "tests/purchase/lists/ListenTenant.h"

#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "output/Druckdefinitionen.h"
#include "output/PrintContext.h"
#include "sales/print/DruckKontext.h"
#include "sales/print/Drucklauf.h"
#include "sales/print/Nachdruckdienste.h"
#include "platform/db/StoredValues.h"
#include "platform/expr/Commands.h"
#include "purchase/lists/Lieferantenmahnung.h"
#include "tests/output/RecordingServices.h"
#include "tests/platform/report/ReportTestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace mivo::test {
namespace {

namespace l = purchase::lists;

// Fixture for the reminder run: two suppliers with three orders, a session holding the list of
// marked rows, and recorders for output and follow-up entries. A test marks rows with markieren,
// queues the answer to the closing question, calls mahnen and then reads stages, copies and
// entries back from the database and the folder.
class Lieferantenmahnung : public ListenTenant {
protected:
    void SetUp() override {
        // The base setup comes first because it creates the tables and the two suppliers used
        // below.
        ListenTenant::SetUp();
        // Points the program folder into the test's own folder, so copies filed without a
        // "documentpath" land there and kopien can count them from zero.
        context->context().paths.cdefpath = folder.filePath(s("programm"));
        QDir().mkpath(context->context().paths.cdefpath);
        druck.programFolder = s(MIVO_SOURCE_ROOT);
        caller = session();
        // Takes the place of the follow-up dialog: it keeps the preset it is offered and answers
        // with whatever the test put into wiedervorlage. The lambda holds this, so TearDown has to
        // remove it before the fixture is gone.
        sales::print::nachdruckdienste().wiedervorlage = [this](const masters::Wiedervorlage& w) {
            vorschlaege.push_back(w);
            return wiedervorlage;
        };
        stueck = insert("mengeneinheit", "ein_nid", {{s("ein_cbez"), s("Stück")}});
        // Starts at stage 1, so a raise must give 2. Its first position has 10 ordered and 4
        // delivered, which leaves 6 open.
        b1 = bestellung("B-1", lieferant, {{s("bes_dldate"), QDate(2026, 3, 2)}, {s("bes_nmahn"), 1}});
        bpos(b1, "001", "10", "4", "0", {{s("bdt_mpos"), s("Winkel 50x5")}, {s("bdt_neinid2"), stueck}});
        bpos(b1, "002", "3", "3");                                        // delivered
        bpos(b1, "003", "3", "0", "0", {{s("bdt_lstorno"), true}});       // cancelled
        // Has no stage of its own, which stufe reads as 0, so the first reminder takes it to 1.
        b2 = bestellung("B-2", lieferant, {{s("bes_dldate"), QDate(2026, 3, 5)}});
        bpos(b2, "001", "8", "0", "0", {{s("bdt_mpos"), s("Rohr 60,3")}}); // no unit
        b3 = bestellung("B-3", zweiter);
        bpos(b3, "001", "2", "2");                                        // nothing open: no line, still reminded
        // The heading for txt_ntyp2 1 names the copies of b1, which stands at stage 1. There is no
        // such text for b2 at stage 0, so its copies are called "Lieferterminanmahnung".
        insert("texte", "txt_nid", {{s("txt_ntyp"), 6}, {s("txt_ntyp2"), 1}, {s("txt_cbez"), s("2. Anmahnung")}, {s("txt_mtxt"), s("Wir erinnern erneut")}});
        insert("texte", "txt_nid", {{s("txt_ntyp"), 7}, {s("txt_ntyp2"), 1}, {s("txt_mtxt"), s("Mit freundlichen Grüßen")}});
    }
    void TearDown() override {
        // Empties the process-wide hooks, otherwise a later test would call into a destroyed
        // fixture.
        sales::print::nachdruckdienste() = {};
        caller.reset();
        ListenTenant::TearDown();
    }
    // Runs the reminder over the rows marked in caller. The result tells whether a run took place,
    // not whether it was confirmed: it is true after No as well, and false when no row is marked.
    bool mahnen(l::Mahnausgabe a = {}) { return l::mahnungliefer(*caller, druck, a); }
    // A null stage converts to 0, so orders inserted without one need no special case.
    qint64 stufe(qint64 b) { return field("bestell", "bes_nmahn", "bes_nid", b).toLongLong(); }
    // The picture copies below a folder, relative to it.
    static QStringList kopien(const QString& wo) {
        QStringList out;
        QDirIterator it(wo, {s("*.TIF")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << QDir(wo).relativeFilePath(it.next());
        // Directory iteration has no guaranteed order. Sorted, "P-17/..." comes before "Stahl
        // Nord/...", and tests may index the list.
        out.sort();
        return out;
    }
    // The follow-up entries as "document|supplier|subject|kind|priority|copy file|remind".
    QStringList eintraege() {
        QStringList out;
        // Ordering by document id lets the tests address the entries of b1, b2 and b3 as 0, 1 and
        // 2.
        auto q = db->exec(s("SELECT \"auf_nbesid\", \"auf_nadrid\", \"auf_cbetreff\", \"auf_ntyp\", \"auf_nprio\", \"auf_manhang\", \"auf_lnotify\""
                            " FROM \"aufgaben\" ORDER BY \"auf_nbesid\""));
        // The stored attachment path may use backslashes, which QFileInfo does not split outside
        // Windows, so they are turned before the file name is taken. An entry without a copy gives
        // an empty sixth field.
        while (q.next())
            out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString().trimmed(), q.value(3).toString(),
                            q.value(4).toString(), QFileInfo(q.value(5).toString().replace(u'\\', u'/')).fileName(),
                            db::storedBool(q.value(6)) ? s("1") : s("0"));
        return out;
    }

    std::unique_ptr<db::DataSession> caller;
    output::PrintContext druck;
    RecordingOutputs outputs;
    std::optional<masters::Wiedervorlage> wiedervorlage;  // nullopt: cancelled
    // One element per call of the dialog hook, so its size also shows how often the user was
    // asked.
    std::vector<masters::Wiedervorlage> vorschlaege;
    qint64 stueck = 0, b1 = 0, b2 = 0, b3 = 0;
};

TEST_P(Lieferantenmahnung, OneLetterPerSupplierYesRaisesFilesAndRecordsEachDocument) {
    // B-4 is in the list but unmarked. It must leave no trace, which the entry count of 3 below
    // confirms.
    markieren(*caller, {{b1, true}, {b2, true}, {b3, true}, {bestellung("B-4", lieferant), false}});
    masters::Wiedervorlage w;
    w.lnotify = true;
    w.tnotify = QDateTime(QDate(2026, 4, 1), QTime(9, 0));
    w.cbetreff = s("Liefertermin nachfragen");
    w.nuser = 7;
    wiedervorlage = w;
    // The question is asked inside mahnen, so the answer has to be queued before the call.
    messages.answerMessage(frame::ResultYes);
    ASSERT_TRUE(mahnen());
    EXPECT_EQ(outputs.previews.size(), 1u) << "one letter for the two documents of Stahl Nord, none for Alu Süd with nothing open";
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text, s("Ausdruck in Ordnung ?"));
    EXPECT_EQ(stufe(b1), 2);
    EXPECT_EQ(stufe(b2), 1);
    // b3 has nothing open and gets no letter, yet it was marked and confirmed, so its stage goes
    // from 0 to 1 too.
    EXPECT_EQ(stufe(b3), 1);
    // Without "documentpath" the copies lie in the program folder's "ausdrucke".
    const QStringList k = kopien(context->context().paths.cdefpath);
    // One copy each for b1 and b2, although they share a single letter; b3 has no letter to copy.
    ASSERT_EQ(k.size(), 2) << k.join(u',').toStdString();
    for (const QString& f : k)
        EXPECT_TRUE(f.startsWith(s("ausdrucke/Stahl Nord/"))) << f.toStdString();
    const QStringList e = eintraege();
    ASSERT_EQ(e.size(), 3);
    // Only the start is compared, because the copy's name goes on with the time of the run.
    EXPECT_TRUE(e[0].startsWith(s("%1|%2|Liefertermin nachfragen|101|2|2. Anmahnung").arg(b1).arg(lieferant))) << e[0].toStdString();
    EXPECT_TRUE(e[1].startsWith(s("%1|%2|Liefertermin nachfragen|101|2|Lieferterminanmahnung").arg(b2).arg(lieferant))) << e[1].toStdString();
    EXPECT_EQ(e[2], s("%1|%2|Liefertermin nachfragen|101|2||1").arg(b3).arg(zweiter)) << "raised and recorded without a letter";
    EXPECT_TRUE(e[0].endsWith(s(".TIF|1")) && e[1].endsWith(s(".TIF|1")));
    // Sections count from 0, so 5 is the copy's file name.
    EXPECT_NE(e[0].section(u'|', 5, 5), e[1].section(u'|', 5, 5)) << "every document its own copy of the one letter";
    // The dialog's answer asked for a reminder and named user 7, so each of the three entries has
    // one for that user.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auferinner\" WHERE \"eri_nperid\" = 7")), 3);
    // The follow-up dialog's preset.
    ASSERT_EQ(vorschlaege.size(), 1u);
    // The dialog came up once for the whole run, not once per document. Its preset has the
    // reminder off and a date 14 days ahead at midnight; the entries above carry the dialog's
    // answer instead.
    EXPECT_FALSE(vorschlaege[0].lnotify);
    EXPECT_EQ(vorschlaege[0].tnotify, QDateTime(QDate::currentDate().addDays(14), QTime(0, 0)));
    EXPECT_EQ(vorschlaege[0].cbetreff, s("Lieferanmahnung"));
    EXPECT_EQ(vorschlaege[0].nuser, kUser);
}

TEST_P(Lieferantenmahnung, NoChangesNothingNoMarkedRowPrintsNothing) {
    markieren(*caller, {{b1, true}, {b2, true}});
    messages.answerMessage(frame::ResultNo);
    // The letter is shown before the question, so No still counts as a run and leaves one preview.
    // What follows a Yes must not have happened: b1 stays at 1, b2 at 0, and the dialog is not
    // reached.
    EXPECT_TRUE(mahnen());
    EXPECT_EQ(outputs.previews.size(), 1u);
    EXPECT_EQ(stufe(b1), 1);
    EXPECT_EQ(stufe(b2), 0);
    EXPECT_TRUE(kopien(context->context().paths.cdefpath).isEmpty());
    EXPECT_TRUE(eintraege().isEmpty());
    EXPECT_TRUE(vorschlaege.empty());

    // markieren replaces the list, so the earlier marks are gone and no marked row is left. The
    // preview count below stays at 1, left over from the first run.
    markieren(*caller, {{b1, false}});
    EXPECT_FALSE(mahnen());
    EXPECT_EQ(messages.shown().back().text, s("Bitte wählen Sie die zu mahnenden Bestellungen aus!"));
    EXPECT_EQ(messages.shown().back().type, frame::IconExclamation);
    EXPECT_EQ(outputs.previews.size(), 1u);
}

// Without the tasks subsystem's follow-up dialog the status line says so once; the letter and its
// copies go out and the entries are made with the preset, without reminder.
TEST_P(Lieferantenmahnung, WithoutTheFollowUpDialogTheEntriesKeepThePreset) {
    sales::print::nachdruckdienste().wiedervorlage = nullptr;
    // A status text is told only once, so an earlier test could have used it up; forgetting makes
    // this test independent of the order of tests.
    frame::forgetStatusTextsTold();
    QStringList status;
    const auto verbindung = QObject::connect(&frame::appEvents(), &frame::AppEvents::statusTextChanged,
                                             [&](const QString& t) { status << t; });
    markieren(*caller, {{b2, true}});
    messages.answerMessage(frame::ResultYes);
    ASSERT_TRUE(mahnen());
    // The connected lambda refers to the local list status and must not outlive it.
    QObject::disconnect(verbindung);
    EXPECT_TRUE(status.filter(s("wiedervorlage nicht verfügbar")).size() == 1) << status.join(u'|').toStdString();
    EXPECT_EQ(stufe(b2), 1);
    const QStringList e = eintraege();
    ASSERT_EQ(e.size(), 1);
    EXPECT_TRUE(e[0].startsWith(s("%1|%2|Lieferanmahnung|101|2|Lieferterminanmahnung").arg(b2).arg(lieferant))) << e[0].toStdString();
    // The trailing 0 is the reminder flag from the preset, hence no rows in "auferinner".
    EXPECT_TRUE(e[0].endsWith(s(".TIF|0")));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auferinner\"")), 0);
}

TEST_P(Lieferantenmahnung, TheLetterAndItsCopyUnderTheDocumentFolder) {
    // Linking b1 to a sales document with a project number moves its copy into a folder named
    // after the project. b2 has no such link and stays under the supplier's name.
    const qint64 auftrag = beleg(11, {{s("auf_cfaufnr"), s("4711")}, {s("auf_cprojnr"), s("P-17")}});
    frame::saveglobsetting(s("documentpath"), folder.filePath(s("dokumente")));
    db->exec(s("UPDATE \"bestell\" SET \"bes_naufid\" = ? WHERE \"bes_nid\" = ?"), {auftrag, b1});
    insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Einkauf Meyer")}, {s("adr_ctel1"), s("0421 555")}, {s("adr_cmail"), s("meyer@mivo.test")}});
    db->exec(s("UPDATE \"adresse\" SET \"adr_cname\" = 'Stahl Nord GmbH', \"adr_ckdlief\" = 'K-334' WHERE \"adr_nid\" = ?"), {lieferant});
    markieren(*caller, {{b1, true}, {b2, true}});
    messages.answerMessage(frame::ResultYes);
    wiedervorlage = std::nullopt;  // cancelled: the entries are made without reminder
    // With these settings the letter is written as a PDF to cfile, where pdfText can read it back.
    l::Mahnausgabe pdf;
    pdf.nformat = 1;
    pdf.noutput = 4;
    pdf.cfile = folder.filePath(s("brief.pdf"));
    ASSERT_TRUE(mahnen(pdf));
    // A copy of the letter for a look at it when MIVO_MAHNUNGLIEFER_PDF names a file.
    if (const QString ziel = qEnvironmentVariable("MIVO_MAHNUNGLIEFER_PDF"); !ziel.isEmpty() && GetParam() == db::Engine::SQLite)
        QFile::copy(pdf.cfile, ziel);
    // Simplifying turns line breaks and runs of blanks into single blanks, so texts of several
    // words are found however the page is laid out.
    const QString text = pdfText(pdf.cfile).simplified();
    // The quantities are ordered, delivered and open: 10,00 and 4,00 leave 6,00 for b1, and 8,00
    // is wholly open for b2.
    for (const char* teil : {"2. Anmahnung", "Stahl Nord GmbH", "K-334", "Wir erinnern erneut", "B-1", "B-2", "Winkel 50x5", "Rohr 60,3", "Stück",
                             "10,00", "4,00", "6,00", "8,00", "Mit freundlichen Grüßen"})
        EXPECT_TRUE(text.contains(s(teil))) << teil << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(s("003"))) << "the cancelled position";
    const QStringList k = kopien(folder.filePath(s("dokumente")));
    ASSERT_EQ(k.size(), 2) << k.join(u',').toStdString();
    EXPECT_TRUE(k[0].startsWith(s("P-17/2. Anmahnung/2. Anmahnung"))) << k[0].toStdString();
    EXPECT_TRUE(k[1].startsWith(s("Stahl Nord/Lieferterminanmahnung/Lieferterminanmahnung"))) << k[1].toStdString();
    // The title is followed by 14 digits of date and time and no counter, as the two copies have
    // different titles. completeBaseName cuts at the last dot only; baseName would stop after the
    // "2" of the title.
    EXPECT_EQ(QFileInfo(k[0]).completeBaseName().size(), QStringLiteral("2. Anmahnung").size() + 14);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auferinner\"")), 0);
    // Cancelling the dialog gives up the reminder, not the entries.
    EXPECT_EQ(eintraege().size(), 2);
}

// Each letter goes where the run's output choice says, with the run's copies; the picture copy
// stays silent whatever was chosen.
TEST_P(Lieferantenmahnung, TheLettersFollowTheOutputChoice) {
    struct Fall {
        const char* was;
        int nformat;
        const char* fax;
        int exemplare;
        std::size_t vorschauen, drucke;
        const char* faxnummer;
    } faelle[] = {
        {"preview", 0, "", 1, 1, 0, ""},
        {"printer, two copies", 6, "", 2, 0, 1, ""},
        {"fax", -1, "0421 777", 1, 0, 0, "0421 777"},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.was);
        // The recorder is shared by all cases, so leftovers of the previous one would spoil the
        // counts.
        outputs.previews.clear();
        outputs.printed.clear();
        outputs.jobs.clear();
        outputs.faxNumber.clear();
        markieren(*caller, {{b2, true}});
        druck.ncopies = c.exemplare;
        l::Mahnausgabe a;
        a.nformat = c.nformat;
        a.cfax = s(c.fax);
        // No keeps b2 at stage 0, so each case starts from the same state.
        messages.answerMessage(frame::ResultNo);
        ASSERT_TRUE(mahnen(a));
        EXPECT_EQ(outputs.previews.size(), c.vorschauen);
        EXPECT_EQ(outputs.printed.size(), c.drucke);
        // Preview and fax print nothing, and back() on an empty list would be undefined.
        if (c.drucke > 0) {
            // One pass of the one-page letter per copy.
            const QStringList zeilen = outputs.printed.back().split(u'\n');
            EXPECT_EQ(std::count_if(zeilen.begin(), zeilen.end(), [](const QString& z) { return z.startsWith(s("page ")); }), c.exemplare);
        }
        EXPECT_EQ(outputs.faxNumber, s(c.faxnummer));
        EXPECT_EQ(stufe(b2), 0) << "No changes nothing";
    }
}

TEST_P(Lieferantenmahnung, CopiesOfOneSecondGetACounterBeforeTheExtension) {
    const QDateTime jetzt(QDate(2026, 3, 18), QTime(10, 11, 12));
    const QString ordner = folder.filePath(s("dok"));
    // The colon cannot stay in a folder name and is dropped: "Stahl: Nord" becomes "Stahl Nord".
    const QString erste = l::mahnkopiePfad(ordner, s("/p"), s("Stahl: Nord"), 0, s("Anmahnung"), jetzt);
    EXPECT_EQ(erste, ordner + s("/Stahl Nord/Anmahnung/Anmahnung20260318101112.TIF"));
    QDir().mkpath(QFileInfo(erste).path());
    // Opening for writing creates the file, so the next call finds the name taken and goes on to
    // "_2". The folder is made first because open does not create it.
    QFile(erste).open(QIODevice::WriteOnly);
    const QString zweite = l::mahnkopiePfad(ordner, s("/p"), s("Stahl: Nord"), 0, s("Anmahnung"), jetzt);
    EXPECT_EQ(zweite, ordner + s("/Stahl Nord/Anmahnung/Anmahnung20260318101112_2.TIF"));
    // Without a document folder the path falls back to the program folder and the id, here "AU42",
    // and the title serves only as file name.
    EXPECT_EQ(l::mahnkopiePfad({}, s("/p"), s("x"), 42, s("Anmahnung"), jetzt), s("/p/Anhänge/AU42/Anmahnung20260318101112.TIF"));
    // A name of ".." becomes "_", and "A/.." loses its slash to become the harmless plain name
    // "A..".
    EXPECT_EQ(l::mahnkopiePfad(ordner, s("/p"), s(".."), 0, s("A/.."), jetzt), ordner + s("/_/A../A..20260318101112.TIF"))
        << "no way out of the document folder";
    // Nothing usable remains of either title, and the empty path says that no copy can be named.
    // Unlike the folder name above, a title of ".." gets no substitute.
    EXPECT_TRUE(l::mahnkopiePfad(ordner, s("/p"), s("x"), 0, s("/:*"), jetzt).isEmpty());
    EXPECT_TRUE(l::mahnkopiePfad(ordner, s("/p"), s("x"), 0, s(".."), jetzt).isEmpty());
}

TEST_P(Lieferantenmahnung, TheShippedDefinitionRunsTheReminderFromThePrintDialog) {
    const auto definitionen = output::ladeStandarddefinitionen(QStringLiteral(MIVO_SOURCE_ROOT "/menu/ausdrucke.csv"));
    const auto it = std::find_if(definitionen.begin(), definitionen.end(), [](const auto& d) { return d.text == s("Lieferterminanmahnung"); });
    // Has to be an assertion that ends the test, since the iterator is dereferenced next.
    ASSERT_NE(it, definitionen.end());
    EXPECT_EQ(it->status, 12);
    // The shipped definition calls its routine by name, so the name must be registered before
    // drucken runs it.
    sales::print::druckbefehle().registerRoutine(s("mahnungliefer"), l::mahnungBefehl);
    markieren(*caller, {{b2, true}});
    sales::print::DruckDialogStand dialog;
    dialog.nstatus = 12;
    sales::print::Druckeintrag e;
    e.text = it->text;
    // Takes the command text from the shipped file unchanged, so a wrong command there fails this
    // test.
    e.befehl = it->befehl;
    e.status = it->status;
    e.standard = true;
    dialog.gewaehlt = e;
    sales::print::DruckKontext kontext;
    kontext.print.programFolder = druck.programFolder;
    kontext.print.globalSetting = [](const QString&) { return s("0"); };
    kontext.featureSwitch = [](const QString&) { return s("0"); };
    messages.answerMessage(frame::ResultYes);
    // The routine does its own output: drucken returns false, closes the dialog and sets labort
    // even though the reminder succeeded. The stage and the entry below prove that it ran.
    EXPECT_FALSE(sales::print::drucken(*caller, dialog, kontext, 0, 0, nullptr));
    EXPECT_TRUE(dialog.geschlossen);
    EXPECT_TRUE(kontext.labort);
    EXPECT_EQ(outputs.previews.size(), 1u);
    EXPECT_EQ(stufe(b2), 1);
    EXPECT_EQ(eintraege().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Lieferantenmahnung, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
