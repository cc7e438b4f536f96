// The documents of one address (MIVO_BENCH_ARCHIVE_DOCUMENTS, default 2000, plus as many of
// other addresses) in a folder archive: the archive's listing (every description read, paired
// with its document, matched by its key) against the bare work of reading every .EID file of
// the tree and testing its text for the key. Goal: at most twice the bare time.
#include "bench/support/BenchSupport.h"
#include "office/archive/Ordnerarchiv.h"
#include "platform/archive/Ablage.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

using namespace mivo;

namespace {

// Documents of the address searched for. The tree holds twice as many, and both sides must find
// exactly this number.
const int kDokumente = bench::sizeFromEnvironment("MIVO_BENCH_ARCHIVE_DOCUMENTS", 2000);

// Writes the test tree once: for each i a document and its description with the same stem, in the
// folder of its address. Even numbers go to K12 and odd ones to K13, so with 2000 the tree has
// 4000 pairs, 2000 of them for K12. The temporary directory is removed with the object.
struct Archiv {
    QTemporaryDir dir;
    Archiv() {
        const QDir d(dir.path());
        for (int i = 0; i < 2 * kDokumente; ++i) {
            const QString ordner = d.filePath(QStringLiteral("Kunden/K%1").arg(i % 2 ? 13 : 12));
            QDir().mkpath(ordner);
            const QString stamm = QStringLiteral("beleg%1").arg(i);
            QFile doc(QDir(ordner).filePath(stamm + QStringLiteral(".pdf")));
            if (!doc.open(QIODevice::WriteOnly))
                throw std::runtime_error("cannot write");
            doc.write("%PDF-1.4");
            // Both files close at the end of each round, so their contents are written out before
            // anything is measured.
            QFile eid(QDir(ordner).filePath(stamm + QStringLiteral(".EID")));
            if (!eid.open(QIODevice::WriteOnly))
                throw std::runtime_error("cannot write");
            eid.write(mivo::archive::beschreibungBytes({{QStringLiteral("Firma"), QStringLiteral("Müller")},
                                                 {QStringLiteral("Nummer"), QStringLiteral("RE-%1").arg(i)},
                                                 {QStringLiteral("Datum"), QStringLiteral("06.03.2026")},
                                                 {QStringLiteral("Dateiname"), stamm},
                                                 {QStringLiteral("Doktyp"), QStringLiteral("Rechnung")},
                                                 {QStringLiteral("AdrNr"), QStringLiteral("K%1").arg(i % 2 ? 13 : 12)},
                                                 {QStringLiteral("AufID"), QStringLiteral("A%1").arg(i)},
                                                 {QStringLiteral("BetragNetto"), QStringLiteral("100,00")}}));
        }
    }
};

// The filter names two keys, but no description carries L12, so only the K12 half can match.
// Entries without a document file are not counted, which makes the count test the pairing too.
qint64 ours(Archiv& a) {
    qint64 n = 0;
    for (const office::archive::Archivdokument& d : office::archive::archivdokumente(
             {a.dir.path()}, nullptr, office::archive::indexFilter(QStringLiteral("ELOINDEX=K12||ELOINDEX=L12"))))
        if (!d.datei.isEmpty())
            ++n;
    // A wrong count throws, so a listing that is fast because it skips documents cannot pass as a
    // result.
    if (n != kDokumente)
        throw std::runtime_error("ours missed documents");
    return n;
}

qint64 bare(Archiv& a) {
    qint64 n = 0;
    // Subdirectories are needed because the files lie two levels down, as in Kunden/K12.
    QDirIterator it(a.dir.path(), {QStringLiteral("*.EID")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        // The line breaks on both sides make it a whole-line match: a line "AdrNr=K120" would not
        // count.
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains("\r\nAdrNr=K12\r\n"))
            ++n;
    }
    if (n != kDokumente)
        throw std::runtime_error("bare missed documents");
    return n;
}

// Only the middle step of each side is filled, the one that does the work; both sides run over the
// same tree.
void BM_ListingAgainstBare(benchmark::State& state, Archiv* a) {
    bench::compare(state, "archive_listing", {{}, [a] { ours(*a); }, {}}, {{}, [a] { bare(*a); }, {}});
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Built before the benchmark is registered with its address, and alive until main returns, so
    // the pointer holds during the run.
    Archiv a;
    // With manual time the library reports the times handed to it and not its own clock. Nine
    // iterations give a true middle value for the median, the fifth in order.
    benchmark::RegisterBenchmark("BM_ListingAgainstBare", BM_ListingAgainstBare, &a)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(9);
    bench::run(argc, argv);
    std::printf("\nListing %d documents of an address among %d (ours / bare, median of the iterations):\n", kDokumente,
                2 * kDokumente);
    // "archive_listing" must be the same name that BM_ListingAgainstBare passes to compare().
    bench::printRatio("-", "archive listing of an address", "archive_listing", "(goal <= 2x)");
    return bench::finish();
}
