/*
 * Translates between the link text of a position and the ids behind it. Typed text is split at its
 * last slash, looked up by document and position number, and stored as a source field plus a link
 * row in the editor's session. A position picked in the navigator is first turned into the same
 * text and then takes that same path. Opening a link uses a separate, stricter lookup that accepts
 * only unique matches and writes nothing.
 */
#include "sales/positions/editor/Herkunftslink.h"

#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/editor/PositionEdit.h"
#include "schema/Fields.h"
#include "frame/nav/EntryForms.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <optional>
#include <vector>

namespace mivo::sales {

namespace F = mivo::fields;
namespace P = F::auftragdetail;
namespace A = F::auftrag;
namespace Z = F::poszuordnung;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
// Trims the end only; leading blanks stay significant when numbers are compared as text.
QString rechtsGestutzt(const QString& t) {
    qsizetype e = t.size();
    while (e > 0 && t.at(e - 1).isSpace())
        --e;
    return t.left(e);
}

// Document and position number of a link text, split at its last "/"; no document number
// when there is no "/" or it comes first.
struct Teile {
    QString beleg;
    QString position;
    bool mitBeleg = false;
};
// "A/17/3" gives document "A/17" and position "3". "/3" has its slash at index 0, so both parts
// stay empty and mitBeleg stays false. "17/" is accepted with an empty position.
Teile teilen(const QString& text) {
    Teile t;
    const qsizetype schnitt = text.lastIndexOf(u'/');
    if (schnitt > 0) {
        t.beleg = text.left(schnitt);
        t.position = text.mid(schnitt + 1);
        t.mitBeleg = true;
    }
    return t;
}

// A position number read as a number: "002" and "2" are the same position; texts with
// anything but digits and points have no numeric value.
std::optional<double> zahlwert(const QString& nummer) {
    // At most one point is allowed, so "1.2.3" has no numeric value and can match only as text.
    static const QRegularExpression form(QStringLiteral("^\\s*[0-9]+(\\.[0-9]*)?\\s*$"));
    if (!form.match(nummer).hasMatch())
        return std::nullopt;
    return nummer.trimmed().toDouble();
}

// Text equality is tried first, so numbers with letters or several points can still match; the
// numeric comparison needs a value on both sides.
bool gleicheNummer(const QString& gespeichert, const QString& gesucht) {
    if (rechtsGestutzt(gespeichert) == rechtsGestutzt(gesucht))
        return true;
    const auto a = zahlwert(gespeichert);
    const auto b = zahlwert(gesucht);
    return a && b && *a == *b;
}

struct Treffer {
    qint64 adtid = 0;
    QString beleg;
    QString position;
    bool abruf = false;
};

// Positions of every document kind whose document number begins with `beleg`, in document and
// position order; exact matches of the document number first.
std::optional<Treffer> suchen(db::Database& db, const QString& beleg, const QString& position) {
    // An empty prefix would match every document, so it ends the search here.
    const QString gesucht = rechtsGestutzt(beleg);
    if (gesucht.isEmpty())
        return std::nullopt;
    // The prefix is compared with SUBSTR rather than LIKE, so percent signs and underscores in a
    // document number are plain characters. The bound length and text must both come from the
    // trimmed gesucht. The position number is compared in the loop, because "002" and "2" have to
    // match.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT a.{}, a.{}, d.{}, d.{} FROM {} d JOIN {} a ON a.{} = d.{} "
                                      u"WHERE SUBSTR(a.{}, 1, ?) = ? AND d.row_deleted = ",
                                      A::auf_cfaufnr, A::auf_labruf, P::adt_nid, P::adt_npos, P::kTable, A::kTable, A::auf_nid,
                                      P::adt_naufid, A::auf_cfaufnr) +
                              db.falseLiteral() + QStringLiteral(" AND a.row_deleted = ") + db.falseLiteral() +
                              db::sqlText(u" ORDER BY a.{}, d.{}", A::auf_nid, P::adt_nid),
                          {int(gesucht.size()), gesucht});
    std::optional<Treffer> genau, beginnt;
    while (q.next()) {
        const QString nr = q.value(0).toString();
        if (!gleicheNummer(q.value(3).toString(), position))
            continue;
        Treffer t{q.value(2).toLongLong(), nr.trimmed(), q.value(3).toString().trimmed(), db::storedBool(q.value(1))};
        // An exact document number beats an earlier prefix match. Searching "100" with "1001" read
        // first puts that one into beginnt, and a later "100" still wins through genau. This is
        // why the loop does not stop at the first hit.
        if (!genau && rechtsGestutzt(nr) == gesucht)
            genau = t;
        if (!beginnt)
            beginnt = t;
    }
    return genau ? genau : beginnt;
}

}  // namespace

