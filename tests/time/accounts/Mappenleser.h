#pragma once

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace mivo::test {

// Reads a written workbook back with openpyxl: per sheet (in order) every cell that holds a
// value or a look, as {"v": value, "f": fill "RRGGBB", "b": bold, "n": number format,
// "l"/"r"/"t"/"u": border styles}. Empty when python3 with openpyxl is missing (`fehlt` says so).
inline QJsonObject mappeLesen(const QString& datei, QString& fehlt, bool werte = false) {
    static const char* const skript = R"PY(
import json, sys
try:
    import openpyxl
except ImportError:
    print("NOOPENPYXL"); sys.exit(0)
wb = openpyxl.load_workbook(sys.argv[1], data_only=(sys.argv[2] == "1"))
out = {"_sheets": wb.sheetnames}
for ws in wb.worksheets:
    cells = {}
    for row in ws.iter_rows():
        for c in row:
            fill = c.fill.fgColor.rgb if c.fill and c.fill.fill_type == "solid" else None
            d = {}
            if c.value is not None:
                d["v"] = c.value if isinstance(c.value, (int, float, str)) else str(c.value)
            if fill: d["f"] = str(fill)[-6:]
            if c.font and c.font.b: d["b"] = True
            if c.font and c.font.sz and float(c.font.sz) != 11: d["s"] = float(c.font.sz)
            if c.number_format and c.number_format != "General": d["n"] = c.number_format
            for k, side in (("l", c.border.left), ("r", c.border.right), ("t", c.border.top), ("u", c.border.bottom)):
                if side is not None and side.style: d[k] = side.style
            if d: cells[c.coordinate] = d
    out[ws.title] = {"cells": cells, "freeze": ws.freeze_panes, "header": ws.oddHeader.right.text if ws.oddHeader and ws.oddHeader.right else None,
                     "fitToPage": bool(ws.sheet_properties.pageSetUpPr and ws.sheet_properties.pageSetUpPr.fitToPage),
                     "landscape": ws.page_setup.orientation == "landscape"}
print(json.dumps(out, default=str))
)PY";
    // The system's python (where the distribution's openpyxl lands) before the one on PATH.
    for (const QString& python : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess p;
        p.start(python, {QStringLiteral("-c"), QString::fromUtf8(skript), datei, werte ? QStringLiteral("1") : QStringLiteral("0")});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            fehlt = QStringLiteral("python3 fails: ") + QString::fromUtf8(p.readAllStandardError());
            continue;
        }
        const QByteArray aus = p.readAllStandardOutput();
        if (aus.startsWith("NOOPENPYXL")) {
            fehlt = QStringLiteral("python3-openpyxl is not installed");
            continue;
        }
        fehlt.clear();
        return QJsonDocument::fromJson(aus).object();
    }
    return {};
}

// LibreOffice headless recalculates the workbook into `ordner`; the converted file, or empty
// when soffice is missing or fails.
inline QString neuBerechnet(const QString& datei, const QString& ordner) {
    QProcess p;
    p.start(QStringLiteral("soffice"), {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                        QStringLiteral("-env:UserInstallation=file://") + ordner + QStringLiteral("/lo"),
                                        QStringLiteral("--convert-to"), QStringLiteral("xlsx:Calc MS Excel 2007 XML"),
                                        QStringLiteral("--outdir"), ordner + QStringLiteral("/neu"), datei});
    if (!p.waitForStarted(10000) || !p.waitForFinished(180000) || p.exitCode() != 0)
        return {};
    const QString ziel = ordner + QStringLiteral("/neu/") + datei.section(QLatin1Char('/'), -1);
    return QFile::exists(ziel) ? ziel : QString();
}

inline QJsonObject zellen(const QJsonObject& mappe, const QString& blatt) {
    return mappe.value(blatt).toObject().value(QStringLiteral("cells")).toObject();
}

}  // namespace mivo::test
