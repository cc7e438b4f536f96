/*
 * Loads the dunning texts by level and supplies the two steps that turn them into letter text:
 * choosing a title and filling the placeholders. lesen() merges the rows of both text kinds into
 * one entry per level, and stufe() hands out a copy of it. titel() and platzhalterFuellen() use no
 * stored state; the filling gets its values from the caller's function.
 */
#include "sales/receivables/Mahntexte.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "platform/expr/ExprError.h"
#include "platform/expr/Expression.h"
#include "schema/Fields.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace mivo::sales::mahnung {

namespace T = mivo::fields::texte;

namespace {
constexpr int kVortext = 4;
constexpr int kNachtext = 5;
}  // namespace

Mahntexte Mahntexte::lesen(db::Database& database) {
    // The text master keeps one text per kind and level; should two be stored, the first by id counts.
    static const QString sql = db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} IN (?, ?) AND \"row_deleted\" = %1"
                                           u" ORDER BY {} DESC",
                                           T::txt_ntyp, T::txt_ntyp2, T::txt_cbez, T::txt_mtxt, T::txt_nmahngeb, T::txt_nmahnvz,
                                           T::kTable, T::txt_ntyp, T::txt_nid);
    Mahntexte t;
    database.read(sql.arg(database.falseLiteral()), {kVortext, kNachtext}, [&](QSqlQuery& q) {
        while (q.next()) {
            // The rows come with the highest id first and later ones overwrite, so the lowest id
            // wins. Both kinds share the entry of their level and set different fields, so it does
            // not matter which of them arrives first.
            Mahntext& m = t.texte_[q.value(1).toInt()];
            if (q.value(0).toInt() == kVortext) {
                m.titel = q.value(2).toString().trimmed();
                m.vortext = q.value(3).toString();
                m.gebuehr = db::storedDecimal(q.value(4));
                m.zins = db::storedDecimal(q.value(5));
            } else {
                m.nachtext = q.value(3).toString();
            }
        }
    });
    return t;
}

// A level without texts gives an empty entry rather than an error; titel() then supplies the
// wording.
Mahntext Mahntexte::stufe(int stufe) const {
    const auto it = texte_.find(stufe);
    return it == texte_.end() ? Mahntext{} : it->second;
}

QString titel(const QString& textTitel, bool gemischt, int stufe) {
    const QString t = textTitel.trimmed();
    if (!t.isEmpty())
        return t;
    // The mixed case is tested before the level, so a mixed letter never shows a number such as
    // "2.Mahnung" by default.
    if (gemischt)
        return QStringLiteral("Mahnung");
    return stufe == 0 ? QStringLiteral("Zahlungserinnerung") : QString::number(stufe) + QStringLiteral(".Mahnung");
}

// Scans once from left to right and copies the text between the placeholders as it is. Inserted
// values are not scanned again, so a "<<" inside a value stays plain text. For example "Rest
// <<offen>> EUR" with the value 95,20 becomes "Rest 95,20 EUR".
std::optional<QString> platzhalterFuellen(const QString& text, const Platzhalterwert& wert, QString* fehler) {
    static const QRegularExpression name(QStringLiteral("^[\\p{L}_][\\p{L}\\p{N}_]*$"));
    QString out;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(QLatin1String("<<"), at);
        // The search starts behind the opening marks, so "<<>>" is found as a placeholder with
        // empty content.
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1String(">>"), open + 2);
        if (open < 0 || close < 0) {
            out += text.mid(at);
            break;
        }
        out += text.mid(at, open - at);
        const QString inhalt = text.mid(open + 2, close - open - 2).trimmed();
        const QString geschrieben = text.mid(open, close + 2 - open);
        if (name.match(inhalt).hasMatch()) {
            const std::optional<QString> w = wert(inhalt);
            out += w ? *w : geschrieben;
        } else {
            // Only names are filled; a field the expression language cannot read is a typing error.
            try {
                // The content is only compiled to check it and is not evaluated; what compiles
                // without being a plain name stays in the text as written.
                expr::Expression::compile(inhalt);
                out += geschrieben;
            } catch (const expr::ExprError& e) {
                // The caller may pass no error target. The reported place counts from 1, so a
                // placeholder at the very start is at 1.
                if (fehler)
                    *fehler = QStringLiteral("Der Platzhalter %1 an Stelle %2 ist fehlerhaft: %3")
                                  .arg(geschrieben)
                                  .arg(open + 1)
                                  .arg(e.message());
                return std::nullopt;
            }
        }
        at = close + 2;
    }
    return out;
}

}  // namespace mivo::sales::mahnung
