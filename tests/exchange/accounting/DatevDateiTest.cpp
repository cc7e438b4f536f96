// The tagged files for the DATEV control: fields, amounts, code page, master records and the
// backup name; and the DATEV-format files its stand-in makes of them, read back by a checker
// of the published layout.
#include "exchange/accounting/DatevDatei.h"
#include "exchange/accounting/DatevExtf.h"
#include "exchange/accounting/DatevListe.h"
#include "platform/ini/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

namespace ac = exchange::accounting;
using db::Decimal;

QString s(const char* t) { return QString::fromUtf8(t); }

std::vector<ac::DatevAdresse> adressen() {
    ac::DatevAdresse ohneBank;
    ohneBank.debitor = s("10002");
    ohneBank.kdnr = s("4711");
    ohneBank.vorname = s("Jürgen ");
    ohneBank.name = s("Müller  ");
    ohneBank.zusatz = s("Bäckerei");
    ohneBank.strasse = s("Hauptstraße 1 ");
    ohneBank.plz = s("12345");
    ohneBank.ort = s("Köln");
    ohneBank.ustid = s("DE 123 456 789");
    ac::DatevAdresse mitBank;
    mitBank.debitor = s("10001");
    mitBank.kreditor = s("70001");
    mitBank.kdnr = s("12");
    mitBank.vorname = s("Eva");
    mitBank.name = s("Schmidt \"Bau\"");
    mitBank.strasse = s("Ring 2");
    mitBank.plz = s("54321");
    mitBank.ort = s("Bonn");
    mitBank.hatBank = true;
    mitBank.blz = 3704004;
    mitBank.bankkonto = s("123456");
    mitBank.bank = s("Stadtbank");
    ac::DatevAdresse gleichesKonto = mitBank;  // the same debtor account: one record
    gleichesKonto.name = s("Zweite");
    ac::DatevAdresse ohneKonto;
    ohneKonto.name = s("Kein Konto");
    return {ohneBank, mitBank, gleichesKonto, ohneKonto};
}

TEST(DatevDatei, MasterFilesByteForByte) {
    const ac::DatevStammsaetze kurz = ac::datevStammsaetze(adressen(), false, ac::DatevStammform::Kurz);
    ASSERT_TRUE(kurz.fehler.isEmpty());
    const QByteArray erwartetKurz =
        "\"101#2\",\"102#10001\",\"104#00012\",\"109#1\",\"103#Eva Schmidt 'Bau'\",\"203#\",\"108#Ring 2\",\"106#54321\",\"107#Bonn\","
        "\"500#\",\"133# 3704004\",\"132#123456\",\"130#Stadtbank\"\r\n"
        "\"101#2\",\"102#10002\",\"104#04711\",\"109#1\",\"103#J\x81rgen M\x81ller\",\"203#B\x84" "ckerei\",\"108#Hauptstra\xE1" "e 1\","
        "\"106#12345\",\"107#K\x94ln\",\"500#DE123456789\",\"133#\",\"132#\",\"130#\"\r\n";
    EXPECT_EQ(ac::datevKodieren(kurz.zeilen, nullptr).value_or(QByteArray()), erwartetKurz);

    const ac::DatevStammsaetze lang = ac::datevStammsaetze(adressen(), true, ac::DatevStammform::Lang);
    const QByteArray erwartetLang =
        "\"101#2\",\"102#000070001\",\"104#000000012\",\"109#1\",\"103#Schmidt 'Bau'\",\"203#Eva\",\"108#Ring 2\",\"106#54321\",\"107#Bonn\","
        "\"500#\",\"133# 3704004\",\"132#123456\",\"130#Stadtbank\"\r\n";
    EXPECT_EQ(ac::datevKodieren(lang.zeilen, nullptr).value_or(QByteArray()), erwartetLang);
}

