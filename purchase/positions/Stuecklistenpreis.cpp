#include "purchase/positions/Stuecklistenpreis.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "purchase/Betraege.h"
#include "schema/Fields.h"
#include "stock/RowWriter.h"

#include <QSqlQuery>

#include <set>
#include <vector>

namespace mivo::purchase::positions {

namespace F = mivo::fields;
namespace T = F::stueckliste;
namespace L = F::stubestell;
namespace S = F::bestell;

namespace {

std::vector<qint64> ids(db::Database& database, const QString& sql, const QVariantList& params) {
    std::vector<qint64> out;
    database.read(sql, params, [&](QSqlQuery& q) {
        while (q.next())
            out.push_back(q.value(0).toLongLong());
    });
    return out;
}

}  // namespace

db::Decimal stuecklistenpreis(const db::Decimal& npreis2, int nvpe, const db::Decimal& belegRabatt) {
    const db::Decimal jeEinheit = geteilt(npreis2, dezimal(nvpe <= 0 ? 1 : nvpe), 8);
    return gerundet(prozentual(jeEinheit, -belegRabatt, 8), 2);
}

qint64 angeboteneStuecklistenzeile(db::Database& database, qint64 bdtid, qint64 nstuid) {
    const std::vector<qint64> verknuepft =
        ids(database,
            db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", L::stb_nstuid, L::kTable, L::stb_nbdtid).arg(database.falseLiteral()),
            {bdtid});
    if (verknuepft.size() == 1)
        return verknuepft.front();
    return verknuepft.empty() ? nstuid : 0;
}

int preisInStueckliste(db::DataSession& session, const PositionspreisFuerStueckliste& p) {
    db::Database& database = session.database();
    const QString no = database.falseLiteral();
    qint64 lieferant = 0;
    db::Decimal rabatt;
    {
        QSqlQuery b = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", S::bes_nadrid, S::bes_nrab, S::kTable, S::bes_nid).arg(no),
                                    {p.besid});
        if (b.next()) {
            lieferant = b.value(0).toLongLong();
            rabatt = db::fromStorage(db::FieldMeta{QString(), db::FieldType::Numeric, 7, 2}, b.value(1)).toDecimal();
        }
    }
    const db::Decimal preis = stuecklistenpreis(p.npreis2, p.nvpe, rabatt);
    std::vector<qint64> zeilen;
    if (p.nstuid != 0)
        zeilen.push_back(p.nstuid);
    for (qint64 id : ids(database, db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", T::stu_nid, T::kTable, T::stu_nbdtid, T::stu_nid).arg(no),
                         {p.bdtid}))
        zeilen.push_back(id);
    for (qint64 id : ids(database, db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", L::stb_nstuid, L::kTable, L::stb_nbdtid, L::stb_nid).arg(no),
                         {p.bdtid}))
        zeilen.push_back(id);
    std::set<qint64> geschrieben;
    for (qint64 zeile : zeilen) {
        if (geschrieben.count(zeile))
            continue;
        const stock::FieldValues werte = {{T::stu_nbdtid, db::Value(p.bdtid)},
                                          {T::stu_nadrid, db::Value(lieferant)},
                                          {T::stu_nek, db::Value::numeric(preis, 2)},
                                          {T::stu_neinid, db::Value(p.neinid)},
                                          {T::stu_neinid2, db::Value(p.neinid2)}};
        if (stock::updateRow(session, T::kTable, T::stu_nid, zeile, werte))
            geschrieben.insert(zeile);
    }
    if (geschrieben.empty())
        frame::basemsgbox(QStringLiteral("Preis konnte nicht eingetragen werden"), frame::IconStop, QStringLiteral("Stückliste nicht gefunden"));
    else
        frame::basemsgbox(QStringLiteral("Preis wurde in Stückliste eingetragen"), frame::IconInformation);
    return int(geschrieben.size());
}

}  // namespace mivo::purchase::positions
