/*
 * Splits a text once into literal parts and compiled fields, kept in their original order, and
 * joins them again for each record. A part whose expression is null is a literal, which is how
 * render() and hasFields() tell the two sorts apart.
 */
#include "platform/expr/MergeTemplate.h"

#include "platform/expr/ExprError.h"

namespace mivo::expr {

MergeTemplate MergeTemplate::compile(const QString& text, const CompileOptions& options) {
    MergeTemplate t;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(QLatin1String("<<"), at);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1String(">>"), open + 2);
        if (open < 0 || close < 0) {
            t.parts_.push_back(Part{text.mid(at), Expression(), 0});
            break;
        }
        if (open > at)
            t.parts_.push_back(Part{text.mid(at, open - at), Expression(), 0});
        Part field;
        field.position = int(open) + 3;
        try {
            field.field = Expression::compile(text.mid(open + 2, close - open - 2), options);
        } catch (const ExprError& e) {
            // Moves the error from the field's own count to that of the whole text: in `Nr <<x+>>`
            // the expression starts at 6, so an error at its character 2 is reported at 7. A
            // position below 1 counts as 1.
            throw ExprError(e.message(), field.position - 1 + std::max(1, e.position()));
        }
        t.parts_.push_back(std::move(field));
        at = close + 2;
    }
    return t;
}

QString MergeTemplate::render(const Scope& scope) const {
    QString out;
    for (const Part& p : parts_) {
        if (p.field.isNull()) {
            out += p.literal;
            continue;
        }
        const Value v = p.field.evaluate(scope);
        out += v.isNull() ? QString() : v.toDisplay();
    }
    return out;
}

bool MergeTemplate::hasFields() const {
    for (const Part& p : parts_)
        if (!p.field.isNull())
            return true;
    return false;
}

}  // namespace mivo::expr
