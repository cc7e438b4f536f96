/*
 * Computes a line's area in m² from its dimensions in mm, from a manual value or from a
 * component's formulas. flaecheBerechnen sets the base value and then lets flaechenformel replace
 * it for each formula that is not blank.
 */
#include "articles/bom/Flaeche.h"

#include "articles/Rechnen.h"
#include "platform/expr/ExprError.h"
#include "platform/expr/Expression.h"

namespace mivo::articles::bom {

using namespace rechnen;

namespace {
const Decimal& tausendstel() {
    static const Decimal v = *Decimal::parse(u"0.001");
    return v;
}
}  // namespace

std::optional<Decimal> flaechenformel(const QString& formel, const Decimal& hoch, const Decimal& breit, const Decimal& du,
                                      const Decimal& dick) {
    // Lengths and widths are scaled to metres, D and S are not: a length of 2000 gives L = H = 2,
    // while a thickness of 5 stays S = 5.
    expr::Variables vars;
    vars.set(QStringLiteral("L"), expr::Value(mul(hoch, tausendstel())));
    vars.set(QStringLiteral("H"), expr::Value(mul(hoch, tausendstel())));
    vars.set(QStringLiteral("B"), expr::Value(mul(breit, tausendstel())));
    vars.set(QStringLiteral("D"), expr::Value(du));
    vars.set(QStringLiteral("S"), expr::Value(dick));
    try {
        const expr::Value v = expr::Expression::compile(formel).evaluate(vars);
        if (v.isNumber())
            return v.asDecimal();
    } catch (const expr::ExprError&) {
    } catch (const std::overflow_error&) {
    }
    return std::nullopt;
}

Flaeche flaecheBerechnen(const FlaechenEingabe& e) {
    Flaeche f;
    f.wert = e.lqm ? e.nqm : runden(mul(mul(e.breit, tausendstel()), mul(e.hoch, tausendstel())), 3);
    if (!e.formelnAnwenden)
        return f;
    for (const QString& formel : {e.formel1, e.formel2}) {
        if (formel.trimmed().isEmpty())
            continue;
        const auto v = flaechenformel(formel.trimmed(), e.hoch, e.breit, e.du, e.dick);
        f.wert = v.value_or(Decimal());
        // The flag stays set once a formula has failed: if the first fails and the second yields
        // 2.5, the result is 2.5 with fehler true.
        f.fehler = f.fehler || !v;
    }
    return f;
}

}  // namespace mivo::articles::bom
