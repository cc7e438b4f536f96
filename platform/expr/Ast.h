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
    bool ignoreCase = false;  // comparisons: texts compare without regard to case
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

// The numeric fast form of an expression that only computes with numbers: a flat program
// for a small stack of exact decimals. It gives way to the tree (which then reports errors and
// handles other kinds) as soon as a value is not a plain number.
struct FastOp {
    enum Code : std::uint8_t {
        Const, Var, Add, Sub, Mul, Div, Neg, Eq, Ne, Lt, Le, Gt, Ge, Not, JumpIfFalse, Jump,
        // The same operators with a constant right operand in k.
        AddK, SubK, MulK, DivK, EqK, NeK, LtK, LeK, GtK, GeK,
    };
    Code code = Const;
    int arg = 0;      // slot of Var; target of jumps
    db::Decimal k;    // value of Const
    db::Decimal::Divisor divisor;  // DivK: k prepared for division
};

struct FastProgram {
    static constexpr int kMaxStack = 32;
    static constexpr int kMaxNames = 16;
    std::vector<FastOp> ops;
    bool logical = false;  // the result is a logical value
    bool usable = false;
};

}  // namespace mivo::expr
