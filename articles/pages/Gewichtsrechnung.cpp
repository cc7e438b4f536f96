/*
 * Evaluates a weight formula over the dimensions and picks the specific weight to start with.
 */
#include "articles/pages/Gewichtsrechnung.h"

#include "articles/Rechnen.h"
#include "platform/expr/Expression.h"
#include "platform/expr/Scope.h"

namespace mivo::articles::pages {

std::optional<db::Decimal> gewichtAusForm(const QString& formel, const GewichtsMasse& m, const db::Decimal& spez) {
    if (formel.trimmed().isEmpty())
        return std::nullopt;
    try {
        expr::Variables v;
        // A formula reaches the dimensions only under these five names; renaming one breaks
        // formulas that use it.
        v.set(QStringLiteral("nhoch"), expr::Value(m.hoch));
        v.set(QStringLiteral("nbreit"), expr::Value(m.breit));
        v.set(QStringLiteral("ntief"), expr::Value(m.tief));
        v.set(QStringLiteral("ndu"), expr::Value(m.du));
        v.set(QStringLiteral("ndick"), expr::Value(m.dick));
        const expr::Expression e = expr::Expression::compile(formel);
        // An empty expression, a result that isn't a number and a thrown std::exception all end as
        // nullopt, so a bad formula doesn't reach the caller as an error.
        if (e.isNull())
            return std::nullopt;
        const expr::Value r = e.evaluate(v);
        if (!r.isNumber())
            return std::nullopt;
        return rechnen::runden(rechnen::mul(r.asDecimal(), spez), 2);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

db::Decimal startGewicht(const db::Decimal& gegeben, const std::optional<db::Decimal>& werkstoff) {
    // With 0 given and no grade value, the result is 0.
    if (!gegeben.isZero() || !werkstoff)
        return gegeben;
    return *werkstoff;
}

}  // namespace mivo::articles::pages