TEST(DatevDatei, NumbersWiderThanTheFormAreRefused) {
    std::vector<ac::DatevAdresse> a(1);
    a[0].debitor = s("123456");
    const ac::DatevStammsaetze kurz = ac::datevStammsaetze(a, false, ac::DatevStammform::Kurz);
    EXPECT_TRUE(kurz.zeilen.isEmpty());
    EXPECT_TRUE(kurz.fehler.contains(s("123456"))) << kurz.fehler.toStdString();
    EXPECT_EQ(ac::datevStammsaetze(a, false, ac::DatevStammform::Lang).zeilen.size(), 1);
}

TEST(DatevDatei, AmountsInWholeCentsRightAligned) {
    const struct {
        const char* euro;
        int breite;
        const char* text;
    } faelle[] = {{"119.00", 12, "       11900"}, {"12.345", 10, "      1235"}, {"-12.345", 10, "     -1235"},
                  {"-0.005", 10, "        -1"},  {"0", 12, "           0"}};
    for (const auto& f : faelle)
        EXPECT_EQ(ac::datevBetrag(*Decimal::parse(s(f.euro)), f.breite), s(f.text)) << f.euro;
}

TEST(DatevDatei, ACharacterWithoutCp437ByteNamesItsLine) {
    QString fehler;
    EXPECT_FALSE(ac::datevKodieren({ac::datevZeile({ac::datevFeld(s("Text"), s("ok"))}), ac::datevZeile({ac::datevFeld(s("Text"), s("5 €"))})}, &fehler));
    EXPECT_TRUE(fehler.startsWith(s("Zeile 2:"))) << fehler.toStdString();
    QTemporaryDir dir;
    EXPECT_FALSE(ac::datevSchreiben(dir.filePath(s("buchungen.txt")), {s("\"Text#€\"")}, &fehler));
    EXPECT_FALSE(QFile::exists(dir.filePath(s("buchungen.txt"))));
}

TEST(DatevDatei, BackupName) {
    EXPECT_EQ(ac::datevSicherungsname(s("debitoren"), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))), s("debitoren05032024140709.txt"));
}

TEST(DatevDatei, ListChoiceAndProposedMonth) {
    const auto zeile = [](qint64 id, bool markiert, QDate datum, QDate budat) {
        ac::DatevListenzeile z;
        z.markiert = markiert;
        z.eintrag = {id, 0, 1, datum, budat};
        return z;
    };
    const std::vector<ac::DatevListenzeile> liste{zeile(1, true, QDate(2024, 3, 5), QDate(2024, 4, 2)), zeile(2, false, QDate(2024, 3, 9), {}),
                                                  zeile(1, true, QDate(2024, 3, 5), QDate(2024, 4, 2)), zeile(3, true, QDate(2024, 2, 1), {})};
    const auto ids = [](const std::vector<ac::DatevListenzeile>& z) {
        std::vector<qint64> out;
        for (const auto& r : z)
            out.push_back(r.eintrag.nid);
        return out;
    };
    const QDate von(2024, 3, 1), bis(2024, 3, 31);
    EXPECT_EQ(ids(ac::datevAuswahl(liste, false, ac::DatevFilter::Ohne, von, bis)), (std::vector<qint64>{1, 3}));
    EXPECT_EQ(ids(ac::datevAuswahl(liste, true, ac::DatevFilter::Ohne, von, bis)), (std::vector<qint64>{1, 2, 3}));
    EXPECT_EQ(ids(ac::datevAuswahl(liste, true, ac::DatevFilter::Datum, von, bis)), (std::vector<qint64>{1, 2}));
    EXPECT_TRUE(ac::datevAuswahl(liste, true, ac::DatevFilter::Buchungsdatum, von, bis).empty());
    // The month before the month of today + 3 days.
    EXPECT_EQ(ac::datevVorschlagsmonat(QDate(2024, 3, 28)), std::pair(QDate(2024, 2, 1), QDate(2024, 2, 29)));
    EXPECT_EQ(ac::datevVorschlagsmonat(QDate(2024, 3, 29)), std::pair(QDate(2024, 3, 1), QDate(2024, 3, 31)));
}

