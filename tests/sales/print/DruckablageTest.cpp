/*
 * Prints documents and checks what a print leaves behind: the filed PDF copy and its name, the
 * archive entry, the activity in `aufgaben` and the reminder in `auferinner`. Most tests set the
 * copy folder in `global`, queue the answer to the confirmation, print, and then compare database
 * rows, the recorded `archiv` list and the files on disk. The naming and folder functions are also
 * called directly, without a print. Messages and status texts are collected on the way, to show
 * what the user is told when a step fails or is left out.
 */
#include "tests/sales/print/NachdruckTenant.h"

#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "sales/print/Nachdruckdienste.h"
#include "sales/print/Druckablage.h"
#include "tests/platform/report/ReportTestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace mivo::test {
namespace {

using frame::ResultYes;

class Druckablage : public NachdruckTenant {
public:
    // A confirmed record print with filed copies.
    bool ablegen(int kind, qint64 id, int status2, const char* titel = "Angebot") {
        // Setting and answer have to be in place before the print starts, since the run asks for
        // confirmation while it is under way.
        global[s("TIFAnlegen")] = s("1");
        messages.answerMessage(ResultYes);
        return einzeldruck(kind, id, status2, 1, titel);
    }
    // The highest `auf_nid` is the latest activity, so after a second print this gives the second
    // copy. An empty text means that the activity names no file.
    QString anhang(qint64 aufid) {
        return db->scalar(s("SELECT \"auf_manhang\" FROM \"aufgaben\" WHERE \"auf_naufid\" = ? ORDER BY \"auf_nid\" DESC"), {aufid})
            .toString();
    }
};

// Date and time down to the second take 4+2+2+2+2+2 = 14 digits; the pattern checks the number of
// digits, not the moment.
const QString kStempel = s("\\d{14}");

// The name of a filed copy by kind and folder settings; a taken name gets a counter.
TEST_P(Druckablage, NamenDerKopien) {
    const qint64 angebot = dokument(10, "AN-17/3", adresse());
    // Three words could name the folder: AU-1, V-5 and P-2. The purchase order below is expected
    // under V5, so `auf_cvorgang` goes before the number and the project.
    const qint64 auftrag = dokument(11, "AU-1", adresse(), {{s("auf_cvorgang"), s("V-5")}, {s("auf_cprojnr"), s("P-2")}});
    const qint64 bestellung = insert("bestell", "bes_nid", {{s("bes_nextid"), s("BE-4")}, {s("bes_naufid"), auftrag}});
    const qint64 rueckgabe = insert("bestell", "bes_nid", {{s("bes_nextid"), s("RG-1")}});
    kontext.print.programFolder = folder.filePath(s("prog"));
    // The blanks are deliberate input: the expected paths hold the title without them.
    kontext.cTitel = s(" Angebot ");
    const QString d = folder.filePath(s("D"));
    struct Fall {
        const char* name;
        int kind;
        // `naufid` is the sales document behind the print: the same id for an offer, the order for
        // a purchase order belonging to one, 0 for the return.
        qint64 nid, naufid;
        QString ausdrucke, documentPath;
        QString muster;  // expected path, a regular expression
    };
    // AN-17/3 loses its hyphen and slash and becomes AN173, which names the folder and ends the
    // file name. Without a folder setting the copy goes below the program folder, under the
    // document id and without the word. The return goes to `Dokumente` even though `ausdrucke` is
    // set. Folder paths are escaped because a temporary path may hold characters with a meaning in
    // a pattern.
    const Fall faelle[] = {
        {"Ordner für Ausdrucke", 10, angebot, angebot, d, {}, QRegularExpression::escape(d + s("/AN173/Angebot/Angebot")) + kStempel + s("_AN173\\.PDF")},
        {"zweite Wahl", 10, angebot, angebot, {}, d, QRegularExpression::escape(d + s("/AN173/Angebot/Angebot")) + kStempel + s("_AN173\\.PDF")},
        {"ohne Ordner", 10, angebot, angebot, {}, {},
         QRegularExpression::escape(folder.filePath(s("prog/Anhänge/AU%1/Angebot").arg(angebot))) + kStempel + s("\\.PDF")},
        {"Bestellung eines Auftrags", 12, bestellung, auftrag, d, {},
         QRegularExpression::escape(d + s("/V5/Angebot/Angebot")) + kStempel + s("_V5\\.PDF")},
        {"Rückgabe", 2012, rueckgabe, 0, d, {},
         QRegularExpression::escape(folder.filePath(s("prog/Dokumente/%1_").arg(rueckgabe))) + s("[0-9A-Z]{9}\\.PDF")},
    };
    // One fixed time for all calls, so that the two names asked for at the end fall into the same
    // second.
    const QDateTime jetzt(QDate(2026, 3, 4), QTime(5, 6, 7));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Replaces the whole map, so no folder of the previous case remains. An empty value is
        // still found and returned as empty; only a missing key would read as "0".
        global = {{s("ausdrucke"), f.ausdrucke}, {s("DocumentPath"), f.documentPath}};
        const QString wort = sales::print::dokumentwort(*caller, f.kind, f.nid, f.naufid);
        const QString datei = sales::print::ablagedatei(kontext, f.kind, f.nid, f.naufid, wort, jetzt);
        EXPECT_TRUE(QRegularExpression(s("^") + f.muster + s("$")).match(datei).hasMatch()) << datei.toStdString();
    }
    EXPECT_EQ(sales::print::dokumentwort(*caller, 10, angebot, angebot), s("AN173"));
    EXPECT_EQ(sales::print::dokumentwort(*caller, 2012, rueckgabe, 0), s("RG1"));
    // With neither a document nor an order behind it, the general word is used.
    EXPECT_EQ(sales::print::dokumentwort(*caller, 5, 0, 0), s("Dokument"));

