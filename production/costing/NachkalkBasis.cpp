/*
 * Prepares what the post-costing reckons on: the order-level values, the normalised call, the
 * family of related documents and their positions with costing articles. kostenbeleg runs first
 * and its result feeds kalkulationsbasis, which normalises the call, collects the family's ids and
 * then reads the positions of those ids. aufrufPruefen belongs before both, because
 * aufrufNormieren decides from the start date alone whether to fill in the period.
 */
#include "production/costing/NachkalkBasis.h"

#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "production/costing/NachkalkLesen.h"
#include "sales/documents/Auftragsfamilie.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <functional>

namespace mivo::production::costing {

namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;
namespace R = mivo::fields::artikel;

namespace {

QString n(const char* f) { return QString::fromUtf8(f); }
// On means exactly "1" after trimming; any other text, "2" or "true" included, counts as off.
bool an(const char* key, const char* fallback = "0") { return frame::getglobsetting(n(key), n(fallback)).trimmed() == u"1"; }

// The order-level fields document mode reads, in the order ausZeile takes them.
constexpr const char* kBelegfelder[] = {A::auf_nstatus, A::auf_nnkstatus, A::auf_ndach, A::auf_cvorgang, A::auf_nwert,
                                        A::auf_ntk,     A::auf_nmatauf,   A::auf_nvkz,  A::auf_lber};

// wert takes an index into kBelegfelder, which lets a cursor and a freshly read row share this
// code. The indexes here and the order of that array must change together: 4, for example, has to
// remain auf_nwert.
void ausZeile(Kostenbeleg& b, const std::function<db::Value(int)>& wert) {
    b.nstatus = int(wert(0).toInt());
    b.nnkstatus = int(wert(1).toInt());
    if (b.nnkstatus == 0)
        b.nnkstatus = 1;
    b.ndach = wert(2).toInt();
    b.cvorgang = wert(3).toString();
    b.nwert = wert(4).toDecimal();
    b.ntk = wert(5).toDecimal();
    b.nmatauf = wert(6).toDecimal();
    b.nvkz = wert(7).toDecimal();
    b.lber = wert(8).toBool();
}

// A document of the kind in the chain of the costed one, 0 when there is none.
qint64 kette(db::DataSession& s, qint64 nid, int kind) {
    const db::Value v = sales::getvalue(s, nid, kind, n(A::auf_nid));
    return v.isNull() ? 0 : v.toInt();
}

}  // namespace

std::optional<Kostenbeleg> kostenbeleg(db::DataSession& s, qint64 nid) {
    if (nid <= 0)
        return std::nullopt;
    Kostenbeleg b;
    b.nid = nid;
    // The cursor is only consulted, never moved. When it stands on another order, the stored row
    // is read below and the caller keeps its place.
    if (db::Cursor* c = s.cursor(n(A::kTable)); c && !c->eof() && c->id() == nid) {
        ausZeile(b, [c](int i) { return c->value(n(kBelegfelder[i])); });
        return b;
    }
    db::Database& db = s.database();
    const QString sql = db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND ", kBelegfelder[0], kBelegfelder[1],
                                    kBelegfelder[2], kBelegfelder[3], kBelegfelder[4], kBelegfelder[5], kBelegfelder[6], kBelegfelder[7],
                                    kBelegfelder[8], A::kTable, A::auf_nid) +
                        db::liveRows(db);
    std::vector<db::Value> gelesen;
    zeilenLesen(s, sql, {nid}, A::kTable, {kBelegfelder[0], kBelegfelder[1], kBelegfelder[2], kBelegfelder[3], kBelegfelder[4],
                                           kBelegfelder[5], kBelegfelder[6], kBelegfelder[7], kBelegfelder[8]},
                [&gelesen](const std::vector<db::Value>& v) { gelesen = v; });
    // The callback never ran, so there is no live order with this id.
    if (gelesen.empty())
        return std::nullopt;
    ausZeile(b, [&gelesen](int i) { return gelesen[std::size_t(i)]; });
    return b;
}

