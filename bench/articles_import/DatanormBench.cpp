// The DATANORM reader of the record-file import on a file of MIVO_BENCH_RECORDS records
// (default 100,000) from the file on disk to its article records, against reading the same file
// line by line without parsing (goal: at most 5x). Two files: version 4 (fixed-width header,
// article records with the EAN record of every fourth) and version 5 (article records with the
// long-text line of every fourth and the price record of every tenth).
#include "articles/import/DatanormLeser.h"
#include "bench/support/BenchSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <stdexcept>

using namespace mivo;

namespace {

const int kSaetze = bench::sizeFromEnvironment("MIVO_BENCH_RECORDS", 100000, 10);

// Lines in code page 850 (0x81 is ü, 0xFD is ²), as wholesalers write them.
QByteArray version4() {
    QByteArray b = "V 010124" + QByteArray("Grosshandel Muster").leftJustified(115, ' ') + "04EUR\r\n";
    for (int i = 1, n = 1; n < kSaetze; ++i) {
        const QByteArray nr = QByteArray::number(100000 + i);
        b += "A;N;" + nr + ";00;Schraube DIN 933 M" + QByteArray::number(i % 30) + "x" + QByteArray::number(i % 200) +
             ";verzinkt f\x81r Holz;" + QByteArray::number(1 + i % 2) + ";" + QByteArray::number(i % 4) + ";PCE;" +
             QByteArray::number(1000 + i % 90000) + ";R" + QByteArray::number(i % 40) + ";HWG;" + nr + ";\r\n";
        ++n;
        if (i % 4 == 0 && n < kSaetze) {
            b += "B;N;" + nr + ";;;;;;;40" + QByteArray::number(10000000000LL + i) + ";\r\n";
            ++n;
        }
    }
    return b;
}

QByteArray version5() {
    QByteArray b = "V;050;A;20240102;EUR;Grosshandel Muster;Artikelstamm;;;;;;;;;\r\n";
    for (int i = 1, n = 1; n < kSaetze; ++i) {
        const QByteArray nr = QByteArray::number(500000 + i);
        b += "A;N;" + nr + ";Kabel NYM-J " + QByteArray::number(2 + i % 5) + "x1,5 mm\xFD;f\x81r feste Verlegung;MTR;" +
             QByteArray::number(1 + i % 2) + ";100;" + QByteArray::number(1000 + i % 90000) +
             ";001;Kab;Kabel;;;;;;;40" + QByteArray::number(10000000000LL + i) + ";;0;;0;;;;;;;\r\n";
        ++n;
        if (i % 4 == 0 && n < kSaetze) {
            b += "T;N;" + nr + ";;1;Mantelleitung f\x81r die Verlegung in trockenen R\x84umen;\r\n";
            ++n;
        }
        if (i % 10 == 0 && n < kSaetze) {
            b += "P;A;" + nr + ";2;" + QByteArray::number(900 + i % 9000) + ";;\r\n";
            ++n;
        }
    }
    return b;
}

struct Datei {
    explicit Datei(const QByteArray& inhalt) : pfad(dir.filePath(QStringLiteral("DATANORM.001"))) {
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
            throw std::runtime_error("the record file could not be written");
    }
    QTemporaryDir dir;
    QString pfad;
};

// Ours: the file read and turned into its records.
std::size_t lesen(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("the record file could not be opened");
    const auto gelesen = articles::leseDatanorm(f.readAll(), QStringLiteral("DATANORM.001"));
    if (!gelesen.datei)
        throw std::runtime_error(gelesen.fehler.toStdString());
    return gelesen.datei->saetze.size();
}

// Bare: the same file read line by line.
int zeilen(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("the record file could not be opened");
    int n = 0;
    while (!f.atEnd()) {
        const QByteArray z = f.readLine();
        benchmark::DoNotOptimize(z.data());
        ++n;
    }
    return n;
}

void vergleich(benchmark::State& state, const char* key, const QByteArray& inhalt, std::size_t saetze) {
    const Datei d(inhalt);
    if (lesen(d.pfad) != saetze || zeilen(d.pfad) != kSaetze) {
        state.SkipWithError("the record counts differ");
        return;
    }
    bench::compare(state, key, {{}, [&] { benchmark::DoNotOptimize(lesen(d.pfad)); }, {}},
                   {{}, [&] { benchmark::DoNotOptimize(zeilen(d.pfad)); }, {}});
}

// Records taken: version 4 every A and B; version 5 its A and P (the T lines join their article).
void BM_Version4(benchmark::State& state) { vergleich(state, "datanorm4", version4(), std::size_t(kSaetze - 1)); }
void BM_Version5(benchmark::State& state) {
    const QByteArray inhalt = version5();
    vergleich(state, "datanorm5", inhalt, std::size_t(kSaetze - 1 - inhalt.count("\r\nT;")));
}
BENCHMARK(BM_Version4)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Version5)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::run(argc, argv);
    std::printf("\nDATANORM reader, %d records (file to records / file read line by line):\n", kSaetze);
    bench::printRatio("-", "version 4", "datanorm4", "(goal <= 5x)");
    bench::printRatio("-", "version 5", "datanorm5", "(goal <= 5x)");
    return bench::finish();
}
