#include "masters/LetzterUmsatz.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"
#include "schema/LastTurnover.h"

namespace mivo::masters {

namespace adr = mivo::fields::adresse;

QDate letzterUmsatz(db::Database& db, qint64 adrId) {
    const QVariant v = db.scalar(schema::lastTurnoverSql(), {adrId, false, false});
    if (v.isNull() || !v.isValid())
        return {};
    const QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() && d.year() > 1 ? d : QDate();
}

void letztenUmsatzAktualisieren(db::Cursor& adresse) {
    if (adresse.eof() || adresse.bof())
        return;
    const db::Value neu(letzterUmsatz(adresse.session().database(), adresse.id()));
    const QString feld = QString::fromUtf8(adr::adr_dlumsatz);
    if (!(adresse.value(feld) == neu))
        adresse.setValue(feld, neu);
}

void letztenUmsatzSpeichern(db::DataSession& session, qint64 adrId) {
    if (adrId == 0)
        return;
    db::Database& database = session.database();
    const QDate neu = letzterUmsatz(database, adrId);
    const db::FieldMeta* feld = session.tableMeta(QString::fromUtf8(adr::kTable)).field(QString::fromUtf8(adr::adr_dlumsatz));
    const QVariant gespeichert =
        database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", adr::adr_dlumsatz, adr::kTable, adr::adr_nid), {adrId});
    if (!gespeichert.isValid() || db::fromStorage(*feld, gespeichert) == db::Value(neu))
        return;
    session.updateWhere(QString::fromUtf8(adr::kTable), {{QString::fromUtf8(adr::adr_dlumsatz), QVariant(neu)}},
                        db::sqlText(u"{} = ?", adr::adr_nid), {adrId});
}

}  // namespace mivo::masters
