#pragma once

#include <QString>

namespace mivo::expr {
class Scope;
}

namespace mivo::masters::properties {

// A text block's merge: every `<<name>>` (a field, `alias.field`, or a variable the scope
// knows) is replaced by its value as text; nothing else of the text is evaluated. A name the
// scope does not know stays as written, and so does a `<<` without its `>>`.
struct Mischung {
    QString text;
    QString fehler;  // German, naming the placeholder; empty when merged
    bool ok() const { return fehler.isEmpty(); }
};

Mischung platzhalterMischen(const QString& vorlage, const expr::Scope& felder);
// Only the syntax: the German message naming the first placeholder that is no name, or empty.
QString platzhalterPruefen(const QString& vorlage);

}  // namespace mivo::masters::properties