    // A copy of the same second does not replace the first: the counter stands before the extension.
    global = {{s("ausdrucke"), d}};
    // Asking for a name does not create the file. The test has to create it, folder included,
    // before the name counts as taken.
    const QString erste = sales::print::ablagedatei(kontext, 10, angebot, angebot, s("AN173"), jetzt);
    QDir().mkpath(QFileInfo(erste).path());
    QFile(erste).open(QIODevice::WriteOnly);
    const QString zweite = sales::print::ablagedatei(kontext, 10, angebot, angebot, s("AN173"), jetzt);
    // Cutting four characters removes ".PDF", so "x.PDF" becomes "x_2.PDF".
    EXPECT_EQ(zweite, erste.left(erste.size() - 4) + s("_2.PDF"));
}

// A confirmed offer print files its PDF (read back), hands it to the archive and records an
// activity naming it; printed again, a second copy stands beside the first.
TEST_P(Druckablage, KopieArchivUndAktivitaet) {
    const qint64 angebot = dokument(10, "AN-17/3", adresse());
    global[s("ausdrucke")] = folder.filePath(s("D"));
    ASSERT_TRUE(ablegen(10, angebot, 1));
    const QString datei = anhang(angebot);
    ASSERT_FALSE(datei.isEmpty());
    EXPECT_TRUE(datei.contains(s("AN173/Angebot/Angebot"))) << datei.toStdString();
    EXPECT_TRUE(pdfText(datei).contains(s("Beleg AN173"))) << pdfText(datei).toStdString();
    ASSERT_EQ(archiv.size(), 1);
    // The archive receives the document id and the bare file name without its folder; for id 1 the
    // entry begins "1|Angebot".
    EXPECT_EQ(archiv[0], s("%1|%2|0||1").arg(angebot).arg(QFileInfo(datei).fileName()));
    struct Wert {
        const char* feld;
        QVariant wert;
    };
    const Wert werte[] = {{"auf_ntyp", 101}, {"auf_nprio", 2}, {"auf_nuser", kUser}, {"auf_cbetreff", s("Angebot")},
                          {"auf_ddate", QDate::currentDate()}};
    // Compared as trimmed text, so numbers, dates and padded character columns go through the same
    // check.
    for (const Wert& w : werte)
        EXPECT_EQ(field("aufgaben", w.feld, "auf_naufid", angebot).toString().trimmed(), w.wert.toString()) << w.feld;
    EXPECT_FALSE(field("aufgaben", "auf_lnotify", "auf_naufid", angebot).toBool());
    EXPECT_TRUE(QRegularExpression(s("^\\d\\d:\\d\\d$")).match(field("aufgaben", "auf_ctime", "auf_naufid", angebot).toString().trimmed()).hasMatch());

    // The second name differs by its time stamp or, when both prints fall into one second, by the
    // counter.
    ASSERT_TRUE(ablegen(10, angebot, 1));
    const QString zweite = anhang(angebot);
    EXPECT_NE(zweite, datei);
    EXPECT_TRUE(QFileInfo::exists(datei));
    EXPECT_TRUE(QFileInfo::exists(zweite));
    EXPECT_EQ(aktivitaeten(), 2);
}

