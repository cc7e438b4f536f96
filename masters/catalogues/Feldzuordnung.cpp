/*
 * Resolves the sources of field mappings and supplies the column and field lists to choose them
 * from. A source is tried as a column of the row first and as a constant second. View columns come
 * from the registered reader if it knows the view, otherwise from the database.
 */
#include "masters/catalogues/Feldzuordnung.h"

#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/TableMeta.h"
#include "platform/hooks/HookCatalog.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include "platform/db/Decimal.h"

#include <QRegularExpression>

namespace mivo::masters::catalogues {

std::optional<db::Value> feldzuordnungKonstante(const QString& quelle) {
    const QString q = quelle.trimmed();
    // The length check keeps a single quote character from counting as both opening and closing
    // quote.
    if (q.size() >= 2) {
        const QChar a = q.front();
        if ((a == u'\'' || a == u'"') && q.back() == a) {
            const QString innen = q.mid(1, q.size() - 2);
            // The other kind of quote may stand inside; the enclosing kind may not, so 'a'b' is no
            // constant.
            if (!innen.contains(a))
                return db::Value(innen);
        }
    }
    if (q.compare(QStringLiteral(".T."), Qt::CaseInsensitive) == 0)
        return db::Value(true);
    if (q.compare(QStringLiteral(".F."), Qt::CaseInsensitive) == 0)
        return db::Value(false);
    // Accepts 5, -1.25, 5. and .5, but not 1,5 or 1e3.
    static const QRegularExpression zahl(QStringLiteral("^[-+]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (zahl.match(q).hasMatch())
        if (const std::optional<db::Decimal> d = db::Decimal::parse(q))
            return db::Value(*d);
    return std::nullopt;
}

std::optional<db::Value> feldzuordnungWert(const QString& quelle, const db::Cursor& zeile) {
    const QString name = quelle.trimmed();
    // The lower-case name goes first, then the spelling as given. A column that exists wins over a
    // constant of the same text.
    if (!name.isEmpty() && zeile.hasField(name.toLower()))
        return zeile.value(name.toLower());
    if (!name.isEmpty() && zeile.hasField(name))
        return zeile.value(name);
    return feldzuordnungKonstante(name);
}

namespace {
Aussenansichtspalten& aussenansicht() {
    static Aussenansichtspalten leser;
    return leser;
}
const hooks::Declaration kHooks("masters::catalogues", {{"aussenansichtspalten", [] { return static_cast<bool>(aussenansicht()); }}});
}  // namespace

void setAussenansichtspalten(Aussenansichtspalten leser) { aussenansicht() = std::move(leser); }

QStringList ansichtSpalten(db::Database& db, const QString& view) {
    if (aussenansicht())
        if (std::optional<QStringList> spalten = aussenansicht()(db, view.trimmed()))
            return *spalten;
    // The name is quoted as an identifier, so no text of it reaches the statement as SQL.
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(db::Database::quote(view.trimmed())));
    QStringList spalten;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        spalten << r.fieldName(i);
    return spalten;
}

std::vector<Zielfeld> zielfelder(const db::TableMeta& table) {
    std::vector<Zielfeld> out;
    for (std::size_t i = 0; i < table.fields.size(); ++i) {
        const db::FieldMeta& f = table.fields[i];
        // Without a named key field, the first field is taken as the id and left out.
        if (table.keyField.isEmpty() ? i == 0 : f.name == table.keyField)
            continue;
        // Caption Ort and name ort give "Ort (ort)"; without a caption the bare name is shown.
        out.push_back({f.caption.isEmpty() ? f.name : f.caption + QStringLiteral(" (") + f.name + QLatin1Char(')'), f.name});
    }
    return out;
}

}  // namespace mivo::masters::catalogues
