/*
 * Proposes work steps for a position and keeps their ticks and numbers in the session's buffered
 * rows. Opening goes from the global setting through vorzuschlagen, which collects the step ids to
 * propose, to abgleichen, which matches the candidates with existing rows and has newposschritte
 * write the missing ones. Later clicks and edits also end in newposschritte, so tick, number and
 * row id are written in one place. All of them reach the rows through schrittZeilen, and nothing
 * here saves them.
 */
#include "sales/positions/editor/Arbeitsschritte.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace mivo::sales {

namespace F = mivo::fields;
namespace R = F::posschritte;
namespace A = F::arbeitsschritte;

namespace {

QString n(const char* field) { return QString::fromUtf8(field); }

constexpr int kSchrittOrdner = 4;

QVector<Arbeitsschritt> kandidaten(db::Database& database, qint64 werk) {
    namespace Z = F::katzuordnung;
    namespace K = F::kategorien;
    const QString live = database.falseLiteral();
    const QString felder = db::sqlText(u"a.{}, a.{}, a.{}", A::arb_nid, A::arb_nsort, A::arb_ckbez);
    // sqlText fills the braces with schema names first; the numbered placeholders left over then
    // take the column list, the false literal and the folder kind, and only the plant is bound as
    // a parameter. The subquery with IN keeps a step filed in several folders of the plant from
    // appearing more than once.
    const QString imWerk =
        db::sqlText(u"SELECT %1 FROM {} a WHERE a.\"row_deleted\" = %2 AND a.{} IN (SELECT z.{} FROM {} z JOIN {} k ON k.{} = z.{} "
                    u"WHERE k.{} = %3 AND k.{} = ? AND z.\"row_deleted\" = %2 AND k.\"row_deleted\" = %2) ORDER BY a.{}, a.{}",
                    A::kTable, A::arb_nid, Z::akt_nzuord, Z::kTable, K::kTable, K::kat_nid, Z::akt_nkatid, K::kat_ntyp,
                    K::kat_nwerid, A::arb_nsort, A::arb_nid)
            .arg(felder, live)
            .arg(kSchrittOrdner);
    const QString alle = db::sqlText(u"SELECT %1 FROM {} a WHERE a.\"row_deleted\" = %2 ORDER BY a.{}, a.{}", A::kTable,
                                     A::arb_nsort, A::arb_nid)
                             .arg(felder, live);
    QVector<Arbeitsschritt> out;
    // The second query runs only if the plant's folders yield no step, so the two lists are never
    // mixed.
    for (const auto& [sql, params] : {std::pair{imWerk, QVariantList{werk}}, std::pair{alle, QVariantList{}}}) {
        QSqlQuery q = database.exec(sql, params);
        while (q.next()) {
            Arbeitsschritt s;
            s.arbid = q.value(0).toLongLong();
            s.sort = q.value(1).toInt();
            s.name = q.value(2).toString().trimmed();
            out.push_back(s);
        }
        if (!out.isEmpty())
            break;
    }
    return out;
}

// The steps marked "always" and those in the set times of the position's calculation articles.
QSet<qint64> vorzuschlagen(db::Database& database, qint64 adtid) {
    namespace S = F::sollzeit;
    namespace T = F::artikel;
    const QString live = database.falseLiteral();
    // A set, so a step found by both queries is proposed once.
    QSet<qint64> out;
    QSqlQuery immer = database.exec(
        db::sqlText(u"SELECT {} FROM {} WHERE {} = %1 AND \"row_deleted\" = %2", A::arb_nid, A::kTable, A::arb_limmer)
            .arg(database.trueLiteral(), live));
    while (immer.next())
        out.insert(immer.value(0).toLongLong());
    QSqlQuery soll = database.exec(
        db::sqlText(u"SELECT DISTINCT s.{} FROM {} s JOIN {} t ON t.{} = s.{} WHERE t.{} = ? AND s.\"row_deleted\" = %1 "
                    u"AND t.\"row_deleted\" = %1",
                    S::sol_narbid, S::kTable, T::kTable, T::art_nid, S::sol_nartid, T::art_nadtid)
            .arg(live),
        {adtid});
    while (soll.next())
        out.insert(soll.value(0).toLongLong());
    return out;
}

// The live row of the step in the buffer: its place, -1 when none.
int zeileDesSchritts(const db::Cursor& c, qint64 arbid) {
    const int feld = c.fieldIndex(n(R::pos_narbid));
    for (int r = 0; r < c.rowCount(); ++r)
        if (c.isVisible(r) && c.value(r, feld).toInt() == arbid)
            return r;
    return -1;
}

}  // namespace

