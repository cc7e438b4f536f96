#include "sales/documents/editor/Mehrfachbearbeitung.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/positions/Stueckpreis.h"
#include "schema/Fields.h"

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace G = F::posgruppen;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
bool nein(const QString& text) {
    frame::basemsgbox(text, frame::IconExclamation, QStringLiteral("Mehrfachbearbeitung"));
    return false;
}
}  // namespace

bool mehrfachBearbeiten(SalesDocument& doc, const MehrfachWerte& w) {
    QVector<qint64> ids;
    for (qint64 id : doc.curSelectPos)
        if (id > 0)
            ids << id;
    if (ids.isEmpty())
        return nein(QStringLiteral("Bitte wählen Sie die Positionen aus, die bearbeitet werden sollen."));
    if (const std::optional<QString> fehler = w.rabatt ? rabattFehler(*w.rabatt) : std::nullopt)
        return nein(*fehler);
    const qint64 aufid = doc.auftrag().value(n(A::auf_nid)).toInt();
    db::Database& database = doc.database();
    if (w.gruppe && *w.gruppe != 0 &&
        database
                .scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = %1", G::kTable, G::pog_nid,
                                    G::pog_naufid)
                            .arg(database.falseLiteral()),
                        {*w.gruppe, aufid})
                .toInt() == 0)
        return nein(QStringLiteral("Die Gruppe gehört nicht zu diesem Vorgang."));
    db::Cursor& pos = doc.cursor(SalesDocument::kPositionen);
    for (qint64 id : ids) {
        if (!pos.locateById(id) || pos.value(n(D::adt_naufid)).toInt() != aufid)
            continue;
        if (w.liefertermin)
            pos.setValue(n(D::adt_dldate), db::Value(*w.liefertermin));
        if (w.fest)
            pos.setValue(n(D::adt_lfix), db::Value(*w.fest));
        if (w.rabatt)
            pos.setValue(n(D::adt_nrab), db::Value(*w.rabatt));
        if (w.gruppe)
            pos.setValue(n(D::adt_npogid), db::Value(*w.gruppe));
    }
    const db::CommitResult r = doc.session().commit(pos);
    if (!r) {
        pos.revert();
        frame::detailmsgbox(QStringLiteral("Die Positionen konnten nicht gespeichert werden."),
                            r.conflicts.empty() ? r.error : r.conflictText(), frame::IconStop, QStringLiteral("Mehrfachbearbeitung"));
        return false;
    }
    doc.changed = true;
    return true;
}

}  // namespace mivo::sales
