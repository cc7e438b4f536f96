/*
 * Builds and runs the address search, arranges its hits as a tree and decides how a hit may be
 * opened. adressSucheAbfrage produces SQL and bound values, adressSuche executes them, and
 * trefferEltern works on the hits in exactly that order. trefferOeffnen stands apart and depends
 * only on the id and the rights callback.
 */
#include "masters/AdressSuche.h"

#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextMatch.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::masters {

namespace A = mivo::fields::adresse;

AdressSuchAbfrage adressSucheAbfrage(const db::Database& db, const AdressSuchKriterien& k) {
    AdressSuchAbfrage q;
    QStringList where{QStringLiteral("\"row_deleted\" = ") + db.falseLiteral()};
    // Adds one condition per non-empty text and appends its values in the same step, so the order
    // of params follows the order of the placeholders in the SQL.
    auto enthaelt = [&](std::initializer_list<const char*> felder, const QString& text) {
        const QString t = text.trimmed();
        if (t.isEmpty())
            return;
        // Several fields are joined by OR inside brackets; without them the AND that joins the
        // conditions would bind tighter and let rows past the other criteria.
        QStringList oder;
        for (const char* feld : felder) {
            const db::SqlCondition c = db::containsFolded(db.engine(), QString::fromLatin1(feld), t);
            oder << c.sql;
            q.params << c.params;
        }
        where << (oder.size() == 1 ? oder.first() : QLatin1Char('(') + oder.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
    };
    // Cheapest first: the engine stops at the first condition a row fails, and each folded
    // comparison costs a call per row.
    if (k.ohneAnsprechpartner)
        where << db::sqlText(u"{} = 0", A::adr_nadrid);
    enthaelt({A::adr_ckdnr}, k.nr);
    enthaelt({A::adr_cstrasse}, k.strasse);
    enthaelt({A::adr_cplz}, k.plz);
    enthaelt({A::adr_cort}, k.ort);
    enthaelt({A::adr_cmatch, A::adr_cfirma}, k.suchbegriff);
    enthaelt({A::adr_cname, A::adr_cvname}, k.name);
    q.sql = db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE ", A::adr_nadrid, A::adr_ckdnr,
                        A::adr_cmatch, A::adr_cfirma, A::adr_cvname, A::adr_cname, A::adr_cstrasse, A::adr_cplz, A::adr_cort,
                        A::adr_ctel1, A::adr_cfax, A::adr_cmail, A::adr_nid, A::kTable) +
            where.join(QStringLiteral(" AND ")) + db::sqlText(u" ORDER BY {}, {}", A::adr_cfirma, A::adr_nid);
    return q;
}

std::vector<AdressTreffer> adressSuche(db::Database& db, const AdressSuchKriterien& k) {
    const AdressSuchAbfrage q = adressSucheAbfrage(db, k);
    QSqlQuery r = db.exec(q.sql, q.params);
    const db::Row row(r);
    std::vector<AdressTreffer> out;
    while (r.next())
        out.push_back({row.id(A::adr_nid), row.id(A::adr_nadrid), row.text(A::adr_ckdnr), row.text(A::adr_cmatch), row.text(A::adr_cfirma),
                       row.text(A::adr_cvname), row.text(A::adr_cname), row.text(A::adr_cstrasse), row.text(A::adr_cplz),
                       row.text(A::adr_cort), row.text(A::adr_ctel1), row.text(A::adr_cfax), row.text(A::adr_cmail)});
    return out;
}

// Relies on the hits still being in query order. Rows with (nid, nadrid) of (7, 0), (9, 7), (12,
// 8) give -1, 0, -1: the contact 12 does not belong to the last main address 7.
std::vector<int> trefferEltern(const std::vector<AdressTreffer>& treffer) {
    std::vector<int> eltern(treffer.size(), -1);
    int letzteHaupt = -1;
    for (size_t i = 0; i < treffer.size(); ++i) {
        // Only main addresses move this marker, so several contacts in a row can hang under the
        // same one.
        if (treffer[i].nadrid == 0)
            letzteHaupt = int(i);
        else if (letzteHaupt >= 0 && treffer[size_t(letzteHaupt)].nid == treffer[i].nadrid)
            eltern[i] = letzteHaupt;
    }
    return eltern;
}

TrefferOeffnen trefferOeffnen(qint64 nindex, const AdressRechte& rechte) {
    // Ids of 0 or less return before the callback is used. For positive ids it must be set, as
    // calling an empty std::function throws.
    if (nindex <= 0)
        return TrefferOeffnen::Nichts;
    const QString adr = QStringLiteral("ADR");
    if (!rechte(adr, kRechtAdresseOeffnen))
        return TrefferOeffnen::KeinRecht;
    return rechte(adr, kRechtBearbeiten) ? TrefferOeffnen::Bearbeiten : TrefferOeffnen::Lesen;
}

}  // namespace mivo::masters
