/*
 * Collects the display data of one parts-list line in two queries: the line with its article, then
 * the construction program's values for it. The result tells three cases apart: no line, a line
 * without such values (`zeile` only), and a line with them (`vorhanden` too). The values are
 * finished German label and text pairs.
 */
#include "exchange/cad/LogikalZeilendaten.h"

#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QLocale>
#include <QSqlQuery>

namespace mivo::exchange::cad {

namespace A = mivo::fields::artikel;
namespace S = mivo::fields::stueckliste;
namespace SL = mivo::fields::stueckliste_logikal;

namespace {

QString zahl(const QVariant& v) {
    // A null shows as a dash, so it stays distinct from a real 0, shown as "0,00"; 1234.5 becomes
    // "1.234,50".
    if (v.isNull())
        return QStringLiteral("–");
    return QLocale(QLocale::German).toString(v.toDouble(), 'f', 2);
}

}  // namespace

LogikalZeilendaten logikalZeilendaten(db::Database& db, qint64 stuid) {
    LogikalZeilendaten d;
    // The left join keeps a line without an article, and the live-row condition covers only the
    // line's table `s`, not the article.
    QSqlQuery z = db.exec(db::sqlText(u"SELECT s.{}, s.{}, a.{}, a.{} FROM {} s LEFT JOIN {} a ON a.{} = s.{} WHERE s.{} = ? AND ", S::stu_cpos,
                                      S::stu_cartbez, A::art_nnr, A::art_ckbez, S::kTable, A::kTable, A::art_nid, S::stu_nuartid,
                                      S::stu_nid) +
                              db::liveRows(db, "s"),
                          {stuid});
    if (!z.next())
        return d;
    d.zeile = true;
    d.position = z.value(0).toString().trimmed();
    // An article's line names its article; a free line has its own text.
    d.artikel = z.value(1).toString().trimmed();
    // The outer trim removes the joining blank when the article's number or name is empty.
    if (d.artikel.isEmpty())
        d.artikel = (z.value(2).toString().trimmed() + u' ' + z.value(3).toString().trimmed()).trimmed();
    // The import writes one row per line; a second one would be a leftover, the first counts.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND ", SL::stl_npos, SL::stl_ncutl1,
                                      SL::stl_ncutl2, SL::stl_ncutr1, SL::stl_ncutr2, SL::stl_nnotchl, SL::stl_nnotchr, SL::stl_larched,
                                      SL::kTable, SL::stl_nstuid) +
                              db::liveRows(db) + db::sqlText(u" ORDER BY {}", SL::stl_nid),
                          {stuid});
    if (!q.next())
        return d;
    d.vorhanden = true;
    // A sub-profile's row carries only its shell; a profile's its cuts.
    if (const int schale = q.value(0).toInt(); schale != 0) {
        d.werte.push_back({QStringLiteral("Schale"), schale == 1 ? QStringLiteral("Innenschale") : QStringLiteral("Außenschale")});
        return d;
    }
    // The numbers 1 to 7 follow the column order of the query above, with 0 being the shell; a
    // column added in the middle shifts the labels.
    d.werte = {{QStringLiteral("Schnitt links 1"), zahl(q.value(1))},  {QStringLiteral("Schnitt links 2"), zahl(q.value(2))},
               {QStringLiteral("Schnitt rechts 1"), zahl(q.value(3))}, {QStringLiteral("Schnitt rechts 2"), zahl(q.value(4))},
               {QStringLiteral("Kerbe links"), zahl(q.value(5))},      {QStringLiteral("Kerbe rechts"), zahl(q.value(6))},
               {QStringLiteral("Gewölbt"), q.value(7).toBool() ? QStringLiteral("Ja") : QStringLiteral("Nein")}};
    return d;
}

}  // namespace mivo::exchange::cad
