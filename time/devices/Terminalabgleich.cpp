/*
 * Synchronises the time terminals with the database in both directions: master data goes out,
 * stamps come back and are booked. The reading functions gather terminals, badges and access
 * models, and terminaldatenLesen combines them into one package per terminal. terminalsAbgleichen
 * then works through the packages one after another, so trouble with one terminal is reported
 * without holding up the rest.
 */
#include "time/devices/Terminalabgleich.h"

#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::time::devices {

namespace daf = fields::datafox;
namespace per = fields::person;
namespace zum = fields::zutrittsmodel;
namespace zud = fields::zutrittsmodeldetail;

namespace {

std::vector<Terminal> terminals(db::Database& db) {
    std::vector<Terminal> r;
    // sqlText fills the braces with the names and leaves %1 for the database's own notation of
    // false. The column order must match the member order of Terminal, because the rows are read
    // by position.
    db.read(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", daf::daf_nid,
                        daf::daf_cbez, daf::daf_cort, daf::daf_cip, daf::daf_nport, daf::daf_ntimeout, daf::daf_ntyp,
                        daf::daf_lzutritt, daf::kTable, daf::daf_nid)
                .arg(db.falseLiteral()),
            {}, [&](QSqlQuery& q) {
                while (q.next())
                    r.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                                 q.value(3).toString().trimmed(), q.value(4).toInt(), q.value(5).toInt(), q.value(6).toInt(),
                                 q.value(7).toBool()});
                return 0;
            });
    return r;
}

// Only persons flagged for terminal use are read. A person without a badge number is still
// included, with empty card fields.
std::vector<Ausweis> ausweise(db::Database& db) {
    std::vector<Ausweis> r;
    db.read(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", per::per_nid,
                        per::per_cnummer, per::per_cnachname, per::per_cvorname, per::per_ccardid, per::per_ccard2,
                        per::per_nzumid, per::kTable, per::per_lterminal, per::per_nid)
                .arg(db.falseLiteral()),
            {true}, [&](QSqlQuery& q) {
                while (q.next()) {
                    Ausweis a;
                    a.person = q.value(0).toLongLong();
                    a.personalnummer = q.value(1).toString().trimmed();
                    a.name = q.value(2).toString().trimmed() + QStringLiteral(", ") + q.value(3).toString().trimmed();
                    a.karte = q.value(4).toString().trimmed();
                    a.karte2 = q.value(5).toString().trimmed();
                    // A NULL model reads as 0, which stands for no access model.
                    a.zutrittsmodell = q.value(6).toLongLong();
                    r.push_back(std::move(a));
                }
                return 0;
            });
    return r;
}

std::vector<Zutrittsmodell> modelle(db::Database& db) {
    std::vector<Zutrittsmodell> r;
    db.read(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", zum::zum_nid, zum::zum_cbez, zum::zum_ndafid,
                        zum::kTable, zum::zum_nid)
                .arg(db.falseLiteral()),
            {}, [&](QSqlQuery& q) {
                while (q.next())
                    r.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toLongLong(), {}});
                return 0;
            });
    // The windows are read once the model list is complete, so the references into the vector stay
    // valid and no query runs inside another. A model without windows stays in the list with an
    // empty one.
    for (Zutrittsmodell& m : r)
        db.read(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}, {}", zud::zud_nwotag,
                            zud::zud_cvon, zud::zud_cbis, zud::kTable, zud::zud_nzumid, zud::zud_nwotag, zud::zud_nid)
                    .arg(db.falseLiteral()),
                {m.id}, [&](QSqlQuery& q) {
                    while (q.next())
                        m.fenster.push_back({q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()});
                    return 0;
                });
    return r;
}

}  // namespace

// Every terminal receives the full badge list, but only the models that concern it. With models
// assigned to terminals 0, 3 and 5, terminal 3 gets the first two, since 0 applies everywhere.
std::vector<Terminaldaten> terminaldatenLesen(db::DataSession& session) {
    db::Database& db = session.database();
    const std::vector<Ausweis> alle = ausweise(db);
    const std::vector<Zutrittsmodell> alleModelle = modelle(db);
    std::vector<Terminaldaten> r;
    for (const Terminal& t : terminals(db)) {
        Terminaldaten d{t, alle, {}};
        for (const Zutrittsmodell& m : alleModelle)
            if (m.terminal == 0 || m.terminal == t.id)
                d.modelle.push_back(m);
        r.push_back(std::move(d));
    }
    return r;
}

// The report counts a terminal as soon as its master data was accepted, even if fetching then
// fails. Example with three terminals: the first refuses the data, the second fails on fetching,
// the third returns four stamps of which one is refused. That gives two terminals, three bookings
// and three error lines.
Abgleichbericht terminalsAbgleichen(db::DataSession& session, TerminalDevice& geraet) {
    Abgleichbericht bericht;
    // Checked up front, so a missing device link yields one message instead of one per terminal,
    // and the database is not read at all.
    if (!geraet.verfuegbar()) {
        bericht.nichtVerfuegbar = true;
        bericht.fehler << frame::nichtVerfuegbarText("terminalDevice", QString::fromUtf8(kDatafoxNichtVerfuegbar));
        return bericht;
    }
    for (const Terminaldaten& d : terminaldatenLesen(session)) {
        QString fehler;
        if (!geraet.senden(d, fehler)) {
            bericht.fehler << QStringLiteral("%1: %2").arg(d.terminal.bezeichnung, fehler);
            // A terminal that did not take its master data is not asked for stamps in this run.
            continue;
        }
        ++bericht.terminals;
        const std::optional<std::vector<Stempel>> stempel = geraet.abholen(d.terminal, fehler);
        // Only nullopt means failure; an empty vector passes on and simply adds no bookings.
        if (!stempel) {
            bericht.fehler << QStringLiteral("%1: %2").arg(d.terminal.bezeichnung, fehler);
            continue;
        }
        // Booked before the next terminal is contacted, so a later failure does not affect the
        // stamps already fetched here.
        const Stempelbericht b = stempelBuchen(session, *stempel);
        bericht.gebucht += b.gebucht;
        bericht.fehler << b.fehler;
    }
    return bericht;
}

}  // namespace mivo::time::devices
