/*
 * Reads report data from a JSON file and writes a finished document in the format its file name
 * asks for. readFixture fills the main rows first, then the variables, then the named sets, and
 * gives up at the first part that fails, so a caller gets a whole Fixture or none.
 * writeByExtension hands the document to the matching writer and writes plain text itself through
 * a FileTarget.
 */
#include "platform/report/Fixture.h"

#include "platform/report/PageModel.h"
#include "platform/report/Writers.h"
#include "platform/report/FileTarget.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace mivo::report {

std::optional<Fixture> readFixture(const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Die Testdaten „%1“ können nicht gelesen werden: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!doc.isObject()) {
        error = QStringLiteral("Die Testdaten „%1“ sind fehlerhaft: %2").arg(path, parseError.errorString());
        return std::nullopt;
    }
    const QJsonObject root = doc.object();
    Fixture f;
    auto rows = rowsFromJson(root.value(QLatin1String("rows")), QStringLiteral("rows"), error);
    if (!rows)
        return std::nullopt;
    f.rows = std::move(*rows);
    if (!variablesFromJson(root.value(QLatin1String("variables")), *f.variables, error))
        return std::nullopt;
    const QJsonObject sets = root.value(QLatin1String("sets")).toObject();
    for (auto it = sets.begin(); it != sets.end(); ++it) {
        auto set = rowsFromJson(it.value(), it.key(), error);
        if (!set)
            return std::nullopt;
        // Keys are stored in lower case, so "Items" is found as "items". With two names that
        // differ only in case, emplace keeps the first.
        f.sets.emplace(it.key().toLower(), std::move(*set));
    }
    return f;
}

bool writeByExtension(const Document& doc, const QString& out, QString& error) {
    // Lower case lets "Report.PDF" choose the PDF writer. Only the last suffix counts, so
    // "a.pdf.txt" is text.
    const QString ext = QFileInfo(out).suffix().toLower();
    if (ext == QLatin1String("pdf"))
        return writePdf(doc, out, {}, error);
    if (ext == QLatin1String("tif") || ext == QLatin1String("tiff"))
        return writeTiff(doc, out, {}, error);
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return writeJpeg(doc, out, 150, error);
    if (ext == QLatin1String("svg"))
        return writeSvg(doc, out, error);
    if (ext == QLatin1String("html") || ext == QLatin1String("htm"))
        return writeHtml(doc, out, error);
    if (ext == QLatin1String("rtf"))
        return writeRtf(doc, out, error);
    if (ext == QLatin1String("txt")) {
        FileTarget target(out);
        if (!target.prepare(error))
            return false;
        QFile f(target.partPath());
        const QByteArray bytes = doc.dump().toUtf8();
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            error = QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden.").arg(out);
            return false;
        }
        // Closing flushes the buffered text. commit reads the size of the part file and refuses
        // one of 0 bytes, so it must come after this.
        f.close();
        return target.commit(error);
    }
    error = QStringLiteral("Die Ausgabeart „.%1“ ist unbekannt (pdf, tif, jpg, svg, html, rtf, txt).").arg(ext);
    return false;
}

}  // namespace mivo::report
