// The DTAUS writer: a one-transfer file byte for byte against a file laid out by hand, a
// checker that reads lengths, kinds and control sums back out of a larger file, the character
// set check, transliteration, cent rounding and the refusals that leave no file.
#include "exchange/accounting/Dtaus.h"

#include "output/ReportRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

namespace ac = exchange::accounting;
using db::Decimal;

// Builds transfer files in memory from a fixed sender and a few rows, then checks them byte by
// byte, through a separate reader and by their refusals. The helpers turn literals into amounts
// and texts, and kHeute and absender pin the dates so that the bytes do not depend on the day of
// the test. Further tests cover the character set, replacing a file on disk, and the cover sheet,
// whose figures come from the finished file object. Parsed amounts are dereferenced at once, so
// the literals must be valid numbers.
Decimal d(const char* t) { return *Decimal::parse(QString::fromLatin1(t)); }
// UTF-8 rather than Latin-1, because these literals hold umlauts, ß and typographic quotes.
QString u(const char* t) { return QString::fromUtf8(t); }

const QDate kHeute(2026, 4, 10);

// The account comes before the bank code, the reverse of the helper's habit in neither case: zeile
// takes them in the same order. The umlauts in the name are there for the encoding checks.
ac::DtausAbsender absender() { return {QDate(2026, 4, 15), u("532013000"), u("37040044"), u("Sparkasse"), u("Müller & Söhne GmbH")}; }

// Only the first of four purpose lines is filled; a test that needs more replaces verwendung
// afterwards.
ac::DtausZeile zeile(const char* name, const char* konto, const char* blz, const char* betrag, const char* v1 = "Rg-Nr.R-100") {
    ac::DtausZeile z;
    z.empfaenger = u(name);
    z.konto = u(konto);
    z.blz = u(blz);
    z.betrag = d(betrag);
    z.verwendung = {u(v1), {}, {}, {}};
    return z;
}

