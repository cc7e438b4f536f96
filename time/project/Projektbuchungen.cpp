#include "time/project/Projektbuchungen.h"

#include "frame/core/Constants.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Zeittext.h"
#include "time/bookings/Buchungszugriff.h"
#include "time/project/Werte.h"

#include <QSqlQuery>

namespace mivo::time::project {

namespace I = mivo::fields::istzeit;
namespace P = mivo::fields::person;
namespace AU = mivo::fields::auftrag;
using bookings::lebt;

QString buchungsartText(int art) {
    return art >= 1 && art <= 20 ? frame::aplantext(art) : QStringLiteral("Stundenerfassung");
}

Projektbuchungen projektbuchungen(db::Database& db, qint64 projekt, qint64 person, const QDate& tag, bool nurHeute,
                                  const QDate& heute) {
    Projektbuchungen liste;
    QSqlQuery p = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", P::per_cnummer, P::per_cname, P::kTable, P::per_nid) +
                              lebt(db),
                          {person});
    if (!p.next())
        return liste;
    liste.personGefunden = true;
    liste.nummer = p.value(0).toString().trimmed();
    liste.name = p.value(1).toString().trimmed();

    QString wo = db::sqlText(u" WHERE i.{} = ? AND i.\"row_deleted\" = ", I::ist_nperid) + db.falseLiteral();
    QVariantList werte = {person};
    const QDate tagDerListe = tag.isValid() ? tag : nurHeute ? heute : QDate();
    if (tagDerListe.isValid()) {
        wo += db::sqlText(u" AND i.{} >= ? AND i.{} < ?", I::ist_ddatum, I::ist_ddatum);
        werte << stempel(tagDerListe) << stempel(tagDerListe.addDays(1));
    }
    if (projekt > 0) {
        wo += db::sqlText(u" AND i.{} = ?", I::ist_naufid);
        werte << projekt;
    }
    QSqlQuery q = db.exec(db::sqlText(u"SELECT i.{}, a.{}, i.{}, i.{}, i.{} FROM {} i LEFT JOIN {} a ON a.{} = i.{} AND i.{} <> 0",
                                      I::ist_nid, AU::auf_cfaufnr, I::ist_tbeginn, I::ist_ddatum, I::ist_nart, I::kTable, AU::kTable,
                                      AU::auf_nid, I::ist_naufid, I::ist_naufid) +
                              wo + db::sqlText(u" ORDER BY i.{} DESC, i.{} DESC", I::ist_ddatum, I::ist_nid),
                          werte);
    while (q.next()) {
        Projektbuchung z;
        z.id = q.value(0).toLongLong();
        z.projekt = q.value(1).toString().trimmed();
        z.beginn = zeitpunkt(q.value(2));
        z.datum = zeitpunkt(q.value(3));
        z.art = buchungsartText(q.value(4).toInt());
        liste.zeilen.push_back(std::move(z));
    }
    return liste;
}

}  // namespace mivo::time::project