// A reader of DATEV-format CSV as published: ';' between fields, text in double quotes with
// doubled quotes inside, CR LF, Windows-1252; line 1 the header, line 2 the column names.
std::vector<QStringList> csvLesen(const QByteArray& bytes) {
    const QString text = ini::decodeCp1252(bytes);
    std::vector<QStringList> zeilen;
    QStringList felder;
    QString feld;
    bool inText = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inText) {
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                feld += c;
                ++i;
            } else if (c == u'"') {
                inText = false;
            } else {
                feld += c;
            }
        } else if (c == u'"') {
            inText = true;
        } else if (c == u';') {
            felder << feld;
            feld.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            felder << feld;
            zeilen.push_back(felder);
            felder.clear();
            feld.clear();
            ++i;
        } else {
            feld += c;
        }
    }
    EXPECT_TRUE(feld.isEmpty() && felder.isEmpty()) << "the file ends with CR LF";
    return zeilen;
}

class DatevExtfTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(dir.filePath(s("austausch")));
        st.programmordner = dir.path();
        st.verzeichnis = dir.filePath(s("austausch")) + QDir::separator();
        st.Berater = s("1001");
        st.Mandant = s("42");
        st.buchungsJahr = s("2024");
        st.datumvon = s("010324");
        st.datumbis = s("310324");
        st.erzeugtAm = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    }
    QByteArray ausgabe(const char* name) {
        QFile f(dir.filePath(s("austausch/") + s(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void tagged(const char* name, const QStringList& zeilen) { ASSERT_TRUE(ac::datevSchreiben(dir.filePath(s(name)), zeilen, nullptr)); }
    QTemporaryDir dir;
    ac::DatevExtf st;
};

TEST_F(DatevExtfTest, BookingBatchFollowsThePublishedLayout) {
    const auto feld = [](const char* t, const char* v) { return ac::datevFeld(s(t), s(v)); };
    tagged("buchungen.txt",
           {ac::datevZeile({feld("Belegfeld1", "RE1001"), feld("Belegfeld2", "190324"), feld("Text", "Tür; \"Einbau\""), feld("Datum", "0503"),
                            feld("Konto", "10000"), feld("Kost1", "100"), feld("Kost2", ""), feld("Waehrungskennung", "EUR"),
                            feld("Gegenkonto", "8400"), feld("Umsatz", "       11900"), feld("EG-ID", "DE 123")}),
            ac::datevZeile({feld("Belegfeld1", "GS1"), feld("Text", "Gutschrift"), feld("Datum", "0603"), feld("Konto", "1200"),
                            feld("Waehrungskennung", "EUR"), feld("Gegenkonto", "10000"), feld("Umsatz", "     -5950"), feld("EG-ID", ""), QString()})});
    st.buchungen_erstellen(s("buchungen.txt"));
    ASSERT_EQ(st.nError, 0) << st.fehlertext.toStdString();
    const std::vector<QStringList> z = csvLesen(ausgabe("EXTF_Buchungsstapel.csv"));
    ASSERT_EQ(z.size(), 4u);
    const QStringList& kopf = z[0];
    ASSERT_EQ(kopf.size(), 31);
    EXPECT_EQ(kopf.mid(0, 6), (QStringList{s("EXTF"), s("700"), s("21"), s("Buchungsstapel"), s("13"), s("20240305140709000")}));
    EXPECT_EQ(kopf.mid(10, 6), (QStringList{s("1001"), s("42"), s("20240101"), s("4"), s("20240301"), s("20240331")}));
    EXPECT_EQ(kopf[21], s("EUR"));
    const QStringList& spalten = z[1];
    ASSERT_EQ(spalten.size(), 125);
    const auto spalte = [&](const char* name) { return int(spalten.indexOf(s(name))); };
    EXPECT_EQ(spalte("Umsatz (ohne Soll/Haben-Kz)"), 0);
    EXPECT_EQ(spalte("Soll/Haben-Kennzeichen"), 1);
    EXPECT_EQ(spalte("Konto"), 6);
    EXPECT_EQ(spalte("Gegenkonto (ohne BU-Schlüssel)"), 7);
    EXPECT_EQ(spalte("Belegdatum"), 9);
    EXPECT_EQ(spalte("Belegfeld 1"), 10);
    EXPECT_EQ(spalte("Buchungstext"), 13);
    EXPECT_EQ(spalte("KOST1 - Kostenstelle"), 36);
    EXPECT_EQ(spalte("EU-Mitgliedstaat u. UStID (Bestimmung)"), 39);
    const QRegularExpression betrag(s("^\\d+,\\d\\d$"));
    for (std::size_t i = 2; i < z.size(); ++i) {
        ASSERT_EQ(z[i].size(), spalten.size());
        EXPECT_TRUE(betrag.match(z[i][0]).hasMatch()) << z[i][0].toStdString();
    }
    const QStringList& r = z[2];
    EXPECT_EQ((QStringList{r[0], r[1], r[2], r[6], r[7], r[9], r[10], r[11], r[13], r[36], r[39]}),
              (QStringList{s("119,00"), s("S"), s("EUR"), s("10000"), s("8400"), s("0503"), s("RE1001"), s("190324"), s("Tür; 'Einbau'"), s("100"),
                           s("DE123")}));
    EXPECT_EQ((QStringList{z[3][0], z[3][1], z[3][6], z[3][7]}), (QStringList{s("59,50"), s("H"), s("1200"), s("10000")}));

    // Python's csv module reads the same rows out of the same bytes.
    QProcess python;
    python.start(s("python3"), {s("-c"), s("import csv,sys\nsys.stdout.reconfigure(encoding='utf-8')\n"
                                           "rows=list(csv.reader(open(sys.argv[1],encoding='cp1252',newline=''),delimiter=';'))\n"
                                           "print(len(rows), len(rows[0]), len(rows[1]), rows[2][13], rows[3][1])"),
                                dir.filePath(s("austausch/EXTF_Buchungsstapel.csv"))});
    ASSERT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).trimmed(), s("4 31 125 Tür; 'Einbau' H"))
        << python.readAllStandardError().toStdString();
}

TEST_F(DatevExtfTest, MasterDataAndFailures) {
    tagged("debitoren.txt", ac::datevStammsaetze(adressen(), false, ac::DatevStammform::Kurz).zeilen);
    st.kunden_erstellen(s("debitoren.txt"));
    ASSERT_EQ(st.nError, 0) << st.fehlertext.toStdString();
    const std::vector<QStringList> z = csvLesen(ausgabe("EXTF_Debitoren.csv"));
    ASSERT_EQ(z.size(), 4u);
    EXPECT_EQ(z[0].mid(0, 5), (QStringList{s("EXTF"), s("700"), s("16"), s("Debitoren/Kreditoren"), s("5")}));
    EXPECT_EQ(z[1][0], s("Konto"));
    EXPECT_EQ((QStringList{z[3][0], z[3][5], z[3][6], z[3][8], z[3][9], z[3][15], z[3][18]}),
              (QStringList{s("10002"), s("Jürgen Müller"), s("0"), s("DE"), s("123456789"), s("Hauptstraße 1"), s("Köln")}));
    // The first bank connection and the customer number where the tagged record has them.
    const auto spalte = [&](const char* name) { return int(z[1].indexOf(s(name))); };
    EXPECT_EQ((QStringList{z[2][spalte("Bankleitzahl 1")], z[2][spalte("Bankbezeichnung 1")], z[2][spalte("Bank-Kontonummer 1")],
                           z[2][spalte("Kunden-/Lief.-Nr.")]}),
              (QStringList{s("3704004"), s("Stadtbank"), s("123456"), s("00012")}));
    EXPECT_TRUE(z[3][spalte("Bankleitzahl 1")].isEmpty()) << "no bank connection, no bank columns";

    // A missing file, a line not in the tagged form, a missing exchange folder: each its number, no output.
    st.kunden_erstellen(s("kreditoren.txt"));
    EXPECT_EQ(st.nError, 1);
    tagged("kreditoren.txt", {s("kein Feld")});
    st.kunden_erstellen(s("kreditoren.txt"));
    EXPECT_EQ(st.nError, 2);
    st.verzeichnis = dir.filePath(s("fehlt/"));
    st.buchungen_erstellen(s("debitoren.txt"));
    EXPECT_EQ(st.nError, 5);
    EXPECT_TRUE(ausgabe("EXTF_Kreditoren.csv").isEmpty());
}

// Each file names its format category and version in the header and carries every column of
// that version, in its order and under its title, on the title line and on every data line.
TEST_F(DatevExtfTest, EveryFileCarriesAllColumnsOfItsVersion) {
    const auto titel = [](const char* datei) {
        QFile f(s(MIVO_DTAUS_FIXTURES "/datev/") + s(datei));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << datei;
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    };
    tagged("buchungen.txt", {ac::datevZeile({ac::datevFeld(s("Belegfeld1"), s("RE1")), ac::datevFeld(s("Datum"), s("0503")),
                                             ac::datevFeld(s("Konto"), s("10000")), ac::datevFeld(s("Gegenkonto"), s("8400")),
                                             ac::datevFeld(s("Umsatz"), s("  100"))})});
    tagged("debitoren.txt", ac::datevStammsaetze(adressen(), false, ac::DatevStammform::Kurz).zeilen);
    tagged("kreditoren.txt", ac::datevStammsaetze(adressen(), true, ac::DatevStammform::Lang).zeilen);
    st.buchungen_erstellen(s("buchungen.txt"));
    ASSERT_EQ(st.nError, 0) << st.fehlertext.toStdString();
    st.kunden_erstellen(s("debitoren.txt"));
    ASSERT_EQ(st.nError, 0) << st.fehlertext.toStdString();
    st.kunden_erstellen(s("kreditoren.txt"));
    ASSERT_EQ(st.nError, 0) << st.fehlertext.toStdString();
    const struct {
        const char* ausgabe;
        const char* kategorie;
        const char* format;
        const char* version;
        const char* spalten;
        std::size_t saetze;
    } faelle[] = {{"EXTF_Buchungsstapel.csv", "21", "Buchungsstapel", "13", "buchungsstapel_13.txt", 1},
                  {"EXTF_Debitoren.csv", "16", "Debitoren/Kreditoren", "5", "debitoren_kreditoren_5.txt", 2},
                  {"EXTF_Kreditoren.csv", "16", "Debitoren/Kreditoren", "5", "debitoren_kreditoren_5.txt", 1}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.ausgabe);
        const std::vector<QStringList> z = csvLesen(ausgabe(f.ausgabe));
        ASSERT_EQ(z.size(), 2 + f.saetze);
        EXPECT_EQ(z[0].mid(0, 5), (QStringList{s("EXTF"), s("700"), s(f.kategorie), s(f.format), s(f.version)}));
        const QStringList erwartet = titel(f.spalten);
        ASSERT_EQ(z[1].size(), erwartet.size());
        for (qsizetype i = 0; i < erwartet.size(); ++i)
            EXPECT_EQ(z[1][i], erwartet[i]) << "column " << i + 1;
        for (std::size_t i = 2; i < z.size(); ++i)
            EXPECT_EQ(z[i].size(), erwartet.size()) << "data line " << i + 1;
    }
    EXPECT_EQ(titel("buchungsstapel_13.txt").size(), 125);
    EXPECT_EQ(titel("debitoren_kreditoren_5.txt").size(), 254);
    EXPECT_FALSE(csvLesen(ausgabe("EXTF_Debitoren.csv"))[1].contains(s("Name (Adressatentyp Unternehmen)")));
}

}  // namespace
}  // namespace mivo::test
