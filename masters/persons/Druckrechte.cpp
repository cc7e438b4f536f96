/*
 * Reads and stores an owner's print permissions as denials: a row of right 26 with the key
 * "dr_<id>" means the definition is denied, and no row means it is allowed. druckrechte reads the
 * owner's denials first and then sets the tick of each print definition against them.
 * druckrechteSpeichern goes the other way, deleting those denials and inserting one per unticked
 * entry. The list passed to it must therefore be complete, since a definition left out of it is
 * allowed afterwards.
 */
#include "masters/persons/Druckrechte.h"

#include "frame/errors/UserError.h"
#include "frame/rights/Rights.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSet>

namespace mivo::masters::persons {

namespace B = mivo::fields::berechtigungen;
namespace U = mivo::fields::uausdrucke;

namespace {

constexpr int kDruckrecht = 26;

QString n(const char* name) { return QString::fromUtf8(name); }
QString schluessel(qint64 id) { return QStringLiteral("dr_") + QString::number(id); }

// The owner's rows: a person's by ber_nuser (group 0), a group's by ber_nuserg.
QString eigene() { return db::sqlText(u"{} = ? AND {} = ? AND {} = ?", B::ber_nuser, B::ber_nuserg, B::ber_nrecht); }
// The order must match the placeholders in eigene(): person 7 gives {7, 0, 26}, group -12 gives
// {0, 12, 26}.
QVariantList eigeneWerte(int inhaber) {
    return inhaber > 0 ? QVariantList{inhaber, 0, kDruckrecht} : QVariantList{0, -inhaber, kDruckrecht};
}

}  // namespace

std::vector<Druckrecht> druckrechte(db::Database& db, int inhaber) {
    std::vector<Druckrecht> liste;
    if (inhaber == 0)
        return liste;
    QSet<QString> verboten;
    QSqlQuery v = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE ", B::ber_cobjkey, B::kTable) + eigene() +
                              QStringLiteral(" AND row_deleted = ") + db.falseLiteral(),
                          eigeneWerte(inhaber));
    while (v.next())
        verboten.insert(v.value(0).toString().trimmed());
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE row_deleted = %1 ORDER BY {}, {}", U::uau_nid, U::text, U::kTable,
                                      U::text, U::uau_nid)
                              .arg(db.falseLiteral()));
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        // Definition 15 is unticked exactly when "dr_15" is among the keys read above, so the key
        // must be built by the same function that the save uses.
        liste.push_back({id, q.value(1).toString().trimmed(), !verboten.contains(schluessel(id))});
    }
    return liste;
}

QString druckrechteSpeichern(db::Database& db, int inhaber, const std::vector<Druckrecht>& rechte) {
    if (inhaber == 0)
        return {};
    try {
        db::DataSession s(db);
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        // The underscore is a wildcard in LIKE and is escaped here. Rows of right 26 whose key
        // does not start with the literal "dr_" stay untouched.
        s.deleteWhere(n(B::kTable), eigene() + db::sqlText(u" AND {} LIKE 'dr\\_%' ESCAPE '\\'", B::ber_cobjkey),
                      eigeneWerte(inhaber));
        for (const Druckrecht& r : rechte)
            if (!r.erlaubt)
                s.insertRow(n(B::kTable), {{n(B::ber_cobjkey), schluessel(r.id)},
                                           {n(B::ber_nuser), inhaber > 0 ? inhaber : 0},
                                           {n(B::ber_nuserg), inhaber < 0 ? -inhaber : 0},
                                           {n(B::ber_nrecht), kDruckrecht}});
        tx.commit();
    } catch (const std::exception& e) {
        return QStringLiteral("Die Druckberechtigungen konnten nicht gespeichert werden, es gelten weiter die bisherigen.\n") +
               frame::userErrorMessage(e);
    }
    // Reached only after the commit; a failed save has already returned with its message.
    frame::invalidateRights();
    return {};
}

}  // namespace mivo::masters::persons
