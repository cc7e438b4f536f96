#include "production/workplace/Arbeitsplatzstueckliste.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::production::workplace {

namespace apl = fields::arbeitsplatz;
namespace per = fields::person;
namespace tag = fields::tagplan;
namespace arb = fields::arbeitsschritte;
namespace adt = fields::auftragdetail;
namespace auf = fields::auftrag;
namespace st2 = fields::stueckliste2;
namespace stu = fields::stueckliste;

std::vector<Arbeitsplatz> arbeitsplaetze(db::Database& db) {
    std::vector<Arbeitsplatz> r;
    db.read(db::sqlText(u"SELECT {}, {} FROM {} ORDER BY {}, {}, {}", apl::apl_nid, apl::apl_cbez, apl::kTable, apl::apl_nsort,
                        apl::apl_cbez, apl::apl_nid),
            {}, [&](QSqlQuery& q) {
                while (q.next())
                    r.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed()});
                return 0;
            });
    return r;
}

qint64 arbeitsplatzVon(db::Database& db, qint64 person) {
    return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", per::per_naplid, per::kTable, per::per_nid), {person}).toLongLong();
}

std::vector<Arbeitsplatzzeile> arbeitsplatzZeilen(db::Database& db, qint64 arbeitsplatz, const QDate& datum, bool nurOffene) {
    std::vector<Arbeitsplatzzeile> r;
    QString sql = db::sqlText(
                      u"SELECT t.{}, a.{}, p.{}, s.{}, l.{}, l.{}, l.{}, l.{} FROM {} t "
                      u"JOIN {} s ON s.{} = t.{} AND s.\"row_deleted\" = %1 "
                      u"JOIN {} p ON p.{} = t.{} AND p.\"row_deleted\" = %1 "
                      u"LEFT JOIN {} a ON a.{} = p.{} AND a.\"row_deleted\" = %1 "
                      u"JOIN {} k ON k.{} = t.{} AND k.\"row_deleted\" = %1 "
                      u"JOIN {} l ON l.{} = k.{} AND l.\"row_deleted\" = %1 "
                      u"WHERE s.{} = ? AND t.{} = ? AND t.\"row_deleted\" = %1",
                      tag::tag_nid, auf::auf_cfaufnr, adt::adt_npos, arb::arb_ckbez, stu::stu_cteil, stu::stu_cartbez,
                      stu::stu_nmenge, stu::stu_lerledigt, tag::kTable, arb::kTable, arb::arb_nid, tag::tag_narbid, adt::kTable,
                      adt::adt_nid, tag::tag_nadtid, auf::kTable, auf::auf_nid, adt::adt_naufid, st2::kTable, st2::st2_nadtid,
                      tag::tag_nadtid, stu::kTable, stu::stu_nst2id, st2::st2_nid, arb::arb_naplid, tag::tag_dfert)
                      .arg(db.falseLiteral());
    QVariantList werte{arbeitsplatz,
                       db::toStorage(db.engine(), {QString::fromUtf8(tag::tag_dfert), db::FieldType::Date}, db::Value(datum))};
    if (nurOffene) {
        sql += db::sqlText(u" AND ({} IS NULL OR {} = ?)", stu::stu_lerledigt, stu::stu_lerledigt);
        werte << false;
    }
    sql += db::sqlText(u" ORDER BY t.{}, t.{}, p.{}, l.{}, l.{}", tag::tag_nsort, tag::tag_nid, adt::adt_nid, stu::stu_nsort, stu::stu_nid);
    db.read(sql, werte, [&](QSqlQuery& q) {
        while (q.next())
            r.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                         q.value(3).toString().trimmed(), q.value(4).toString().trimmed(), q.value(5).toString().trimmed(),
                         q.value(6).toDouble(), q.value(7).toBool()});
        return 0;
    });
    return r;
}

}  // namespace mivo::production::workplace
