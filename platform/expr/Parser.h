#pragma once

#include "platform/expr/Ast.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace mivo::expr {

class FunctionLibrary;

struct CompileOptions {
    const FunctionLibrary* functions = nullptr;  // null = the built-in library
    QStringList arrays;  // names that `name(n)` addresses as arrays, e.g. "MG"
    // Text comparisons (=, ==, #, <, ...) without regard to case, as list filters compare;
    // `$` and the functions stay case-sensitive.
    bool ignoreCase = false;
};

// Parses expressions of the xBase syntax into Node trees. Names go into `names` (shared by
// all expressions of one compiled unit).
class Parser {
public:
    static constexpr int kMaxLength = 100000;
    static constexpr int kMaxDepth = 200;
    static constexpr int kMaxNodes = 20000;
    static constexpr int kMaxTreeDepth = 500;

    Parser(const QString& text, const CompileOptions& options, std::vector<NameRef>& names);

    // The whole text as one expression.
    Node parseAll();
    // One expression starting at `from` (0-based); returns where it stopped (0-based) in
    // `end`. Used by statements: `DO x WITH a, b`, `REPORT FORM x FOR c TO ...`.
    Node parsePrefix(int from, int* end);
    // A comma-separated list of expressions from `from`.
    std::vector<Node> parseList(int from, int* end);

private:
    class Impl;
    const QString& text_;
    const CompileOptions& options_;
    std::vector<NameRef>& names_;
};

}  // namespace mivo::expr
