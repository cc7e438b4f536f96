/*
 * Copies the permissions of another person or of a user group into the buffers of the person being
 * edited. Flags are taken from a person only, denials from either source. The source rows are read
 * completely into memory before the edited person's own rows are marked deleted and the copies
 * appended. The person cursor must be open already; nothing is committed here.
 */
#include "masters/persons/Rechteuebernahme.h"

#include "masters/persons/PersonSatz.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <vector>

namespace mivo::masters::persons {

namespace F = mivo::fields;
namespace P = F::person;
namespace B = F::berechtigungen;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

// A person as source wins when both ids are given. The group id is positive here, unlike the
// negated owner number that druckrechte takes.
void rechteUebernehmen(db::DataSession& s, qint64 quellePerson, qint64 quelleGruppe) {
    if (quellePerson <= 0 && quelleGruppe <= 0)
        return;
    db::Database& db = s.database();
    db::Cursor& p = *s.cursor(n(kPerson));
    const qint64 id = p.id();
    // The order matters: the query selects the columns in this order and the loop reads them back
    // by index. The last entry, index 6, is read as text, the six before it as yes or no.
    static const char* const flags[] = {P::per_lpjtlt, P::per_labtlt, P::per_ladmin, P::per_lperabt,
                                        P::per_lnotjeder, P::per_lpreis, P::per_cfilter};
    if (quellePerson > 0) {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND row_deleted = %1",
                                          flags[0], flags[1], flags[2], flags[3], flags[4], flags[5], flags[6], P::kTable,
                                          P::per_nid)
                                  .arg(db.falseLiteral()),
                              {quellePerson});
        if (q.next())
            for (int i = 0; i < 7; ++i) {
                const db::Value wert = i == 6 ? db::Value(q.value(i).toString()) : db::Value(q.value(i).toBool());
                if (p.value(n(flags[i])) != wert)
                    p.setValue(n(flags[i]), wert);
            }
    }
    // The sources as stored (read before the person's own rows are replaced, so a person's
    // rows taken over from itself survive).
    const char* const quellFeld = quellePerson > 0 ? B::ber_nuser : B::ber_nuserg;
    // With person 7 as source the rows with ber_nuser = 7 are read, with group 12 those with
    // ber_nuserg = 12.
    const qint64 quelle = quellePerson > 0 ? quellePerson : quelleGruppe;
    struct Zeile {
        QString key;
        int typ, recht;
    };
    std::vector<Zeile> zeilen;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND row_deleted = %1 ORDER BY {}", B::ber_cobjkey,
                                      B::ber_ntyp, B::ber_nrecht, B::kTable, quellFeld, B::ber_nid)
                              .arg(db.falseLiteral()),
                          {quelle});
    while (q.next())
        zeilen.push_back({q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt()});
    // A cursor that is already open is reused, so the replacement acts on the rows buffered in it.
    // Otherwise the edited person's rows are loaded now.
    db::Cursor& r = s.isOpen(n(kRechte)) ? *s.cursor(n(kRechte))
                                          : s.openTable(n(B::kTable), n(kRechte), db::OpenSpec::byKey(n(B::ber_nuser), id));
    // Has to run before the copies are appended, or they would be marked deleted along with the
    // old rows.
    for (int i = 0; i < r.rowCount(); ++i)
        if (r.isVisible(i)) {
            r.go(i);
            r.markDeleted();
        }
    for (const Zeile& z : zeilen) {
        r.appendWithDefaults(true);
        r.setValue(n(B::ber_cobjkey), z.key);
        r.setValue(n(B::ber_ntyp), z.typ);
        r.setValue(n(B::ber_nrecht), z.recht);
        // Copies belong to the person even when they come from a group: a denial of group 12 taken
        // over by person 40 is stored with ber_nuser 40 and ber_nuserg 0.
        r.setValue(n(B::ber_nuser), id);
        r.setValue(n(B::ber_nuserg), 0);
    }
}

}  // namespace mivo::masters::persons