// A call-off source makes a difference only for kind 11; the other kinds ignore the flag.
const char* herkunftsfeld(int belegArt, bool abruf) {
    switch (belegArt) {
    case 10: return P::adt_nadtid0;
    case 11: return abruf ? P::adt_nadtid5 : P::adt_nadtid1;
    case 14: return P::adt_nadtid2;
    case 13: return P::adt_nadtid3;
    case 51: return P::adt_nadtid4;
    default: return nullptr;
    }
}

HerkunftErgebnis herkunftAufloesen(PositionEdit& edit, const QString& text) {
    // Whether a kind has a source field does not depend on abruf, so false is enough for this
    // test.
    if (!herkunftsfeld(edit.belegArt, false))
        return HerkunftErgebnis::Unveraendert;
    db::Cursor& pos = edit.position();
    const Teile t = teilen(text);
    qint64 quelle = 0;
    // Without a document number there is no match to tell which field is meant, so a filled
    // adt_nadtid5 selects that field for clearing. A match replaces this value with the flag of
    // its own document.
    bool abruf = pos.value(n(P::adt_nadtid5)).toInt() != 0;
    if (t.mitBeleg) {
        const std::optional<Treffer> treffer = suchen(edit.database(), t.beleg, t.position);
        if (!treffer) {
            frame::basemsgbox(QStringLiteral("Auftragsposition nicht gefunden"), frame::IconExclamation);
            // Leaves before the first write, so the previous source and its link row are
            // untouched.
            return HerkunftErgebnis::NichtGefunden;
        }
        quelle = treffer->adtid;
        abruf = treffer->abruf;
        pos.setValue(n(P::adt_crnr), treffer->beleg + QLatin1Char('/') + treffer->position);
    }
    const QString feld = n(herkunftsfeld(edit.belegArt, abruf));
    const qint64 vorher = pos.value(feld).toInt();
    if (vorher != quelle)
        pos.setValue(feld, quelle);

    // One link row per source link, in the editor's buffer.
    db::DataSession& s = edit.session();
    const qint64 adtid = pos.value(n(P::adt_nid)).toInt();
    const QString alias = n(Z::kTable);
    // An alias that is already open is reused, so link rows added or removed earlier in this
    // session are taken into account. Otherwise only the rows of this position are loaded.
    db::Cursor* links = s.cursor(alias);
    if (!links)
        links = &s.openTable(alias, alias, db::OpenSpec::byKey(n(Z::poz_nposid), adtid));
    // Changing the source from 40 to 55 marks the row naming 40 as deleted and appends one naming
    // 55. Changing it from 40 to 0 only deletes, and an unchanged source touches no row, which
    // prevents duplicates.
    if (vorher != 0 && vorher != quelle) {
        for (int r = 0; r < links->rowCount(); ++r) {
            // Rows that are not visible are passed over.
            if (!links->isVisible(r))
                continue;
            links->go(r);
            if (links->value(n(Z::poz_nposid)).toInt() == adtid && links->value(n(Z::poz_nposid2)).toInt() == vorher)
                links->markDeleted();
        }
    }
    if (quelle != 0 && vorher != quelle) {
        frame::neuer_datensatz(s, alias, n(Z::poz_nid));
        links->setValue(n(Z::poz_nstatus), edit.belegArt);
        links->setValue(n(Z::poz_nposid), adtid);
        links->setValue(n(Z::poz_nposid2), quelle);
    }
    // Entering the link that is already stored also counts as Verknuepft, though no row was
    // changed.
    return quelle != 0 ? HerkunftErgebnis::Verknuepft : HerkunftErgebnis::Entfernt;
}

