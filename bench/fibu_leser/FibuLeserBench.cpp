// The readers of outside accounting files, each on a file of 100,000 records (MIVO_BENCH_RECORDS):
// a bank statement of 100,000 entries on pages of 1,000 (:60M:/:62M:), a structured :86: over two
// lines each; an account list with every tenth line quoted; a CSV export sheet of the accounting
// package; a bank code directory in the central bank's fixed columns. Each against reading the
// same file line by line without parsing (QFile::readLine). Goal: at most 5x. After the ratios
// the peak memory one read of each file adds.
#include "bench/support/BenchSupport.h"
#include "exchange/accounting/KhkTabelle.h"
#include "exchange/accounting/Konten.h"
#include "exchange/accounting/Kontoauszug.h"
#include "exchange/accounting/Mt940.h"
#include "tests/support/Spitzenspeicher.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>
#include <stdexcept>

using namespace mivo;
namespace ac = mivo::exchange::accounting;

namespace {

// Builds four input files from the record index alone, so the same kSaetze gives the same bytes on
// every run. dateien() writes them on its first call and pairs each path with a function that
// reads the file through its parser and returns the record count. main walks that list for the
// memory figures first, then registers a benchmark per index and prints by the same order, so
// positions in the list tie the results together.
const int kSaetze = bench::sizeFromEnvironment("MIVO_BENCH_RECORDS", 100000, 1000);

// Whole part and remainder are formatted apart, the remainder padded to two digits: 100005 gives
// "1000,05". The amount must not be negative, as the remainder would then carry a minus sign of
// its own.
QString betrag(qint64 cent) {
    return QStringLiteral("%1,%2").arg(cent / 100).arg(cent % 100, 2, 10, QLatin1Char('0'));
}

QByteArray auszug() {
    QByteArray t;
    qint64 saldo = 100000;  // cents
    const int jeSeite = 1000;
    // Rounded up, so a partly filled last page counts: 1500 records give (1500 + 999) / 1000 = 2
    // pages, the second with 500 entries.
    const int seiten = (kSaetze + jeSeite - 1) / jeSeite;
    for (int seite = 0, i = 0; seite < seiten; ++seite) {
        t += ":20:STARTUMSE\r\n:25:37050198/1234567890\r\n:28C:00012/" + QByteArray::number(seite + 1).rightJustified(3, '0') + "\r\n";
        // Only the first page opens with :60F:. Later pages repeat the balance the page before
        // closed with, because saldo does not change between the two lines.
        t += (seite == 0 ? ":60F:C240305EUR" : ":60M:C240305EUR") + betrag(saldo).toLatin1() + "\r\n";
        for (int k = 0; k < jeSeite && i < kSaetze; ++k, ++i) {
            // The remainder is taken before the 10000 is added, so amounts stay between 100,00 and
            // 5100,00. For i = 3 this is 10000 + 21 = 10021, written "100,21" and booked as a
            // debit; for i = 71429 the product 500003 wraps to 3 and gives "100,03".
            const qint64 cent = 10000 + (i % 90000) * 7 % 500000;
            const bool soll = i % 7 == 3;
            saldo += soll ? -cent : cent;
            const QByteArray nr = QByteArray::number(100000 + i);
            t += ":61:2403050305" + QByteArray(soll ? "DR" : "CR") + betrag(cent).toLatin1() + "NTRFNONREF//" + nr + "\r\n";
            // The line break falls inside the date, "0" before it and "1.03.2024" after it, so the
            // text is whole only if the reader joins the lines without adding anything.
            t += ":86:166?00GUTSCHR. UEBERWEISUNG?109310?20EREF+NOTPROVIDED?21SVWZ+Rechnung RG" + nr + " vom 0\r\n"
                 "1.03.2024?30COBADEFFXXX?31DE89370400440532" + nr + "?32Kunde " + nr + " GmbH\r\n";
        }
        // Only the last page closes with :62F:, which is what makes all pages one statement.
        t += (seite + 1 == seiten ? ":62F:C240305EUR" : ":62M:C240305EUR") + betrag(saldo).toLatin1() + "\r\n-\r\n";
    }
    return t;
}

QByteArray kontenliste() {
    QByteArray t;
    for (int i = 0; i < kSaetze; ++i) {
        const QByteArray nr = QByteArray::number(10000 + i);
        // The quoted name contains a semicolon, so the line has three fields only for a reader
        // that respects the quotes; splitting blindly gives four. The \xf6 is one Latin-1 byte,
        // which means the file is not valid UTF-8.
        t += i % 10 == 0 ? "\"" + nr + "\";\"Erl\xf6se " + nr + "; Inland\";\"AM\"\r\n" : nr + ";Sachkonto " + nr + " Betriebsbedarf;K;0;\r\n";
    }
    return t;
}

QByteArray exportblatt() {
    QByteArray t = "\"ARTIKELNUMMER\";\"matchcode\";\"Bezeichnung1\";\"Bezeichnung2\";\"Dimensionstext\";\"ErlM-vscode\";\"letzterek\";\"Gewicht\"\r\n";
    for (int i = 0; i < kSaetze; ++i) {
        const QByteArray nr = QByteArray::number(100000 + i);
        // The empty fourth field keeps the record at eight fields, matching the title row.
        t += nr + ";\"Flach" + nr + "\";\"Flachstahl S235\";;\"20 x 5\";8400;12.5;0.785\r\n";
    }
    return t;
}

QByteArray bankleitzahlen() {
    QByteArray t;
    for (int i = 0; i < kSaetze; ++i) {
        // Eight digits for every record: 7 is prime to the 90,000,000 codes, so no code repeats.
        const QByteArray blz = QByteArray::number(10000000 + qint64(i) * 7 % 90000000);
        // Padding the name to 58 characters fixes the columns behind it: 8 for the code, 1 digit
        // and 58 for the name put the postal code at offset 67, whatever the length of the number
        // in the name.
        t += blz + "1" + ("Beispielbank Filiale " + QByteArray::number(i)).leftJustified(58, ' ') + "12345Koeln" + QByteArray(20, ' ') + "\r\n";
    }
    return t;
}

// One input file with its reader. name is the benchmark suffix and the key under which the ratio
// is found again, was the label in the printed tables; lesen throws when the reader reports an
// error.
struct Datei {
    const char* name;
    const char* was;
    QString pfad;
    std::function<int()> lesen;  // the records read
};

// Created on first use and shared by all bench files; the folder is deleted with its contents when
// the static is destroyed at program end.
QTemporaryDir& ordner() {
    static QTemporaryDir d;
    return d;
}

// Returns the full path. A short write counts as a failure too, and f closes on return, before a
// reader opens the file.
QString schreiben(const char* name, const QByteArray& inhalt) {
    QFile f(ordner().filePath(QString::fromLatin1(name)));
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
        throw std::runtime_error("cannot write the bench file");
    return f.fileName();
}

std::vector<Datei>& dateien() {
    // Runs once, on the first call. The reading functions capture their path by value, since these
    // local strings are gone when the list is used.
    static std::vector<Datei> d = [] {
        std::vector<Datei> out;
        const QString sta = schreiben("auszug.sta", auszug());
        out.push_back({"mt940", "bank statement (MT940)", sta, [sta] {
                           const ac::Mt940Datei d = ac::mt940LesenAusDatei(sta);
                           // All pages have to come back as a single statement; its entries are
                           // then the record count.
                           if (!d.fehler.isEmpty() || d.auszuege.size() != 1)
                               throw std::runtime_error("statement not read: " + d.fehler.toStdString());
                           return int(d.auszuege[0].umsaetze.size());
                       }});
        const QString csv = schreiben("konten.csv", kontenliste());
        out.push_back({"konten", "account list", csv, [csv] {
                           QFile f(csv);
                           f.open(QIODevice::ReadOnly);
                           int n = 0;
                           if (const auto fehler = ac::kontenLesen(f, [&](const ac::Kontozeile& k) {
                                   // Counts only accounts with a name, so a line whose name is
                                   // lost shows up as a missing record in the benchmark's check.
                                   n += k.name.isEmpty() ? 0 : 1;
                                   return true;
                               }))
                               throw std::runtime_error("accounts not read: " + fehler->toStdString());
                           return n;
                       }});
        const QString blatt = schreiben("artikel.csv", exportblatt());
        out.push_back({"khk", "export sheet (CSV)", blatt, [blatt] {
                           const ac::KhkTabelleLesen t = ac::leseKhkTabelle(blatt);
                           if (!t.tabelle)
                               throw std::runtime_error("sheet not read: " + t.fehler.toStdString());
                           return t.tabelle->blatt.zeilenAnzahl() - 1;  // without the title row
                       }});
        const QString blz = schreiben("blz.txt", bankleitzahlen());
        out.push_back({"blz", "bank code directory", blz, [blz] { return ac::Bankleitzahlen::ausDatei(blz).anzahl(); }});
        return out;
    }();
    return d;
}

void BM_LeserGegenZeilen(benchmark::State& state, std::size_t i) {
    const Datei& d = dateien()[i];
    int gelesen = 0;
    qint64 bytes = 0;
    bench::compare(
        state, d.name, {{}, [&] { gelesen = d.lesen(); },
                        [&] {
                            // A reader that drops records would look faster than it is, so a wrong
                            // count ends the run instead of giving a ratio.
                            if (gelesen != kSaetze)
                                throw std::runtime_error(std::string(d.name) + ": " + std::to_string(gelesen) + " records");
                        }},
        {{}, [&] {
             QFile f(d.pfad);
             f.open(QIODevice::ReadOnly);
             // Reset because the function runs once per iteration and bytes outlives it.
             bytes = 0;
             while (!f.atEnd())
                 bytes += f.readLine().size();
         },
         [&] {
             // readLine keeps the line ends and the file is opened without text translation, so
             // the line sizes must add up to the file size exactly.
             if (bytes != QFile(d.pfad).size())
                 throw std::runtime_error("bare read short");
         }});
}

}  // namespace

