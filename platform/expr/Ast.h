#pragma once

#include "platform/expr/Value.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace mivo::expr {

struct Function;

enum class Op : std::uint8_t {
    Literal, Name, Element, Call, Iif,
    Neg, Not,
    Add, Sub, Mul, Div, Mod, Pow,
    Eq, ExactEq, Ne, Lt, Le, Gt, Ge, Contains,
    And, Or,
};

// One node of a compiled expression. `slot` indexes the expression's table of names
// (Name and Element nodes); `kind` is the statically known result kind, Null = not known.
struct Node {
    Op op = Op::Literal;
    Kind kind = Kind::Null;
    int pos = 0;
    int slot = -1;
    int depth = 1;  // height of the subtree: evaluation recurses this deep
    Value literal;
    const Function* fn = nullptr;
    std::vector<Node> kids;
};

// A name as written: `m.x` (memvar), `alias.field`, `alias->field` or plain.
struct NameRef {
    QString qualifier;
    QString name;
    bool memvar = false;
    int pos = 0;
};

bool isComparison(Op op);

}  // namespace mivo::expr
