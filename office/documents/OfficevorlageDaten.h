#pragma once

#include "office/documents/OfficevorlagePositionen.h"
#include "platform/db/Value.h"

#include <QString>
#include <utility>
#include <vector>

namespace mivo::db {
class DataSession;
}

// The data a template letter is filled with, gathered by the list's type code.
namespace mivo::office::documents {

using Felder = std::vector<std::pair<QString, db::Value>>;  // column name, value, in column order

struct Briefdaten {
    qint64 adresse = 0;               // address of the letter and of its filing
    qint64 aufid = 0, besid = 0, ergid = 0;
    bool anschriftGefunden = false;   // `curanschriften` is made
    Felder curanschriften;
    bool beleg = false;               // a sales document: `curdaten` and positions
    Felder curdaten;
    std::vector<Briefposition> positionen;
    double mwstSatz = 0;
    Felder gesammelt;                 // cnr, canschrift1, ... for spreadsheet templates
};

// `id` is the list row's interne_id, `adrid`/`adrid2` its interne_adrid/interne_adrid2.
Briefdaten briefdatenSammeln(db::DataSession& session, int nstatus, qint64 id, qint64 adrid, qint64 adrid2);

// The firm variant whose main list holds sales positions: the columns the letter adds to the
// first position (`bemerkung`, `posfertigung`, `gesamtte`, `gesamttr`, `adt_nartid`, `mstuliste`);
// the set-time sums run over the calculation articles of all the positions.
Felder positionslisteFelder(db::DataSession& session, const std::vector<qint64>& positionen);

}  // namespace mivo::office::documents
