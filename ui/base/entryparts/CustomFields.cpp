/*
 * Reads the folders, definitions and values of custom fields and holds one owner's values between
 * the editors and the form's buffer. load() copies the cursor's rows into values_ on the first
 * value() or setValue(); setValue() changes only values_, and speichern() carries them into the
 * session's cursor. clear() forgets values_, so the next access reads the cursor again, with what
 * speichern() has put there. definitions() and folders() query the database on each call and keep
 * nothing.
 */
#include "ui/base/entryparts/CustomFields.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextMatch.h"
#include "schema/Fields.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace mivo::ui {

namespace KF = mivo::fields::kdfelder;
namespace FE = mivo::fields::felder;
namespace K2 = mivo::fields::kdzusatz2;
namespace A = mivo::fields::katzuordnung;
namespace K = mivo::fields::kategorien;

namespace {
QString live(db::Database& db) { return QStringLiteral("\"row_deleted\" = ") + db.falseLiteral(); }
QString alias() { return QString::fromLatin1(KF::kTable); }
}  // namespace

// Reads one text as number, date and logical value, whatever the field's kind. The readings are
// independent: "12,5 kg" gives the number 12.5, an invalid date and true.
TypedValue typedCopies(const QString& text) {
    TypedValue v;
    const QString t = text.trimmed();
    QString number = t;
    // With a comma, the points are thousands marks: "1.234,50" becomes "1234.50". Without one, a
    // point is the decimal point: "1.234" stays 1.234.
    if (number.contains(QLatin1Char(','))) {
        number.remove(QLatin1Char('.'));
        number.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    static const QRegularExpression leadingNumber(QStringLiteral("^[-+]?\\d*\\.?\\d+"));
    const QRegularExpressionMatch m = leadingNumber.match(number);
    if (m.hasMatch())
        v.number = m.captured().toDouble();
    v.date = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!v.date.isValid())
        v.date = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
    // False only for a text that starts with F or .F., in upper or lower case. Any other text, the
    // empty one too, counts as true, so empty texts have to be sorted out before.
    v.logical = !(t.startsWith(QLatin1Char('F'), Qt::CaseInsensitive) || t.startsWith(QStringLiteral(".F."), Qt::CaseInsensitive));
    return v;
}

// Another owner field leaves valid_ false: load() then reads nothing and speichern() returns
// false.
CustomFields::CustomFields(db::DataSession& session, int type, const QString& ownerField, qint64 ownerId,
                           RightsCheck rights)
    : session_(session), type_(type), ownerField_(ownerField.toLower()), ownerId_(ownerId), rights_(std::move(rights)) {
    // The owner column becomes part of program SQL: only the three owner fields are taken.
    valid_ = ownerField_ == QLatin1String(KF::kdf_nadrid) || ownerField_ == QLatin1String(KF::kdf_nartid) ||
             ownerField_ == QLatin1String(KF::kdf_nadtid) || ownerField_ == QLatin1String(KF::kdf_naufid);
}

std::vector<FolderNode> CustomFields::folders(const QString& rootKey) const {
    db::Database& db = session_.database();
    std::vector<FolderNode> all;
    QSqlQuery q = db.exec(db::sqlText(QStringLiteral("SELECT {}, {}, {}, {} FROM {} WHERE %1 ORDER BY {}, {}, {}").arg(live(db)),
                                      K::kat_nid, K::kat_ckey, K::kat_cparent, K::kat_ctext, K::kTable, K::kat_npos,
                                      K::kat_ctext, K::kat_nid));
    while (q.next()) {
        FolderNode n;
        n.id = q.value(0).toLongLong();
        n.key = db::rightTrimmed(q.value(1).toString());
        n.parentKey = db::rightTrimmed(q.value(2).toString());
        n.text = db::rightTrimmed(q.value(3).toString());
        all.push_back(n);
    }
    // Points into `all`, which must not grow or be reordered from here on.
    QHash<QString, const FolderNode*> byKey;
    for (const FolderNode& n : all)
        byKey.insert(n.key, &n);
    // Shown: every folder on the way up to the root is visible.
    auto shown = [&](const FolderNode& n) {
        const FolderNode* at = &n;
        // The limit ends the walk when folders are each other's parents; such folders, and ones
        // whose chain does not reach the root, are not shown. The root's own right is not asked.
        for (int depth = 0; depth < 64; ++depth) {
            if (!rights_(at->key, kRightSee))
                return false;
            if (at->parentKey == rootKey)
                return true;
            at = byKey.value(at->parentKey);
            if (!at)
                return false;
        }
        return false;
    };
    std::vector<FolderNode> out;
    // A folder with an empty parent key would otherwise count as lying below an empty root.
    if (rootKey.isEmpty())
        return out;
    for (const FolderNode& n : all)
        if (shown(n))
            out.push_back(n);
    return out;
}

