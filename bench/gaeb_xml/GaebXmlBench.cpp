// The tender viewer's readers. A GAEB XML tender of MIVO_BENCH_ITEMS items (default 20,000: 40
// lots of 10 titles of 50 items, a short text and two long-text paragraphs each) read into rows
// and page, against a bare QXmlStreamReader pass collecting the same values (ordinal parts,
// quantity, unit, short text, paragraphs); both sides' item counts are compared first. Then
// each of the three readers (GAEB 90, GAEB 2000, GAEB XML) on a file of MIVO_BENCH_RECORDS
// items (default 100,000) against reading the same file's bytes line by line without parsing.
#include "bench/support/BenchSupport.h"
#include "exchange/cad/Gaeb.h"
#include "exchange/cad/GaebXml.h"
#include "tests/support/Ausschreibungsdateien.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

using namespace mivo;

namespace {

int posten() { return bench::sizeFromEnvironment("MIVO_BENCH_ITEMS", 20000, 50); }
int saetze() { return bench::sizeFromEnvironment("MIVO_BENCH_RECORDS", 100000, 50); }

struct Wert {
    QString teil, menge, einheit, kurz;
    QStringList absaetze;
};

// The bare pass: the values of every item, collected by element name.
std::vector<Wert> bare(const QByteArray& xml) {
    std::vector<Wert> w;
    QXmlStreamReader r(xml);
    QString* ziel = nullptr;
    bool kurz = false;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QStringView name = r.name();
            if (name == u"Item") {
                w.push_back({});
                w.back().teil = r.attributes().value(QStringLiteral("RNoPart")).toString();
            } else if (!w.empty() && name == u"Qty") {
                ziel = &w.back().menge;
            } else if (!w.empty() && name == u"QU") {
                ziel = &w.back().einheit;
            } else if (!w.empty() && name == u"TextOutlTxt") {
                kurz = true;
            } else if (!w.empty() && name == u"p") {
                if (kurz) {
                    ziel = &w.back().kurz;
                } else {
                    w.back().absaetze.push_back({});
                    ziel = &w.back().absaetze.back();
                }
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            if (r.name() == u"TextOutlTxt")
                kurz = false;
            if (r.name() == u"Qty" || r.name() == u"QU" || r.name() == u"p")
                ziel = nullptr;
            break;
        case QXmlStreamReader::Characters:
            if (ziel)
                *ziel += r.text();
            break;
        default: break;
        }
    }
    return w;
}

void BM_GaebXml(benchmark::State& state) {
    static const QByteArray xml = test::gaebXmlDatei(posten());
    std::size_t positionen = 0;
    for (const auto& z : exchange::cad::gaebxml(xml, QStringLiteral("lv.X83")).ausschreibung.zeilen)
        positionen += z.gruppe ? 0 : 1;
    if (positionen != bare(xml).size() || positionen == 0) {
        state.SkipWithError("the item counts differ");
        return;
    }
    bench::compare(state, "gaeb_xml", {{}, [&] { benchmark::DoNotOptimize(exchange::cad::gaebxml(xml, QStringLiteral("lv.X83"))); }, {}},
                   {{}, [&] { benchmark::DoNotOptimize(bare(xml)); }, {}});
}
BENCHMARK(BM_GaebXml)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The file's lines read and let go, nothing parsed: what any reader of it must at least do.
std::size_t zeilenLesen(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("the file cannot be read");
    std::size_t n = 0;
    while (!f.atEnd()) {
        benchmark::DoNotOptimize(f.readLine());
        ++n;
    }
    return n;
}

QTemporaryDir& ordner() {
    static QTemporaryDir d;
    return d;
}

// A tender of `saetze()` items in the format of `endung`, written once.
QString tender(const char* endung) {
    const QString pfad = ordner().filePath(QStringLiteral("lv.") + QLatin1String(endung));
    if (!QFile::exists(pfad)) {
        const QByteArray inhalt = endung[0] == 'D' ? test::gaeb90Datei(saetze()) : endung[0] == 'P' ? test::gaeb2000Datei(saetze()) : test::gaebXmlDatei(saetze());
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
            throw std::runtime_error("the tender cannot be written");
    }
    return pfad;
}

void BM_GaebGegenZeilen(benchmark::State& state, const char* endung) {
    const QString pfad = tender(endung);
    bool bekannt = false;
    std::size_t positionen = 0;
    for (const auto& z : exchange::cad::gaebLesen(pfad, bekannt).ausschreibung.zeilen)
        positionen += z.gruppe ? 0 : 1;
    if (positionen != std::size_t(saetze())) {
        state.SkipWithError("the reader did not read every item");
        return;
    }
    bench::compare(state, std::string("zeilen_") + endung, {{}, [&] {
                                                               bool b = false;
                                                               benchmark::DoNotOptimize(exchange::cad::gaebLesen(pfad, b));
                                                           },
                                                           {}},
                   {{}, [&] { benchmark::DoNotOptimize(zeilenLesen(pfad)); }, {}});
}
BENCHMARK_CAPTURE(BM_GaebGegenZeilen, gaeb90, "D83")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GaebGegenZeilen, gaeb2000, "P83")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GaebGegenZeilen, gaebxml, "X83")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::run(argc, argv);
    std::printf("\nGAEB XML tender, %d items (reader with rows and page / bare stream pass):\n", posten());
    bench::printRatio("-", "gaeb_xml", "gaeb_xml", "(goal <= 2x)");
    std::printf("\nTenders of %d items (reader with rows and page / the same file read line by line):\n", saetze());
    bench::printRatio("-", "GAEB 90", "zeilen_D83", "(goal <= 5x)");
    bench::printRatio("-", "GAEB 2000", "zeilen_P83", "(goal <= 5x)");
    bench::printRatio("-", "GAEB XML", "zeilen_X83", "(goal <= 5x)");
    return bench::finish();
}
