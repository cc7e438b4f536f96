/*
 * Offers work steps for assignment to a workplace or capacity group and carries out the ticks.
 * schrittbaum reads the form's buffered steps, with the database consulted only for the plant
 * filter, so unsaved ticks show up in the tree. schrittzuordnen's counterpart, schrittZuordnen,
 * changes that same buffer and leaves the commit to the caller. The field name passed in decides
 * which kind of assignment is meant.
 */
#include "production/Schrittzuordnung.h"

#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "production/Arbeitsschritt.h"
#include "schema/Fields.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace mivo::production {

namespace arb = fields::arbeitsschritte;
namespace kat = fields::kategorien;
namespace akt = fields::katzuordnung;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }

// The type is checked on the filing and on the folder, so numbers of other record kinds in the
// same table are not mistaken for steps.
QSet<qint64> imWerkAbgelegt(db::Database& db, qint64 werk) {
    QSet<qint64> ids;
    db.read(db::sqlText(u"SELECT z.{} FROM {} z JOIN {} k ON k.{} = z.{} WHERE z.{} = ? AND k.{} = ? AND k.{} = ? "
                        u"AND z.\"row_deleted\" = %1 AND k.\"row_deleted\" = %1",
                        akt::akt_nzuord, akt::kTable, kat::kTable, kat::kat_nid, akt::akt_nkatid, akt::akt_nstatus, kat::kat_ntyp,
                        kat::kat_nwerid)
                .arg(db.falseLiteral()),
            {kTypArbeitsschritt, kTypArbeitsschritt, werk}, [&](QSqlQuery& q) {
                while (q.next())
                    ids.insert(q.value(0).toLongLong());
                return 0;
            });
    return ids;
}

// Asks the database because the form's buffer may still hold a step that was deleted elsewhere.
bool stehtInDerDatenbank(db::Database& db, qint64 arbid) {
    return db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", arb::kTable, arb::arb_nid)
                         .arg(db.falseLiteral()),
                     {arbid})
               .toInt() > 0;
}
}  // namespace

std::vector<Schrittknoten> schrittbaum(db::Database& db, const db::Cursor& schritte, const QString& feld, qint64 eigene,
                                       qint64 werk) {
    // Without a plant the set stays empty and is not consulted; the filter below tests `werk`
    // first.
    const QSet<qint64> imWerk = werk > 0 ? imWerkAbgelegt(db, werk) : QSet<qint64>();
    const int fId = schritte.fieldIndex(n(arb::arb_nid));
    const int fKurz = schritte.fieldIndex(n(arb::arb_ckbez));
    const int fBez = schritte.fieldIndex(n(arb::arb_cbez));
    const int fFeld = schritte.fieldIndex(feld);
    std::vector<Schrittknoten> r;
    for (int i = 0; i < schritte.rowCount(); ++i) {
        if (!schritte.isVisible(i))
            continue;
        const qint64 id = schritte.value(i, fId).toInt();
        // Unassigned steps carry 0 in the field. Without the test on `eigene`, an owner with id 0
        // would have all of them marked.
        const bool markiert = eigene > 0 && schritte.value(i, fFeld).toInt() == eigene;
        if (!markiert && werk > 0 && !imWerk.contains(id))
            continue;
        r.push_back({id, QStringLiteral("_%1").arg(id),
                     schritte.value(i, fKurz).toString().trimmed() + QStringLiteral("     ") + schritte.value(i, fBez).toString().trimmed(),
                     markiert});
    }
    std::stable_sort(r.begin(), r.end(), [](const Schrittknoten& a, const Schrittknoten& b) {
        return a.markiert != b.markiert ? a.markiert : a.id < b.id;
    });
    return r;
}

// Makes sure the step exists, asks if it belongs to someone else, and only then writes. The
// question comes up for an untick too, but not for a step that is free or already belongs to
// `eigene`.
Zuordnung schrittZuordnen(db::Database& db, db::Cursor& schritte, qint64 arbid, const QString& feld, qint64 eigene, bool haken,
                          const std::function<bool()>& aendern) {
    if (!schritte.locateById(arbid) || schritte.isDeleted() || !stehtInDerDatenbank(db, arbid))
        return Zuordnung::Fehlt;
    const qint64 bisher = schritte.value(feld).toInt();
    if (bisher != 0 && bisher != eigene && !aendern())
        return Zuordnung::Abgelehnt;
    schritte.setValue(feld, db::Value(haken ? eigene : qint64(0)));
    return Zuordnung::Geaendert;
}

// An existing shortcut is returned unchanged. With an empty one, the name "Montage" gives "M"; an
// empty name leaves the shortcut empty.
QString arbeitsplatzKuerzel(const QString& name, const QString& kuerzel) {
    if (name.trimmed().isEmpty() || !kuerzel.trimmed().isEmpty())
        return kuerzel;
    return name.trimmed().left(1);
}

}  // namespace mivo::production