// A folder that cannot be made: both messages, no copy, no archive, the activity without file.
TEST_P(Druckablage, OrdnerNichtAnlegbar) {
    const qint64 angebot = dokument(10, "AN-5", adresse());
    // A plain file stands where a parent folder is needed, so creating the folder fails whatever
    // rights the test runs with.
    QFile sperre(folder.filePath(s("datei")));
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    global[s("ausdrucke")] = folder.filePath(s("datei/unter"));
    // The print itself still succeeds: a copy that cannot be filed does not turn the result to
    // false.
    ASSERT_TRUE(ablegen(10, angebot, 1));
    const QStringList texte = messages.shownTexts();
    EXPECT_TRUE(texte.filter(s("konnte nicht angelegt werden!\nBitte prüfen Sie, ob Sie über ausreichend Rechte verfügen!")).size() == 1)
        << texte.join(s(" / ")).toStdString();
    EXPECT_EQ(texte.filter(s("Eine Kopie des Ausdrucks als PDF-Datei konnte nicht abgelegt werden")).size(), 1);
    EXPECT_TRUE(archiv.isEmpty());
    EXPECT_EQ(aktivitaeten(), 1);
    EXPECT_EQ(anhang(angebot), QString());
}

// Making a missing copy folder is noted in the status line while it is made; the note is gone
// once the folder stands.
TEST_P(Druckablage, OrdnerAnlegenLaesstKeinenStatusStehen) {
    QStringList status;
    const QMetaObject::Connection c =
        QObject::connect(&frame::appEvents(), &frame::AppEvents::statusTextChanged, [&](const QString& t) { status << t; });
    const QString ordner = folder.filePath(s("prog/Anhänge/AU5"));
    EXPECT_TRUE(sales::print::ablageordnerAnlegen(ordner));
    // Disconnected before the first ASSERT, which may leave the test early: the handler writes to
    // the local list and must not outlive it.
    QObject::disconnect(c);
    EXPECT_TRUE(QFileInfo(ordner).isDir());
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(status.first(), QDir::toNativeSeparators(ordner) + s(" anlegen"));
    EXPECT_EQ(status.last(), QString()) << status.join(s(" / ")).toStdString();
}

// A locked document goes to the archive only when the user holds the administrator right,
// whatever the user's name.
TEST_P(Druckablage, GesperrtNurMitAdministratorrecht) {
    const qint64 re = dokument(13, "RE-3", adresse(), {{s("auf_lsperre"), true}});
    global[s("ausdrucke")] = folder.filePath(s("D"));
    // The two prints are opposites: first a name that looks like an administrator without the
    // right, then an ordinary name with it. The first still files its copy; only the archive is
    // withheld.
    frame::appContext().user.cusername = s("admin-meyer");
    ASSERT_TRUE(ablegen(13, re, 1, "Rechnung"));
    EXPECT_TRUE(archiv.isEmpty());
    EXPECT_FALSE(anhang(re).isEmpty());
    frame::appContext().user.cusername = s("Meyer");
    frame::appContext().user.luseradmin = true;
    ASSERT_TRUE(ablegen(13, re, 1, "Rechnung"));
    EXPECT_EQ(archiv.size(), 1);
}

// The follow-up dialog: a reminder row for the new activity; cancelled, the activity without one.
TEST_P(Druckablage, Wiedervorlage) {
    const qint64 re = dokument(13, "RE-4", adresse());
    for (bool erinnert : {true, false}) {
        SCOPED_TRACE(erinnert);
        // Decides how the follow-up dialog ends in this pass: true asks for a reminder, false
        // cancels.
        erinnern = erinnert;
        // Both passes print the same document, so the rows of the first would otherwise count in
        // the second.
        db->exec(s("DELETE FROM \"aufgaben\""));
        db->exec(s("DELETE FROM \"auferinner\""));
        dialog.wiedervorlage = true;
        messages.answerMessage(ResultYes);
        dialog = {};
        dialog.nstatus = 13;
        dialog.nid = re;
        dialog.wiedervorlage = true;
        // `definition` copies the status out of the dialog, so `nstatus` must be set before this
        // call.
        definition(s("REPORT FORM testbeleg FOR adt_naufid=m.nid TO PRINTER"), {}, 1);
        QString file = folder.filePath(s("r.pdf"));
        ASSERT_TRUE(drucken(1, &file, 0, 4));
        EXPECT_EQ(aktivitaeten(), 1);
        // The reminder's `eri_naufid` holds the key of the activity, not that of the printed
        // document.
        const qint64 aktivitaet = field("aufgaben", "auf_nid", "auf_naufid", re).toLongLong();
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auferinner\" WHERE \"eri_naufid\" = ? AND \"eri_nperid\" = ?"), {aktivitaet, kUser}),
                  erinnert ? 1 : 0);
        EXPECT_EQ(field("aufgaben", "auf_lnotify", "auf_naufid", re).toBool(), erinnert);
    }
}

