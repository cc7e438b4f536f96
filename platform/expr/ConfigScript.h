#pragma once

#include "platform/expr/Expression.h"
#include "platform/expr/PropertyTarget.h"

#include <QString>
#include <memory>
#include <vector>

namespace mivo::expr {

struct RunResult;

// A per-form configuration script: property assignments on named objects only, one per
// line (`this.caption = "x"`, `thisform.txtname.visible = .F.`, `txtname.enabled = .T.`).
// `this` and `thisform` both name the form the script runs on. Nothing else is accepted,
// so a script cannot call anything.
class ConfigScript {
public:
    // Throws ScriptError (an ExprError naming the line).
    static ConfigScript compile(const QString& text);

    // Applies the assignments in order; the first failing one ends the run (the result
    // names its line and what was wrong). Values may use variables of `scope`.
    RunResult run(PropertyTarget& form, const Scope* scope = nullptr) const;

    struct Assignment {
        int line = 0;
        QStringList path;      // members below the form, then the property
        QString valueText;
        Expression value;
    };

private:
    std::shared_ptr<const std::vector<Assignment>> assignments_;
};

}  // namespace mivo::expr