QString aufrufPruefen(const nk::NachkalkAufruf& a) {
    if (a.dvon.isValid() != a.dbis.isValid())
        return QStringLiteral("Bitte geben Sie für den Zeitraum ein Anfangs- und ein Enddatum an.");
    // Equal dates pass, which makes a period of a single day possible.
    if (a.dvon.isValid() && a.dbis < a.dvon)
        return QStringLiteral("Das Enddatum des Zeitraums liegt vor dem Anfangsdatum.");
    return {};
}

bool sonderposition(const QString& posnr) {
    const QString p = posnr.trimmed();
    // Compares the beginning only, so "910", " 910.1" and "9105" all count as special positions,
    // while "091" does not.
    for (const char* s : {"910", "920", "930", "940", "999"})
        if (p.startsWith(QLatin1String(s)))
            return true;
    return false;
}

bool aufrufNormieren(nk::NachkalkAufruf& a, const QDate& heute) {
    // Noted before the reset, since a position of 0 no longer shows that special positions were to
    // be left out.
    const bool ohneSonderpositionen = a.nadtid < 0;
    if (ohneSonderpositionen)
        a.nadtid = 0;
    // Must come before the dates are filled in below. Afterwards every call would have a valid
    // period and lsave would always be cleared.
    if (a.nid <= 0 || a.nadtid != 0 || a.dvon.isValid() || a.dbis.isValid())
        a.lsave = false;
    // With heute on 25 May the period ends on 4 June. An end date given without a start is
    // overwritten as well.
    if (!a.dvon.isValid()) {
        a.dvon = QDate(1900, 1, 1);
        a.dbis = heute.addDays(10);
    }
    return ohneSonderpositionen;
}

