/*
 * Gives SQL expressions decimal arithmetic computed by Decimal instead of SQLite's binary floating
 * point. Registration binds one template instantiation per operation to its SQL name; a call then
 * turns both arguments into Decimal, computes, and hands back NULL, an error, an INTEGER or a
 * REAL.
 */
#include "platform/db/SqliteDecimal.h"

#include "platform/db/Decimal.h"
#include "platform/db/DbError.h"

#include <QString>
#include <limits>
#include <optional>
#include <sqlite3.h>

namespace mivo::db {

namespace {

enum class Arith { Add, Sub, Mul, Div };

// The argument as a decimal; false for NULL and for what is no number.
bool decimalArg(sqlite3_value* v, Decimal& out) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        out = Decimal(qint64(sqlite3_value_int64(v)));
        return true;
    case SQLITE_FLOAT: {
        const auto d = Decimal::fromDouble(sqlite3_value_double(v));
        if (d)
            out = *d;
        return d.has_value();
    }
    case SQLITE_TEXT: {
        // The text must be fetched first: this call may convert the value to UTF-8, and only then
        // does sqlite3_value_bytes count the bytes of that form.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const auto d = Decimal::parse(QString::fromUtf8(text, sqlite3_value_bytes(v)));
        if (d)
            out = *d;
        return d.has_value();
    }
    default:
        return false;
    }
}

// The operation is a template argument because SQLite takes a plain function pointer. argv has two
// entries, as registration fixes the argument count at 2.
template <Arith A>
void arith(sqlite3_context* ctx, int, sqlite3_value** argv) {
    Decimal a, b;
    if (!decimalArg(argv[0], a) || !decimalArg(argv[1], b)) {
        sqlite3_result_null(ctx);
        return;
    }
    std::optional<Decimal> r;
    switch (A) {
    case Arith::Add: r = Decimal::add(a, b); break;
    case Arith::Sub: r = Decimal::sub(a, b); break;
    case Arith::Mul: r = Decimal::mul(a, b); break;
    case Arith::Div:
        if (b.isZero()) {
            sqlite3_result_null(ctx);
            return;
        }
        r = Decimal::div(a, b);
        break;
    }
    if (!r) {
        sqlite3_result_error(ctx, "Numerischer Überlauf", -1);
        return;
    }
    // 0.5 + 0.5 leaves as INTEGER 1, 0.1 + 0.2 as REAL 0.3; a whole result that toInt64 cannot
    // give falls through to REAL.
    if (r->isInteger()) {
        if (const auto whole = r->toInt64()) {
            sqlite3_result_int64(ctx, *whole);
            return;
        }
    }
    sqlite3_result_double(ctx, r->toDouble());
}

}  // namespace

void registerSqliteDecimal(sqlite3* db) {
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    struct Entry {
        const char* name;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    const Entry entries[] = {{"mivo_add", &arith<Arith::Add>},
                             {"mivo_sub", &arith<Arith::Sub>},
                             {"mivo_mul", &arith<Arith::Mul>},
                             {"mivo_div", &arith<Arith::Div>}};
    for (const Entry& e : entries)
        if (sqlite3_create_function_v2(db, e.name, 2, flags, nullptr, e.fn, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw DbError(DbErrorKind::Connection,
                          QStringLiteral("Die SQLite-Funktion %1 kann nicht angemeldet werden.").arg(QLatin1String(e.name)));
}

}  // namespace mivo::db
