// The commission statement: which lines a period yields, the statements made of them (numbers,
// the report, the TIFF copy, the activity) and the booking of their stamps.
#include "exchange/accounting/Provision.h"
#include "exchange/accounting/Registration.h"
#include "exchange/forms/ProvisionForm.h"
#include "output/PrintContext.h"
#include "platform/db/StoredValues.h"
#include "tests/sales/documents/BelegTenant.h"
#include "ui/base/BaseButton.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace mivo::test {
namespace {

namespace ac = exchange::accounting;
using db::Decimal;

// The program folder's layouts are the repository's own. The compiler names this file relative to
// the build folder, three levels above the test binary.
QString quellordner() {
    // An absolute __FILE__ passes through absoluteFilePath unchanged, so the build folder matters
    // just for a relative one. From the directory of this source, three levels up is the
    // repository root.
    const QDir bau(QCoreApplication::applicationDirPath() + QStringLiteral("/../../.."));
    return QFileInfo(bau.absoluteFilePath(QStringLiteral(__FILE__))).absoluteDir().absoluteFilePath(QStringLiteral("../../.."));
}

// Fixture with one customer, two representatives who have a postal address and one address
// without. The sample period is March 2026. Reading goes through db, while statements and bookings
// go through the separate session in caller.
class ProvisionTest : public BelegTenant {
protected:
    void SetUp() override {
        BelegTenant::SetUp();
        createSchemaTables(*db, {"aufgaben", "werk"});
        ac::registerAccountingServices();
        kunde = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Becker")}});
        vertreterA = vertreter("Vertreter A");
        vertreterB = vertreter("Vertreter B");
        ohneAnschrift = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Ohne Block")}});
        // The counter starts at 0, so the first statement drawn is P-0001. Expected numbers rest
        // on this, as does the check that a failed run leaves the counter at 0.
        range(s("Provision"), s("P-####"), 1, 9999, 0);
        // Two program folders are kept apart: layouts are read from the repository through druck,
        // while the TIFF copies go below this temporary folder and do not land in the source tree.
        programm = folder.filePath(s("programm"));
        QDir().mkpath(programm);
        // canonicalPath resolves the ".." parts of the path, and yields an empty string if the
        // folder does not exist.
        druck.programFolder = QDir(quellordner()).canonicalPath();
        auswahl.von = QDate(2026, 3, 1);
        auswahl.bis = QDate(2026, 3, 31);
        auswahl.datum = QDate(2026, 4, 2);
        ausgabe.args.nformat = 1;  // PDF, written only
        ausgabe.args.noutput = 4;
        ausgabe.args.coutfile = folder.filePath(s("provision.pdf"));
        caller = session();
    }
    void TearDown() override {
        // As a member the session would otherwise live until the fixture is destroyed, which is
        // after the base class has torn down its tenant.
        caller.reset();
        BelegTenant::TearDown();
    }
    // Creates a representative together with the postal block. The block matters: a representative
    // without one yields no commission line, as R-2 in the first test shows.
    qint64 vertreter(const char* name) {
        const qint64 id = insert("adresse", "adr_nid", {{s("adr_cmatch"), s(name)}});
        insert("anschrift", "ans_nid", {{s("ans_nadrid"), id}, {s("ans_nstans"), 0}, {s("ans_mans"), s(name) + s("\nHauptstr. 1")}});
        return id;
    }
    // Stores a document for the sample customer. The date defaults to 10 March 2026, inside the
    // sample period, unless v brings its own; number, net value and customer are written over
    // whatever v holds for them.
    qint64 dok(int art, const char* nr, const char* netto, QVariantMap v = {}) {
        v.insert(s("auf_cfaufnr"), s(nr));
        v.insert(s("auf_nwert"), s(netto));
        v.insert(s("auf_nadrid"), kunde);
        if (!v.contains(s("auf_deing")))
            v.insert(s("auf_deing"), QDate(2026, 3, 10));
        return beleg(art, v);
    }
    // Each call creates a new folder of the plant, so calling it twice for one document files that
    // document in two folders. The same art is used as the folder's kind and as the kind noted on
    // the filing.
    void ablegen(qint64 id, int art, qint64 werk) {
        const qint64 ordner = insert("kategorien", "kat_nid", {{s("kat_ntyp"), art}, {s("kat_nwerid"), werk}, {s("kat_ctext"), s("Ordner")}});
        insert("katzuordnung", "akt_nid", {{s("akt_nkatid"), ordner}, {s("akt_nzuord"), id}, {s("akt_nstatus"), art}});
    }
    // Flattens a line to number/slot/representative/commission, so that content and order are
    // compared in one go. "G-1/2/Vertreter A/-50.00" is the second representative slot of G-1.
    QStringList zeilenText(const std::vector<ac::Provisionszeile>& zeilen) {
        QStringList t;
        for (const ac::Provisionszeile& z : zeilen)
            t << QStringLiteral("%1/%2/%3/%4").arg(z.rgnr).arg(z.art).arg(z.vertreter).arg(z.provissumme.toString(2));
        return t;
    }
    // An empty date has the year 0 in Qt, so a null column counts as not stamped, and so does a
    // placeholder date in the year 1.
    bool gestempelt(qint64 id, const char* feld) { return field("auftrag", feld, "auf_nid", id).toDateTime().date().year() > 1; }

