#include "production/machinelink/Maschinenuebergabe.h"

#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::production::machinelink {

namespace auf = fields::auftrag;
namespace adt = fields::auftragdetail;
namespace art = fields::artikel;

namespace {

// A production order: its own kind, or an order with the production flag.
constexpr int kAuftrag = 11;
constexpr int kFertigungsauftrag = 2011;

std::vector<Maschinenauftrag> kopfzeilen(db::Database& db, const QString& bedingung, const QVariantList& werte) {
    std::vector<Maschinenauftrag> r;
    db.read(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 AND ", auf::auf_nid, auf::auf_cfaufnr, auf::auf_dldate,
                        auf::kTable)
                    .arg(db.falseLiteral()) +
                bedingung,
            werte, [&](QSqlQuery& q) {
                while (q.next())
                    r.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toDate(), {}});
                return 0;
            });
    return r;
}

void positionenLesen(db::Database& db, std::vector<Maschinenauftrag>& auftraege) {
    const QString sql = db::sqlText(u"SELECT p.{}, p.{}, a.{}, a.{}, p.{} FROM {} p LEFT JOIN {} a ON a.{} = p.{} AND a.\"row_deleted\" = %1 "
                                    u"WHERE p.{} = ? AND p.\"row_deleted\" = %1 ORDER BY p.{}",
                                    adt::adt_nid, adt::adt_npos, art::art_ckbez, art::art_cbystronic, adt::adt_nmenge, adt::kTable,
                                    art::kTable, art::art_nid, adt::adt_nartid, adt::adt_naufid, adt::adt_nid)
                            .arg(db.falseLiteral());
    for (Maschinenauftrag& a : auftraege)
        db.read(sql, {a.id}, [&](QSqlQuery& q) {
            while (q.next())
                a.positionen.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                                        q.value(3).toString().trimmed(), q.value(4).toString().trimmed()});
            return 0;
        });
}

}  // namespace

std::vector<Maschinenauftrag> offeneFertigungsauftraege(db::DataSession& session) {
    db::Database& db = session.database();
    std::vector<Maschinenauftrag> r =
        kopfzeilen(db, db::sqlText(u"({} = ? OR ({} = ? AND {} = ?)) AND ({} IS NULL OR {} = ?) ORDER BY {}, {}", auf::auf_nstatus,
                                   auf::auf_nstatus, auf::auf_lprod, auf::auf_lstorno, auf::auf_lstorno, auf::auf_cfaufnr, auf::auf_nid),
                   {kFertigungsauftrag, kAuftrag, true, false});
    positionenLesen(db, r);
    return r;
}

std::vector<Maschinenauftrag> auftraegeMitIds(db::DataSession& session, const std::vector<qint64>& ids) {
    db::Database& db = session.database();
    std::vector<Maschinenauftrag> r;
    for (const qint64 id : ids) {
        std::vector<Maschinenauftrag> eine = kopfzeilen(db, db::sqlText(u"{} = ?", auf::auf_nid), {id});
        for (Maschinenauftrag& a : eine)
            r.push_back(std::move(a));
    }
    positionenLesen(db, r);
    return r;
}

Uebergabe uebergeben(MachineLink& link, Schnittstelle ziel, const std::vector<Maschinenauftrag>& auftraege) {
    if (!link.verfuegbar())
        return {false, frame::nichtVerfuegbarText("machineLink", QString::fromUtf8(kMaschinenanbindungNichtVerfuegbar))};
    if (auftraege.empty())
        return {false, QStringLiteral("Es sind keine Aufträge zur Übergabe ausgewählt.")};
    QString fehler;
    if (!link.senden(ziel, auftraege, fehler))
        return {false, QStringLiteral("Die Übergabe an die Maschine ist fehlgeschlagen: %1").arg(fehler)};
    return {true, QStringLiteral("%1 Aufträge an die Maschine übergeben.").arg(auftraege.size())};
}

Maschinendatenbericht maschinendatenImportieren(db::DataSession& session, MachineLink& link) {
    Maschinendatenbericht bericht;
    if (!link.verfuegbar()) {
        bericht.nichtVerfuegbar = true;
        bericht.fehler << frame::nichtVerfuegbarText("machineLink", QString::fromUtf8(kMaschinenanbindungNichtVerfuegbar));
        return bericht;
    }
    QString fehler;
    const std::optional<std::vector<time::devices::Stempel>> stempel = link.maschinendaten(fehler);
    if (!stempel) {
        bericht.fehler << fehler;
        return bericht;
    }
    const time::devices::Stempelbericht b = time::devices::stempelBuchen(session, *stempel);
    bericht.gebucht = b.gebucht;
    bericht.fehler = b.fehler;
    return bericht;
}

}  // namespace mivo::production::machinelink
