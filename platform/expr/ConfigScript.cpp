/*
 * Compiles a text of property assignments into a list of paths and value expressions, then applies
 * that list in order to a tree of property targets. Compiling throws ScriptError at the first bad
 * line, whereas running reports a failure in its RunResult, so a text that does not compile
 * changes no property.
 */
#include "platform/expr/ConfigScript.h"

#include "platform/expr/Commands.h"
#include "platform/expr/ExprError.h"

#include <QRegularExpression>

namespace mivo::expr {

ConfigScript ConfigScript::compile(const QString& text) {
    auto list = std::make_shared<std::vector<Assignment>>();
    // The (?!=) rejects a doubled sign, so `a == 1` is no assignment, while `a = b = 1` splits at
    // the first sign and assigns the comparison `b = 1`.
    static const QRegularExpression line(QStringLiteral(
        "^\\s*([A-Za-z_][\\w]*(?:\\.[A-Za-z_][\\w]*)*)\\s*=(?!=)(.*)$"));
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (int i = 0; i < lines.size(); ++i) {
        const QString t = lines[i].trimmed();
        if (t.isEmpty() || t.startsWith(u'*') || t.startsWith(QLatin1String("&&")))
            continue;
        const QRegularExpressionMatch m = line.match(t);
        if (!m.hasMatch())
            throw ScriptError(i + 1, QStringLiteral("nur Zuweisungen an Eigenschaften sind erlaubt: %1").arg(t.left(60)));
        Assignment a;
        a.line = i + 1;
        a.path = m.captured(1).split(u'.');
        if (a.path.front().compare(QLatin1String("this"), Qt::CaseInsensitive) == 0
            || a.path.front().compare(QLatin1String("thisform"), Qt::CaseInsensitive) == 0)
            a.path.removeFirst();
        // Reached by `this = 1`, where dropping the prefix leaves no path; run needs at least one
        // entry for its back().
        if (a.path.isEmpty())
            throw ScriptError(i + 1, QStringLiteral("Eigenschaft fehlt"));
        a.valueText = m.captured(2).trimmed();
        try {
            a.value = Expression::compile(a.valueText);
        } catch (const ExprError& e) {
            throw ScriptError(i + 1, e.text());
        }
        list->push_back(std::move(a));
    }
    ConfigScript s;
    s.assignments_ = std::move(list);
    return s;
}

RunResult ConfigScript::run(PropertyTarget& form, const Scope* scope) const {
    RunResult r;
    if (!assignments_)
        return r;
    Variables none;
    for (const Assignment& a : *assignments_) {
        r.line = a.line;
        PropertyTarget* target = &form;
        // Walks every entry but the last, which is the property; a path of one entry stays on the
        // form itself.
        for (int i = 0; i + 1 < a.path.size(); ++i) {
            target = target->child(a.path[i]);
            if (!target) {
                r.ok = false;
                r.message = QStringLiteral("Objekt '%1' nicht gefunden").arg(a.path.mid(0, i + 1).join(u'.'));
                return r;
            }
        }
        Value v;
        try {
            v = a.value.evaluate(scope ? *scope : none);
        } catch (const ExprError& e) {
            r.ok = false;
            r.message = e.text();
            return r;
        }
        // Assignments made before a failure stay in place; nothing is rolled back.
        if (!target->setProperty(a.path.back(), v)) {
            r.ok = false;
            r.message = QStringLiteral("Eigenschaft '%1' nicht gefunden oder Wert ungültig").arg(a.path.join(u'.'));
            return r;
        }
    }
    return r;
}

}  // namespace mivo::expr
