/*
 * Helpers shared by the expression tests: they compile and evaluate a formula in one call, turn an
 * ExprError into its message, and print QString and Value readably when a gtest expectation fails.
 */
#pragma once

#include "platform/expr/ExprError.h"
#include "platform/expr/Expression.h"

#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace mivo::expr {
// Has to stand in the namespace of Value, because gtest finds PrintTo by argument-dependent
// lookup.
inline void PrintTo(const Value& v, std::ostream* os) {
    *os << Value::kindName(v.kind()).toStdString() << " " << v.toDisplay().toStdString();
}
}  // namespace mivo::expr

namespace mivo::expr::test {

inline Value eval(const QString& text, const Scope& scope, const CompileOptions& options = {}) {
    return Expression::compile(text, options).evaluate(scope);
}

inline Value eval(const QString& text) {
    Variables none;
    return eval(text, none);
}

// The message of the error the text raises on compile or evaluation; empty when none.
inline QString errorOf(const QString& text, const Scope& scope, const CompileOptions& options = {}) {
    try {
        eval(text, scope, options);
    } catch (const ExprError& e) {
        // Other exception types pass through to the calling test.
        return e.message();
    }
    return {};
}

inline Value date(int y, int m, int d) { return Value(QDate(y, m, d)); }

}  // namespace mivo::expr::test
