#pragma once

#include "articles/import/Arbeitsblatt.h"
#include "platform/db/Decimal.h"

#include <QHash>
#include <QString>
#include <optional>

namespace mivo::exchange::accounting {

// A sheet exported by the accounting package, read whole before anything is written: CSV
// (";" only, text in double quotes, cp1252 or UTF-8, decimal point; read line by line), XLS or
// XLSX (by content, not by the name). Row 0 of the sheet holds the column titles.
struct KhkTabelle {
    articles::Arbeitsblatt blatt;
    bool csv = false;  // every cell is text; numbers are read from it

    // Columns by title: line breaks removed, trimmed, upper case; the rightmost of equal
    // titles counts. -1 when the sheet has no such column.
    int spalte(const QString& titel) const;
    // The data rows (indexes into blatt), skipping the title row and rows holding only blanks.
    std::vector<int> datenZeilen() const;
    // The cell as text; a missing column reads as an empty cell.
    QString text(int zeile, int spalte) const;
    // The cell's numeric value: a number cell as it is, a text by the decimal point; none
    // for a text that is no number (empty counts as none too).
    std::optional<db::Decimal> zahl(int zeile, int spalte) const;
    // Whether the cell holds a number (for CSV: a text that is one).
    bool istZahl(int zeile, int spalte) const { return zahl(zeile, spalte).has_value(); }

    QHash<QString, int> titel;  // filled by the reader
};

struct KhkTabelleLesen {
    std::optional<KhkTabelle> tabelle;
    QString fehler;  // German, naming the file
};

// Reads the file by its kind: "CSV", "XLS" or "XLSX" (the extension, any case); another
// extension, and a file above the shared size limit, are refused with a German message.
KhkTabelleLesen leseKhkTabelle(const QString& datei);

// The CSV reading on its own: fields at ";" outside quotes ("" inside a quoted field is a
// quote; a quoted field may hold line breaks), records at CR LF, LF or CR. False with a message
// when a quote is left open, the sheet grows beyond a spreadsheet's or the bytes are no text.
bool leseKhkCsv(const QByteArray& inhalt, articles::Arbeitsblatt& blatt, QString& fehler);

// How a title is compared.
QString khkTitel(const QString& kopf);

}  // namespace mivo::exchange::accounting
