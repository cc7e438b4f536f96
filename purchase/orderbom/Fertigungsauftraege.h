#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace mivo::purchase::orderbom {

class Auftragsstueckliste;

// The first free production-order number of the order: the order number followed by a counter
// of at least three digits (four past 999), equal to none of the numbers given (trailing blanks
// ignored).
QString freieFertigungsnummer(const QString& auftragsnummer, const QStringList& vergeben);

struct NeuerFertigungsauftrag {
    qint64 id = 0;
    QString nummer;
};

// A new production order of the line: the number free in the outside production database
// (global setting "velmorawws"; empty: "Keine DSN eingerichtet", no connection: "Verbindung
// fehlgeschlagen", nothing made) and in `fertauftrag`, the row and the copies of the line's set
// times in one transaction, and the number appended to the line's `stu_cfert` (buffered).
// A failed outside query counts as an empty result.
std::optional<NeuerFertigungsauftrag> fertigungsauftragAnlegen(Auftragsstueckliste& bom, qint64 zeile);

// Leaving the production-order box of the line with its text: empty unlinks every production
// order of the line; otherwise each entry (",", ";") names one, a number below 1000 in short
// form after the order number; an unknown one is made after the question. Committed at once.
void fertigungsauftraegeVerknuepfen(Auftragsstueckliste& bom, qint64 zeile, const QString& text);

// The production orders linked to the line, by id.
std::vector<qint64> fertigungsauftraegeDerZeile(Auftragsstueckliste& bom, qint64 zeile);

}  // namespace mivo::purchase::orderbom
