/*
 * Copies costing positions and their values from one document to another inside the session. Rows
 * are selected through short-lived cursors and appended to two buffer cursors that stay open. Each
 * copy gets a fresh key, so the positions are copied first and their new keys then re-link the
 * values.
 */
#include "production/calc/Kalkulationskopie.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::production::calc {

namespace F = mivo::fields;
namespace W = F::kalk_werte;
namespace K = F::kalk_positionen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// The table's buffer of copies in the session, opened empty once.
db::Cursor& puffer(db::DataSession& s, const char* table, const char* alias) {
    // An open buffer is reused, so the copies of several calls gather in it until the caller
    // commits.
    if (db::Cursor* c = s.cursor(n(alias)))
        return *c;
    return s.openTable(n(table), n(alias), db::OpenSpec::none());
}

// Appends a copy of row `r` of `quelle` with the key drawn and the given fields replaced.
qint64 kopieren(db::Cursor& ziel, const db::Cursor& quelle, int r, const char* schluessel,
                std::initializer_list<std::pair<const char*, qint64>> setzen) {
    const qint64 id = ziel.appendWithDefaults(true);
    for (int f = 0; f < quelle.fieldCount(); ++f) {
        const QString name = quelle.fields()[std::size_t(f)].name;
        // The key drawn for the new row must survive, and fields the target lacks are passed over.
        if (name == n(schluessel) || !ziel.hasField(name))
            continue;
        ziel.setValue(name, quelle.value(r, f));
    }
    // Runs after the field loop, because that loop has just copied the source's own references.
    for (const auto& [feld, wert] : setzen)
        ziel.setValue(n(feld), db::Value(wert));
    return id;
}

int werteKopieren(db::DataSession& s, const QString& bedingung, const QVariantList& p, qint64 ziel, qint64 zielPos) {
    const QString alias = QStringLiteral("curkalkkopie_werte");
    const db::Cursor& werte =
        s.select(alias, db::sqlText(u"SELECT * FROM {} WHERE ", W::kTable) + db::liveRows(s.database()) + QStringLiteral(" AND ") + bedingung +
                            db::sqlText(u" ORDER BY {}", W::kaw_nid),
                 p);
    db::Cursor& neu = puffer(s, W::kTable, "kalkkopie_werte");
    for (int r = 0; r < werte.rowCount(); ++r)
        kopieren(neu, werte, r, W::kaw_nid, {{W::kaw_nartid, ziel}, {W::kaw_nkapid, zielPos}});
    const int anzahl = werte.rowCount();
    s.close(alias);
    return anzahl;
}

}  // namespace

int copycalculation(db::DataSession& session, qint64 quelle, qint64 quellPosition, qint64 ziel, qint64 zielPosition, bool kopf) {
    // Position 0 without `kopf` copies nothing; with it, only values whose `kaw_nkapid` is 0 are
    // taken.
    if (quellPosition == 0) {
        if (!kopf)
            return 0;
        return werteKopieren(session, db::sqlText(u"{} = ? AND {} = 0", W::kaw_nartid, W::kaw_nkapid), {quelle}, ziel, 0);
    }
    const QString alias = QStringLiteral("curkalkkopie_positionen");
    const db::Cursor& pos = session.select(alias,
                                           db::sqlText(u"SELECT * FROM {} WHERE ", K::kTable) + db::liveRows(session.database()) +
                                               db::sqlText(u" AND {} = ? ORDER BY {}", K::kap_nadtid, K::kap_nid),
                                           {quellPosition});
    db::Cursor& neu = puffer(session, K::kTable, "kalkkopie_positionen");
    int anzahl = 0;
    // Old key and new key of each costing position. If 7 is copied as 101, the values under 7 are
    // appended with `kaw_nkapid` 101.
    std::vector<std::pair<qint64, qint64>> paare;
    for (int r = 0; r < pos.rowCount(); ++r) {
        const qint64 id = kopieren(neu, pos, r, K::kap_nid, {{K::kap_nartid, ziel}, {K::kap_nadtid, zielPosition}});
        paare.emplace_back(pos.value(r, pos.fieldIndex(n(K::kap_nid))).toInt(), id);
    }
    session.close(alias);
    for (const auto& [alt, nid] : paare)
        anzahl += werteKopieren(session, db::sqlText(u"{} = ?", W::kaw_nkapid), {alt}, ziel, nid);
    // Counts values only: two positions with 3 and 4 values return 7, and positions without values
    // return 0.
    return anzahl;
}

}  // namespace mivo::production::calc
