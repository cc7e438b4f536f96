/*
 * Builds the contact list of a supplier and finds the contact id for a text chosen from it. The
 * list holds texts padded or cut to 50 characters, so the search trims both sides before
 * comparing.
 */
#include "purchase/Kontaktliste.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::purchase {

namespace A = mivo::fields::adresse;

std::vector<Kontakt> lieferantenKontakte(db::Database& database, qint64 lieferant) {
    std::vector<Kontakt> liste;
    if (lieferant <= 0)
        return liste;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", A::adr_nid,
                                            A::adr_canrede, A::adr_cvname, A::adr_cname, A::kTable, A::adr_nadrid) +
                                    database.falseLiteral() + db::sqlText(u" ORDER BY {}", A::adr_nid),
                                {lieferant});
    while (q.next()) {
        QStringList teile;
        // Column 0 is the id; columns 1 to 3 are the name parts in display order.
        for (int i = 1; i <= 3; ++i)
            if (const QString t = db::fromVariant(q.value(i)).toString().trimmed(); !t.isEmpty())
                teile << t;
        // A missing salutation or first name leaves no doubled or leading blank.
        liste.push_back({teile.join(QLatin1Char(' ')).leftJustified(50, QLatin1Char(' '), true), db::fromVariant(q.value(0)).toInt()});
    }
    return liste;
}

std::optional<qint64> kontaktZumText(const std::vector<Kontakt>& liste, const QString& text) {
    const QString gesucht = text.trimmed();
    // The first match wins: of two contacts with the same text, the one with the lower id is
    // returned, as the list is built in id order.
    for (const Kontakt& k : liste)
        if (k.ansprech.trimmed() == gesucht)
            return k.adrid;
    return std::nullopt;
}

}  // namespace mivo::purchase
