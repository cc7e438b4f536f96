// The print of an order bill of material, and the export of marked bills, into the shipped
// template (both fill it through vorlageFuellen): 2,000 lines
// (MIVO_BENCH_ROWS) of twelve placeholders each, the head merged, the template row repeated, the
// rows below moved, print area and zoom set. The bare side writes the same cells (texts inline,
// the template's other parts unchanged) into a new workbook through the same zip library.
// Both start from a fresh copy of the template. Goal: at most 2x.
#include "bench/support/BenchSupport.h"
#include "purchase/bomoutputs/Vorlagenmappe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamWriter>
#include <benchmark/benchmark.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <cstdio>
#include <stdexcept>

using namespace mivo;
using namespace mivo::purchase::bomoutputs;

namespace {

// This is read during static initialisation, before main starts, so the variable has to be in the
// environment at launch. The fill data and the printed summary share the value.
const int kZeilen = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 2000);
// Each name is a placeholder key, and its index is also the bare sheet's column: index 0 (pos)
// becomes A and index 11 (fertauftrag) becomes L. The letter is computed as a single character, so
// the list must stay within 26 entries.
const QStringList kSpalten = {QStringLiteral("pos"),      QStringLiteral("menge"), QStringLiteral("artikel"), QStringLiteral("abmessungen"),
                              QStringLiteral("werkstoff"), QStringLiteral("din"),   QStringLiteral("dispo"),   QStringLiteral("zeugnis"),
                              QStringLiteral("bearbeitungen"), QStringLiteral("notiz"), QStringLiteral("gesamtgewicht"), QStringLiteral("fertauftrag")};

QString vorlage() { return QDir(QStringLiteral(MIVO_SOURCE_DIR)).filePath(QStringLiteral("vorlagen/stückliste.xlsx")); }

// Every line gets a value for each entry of kSpalten, so the default 2,000 lines carry 24,000 cell
// texts. Building them here once keeps that cost out of both measured sides.
Vorlagenfuellung fuellung() {
    Vorlagenfuellung f;
    // The keys pass through fromUtf8 because one of them, "glühen", is not ASCII; a Latin-1
    // conversion would produce a different key.
    for (const char* k : {"auftrag", "kunde", "auftragsbezeichnung", "zeichnung", "anzahl", "bearbeiter", "datum", "revision", "abnahme", "zfp",
                          "glühen", "ultraschall", "sum_gewicht"})
        f.kopf.insert(QString::fromUtf8(k), QStringLiteral("Wert"));
    for (int i = 0; i < kZeilen; ++i) {
        Vorlagenzeile z;
        for (const QString& c : kSpalten)
            z.werte.insert(c, QStringLiteral("%1 %2").arg(c).arg(i));
        f.zeilen.push_back(z);
    }
    return f;
}

// The same cells written bare: the template's parts copied, the sheet made of the rows.
void bare(const QString& von, const QString& nach, const Vorlagenfuellung& f) {
    QuaZip ein(von);
    if (!ein.open(QuaZip::mdUnzip))
        throw std::runtime_error("template unreadable");
    QuaZip aus(nach);
    if (!aus.open(QuaZip::mdCreate))
        throw std::runtime_error("target unwritable");
    // Parts are visited in archive order and written under their old names. An archive without
    // entries makes goToFirstFile return false, and the body never runs.
    for (bool weiter = ein.goToFirstFile(); weiter; weiter = ein.goToNextFile()) {
        const QString name = ein.getCurrentFileName();
        QByteArray daten;
        // This one part is generated; all others are copied byte for byte. The texts sit inline in
        // the cells, so the copied parts need no change to match them.
        if (name == u"xl/worksheets/sheet1.xml") {
            QXmlStreamWriter w(&daten);
            w.writeStartDocument();
            // Written before the start element, the default namespace applies to the next element,
            // which is the worksheet root.
            w.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main"));
            w.writeStartElement(QStringLiteral("worksheet"));
            w.writeStartElement(QStringLiteral("sheetData"));
            for (int r = 0; r < int(f.zeilen.size()); ++r) {
                w.writeStartElement(QStringLiteral("row"));
                // Data rows begin at sheet row 8, so index 0 becomes row 8 and the last of 2,000
                // lines becomes row 2007.
                w.writeAttribute(QStringLiteral("r"), QString::number(r + 8));
                for (int c = 0; c < kSpalten.size(); ++c) {
                    w.writeStartElement(QStringLiteral("c"));
                    // The cell reference has to agree with the row number above: c = 2 and r = 5
                    // give "C13".
                    w.writeAttribute(QStringLiteral("r"), QString(QChar(u'A' + c)) + QString::number(r + 8));
                    w.writeAttribute(QStringLiteral("s"), QStringLiteral("2"));
                    w.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
                    w.writeStartElement(QStringLiteral("is"));
                    w.writeTextElement(QStringLiteral("t"), f.zeilen[std::size_t(r)].werte.value(kSpalten[c]));
                    w.writeEndElement();
                    w.writeEndElement();
                }
                w.writeEndElement();
            }
            w.writeEndElement();
            w.writeEndElement();
            w.writeEndDocument();
        } else {
            // The entry reader works on the archive's current entry. It is destroyed at the end of
            // this branch, which closes the entry before goToNextFile moves on.
            QuaZipFile teil(&ein);
            teil.open(QIODevice::ReadOnly);
            daten = teil.readAll();
        }
        QuaZipFile out(&aus);
        out.open(QIODevice::WriteOnly, QuaZipNewInfo(name));
        out.write(daten);
        // An archive takes one open entry at a time for writing, so this one is finished before
        // the next turn starts another.
        out.close();
    }
    // Closing writes the zip's central directory, without which the target is not a readable
    // archive.
    aus.close();
}

void BM_Vorlagendruck(benchmark::State& state) {
    QTemporaryDir ordner;
    const Vorlagenfuellung f = fuellung();
    const QString unsere = ordner.filePath(QStringLiteral("ours.xlsx")), blank = ordner.filePath(QStringLiteral("bare.xlsx"));
    bench::compare(
        state, "print",
        {[&] {
             // QFile::copy refuses to overwrite, so the result of the previous iteration has to go
             // first. The filling changes the file in place, hence a new copy for each run.
             QFile::remove(unsere);
             QFile::copy(vorlage(), unsere);
             // The copy inherits the template's permissions. If the source tree is read-only, the
             // copy would be too, and the filling could not write to it.
             QFile::setPermissions(unsere, QFile::permissions(unsere) | QFileDevice::WriteOwner);
         },
         [&] {
             if (!vorlageFuellen(unsere, f).ok)
                 throw std::runtime_error("template not filled");
         },
         {}},
        {[&] { QFile::remove(blank); }, [&] { bare(vorlage(), blank, f); }, {}});
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // With manual time, the benchmark library counts the durations reported to it instead of the
    // whole loop body, so preparing the files can stay out of the result.
    benchmark::RegisterBenchmark("BM_Vorlagendruck", BM_Vorlagendruck)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
    bench::run(argc, argv);
    std::printf("\nOrder bill of %d lines printed into the template (ours / bare cells, median of the iterations):\n", kZeilen);
    bench::printRatio("-", "order BOM print into the template", "print", "goal <= 2x");
    return bench::finish();
}
