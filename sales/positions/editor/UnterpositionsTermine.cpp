#include "sales/positions/editor/UnterpositionsTermine.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "sales/positions/PositionsSatz.h"
#include "schema/Fields.h"

namespace mivo::sales {

namespace D = mivo::fields::auftragdetail;

UnterpositionsTermine unterpositionsTermineFragen(db::DataSession& session, const db::Cursor& position, qint64 aufid,
                                                 const QSet<QString>& geaendert) {
    UnterpositionsTermine t;
    QSet<QString> klein;
    for (const QString& f : geaendert)
        klein.insert(f.trimmed().toLower());
    for (const char* f : {D::adt_dldate, D::adt_dldate2, D::adt_dfert, D::adt_dvon, D::adt_dversand})
        if (klein.contains(QString::fromUtf8(f)))
            t.felder << QString::fromUtf8(f);
    if (t.felder.isEmpty())
        return t;
    t.unterpositionen =
        unterpositionen(session.database(), aufid, position.value(QString::fromUtf8(D::adt_npos)).toString().trimmed());
    if (t.unterpositionen.empty())
        return t;
    t.weitergeben = frame::basemsgbox(QStringLiteral("Sie haben Termine verändert, \n\nSollen die Termine der "
                                                     "Unterpositionen angepasst werden?"),
                                      frame::ButtonsYesNo | frame::IconQuestion | frame::DefaultButton2,
                                      QStringLiteral("Änderung Termine")) == frame::ResultYes;
    return t;
}

void unterpositionsTermineSchreiben(db::DataSession& session, const db::Cursor& position, const UnterpositionsTermine& t) {
    if (!t.weitergeben || t.unterpositionen.empty())
        return;
    QVariantMap werte;
    for (const QString& f : t.felder)
        werte.insert(f, position.value(f).toVariant());
    for (const qint64 id : t.unterpositionen)
        session.updateWhere(QString::fromUtf8(D::kTable), werte, db::sqlText(u"{} = ?", D::adt_nid), {id});
}

}  // namespace mivo::sales
