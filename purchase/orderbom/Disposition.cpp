#include "purchase/orderbom/Disposition.h"

#include "frame/menu/CsvTable.h"
#include "platform/dbf/ShippedData.h"

#include <QDir>
#include <QFile>

namespace mivo::purchase::orderbom {

std::vector<Dispocode> dispositionen(const QString& folder) {
    std::vector<Dispocode> codes;
    QFile file(QDir(folder.isEmpty() ? dbf::shippedDataFolder() : folder).filePath(QStringLiteral("disposition.csv")));
    if (!file.open(QIODevice::ReadOnly))
        return codes;
    frame::readCsvTable(
        QString::fromUtf8(file.readAll()), {"disp_nid", "disp_kz", "disp_text"},
        [&](const frame::CsvRecord& r) {
            bool ok = false;
            const qint64 id = r.get("disp_nid").trimmed().toLongLong(&ok);
            if (ok && id > 0)
                codes.push_back({id, r.get("disp_kz").trimmed(), r.get("disp_text").trimmed()});
        },
        [](int, frame::CsvProblem, const QString&) {});
    return codes;
}

QString dispokz(const std::vector<Dispocode>& codes, qint64 id) {
    for (const Dispocode& c : codes)
        if (c.id == id)
            return c.kz;
    return {};
}

}  // namespace mivo::purchase::orderbom