// Unlike the lookup for typed text, this one takes no prefix matches: the trimmed document number
// must be equal.
HerkunftZiel herkunftZiel(db::Database& db, const QString& text) {
    Teile t = teilen(text);
    if (!t.mitBeleg) {
        // Text without a usable slash is taken as a document number as a whole, so the document
        // alone can be opened.
        t.beleg = text;
        t.position.clear();
    }
    HerkunftZiel ziel;
    const QString beleg = t.beleg.trimmed();
    if (beleg.isEmpty())
        return ziel;
    std::vector<qint64> belege;
    {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE row_deleted = ", A::auf_nid, A::auf_cfaufnr, A::kTable) +
                                  db.falseLiteral() + db::sqlText(u" AND TRIM({}) = ? ORDER BY {}", A::auf_cfaufnr, A::auf_nid),
                              {beleg});
        while (q.next())
            belege.push_back(q.value(0).toLongLong());
    }
    // No match or several leave both ids at 0, and the caller then opens nothing.
    if (belege.size() != 1)
        return ziel;
    ziel.aufid = belege.front();
    if (rechtsGestutzt(t.position).isEmpty())
        return ziel;
    // Textual matches take precedence over numeric ones. For "2", the rows "2" and "002" give one
    // exact hit, which is taken; the rows "02" and "002" give two numeric hits, so adtid stays 0
    // and only the document is found.
    std::vector<qint64> genau, wert;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND row_deleted = ", P::adt_nid, P::adt_npos, P::kTable,
                                      P::adt_naufid) +
                              db.falseLiteral() + db::sqlText(u" ORDER BY {}", P::adt_nid),
                          {ziel.aufid});
    while (q.next()) {
        const QString nr = q.value(1).toString();
        if (rechtsGestutzt(nr) == rechtsGestutzt(t.position))
            genau.push_back(q.value(0).toLongLong());
        else if (gleicheNummer(nr, t.position))
            wert.push_back(q.value(0).toLongLong());
    }
    const std::vector<qint64>& gefunden = genau.empty() ? wert : genau;
    if (gefunden.size() == 1)
        ziel.adtid = gefunden.front();
    return ziel;
}

void herkunftOeffnen(PositionEdit& edit, const QString& text) {
    const HerkunftZiel ziel = herkunftZiel(edit.database(), text);
    if (ziel.aufid == 0)
        return;
    // The document can open alone; the position follows only if it was found uniquely within it.
    nav::openEntryForm({QStringLiteral("auftrag"), {ziel.aufid}});
    if (ziel.adtid != 0)
        nav::openEntryForm({QStringLiteral("position"), {ziel.adtid}});
}

bool herkunftWaehlen(PositionEdit& edit) {
    if (!herkunftsfeld(edit.belegArt, false))
        return false;
    const auto& waehlen = positionDienste().navigatorWaehlen;
    if (!waehlen) {
        frame::nichtVerfuegbar("navigatorWaehlen", QStringLiteral("Navigator nicht verfügbar"), frame::IconExclamation);
        return false;
    }
    const std::optional<NavigatorWahl> wahl = waehlen(998, {998});
    // A choice counts only with both ids, since the text needs a document and a position.
    if (!wahl || wahl->id <= 0 || wahl->pos <= 0)
        return false;
    db::Database& db = edit.database();
    // The chosen ids are turned back into numbers because the resolving step works on text.
    const QString beleg = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::auf_cfaufnr, A::kTable, A::auf_nid), {wahl->id})
                              .toString()
                              .trimmed();
    const QString position =
        db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::adt_npos, P::kTable, P::adt_nid), {wahl->pos}).toString().trimmed();
    const QString text = beleg + QLatin1Char('/') + position;
    // Written before resolving; a successful lookup then replaces it with the trimmed numbers of
    // the match.
    edit.position().setValue(n(P::adt_crnr), text);
    return herkunftAufloesen(edit, text) == HerkunftErgebnis::Verknuepft;
}

}  // namespace mivo::sales
