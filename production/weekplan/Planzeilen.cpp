#include "production/weekplan/Planzeilen.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::production::weekplan {

namespace W = mivo::fields::planung;
namespace D = mivo::fields::auftragdetail;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

QString spalten() {
    return db::sqlText(u"{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}", W::pla_nid, W::pla_nadtid, W::pla_nkw, W::pla_njahr,
                       W::pla_nmenge, W::pla_nwert, W::pla_nproz, W::pla_nfgrid, W::pla_nist, W::pla_nwert2, W::pla_nwert3,
                       W::pla_nproz2, W::pla_lerledigt);
}

Planzeile ausAbfrage(const QSqlQuery& q) {
    Planzeile z;
    z.id = q.value(0).toLongLong();
    z.adtid = q.value(1).toLongLong();
    z.kw = q.value(2).toInt();
    z.jahr = q.value(3).toInt();
    z.menge = q.value(4).toDouble();
    z.wert = q.value(5).toDouble();
    z.proz = q.value(6).toInt();
    z.fgrid = q.value(7).toLongLong();
    z.ist = q.value(8).toDouble();
    z.wert2 = q.value(9).toDouble();
    z.wert3 = q.value(10).toDouble();
    z.proz2 = q.value(11).toInt();
    z.erledigt = q.value(12).toBool();
    return z;
}

std::vector<Planzeile> lesen(db::Database& db, const QString& bedingung, const QVariantList& werte) {
    QSqlQuery q = db.exec(QStringLiteral("SELECT ") + spalten() + db::sqlText(u" FROM {} WHERE ", W::kTable) + bedingung +
                              QStringLiteral(" AND \"row_deleted\" = ") + db.falseLiteral() + db::sqlText(u" ORDER BY {}", W::pla_nid),
                          werte);
    std::vector<Planzeile> out;
    while (q.next())
        out.push_back(ausAbfrage(q));
    return out;
}

}  // namespace

std::vector<Planzeile> zeilenDerPosition(db::Database& db, qint64 adtid) {
    return lesen(db, db::sqlText(u"{} = ?", W::pla_nadtid), {adtid});
}

std::vector<Planzeile> zeilenDerPositionen(db::Database& db, const std::vector<qint64>& adtids) {
    std::vector<Planzeile> out;
    constexpr std::size_t kBlock = 100;
    for (std::size_t i = 0; i < adtids.size(); i += kBlock) {
        QVariantList ids;
        for (std::size_t j = i; j < std::min(adtids.size(), i + kBlock); ++j)
            ids << adtids[j];
        std::vector<Planzeile> teil =
            lesen(db, db::sqlText(u"{} IN (", W::pla_nadtid) + db::placeholders(ids.size()) + QLatin1Char(')'), ids);
        out.insert(out.end(), teil.begin(), teil.end());
    }
    return out;
}

Planzeile zeileLesen(db::Database& db, qint64 plaid) {
    if (plaid <= 0)
        return {};
    std::vector<Planzeile> z = lesen(db, db::sqlText(u"{} = ?", W::pla_nid), {plaid});
    return z.empty() ? Planzeile{} : z.front();
}

QVariantMap zeilenwerte(const Planzeile& z) {
    return {{n(W::pla_nadtid), z.adtid},   {n(W::pla_nkw), z.kw},       {n(W::pla_njahr), z.jahr},
            {n(W::pla_nmenge), z.menge},   {n(W::pla_nwert), z.wert},   {n(W::pla_nproz), z.proz},
            {n(W::pla_nfgrid), z.fgrid},   {n(W::pla_nist), z.ist},     {n(W::pla_nwert2), z.wert2},
            {n(W::pla_nwert3), z.wert3},   {n(W::pla_nproz2), z.proz2}, {n(W::pla_lerledigt), z.erledigt}};
}

void zeileSpeichern(db::DataSession& session, Planzeile& z) {
    if (z.id == 0) {
        // A new row names only what differs from the empty row.
        QVariantMap werte = zeilenwerte(z);
        for (auto it = werte.begin(); it != werte.end();)
            it = (it->typeId() == QMetaType::Bool ? !it->toBool() : it->toDouble() == 0) ? werte.erase(it) : std::next(it);
        z.id = session.insertRow(n(W::kTable), werte);
    } else
        session.updateWhere(n(W::kTable), zeilenwerte(z), db::sqlText(u"{} = ?", W::pla_nid), {z.id});
}

Positionswerte positionLesen(db::Database& db, qint64 adtid) {
    Positionswerte p;
    if (adtid <= 0)
        return p;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", D::adt_nid, D::adt_naufid,
                                      D::adt_nmenge, D::adt_nvk, D::adt_ngefertigt, D::kTable, D::adt_nid) +
                              db.falseLiteral(),
                          {adtid});
    if (q.next()) {
        p.id = q.value(0).toLongLong();
        p.aufid = q.value(1).toLongLong();
        p.menge = q.value(2).toDouble();
        p.preis = q.value(3).toDouble();
        p.gefertigt = q.value(4).toDouble();
    }
    return p;
}

}  // namespace mivo::production::weekplan
