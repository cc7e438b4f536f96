/*
 * Runs the article search and turns stored values into the texts the result shows. Each filled
 * criterion adds a condition with its values to one list, which becomes a single query; optional
 * joins add editor and customer. Extra-field values that are not text are filtered after the
 * query, on the display text from `anzeigeText`. The rows are then reduced to one per article and
 * sorted in memory. Small mappings tie article kinds to labels and folder type codes.
 */
#include "articles/ArtikelSuche.h"

#include "platform/db/StoredValues.h"

#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/TableMeta.h"
#include "platform/db/TextMatch.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <algorithm>

namespace mivo::articles {

namespace A = mivo::fields::artikel;
namespace Z = mivo::fields::artzusatz;
namespace L = mivo::fields::artlief;
namespace M = mivo::fields::masartikel;
namespace K = mivo::fields::katzuordnung;
namespace P = mivo::fields::person;
namespace D = mivo::fields::adresse;

// Leaves out Integer fields, and `artikelSuchen` applies the same test to the chosen field. Change
// both together, or the list offers fields that the search ignores.
QVector<SuchFeld> suchFelder(const db::TableMeta& artikel) {
    QVector<SuchFeld> felder;
    for (const db::FieldMeta& f : artikel.fields)
        if (f.type != db::FieldType::Integer)
            felder.push_back({f.caption, f.name});
    return felder;
}

// Kinds 6, 7 and 99 come out as "unbekannt" too. The text is also a sort key in `artikelSuchen`,
// so rewording a label can move rows.
QString artText(int fert) {
    switch (fert) {
    case 0: return QStringLiteral("Material");
    case 1: return QStringLiteral("Produkt");
    case 2: return QStringLiteral("Baugruppe");
    case 3: return QStringLiteral("Laserkalkulation");
    case 4: return QStringLiteral("Kalkulation");
    case 5: return QStringLiteral("Laserteil");
    default: return QStringLiteral("unbekannt");
    }
}

QString anzahlText(int n) {
    return n == 1 ? QStringLiteral("1 Datensatz") : QStringLiteral("%1 Datensätze").arg(n);
}

namespace {

// The computed columns: whether the article has no drawing, and the chosen extra field's value.
constexpr const char kOhneZeichnung[] = "ohnezeichnung";
constexpr const char kExtraWert[] = "extrawert";

std::optional<db::Decimal> decimalOf(const QVariant& v) {
    if (v.typeId() == QMetaType::Double)
        return db::Decimal::fromDouble(v.toDouble());
    return db::Decimal::parse(v.toString().trimmed());
}

}  // namespace

// `type` is a `db::FieldType` passed as int. Currency uses four decimals whatever `decimals` says,
// and the point becomes a comma, so an extra-field search has to be typed as "12,5", not "12.5".
QString anzeigeText(const QVariant& value, int type, int decimals) {
    switch (db::FieldType(type)) {
    case db::FieldType::Numeric:
    case db::FieldType::Currency:
    case db::FieldType::Double: {
        const auto d = decimalOf(value);
        return d ? d->toString(db::FieldType(type) == db::FieldType::Currency ? 4 : decimals).replace(u'.', u',') : QString();
    }
    case db::FieldType::Logical:
        return db::storedBool(value) ? QStringLiteral(".T.") : QStringLiteral(".F.");
    case db::FieldType::Date: {
        // Only the first ten characters count when the date is stored as text: "2024-03-05T10:00"
        // gives "05.03.2024". Year 1 and earlier count as no date and show empty.
        const QDate d = value.typeId() == QMetaType::QDate ? value.toDate() : QDate::fromString(value.toString().left(10), Qt::ISODate);
        return d.isValid() && d.year() > 1 ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    }
    case db::FieldType::DateTime: {
        QDateTime t = value.toDateTime();
        if (!t.isValid())
            t = QDateTime::fromString(value.toString(), Qt::ISODate);
        return t.isValid() && t.date().year() > 1 ? t.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : QString();
    }
    default:
        return value.toString().trimmed();
    }
}

namespace {

// Each condition is added together with its values, so the question marks of the joined text and
// `params` keep the same order.
struct Bedingungen {
    QStringList sql;
    QVariantList params;
    void add(const db::SqlCondition& c) {
        sql << c.sql;
        params << c.params;
    }
    void add(const QString& text, const QVariantList& values = {}) {
        sql << text;
        params << values;
    }
};

}  // namespace

QVector<ArtikelTreffer> artikelSuchen(db::Database& db, const ArtikelSuchKriterien& k) {
    const db::Engine e = db.engine();
    const QString live = QStringLiteral("\"row_deleted\" = ") + db.falseLiteral();
    auto text = [&](const QString& column, const QString& value) {
        return k.innerhalb ? db::containsFolded(e, column, value.trimmed()) : db::beginsWithFolded(e, column, value.trimmed());
    };
    Bedingungen w;
    w.add(db::sqlText(u"{}.", A::kTable) + live);
    // Even the wide search is limited to kinds 0, 1, 2 and 5, so calculations and time estimates
    // do not appear.
    w.add(k.nurMaterial ? db::sqlText(u"{} = 0", A::art_nfert) : db::sqlText(u"{} IN (0, 1, 2, 5)", A::art_nfert));
    const std::pair<const QString*, const char*> felder[] = {{&k.nummer, A::art_nnr},     {&k.kurztext, A::art_ckbez},
                                                             {&k.langtext, A::art_cname}, {&k.zeichnung, A::art_cteil},
                                                             {&k.alteNummer, A::art_cnralt}};
    for (const auto& [wert, feld] : felder)
        if (!wert->trimmed().isEmpty())
            w.add(text(QString::fromUtf8(feld), *wert));
    // EXISTS instead of a join, so an article with several matching order numbers still gives one
    // row.
    if (!k.bestellNummer.trimmed().isEmpty()) {
        const db::SqlCondition c = text(QString::fromUtf8(L::arl_cartnr), k.bestellNummer);
        w.add(db::sqlText(u"EXISTS (SELECT 1 FROM {} WHERE {} = {} AND {}.", L::kTable, L::arl_nartid, A::art_nid, L::kTable) + live +
                  QStringLiteral(" AND ") + c.sql + u')',
              c.params);
    }
    const bool mitAbmessung = !k.abmessungen.trimmed().isEmpty();
    if (mitAbmessung)
        w.add(text(QString::fromUtf8(Z::arz_cabmess), k.abmessungen));
    if (k.nichtVerwendbareAusblenden)
        w.add(db::sqlText(u"{} = ", A::art_lerledigt) + db.falseLiteral());
    if (k.kunde != 0)
        w.add(db::sqlText(u"{} = ?", A::art_nadrid), {k.kunde});
    if (k.material != 0)
        w.add(db::sqlText(u"EXISTS (SELECT 1 FROM {} WHERE {} = {} AND {} = ? AND {}.", M::kTable, M::mar_nid, A::art_nid,
                          M::mar_nartid, M::kTable) +
                  live + u')',
              {k.material});
    if (k.kategorie != 0)
        w.add(db::sqlText(u"EXISTS (SELECT 1 FROM {} WHERE {} = {} AND {} = ? AND {}.", K::kTable, K::akt_nzuord, A::art_nid,
                          K::akt_nkatid, K::kTable) +
                  live + u')',
              {k.kategorie});

    // Only a field of the article table's own list may enter the query text.
    const db::FieldMeta* extra = nullptr;
    const QString wert = k.wert.trimmed();
    // Without a catalog, or with an unknown or Integer field, `extra` stays null and the search
    // runs as if no extra field were given.
    if (!k.feld.isEmpty() && !wert.isEmpty()) {
        const db::TableMeta* meta = db.catalog() ? db.catalog()->table(QString::fromUtf8(A::kTable)) : nullptr;
        const db::FieldMeta* f = meta ? meta->field(k.feld) : nullptr;
        if (f && f->type != db::FieldType::Integer) {
            extra = f;
            // Text fields are compared by the database; for other types the displayed form can
            // differ from the stored one, so they wait for the result loop.
            if (f->type == db::FieldType::Character || f->type == db::FieldType::Memo)
                w.add(db::beginsWith(f->name, wert));
        }
    }
    const bool extraImText = extra && (extra->type == db::FieldType::Character || extra->type == db::FieldType::Memo);

    // Results are read by name, so the column order is free. A NULL `art_mbild` falls to ELSE and
    // gives 0, so only an empty text counts as having no drawing.
    QString sql = db::sqlText(u"SELECT {}, CASE WHEN {} = '' THEN 1 ELSE 0 END AS {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}",
                              A::art_lkalkok, A::art_mbild, kOhneZeichnung, A::art_nfert, A::art_nnr, A::art_crev, A::art_ckbez, A::art_cteil,
                              A::art_cwerks, Z::arz_cabmess, A::art_nid, A::art_lerledigt, A::art_dlaen, A::art_nvk, A::art_nuser);
    if (k.bearbeitung)
        sql += db::sqlText(u", {}", P::per_cname);
    if (k.kundeAnzeigen)
        sql += db::sqlText(u", {}", D::adr_cmatch);
    if (extra && !extraImText)
        sql += QStringLiteral(", ") + db::Database::quote(extra->name) + db::sqlText(u" AS {}", kExtraWert);
    // The live test of the extension row belongs in the join: in WHERE it would drop the articles
    // that have no such row.
    sql += db::sqlText(u" FROM {} ", A::kTable);
    // The dimensions come from the live extension row; with the dimensions criterion an
    // article without one drops out.
    sql += (mitAbmessung ? QStringLiteral("JOIN ") : QStringLiteral("LEFT JOIN ")) +
           db::sqlText(u"{} ON {} = {} AND {}.", Z::kTable, Z::arz_nartid, A::art_nid, Z::kTable) + live;
    if (k.bearbeitung)
        sql += db::sqlText(u" LEFT JOIN {} ON {} = {}", P::kTable, P::per_nid, A::art_nuser);
    if (k.kundeAnzeigen)
        sql += db::sqlText(u" LEFT JOIN {} ON {} = {}", D::kTable, D::adr_nid, A::art_nadrid);
    // The list is never empty here, because the live and kind conditions are added for every
    // search.
    sql += QStringLiteral(" WHERE ") + w.sql.join(QStringLiteral(" AND "));

    QSqlQuery q = db.exec(sql, w.params);
    const db::Row row(q);
    QVector<ArtikelTreffer> rows;
    QSet<qint64> seen;
    while (q.next()) {
        // Compares from the start of the displayed text: "12" accepts "12,50" and "120,00" but not
        // "112,00".
        if (extra && !extraImText && !anzeigeText(row.value(kExtraWert), int(extra->type), extra->decimals).startsWith(wert))
            continue;
        ArtikelTreffer t;
        t.id = row.id(A::art_nid);
        if (seen.contains(t.id))  // a second extension row lists the article once
            continue;
        seen.insert(t.id);
        t.kalkOk = db::storedBool(row.value(A::art_lkalkok));
        t.ohneZeichnung = row.value(kOhneZeichnung).toInt() != 0;
        t.fert = row.value(A::art_nfert).toInt();
        t.art = artText(t.fert);
        t.nummer = row.text(A::art_nnr).trimmed();
        t.revision = row.text(A::art_crev).trimmed();
        t.kurztext = row.text(A::art_ckbez).trimmed();
        t.zeichnung = row.text(A::art_cteil).trimmed();
        t.werkstoff = row.text(A::art_cwerks).trimmed();
        t.abmessungen = row.text(Z::arz_cabmess).trimmed();
        t.erledigt = db::storedBool(row.value(A::art_lerledigt));
        if (k.bearbeitung) {
            const QVariant geaendert = row.value(A::art_dlaen);
            t.bearbeitung = geaendert.toDateTime();
            if (!t.bearbeitung.isValid())
                t.bearbeitung = QDateTime::fromString(geaendert.toString(), Qt::ISODate);
            t.bearbeiter = row.text(P::per_cname).trimmed();
        }
        // With `preiseSehen` off, `vkPreis` keeps its initial value even though the query has read
        // the price.
        if (k.preiseSehen)
            t.vkPreis = decimalOf(row.value(A::art_nvk)).value_or(db::Decimal());
        if (k.kundeAnzeigen)
            t.kunde = row.text(D::adr_cmatch).trimmed();
        rows.push_back(std::move(t));
    }
    const bool mitArt = !k.nurMaterial;
    // Order: short text, then articles whose `kalkOk` is off, then those with a drawing, and last
    // the kind's label or, for material only, the number. Kinds sort by label, so "Baugruppe" (2)
    // comes before "Laserteil" (5) and "Produkt" (1). Full ties keep the order of the query, which
    // has no ORDER BY.
    std::stable_sort(rows.begin(), rows.end(), [mitArt](const ArtikelTreffer& a, const ArtikelTreffer& b) {
        if (const int c = a.kurztext.compare(b.kurztext); c != 0)
            return c < 0;
        if (a.kalkOk != b.kalkOk)
            return !a.kalkOk;
        if (a.ohneZeichnung != b.ohneZeichnung)
            return !a.ohneZeichnung;
        return (mitArt ? a.art.compare(b.art) : a.nummer.compare(b.nummer)) < 0;
    });
    return rows;
}

int artNachOrdnerTyp(int typeCode) {
    switch (typeCode) {
    case 62: return 1;
    case 63: return 2;
    case 64: return 5;
    default: return 0;
    }
}

// Inverse of `artNachOrdnerTyp` for kinds 0, 1, 2 and 5: kind 5 gives 64, and 64 gives 5 again.
// Other kinds, such as 3 or 99, give 2 and would come back as 0.
int eintragTypNachArt(int fert) {
    switch (fert) {
    case 1: return 62;
    case 2: return 63;
    case 5: return 64;
    default: return 2;
    }
}

}  // namespace mivo::articles
