#pragma once

#include "time/Abwesenheit.h"
#include "time/Loehne.h"
#include "time/Modellabfrage.h"
#include "time/Zuschlaege.h"

#include <QDateTime>
#include <functional>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::time {

// The model queries as the later callers reach them (views in place of the list, the detail
// grid, order controlling, the employee list, the settings and the person form): filled by
// registerTimeServices(), each reading the tables anew at every call.
struct ZeitDienste {
    std::function<Tagesmodell(db::Database&, const QDate&, const QString& zeit, qint64 person, qint64 maschine)> wotag;
    std::function<double(db::Database&, const QDateTime& von, const QDateTime& bis, qint64 person, const QDate& tag,
                         qint64 tagId)>
        pauseBerechnen;
    std::function<QDateTime(const QDateTime& zeit, bool ende)> rundzeit;
    std::function<bool()> zeitenWerdenGerundet;
    std::function<Tageszustand(db::Database&, qint64 person, const QDate&, double fehlstunden, const QString& utype2)>
        checkurlaub;
    // checkurlaub over a prepared period: the bookings and planned vacations of the persons from
    // `von` to `bis` are read once; the answer tells the state of one person's day.
    std::function<std::function<Tageszustand(qint64 person, const QDate&)>(db::Database&, const QList<qint64>& personen,
                                                                           const QDate& von, const QDate& bis)>
        checkurlaubVorrat;
    std::function<std::optional<Tageszeiten>(db::Database&, qint64 tagId)> getTime;
    std::function<double(db::Database&, qint64 person, const QDate&)> ueberstd;
    std::function<Lohnsaetze(db::Database&, qint64 person, const QDate&)> perlohn;
    std::function<QString(const std::vector<Lohnzeitraum>&)> perlohnPruefen;
    std::function<std::vector<Zuschlagszeile>(db::Database&, const QDate& von, const QDate& bis, qint64 person)>
        ueberstundenZuschlagNeu;
};

void setZeitDienste(ZeitDienste dienste);
const ZeitDienste& zeitDienste();

}  // namespace mivo::time
