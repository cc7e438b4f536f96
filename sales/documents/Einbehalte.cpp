/*
 * Loads the retentions of a sales document and turns them into the fixed set of texts for
 * printing. einbehaltTexte keeps the order it is given, so the query's sorting by adt_nid decides
 * which text a retention lands in.
 */
#include "sales/documents/Einbehalte.h"

#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales {

namespace D = mivo::fields::auftragdetail;

std::vector<EinbehaltZeile> gespeicherteEinbehalte(db::Database& database, qint64 naufid) {
    return database.read(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND {} = %1 AND ", D::adt_nid, D::adt_nparam1,
                                     D::adt_cprodukt, D::kTable, D::adt_naufid, D::adt_labzugpos)
                                 .arg(database.trueLiteral()) +
                             db::liveRows(database) + db::sqlText(u" ORDER BY {}", D::adt_nid),
                         {naufid}, [](QSqlQuery& q) {
                             std::vector<EinbehaltZeile> zeilen;
                             while (q.next())
                                 zeilen.push_back(
                                     {q.value(0).toLongLong(), db::storedDecimal(q.value(1)), q.value(2).toString().trimmed()});
                             return zeilen;
                         });
}

QStringList einbehaltTexte(const std::vector<EinbehaltZeile>& einbehalte) {
    QStringList texte;
    // Filling all entries first makes the index below valid and gives the caller the same length
    // even without retentions.
    for (int i = 0; i < kEinbehaltTexte; ++i)
        texte << QString();
    for (std::size_t i = 0; i < einbehalte.size(); ++i) {
        const EinbehaltZeile& e = einbehalte[i];
        // A rate of 2.5 for "Garantie" becomes "2,5 % Garantie". Both values go in with one arg
        // call, so a "%1" inside a purpose stays as it is.
        const QString text = QStringLiteral("%1 % %2")
                                 .arg(e.satz.shortest().replace(QLatin1Char('.'), QLatin1Char(',')),
                                      e.zweck.isEmpty() ? QStringLiteral("Einbehalt") : e.zweck);
        // The fifth retention has i = 4, is capped to index 3 and joins the fourth on a new line.
        QString& ziel = texte[std::min<int>(int(i), kEinbehaltTexte - 1)];
        ziel = ziel.isEmpty() ? text : ziel + QLatin1Char('\n') + text;
    }
    return texte;
}

}  // namespace mivo::sales