// Opens the position's rows on the first call and reuses that cursor afterwards. It reads them
// again only while nothing is pending, so that ticks and rows not yet saved are not replaced by
// the stored state.
db::Cursor& schrittZeilen(PositionEdit& edit) {
    db::DataSession& s = edit.session();
    db::Cursor* c = s.cursor(n(kSchritte));
    if (!c) {
        db::OpenSpec spec = db::OpenSpec::byKey(n(R::pos_nadtid), edit.nadtid);
        spec.order = n(R::pos_norder);
        c = &s.openTable(n(R::kTable), n(kSchritte), spec);
    } else if (!c->hasPendingChanges()) {
        c->requery({edit.nadtid});
    }
    return *c;
}

namespace {

bool nichtVorschlagen() {
    return frame::getglobsetting(QStringLiteral("Pos_Arbeitsschritte_abfragen"), QStringLiteral("0")).trimmed() == u"1";
}

// The candidates joined with the position's rows; a candidate without a row that is in
// `vorschlag` gets one.
QVector<Arbeitsschritt> abgleichen(PositionEdit& edit, const QSet<qint64>& vorschlag) {
    db::Cursor& zeilen = schrittZeilen(edit);
    QVector<Arbeitsschritt> liste = kandidaten(edit.database(), frame::appContext().nav.akt_nwerid);
    int zaehler = 0;
    for (Arbeitsschritt& s : liste) {
        // An existing row wins over the proposal: its tick and number are taken as they are, even
        // if the step was unticked by hand.
        if (const int r = zeileDesSchritts(zeilen, s.arbid); r >= 0) {
            s.zeile = zeilen.value(r, zeilen.fieldIndex(n(R::pos_nid))).toInt();
            s.nummer = int(zeilen.value(r, zeilen.fieldIndex(n(R::pos_norder))).toInt());
            s.gewaehlt = zeilen.value(r, zeilen.fieldIndex(n(R::pos_lcheck))).toBool();
            continue;
        }
        if (!vorschlag.contains(s.arbid))
            continue;
        s.gewaehlt = true;
        // Only rows made here advance the counter: if the first and third candidates are new and
        // the second has a row, they get 1 and 2.
        newposschritte(edit, s, ++zaehler);
    }
    return liste;
}

}  // namespace

QVector<Arbeitsschritt> posschritte(PositionEdit& edit) {
    if (nichtVorschlagen())
        return {};
    return abgleichen(edit, vorzuschlagen(edit.database(), edit.nadtid));
}

void vorgeschlageneSchritte(PositionEdit& edit) {
    if (nichtVorschlagen())
        return;
    // Without a step to propose no row is made: the candidates wait for the page that shows them.
    if (const QSet<qint64> vorschlag = vorzuschlagen(edit.database(), edit.nadtid); !vorschlag.isEmpty())
        abgleichen(edit, vorschlag);
}

void newposschritte(PositionEdit& edit, Arbeitsschritt& schritt, int nummer) {
    db::Cursor& c = schrittZeilen(edit);
    // Both branches leave the cursor on the row that the following writes go to; an id that can no
    // longer be found is treated like a missing row.
    if (schritt.zeile == 0 || !c.locateById(schritt.zeile))
        c.appendWithDefaults();
    c.setValue(n(R::pos_naufid), db::Value(edit.naufid));
    c.setValue(n(R::pos_nadtid), db::Value(edit.nadtid));
    c.setValue(n(R::pos_narbid), db::Value(schritt.arbid));
    // Tick and number are written only when they differ from the row, new rows with their defaults
    // included.
    if (c.value(n(R::pos_lcheck)).toBool() != schritt.gewaehlt)
        c.setValue(n(R::pos_lcheck), db::Value(schritt.gewaehlt));
    if (c.value(n(R::pos_norder)).toInt() != nummer)
        c.setValue(n(R::pos_norder), db::Value(nummer));
    schritt.zeile = c.id();
    schritt.nummer = nummer;
}

int schrittAnhaken(PositionEdit& edit, Arbeitsschritt& schritt, bool an) {
    db::Cursor& c = schrittZeilen(edit);
    int hoechste = 0;
    const int id = c.fieldIndex(n(R::pos_nid)), nummer = c.fieldIndex(n(R::pos_norder)), haken = c.fieldIndex(n(R::pos_lcheck));
    // The step's own row is left out, so its old number cannot raise the new one. With other
    // ticked rows numbered 1 and 3 the step gets 4, with none ticked 1.
    for (int r = 0; r < c.rowCount(); ++r)
        if (c.isVisible(r) && c.value(r, id).toInt() != schritt.zeile && c.value(r, haken).toBool())
            hoechste = std::max(hoechste, int(c.value(r, nummer).toInt()));
    schritt.gewaehlt = an;
    newposschritte(edit, schritt, an ? hoechste + 1 : 0);
    return schritt.nummer;
}

int schrittNummer(PositionEdit& edit, Arbeitsschritt& schritt, const QString& text) {
    bool ok = false;
    // Text such as 7a or an empty field gives 0, and the tick stays as it is in the candidate.
    const int wert = text.trimmed().toInt(&ok);
    newposschritte(edit, schritt, ok ? wert : 0);
    return schritt.nummer;
}

}  // namespace mivo::sales
