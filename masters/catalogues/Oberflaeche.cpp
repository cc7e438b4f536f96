/*
 * Holds the rules around the surface named 'keine': when opening a surface warns, how many such
 * surfaces exist, and which message that count leads to after OK.
 */
#include "masters/catalogues/Oberflaeche.h"

#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::masters::catalogues {

namespace O = mivo::fields::oberflaeche;

bool oberflaecheOeffnenWarnen(const QString& name) {
    return name.startsWith(QStringLiteral("keine")) || name.startsWith(QStringLiteral("ohne"));
}

int keineOberflaechen(db::Database& db) {
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE ", O::obf_cbez, O::kTable) + db::liveRows(db));
    int anzahl = 0;
    while (q.next()) {
        QString name = q.value(0).toString();
        // Leading blanks stay and prevent a match: "Keine  " counts, " keine" and "keine Angabe"
        // do not.
        while (name.endsWith(QLatin1Char(' ')))
            name.chop(1);
        if (name.compare(QStringLiteral("keine"), Qt::CaseInsensitive) == 0)
            ++anzahl;
    }
    return anzahl;
}

Oberflaechenmeldung oberflaecheOkMeldung(int keine) {
    // Both 0 and 2 bring the warning; 1 brings the note on renaming.
    if (keine != 1)
        return {kKeineGenauEinmal, QStringLiteral("Warnung")};
    return {kUmbenennenWarnung, {}};
}

}  // namespace mivo::masters::catalogues
