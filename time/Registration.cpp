/*
 * Binds the time functions to the fields of one ZeitDienste object and hands it over in a single
 * step. Most query entries build their object for the one call, so its caches end with that call;
 * the stock for checkurlaub is the exception and lives on in the function returned.
 */
#include "time/Registration.h"

#include "time/Rundung.h"
#include "time/Uebertraege.h"
#include "time/ZeitDienste.h"

#include <memory>

namespace mivo::time {

void registerTimeServices() {
    ZeitDienste d;
    d.wotag = [](db::Database& db, const QDate& tag, const QString& zeit, qint64 person, qint64 maschine) {
        return Modellabfrage(db).wotag(tag, zeit, person, maschine);
    };
    d.pauseBerechnen = [](db::Database& db, const QDateTime& von, const QDateTime& bis, qint64 person, const QDate& tag,
                          qint64 tagId) { return Modellabfrage(db).pauseBerechnen(von, bis, person, tag, false, tagId); };
    d.rundzeit = [](const QDateTime& zeit, bool ende) { return rundzeit(zeit, ende); };
    d.zeitenWerdenGerundet = [] { return zeitenWerdenGerundet(); };
    d.checkurlaub = [](db::Database& db, qint64 person, const QDate& tag, double fehlstunden, const QString& utype2) {
        return Urlaubsabfrage(db).tag(person, tag, fehlstunden, utype2);
    };
    d.checkurlaubVorrat = [](db::Database& db, const QList<qint64>& personen, const QDate& von, const QDate& bis) {
        // Shared ownership keeps the loaded stock alive after this call, and lets the returned
        // std::function be copied, with the copies using the same stock.
        auto abfrage = std::make_shared<Urlaubsabfrage>(db);
        abfrage->vorrat(personen, von, bis);
        return std::function<Tageszustand(qint64, const QDate&)>(
            [abfrage](qint64 person, const QDate& tag) { return abfrage->tag(person, tag); });
    };
    d.getTime = [](db::Database& db, qint64 tagId) { return getTime(db, tagId); };
    d.ueberstd = [](db::Database& db, qint64 person, const QDate& tag) { return ueberstd(db, person, tag); };
    d.perlohn = [](db::Database& db, qint64 person, const QDate& tag) { return lohnAm(db, person, tag); };
    d.perlohnPruefen = [](const std::vector<Lohnzeitraum>& z) { return zeitraeumePruefen(z); };
    d.ueberstundenZuschlagNeu = [](db::Database& db, const QDate& von, const QDate& bis, qint64 person) {
        // One object serves the whole period, so models and holidays are read once for the run.
        Modellabfrage abfrage(db);
        return ueberstundenZuschlagNeu(db, abfrage, von, bis, person);
    };
    setZeitDienste(std::move(d));
}

}  // namespace mivo::time
