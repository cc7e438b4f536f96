#pragma once

#include <QDate>
#include <QString>

namespace mivo::sales {
class SalesDocument;
}

namespace mivo::sales::leasing {

// The important notes of the "Daten" page: the customer's own (`not_nadrid`, no document), then
// those of each document of the family, each group in table order; notes without text left out.
struct LeihHinweise {
    int anzahl = 0;
    QString text;        // every note: date, user code, text, a line of 49 "-"
    qint64 notizId = 0;  // exactly one note: the note the window edits
    QDate datum;         // of that note
    QString kuerzel;     // of that note
    // "Wichtiger Hinweis vom <date> <code>" for one note, "Wichtige Hinweise (<count>)" for several.
    QString titel() const;
    bool bearbeitbar() const { return anzahl == 1; }
};

LeihHinweise leihHinweise(SalesDocument& doc);

}  // namespace mivo::sales::leasing
