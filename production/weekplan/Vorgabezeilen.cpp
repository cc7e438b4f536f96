/*
 * Reads and writes the target times kept in `sollzeit` for one owner, which is either an article
 * or an order's bill of material. The owner is settled first by checking that its record exists;
 * the list of rows and the list of step codes then build their WHERE clause from it through the
 * same helper, so both see the same rows in the same order. Changes go through the session row by
 * row, and a new row takes its link to the owner at that moment.
 */
#include "production/weekplan/Vorgabezeilen.h"

#include "frame/errors/ErrorLog.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::production::weekplan {

namespace S = mivo::fields::sollzeit;
namespace R = mivo::fields::artikel;
namespace L = mivo::fields::stueckliste2;
namespace B = mivo::fields::arbeitsschritte;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// The owner's condition on `sollzeit` (alias s) and its values.
QString bedingung(const Vorgabeeigner& e, QVariantList& werte) {
    if (e.st2id > 0) {
        werte << e.st2id;
        if (e.stuid > 0) {
            werte << e.stuid;
            return db::sqlText(u"s.{} = ? AND s.{} = ?", S::sol_nst2id, S::sol_nstuid);
        }
        return db::sqlText(u"s.{} = ?", S::sol_nst2id);
    }
    werte << e.artid;
    return db::sqlText(u"s.{} = ?", S::sol_nartid);
}

// Selects the key itself, so a valid result means the row exists; a row marked as deleted counts
// as absent.
bool vorhanden(db::Database& db, const char* tabelle, const char* schluessel, qint64 id) {
    return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", schluessel, tabelle, schluessel).arg(db.falseLiteral()), {id})
        .isValid();
}

}  // namespace

std::optional<Vorgabeeigner> sollzeitenEigner(db::Database& db, qint64 artid, qint64 stuid, qint64 st2id) {
    if (artid == 0 && st2id <= 0)
        return std::nullopt;
    const bool kopf = st2id > 0;
    if (!vorhanden(db, kopf ? L::kTable : R::kTable, kopf ? L::st2_nid : R::art_nid, kopf ? st2id : artid)) {
        frame::ErrorLogEntry e;
        e.message = QStringLiteral("DS nicht gefunden");
        e.programFile = QStringLiteral("sollzeiten");
        e.currentTable = n(kopf ? L::kTable : R::kTable);
        frame::appendErrorLog(e);
        return std::nullopt;
    }
    return kopf ? Vorgabeeigner{0, stuid, st2id} : Vorgabeeigner{artid, 0, 0};
}

std::vector<Vorgabezeile> vorgabezeilen(db::Database& db, const Vorgabeeigner& eigner) {
    QVariantList werte;
    const QString wo = bedingung(eigner, werte);
    QSqlQuery q = db.exec(db::sqlText(u"SELECT s.{}, s.{}, s.{}, s.{}, s.{} FROM {} s WHERE ", S::sol_nid, S::sol_narbid, S::sol_nte, S::sol_ntr,
                                      S::sol_nmenge, S::kTable) +
                              wo + QStringLiteral(" AND s.\"row_deleted\" = ") + db.falseLiteral() + db::sqlText(u" ORDER BY s.{}, s.{}", S::sol_npos, S::sol_nid),
                          werte);
    const db::Row row(q);
    std::vector<Vorgabezeile> out;
    while (q.next())
        out.push_back({row.id(S::sol_nid), row.id(S::sol_narbid), row.value(S::sol_nte).toDouble(), row.value(S::sol_ntr).toDouble(),
                       row.value(S::sol_nmenge).toDouble()});
    return out;
}

void vorgabezeileSpeichern(db::DataSession& session, const Vorgabeeigner& eigner, Vorgabezeile& z) {
    QVariantMap werte{{n(S::sol_narbid), z.arbid}, {n(S::sol_nte), z.te}, {n(S::sol_ntr), z.tr}, {n(S::sol_nmenge), z.menge}};
    // The owner's fields are written on insert only; an update leaves the row with its owner. The
    // key put into `z` makes the next save of the same row an update instead of a second insert.
    if (z.id == 0) {
        werte.insert(n(S::sol_nartid), eigner.artid);
        werte.insert(n(S::sol_nstuid), eigner.stuid);
        werte.insert(n(S::sol_nst2id), eigner.st2id);
        z.id = session.insertRow(n(S::kTable), werte);
    } else {
        session.updateWhere(n(S::kTable), werte, db::sqlText(u"{} = ?", S::sol_nid), {z.id});
    }
}

void vorgabezeileLoeschen(db::DataSession& session, qint64 solid) {
    session.deleteWhere(n(S::kTable), db::sqlText(u"{} = ?", S::sol_nid), {solid});
}

QString schrittKuerzel(db::Database& db, const Vorgabeeigner& eigner) {
    QVariantList werte;
    const QString wo = bedingung(eigner, werte);
    // The inner join drops a target time whose step has no row. A step used twice appears twice,
    // in the order of the target times.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT b.{} FROM {} s JOIN {} b ON b.{} = s.{} WHERE ", B::arb_ckz, S::kTable, B::kTable, B::arb_nid,
                                      S::sol_narbid) +
                              wo + QStringLiteral(" AND s.\"row_deleted\" = ") + db.falseLiteral() + db::sqlText(u" ORDER BY s.{}, s.{}", S::sol_npos, S::sol_nid),
                          werte);
    QStringList kuerzel;
    while (q.next())
        kuerzel << q.value(0).toString().trimmed();
    return kuerzel.join(QLatin1Char(','));
}

}  // namespace mivo::production::weekplan
