/*
 * Computes the hours a capacity group has in one week, as one row for each counted worker and each
 * machine. Groups, weekly and standing members, persons and machines are read in bulk first. From
 * these the code settles who counts in which group, works out a person's week once however many
 * groups he is in, and then writes the rows group by group. Shift and absence data is prepared for
 * the collected persons before the day loops ask for it.
 */
#include "production/capacity/Kapazitaet.h"

#include "frame/procs/Kalenderwoche.h"
#include "platform/db/SqlText.h"
#include "production/capacity/Abfrage.h"
#include "production/capacity/Modellstunden.h"
#include "schema/Fields.h"
#include "time/Abwesenheit.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <map>

namespace mivo::production::capacity {

namespace {
namespace G = mivo::fields::kapagrp;
namespace KM = mivo::fields::kapaman;
namespace PT = mivo::fields::persontaetig;
namespace P = mivo::fields::person;
namespace M = mivo::fields::maschinen;

// The person's own model and his efficiency as a factor: 80 % is kept as 0.8, and a percentage of
// 0 or less as 1.
struct Person {
    qint64 modell = 0;
    double faktor = 1;
};

// group -> persons in the order their rows were written, each once.
using Mitglieder = std::map<qint64, std::vector<qint64>>;

// Looks the group up with [], so a row without a person still creates an empty entry for its
// group. Repeated persons are dropped by a linear search, which keeps the order in which the rows
// came.
void anfuegen(Mitglieder& m, qint64 gruppe, qint64 person) {
    std::vector<qint64>& liste = m[gruppe];
    if (person > 0 && std::find(liste.begin(), liste.end(), person) == liste.end())
        liste.push_back(person);
}

// Expects the group id in column 0 and the person id in column 1; the ORDER BY of the passed
// statement decides the member order.
Mitglieder lesen(db::Database& db, const QString& sql, const QVariantList& werte) {
    Mitglieder m;
    QSqlQuery q = db.exec(sql, werte);
    while (q.next())
        anfuegen(m, q.value(0).toLongLong(), q.value(1).toLongLong());
    return m;
}

}  // namespace

std::vector<production::planning::Kapazitaetszeile> kapazitaet(db::Database& db, int kw, int jahr, qint64 gruppe) {
    std::vector<production::planning::Kapazitaetszeile> out;
    const QDate montag = frame::wochenMontag(kw, jahr);
    if (!montag.isValid())
        return out;
    const QDate sonntag = montag.addDays(6);
    std::vector<qint64> gruppen;
    {
        // The test gruppe > 0 decides both on the placeholder and on its value; the two have to
        // stay alike, or the bound values no longer match the statement.
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE ", G::kgr_nid, G::kTable) + lebt(db) +
                              (gruppe > 0 ? db::sqlText(u" AND {} = ?", G::kgr_nid) : QString()) + db::sqlText(u" ORDER BY {}", G::kgr_nid),
                              gruppe > 0 ? QVariantList{gruppe} : QVariantList{});
        while (q.next())
            gruppen.push_back(q.value(0).toLongLong());
    }
    if (gruppen.empty())
        return out;
    const Mitglieder woche = lesen(db,
                                   db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} = ? AND ", KM::kpm_nkgrid, KM::kpm_nperid, KM::kTable,
                                               KM::kpm_nkw, KM::kpm_njahr) +
                                       lebt(db) + db::sqlText(u" ORDER BY {}", KM::kpm_nid),
                                   {kw, jahr});
    const Mitglieder staendig = lesen(db, db::sqlText(u"SELECT {}, {} FROM {} WHERE ", PT::pet_ntatid, PT::pet_nperid, PT::kTable) + lebt(db) +
                                              db::sqlText(u" ORDER BY {}", PT::pet_nid),
                                      {});
    QHash<qint64, Person> personen;
    {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE ", P::per_nid, P::per_nazeid, P::per_nproz, P::per_lerledigt,
                                          P::kTable) +
                              lebt(db));
        while (q.next()) {
            // Persons marked per_lerledigt stay out of the map, and the contains() test further
            // down then removes them from the group lists.
            if (q.value(3).toBool())
                continue;
            const double proz = q.value(2).toDouble();
            personen.insert(q.value(0).toLongLong(), {q.value(1).toLongLong(), proz > 0 ? proz / 100.0 : 1.0});
        }
    }
    std::map<qint64, std::vector<std::pair<qint64, qint64>>> maschinen;  // group -> (machine, model)
    {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} > 0 AND ", M::mas_nkgrid, M::mas_nid, M::mas_nazeid, M::kTable,
                                          M::mas_nkgrid) +
                              lebt(db) + db::sqlText(u" ORDER BY {}", M::mas_nid));
        while (q.next())
            maschinen[q.value(0).toLongLong()].push_back({q.value(1).toLongLong(), q.value(2).toLongLong()});
    }

    // Who counts in which group this week, to read their absences at once.
    std::map<qint64, std::vector<qint64>> werkerJeGruppe;
    QSet<qint64> alle;
    for (qint64 g : gruppen) {
        const auto w = woche.find(g);
        const auto s = staendig.find(g);
        // A weekly list naming at least one person replaces the standing members; the two are not
        // merged. With standing members 1, 2 and 3 and a weekly row for 4, the group has just 4.
        // Weekly rows that name no person leave an empty entry, and the standing list applies. If
        // the weekly persons have all left, there is no such fallback and the group gets no worker
        // rows.
        const std::vector<qint64>* liste = w != woche.end() && !w->second.empty() ? &w->second
                                           : s != staendig.end()                  ? &s->second
                                                                                  : nullptr;
        if (!liste)
            continue;
        for (qint64 p : *liste)
            if (personen.contains(p)) {
                werkerJeGruppe[g].push_back(p);
                alle.insert(p);
            }
    }
    // alle has to be complete at this point: Modellstunden looks for shift overrides among exactly
    // these persons, and one missing here would be counted by his own model.
    Modellstunden stunden(db, montag, sonntag, QList<qint64>(alle.begin(), alle.end()));
    time::Urlaubsabfrage urlaub(db);
    urlaub.vorrat(QList<qint64>(alle.begin(), alle.end()), montag, sonntag);
    // Unscaled sums. A person in two groups is calculated once and appears with his full hours in
    // both.
    QHash<qint64, std::pair<double, double>> woechentlich;  // person -> (model hours, absent hours)
    for (qint64 p : alle) {
        double kapa = 0, fehl = 0;
        for (QDate d = montag; d <= sonntag; d = d.addDays(1)) {
            const double h = stunden.person(p, personen[p].modell, d);
            kapa += h;
            const time::Tageszustand z = urlaub.tag(p, d, h);
            // The cap works day by day, before summing: 8 absent hours on a day with 6 model hours
            // count as 6, so the excess does not eat into another day.
            if (z.utype3 != 0)
                fehl += std::min(z.fehlstunden, h);
        }
        woechentlich.insert(p, {kapa, fehl});
    }
    for (qint64 g : gruppen) {
        for (qint64 p : werkerJeGruppe[g]) {
            const auto [kapa, fehl] = woechentlich.value(p);
            // The efficiency scales the absent hours as it scales the model's: a worker at 50 %
            // away for a day misses half a day's capacity, and what is left never goes below 0.
            const double faktor = personen[p].faktor;
            // 40 model hours and 8 absent hours at a factor of 0.5 give 20 and 4.
            out.push_back({g, p, runden2(kapa * faktor), runden2(fehl * faktor)});
        }
        // Machines have neither efficiency nor absences here, so their rows carry person 0 and
        // fehl 0. For a group without machines [] creates an empty list and no row is added.
        for (const auto& [maschine, modell] : maschinen[g]) {
            double kapa = 0;
            for (QDate d = montag; d <= sonntag; d = d.addDays(1))
                kapa += stunden.maschine(modell, d);
            out.push_back({g, 0, runden2(kapa), 0});
        }
    }
    return out;
}

}  // namespace mivo::production::capacity
