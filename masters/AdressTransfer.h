#pragma once

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::masters {

inline const QString kTransferOrdner = QStringLiteral("Adressen aus Vertrieb");

struct AdressTransferErgebnis {
    bool ok = false;                       // false: nothing was written
    QString meldung;                       // why not, for the user
    QMap<qint64, qint64> adressen;         // ids2: source address -> target address
    QMap<QPair<QString, qint64>, qint64> zeilen;  // ids3: (table, source id) -> target id
    int kopiert = 0;                       // new target addresses
    int erkannt = 0;                       // addresses the target already had
    qint64 ordner = 0;                     // the folder "Adressen aus Vertrieb"
};

// `aid_export`: copies the chosen source addresses with their main address and contacts, their
// notes and the rows of the further tables (`weitere`: "table,link field" per line) into the
// target. Addresses the target has are recognised (number, short name, street and postcode) and
// not copied again; "_nadrid" fields and the links to head office, collection and parent
// address follow the id map (0 when the linked address did not come along); every copied or
// recognised address is filed once in "Adressen aus Vertrieb". Everything is written in one
// transaction of the target session, whose commit hooks see every row: a run that stops
// part-way leaves the target as it was. A failed write throws (db::DbError) with nothing written.
AdressTransferErgebnis adressenUebertragen(db::Database& quelle, db::DataSession& ziel, const QVector<qint64>& aidExport,
                                           const QStringList& weitere);

}  // namespace mivo::masters
