#pragma once

#include <QDateTime>
#include <QString>

namespace mivo::db {
class DataSession;
}

namespace mivo::exchange::cad {

// Where the construction program's last saved report is filed with an order.
struct Berichtsablage {
    QString ausdrucke;       // global setting `ausdrucke` ("Ordner für Ausdrucke")
    QString documentpath;    // global setting `documentpath` ("Auftrags-Ordner")
    QString programmordner;
    qint64 benutzer = 0;     // the logged-in user
    QDateTime jetzt = QDateTime::currentDateTime();
};

// The copy's path: <folder>/<order number without ' " ! : ; \ / ? * - +>/<name><yyyyMMddHHmmss>.<ext>,
// the folder being `ausdrucke`, else `documentpath`; with neither <program>/Anhänge/AU<id>.
QString addreportZiel(const QString& bericht, const QString& auftragsnummer, qint64 aufid, const Berichtsablage& ablage);

// `addreport`: copies the report the construction program saved last into the order's folder
// and files it as a task of the order with that subject. False, with nothing written, when the
// order is missing, the program names no report or its file is missing, or the copy fails.
bool addreport(db::DataSession& session, qint64 aufid, const QString& betreff, const Berichtsablage& ablage,
               QString* ziel = nullptr);

}  // namespace mivo::exchange::cad