    std::unique_ptr<db::DataSession> caller;
    qint64 kunde = 0, vertreterA = 0, vertreterB = 0, ohneAnschrift = 0;
    QString programm;
    output::PrintContext druck;
    ac::ProvisionAuswahl auswahl;
    ac::ProvisionAusgabe ausgabe;
};

TEST_P(ProvisionTest, LinesOfThePeriod) {
    // 5 % of 1,000.00 is 50.00, negative because kind 51 is a credit note. R-1 names the same
    // representative in slots 1 and 3 and gives two lines, 2.5 % and 1 % of 200.00.
    dok(51, "G-1", "1000.00", {{s("auf_nvtrid2"), vertreterA}, {s("auf_nprv2"), 5}});
    dok(13, "R-1", "200.00", {{s("auf_nvtrid1"), vertreterB}, {s("auf_nprv1"), 2.5}, {s("auf_nvtrid3"), vertreterB}, {s("auf_nprv3"), 1}});
    dok(13, "R-2", "300.00", {{s("auf_nvtrid1"), ohneAnschrift}, {s("auf_nprv1"), 5}});                      // no postal block
    // One day past the end of the period.
    dok(13, "R-3", "300.00", {{s("auf_nvtrid1"), vertreterA}, {s("auf_nprv1"), 5}, {s("auf_deing"), QDate(2026, 4, 1)}});
    // The stamp in slot 1 marks this commission as already settled, so the line does not come
    // again.
    dok(13, "R-4", "300.00", {{s("auf_nvtrid1"), vertreterA}, {s("auf_nprv1"), 5}, {s("auf_tprv1"), QDateTime(QDate(2026, 2, 1), QTime(8, 0))}});
    dok(11, "A-1", "300.00", {{s("auf_nvtrid1"), vertreterA}, {s("auf_nprv1"), 5}});                         // an order
    const auto zeilen = ac::provisionszeilen(*db, auswahl);
    EXPECT_EQ(zeilenText(zeilen), QStringList({s("G-1/2/Vertreter A/-50.00"), s("R-1/1/Vertreter B/5.00"), s("R-1/3/Vertreter B/2.00")}));
    EXPECT_EQ(zeilen[0].anschrift, s("Vertreter A\nHauptstr. 1"));
    EXPECT_EQ(zeilen[0].kunde, s("Becker"));

    auswahl.vertreter = vertreterB;
    EXPECT_EQ(ac::provisionszeilen(*db, auswahl).size(), 2u);
}

TEST_P(ProvisionTest, OnlyPaidAndPlantFilters) {
    const qint64 offen = dok(13, "R-1", "100.00", {{s("auf_nvtrid1"), vertreterA}, {s("auf_nprv1"), 10}});
    const qint64 bezahlt = dok(13, "R-2", "100.00", {{s("auf_nvtrid1"), vertreterA}, {s("auf_nprv1"), 10}, {s("auf_lber"), true}});
    // Entered after R-2 but expected before it, so the comparison below also checks the sorting.
    const qint64 gutschrift = dok(51, "G-1", "100.00", {{s("auf_nvtrid1"), vertreterA}, {s("auf_nprv1"), 10}, {s("auf_lber"), true}});
    auswahl.nurBezahlte = true;
    EXPECT_EQ(zeilenText(ac::provisionszeilen(*db, auswahl)), QStringList({s("G-1/1/Vertreter A/-10.00"), s("R-2/1/Vertreter A/10.00")}));
    // Switched off again so that the plant filter alone decides: R-1 is unpaid and would otherwise
    // be missing for the wrong reason.
    auswahl.nurBezahlte = false;
    const qint64 werk = insert("werk", "wer_nid", {{s("wer_ckbez"), s("Nord")}});
    ablegen(bezahlt, 13, werk);
    ablegen(bezahlt, 13, werk);    // a second folder of the plant: still one line
    ablegen(gutschrift, 51, werk); // the plant's credit-note folder
    ablegen(offen, 51, werk);      // filed under another kind: not the plant's invoice
    auswahl.werk = werk;
    EXPECT_EQ(zeilenText(ac::provisionszeilen(*db, auswahl)), QStringList({s("G-1/1/Vertreter A/-10.00"), s("R-2/1/Vertreter A/10.00")}));
}

TEST_P(ProvisionTest, StatementsNumberedPrintedFiledAndLoggedPerRepresentative) {
    dok(13, "R-1", "200.00", {{s("auf_nvtrid1"), vertreterB}, {s("auf_nprv1"), 2.5}});
    dok(51, "G-1", "1000.00", {{s("auf_nvtrid2"), vertreterA}, {s("auf_nprv2"), 5}});
    const auto zeilen = ac::provisionszeilen(*db, auswahl);
    // A fixed time makes the results predictable: it appears as 20260402093015 in the file name of
    // the copy and as 09:30 in the activity.
    const QDateTime jetzt(QDate(2026, 4, 2), QTime(9, 30, 15));
    const ac::Provisionslauf lauf = ac::provisionAbrechnen(*caller, druck, zeilen, auswahl, ausgabe, programm, kUser, jetzt);
    ASSERT_TRUE(lauf.fehler.isEmpty()) << lauf.fehler.toStdString();
    ASSERT_EQ(lauf.abrechnungen.size(), 2u);
    // The invoice of Vertreter B was entered first, so the order of entry does not decide who gets
    // the first number.
    EXPECT_EQ(lauf.abrechnungen[0].vertreter, std::min(vertreterA, vertreterB)) << "ascending ids";
    EXPECT_EQ(lauf.abrechnungen[0].nummer, s("P-0001"));
    EXPECT_EQ(lauf.abrechnungen[1].nummer, s("P-0002"));
    // Both statements in the one file the opener named.
    QProcess pdfinfo;
    pdfinfo.start(s("pdfinfo"), {ausgabe.args.coutfile});
    ASSERT_TRUE(pdfinfo.waitForFinished(20000));
    // The word boundary keeps a count such as 20 from matching.
    EXPECT_TRUE(QString::fromLocal8Bit(pdfinfo.readAllStandardOutput()).contains(QRegularExpression(s("Pages:\\s+2\\b"))));
    for (const ac::Provisionsabrechnung& a : lauf.abrechnungen) {
        const QString erwartet = QDir(programm).filePath(s("Anhänge/ADR%1/Provisionsabrechnung20260402093015.TIF").arg(a.vertreter));
        EXPECT_EQ(a.kopie, erwartet);
        QProcess tiffinfo;
        tiffinfo.start(s("tiffinfo"), {a.kopie});
        ASSERT_TRUE(tiffinfo.waitForFinished(20000));
        EXPECT_EQ(tiffinfo.exitCode(), 0) << tiffinfo.readAllStandardError().toStdString();
        EXPECT_TRUE(QString::fromLocal8Bit(tiffinfo.readAllStandardOutput()).contains(s("Image Width")));
        // The columns of aufgaben share the auf_ prefix with auftrag, but the ids here belong to
        // the activity. Searching by the returned id together with the contents proves that the
        // run reports the row it wrote, with the path of the copy as its attachment.
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM aufgaben WHERE auf_nid = ? AND auf_nadrid = ? AND auf_ntyp = 101 AND auf_nprio = 2"
                          " AND auf_cbetreff = 'Provisionsabrechnung' AND auf_ctime = '09:30' AND auf_nuser = ? AND auf_manhang = ?"),
                        {a.aufgabe, a.vertreter, kUser, a.kopie}),
                  1);
    }
}

