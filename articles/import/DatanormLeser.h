#pragma once

#include "platform/db/Decimal.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace mivo::articles {

// One record of a DATANORM file that the article import takes, in the same terms for both
// versions, so that one writer stores what either version delivers. Its texts point into the
// file's decoded texts (DatanormDatei::texte) and are valid while that lives.
struct DatanormSatz {
    enum class Art {
        Artikel,  // "A": number, short texts, unit, price
        Ean,      // "B" of version 4 and of files without a header: the EAN of an article
        Preis,    // "P" of version 5: a new price of an article
    };
    Art art = Art::Artikel;
    int zeile = 0;                  // its line in the file, from 0
    QStringView nummer;             // the article number
    QStringView text1, text2;       // short texts (Artikel)
    QStringView einheit;            // the unit code as written (Artikel)
    QStringView ean;                // Ean; Artikel of version 5 when it carries one
    QStringView langtextSchluessel;  // version 5: its "T" records name it or the article number
    std::vector<QStringView> langtext;  // the lines of its "T" records in their order (version 5)
    // Artikel and Preis: the price in cents for `preiseinheit` units of the article. A price
    // record whose article has no "A" record in the file has none (0): the one stored counts.
    db::Decimal cent;
    db::Decimal preiseinheit;
};

struct DatanormDatei {
    int version = 0;  // named by the header record; 0 without one (the packing unit in field 7)
    int zeilen = 0;   // the lines of the file (a last line break opens none)
    // The texts of all records, decoded once into one buffer that never grows after reading.
    QString texte;
    std::vector<DatanormSatz> saetze;  // in the order of their lines
};

struct DatanormLesen {
    std::optional<DatanormDatei> datei;
    QString fehler;           // German, naming the file (and the line), when it cannot be read
    bool abgewiesen = false;  // the file is of a version neither reader knows
};

// Reads a record file in code page 850 (or UTF-8, which some programs write) of version 4, of
// version 5 or without a header record. Text in UTF-16, bytes that no text holds and records
// whose fields are missing or are no numbers give the German message of the first such line.
DatanormLesen leseDatanorm(const QByteArray& inhalt, const QString& dateiName);

// The code page 850 text as Unicode.
QString ausCp850(QByteArrayView bytes);

}  // namespace mivo::articles
