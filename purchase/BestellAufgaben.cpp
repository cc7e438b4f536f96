#include "purchase/BestellAufgaben.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"

#include <QSet>
#include <QSqlQuery>

namespace mivo::purchase {

namespace T = mivo::fields::aufgaben;

std::vector<BestellAufgabe> bestellAufgaben(db::Database& database, qint64 besid) {
    std::vector<BestellAufgabe> liste;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND ", T::auf_nid, T::auf_ddate, T::auf_ctime,
                                            T::auf_cbetreff, T::kTable, T::auf_nbesid) +
                                    db::liveRows(database) + db::sqlText(u" ORDER BY {} DESC, {} DESC, {}", T::auf_ddate, T::auf_ctime, T::auf_nid),
                                {besid});
    QSet<QString> gesehen;
    while (q.next()) {
        BestellAufgabe a;
        a.nr = q.value(0).toLongLong();
        a.datum = db::fromVariant(q.value(1)).toDate();
        a.uhrzeit = q.value(2).toString().trimmed();
        a.text = q.value(3).toString().trimmed();
        const QString schluessel = a.datum.toString(Qt::ISODate) + QChar(1) + a.uhrzeit + QChar(1) + a.text;
        if (gesehen.contains(schluessel))
            continue;
        gesehen.insert(schluessel);
        liste.push_back(a);
    }
    return liste;
}

bool bestellAufgabeLoeschen(db::Database& database, qint64 aufgabe) {
    if (aufgabe <= 0)
        return false;
    if (frame::basemsgbox(QStringLiteral("Wirklich löschen"), frame::ButtonsYesNo + frame::IconQuestion, QStringLiteral("Löschen")) !=
        frame::ResultYes)
        return false;
    // A session of its own: the deletion is stored now, whatever becomes of the document.
    db::DataSession session(database);
    const QString t = QString::fromLatin1(T::kTable);
    db::Cursor& c = session.openTable(t, t, db::OpenSpec::byKey(QString::fromLatin1(T::auf_nid), aufgabe));
    if (!c.first())
        return false;
    c.markDeleted();
    const db::CommitResult r = session.commit(c, db::CommitScope::AllRows);
    if (!r.ok)
        frame::basemsgbox(QStringLiteral("Speichern fehlgeschlagen\n") + r.error, frame::IconStop, QStringLiteral("Löschen"));
    return r.ok;
}

}  // namespace mivo::purchase
