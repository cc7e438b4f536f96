#pragma once

#include "platform/os/Einlesegrenze.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace mivo::articles {

// The cells present in a workbook's first sheet: text (QString) or number (double); a cell not
// present reads as an invalid QVariant. Only rows and cells present are held, so that a far
// reference costs what one cell costs. Row indexes count the rows present (from 0); the sheet's
// own row number of each is zeilenNummer(). Columns count from 0.
struct Arbeitsblatt {
    struct Zeile {
        int nummer = 0;                                 // the sheet's row, from 0
        std::vector<std::pair<int, QVariant>> zellen;   // by column
    };
    std::vector<Zeile> zeilen;  // by row number

    int zeilenAnzahl() const { return int(zeilen.size()); }
    int zeilenNummer(int zeile) const { return zeilen[std::size_t(zeile)].nummer; }
    int spaltenAnzahl() const;  // the last column holding a cell, plus one
    QVariant zelle(int zeile, int spalte) const;
    // The cell as text: numbers without a fraction as whole numbers, others as they read.
    QString text(int zeile, int spalte) const;
    // No cell of the row holds more than blanks.
    bool leer(int zeile) const;
    // By the sheet's row number; a cell set twice keeps the later value.
    void setze(int zeilenNummer, int spalte, const QVariant& wert);
    qsizetype zellenAnzahl() const { return zellen_; }

private:
    qsizetype zellen_ = 0;
};

// What a workbook may hold to be read: cells present, the sheet's extent (that of the
// spreadsheet programs), and what its sheet and shared texts unpack to together (the limit of
// every outside file; the file itself keeps to it too).
inline constexpr qsizetype kMaxZellen = 1'000'000;
inline constexpr int kMaxZeilen = 1'048'576, kMaxSpalten = 16'384;
inline constexpr qint64 kMaxEntpacktBytes = os::kEinlesegrenzeBytes;
// The largest text file of the readers that take one beside a workbook.
inline constexpr qint64 kMaxTeilBytes = 128LL * 1024 * 1024;

struct BlattLesen {
    std::optional<Arbeitsblatt> blatt;
    QString fehler;  // German, naming the file, when the workbook cannot be read or is too large
};

// XLSX through its zip container; XLS (BIFF) through freexl.
BlattLesen leseXlsx(const QString& datei);
BlattLesen leseXls(const QString& datei);

}  // namespace mivo::articles
