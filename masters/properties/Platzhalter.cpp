/*
 * Replaces placeholders in a text template with values from a scope. durchlaufen() does the
 * scanning for both public functions and leaves the replacement to a callback: merging looks the
 * name up, checking returns nothing and keeps only the error. Inserted values are not scanned
 * again, so a value containing "<<" stays as it is.
 */
#include "masters/properties/Platzhalter.h"

#include "platform/expr/Scope.h"
#include "platform/expr/Value.h"

#include <QRegularExpression>

namespace mivo::masters::properties {

namespace {

// A name, optionally qualified by an alias with "." or "->".
const QRegularExpression& nameMuster() {
    // Group 1 is the alias, empty when there is none, and group 2 the name. Letters of any script
    // are allowed, so umlauts work; a leading digit is not.
    static const QRegularExpression re(QStringLiteral(R"(^\s*(?:([\p{L}_][\p{L}\p{N}_]*)\s*(?:\.|->)\s*)?([\p{L}_][\p{L}\p{N}_]*)\s*$)"));
    return re;
}

QString falscherPlatzhalter(const QString& roh) {
    return QStringLiteral("Der Platzhalter \"<<%1>>\" ist kein Feld- oder Variablenname.").arg(roh);
}

template <class Ersetzen>
Mischung durchlaufen(const QString& vorlage, Ersetzen&& ersetzen) {
    Mischung m;
    qsizetype at = 0;
    while (at < vorlage.size()) {
        const qsizetype auf = vorlage.indexOf(QLatin1String("<<"), at);
        const qsizetype zu = auf < 0 ? -1 : vorlage.indexOf(QLatin1String(">>"), auf + 2);
        if (auf < 0 || zu < 0) {
            m.text += vorlage.mid(at);
            break;
        }
        m.text += vorlage.mid(at, auf - at);
        // In "Hallo <<name>>!" auf is 6 and zu is 12, so roh is the 4 characters from 8, "name",
        // and scanning goes on at 14.
        const QString roh = vorlage.mid(auf + 2, zu - auf - 2);
        const QRegularExpressionMatch name = nameMuster().match(roh);
        if (!name.hasMatch()) {
            m.fehler = falscherPlatzhalter(roh);
            return m;
        }
        m.text += ersetzen(name.captured(1), name.captured(2), vorlage.mid(auf, zu + 2 - auf));
        at = zu + 2;
    }
    return m;
}

}  // namespace

Mischung platzhalterMischen(const QString& vorlage, const expr::Scope& felder) {
    Mischung m = durchlaufen(vorlage, [&](const QString& alias, const QString& name, const QString& wieGeschrieben) {
        const int h = felder.resolve(alias, name, false);
        if (h < 0)
            return wieGeschrieben;
        const expr::Value v = felder.value(h);
        return v.isNull() ? QString() : v.toDisplay().trimmed();
    });
    // After an error the text ends before the bad placeholder, so the caller gets the whole
    // template back instead.
    if (!m.ok())
        m.text = vorlage;
    return m;
}

QString platzhalterPruefen(const QString& vorlage) {
    return durchlaufen(vorlage, [](const QString&, const QString&, const QString&) { return QString(); }).fehler;
}

}  // namespace mivo::masters::properties
