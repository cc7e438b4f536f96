#pragma once

#include "platform/db/ConnectionInfo.h"
#include "platform/db/TableMeta.h"
#include "platform/expr/Ast.h"
#include "platform/expr/Parser.h"
#include "platform/expr/Scope.h"
#include "platform/expr/Value.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

namespace mivo::expr {

// A WHERE fragment with positional '?' parameters for Database::exec().
struct SqlCondition {
    QString sql;
    QVariantList params;
};

// What toSql() renders against: the table whose fields a condition names (with the
// qualifiers accepted for it, such as its cursor alias), and the scope that gives the
// other names their values (bound as parameters).
struct SqlTarget {
    struct Table {
        const db::TableMeta* table = nullptr;
        QStringList aliases;   // accepted qualifiers besides the table's name
        QString columnPrefix;  // e.g. "a." to qualify its columns in a join; empty = bare
    };
    db::Engine engine = db::Engine::SQLite;
    const db::TableMeta* table = nullptr;
    QStringList aliases;             // accepted qualifiers besides the table's name
    const Scope* variables = nullptr;
    QString columnPrefix;            // e.g. "t." to qualify columns; empty = bare
    // Further tables of a join whose fields a condition may name; searched after `table`.
    std::vector<Table> joined;
};

// One compiled expression: parsed once, evaluated many times. Names are bound to a scope
// at the first evaluation against it and re-bound only when that scope's layout changes.
// Copies share the tree. Not for use from several threads at once.
class Expression {
public:
    Expression() = default;
    // Throws ExprError with position and German message.
    static Expression compile(const QString& text, const CompileOptions& options = {});

    bool isNull() const { return !program_; }
    const QString& text() const;
    const std::vector<NameRef>& names() const;

    // Throws ExprError (unknown name, type mismatch, division by zero, ...).
    Value evaluate(const Scope& scope) const;
    // A condition: must give a logical value; .NULL. counts as false.
    bool test(const Scope& scope) const;

    // The same condition as SQL; throws ExprError when a part cannot be rendered.
    SqlCondition toSql(const SqlTarget& target) const;

    // A copy whose names are rewritten in the tree (literals stay as written): `rename`
    // returns the new name, or the old one to keep it.
    Expression withRenamedNames(const std::function<QString(const NameRef&)>& rename) const;

    // The conjunction of compiled conditions, joined as tree nodes (no text is re-parsed);
    // null parts are left out. All null: a null expression.
    static Expression allOf(const std::vector<Expression>& parts);

    struct Program;

private:
    std::shared_ptr<const Program> program_;
    mutable std::vector<int> handles_;
    mutable quint64 boundScope_ = 0;
    mutable quint64 boundGeneration_ = 0;
};

struct Expression::Program {
    QString text;
    Node root;
    std::vector<NameRef> names;
    FastProgram fast;
};

// An argument list as `DO FORM x WITH a, b` takes it, each expression evaluated against the
// scope; an empty text gives none. Throws ExprError (syntax, unknown name, text after the list).
std::vector<Value> evaluateList(const QString& text, const Scope& scope, const CompileOptions& options = {});

// Evaluates one node of a compiled unit (used by the statement layer, which keeps
// several trees over one table of names).
Value evaluateNode(const Node& node, const Scope& scope, const std::vector<int>& handles,
                   const std::vector<NameRef>& names);
std::vector<int> bindNames(const Scope& scope, const std::vector<NameRef>& names);

// Comparison of two values with the xBase rules (non-exact `=` for texts: the left text
// begins with the right one, trailing blanks ignored). Result .NULL. when one is .NULL.;
// throws ExprError at `position` when the kinds cannot be compared.
Value compareValues(Op op, const Value& a, const Value& b, int position = 0, bool ignoreCase = false);

}  // namespace mivo::expr
