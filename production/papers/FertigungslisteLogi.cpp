#include "production/papers/FertigungslisteLogi.h"

#include "articles/costing/Konstruktionsprogramm.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::production::papers {

bool fertiglisteLogi(db::DataSession& session, qint64 adtid, articles::costing::Konstruktionsprogramm* link, int druckart) {
    namespace D = mivo::fields::auftragdetail;
    namespace A = mivo::fields::auftrag;
    namespace Ad = mivo::fields::adresse;
    if (!link) {
        articles::costing::konstruktionsprogrammFehltMelden();
        return false;
    }
    db::Database& db = session.database();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT a.{}, p.{}, p.{}, ad.{}, ad.{}, ad.{}, ad.{}, ad.{}, ad.{}, ad.{}, ad.{}, ad.{} FROM {} p "
                                      u"JOIN {} a ON a.{} = p.{} LEFT JOIN {} ad ON ad.{} = a.{} WHERE p.{} = ?",
                                      A::auf_cfaufnr, D::adt_mlogi, D::adt_npos, Ad::adr_canrede, Ad::adr_cvname, Ad::adr_cname, Ad::adr_cstrasse,
                                      Ad::adr_cplz, Ad::adr_cort, Ad::adr_cland, Ad::adr_ctel1, Ad::adr_cfax, D::kTable, A::kTable, A::auf_nid,
                                      D::adt_naufid, Ad::kTable, Ad::adr_nid, A::auf_nadrid, D::adt_nid),
                          {adtid});
    const db::Row row(q);
    if (!q.next())
        return false;
    if (!link->anmelden())
        return false;
    QStringList adresse;
    for (const char* feld : {Ad::adr_canrede, Ad::adr_cvname, Ad::adr_cname, Ad::adr_cstrasse, Ad::adr_cplz, Ad::adr_cort, Ad::adr_cland,
                             Ad::adr_ctel1, Ad::adr_cfax})
        adresse << row.text(feld).trimmed();
    const QString datei = row.text(D::adt_mlogi).section(QLatin1Char('\n'), 0, 0).trimmed();
    const qint64 job = link->poBegin(druckart);
    link->poSetObjName(job, row.text(A::auf_cfaufnr).trimmed());
    link->poSetAdress(job, adresse);
    link->poAddPosF(job, datei, row.text(D::adt_npos).trimmed(), 0, 1);
    link->poSetStrParam(job, QStringLiteral("view"), QStringLiteral("inside"));
    link->poExecute(job, 1);
    link->poEnd(job);
    return true;
}

}  // namespace mivo::production::papers
