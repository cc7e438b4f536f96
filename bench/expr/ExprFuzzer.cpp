// libFuzzer entry: any input text through compile, evaluation, SQL rendering, statements
// and configuration scripts. Only ExprError may come out; anything else is a finding.
#include "platform/expr/Commands.h"
#include "platform/expr/ConfigScript.h"
#include "platform/expr/ExprError.h"
#include "platform/expr/Expression.h"
#include "platform/expr/MergeTemplate.h"

#include <cstddef>
#include <cstdint>

using namespace mivo;
using namespace mivo::expr;

namespace {

// Runs each input through four separate entry points: expression, statement script, configuration
// script and merge template. Every one of them sits in its own guarded call, which swallows
// ExprError and lets any other exception escape, so a rejection by one parser does not keep the
// next from seeing the text. A single Fixture, built on the first input, supplies the variables,
// options, table and commands to all inputs.
template <class F>
void guarded(F f) {
    try {
        f();
    } catch (const ExprError&) {
    }
}

struct Fixture {
    Fixture() {
        vars.set("n", Value(3));
        vars.set("s", Value("abc"));
        vars.set("d", Value(QDate(2024, 5, 6)));
        vars.set("l", Value(true));
        vars.setArray("MG", {Value(1), Value(2)});
        // Names the same array that vars holds, so a text using MG can be compiled with these
        // options and evaluated with these values.
        options.arrays = {"MG"};
        table.name = "t";
        for (auto [name, type] : {std::pair{"a", db::FieldType::Character}, {"b", db::FieldType::Numeric},
                                  {"c", db::FieldType::Logical}, {"e", db::FieldType::Date}}) {
            db::FieldMeta f;
            f.name = name;
            f.type = type;
            table.fields.push_back(f);
        }
        registry.registerRoutine("ok", [](const CallContext&) { return Value(); });
        registry.setReportHandler([](const ReportRequest&, const CallContext&) {});
    }
    Variables vars;
    CompileOptions options;
    db::TableMeta table;
    CommandRegistry registry;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture fx;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    guarded([&] {
        const Expression e = Expression::compile(text, fx.options);
        guarded([&] { e.evaluate(fx.vars); });
        // Evaluation and each engine's rendering are guarded one by one: an ExprError for SQLite
        // still leaves PostgreSQL to be tried.
        for (db::Engine engine : {db::Engine::SQLite, db::Engine::PostgreSQL}) {
            SqlTarget target;
            target.engine = engine;
            target.table = &fx.table;
            target.variables = &fx.vars;
            guarded([&] { e.toSql(target); });
        }
    });
    guarded([&] {
        // New for every input, so nothing a script leaves here reaches the next one.
        Variables local;
        Script::compile(text, fx.registry, fx.options).run(fx.registry, local, &fx.vars);
    });
    guarded([&] { ConfigScript::compile(text); });
    guarded([&] { MergeTemplate::compile(text, fx.options).render(fx.vars); });
    return 0;
}