// Without the archive and the follow-up dialog the print files its copy and writes its activity
// (without reminder); no box, the status line says once what was left out.
TEST_P(Druckablage, OhneArchivUndWiedervorlageGehtDerDruckWeiter) {
    // An emptied entry stands for a service that is not available.
    sales::print::nachdruckdienste().eloablage = {};
    sales::print::nachdruckdienste().wiedervorlage = {};
    global[s("ausdrucke")] = folder.filePath(s("D"));
    QStringList status;
    const auto verbindung = QObject::connect(&frame::appEvents(), &frame::AppEvents::statusTextChanged,
                                             [&status](const QString& text) { status << text; });
    // A notice told earlier in the same process would not be repeated, and this test would wait
    // for it in vain.
    frame::forgetStatusTextsTold();
    const qint64 angebot = dokument(10, "AN-9", adresse());
    for (int druck = 1; druck <= 2; ++druck) {
        SCOPED_TRACE(druck);
        // Marks where the messages of this pass begin, so that only new ones are searched.
        const std::size_t vorher = messages.shown().size();
        global[s("TIFAnlegen")] = s("1");
        messages.answerMessage(ResultYes);
        dialog = {};
        dialog.nstatus = 10;
        dialog.nid = angebot;
        dialog.wiedervorlage = true;
        definition(s("REPORT FORM testbeleg FOR adt_naufid=m.nid TO PRINTER"), {}, 1);
        QString file = folder.filePath(s("a%1.pdf").arg(druck));
        ASSERT_TRUE(drucken(1, &file, 0, 4));
        EXPECT_EQ(aktivitaeten(), druck);
        EXPECT_TRUE(QFileInfo::exists(anhang(angebot))) << anhang(angebot).toStdString();
        EXPECT_FALSE(field("aufgaben", "auf_lnotify", "auf_naufid", angebot).toBool());
        for (std::size_t i = vorher; i < messages.shown().size(); ++i)
            EXPECT_FALSE(messages.shown()[i].text.contains(s("nicht verfügbar"))) << messages.shown()[i].text.toStdString();
    }
    QObject::disconnect(verbindung);
    // Two prints, yet two notices instead of four: one per service. Their order shows that the
    // follow-up is reached before the archive.
    EXPECT_EQ(status.filter(s("ausgelassen")),
              (QStringList{s("Beim Drucken ausgelassen: wiedervorlage nicht verfügbar"), s("Beim Drucken ausgelassen: eloablage nicht verfügbar")}));
}

// Letters to addresses: one activity per address when the follow-up dialog is not cancelled.
TEST_P(Druckablage, Adressbriefe) {
    const qint64 a = adresse(), b = adresse();
    // The cancelled pass comes first and leaves no rows, so the two activities counted afterwards
    // all belong to the second pass and nothing has to be deleted.
    for (bool erinnert : {false, true}) {
        erinnern = erinnert;
        dialog = {};
        dialog.nstatus = 1;
        dialog.auswahl = 2;
        std::vector<db::FieldMeta> fields{{s("auswahl"), db::FieldType::Logical}, {s("interne_id"), db::FieldType::Integer}};
        // The addresses come from the caller's list, as `dialog.nid` is not set; the list is built
        // anew in each pass.
        db::Cursor& erg = caller->createCursor(s("curerg"), fields);
        for (qint64 id : {a, b}) {
            erg.append();
            erg.setValue(s("auswahl"), db::Value(true));
            erg.setValue(s("interne_id"), db::Value(id));
        }
        definition(s("REPORT FORM testliste"));
        ASSERT_TRUE(drucken(0));
        EXPECT_EQ(aktivitaeten(), erinnert ? 2 : 0);
    }
    // A letter has no document, so its activity carries 0 there and the address in `auf_nadrid`.
    // One of the two rows is for `b`, which shows that they do not both name the first address.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"aufgaben\" WHERE \"auf_naufid\" = 0 AND \"auf_nadrid\" = ?"), {b}), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Druckablage, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