TEST_P(ProvisionTest, BookingStampsBothSlotsAndNoLeavesThemOpen) {
    // Both slots go to one representative, so a run makes one statement of two lines and uses one
    // number.
    const qint64 r = dok(13, "R-1", "200.00", {{s("auf_nvtrid1"), vertreterB}, {s("auf_nprv1"), 1}, {s("auf_nvtrid3"), vertreterB}, {s("auf_nprv3"), 1}});
    const auto zeilen = ac::provisionszeilen(*db, auswahl);
    ASSERT_EQ(zeilen.size(), 2u);
    // "No": the numbers are used up, the lines come again with new numbers.
    ac::provisionAbrechnen(*caller, druck, zeilen, auswahl, ausgabe, programm, kUser);
    // Making the statements does not stamp anything; that is left to provisionBuchen, and until
    // then the lines stay open.
    EXPECT_FALSE(gestempelt(r, "auf_tprv1"));
    const auto wieder = ac::provisionszeilen(*db, auswahl);
    EXPECT_EQ(wieder.size(), 2u);
    EXPECT_EQ(ac::provisionAbrechnen(*caller, druck, wieder, auswahl, ausgabe, programm, kUser).abrechnungen.at(0).nummer, s("P-0002"));
    const QDateTime zeitpunkt(QDate(2026, 4, 2), QTime(10, 0));
    // Books the lines that were read before the run, both slots with the same time. Slot 2 is
    // empty on this invoice and must stay unstamped.
    ASSERT_TRUE(ac::provisionBuchen(*caller, wieder, zeitpunkt));
    EXPECT_EQ(field("auftrag", "auf_tprv1", "auf_nid", r).toDateTime(), zeitpunkt);
    EXPECT_EQ(field("auftrag", "auf_tprv3", "auf_nid", r).toDateTime(), zeitpunkt);
    EXPECT_FALSE(gestempelt(r, "auf_tprv2"));
    EXPECT_TRUE(ac::provisionszeilen(*db, auswahl).empty());
}

