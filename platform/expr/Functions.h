#pragma once

#include "platform/expr/Value.h"

#include <QHash>
#include <QString>
#include <deque>
#include <functional>
#include <optional>

namespace mivo::expr {

// A function the language may call. Implementations get their evaluated arguments and
// throw ExprError (without position) on bad arguments; the caller adds the position.
struct Function {
    using Impl = std::function<Value(const Value* args, int count)>;
    QString name;       // upper case
    int minArgs = 0;
    int maxArgs = 0;    // -1 = any number
    Kind result = Kind::Null;  // statically known result kind; Null = depends on arguments
    Impl impl;
};

// The whitelist of callable functions. builtins() holds the xBase functions; a subsystem
// that needs more (for example USED()) copies it and adds its own.
class FunctionLibrary {
public:
    static const FunctionLibrary& builtins();
    // Only the named built-ins, for texts that may use no more (area formulas: IIF, ROUND,
    // CEILING, FLOOR, BETWEEN, PI).
    static FunctionLibrary only(const QStringList& names);

    FunctionLibrary() = default;
    FunctionLibrary(const FunctionLibrary& other) : functions_(other.functions_) { reindex(); }
    FunctionLibrary& operator=(const FunctionLibrary& other) {
        functions_ = other.functions_;
        reindex();
        return *this;
    }

    void add(Function f);
    const Function* find(const QString& name) const;
    QStringList names() const;

private:
    void reindex() {
        index_.clear();
        for (const Function& f : functions_)
            index_.insert(f.name, &f);
    }
    std::deque<Function> functions_;  // stable addresses: compiled trees point into it
    QHash<QString, const Function*> index_;
};

// Helpers the functions share with the operators and the command layer.
namespace fn {
// Half away from zero at `decimals` (negative: tens, hundreds, ...); nullopt on overflow.
std::optional<db::Decimal> roundHalfAway(const db::Decimal& n, int decimals);
// STR(n, len, dec) with xBase overflow (asterisks) and rounding.
QString str(const db::Decimal& n, int len, int dec);
// VAL(): leading number of the text, exact; accepts "1.234,5" (German) and "1234.5".
db::Decimal val(const QString& s);
// TRANSFORM with a numeric picture such as "#,###.# mm"; German marks. The minus sign
// stands right before the first digit.
QString transformNumber(const db::Decimal& n, const QString& picture);
QString transform(const Value& v, const QString& picture);
Value ctod(const QString& s);
constexpr int kMaxText = 16 * 1024 * 1024;
void checkTextLength(qint64 length);
}  // namespace fn

}  // namespace mivo::expr
