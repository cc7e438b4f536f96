// `lohn.txt` from stored days on both engines: golden files byte for byte (checked again by
// iconv and a byte-column slicer), the period's own dates, duplicate days, an unfitting value,
// a file that cannot be replaced; the export changes no booking.
#include "tests/time/ZeitTenant.h"

#include "time/payroll/Lohnexport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

using namespace mivo;
using mivo::test::t;

namespace {

using namespace time::payroll;

QDate m(int monat, int tag) { return QDate(2015, monat, tag); }

QByteArray lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A program's output on the file, or nothing when the program is missing.
std::optional<QByteArray> werkzeug(const char* programm, const QStringList& argumente) {
    if (QStandardPaths::findExecutable(t(programm)).isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(t(programm), argumente);
    // The exit code and the output are complete only once the process has ended.
    p.waitForFinished();
    // A failed run returns its error text behind a marker, so callers can tell it from a missing
    // program, which gives no value at all.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QByteArray("FEHLER ") + p.readAllStandardError();
    return p.readAllStandardOutput();
}

// Stores a work model, four cost centres and a holiday on 4 March 2015 for each test. The export
// reads them from the database and writes to the path kept here.
class Lohnexport : public test::ZeitTenant {
protected:
    void SetUp() override {
        ZeitTenant::SetUp();
        modellId = modell("Tag", {{8, "07:00", "15:30", 8, "12:00-12:30"}, {13, "07:00", "15:00", 8}});
        // The type of a centre decides the column of its hours: type 2 goes to vacation, types 4
        // and 5 both go to sickness, and type 1 is ordinary work.
        eigene = kostenstelle("Produktion", 1);
        urlaub = kostenstelle("Urlaub", 2);
        krank = kostenstelle("Krankheit", 4);
        kur = kostenstelle("Kur", 5);
        feiertag(m(3, 4), "Betriebsfeiertag");
        pfad = folder.filePath(t("lohn.txt"));
    }
    qint64 kostenstelle(const char* name, int typ) {
        return insert("kostst", "kos_nid", {{t("kos_cbez"), t(name)}, {t("kos_ntyp"), typ}});
    }
    // The short name is the first six letters of the surname, so "Mustermann " becomes "Muster",
    // the title expected on the message about the duplicate day.
    qint64 mitarbeiter(const char* nummer, const char* nachname, const char* vorname, bool aushilfe = false, int ueart = 0) {
        return insert("person", "per_nid",
                      {{t("per_cnummer"), t(nummer)}, {t("per_cnachname"), t(nachname)}, {t("per_cvorname"), t(vorname)},
                       {t("per_cname"), t(nachname).left(6)}, {t("per_nazeid"), modellId}, {t("per_laushilfe"), aushilfe},
                       {t("per_nueart"), ueart}});
    }
    // The day record and the date are passed separately, so a booking can be dated on a day whose
    // record it does not belong to.
    qint64 buchung(qint64 person, qint64 tag, const QDate& d, double stunden, qint64 kosid, qint64 kosid2) {
        return insert("istzeit", "ist_nid",
                      {{t("ist_nperid"), person}, {t("ist_naziid"), tag}, {t("ist_nart"), 9},
                       {t("ist_ddatum"), time::stempel(QDateTime(d, QTime(15, 0)))}, {t("ist_nte"), stunden},
                       {t("ist_nkosid"), kosid}, {t("ist_nkosid2"), kosid2}});
    }
    // A month with a night shift, a split day, a Wednesday holiday, booked vacation and sickness.
    qint64 erikaMitIhremMaerz() {
        // The blanks around the number and after the surname are deliberate input for the
        // comparison with the golden file.
        const qint64 p = mitarbeiter(" 1001 ", "Mustermann ", "Erika");
        // The shift ends on the next day: 8 hours less the half-hour break leave 7.5.
        arbeitstag(p, m(3, 2), "22:00", "06:00", 0.5);
        arbeitstag(p, m(3, 3), "07:00", "11:00");
        arbeitstag(p, m(3, 3), "12:00", "16:15");
        buchung(p, arbeitstag(p, m(3, 5), "", ""), m(3, 5), 8, eigene, urlaub);  // the absence centre in nkosid2
        const qint64 freitag = arbeitstag(p, m(3, 6), "", "");
        buchung(p, freitag, m(3, 6), 4, krank, 0);           // an older booking naming it in nkosid
        // An id far from the record of that Friday. The booking keeps the date of 6 March, and the
        // export has to find it by that date.
        fremderTag = freitag + 1000;
        streuner = buchung(p, fremderTag, m(3, 6), 4, eigene, kur);  // kept on a foreign day record
        arbeitstag(p, m(3, 9), "06:05", "14:35", 0.5);
        return p;
    }

    qint64 modellId = 0, eigene = 0, urlaub = 0, krank = 0, kur = 0, streuner = 0, fremderTag = 0;
    QString pfad;
};

TEST_P(Lohnexport, MonthOfTwoPersonsMatchesTheGoldenFile) {
    const qint64 erika = erikaMitIhremMaerz();
    const qint64 max = mitarbeiter("2002", "Aushilfe", "Max", true);
    // Erika comes first and Max second, and the file keeps this order, which the search for Max's
    // start line relies on.
    ASSERT_TRUE(lohnExportieren(*db, {erika, max}, {m(3, 1), m(3, 31)}, pfad));
    const QByteArray datei = lesen(pfad);
    // The comparison covers line ends and code page as well, since both sides are raw bytes.
    EXPECT_EQ(datei, lesen(t(MIVO_PAYROLL_GOLDEN "/monat.txt")));

    // The duplicate day is named under the person's short name, its hours added.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, t("Muster"));
    EXPECT_TRUE(messages.shown()[0].text.startsWith(t("Der 03.03.2015 wurde 2 mal erfasst\n"))) << messages.shown()[0].text.toStdString();
    // Read-only: the booking on the foreign day record stays where it was.
    EXPECT_EQ(scalar(t("SELECT ist_naziid FROM istzeit WHERE ist_nid = ?"), {streuner}).toLongLong(), fremderTag);

    // Decoding from cp1252 proves that the umlauts in the title and the headings are stored as
    // single bytes.
    if (const auto utf8 = werkzeug("iconv", {t("-f"), t("cp1252"), t("-t"), t("utf-8"), pfad})) {
        EXPECT_FALSE(utf8->startsWith("FEHLER")) << utf8->constData();
        EXPECT_TRUE(QString::fromUtf8(*utf8).contains(t("ABRECHN.-MONAT :  Mär  2015\r\n")));
        EXPECT_TRUE(QString::fromUtf8(*utf8).contains(t("GEHT   GLEIT  ÜBER  ANW.AP.")));
    } else {
        GTEST_LOG_(INFO) << "iconv fehlt: Prüfung der Codeseite übersprungen";
    }
    // Columns cut by byte position from Erika's day lines (line 4 is the 1st).
    if (const auto spalten = werkzeug("sh", {t("-c"), t("sed -n '5,13p' \"$0\" | cut -b 1-2,7-11,13-17,19-23,37-41,49-53,55-59,70-74,76-80,95-99 "
                                                        "--output-delimiter='|'"),
                                             pfad})) {
        const QStringList z = QString::fromLatin1(*spalten).split(t("\n"));
        ASSERT_GE(z.size(), 9);
        // Work past midnight is counted on from 24, so 06:00 of the next morning appears as 30,00
        // and the end stays above the start.
        EXPECT_EQ(z[0], t(" 2| 7,50| 8,00|-0,50|00,00|00,00|00,00|22,00|30,00| 7,50"));  // night shift
        // 4 hours and 4.25 hours give 8.25 against a target of 8. The start comes from the earlier
        // record, the end from the later one.
        EXPECT_EQ(z[1], t(" 3| 8,25| 8,00| 0,25|00,00|00,00|00,00| 7,00|16,25| 8,25"));  // two records added
        EXPECT_EQ(z[2], t(" 4| 0,00| 8,00|-8,00|00,00|00,00|08,00| 0,00| 0,00| 0,00"));  // Wednesday holiday
        EXPECT_EQ(z[3], t(" 5| 0,00| 8,00|-8,00|08,00|00,00|00,00| 0,00| 0,00| 0,00"));  // vacation via nkosid2
        // 4 hours of sickness and 4 of the other kind, the second booked on the foreign day
        // record, make 8.
        EXPECT_EQ(z[4], t(" 6| 0,00| 8,00|-8,00|00,00|08,00|00,00| 0,00| 0,00| 0,00"));  // two sick kinds added
        // Minutes are turned into hundredths of an hour: 06:05 is 6,08 and 14:35 is 14,58. The
        // difference less the break is 8 hours.
        EXPECT_EQ(z[7], t(" 9| 8,00| 8,00| 0,00|00,00|00,00|00,00| 6,08|14,58| 8,00"));
    }
    // The temporary worker's holiday is not paid.
    const QList<QByteArray> zeilen = datei.split('\n');
    // Splitting at the line feed leaves the carriage return on each line, so the searched line has
    // to end with it.
    const qsizetype maxStart = zeilen.indexOf(QByteArray("@START@\t2002\tAushilfe, Max\t2002\t\r"));
    ASSERT_GT(maxStart, 0);
    // After the start line come the title and the headings, so the 1st stands at +3 and the
    // holiday of the 4th at +6. Offset 54 is the holiday column, bytes 55 to 59 in the cut above.
    EXPECT_EQ(zeilen[maxStart + 6].mid(54, 5), QByteArray("00,00"));
    EXPECT_EQ(zeilen[maxStart + 6].left(5), QByteArray(" 4 MI"));
}

TEST_P(Lohnexport, WeeklyAccountingCoversWholeWeeksTitledByTheLastDay) {
    // The last argument selects weekly accounting. March 2015 then becomes 23 February to 29
    // March, which is why the day worked on 23 February belongs to the file.
    const qint64 p = mitarbeiter("3003", "Wochner", "Jürgen", false, 2);
    arbeitstag(p, m(2, 23), "07:00", "15:30", 0.5);
    ASSERT_TRUE(lohnExportieren(*db, {p, p + 500}, {m(3, 1), m(3, 31)}, pfad));  // an id without person is skipped
    EXPECT_EQ(lesen(pfad), lesen(t(MIVO_PAYROLL_GOLDEN "/wochen.txt")));
}

TEST_P(Lohnexport, PeriodAcrossTheYearReadsItsDecemberDays) {
    const qint64 p = mitarbeiter("4", "Winter", "Eva");
    arbeitstag(p, QDate(2014, 12, 22), "07:00", "15:30", 0.5);
    arbeitstag(p, QDate(2015, 1, 12), "07:00", "12:00");
    feiertag(QDate(2015, 1, 10), "Samstagsfeiertag");  // not paid on a Saturday
    // A cut-off on the 20th of the month before turns January into 21 December to 20 January.
    const Lohndatei d = lohndateiErstellen(*db, {p}, monatszeitraum(QDate(2015, 1, 1), t("2"), t("20")));
    ASSERT_TRUE(d.fehler.isEmpty());
    const QList<QByteArray> zeilen = d.inhalt.split('\n');
    // Three heading lines, 31 days, one line after them and the empty piece behind the last line
    // feed.
    ASSERT_EQ(zeilen.size(), 3 + 31 + 1 + 1);
    EXPECT_TRUE(zeilen[1].contains("Jan  2015"));
    // Index 3 is the first day of the period, 21 December, so 12 January stands at 3 + 22 = 25.
    EXPECT_EQ(zeilen[3].left(11), QByteArray("21 SO  0,00"));
    EXPECT_EQ(zeilen[4].left(11), QByteArray("22 MO  8,00"));
    EXPECT_EQ(zeilen[25].left(11), QByteArray("12 MO  5,00"));
    // Three pieces are joined: day and weekday, the target and the holiday hours. Both figures
    // have to be zero on a Saturday.
    EXPECT_EQ(zeilen[23].left(5) + zeilen[23].mid(12, 5) + zeilen[23].mid(54, 5), QByteArray("10 SA 0,0000,00"));
    EXPECT_EQ(zeilen[33].left(2), QByteArray("20"));
}

TEST_P(Lohnexport, NothingIsWrittenWhenTheFileCannotBeComplete) {
    const qint64 p = mitarbeiter("5", "Lang", "Olaf");
    QFile alt(pfad);
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    // Content that no export would write, so any later change to the file shows.
    alt.write("alter Stand\r\n");
    alt.close();
    struct Fall {
        const char* name;
        std::function<void()> vorbereiten;
        QVector<qint64> personen;
        const char* meldung;
    };
    // The cases share one database and run in this order. The ten-hour target of the first stays
    // in force, so the third also shows that an unfitting name is reported before an unfitting
    // value.
    const std::vector<Fall> faelle = {
        {"a ten-hour target without day record", [&] {
             // Without work the difference is -10,00, six characters for a column of five.
             db->exec(t("UPDATE arbeitszeitdetails SET azd_nstunden = 10 WHERE azd_nwotag = 8"));
         }, {p}, nullptr},
        {"no person exists", [] {}, {p + 100, p + 200}, "Keine der gewählten Personen ist vorhanden. Es wurde keine Datei geschrieben."},
        {"a name outside the code page", [] {}, {mitarbeiter("6", "Łukasiewicz", "Jan")},
         "Łukasiewicz, Jan: Name oder Personal-Nr. enthalten Zeichen, die die Lohndatei nicht darstellen kann. "
         "Es wurde keine Datei geschrieben."},
    };
    for (const Fall& f : faelle) {
        f.vorbereiten();
        EXPECT_FALSE(lohnExportieren(*db, f.personen, {m(3, 1), m(3, 31)}, pfad)) << f.name;
        ASSERT_FALSE(messages.shown().empty()) << f.name;
        const frame::ShownDialog& letzte = messages.shown().back();
        EXPECT_EQ(letzte.title, t("Fehler")) << f.name;
        // A case without a text of its own expects the message that names person, date, value and
        // column.
        if (f.meldung)
            EXPECT_EQ(letzte.text, t(f.meldung));
        else
            EXPECT_EQ(letzte.text, t("Lang, Olaf am 02.03.2015: Der Wert -10,00 passt nicht in die Spalte DIFF. (fünf Stellen). "
                                     "Es wurde keine Datei geschrieben."));
        EXPECT_EQ(lesen(pfad), QByteArray("alter Stand\r\n")) << f.name;
    }
    // A file in the way that cannot be replaced.
    const QString ordner = folder.filePath(t("belegt.txt"));
    // A folder under the name of the target file cannot be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(ordner));
    EXPECT_FALSE(lohnExportieren(*db, {p}, {m(3, 1), m(3, 31)}, ordner));
    EXPECT_EQ(messages.shown().back().text, t(kImZugriff));
    EXPECT_EQ(messages.shown().back().type, frame::IconStop);
    // Hidden files are listed too, so a temporary file left behind by any of the failed runs would
    // show up.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).filter(t("lohn")), QStringList{t("lohn.txt")});
}

INSTANTIATE_TEST_SUITE_P(Engines, Lohnexport, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