TEST_P(ProvisionTest, BadChoicesAndAMissingLayoutMakeNothing) {
    auswahl.bis = QDate(2026, 2, 1);
    EXPECT_EQ(ac::provisionFehler(auswahl), s("Das Ende des Zeitraums liegt vor seinem Beginn."));
    auswahl.bis = QDate(2026, 3, 31);
    // A valid choice gives a result that tests as false, so callers can use it directly as a
    // condition.
    EXPECT_FALSE(ac::provisionFehler(auswahl));
    dok(13, "R-1", "200.00", {{s("auf_nvtrid1"), vertreterB}, {s("auf_nprv1"), 1}});
    // The run has to find out about the missing layout before it draws a number or writes an
    // activity; the counter and the row count below hold it to that.
    druck.programFolder = programm;  // no layouts there
    const ac::Provisionslauf lauf = ac::provisionAbrechnen(*caller, druck, ac::provisionszeilen(*db, auswahl), auswahl, ausgabe, programm, kUser);
    EXPECT_TRUE(lauf.fehler.contains(s("provision"))) << lauf.fehler.toStdString();
    EXPECT_TRUE(lauf.abrechnungen.empty());
    EXPECT_EQ(counter(s("Provision")), 0) << "no number drawn";
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM aufgaben")), 0);
}

TEST_P(ProvisionTest, DefaultsAreTheMonthBeforeTodayPlusThreeDays) {
    // 29 March plus three days is 1 April, so the month before is March. One day earlier the sum
    // is 31 March, still in March, and the proposal falls back to February.
    const ac::ProvisionAuswahl a = ac::provisionVorschlag(QDate(2026, 3, 29));
    EXPECT_EQ(a.von, QDate(2026, 3, 1));
    EXPECT_EQ(a.bis, QDate(2026, 3, 31));
    EXPECT_EQ(ac::provisionVorschlag(QDate(2026, 3, 28)).von, QDate(2026, 2, 1));
}

TEST_P(ProvisionTest, FormSaysKeineDatenAndStaysOpenThenBooksOnYes) {
    // The form takes no folder argument, so the temporary folder is put into the application
    // context before the form is built.
    frame::appContext().paths.cdefpath = programm;
    // With 1 April as today the proposed period is March, which covers the default date of dok.
    // The first click therefore fails for lack of documents and not because of the period.
    exchange::forms::ProvisionForm form(ui::FormSetup{db.get(), nullptr, s("provisabrechnung"), ac::ProvisionAusgabe().args.nformat},
                                        ausgabe, &druck, QDate(2026, 4, 1));
    form.okClick();
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text, s("Keine Daten"));
    EXPECT_NE(form.result(), QDialog::Accepted);
    const qint64 r = dok(13, "R-1", "200.00", {{s("auf_nvtrid1"), vertreterB}, {s("auf_nprv1"), 1}});
    // The answer has to be queued before the click, since the question is asked inside okClick.
    messages.answerMessage(frame::ResultYes);
    form.okClick();
    EXPECT_EQ(messages.shown().back().text, s("Provisionsabrechnung buchen ?"));
    EXPECT_EQ(messages.shown().back().title, s("Buchen"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Answering yes books the lines in the same click, without a further call from the test.
    EXPECT_TRUE(gestempelt(r, "auf_tprv1"));
    EXPECT_EQ(form.lauf().abrechnungen.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Engines, ProvisionTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