// The peak memory one read adds, each from a process that has given its free memory back.
std::vector<qint64> spitzen() {
    std::vector<qint64> out;
    // The first call to dateien() generates the files here, before the first reset, which keeps
    // their building out of the figures.
    for (const Datei& d : dateien()) {
        // Without the reset, the peak of an earlier, larger read would hide what this one adds.
        test::spitzeZuruecksetzen();
        const qint64 vorher = test::spitzenspeicher();
        d.lesen();
        out.push_back(test::spitzenspeicher() - vorher);
    }
    return out;
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Taken before any benchmark has run. speicher[i] belongs to dateien()[i].
    const std::vector<qint64> speicher = spitzen();
    // The 4 is the length of the list in dateien(). The printing loops go by the list itself, so
    // an entry added there needs this bound raised as well.
    for (std::size_t i = 0; i < 4; ++i)
        benchmark::RegisterBenchmark((std::string("BM_LeserGegenZeilen/") + dateien()[i].name).c_str(), BM_LeserGegenZeilen, i)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(5);
    bench::run(argc, argv);
    std::printf("\nRatios (the reader against reading the file's lines bare, median of the iterations):\n");
    for (const Datei& d : dateien())
        bench::printRatio("Datei", d.was, d.name, "(goal <= 5x)");
    std::printf("\nPeak memory one read adds (file size):\n");
    for (std::size_t i = 0; i < dateien().size(); ++i)
        std::printf("  %-34s %8.1f MB (%.1f MB)\n", dateien()[i].was, double(speicher[i]) / (1024 * 1024),
                    double(QFile(dateien()[i].pfad).size()) / (1024 * 1024));
    return bench::finish();
}
