// The Sage KHK record files: value forms, the seven record kinds against golden files read back
// by Python's csv module, the master copy with its backup, and the booking file that keeps the
// lines already in it.
#include "exchange/accounting/KhkDatei.h"
#include "exchange/accounting/KhkSaetze.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

namespace ac = exchange::accounting;
using db::Decimal;

QString s(const char* t) { return QString::fromUtf8(t); }
Decimal d(const char* t) { return *Decimal::parse(QString::fromLatin1(t)); }

QByteArray lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray golden(const char* name) { return lesen(QStringLiteral(MIVO_KHK_FIXTURES "/") + QString::fromLatin1(name)); }

// Every row of the file as Python's csv module reads it from cp1252: "<count>|<field>|<field>...".
QStringList csvZeilen(const QString& pfad) {
    QProcess python;
    python.start(s("python3"), {s("-c"), s("import csv,sys\nsys.stdout.reconfigure(encoding='utf-8')\n"
                                           "for r in csv.reader(open(sys.argv[1],encoding='cp1252',newline='')):\n"
                                           "  print('|'.join([str(len(r))]+r))"),
                                pfad});
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(KhkDatei, ValueForms) {
    struct Fall {
        const char* was;
        QString ist, soll;
    };
    QString fehler;
    const auto kond = [&](const char* t1, const char* s1, const char* t2, const char* s2, const char* n) {
        return ac::khkZahlungskonditionen({d(t1), d(s1), d(t2), d(s2), d(n)}, &fehler).value_or(s("refused"));
    };
    const std::vector<Fall> faelle{
        {"negative amount", ac::khkBetrag(d("-1234.5")), s("-1234,50")},
        {"zero", ac::khkBetrag(Decimal()), s("0,00")},
        {"rounded half away", ac::khkBetrag(d("2.345")), s("2,35")},
        {"negative rounding to zero", ac::khkBetrag(d("-0.001")), s("0,00")},
        {"date", ac::khkDatum(QDate(2024, 3, 5)), s("050324")},
        {"empty date", ac::khkDatum(QDate()), s("000000")},
        {"empty date of the tables", ac::khkDatum(QDate(1, 1, 1)), s("000000")},
        {"text cut", ac::khkText(s("Müllerstraße"), 6), s("Müller")},
        {"14 days 2 %, 30 net", kond("14", "2", "0", "0", "30"), s("014200000000030")},
        {"rates rounded per group", kond("7", "1.555", "21", "0.5", "60"), s("007156021050060")},
        {"999 days fit", kond("0", "0", "0", "0", "999"), s("000000000000999")},
        {"10 % does not fit", kond("10", "10", "0", "0", "30"), s("refused")},
        {"1000 days do not fit", kond("0", "0", "0", "0", "1000"), s("refused")},
        {"negative days do not fit", kond("-1", "0", "0", "0", "30"), s("refused")},
        {"customer number", ac::khkKundennummer(s(" 4711 ")) == 4711 ? s("ok") : s("wrong"), s("ok")},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(f.ist, f.soll) << f.was;
    // A refused condition is named.
    kond("14", "12.5", "0", "0", "30");
    EXPECT_EQ(fehler, s("Zahlungsbedingung nicht übertragbar: Skontosatz 1 12.5 passt nicht in drei Stellen."));

    struct Nummer {
        const char* debitor;
        qint64 nr;
    };
    for (const Nummer& n : std::vector<Nummer>{{"", 0}, {"0", 0}, {"00000", 0}, {"K1000", 0}, {"123456", 0}, {"99999", 99999}, {"12a", 12}})
        EXPECT_EQ(ac::khkKundennummer(s(n.debitor)), n.nr) << n.debitor;
}

TEST(KhkDatei, BookingTexts) {
    EXPECT_EQ(ac::khkAusgangsText(false, false, s(" R-1001 ")), s("R-1001"));
    EXPECT_EQ(ac::khkAusgangsText(false, true, s("G-7")), s("GUG-7"));
    EXPECT_EQ(ac::khkAusgangsText(true, true, s("2024-000123")), s("Storno      GU2024-0"));
    EXPECT_EQ(ac::khkEingangsText(true, false, s("ABC-123456789012345")), s("Storno ERABC-1234567"));
    EXPECT_EQ(ac::khkEingangsText(false, true, s("77")), s("EG77"));
}

ac::KhkAdresse kunde() {
    ac::KhkAdresse a;
    a.nid = 1;
    a.debitor = s("1234");
    a.kreditor = s("70001");
    a.vorname = s("Jürgen \"Jupp\"");
    a.name = s("Müller, Söhne  ");
    a.strasse = s("  Hauptstraße 1");
    a.postfach = s("1234567");
    a.ort = s("Köln");
    a.telefon = s("0221 12345");
    a.kurzname = s("MUELLER");
    a.ustid = s("DE 123456789 ");
    a.plz = s(" 50667 ");
    a.postfachPlz = s("50600");
    a.email = s("info@mueller.example");
    a.lieferantennrBeimKunden = s("L-99");
    a.kreditlimit = d("25999.99");
    a.kondition = ac::KhkKondition{d("14"), d("2"), d("0"), d("0"), d("30")};
    a.bank1 = ac::KhkBank{37040044, s("532013000"), s("Stadtbank")};
    a.bank2 = ac::KhkBank{0, s("99"), s("Postbank")};
    return a;
}

TEST(KhkDatei, EveryRecordKindMatchesItsGoldenFile) {
    QTemporaryDir dir;
    frame::ScopedAppContext context;
    const QDate heute(2024, 3, 8);
    const QDateTime jetzt(heute, QTime(9, 5, 7));
    const ac::KhkAdresse a = kunde();
    ac::KhkAdresse ohne;  // no bank, no term, nothing but the numbers
    ohne.nid = 2;
    ohne.debitor = s("77");
    ohne.kreditor = s("70002");
    ohne.name = s("Ohne");
    const QString kond = *ac::khkAdressKonditionen(a, nullptr);

    // Master copies.
    const QString kunden = dir.filePath(s("OPDEBIT.DIF")), lieferanten = dir.filePath(s("OPCREDIT.DIF"));
    const ac::KhkStammErgebnis k = ac::khkStammkopie(
        kunden, {ac::khkV40Kunde(a, kond, heute), ac::khkV40Kunde(ohne, *ac::khkAdressKonditionen(ohne, nullptr), heute)}, false, dir.path(), jetzt);
    ASSERT_TRUE(k.ok) << k.fehler.toStdString();
    EXPECT_EQ(k.saetze, 2);
    const ac::KhkStammErgebnis l = ac::khkStammkopie(lieferanten, {ac::khkV40Lieferant(a, kond, heute), ac::khkV40Lieferant(ohne, ac::kKhkOhneKondition, heute)},
                                                     true, dir.path(), jetzt);
    ASSERT_TRUE(l.ok) << l.fehler.toStdString();
    EXPECT_EQ(lesen(kunden), golden("OPDEBIT.DIF"));
    EXPECT_EQ(lesen(lieferanten), golden("OPCREDIT.DIF"));
    EXPECT_EQ(k.sicherung, dir.filePath(s("dasifibu/kunden08032024090507.txt")));
    EXPECT_EQ(l.sicherung, dir.filePath(s("dasifibu/lieferanten08032024090507.txt")));
    EXPECT_EQ(lesen(k.sicherung), lesen(kunden));

    // Booking records of both hand-overs.
    const QString buchungen = dir.filePath(s("EXPORT.DIF"));
    ac::KhkBuchungsdatei datei;
    ASSERT_TRUE(datei.oeffnen(buchungen, nullptr));
    ac::KhkAusgang r;
    r.buchungstext = ac::khkAusgangsText(true, true, s("G-2024-0001"));
    r.nummer = s("G-2024-0001");
    r.debitor = s("1234");
    r.steuercode = s("01");
    r.konditionen = kond;
    r.datum = QDate(2024, 2, 28);
    r.nettotage = 30;
    r.betraege = {d("100.00"), d("19.00"), d("119.00")};
    ac::KhkEingang e;
    e.kurzname = s("LIEFERANT \"A\" MIT LANGEM NAMEN");
    e.buchungstext2 = ac::khkEingangsText(false, false, s("ER-55"));
    e.nummer = s("ER-55");
    e.konto = s("70001");
    e.buchungskreis = s("01");
    e.steuercode = s("02");
    e.konditionen = ac::kKhkOhneKondition;
    e.datum = QDate(2024, 3, 1);
    e.betraege = {d("-50"), d("-9.5"), d("-59.5")};
    ASSERT_TRUE(datei.schreibe_datensatz({ac::khkRad40(r), ac::khkRae40(s("8400"), s("01"), d("60")), ac::khkRae40(s("8401"), s("01"), d("40")),
                                          ac::khkRek40(e), ac::khkRee40(s(" 3400 "), s("01"), s("02"), d("-50")),
                                          ac::khkKks40(s("100"), s("KT1"), s("3400000000"), s("ER-55"), QDate(2024, 3, 1), d("-50"), s("01"))},
                                         nullptr));
    ASSERT_TRUE(datei.schliessen(nullptr));
    EXPECT_EQ(lesen(buchungen), golden("EXPORT.DIF"));

    // Read back by an independent CSV reader: one record per line, each kind with its count.
    struct Art {
        QString kennung;
        int felder;
    };
    const std::vector<Art> arten{{s("V40"), ac::kKhkV40KundeFelder},   {s("V40"), ac::kKhkV40KundeFelder}, {s("V40"), ac::kKhkV40LieferantFelder},
                                 {s("V40"), ac::kKhkV40LieferantFelder}, {s("RAD40"), 70},                  {s("RAE40"), 31},
                                 {s("RAE40"), 31},                       {s("REK40"), 88},                  {s("REE40"), 43},
                                 {s("KKS40"), 11}};
    const QStringList zeilen = csvZeilen(kunden) + csvZeilen(lieferanten) + csvZeilen(buchungen);
    ASSERT_EQ(zeilen.size(), qsizetype(arten.size()));
    std::vector<QStringList> rows;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        rows.push_back(zeilen[i].split(QLatin1Char('|')));
        EXPECT_EQ(rows.back().value(0), QString::number(arten[i].felder)) << i;
        EXPECT_EQ(rows.back().value(1), arten[i].kennung) << i;
    }
    const auto feld = [&](int zeile, int nr) { return rows[zeile].value(nr); };  // field numbers as the layouts count
    // Quotes became apostrophes; a customer's comma stays, a supplier's becomes a blank;
    // trailing blanks go, leading ones stay.
    EXPECT_EQ(feld(0, 3), s("Jürgen 'Jupp'"));
    EXPECT_EQ(feld(0, 4), s("Müller, Söhne"));
    EXPECT_EQ(feld(0, 5), s("  Hauptstraße 1"));
    EXPECT_EQ(feld(2, 4), s("Müller  Söhne"));
    // Numbers, limit, conditions, banks.
    EXPECT_EQ(feld(0, 2), s("0123400000"));
    EXPECT_EQ(feld(0, 24), s("25"));
    EXPECT_EQ(feld(0, 25), s("014200000000030"));
    EXPECT_EQ(feld(0, 33), s("080324"));
    EXPECT_EQ((QStringList{feld(0, 43), feld(0, 44), feld(0, 47), feld(0, 50), feld(0, 53)}),
              (QStringList{s("DE"), s("123456789"), s("37040044"), s("0"), s("50667")}));
    EXPECT_EQ((QStringList{feld(1, 25), feld(1, 47), feld(1, 48), feld(1, 50)}), (QStringList{s("000000000000000"), QString(), QString(), QString()}));
    EXPECT_EQ(feld(0, 27), s("0.00"));  // the fixed field keeps its point
    EXPECT_EQ((QStringList{feld(2, 2), feld(2, 19), feld(2, 47)}), (QStringList{s("70001"), s("L-99"), s("info@mueller.example")}));
    // Amounts with the decimal comma, negatives, the due date, the quote inside a booking value.
    EXPECT_EQ((QStringList{feld(4, 2), feld(4, 5), feld(4, 17), feld(4, 22), feld(4, 28)}),
              (QStringList{s("Storno      GUG-2024"), s("280224"), s("290324"), s("119,00"), s("19,00")}));
    EXPECT_EQ((QStringList{feld(7, 2), feld(7, 17), feld(7, 19), feld(7, 88)}),
              (QStringList{s("LIEFERANT 'A' MIT LA"), s("000000"), s("-59,50"), s("F")}));
    EXPECT_EQ(feld(8, 2), s("3400000000"));
    EXPECT_EQ(feld(9, 9), s("-50,00"));
}

TEST(KhkDatei, MasterCopyWithoutRecordsWritesNothing) {
    QTemporaryDir dir;
    frame::ScopedAppContext context;
    const ac::KhkStammErgebnis e = ac::khkStammkopie(dir.filePath(s("OPDEBIT.DIF")), {}, false, dir.path(), QDateTime::currentDateTime());
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(e.saetze, 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(s("OPDEBIT.DIF"))));
    EXPECT_FALSE(QDir(dir.filePath(s("dasifibu"))).exists());
}

