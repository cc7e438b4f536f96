/*
 * Keeps a table of custom article fields per folder in step with the definitions stored in
 * afelder, and reads and writes one article's values in it. felddefinitionen() is the common
 * source: the table builder, both value functions and the hand-down to descendant folders start
 * from its list. Column names are the lowercased kbez throughout, so the keys of the value maps
 * are lowercase too. The field table must exist before feldwerteSchreiben() can store anything,
 * while feldwerteLesen() answers a missing table with an empty map. Handing definitions down
 * changes rows in afelder, not the descendants' field tables.
 */
#include "masters/properties/Feldtabelle.h"

#include "frame/data/StandardHooks.h"
#include "masters/properties/Rechteseite.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Ddl.h"
#include "schema/Introspection.h"
#include "schema/UpdateLock.h"
#include "schema/Fields.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

namespace mivo::masters::properties {

namespace F = mivo::fields::afelder;
namespace K = mivo::fields::kategorien;

namespace {

QString n(const char* s) { return QString::fromUtf8(s); }
// Key column of every field table. It is also a reserved name in feldtabelleAufbauen(), so no
// definition can claim it.
const QString kArtikel = QStringLiteral("nartid");

schema::FieldSpec spec(const db::FieldMeta& m) {
    schema::FieldSpec f;
    f.meta = m;
    return f;
}

// A stored value read as text, put into the form of the new kind (empty when it does not read).
QVariant umwandeln(const QString& alt, db::FieldType neu) {
    // A NULL in the old column arrives here as empty text, so in these kinds it turns into 0,
    // false or 1 January of the year 1.
    const QString t = alt.trimmed();
    switch (neu) {
    case db::FieldType::Numeric: {
        bool ok = false;
        // A decimal comma is accepted: "12,5" becomes "12.50". Text that is no number becomes "0".
        const double d = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ok ? QVariant(QString::number(d, 'f', 2)) : QVariant(QStringLiteral("0"));
    }
    case db::FieldType::Logical:
        // Whatever is not one of these spellings of true counts as false, including empty text.
        return QVariant(t == QLatin1String("1") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                        t.compare(QLatin1String("t"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String(".T."), Qt::CaseInsensitive) == 0);
    case db::FieldType::Date: {
        // Only the first ten characters are tried as ISO, so a time after the date does not
        // matter; the German form, such as 05.03.2024, comes second. If neither reads, 1 January
        // of the year 1 is stored.
        QDate d = QDate::fromString(t.left(10), Qt::ISODate);
        if (!d.isValid())
            d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
        return QVariant(d.isValid() ? d : QDate(1, 1, 1));
    }
    case db::FieldType::Character:
        // 150 is the width feldSpalte() gives a text column; longer text is cut to fit it.
        return QVariant(t.left(150));
    default:
        return QVariant(alt);
    }
}

}  // namespace

QString feldtabelle(qint64 folderId) { return QStringLiteral("zfelder%1").arg(folderId); }

std::vector<Felddefinition> felddefinitionen(db::Database& db, qint64 folderId) {
    std::vector<Felddefinition> r;
    // The id breaks ties between equal order numbers, so the sequence is the same on each call.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND ", F::afe_nid, F::afe_cname, F::afe_ctyp,
                                      F::afe_ckbez, F::afe_mauswahl, F::afe_norder, F::kTable, F::afe_nkatid) +
                              db::liveRows(db) + db::sqlText(u" ORDER BY {}, {}", F::afe_norder, F::afe_nid),
                          {folderId});
    // The choice list is taken over untrimmed, unlike the name, kind and column.
    while (q.next())
        r.push_back(Felddefinition{q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                                   q.value(3).toString().trimmed(), q.value(4).toString(), q.value(5).toInt()});
    return r;
}

bool feldSpalte(const QString& typ, db::FieldMeta& spalte) {
    // Case and surrounding blanks of the kind do not matter. The name is left to the caller, and
    // an unknown kind leaves spalte untouched.
    const QString t = typ.trimmed().toLower();
    if (t == QLatin1String("text"))
        spalte.type = db::FieldType::Character, spalte.width = 150;
    else if (t == QLatin1String("datum"))
        spalte.type = db::FieldType::Date;
    else if (t == QLatin1String("numerisch"))
        spalte.type = db::FieldType::Numeric, spalte.width = 10, spalte.decimals = 2;
    else if (t == QLatin1String("auswahl"))
        spalte.type = db::FieldType::Memo;
    else if (t == QLatin1String("logisch"))
        spalte.type = db::FieldType::Logical;
    else
        return false;
    return true;
}

