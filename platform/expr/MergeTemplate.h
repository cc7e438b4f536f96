#pragma once

#include "platform/expr/Expression.h"

#include <QString>
#include <vector>

namespace mivo::expr {

// A text with merge fields: every `<<expr>>` is replaced by the text of its value
// (numbers without needless decimals, dates dd.mm.yyyy, .T./.F.). A `<<` without its `>>`
// stays as written. Compiled once, rendered per record.
class MergeTemplate {
public:
    // Throws ExprError for a field that does not compile (position within the whole text).
    static MergeTemplate compile(const QString& text, const CompileOptions& options = {});
    // Throws ExprError when a field cannot be evaluated.
    QString render(const Scope& scope) const;
    bool hasFields() const;

private:
    struct Part {
        QString literal;
        Expression field;  // null for literal parts
        int position = 0;  // 1-based start of the field's expression
    };
    std::vector<Part> parts_;
};

}  // namespace mivo::expr
