#pragma once

#include <QString>

namespace mivo::sales::leasing {

// A save refused inside its transaction: the German text, and the engine's detail when a commit
// failed. Thrown to roll the transaction back; told once it is.
struct Abgelehnt {
    QString text;
    QString detail;
};

// The stop message of a refusal, with its detail below when there is one.
void ablehnungMelden(const Abgelehnt& a, const QString& titel);

}  // namespace mivo::sales::leasing