TEST(KhkDatei, BookingFileKeepsItsLinesAndDropsOnlyTheRunsOwn) {
    QTemporaryDir dir;
    const QString pfad = dir.filePath(s("EXPORT.DIF"));
    const QByteArray vorher = "\"RAD40\",\"alt\"\r\n";
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(vorher);
    }
    const QStringList werte{s("KKS40"), s("  Kante \"7\"  "), QString(), s("   ")};
    const QByteArray neu = "\"KKS40\",\"Kante '7'\",\"\",\"\"\r\n";

    ac::KhkBuchungsdatei datei;
    ASSERT_TRUE(datei.oeffnen(pfad, nullptr));
    ASSERT_TRUE(datei.schreibe_datensatz({werte}, nullptr));
    ASSERT_TRUE(datei.schliessen(nullptr));
    EXPECT_EQ(lesen(pfad), vorher + neu);
    // A run taken back (proof declined, stamps failed) leaves the earlier lines.
    datei.verwerfen();
    EXPECT_EQ(lesen(pfad), vorher);

    // A new file taken back is gone again.
    const QString frisch = dir.filePath(s("NEU.DIF"));
    ac::KhkBuchungsdatei zweite;
    ASSERT_TRUE(zweite.oeffnen(frisch, nullptr));
    ASSERT_TRUE(zweite.schreibe_datensatz({werte}, nullptr));
    ASSERT_TRUE(zweite.schliessen(nullptr));
    EXPECT_EQ(lesen(frisch), neu);
    zweite.verwerfen();
    EXPECT_FALSE(QFile::exists(frisch));

    // Neither openable nor creatable: the message names the path; a text outside cp1252 is
    // refused and the file stays as it was.
    ac::KhkBuchungsdatei fehlt;
    QString fehler;
    EXPECT_FALSE(fehlt.oeffnen(dir.filePath(s("fehlt/EXPORT.DIF")), &fehler));
    EXPECT_EQ(fehler, QDir::toNativeSeparators(dir.filePath(s("fehlt/EXPORT.DIF"))) + s("\nDatei konnte nicht angelegt werden !!!"));
    ac::KhkBuchungsdatei zeichen;
    ASSERT_TRUE(zeichen.oeffnen(pfad, nullptr));
    ASSERT_TRUE(zeichen.schreibe_datensatz({{s("RAE40"), s("8400")}, {s("RAE40"), s("Ω")}}, nullptr));
    EXPECT_FALSE(zeichen.schliessen(&fehler));
    EXPECT_EQ(fehler, s("Zeile 2: Das Zeichen \"Ω\" kann in der Sage/KHK-Datei nicht geschrieben werden."));
    EXPECT_EQ(lesen(pfad), vorher);
}

TEST(KhkDatei, PathsFromTheSettings) {
    QTemporaryDir dir;
    frame::ScopedAppContext context;
    context.context().paths.cdatapath = dir.path();
    const QString programm = dir.filePath(s("programm"));
    struct Fall {
        const char* verzeichnis;
        const char* buchungen;
        QString ordner, datei;
    };
    const std::vector<Fall> faelle{
        {"", "EXPORT.DIF", programm, programm + s("/EXPORT.DIF")},
        {"austausch", "EXPORT.DIF", programm + s("/austausch"), programm + s("/austausch/EXPORT.DIF")},
        {"", "", programm, QString()},
    };
    for (const Fall& f : faelle) {
        frame::saveglobsetting(s("verzeichnis"), s(f.verzeichnis), s("Datev"));
        frame::saveglobsetting(s("buchungen"), s(f.buchungen), s("Datev"));
        const ac::KhkPfade p = ac::khkPfade(programm);
        EXPECT_EQ(p.ordner, f.ordner) << f.verzeichnis;
        EXPECT_EQ(p.buchungen, f.datei) << f.verzeichnis;
    }
}

}  // namespace
}  // namespace mivo::test