// Works in two stages: all definitions are checked and collected into a table specification, and
// only then are the lock and the transaction taken. A bad definition thus returns its message
// before the database is altered.
QString feldtabelleAufbauen(db::Database& db, qint64 folderId) {
    const auto fehler = [](const QString& warum) { return n(kFelderFehler) + QLatin1Char('\n') + warum; };
    const std::vector<Felddefinition> defs = felddefinitionen(db, folderId);
    if (defs.empty())
        return {};
    schema::TableSpec tabelle;
    tabelle.name = feldtabelle(folderId);
    tabelle.keyField = kArtikel;
    tabelle.history = false;
    db::FieldMeta schluessel;
    schluessel.name = kArtikel;
    schluessel.type = db::FieldType::Integer;
    tabelle.fields.push_back(spec(schluessel));
    // ASCII letters, digits and underscore, no leading digit, at most 63 characters: "groesse"
    // passes, "größe" does not.
    static const QRegularExpression bezeichner(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    // Starts with the names no definition may take, so the duplicate check below refuses these as
    // well. It compares lowercase names, so "Farbe" and "FARBE" collide.
    QSet<QString> namen{kArtikel, QStringLiteral("row_version"), QStringLiteral("row_deleted")};
    for (const Felddefinition& d : defs) {
        const QString spalte = d.kbez.toLower();
        if (!bezeichner.match(spalte).hasMatch())
            return fehler(QStringLiteral("Die Kurzbezeichnung \"%1\" des Feldes \"%2\" ist kein gültiger Feldname.").arg(d.kbez, d.name));
        if (namen.contains(spalte))
            return fehler(QStringLiteral("Die Kurzbezeichnung \"%1\" ist doppelt vergeben.").arg(d.kbez));
        namen.insert(spalte);
        db::FieldMeta m;
        m.name = spalte;
        if (!feldSpalte(d.typ, m))
            return fehler(QStringLiteral("Die Feldart \"%1\" des Feldes \"%2\" gibt es nicht.").arg(d.typ, d.name));
        tabelle.fields.push_back(spec(m));
    }
    // Declared outside the try block, so the lock object outlives the transaction.
    schema::UpdateLock sperre(db.connectionInfo());
    if (!sperre.tryAcquire())
        return fehler(schema::updateRunningMessage());
    const db::Engine engine = db.engine();
    try {
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        if (!schema::tableNames(db).contains(tabelle.name)) {
            // A new table gets all its columns at once; the column by column comparison is only
            // for a table that already exists.
            db.exec(schema::ddl::createTable(engine, tabelle));
        } else {
            const std::vector<schema::ColumnInfo> da = schema::tableColumns(db, tabelle.name);
            // Index 0 is the key column, which is never altered; the definitions start at 1.
            for (std::size_t i = 1; i < tabelle.fields.size(); ++i) {
                const schema::FieldSpec& f = tabelle.fields[i];
                const schema::ColumnInfo* alt = schema::findColumn(da, f.meta.name);
                if (!alt) {
                    db.exec(schema::ddl::addColumn(engine, tabelle, f));
                    continue;
                }
                // Both sides are the type as the engine reports it, so an unchanged kind costs no
                // rebuild of the column.
                if (alt->type == schema::ddl::reportedType(engine, f))
                    continue;
                // Another kind: a new column takes the values that read as the new kind.
                schema::FieldSpec neu = f;
                // Old and new column exist side by side while the values are converted. When
                // "mass" goes from text to numeric, "mass__neu" is added, "12,5" is stored there
                // as "12.50", "mass" is dropped and "mass__neu" takes its name.
                neu.meta.name = f.meta.name + QStringLiteral("__neu");
                db.exec(schema::ddl::addColumn(engine, tabelle, neu));
                // The values are collected before the first UPDATE, and the inner block ends the
                // query, so it is gone before the table is written and altered.
                std::vector<std::pair<QVariant, QVariant>> werte;
                {
                    QSqlQuery q = db.exec(QStringLiteral("SELECT %1, %2 FROM %3")
                                              .arg(db::Database::quote(kArtikel), db::Database::quote(f.meta.name),
                                                   db::Database::quote(tabelle.name)));
                    while (q.next())
                        werte.emplace_back(q.value(0), umwandeln(q.value(1).toString(), f.meta.type));
                }
                const QString setzen = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                                           .arg(db::Database::quote(tabelle.name), db::Database::quote(neu.meta.name),
                                                db::Database::quote(kArtikel));
                for (const auto& [id, wert] : werte)
                    db.exec(setzen, {wert, id});
                // The old column has to go before the rename, which needs its name to be free.
                db.exec(schema::ddl::dropColumn(tabelle, f.meta.name));
                db.exec(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
                            .arg(db::Database::quote(tabelle.name), db::Database::quote(neu.meta.name), db::Database::quote(f.meta.name)));
            }
        }
        tx.commit();
    } catch (const db::DbError& e) {
        return fehler(e.message());
    }
    return {};
}

QVariantMap feldwerteLesen(db::Database& db, qint64 folderId, qint64 artikelId) {
    QVariantMap r;
    // Asked first because a SELECT on a missing table would raise an error instead of giving an
    // empty result.
    if (!schema::tableNames(db).contains(feldtabelle(folderId)))
        return r;
    const auto spalten = schema::tableColumns(db, feldtabelle(folderId));
    QStringList namen;
    // A definition added since the table was last built has no column yet. Naming it would make
    // the whole SELECT fail, so it is left out of the map.
    for (const Felddefinition& d : felddefinitionen(db, folderId))
        if (schema::findColumn(spalten, d.kbez.toLower()))
            namen << d.kbez.toLower();
    if (namen.isEmpty())
        return r;
    QStringList liste;
    for (const QString& c : namen)
        liste << db::Database::quote(c);
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                              .arg(liste.join(QStringLiteral(", ")), db::Database::quote(feldtabelle(folderId)), db::Database::quote(kArtikel)),
                          {artikelId});
    // namen and the select list were built in the same order, so position i means the same column
    // in both.
    if (q.next())
        for (int i = 0; i < namen.size(); ++i)
            r.insert(namen.at(i), q.value(i));
    return r;
}