Kalkulationsbasis kalkulationsbasis(db::DataSession& s, const nk::NachkalkAufruf& aufruf, const Kostenbeleg& beleg, const QDate& heute) {
    db::Database& db = s.database();
    Kalkulationsbasis b;
    b.aufruf = aufruf;
    nk::NachkalkAufruf& a = b.aufruf;
    b.ohneSonderpositionen = aufrufNormieren(a, heute);
    // Looser than an(): every non-empty text except "0" switches this on, so "2" counts here.
    const QString vk = frame::getglobsetting(n("VK anstatt EK Preis bei Material"), n("0")).trimmed();
    b.vkStattEk = !vk.isEmpty() && vk != u"0";

    // The family: the document, then the chain's documents the settings name, each once.
    std::vector<qint64> ids{beleg.nid};
    // Drops the 0 that kette returns for no document, and ids already listed. A repeated id would
    // put the same document into familie twice.
    auto dazu = [&ids](qint64 id) {
        if (id > 0 && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    };
    if (an("Nachkalkulation von Anfragen im Auftrag"))
        dazu(kette(s, beleg.nid, 9));
    if (an("Nachkalkulation vom Angebot im Auftrag"))
        dazu(kette(s, beleg.nid, 10));
    // Needs both the setting and a costed document of kind 14; for other kinds the chain is not
    // searched for kind 11.
    if (an("kalklieferschein") && beleg.nstatus == 14)
        dazu(kette(s, beleg.nid, 11));
    const QString lebt = db::liveRows(db);
    // Works the other way round from the settings above: unless it is "1", and so by default, the
    // live documents of kind 11 whose auf_ndach names the costed one are added.
    if (!an("angebot_nachkalk")) {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = 11 AND ", A::auf_nid, A::kTable, A::auf_ndach, A::auf_nstatus) +
                                  lebt + db::sqlText(u" ORDER BY {}", A::auf_nid),
                              {beleg.nid});
        while (q.next())
            dazu(q.value(0).toLongLong());
    }
    // Goes two steps up and adds only the upper one: if document 30 has auf_ndach 20 and document
    // 20 has auf_ndach 10, then 10 joins the family and 20 does not. The second query makes sure
    // that 10 is still a live document.
    if (!an("rechnung_nachkalk") && beleg.ndach > 0) {
        const QVariant x = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", A::auf_ndach, A::kTable, A::auf_nid) + lebt, {beleg.ndach});
        if (x.isValid() && db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", A::auf_nid, A::kTable, A::auf_nid) + lebt, {x}).isValid())
            dazu(x.toLongLong());
    }
    QVariantList werte;
    const QString liste = inListe(ids, werte);
    {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} IN ", A::auf_nid, A::auf_nstatus, A::auf_nnkstatus, A::kTable,
                                          A::auf_nid) +
                                  liste + QStringLiteral(" AND ") + lebt,
                              werte);
        std::vector<Familienbeleg> gelesen;
        while (q.next())
            gelesen.push_back({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toInt()});
        // The query promises no order, so the rows are put back into the order of ids, with the
        // costed document ahead of its relatives. An id without a live row gets no entry.
        for (qint64 id : ids)
            for (const Familienbeleg& f : gelesen)
                if (f.aufNid == id)
                    b.familie.push_back(f);
    }

    // The positions of the family, not cancelled, each with its costing article.
    werte.clear();
    // inListe appends, so werte had to be emptied first. The same text and values serve the
    // position query and, further down, the article query.
    const QString familie = inListe(ids, werte);
    QString sql = db::sqlText(u"SELECT p.{}, p.{}, p.{}, p.{}, p.{}, p.{}, p.{} FROM {} p WHERE p.{} IN ", D::adt_nid, D::adt_nmenge, D::adt_npos,
                              D::adt_nartid2, D::adt_nrev, D::adt_naufid, D::adt_czgnr, D::kTable, D::adt_naufid) +
                  familie + db::sqlText(u" AND p.{} = %1 AND ", D::adt_lstorno).arg(db.falseLiteral()) + db::liveRows(db, "p");
    // The mark for the position stands after the id list in the text, so its value must be
    // appended after the ids.
    if (a.nadtid > 0) {
        sql += db::sqlText(u" AND p.{} = ?", D::adt_nid);
        werte << a.nadtid;
    }
    sql += db::sqlText(u" ORDER BY p.{}, p.{}", D::adt_npos, D::adt_nid);
    const Spalte menge(s, D::kTable, D::adt_nmenge);
    QSqlQuery q = db.exec(sql, werte);
    while (q.next()) {
        Kostenposition p;
        p.pos = q.value(0).toLongLong();
        p.menge = menge(q.value(1)).toDecimal();
        p.posnr = q.value(2).toString();
        p.art2 = q.value(3).toLongLong();
        p.adtNrev = q.value(4).toInt();
        p.aufNid = q.value(5).toLongLong();
        p.adtCzgnr = q.value(6).toString();
        // Left out before the highest revision is determined, so a special position cannot raise
        // it.
        if (b.ohneSonderpositionen && sonderposition(p.posnr))
            continue;
        b.positionen.push_back(p);
    }
    // The costing article of each position: the lowest of kind 3, 4 or 5 made for it.
    {
        // Already holds the ids and, for a single position, its id. The article query must
        // therefore place its marks in the same order as the position query.
        QVariantList w = werte;
        QString artikel = db::sqlText(u"SELECT r.{}, MIN(r.{}) FROM {} r JOIN {} p ON p.{} = r.{} WHERE r.{} IN (3, 4, 5) AND ", R::art_nadtid,
                                      R::art_nid, R::kTable, D::kTable, D::adt_nid, R::art_nadtid, R::art_nfert) +
                          db::liveRows(db, "r") + QStringLiteral(" AND ") + db::liveRows(db, "p") + db::sqlText(u" AND p.{} IN ", D::adt_naufid) +
                          familie;
        if (a.nadtid > 0)
            artikel += db::sqlText(u" AND p.{} = ?", D::adt_nid);
        artikel += db::sqlText(u" GROUP BY r.{}", R::art_nadtid);
        QHash<qint64, qint64> kalkulation;
        QSqlQuery k = db.exec(artikel, w);
        while (k.next())
            kalkulation.insert(k.value(0).toLongLong(), k.value(1).toLongLong());
        // A position without a costing article gets 0, the hash's default value.
        for (Kostenposition& p : b.positionen)
            p.art = kalkulation.value(p.pos);
    }
    // The highest revision is sought across all the family's positions together, not per document:
    // revisions 0, 1 and 1 leave the last two. An empty list stays empty.
    int hoechste = 0;
    for (const Kostenposition& p : b.positionen)
        hoechste = std::max(hoechste, p.adtNrev);
    std::erase_if(b.positionen, [hoechste](const Kostenposition& p) { return p.adtNrev != hoechste; });
    return b;
}

}  // namespace mivo::production::costing
