/*
 * Copies articles, each with at most one additions row, from one database into another,
 * recognising existing ones by article number and not by key. Source rows are read through a
 * session of their own, reduced to the fields the target also has, stripped of references the
 * target cannot resolve, and inserted under new keys inside one transaction. Articles whose number
 * is already taken are collected instead of copied, and the result is then worded as a message for
 * the user.
 */
#include "articles/ArtikelMandantExport.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSet>

namespace mivo::articles {

namespace {

namespace F = mivo::fields;
namespace Ar = F::artikel;
namespace Z = F::artzusatz;

// A field holding a key of the source database. It survives the copy only if the target has a live
// row with that key in `tabelle`; otherwise it becomes 0.
struct Verweis {
    const char* feld;
    const char* tabelle;  // nullptr: always cleared
    const char* schluessel;
};

const std::vector<Verweis>& verweise() {
    static const std::vector<Verweis> v{
        {Ar::art_neinid, F::mengeneinheit::kTable, F::mengeneinheit::ein_nid},
        {Ar::art_neinid2, F::mengeneinheit::kTable, F::mengeneinheit::ein_nid},
        {Ar::art_ngrpid, F::stugrp::kTable, F::stugrp::grp_nid},
        {Ar::art_nagrid, F::artgrp::kTable, F::artgrp::agr_nid},
        {Ar::art_nzeiid, F::zeichnungen::kTable, F::zeichnungen::zei_nid},
        {Ar::art_nprkid, F::preisklassen::kTable, F::preisklassen::prk_nid},
        {Ar::art_nrohid, F::rohmaterial::kTable, F::rohmaterial::roh_nid},
        {Ar::art_nkosid, F::kostst::kTable, F::kostst::kos_nid},
        {Ar::art_nobfid, F::oberflaeche::kTable, F::oberflaeche::obf_nid},
        {Ar::art_nadrid, nullptr, nullptr},
        {Ar::art_nadtid, nullptr, nullptr},
        {Ar::art_nartid2, nullptr, nullptr},
        {Ar::art_nartid3, nullptr, nullptr},
        {Ar::art_nersatz, nullptr, nullptr},
    };
    return v;
}

// The fields of a target table, read from a cursor that holds no rows.
QSet<QString> zielfelder(db::DataSession& ziel, const char* tabelle) {
    db::Cursor& c = ziel.openTable(QString::fromUtf8(tabelle), QStringLiteral("ziel_") + QString::fromUtf8(tabelle), db::OpenSpec::none());
    QSet<QString> out;
    for (int i = 0; i < c.fieldCount(); ++i)
        out.insert(c.fields()[std::size_t(i)].name.toLower());
    // The session belongs to the caller, so the helper cursor is closed once its field names are
    // taken.
    ziel.close(c.alias());
    return out;
}

// The row's values for the target: the fields both sides have, without key and row columns.
QVariantMap werte(const db::Cursor& c, int zeile, const QSet<QString>& ziel, const char* schluessel) {
    QVariantMap out;
    for (int i = 0; i < c.fieldCount(); ++i) {
        const QString name = c.fields()[std::size_t(i)].name;
        // The key is left out because the target row gets its own from insertRow. A field known
        // only to the source is dropped here, so differing table layouts do not break the insert.
        if (name.startsWith(QStringLiteral("row_")) || name.compare(QString::fromUtf8(schluessel), Qt::CaseInsensitive) == 0 ||
            !ziel.contains(name.toLower()))
            continue;
        out.insert(name, c.value(zeile, i).toVariant());
    }
    return out;
}

// Table and key names become part of the SQL text and must come from the schema constants; only
// the id is bound.
bool vorhanden(db::Database& db, const char* tabelle, const char* schluessel, const QVariant& id) {
    return db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND ", tabelle, schluessel) + db::liveRows(db), {id}).toInt() > 0;
}

}  // namespace

// An id without a source row is neither counted nor listed. An exception on the way leaves before
// the commit, so the articles of a call succeed together.
ArtikelMandantErgebnis artikelInMandantKopieren(db::Database& quelle, db::DataSession& ziel, const std::vector<qint64>& ids) {
    ArtikelMandantErgebnis out;
    if (ids.empty())
        return out;
    db::DataSession lesen(quelle);
    QVariantList params;
    for (qint64 id : ids)
        params << id;
    db::OpenSpec artikelSpec;
    artikelSpec.where = db::sqlText(u"{} IN (", Ar::art_nid) + db::placeholders(params.size()) + QLatin1Char(')');
    artikelSpec.params = params;
    artikelSpec.readOnly = true;
    const db::Cursor& artikel = lesen.openTable(QString::fromUtf8(Ar::kTable), QStringLiteral("quelle_artikel"), artikelSpec);
    // The copied spec keeps the parameters and the read-only flag; only the condition changes, so
    // both cursors bind the same id list.
    db::OpenSpec zusatzSpec = artikelSpec;
    zusatzSpec.where = db::sqlText(u"{} IN (", Z::arz_nartid) + db::placeholders(params.size()) + QLatin1Char(')');
    const db::Cursor& zusatz = lesen.openTable(QString::fromUtf8(Z::kTable), QStringLiteral("quelle_artzusatz"), zusatzSpec);

    db::Database& zdb = ziel.database();
    const QSet<QString> artikelFelder = zielfelder(ziel, Ar::kTable), zusatzFelder = zielfelder(ziel, Z::kTable);
    const int nrSpalte = artikel.fieldIndex(QString::fromUtf8(Ar::art_nnr)), idSpalte = artikel.fieldIndex(QString::fromUtf8(Ar::art_nid));
    const int zusatzArtikel = zusatz.fieldIndex(QString::fromUtf8(Z::arz_nartid));

    db::Transaction tx(zdb);
    // Catches numbers repeated within this run. If two chosen articles are numbered "A-100" and
    // "A-100 ", both trim to "A-100": the first is copied, the second goes to `vorhanden`, and
    // `kopiert` grows by 1.
    QSet<QString> kopierteNummern;
    for (int r = 0; r < artikel.rowCount(); ++r) {
        const QString nr = artikel.value(r, nrSpalte).toString().trimmed();
        if (kopierteNummern.contains(nr) ||
            zdb.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE TRIM({}) = ? AND ", Ar::kTable, Ar::art_nnr) + db::liveRows(zdb), {nr}).toInt() > 0) {
            out.vorhanden << nr;
            continue;
        }
        QVariantMap w = werte(artikel, r, artikelFelder, Ar::art_nid);
        for (const Verweis& v : verweise()) {
            const QString feld = QString::fromUtf8(v.feld);
            if (!w.contains(feld))
                continue;
            const QVariant id = w.value(feld);
            // 0 means no reference and needs no query. A cost centre key 12 stays 12 if the target
            // has a live row 12, else it is written as 0.
            if (!v.tabelle || (id.toLongLong() != 0 && !vorhanden(zdb, v.tabelle, v.schluessel, id)))
                w.insert(feld, 0);
        }
        // The article must go in before its additions row, which needs the new key.
        const qint64 neu = ziel.insertRow(QString::fromUtf8(Ar::kTable), w);
        const qint64 alt = artikel.value(r, idSpalte).toDecimal().toInt64().value_or(0);
        for (int z = 0; z < zusatz.rowCount(); ++z) {
            if (zusatz.value(z, zusatzArtikel).toDecimal().toInt64().value_or(0) != alt)
                continue;
            QVariantMap zw = werte(zusatz, z, zusatzFelder, Z::arz_nid);
            // Replaces the source article's key that werte() carried over; without this the row
            // would point at a foreign article.
            zw.insert(QString::fromUtf8(Z::arz_nartid), neu);
            ziel.insertRow(QString::fromUtf8(Z::kTable), zw);
            break;  // one additions row per article
        }
        kopierteNummern.insert(nr);
        ++out.kopiert;
    }
    tx.commit();
    return out;
}

QString artikelMandantMeldung(const ArtikelMandantErgebnis& e, const QString& mandant) {
    // Only exactly 1 takes the singular; a run that copied nothing reads "0 Artikel wurden".
    QString t = e.kopiert == 1 ? QStringLiteral("1 Artikel wurde an den Mandanten %1 übertragen.").arg(mandant)
                               : QStringLiteral("%1 Artikel wurden an den Mandanten %2 übertragen.").arg(e.kopiert).arg(mandant);
    if (!e.vorhanden.isEmpty())
        t += QStringLiteral("\n\nDort schon vorhanden und nicht übertragen:\n") + e.vorhanden.join(QLatin1Char('\n'));
    return t;
}

}  // namespace mivo::articles