TEST(DtausDatei, OneTransferMatchesTheFileLaidOutByHand) {
    ac::DtausZeile z = zeile("Stahl Nord", "1234567", "20050550", "1166.20");
    z.verwendung = {u("Rg-Nr.R-100"), u("Kd-Nr.4711"), u("./.2% Skonto"), {}};
    const ac::DtausDatei datei = ac::dtausErstellen({z}, absender(), kHeute);
    ASSERT_TRUE(datei.ok()) << datei.fehler.toStdString();
    QFile golden(QStringLiteral(MIVO_DTAUS_FIXTURES "/dtaus_eine_ueberweisung.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QByteArray erwartet = golden.readAll();
    // 128 bytes for record A, 384 for one record C and 128 for record E make 640.
    ASSERT_EQ(datei.daten.size(), 640);
    // Comparing single bytes stops at the first difference and names its position, counted from 1
    // as in a record layout.
    for (int i = 0; i < erwartet.size(); ++i)
        ASSERT_EQ(datei.daten.at(i), erwartet.at(i)) << "byte " << i + 1;
    EXPECT_EQ(quint8(datei.daten.at(24)), 0x9A);  // the sender's ü in record A, as in every record C
    // Record C starts at 128 and its second 128-byte part at 256, where the sender's name begins;
    // index 257 is therefore the name's second letter, stored upper-case.
    EXPECT_EQ(quint8(datei.daten.at(128 + 128 + 1)), 0x9A);
}

// Reads a file by the record layout alone: lengths, kinds, extension parts, and the sums of
// record E recomputed from the records C.
struct Gelesen {
    int anzahlC = 0;
    qint64 konten = 0, blz = 0, cent = 0;
    QString fehler;
};
// Knows nothing of the writer's code, so an error in the layout cannot cancel itself out. The
// first fault found is returned in fehler; an empty fehler means that lengths, kinds and sums
// agree.
Gelesen pruefen(const QByteArray& f) {
    Gelesen g;
    // A and E take 256 bytes, and the rest must divide into records of 384. A file without any
    // transfer would pass this test.
    if (f.size() < 256 || (f.size() - 256) % 384 != 0 || f.mid(0, 5) != "0128A")
        return {0, 0, 0, 0, u("Aufbau")};
    int pos = 128;
    while (pos < f.size() - 128) {
        const QByteArray c = f.mid(pos, 384);
        // The length 274 is 187 bytes plus three extensions of 29. The count 03 stands at 185,
        // directly before the first kind 02; the second kind follows at 187 + 29 = 216. A third
        // part at 245 would run past 256, so it starts in the next block.
        if (c.left(5) != "0274C" || c.mid(185, 4) != "0302" || c.mid(216, 2) != "02" || c.mid(256, 2) != "02")
            return {0, 0, 0, 0, u("Satz C an %1").arg(pos)};
        ++g.anzahlC;
        g.blz += c.mid(13, 8).toLongLong();
        g.konten += c.mid(21, 10).toLongLong();
        g.cent += c.mid(79, 11).toLongLong();
        pos += 384;
    }
    const QByteArray e = f.right(128);
    // Record E has to repeat the number of records and the sums of accounts, bank codes and cents,
    // each recomputed above from the records C.
    if (e.left(5) != "0128E" || e.mid(10, 7).toInt() != g.anzahlC || e.mid(30, 17).toLongLong() != g.konten ||
        e.mid(47, 17).toLongLong() != g.blz || e.mid(64, 13).toLongLong() != g.cent)
        g.fehler = u("Satz E");
    return g;
}

TEST(DtausDatei, ControlSumsAndRecordsAgreeWithAnIndependentReading) {
    // The first row has the largest account and bank code the fields can hold, and its half cent
    // must become 1 cent; 10.125 becomes 1013. The rows of 0.00 and -5.00 are skipped without an
    // error.
    const ac::DtausDatei datei = ac::dtausErstellen({zeile("Zink", "9999999999", "99999999", "0.005"), zeile("Null", "1", "10000000", "0.00"),
                                                     zeile("Minus", "1", "10000000", "-5.00"), zeile("Achse", "42", "10020030", "10.125"),
                                                     zeile("Stahl Nord", "1234567", "20050550", "99999.99")},
                                                    absender(), kHeute);
    ASSERT_TRUE(datei.ok()) << datei.fehler.toStdString();
    const Gelesen g = pruefen(datei.daten);
    EXPECT_TRUE(g.fehler.isEmpty()) << g.fehler.toStdString();
    EXPECT_EQ(g.anzahlC, 3);  // amounts of 0 or less are neither written nor counted
    EXPECT_EQ(datei.daten.size(), 256 + 3 * 384);
    EXPECT_EQ(g.cent, 1 + 1013 + 9999999);  // half a cent rounds away from zero
    EXPECT_EQ(g.konten, 9999999999LL + 42 + 1234567);
    // The writer's own totals, which the cover sheet prints, must match those read back from the
    // bytes.
    EXPECT_EQ(datei.summeCent, g.cent);
    EXPECT_EQ(datei.summeBlz, g.blz);
}

TEST(Dtacheck, NamesTheCharactersOutsideTheSet) {
    // The check does not convert to upper case: in the second text the small letters are reported
    // along with the brackets, in the order they occur. Ü, Ö and ß belong to the set, É does not.
    const struct {
        const char* text;
        const char* falsch;
    } faelle[] = {
        {"MÜLLER & SÖHNE GMBH", ""},
        {"Rg.-Nr. 4711 (alt)", "gr(alt)"},
        {"ABC 1.234,50 $%*+/-", ""},
        {"STRAßE", ""},
        {"CAFÉ", "É"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ac::dtacheck(u(f.text)), u(f.falsch)) << f.text;
}

TEST(DtausText, UpperCaseAndAccentsReducedToTheSet) {
    // Only accents outside the set are dropped: é becomes E, while ü becomes Ü and ß stays as it
    // is instead of turning into SS.
    EXPECT_EQ(ac::dtausText(u("Café Müller, straße")), u("CAFE MÜLLER, STRAßE"));
    EXPECT_EQ(ac::dtausText(u("Ångström Señor")), u("ANGSTRÖM SENOR"));
}

TEST(DtausDatei, RefusesIncompleteSenderDataAndBadRowsWithoutAFile) {
    // A bank code of "0" and a name of blanks count as missing. In the last case only the brackets
    // are reported, because the text is put into upper case before the check.
    const struct {
        const char* name;
        ac::DtausAbsender absender;
        ac::DtausZeile zeile;
        const char* meldung;
    } faelle[] = {
        {"no sender bank code", {QDate(2026, 4, 15), u("532013000"), u("0"), {}, u("Firma")}, zeile("A", "1", "10000000", "1"),
         "Die BLZ des Absenders fehlt"},
        {"no sender account", {QDate(2026, 4, 15), u(""), u("37040044"), {}, u("Firma")}, zeile("A", "1", "10000000", "1"),
         "Die Konto-Nr. des Absenders fehlt"},
        {"no sender name", {QDate(2026, 4, 15), u("1"), u("37040044"), {}, u("  ")}, zeile("A", "1", "10000000", "1"),
         "Der Name des Absenders fehlt"},
        {"a bank code of letters", absender(), zeile("Stahl Nord", "1", "ABCDEFGH", "1"),
         "Die BLZ von Stahl Nord fehlt oder ist keine Zahl mit höchstens 8 Ziffern"},
        {"an account of eleven digits", absender(), zeile("Stahl Nord", "12345678901", "10000000", "1"),
         "Die Konto-Nr. von Stahl Nord fehlt oder ist keine Zahl mit höchstens 10 Ziffern"},
        {"a purpose line outside the set", absender(), zeile("Stahl Nord", "1", "10000000", "1", "Rg.-Nr. 4711 (alt)"),
         "Der Text „Rg.-Nr. 4711 (alt)“ enthält Zeichen, die in einer DTAUS-Datei nicht erlaubt sind: ()"},
    };
    for (const auto& f : faelle) {
        const ac::DtausDatei datei = ac::dtausErstellen({f.zeile}, f.absender, kHeute);
        EXPECT_EQ(datei.fehler, u(f.meldung)) << f.name;
        EXPECT_TRUE(datei.daten.isEmpty()) << f.name;
    }
}

TEST(DtausDatei, SavingReplacesWholeOrTellsTheFailure) {
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("dtaus1.txt"));
    QString fehler;
    // The first content is longer on purpose: if the second save only overwrote the beginning, the
    // tail of the old text would remain.
    ASSERT_TRUE(ac::dtausSpeichern("alt und länger", pfad, fehler));
    ASSERT_TRUE(ac::dtausSpeichern("neu", pfad, fehler));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("neu"));
    // The folder "fehlt" does not exist, so saving must return false and put the reason into
    // fehler.
    EXPECT_FALSE(ac::dtausSpeichern("x", dir.filePath(QStringLiteral("fehlt/dtaus1.txt")), fehler));
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Die Datei "))) << fehler.toStdString();
}

TEST(DtausBegleitblatt, CarriesTheControlFiguresAndTheBareFileName) {
    const ac::DtausDatei datei = ac::dtausErstellen({zeile("Stahl Nord", "1234567", "20050550", "1166.20")}, absender(), kHeute);
    const report::Rows rows = ac::dtausBegleitblatt(datei, absender(), u("/tmp/ablage/dtaus1.txt"));
    ASSERT_EQ(rows.count(), 1);
    const auto wert = [&](const char* spalte) { return rows.row(0)[std::size_t(rows.columns().indexOf(u(spalte)))]; };
    EXPECT_EQ(wert("filename").asText(), u("dtaus1.txt"));
    EXPECT_EQ(wert("anzahlds").asDecimal(), Decimal(1));
    // The sheet shows the sum in euros, although the file object keeps it in cents.
    EXPECT_EQ(wert("summe_c12").asDecimal(), d("1166.20"));
    EXPECT_EQ(wert("summe_blz").asDecimal(), Decimal(qint64(20050550)));
    EXPECT_EQ(wert("absender").asText(), u("MÜLLER & SÖHNE GMBH"));
}

TEST(DtausBegleitblatt, TheShippedCoverSheetPrintsItsFigures) {
    const ac::DtausDatei datei = ac::dtausErstellen({zeile("Stahl Nord", "1234567", "20050550", "1166.20")}, absender(), kHeute);
    const report::Rows rows = ac::dtausBegleitblatt(datei, absender(), u("dtaus1.txt"));
    output::PrintContext druck;
    // The report is looked up below the source tree, so the test prints the sheet that is
    // delivered and not a copy.
    druck.programFolder = QStringLiteral(MIVO_SOURCE_ROOT);
    output::ReportData daten;
    // Only the address is passed on, so rows has to live until the rendering is done.
    daten.rows = &rows;
    output::ReportArgs args;
    args.creport = QString::fromLatin1(ac::kDtausBegleitBericht);
    QString fehler;
    const std::optional<report::Document> doc = output::renderPreview(druck, daten, args, fehler);
    ASSERT_TRUE(doc) << fehler.toStdString();
    // The separator keeps neighbouring texts apart, so a match cannot be pieced together from two
    // fields.
    const QString text = doc->pageText(0).join(u'|');
    for (const char* teil : {"Sparkasse", "MÜLLER & SÖHNE GMBH", "dtaus1.txt", "1.166,20", "20050550"})
        EXPECT_TRUE(text.contains(u(teil))) << teil << " in " << text.toStdString();
}

}  // namespace
}  // namespace mivo::test
