// Hours per cost centre and employee: the numeric range over number texts, absences under
// their cost centre, the charge-on option, firm and department, and the two sheets.
#include "tests/time/lists/ListenTenant.h"

#include "tests/platform/report/ReportTestSupport.h"
#include "time/lists/Kostenstellenstunden.h"

#include <QTemporaryDir>

using namespace mivo;
namespace L = mivo::time::lists;

namespace mivo::test {
namespace {

// The text 0100 and the text 100 both read as 100, so a numeric range cannot tell them apart. Text
// without a leading number, and the empty text, read as 0.
TEST(ZeitKostenstellen, ANumberTextReadsByItsLeadingNumber) {
    const std::pair<const char*, double> faelle[] = {{"100", 100}, {"0100", 100}, {" 12abc", 12}, {"abc", 0}, {"", 0}, {"7.5", 7.5}};
    for (const auto& [nr, wert] : faelle)
        EXPECT_DOUBLE_EQ(L::kostenstellenwert(t(nr)), wert) << nr;
}

// Two employees whose countable bookings add up to 23 hours: 5 + 3 + 2 + 8 = 18 for Adler and 4 +
// 1 = 5 for Berg. Both tests calculate from these rows, so a changed booking here moves the
// expected cells further down.
class Kostenstellen : public ListenTenant {
protected:
    void SetUp() override {
        ListenTenant::SetUp();
        // 0100 and 100 are two cost centres with the same numeric value, while abc has the value
        // 0. The range test needs both cases.
        k0100 = kostenstelle("0100", 0, "Zuschnitt alt");
        k100 = kostenstelle("100", 0, "Zuschnitt");
        k200 = kostenstelle("200", 0, "Montage");
        kabc = kostenstelle("abc", 0, "Sonstiges");
        const qint64 urlaub = kostenstelle("900", 2, "Urlaub");
        adler = mitarbeiter("Adler", "Anna", 0, {{t("per_ckz"), t("AA")}});
        berg = mitarbeiter("Berg", "Bert", 0);
        const qint64 a = tag(adler, kTag), b = tag(berg, kTag);
        stunden(a, adler, kTag, 5, k0100);
        stunden(a, adler, kTag, 3, k100);
        stunden(a, adler, kTag, 2, k200, 0, {{t("ist_lwber"), true}});
        // The booking hangs on the day record of 1 April but is stamped on 30 April at 16:00. An
        // upper bound at midnight of the last day would lose its 8 hours. It names the vacation
        // centre as second centre and is still expected under 100.
        stunden(a, adler, kTag.addDays(29), 8, k100, urlaub);  // 30 April, 16:00: the period's last day
        stunden(b, berg, kTag, 4, k200);
        stunden(b, berg, kTag, 1, kabc);
        // If these 9 hours were counted, cost centre 200 would show 15 instead of 6.
        stunden(0, berg, kTag, 9, k200);  // no day record
        // The department reaches its firm through the key text: its kat_cparent F1 matches the
        // firm's kat_ckey. Adler is assigned to the department and the group, not to the firm
        // itself, so the firm's name can come only by way of the department.
        const qint64 firma = insert("kategorien", "kat_nid", {{t("kat_ctext"), t("Metallbau AG")}, {t("kat_ntyp"), 8}, {t("kat_nart"), 1}, {t("kat_ckey"), t("F1")}});
        const qint64 abteilung = insert("kategorien", "kat_nid", {{t("kat_ctext"), t("Schlosserei")}, {t("kat_ntyp"), 8}, {t("kat_nart"), 2}, {t("kat_cparent"), t("F1")}});
        const qint64 gruppe = insert("kategorien", "kat_nid", {{t("kat_ctext"), t("Sportgruppe")}, {t("kat_ntyp"), 8}});
        Q_UNUSED(firma);
        // The group is assigned after the department and carries no kat_nart. A reader that simply
        // kept the last assignment would show Sportgruppe as the department.
        for (qint64 k : {abteilung, gruppe})
            insert("katzuordnung", "akt_nid", {{t("akt_nkatid"), k}, {t("akt_nzuord"), adler}, {t("akt_nstatus"), 8}});
    }
    // The empty first member chooses no person or group, so both employees are calculated. For
    // weiter the tests expect that 0 takes bookings with and without ist_lwber, 1 leaves the
    // marked one out and 2 takes just the marked one.
    L::Kostenauftrag auftrag(const char* von = "", const char* bis = "", int weiter = 0) {
        return {{}, kTag, QDate(2024, 4, 30), t(von), t(bis), weiter};
    }
    // Keeps the table's row order, so comparing the list checks the sorting as well as the
    // selection.
    static QStringList nummern(const L::Kostentabelle& k) {
        QStringList r;
        for (const auto& z : k.zeilen)
            r << z.nr;
        return r;
    }
    const QDate kTag{2024, 4, 1};
    qint64 k0100 = 0, k100 = 0, k200 = 0, kabc = 0, adler = 0, berg = 0;
};

TEST_P(Kostenstellen, RangesAndChargeOnChooseTheBookings) {
    const L::Kostentabelle alle = L::kostenstellenstunden(*db, auftrag());
    EXPECT_EQ(nummern(alle), (QStringList{t("0100"), t("100"), t("200"), t("abc")}));
    // 3 worked hours and the 8 vacation hours, both booked on 100.
    EXPECT_DOUBLE_EQ(alle.stunden.at({t("100"), adler}), 11) << "the absence counts under its cost centre";
    // 2 hours of Adler and 4 of Berg.
    EXPECT_DOUBLE_EQ(alle.zeile(t("200")), 6) << "the booking without a day record is left out";
    // With the upper end left empty the range is the single value 100, not everything from 100
    // upwards: 200 must be missing.
    const L::Kostentabelle hundert = L::kostenstellenstunden(*db, auftrag("100"));
    EXPECT_EQ(nummern(hundert), (QStringList{t("0100"), t("100")})) << "one numeric range, two rows";
    // The value of abc is 0, which lies below 100, so that row drops out here too.
    EXPECT_EQ(nummern(L::kostenstellenstunden(*db, auftrag("100", "200"))), (QStringList{t("0100"), t("100"), t("200")}));
    const L::Kostentabelle mit = L::kostenstellenstunden(*db, auftrag("", "", 2));
    // stunden holds one entry per pair of cost centre and employee, so a size of 1 shows that no
    // other booking slipped through. It has to stop the test here, because at() would throw on a
    // missing key.
    ASSERT_EQ(mit.stunden.size(), 1u);
    EXPECT_DOUBLE_EQ(mit.stunden.at({t("200"), adler}), 2);
    EXPECT_EQ(L::kostenstellenstunden(*db, auftrag("", "", 1)).stunden.count({t("200"), adler}), 0u);
}

TEST_P(Kostenstellen, TheDepartmentSurvivesALaterGroupAndTheSheetsReadBack) {
    const L::Kostentabelle k = L::kostenstellenstunden(*db, auftrag());
    // The lines below index both columns, so a wrong count must end the test.
    ASSERT_EQ(k.spalten.size(), 2u);
    EXPECT_EQ(k.spalten[0].name, t("Adler"));
    EXPECT_EQ(k.spalten[0].abteilung, t("Schlosserei"));
    EXPECT_EQ(k.spalten[0].firma, t("Metallbau AG"));
    // Berg has no assignment, which gives an empty department and not the one of the column
    // before.
    EXPECT_EQ(k.spalten[1].abteilung, QString());

    QTemporaryDir ordner;
    output::Tabellenmappe mappe;
    // The last date is neither end of the period; the title below still has to name April, the
    // month of the period.
    L::zusammenfassungSchreiben(mappe, k, kTag, QDate(2024, 4, 30), QDate(2024, 5, 2));
    const QString datei = ordner.filePath(t("k.xlsx"));
    QString fehler;
    ASSERT_TRUE(mappe.schreiben(datei, fehler)) << fehler.toStdString();
    QString fehlt;
    const QJsonObject m = mappeLesen(datei, fehlt, true);
    // A filled fehlt means that the workbook could not be read back with the tools at hand, so the
    // test is skipped instead of failed.
    if (!fehlt.isEmpty())
        GTEST_SKIP() << fehlt.toStdString();
    EXPECT_EQ(m.value(t("_sheets")).toArray().toVariantList(), (QVariantList{t("Zusammenfassung"), t("Kompress"), t("Diagramm")}));
    const QJsonObject z = zellen(m, t("Zusammenfassung"));
    const auto v = [&](const QJsonObject& c, const char* zelle) { return c.value(t(zelle)).toObject().value(t("v")).toVariant(); };
    EXPECT_EQ(v(z, "A1").toString(), t("Zusammenfassung 4/2024"));
    EXPECT_EQ(v(z, "B3").toString(), t("Metallbau AG"));
    EXPECT_EQ(v(z, "B6").toString(), t("AA"));
    EXPECT_EQ(v(z, "C7").toString(), t("Berg"));
    // The cost centres start in row 9 in the order of the table: 0100, 100, 200, abc in rows 9 to
    // 12. Adler is column B, Berg column C, D a black separator and E the sums.
    EXPECT_EQ(v(z, "A9").toString(), t("0100"));
    EXPECT_DOUBLE_EQ(v(z, "B10").toDouble(), 11);
    EXPECT_EQ(v(z, "E7").toString(), t("Summe"));
    EXPECT_DOUBLE_EQ(v(z, "E11").toDouble(), 6);
    // K is the number of cost centre rows: with 4 of them the totals stand in row 14, and a
    // further cost centre in SetUp would move them down.
    EXPECT_DOUBLE_EQ(v(z, "E14").toDouble(), 23) << "the grand total in row 10 + K";
    EXPECT_DOUBLE_EQ(v(z, "B14").toDouble(), 18);
    EXPECT_EQ(v(z, "G11").toString(), t("Montage"));
    EXPECT_EQ(z.value(t("D9")).toObject().value(t("f")).toString(), t("000000"));
    EXPECT_EQ(z.value(t("B9")).toObject().value(t("f")).toString(), t("DCFFDC"));
    EXPECT_EQ(m.value(t("Zusammenfassung")).toObject().value(t("freeze")).toString(), t("B9"));
    const QJsonObject c = zellen(m, t("Kompress"));
    // This sheet is sorted by hours and not by number: 11, 6, 5 and 1 in rows 2 to 5, then the
    // total in row 6.
    EXPECT_EQ(v(c, "B2").toString(), t("Zuschnitt")) << "the most hours first";
    EXPECT_DOUBLE_EQ(v(c, "A2").toDouble(), 11);
    EXPECT_EQ(v(c, "B3").toString(), t("Montage"));
    EXPECT_DOUBLE_EQ(v(c, "A6").toDouble(), 23);

    // The chart sheet as openpyxl reads it: one column series over "Kompress", no legend.
    QProcess p;
    // The script gets the workbook's path as its first argument and prints one line, which is
    // compared as a whole. The order of the print arguments is therefore the order of the expected
    // text.
    p.start(t("/usr/bin/python3"), {t("-c"), t(R"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
cs = wb["Diagramm"]
ch = cs._charts[0]
s = ch.series[0]
print(type(ch).__name__, ch.type, ch.grouping, ch.legend is None, s.val.numRef.f, s.cat.strRef.f, s.tx.strRef.f,
      "".join(r.t for p in ch.title.tx.rich.p for r in p.r), "".join(r.t for p in ch.y_axis.title.tx.rich.p for r in p.r))
)PY"), datei});
    // The limit is in milliseconds. A process that cannot be started or hangs also returns false
    // and fails the test.
    ASSERT_TRUE(p.waitForFinished(60000));
    // The series ends at row 5, so the total of 23 in row 6 does not become a column of its own.
    // Values come from column A, the names from column B. The text is trimmed because print ends
    // with a line break.
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed().toStdString(),
              std::string("BarChart col clustered True 'Kompress'!$A$2:$A$5 'Kompress'!$B$2:$B$5 'Kompress'!$A$1 Zusammenfassung Stunden"))
        << p.readAllStandardError().toStdString();
    // Another spreadsheet program opens it: one page per sheet, the chart's included.
    const QString pdf = convertWithLibreOffice(datei, ordner.filePath(t("pdf")));
    if (pdf.isEmpty())
        GTEST_SKIP() << "LibreOffice is missing";
    EXPECT_EQ(pdfPages(pdf), 3);
}

// Runs the two TEST_P tests above once per engine; the plain TEST on number texts needs no
// database and runs once.
INSTANTIATE_TEST_SUITE_P(Engines, Kostenstellen, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
