/*
 * Turns a list of field comparisons into one expression, compiles it and renders it for the
 * session's database engine. Each condition passes in turn through the field check, the conversion
 * of its value and the choice of operator, and is then joined to the others with AND. Field names
 * enter the expression text only if the table metadata knows them, while values travel separately
 * in `werte`. An unknown field or operator ends the call by exception, so no partial condition is
 * returned.
 */
#include "exchange/statistics/UmsatzBedingungen.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/expr/Scope.h"
#include "schema/Fields.h"

namespace mivo::exchange::statistics {

namespace F = mivo::fields;

namespace {

// A null becomes an empty expression value, and a DateTime loses its time of day. Types not listed
// go through toDecimal.
expr::Value alsAusdruck(const db::Value& v) {
    using T = db::FieldType;
    if (v.isNull())
        return {};
    switch (v.type()) {
    case T::Logical: return expr::Value(v.toBool());
    case T::Date: return expr::Value(v.toDate());
    case T::DateTime: return expr::Value(v.toDate());
    case T::Character:
    case T::Memo: return expr::Value(v.toString());
    default: return expr::Value(v.toDecimal());
    }
}

[[noreturn]] void ablehnen(const QString& text) { throw db::DbError(db::DbErrorKind::Other, text); }

}  // namespace

expr::SqlCondition bedingungenSql(db::DataSession& session, const std::vector<sales::umsatz::Bedingung>& bedingungen) {
    if (bedingungen.empty())
        return {};
    const db::TableMeta& beleg = session.tableMeta(QString::fromLatin1(F::auftrag::kTable));
    const db::TableMeta& adresse = session.tableMeta(QString::fromLatin1(F::adresse::kTable));
    auto feldPruefen = [&](const QString& feld) {
        const QString name = feld.trimmed().toLower();
        if (name.isEmpty() || (!beleg.field(name) && !adresse.field(name)))
            ablehnen(QStringLiteral("Unbekanntes Feld in der Umsatzabfrage: %1").arg(feld));
        return name;
    };
    expr::Variables werte;
    QStringList teile;
    int nr = 0;
    for (const sales::umsatz::Bedingung& b : bedingungen) {
        const QString links = feldPruefen(b.feld);
        QString rechts;
        bool text = false;
        if (!b.gegenFeld.isEmpty()) {
            rechts = feldPruefen(b.gegenFeld);
            // The left field alone decides whether the comparison is textual; if both tables have
            // a field of that name, the document's type counts.
            const db::FieldMeta* f = beleg.field(links) ? beleg.field(links) : adresse.field(links);
            text = f->type == db::FieldType::Character || f->type == db::FieldType::Memo;
        } else {
            // Counts value conditions only, so a field-to-field condition between two of them
            // still leaves uwert1 and uwert2.
            rechts = QStringLiteral("uwert%1").arg(++nr);
            const expr::Value v = alsAusdruck(b.wert);
            text = v.kind() == expr::Kind::Text;
            werte.set(rechts, v);
        }
        const QString op = b.vergleich.trimmed();
        // Texts are compared whole: the language's "=" on texts would take a prefix.
        if (op == u"=" || op == u"==")
            teile << QStringLiteral("%1 %2 %3").arg(links, text ? QStringLiteral("==") : QStringLiteral("="), rechts);
        else if (op == u"<>" || op == u"#" || op == u"!=")
            teile << (text ? QStringLiteral("!(%1 == %2)").arg(links, rechts) : QStringLiteral("%1 <> %2").arg(links, rechts));
        else if (op == u"<" || op == u"<=" || op == u">" || op == u">=")
            teile << QStringLiteral("%1 %2 %3").arg(links, op, rechts);
        else
            ablehnen(QStringLiteral("Unbekannter Vergleich in der Umsatzabfrage: %1").arg(b.vergleich));
    }
    // The number 11 under "=" and a text under "<>" give (x = uwert1) AND (!(y == uwert2)).
    const expr::Expression e = expr::Expression::compile(QStringLiteral("(") + teile.join(QStringLiteral(") AND (")) + QStringLiteral(")"));
    expr::SqlTarget target;
    target.engine = session.database().engine();
    target.table = &beleg;
    target.columnPrefix = QStringLiteral("a.");
    target.joined.push_back({&adresse, {}, QStringLiteral("c.")});
    // Only the address is handed over, so `werte` has to live until toSql returns.
    target.variables = &werte;
    return e.toSql(target);
}

}  // namespace mivo::exchange::statistics
