/*
 * Supplies the steps behind the long-text editor: resolving the edited field, combining and
 * trimming texts, and loading or keeping a text module. `textQuelle` yields the cursor and field
 * name that `aufFeldbreite` takes. `bausteinVormerken` leaves a new module pending in the
 * `kBausteinAlias` cursor, and `bausteinOffen` looks at that same cursor.
 */
#include "masters/properties/Textbearbeitung.h"

#include "frame/data/RecordAccess.h"
#include "masters/properties/Textbausteine.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"

#include <QRegularExpression>

namespace mivo::masters::properties {

namespace X = mivo::fields::texte;

namespace {
QString n(const char* s) { return QString::fromUtf8(s); }
}  // namespace

// Splits at the first dot: "Kunden.Name" gives the cursor `Kunden` and the field `name`. No dot, a
// leading dot, an alias that is not open or an unknown field gives no source.
std::optional<TextQuelle> textQuelle(db::DataSession& session, const QString& csource) {
    const qsizetype punkt = csource.indexOf(QLatin1Char('.'));
    if (punkt <= 0)
        return std::nullopt;
    db::Cursor* c = session.cursor(csource.left(punkt).trimmed());
    const QString feld = csource.mid(punkt + 1).trimmed().toLower();
    if (!c || c->fieldIndex(feld) < 0)
        return std::nullopt;
    return TextQuelle{c, feld};
}

// Only the existing text is trimmed: " a " and "b" become "a", a carriage return and "b".
QString bausteinAnfuegen(const QString& aktuell, const QString& block, bool anhaengen) {
    return anhaengen ? aktuell.trimmed() + QLatin1Char('\r') + block : block;
}

// An unknown field, another type or a width of 0 leaves the text uncut.
QString aufFeldbreite(const db::Cursor& cursor, const QString& feld, const QString& text) {
    const int f = cursor.fieldIndex(feld);
    if (f < 0)
        return text;
    const db::FieldMeta& meta = cursor.fields()[std::size_t(f)];
    return meta.type == db::FieldType::Character && meta.width > 0 ? text.left(meta.width) : text;
}

// The line ends at the first CR or LF of either kind. A text that starts with a line break gives
// an empty proposal.
QString namensvorschlag(const QString& text) {
    QString erste = text;
    const qsizetype ende = erste.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (ende >= 0)
        erste = erste.left(ende);
    return erste.trimmed().left(50);
}

// Language 0 makes `bausteinRohtext` skip the translations and read the block's own text.
Mischung bausteinLaden(db::DataSession& session, qint64 txtid, const expr::Scope& felder) {
    return platzhalterMischen(bausteinRohtext(session.database(), txtid, 0), felder);
}

qint64 bausteinVormerken(db::DataSession& session, const QString& text, const QString& name) {
    const QString alias = n(kBausteinAlias);
    // A cursor already open under the alias is reused, whoever opened it in this session.
    if (!session.isOpen(alias))
        session.openTable(n(X::kTable), alias, db::OpenSpec::none());
    const qint64 id = frame::neuer_datensatz(session, alias, n(X::txt_nid));
    db::Cursor* c = session.cursor(alias);
    c->setValue(n(X::txt_ntyp), db::Value(kTextbausteinArt));
    c->setValue(n(X::txt_mtxt), db::Value::memo(text));
    c->setValue(n(X::txt_cbez), db::Value(name.left(50)));
    return id;
}

bool bausteinOffen(db::DataSession& session) {
    db::Cursor* c = session.cursor(n(kBausteinAlias));
    return c && c->hasPendingChanges();
}

}  // namespace mivo::masters::properties