QString feldwerteSchreiben(db::Database& db, qint64 folderId, qint64 artikelId, const QVariantMap& werte) {
    // Column names from the caller become part of the SQL text, so only those found in this set
    // are used. The set holds lowercase names and the lookup is case-sensitive: a key "Farbe" is
    // skipped without a message.
    QSet<QString> erlaubt;
    for (const Felddefinition& d : felddefinitionen(db, folderId))
        erlaubt.insert(d.kbez.toLower());
    const QString tabelle = db::Database::quote(feldtabelle(folderId));
    try {
        // The check for the row, the insert and the update share one transaction, so a failing
        // update does not leave a newly added empty row behind.
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        const bool da = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(tabelle, db::Database::quote(kArtikel)),
                                  {artikelId})
                            .toInt() > 0;
        // Only the key is inserted; the values follow through the UPDATE, so new and existing rows
        // take the same path.
        if (!da)
            db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(tabelle, db::Database::quote(kArtikel)), {artikelId});
        QStringList setzen;
        QVariantList params;
        for (auto it = werte.begin(); it != werte.end(); ++it) {
            if (!erlaubt.contains(it.key()))
                continue;
            setzen << db::Database::quote(it.key()) + QStringLiteral(" = ?");
            params << it.value();
        }
        // With no permitted key the SET list would be empty and the statement invalid. The
        // article's row is created all the same.
        if (!setzen.isEmpty()) {
            // The id goes last because its placeholder, in the WHERE clause, follows those of the
            // SET list.
            params << artikelId;
            db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(tabelle, setzen.join(QStringLiteral(", ")), db::Database::quote(kArtikel)),
                    params);
        }
        tx.commit();
    } catch (const db::DbError& e) {
        return QStringLiteral("Die Zusatzfelder konnten nicht gespeichert werden: %1").arg(e.message());
    }
    return {};
}

QString definitionenVererben(db::Database& db, qint64 folderId, const QString& folderKey, int user) {
    // Read once, so each descendant receives the same list. An empty list still deletes the
    // descendants' definitions and puts nothing in their place.
    const std::vector<Felddefinition> defs = felddefinitionen(db, folderId);
    try {
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        db::DataSession session(db);
        // Attached before the first delete or insert, so that these run with the hooks for the
        // given user.
        frame::attachStandardHooks(session, user);
        for (const QString& key : nachkommen(db, folderKey)) {
            const QVariant id = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", K::kat_nid, K::kTable, K::kat_ckey) +
                                              db::liveRows(db),
                                          {key});
            // A key without a live folder row is passed over; the other descendants are still
            // handled.
            if (!id.isValid() || id.isNull())
                continue;
            session.deleteWhere(n(F::kTable), db::sqlText(u"{} = ?", F::afe_nkatid), {id});
            // The copies carry the descendant's folder id and leave out afe_nid, because that id
            // belongs to the source row. Order numbers are kept, so the sequence is the same in
            // each folder.
            for (const Felddefinition& d : defs)
                session.insertRow(n(F::kTable), {{n(F::afe_cname), d.name},
                                                 {n(F::afe_ctyp), d.typ},
                                                 {n(F::afe_norder), d.order},
                                                 {n(F::afe_mauswahl), d.auswahl},
                                                 {n(F::afe_ckbez), d.kbez},
                                                 {n(F::afe_nkatid), id}});
        }
        tx.commit();
    } catch (const std::exception& e) {
        return QStringLiteral("Die Felddefinitionen konnten nicht vererbt werden: %1").arg(QString::fromUtf8(e.what()));
    }
    return {};
}

}  // namespace mivo::masters::properties
