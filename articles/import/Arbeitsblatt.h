#pragma once

#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

namespace mivo::articles {

// The used range of a workbook's first sheet: cells as text (QString) or number (double);
// an empty cell is an invalid QVariant. Rows and columns count from 0.
struct Arbeitsblatt {
    QVector<QVector<QVariant>> zeilen;

    int zeilenAnzahl() const { return int(zeilen.size()); }
    int spaltenAnzahl() const;
    QVariant zelle(int zeile, int spalte) const;
    // The cell as text: numbers without a fraction as whole numbers, others as they read.
    QString text(int zeile, int spalte) const;
    void setze(int zeile, int spalte, const QVariant& wert);
};

struct BlattLesen {
    std::optional<Arbeitsblatt> blatt;
    QString fehler;  // German, naming the file, when the workbook cannot be read
};

// XLSX through its zip container; XLS (BIFF) through freexl.
BlattLesen leseXlsx(const QString& datei);
BlattLesen leseXls(const QString& datei);

}  // namespace mivo::articles
