// The spreadsheet export of a list of 100,000 rows (MIVO_BENCH_ROWS) x 20 columns (texts,
// whole numbers, amounts, dates) from a session cursor to an XLSX file, against libxlsxwriter
// writing the same cells. The bare side runs as a program of its own (its zip routines cannot
// be linked beside the workbook layer's) and times its own writing, from the new workbook to
// the closed file; our side is timed from the cursor to the renamed file. The engine only holds
// the session; the export reads no table. Goal: at most 1.5x.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "office/documents/ExcelExport.h"
#include "office/documents/ExcelTabelle.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

using namespace mivo;

namespace {

const int kZeilen = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 100000);
constexpr int kSpalten = 20;

class Liste {
public:
    Liste() : scratch_(db::Engine::SQLite, QStringLiteral("mivo_excelbench")), session_(scratch_.db()) {
        std::vector<db::FieldMeta> felder;
        for (int c = 0; c < kSpalten; ++c) {
            const QString name = QStringLiteral("spalte%1").arg(c);
            switch (c % 4) {
            case 0: felder.push_back(bench::field(name, db::FieldType::Character, 30)); break;
            case 1: felder.push_back(bench::field(name, db::FieldType::Integer)); break;
            case 2: felder.push_back(bench::field(name, db::FieldType::Double)); break;
            default: felder.push_back(bench::field(name, db::FieldType::Date));
            }
        }
        db::Cursor& c = session_.createCursor(QStringLiteral("curliste"), felder);
        for (int r = 0; r < kZeilen; ++r) {
            std::vector<db::Value> werte;
            for (int s = 0; s < kSpalten; ++s) {
                switch (s % 4) {
                case 0: werte.emplace_back(QStringLiteral("Text %1").arg(r)); break;
                case 1: werte.emplace_back(qint64(r + s)); break;
                case 2: werte.emplace_back((r % 1000) * 0.25 + 1); break;
                default: werte.emplace_back(QDate(2026, 1 + r % 12, 1 + r % 28));
                }
            }
            c.appendAsRead(werte);
        }
        cursor_ = &c;
    }
    const db::Cursor& cursor() const { return *cursor_; }
    QString datei(const char* name) const { return ordner_.filePath(QString::fromLatin1(name)); }

private:
    bench::ScratchDatabase scratch_;
    db::DataSession session_;
    db::Cursor* cursor_ = nullptr;
    QTemporaryDir ordner_;
};

void BM_ExcelExport(benchmark::State& state) {
    static Liste liste;
    const QString unser = liste.datei("ours.xlsx"), blank = liste.datei("bare.xlsx");
    bench::Side ours{[&] { QFile::remove(unser); },
                     [&] {
                         office::documents::ExcelAuftrag a;
                         a.datei = unser;
                         a.alleLogisch = false;
                         QString fehler;
                         if (!office::documents::excelExport(office::documents::tabelleAus(liste.cursor()), a, fehler))
                             throw std::runtime_error(fehler.toStdString());
                     },
                     {}};
    double bareSekunden = 0;
    bench::Side bare{[&] { QFile::remove(blank); },
                     [&] {
                         QProcess p;
                         p.start(QStringLiteral(MIVO_BARE_XLSX), {blank, QString::number(kZeilen), QString::number(kSpalten)});
                         if (!p.waitForFinished(600000) || p.exitCode() != 0)
                             throw std::runtime_error("libxlsxwriter side failed");
                         bool ok = false;
                         bareSekunden = QString::fromLatin1(p.readAllStandardOutput()).trimmed().toDouble(&ok) / 1000;
                         if (!ok)
                             throw std::runtime_error("libxlsxwriter side reported no time");
                     },
                     {},
                     [&] { return bareSekunden; }};
    bench::compare(state, "excel_export", ours, bare);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    frame::HeadlessMessageService messages;
    frame::setMessageService(&messages);
    benchmark::RegisterBenchmark("BM_ExcelExport", BM_ExcelExport)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
    bench::run(argc, argv);
    std::printf("\nRatios (ours against the bare work, median of the iterations):\n");
    const std::string was = "excel_export of " + std::to_string(kZeilen) + " rows x " + std::to_string(kSpalten) + " columns";
    bench::printRatio("SQLite", was.c_str(), "excel_export", "(goal <= 1.5x)");
    frame::setMessageService(nullptr);
    return bench::finish();
}