std::vector<CustomFieldDef> CustomFields::definitions(qint64 folderId) const {
    db::Database& db = session_.database();
    QVariantList params{type_};
    QString sql = db::sqlText(QStringLiteral("SELECT {}, {}, {} FROM {} WHERE {} = ? AND %1").arg(live(db)),
                              FE::fel_nid, FE::fel_cbez, FE::fel_nart, FE::kTable, FE::fel_ntype);
    if (folderId > 0) {
        sql += db::sqlText(QStringLiteral(" AND {} IN (SELECT {} FROM {} WHERE {} = ? AND %1)").arg(live(db)),
                           FE::fel_nid, A::akt_nzuord, A::kTable, A::akt_nkatid);
        params << folderId;
    }
    sql += db::sqlText(u" ORDER BY {}, {}", FE::fel_cbez, FE::fel_nid);
    std::vector<CustomFieldDef> defs;
    QSqlQuery q = db.exec(sql, params);
    while (q.next()) {
        CustomFieldDef d;
        d.id = q.value(0).toLongLong();
        d.caption = db::rightTrimmed(q.value(1).toString());
        const int kind = q.value(2).toInt();
        // A kind outside 1 to 5 is treated as plain text.
        d.kind = kind >= 1 && kind <= 5 ? FieldKind(kind) : FieldKind::Text;
        defs.push_back(d);
    }
    for (CustomFieldDef& d : defs) {
        if (d.kind != FieldKind::Choice)
            continue;
        // A definition's choices are found under its negated id: definition 17 looks for -17. Of
        // several rows the one with the lowest kd2_nid counts.
        QSqlQuery c = db.exec(db::sqlText(QStringLiteral("SELECT {}, {} FROM {} WHERE {} = ? AND {} = %1 AND %2 ORDER BY {}")
                                              .arg(db.falseLiteral(), live(db)),
                                          K2::kd2_mauswahl, K2::kd2_lauswahl, K2::kTable, K2::kd2_nfeld, K2::kd2_lfeld,
                                          K2::kd2_nid),
                              {-d.id});
        // The blank first choice lets the user empty the field; it is there even when no row of
        // choices is found.
        d.choices << QString();
        if (c.next()) {
            for (const QString& line : c.value(0).toString().split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
                if (!line.trimmed().isEmpty())
                    d.choices << line.trimmed();
            d.restricted = c.value(1).toBool();
        }
    }
    return defs;
}

void CustomFields::load() {
    if (loaded_ || !valid_)
        return;
    values_.clear();
    // A cursor already open in the session is used as it is, with its unsaved changes; otherwise
    // one is opened for this owner and type, with key fields and values in the same order.
    db::Cursor* c = session_.cursor(alias());
    if (!c) {
        db::OpenSpec spec;
        spec.keyFields = {ownerField_, QString::fromLatin1(KF::kdf_ntype)};
        spec.params = {ownerId_, type_};
        c = &session_.openTable(alias(), {}, spec);
    }
    const int fel = c->fieldIndex(QString::fromLatin1(KF::kdf_nfelid));
    const int val = c->fieldIndex(QString::fromLatin1(KF::kdf_cvalue));
    for (int r = 0; r < c->rowCount(); ++r)
        if (!c->rowAt(r).deleted)
            values_.insert(c->value(r, fel).toInt(), db::rightTrimmed(c->value(r, val).toString()));
    loaded_ = true;
}

QString CustomFields::value(qint64 fieldId) {
    load();
    return values_.value(fieldId);
}

bool CustomFields::setValue(const CustomFieldDef& def, const QString& text) {
    load();
    const QString t = db::rightTrimmed(text);
    // An empty text passes even for a restricted field, since it clears the value.
    if (def.kind == FieldKind::Choice && def.restricted && !t.isEmpty() && !def.choices.contains(t)) {
        frame::basemsgbox(QStringLiteral("Es dürfen nur Einträge aus der Auswahl verwendet werden!"),
                          frame::IconExclamation, QStringLiteral("Ungültige Eingabe"));
        return false;
    }
    values_.insert(def.id, t);
    return true;
}

void CustomFields::clear() {
    loaded_ = false;
    values_.clear();
}

bool CustomFields::mayCreateDefinition() const {
    return rights_(QString::number(type_), kRightNew);
}

bool CustomFields::speichern() {
    // Nothing loaded means nothing to write, which is a success for a valid owner. Past this line
    // the cursor that load() used has to be still open.
    if (!valid_ || !loaded_)
        return valid_;
    db::Cursor& c = *session_.cursor(alias());
    const int fel = c.fieldIndex(QString::fromLatin1(KF::kdf_nfelid));
    const int val = c.fieldIndex(QString::fromLatin1(KF::kdf_cvalue));
    // The rows of each field, live or deleted, so that a deleted row is recalled, not doubled.
    QHash<qint64, int> rowOf;
    for (int r = 0; r < c.rowCount(); ++r) {
        const qint64 f = c.value(r, fel).toInt();
        // The first live row of a field wins; a deleted one counts only while no live one is
        // found. Deleted row 0 and live row 3 give 3.
        if (!rowOf.contains(f) || (c.rowAt(rowOf.value(f)).deleted && !c.rowAt(r).deleted))
            rowOf.insert(f, r);
    }
    const bool keyless = !c.table() || c.table()->keyField.isEmpty();
    if (keyless) {
        // Goes through all values before the first change, so a refusal leaves the cursor
        // untouched. Rows still marked as appended and fields without a row pass, as they need no
        // update of a stored row.
        for (auto it = values_.begin(); it != values_.end(); ++it) {
            const int r = rowOf.value(it.key(), -1);
            if (r >= 0 && !c.rowAt(r).appended && db::rightTrimmed(c.value(r, val).toString()) != it.value()) {
                frame::basemsgbox(QStringLiteral("Die Zusatzfelder können nicht gespeichert werden: die Tabelle der "
                                                 "Zusatzfeldwerte hat keinen Schlüssel, vorhandene Werte lassen sich "
                                                 "nicht ändern."),
                                  frame::IconStop, QStringLiteral("Zusatzfelder"));
                return false;
            }
        }
    }
    for (auto it = values_.begin(); it != values_.end(); ++it) {
        const int r = rowOf.value(it.key(), -1);
        // An empty value is kept as no row: a live one is marked deleted, a missing one is not
        // created.
        if (it.value().isEmpty()) {
            if (r >= 0 && !c.rowAt(r).deleted) {
                c.go(r);
                c.markDeleted();
            }
            continue;
        }
        if (r >= 0) {
            c.go(r);
            // Recalled before the comparison: the row of a value that was cleared and typed in
            // again still has its old text, and would otherwise be skipped while deleted.
            if (c.isDeleted())
                c.recall();
            if (db::rightTrimmed(c.value(r, val).toString()) == it.value())
                continue;
        } else {
            c.append();
            // load() selects by owner and type and files each value under its field id, so a new
            // row needs all three to be found again.
            c.setValue(ownerField_, db::Value(ownerId_));
            c.setValue(QString::fromLatin1(KF::kdf_nfelid), db::Value(it.key()));
            c.setValue(QString::fromLatin1(KF::kdf_ntype), db::Value(type_));
        }
        // The typed columns are rewritten along with the text, so that they do not keep the
        // reading of an earlier value.
        const TypedValue t = typedCopies(it.value());
        c.setValue(QString::fromLatin1(KF::kdf_cvalue), db::Value(it.value()));
        c.setValue(QString::fromLatin1(KF::kdf_nvalue), db::Value::numeric(t.number, 4));
        c.setValue(QString::fromLatin1(KF::kdf_dvalue), db::Value(t.date));
        c.setValue(QString::fromLatin1(KF::kdf_lvalue), db::Value(t.logical));
    }
    return true;
}

}  // namespace mivo::ui
