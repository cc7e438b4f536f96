#include "sales/outside/Dokumentlisten.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDate>
#include <QSqlQuery>

#include <map>
#include <set>

namespace mivo::sales::outside {

namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;
namespace T = mivo::fields::aufgaben;

qint64 vorgangVon(db::Database& database, const QString& cvorgang) {
    if (cvorgang.trimmed().isEmpty())
        return 0;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = ", A::auf_nid, A::auf_cfaufnr,
                                            A::kTable) +
                                    database.falseLiteral() + db::sqlText(u" AND {} = ? ORDER BY {}", A::auf_cfaufnr, A::auf_nid),
                                {cvorgang});
    return q.next() ? q.value(0).toLongLong() : 0;
}

QString postausgang(db::Database& database, qint64 belegId) {
    const QString lebt = QStringLiteral(" AND \"row_deleted\" = ") + database.falseLiteral();
    std::set<qint64> belege{belegId};
    QSqlQuery q = database.exec(
        db::sqlText(u"SELECT DISTINCT d.{} FROM {} d WHERE d.{} IN (SELECT p.{} FROM {} p WHERE p.{} = ?) OR d.{} IN "
                    u"(SELECT p.{} FROM {} p WHERE p.{} = ?) OR d.{} IN (SELECT p.{} FROM {} p WHERE p.{} = ?) OR d.{} IN "
                    u"(SELECT p.{} FROM {} p WHERE p.{} = ?)",
                    D::adt_naufid, D::kTable, D::adt_nadtid1, D::adt_nid, D::kTable, D::adt_naufid, D::adt_nadtid2,
                    D::adt_nid, D::kTable, D::adt_naufid, D::adt_nadtid3, D::adt_nid, D::kTable, D::adt_naufid,
                    D::adt_nadtid4, D::adt_nid, D::kTable, D::adt_naufid),
        {belegId, belegId, belegId, belegId});
    while (q.next())
        belege.insert(q.value(0).toLongLong());

    // Per (date, subject): the latest time and the list of one task.
    struct Gruppe {
        QString zeit;
        QString anhang;
    };
    std::map<std::pair<QDate, QString>, Gruppe, std::greater<>> gruppen;
    const QString sql = db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ?", T::auf_ddate, T::auf_cbetreff, T::auf_ctime,
                                    T::auf_manhang, T::kTable, T::auf_naufid) +
                        lebt;
    for (qint64 id : belege) {
        QSqlQuery t = database.exec(sql, {id});
        while (t.next()) {
            const auto schluessel = std::make_pair(t.value(0).toDate(), t.value(1).toString().trimmed());
            auto [it, neu] = gruppen.try_emplace(schluessel, Gruppe{t.value(2).toString(), t.value(3).toString()});
            if (!neu && t.value(2).toString() > it->second.zeit)
                it->second.zeit = t.value(2).toString();
            if (it->second.anhang.trimmed().isEmpty())
                it->second.anhang = t.value(3).toString();
        }
    }
    QString text;
    for (const auto& [schluessel, g] : gruppen)
        if (!g.anhang.trimmed().isEmpty())
            text += g.anhang.trimmed() + QStringLiteral("\r\n");
    return text;
}

}  // namespace mivo::sales::outside
