// A GAEB XML tender of MIVO_BENCH_ITEMS items (default 20,000: 40 lots of 10 titles of 50
// items, a short text and two long-text paragraphs each) read by the tender viewer's reader
// (rows and page), against a bare QXmlStreamReader pass collecting the same values (ordinal
// parts, quantity, unit, short text, paragraphs). Both sides' item counts are compared first.
#include "bench/support/BenchSupport.h"
#include "exchange/cad/GaebXml.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace mivo;

namespace {

int posten() { return bench::sizeFromEnvironment("MIVO_BENCH_ITEMS", 20000, 50); }

QByteArray tender() {
    const int lose = std::max(1, posten() / 500);
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><GAEB xmlns=\"http://www.gaeb.de/GAEB_DA_XML/200407\">"
                   "<PrjInfo><NamePrj>Halle</NamePrj><LblPrj>Neubau</LblPrj></PrjInfo><Award><DP>83</DP>"
                   "<AwardInfo><Cat>OpenCall</Cat><Cur>EUR</Cur><CurLbl>Euro</CurLbl></AwardInfo><BoQ ID=\"B\">"
                   "<BoQInfo><Name>LV</Name><LblBoQ>Rohbau</LblBoQ></BoQInfo><BoQBody>";
    int n = 0;
    for (int l = 1; l <= lose; ++l) {
        x += "<BoQCtgy ID=\"L" + QByteArray::number(l) + "\" RNoPart=\"" + QByteArray::number(l).rightJustified(2, '0') +
             "\"><LblTx><p><span>Los</span></p></LblTx><BoQBody>";
        for (int t = 1; t <= 10; ++t) {
            x += "<BoQCtgy ID=\"T" + QByteArray::number(l * 100 + t) + "\" RNoPart=\"" + QByteArray::number(t).rightJustified(2, '0') +
                 "\"><LblTx><p><span>Titel</span></p></LblTx><BoQBody><Itemlist>";
            for (int i = 1; i <= 50; ++i, ++n)
                x += "<Item ID=\"I" + QByteArray::number(n) + "\" RNoPart=\"" + QByteArray::number(i * 10).rightJustified(4, '0') +
                     "\"><Qty>12.345</Qty><QU>m2</QU><Description><CompleteText><DetailTxt><Text><p><span>Kalksandstein-Mauerwerk, "
                     "Wanddicke 17,5 cm</span></p><p><span>Mörtelgruppe II a</span></p></Text></DetailTxt><OutlineText><OutlTxt>"
                     "<TextOutlTxt><p><span>Mauerwerk KS</span></p></TextOutlTxt></OutlTxt></OutlineText></CompleteText>"
                     "</Description></Item>";
            x += "</Itemlist></BoQBody></BoQCtgy>";
        }
        x += "</BoQBody></BoQCtgy>";
    }
    return x + "</BoQBody></BoQ></Award></GAEB>";
}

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
    static const QByteArray xml = tender();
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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nGAEB XML tender, %d items (reader with rows and page / bare stream pass):\n", posten());
    bench::printRatio("-", "gaeb_xml", "gaeb_xml", "(goal <= 2x)");
    benchmark::Shutdown();
    return 0;
}
