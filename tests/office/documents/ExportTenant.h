#pragma once

// A tenant with the tables of exports, flex fields and outside views, and readers of the
// written workbooks: python3-openpyxl (cells with their types) and the office suite's CSV.

#include "frame/procs/WebLinks.h"
#include "office/documents/ExcelExport.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/office/Konverter.h"
#include "tests/office/FollowupTenant.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace mivo::test {

// A cell as openpyxl reads it: its Python type name and its value as text.
struct Zelle {
    QString typ;  // "str", "int", "float", "datetime", "bool"; empty: no cell
    QString wert;
    bool operator==(const Zelle&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Zelle& z) { return os << z.typ.toStdString() << ":" << z.wert.toStdString(); }

struct Blattinhalt {
    QHash<QString, Zelle> zellen;  // "A1" -> cell
    QHash<QString, double> breiten;  // column letters -> width
    int zeilen = 0;                 // max_row
    Zelle operator[](const char* ref) const { return zellen.value(QString::fromLatin1(ref)); }
};

inline Blattinhalt openpyxlLesen(const QString& datei) {
    static const char* const kSkript = R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
out = {"zellen": {}, "breiten": {}, "zeilen": ws.max_row if ws.max_row and any(c.value is not None for r in ws.iter_rows() for c in r) else 0}
for row in ws.iter_rows():
    for c in row:
        if c.value is not None:
            out["zellen"][c.coordinate] = [type(c.value).__name__, str(c.value)]
for k, d in ws.column_dimensions.items():
    if d.customWidth:
        out["breiten"][k] = d.width
print(json.dumps(out))
)";
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kSkript), datei});
    p.waitForFinished(60000);
    Blattinhalt b;
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    EXPECT_FALSE(o.isEmpty()) << p.readAllStandardError().toStdString();
    const QJsonObject z = o.value(QStringLiteral("zellen")).toObject();
    for (auto it = z.begin(); it != z.end(); ++it)
        b.zellen.insert(it.key(), {it.value().toArray().at(0).toString(), it.value().toArray().at(1).toString()});
    const QJsonObject w = o.value(QStringLiteral("breiten")).toObject();
    for (auto it = w.begin(); it != w.end(); ++it)
        b.breiten.insert(it.key(), it.value().toDouble());
    b.zeilen = o.value(QStringLiteral("zeilen")).toInt();
    return b;
}

// The sheet converted by the office suite into CSV lines.
inline QStringList alsCsv(const QString& datei, const QString& ordner) {
    QString fehler;
    const QString csv = officefile::konvertieren(datei, QStringLiteral("csv"), ordner, fehler);
    EXPECT_FALSE(csv.isEmpty()) << fehler.toStdString();
    QFile f(csv);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts).replaceInStrings(QStringLiteral("\r"), QString());
}

class ExportTenant : public FollowupTenant {
protected:
    void SetUp() override {
        FollowupTenant::SetUp();
        createSchemaTables(*db, {"artikel", "zfelder", "zpositionen", "zwerte", "exfilter", "external_connections", "external_views",
                                 "feldzuordnung", "kommunikation"});
        office::documents::excelDienste().speicherDialog = [this](const QString&, const QString& vorschlag) {
            dialoge << vorschlag;
            return dialogAntwort;
        };
        // A workbook "opened on the desktop" is only noted.
        frame::setUrlOpener([this](const QUrl& u) {
            geoeffnet << u;
            return true;
        });
    }
    void TearDown() override {
        office::documents::excelDienste().speicherDialog = nullptr;
        frame::setUrlOpener(nullptr);
        FollowupTenant::TearDown();
    }

public:
    QString datei(const char* name) const { return folder.filePath(s(name)); }

    QStringList dialoge;
    QList<QUrl> geoeffnet;
    QString dialogAntwort;
};

}  // namespace mivo::test
