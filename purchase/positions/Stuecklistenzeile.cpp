#include "purchase/positions/Stuecklistenzeile.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::purchase::positions {

namespace F = mivo::fields;
namespace B = F::bestelldetails;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

bool vorhanden(db::Database& db, const char* table, const char* key, qint64 id) {
    return id != 0 &&
           db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND ", table, key) + db::liveRows(db), {id}).toInt() > 0;
}

}  // namespace

Stuecklistenanzeige stuecklistenanzeige(db::Database& db, qint64 nstuid) {
    namespace T = F::stueckliste;
    namespace K = F::stueckliste2;
    Stuecklistenanzeige a;
    if (nstuid == 0)
        return a;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", T::stu_cpos, T::stu_nst2id, T::kTable, T::stu_nid), {nstuid});
    if (!q.next())
        return a;
    a.cpos = q.value(0).toString().trimmed();
    const qint64 kopf = q.value(1).toLongLong();
    if (kopf != 0 && db.tableExists(n(K::kTable)))
        a.zeichnung = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::st2_czeichnung, K::kTable, K::st2_nid), {kopf}).toString().trimmed();
    return a;
}

std::vector<Stuecklistenzeile> stuecklistenzeilen(db::Database& db, qint64 kalkulationsartikel) {
    namespace T = F::stueckliste;
    namespace R = F::artikel;
    std::vector<Stuecklistenzeile> zeilen;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT s.{}, s.{}, s.{}, a.{}, s.{}, s.{} FROM {} s LEFT JOIN {} a ON a.{} = s.{} WHERE s.{} = ? AND ", T::stu_nid,
                                      T::stu_cpos, T::stu_cartbez, R::art_ckbez, T::stu_nmenge, T::stu_nek, T::kTable, R::kTable, R::art_nid, T::stu_nuartid,
                                      T::stu_nartid) +
                              db::liveRows(db, "s") + db::sqlText(u" ORDER BY s.{}, s.{}", T::stu_nsort, T::stu_nid),
                          {kalkulationsartikel});
    while (q.next()) {
        Stuecklistenzeile z;
        z.nid = q.value(0).toLongLong();
        z.cpos = q.value(1).toString().trimmed();
        z.text = q.value(2).toString().trimmed();
        if (z.text.isEmpty())
            z.text = q.value(3).toString().trimmed();
        z.menge = db::storedDecimal(q.value(4));
        z.preis = db::storedDecimal(q.value(5));
        zeilen.push_back(z);
    }
    return zeilen;
}

bool stuecklistenzeileWaehlen(db::Database& db, db::Cursor& pos, const Stuecklistenwahl& wahl) {
    namespace D = F::auftragdetail;
    const qint64 adtid = pos.value(n(B::bdt_nadtid)).toInt();
    if (!vorhanden(db, D::kTable, D::adt_nid, adtid)) {
        frame::basemsgbox(QStringLiteral("Keine Position zugeordnet"), frame::IconExclamation);
        return false;
    }
    const qint64 naufid = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", D::adt_naufid, D::kTable, D::adt_nid), {adtid}).toLongLong();
    if (!vorhanden(db, F::auftrag::kTable, F::auftrag::auf_nid, naufid)) {
        frame::basemsgbox(QStringLiteral("Auftrag  nicht gefunden"), frame::IconExclamation);
        return false;
    }
    namespace K = F::stueckliste2;
    if (db.tableExists(n(K::kTable)) && vorhanden(db, K::kTable, K::st2_nadtid, adtid)) {
        if (!wahl.auftragsstueckliste) {
            frame::nichtVerfuegbar("auftragsstueckliste", QStringLiteral("Die Auswahl in der Auftragsstückliste ist nicht verfügbar."),
                                   frame::IconExclamation);
            return false;
        }
        pos.setValue(n(B::bdt_nstuid), db::Value(std::max<qint64>(0, wahl.auftragsstueckliste(naufid))));
        return true;
    }
    namespace R = F::artikel;
    const qint64 kalkulation =
        db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", R::art_nid, R::kTable, R::art_nadtid) + db::liveRows(db), {adtid}).toLongLong();
    if (kalkulation == 0) {
        frame::basemsgbox(QStringLiteral("Keine Stückliste bei dieser Position"), frame::IconInformation, QStringLiteral("Keine Stückliste"));
        return false;
    }
    if (!wahl.zeilen) {
        frame::nichtVerfuegbar("zeilen", QStringLiteral("Die Auswahl der Stücklistenzeilen ist nicht verfügbar."),
                               frame::IconExclamation);
        return false;
    }
    const std::optional<qint64> zeile = wahl.zeilen(stuecklistenzeilen(db, kalkulation));
    if (!zeile)
        return false;
    pos.setValue(n(B::bdt_nstuid), db::Value(*zeile));
    return true;
}

}  // namespace mivo::purchase::positions
