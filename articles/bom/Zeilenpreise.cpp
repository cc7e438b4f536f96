/*
 * Rolls up the value of bill-of-material lines and carries purchase prices between the database
 * and the page's buffers. `aufrollen` is plain arithmetic; `zeileAufrollen` has `matKalkulieren`
 * recompute the current line in the buffer first and then feeds the line's fields to it.
 * `ekPreiseAktualisieren` takes prices from the article master and `preise2` from the stored line,
 * both writing into the session's cursors and issuing no commit themselves. The line cursor is
 * shared with the page, so its position matters: the two functions that recalculate put it back
 * afterwards.
 */
#include "articles/bom/Zeilenpreise.h"

#include "articles/Rechnen.h"
#include "articles/bom/MatKalkulieren.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;
namespace art = mivo::fields::artikel;
using namespace rechnen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Moves the cursor only when it stands on another row. Null means that the buffer is not open or
// does not hold the owner, and callers then skip their work on the owner's row.
db::Cursor* eigner(db::DataSession& s, const QString& alias, qint64 owner) {
    db::Cursor* c = s.cursor(alias);
    if (!c)
        return nullptr;
    if (c->id() != owner && !c->locateById(owner))
        return nullptr;
    return c;
}

// Reads the row the cursor stands on, so the caller has to position it first.
Decimal dez(const db::Cursor& c, const char* field) { return c.value(n(field)).toDecimal(); }

}  // namespace

AufrollArt AufrollArt::baum() {
    AufrollArt a;
    a.stellen = frame::gettestsetting(QStringLiteral("dreiNachkommaStueckliste")).trimmed() == u"1" ? 3 : 2;
    // Absolute waste is on unless the setting is "1"; the default "0" leaves it on.
    a.absoluterVerschnitt =
        frame::getglobsetting(QStringLiteral("verschnittImmerProzent"), QStringLiteral("0")).trimmed() != u"1";
    return a;
}

// Each step works on the rounded result of the step before, so the parts shown add up to what is
// calculated. With 2 decimals, P 10, w 4, f 1.25 and q 3: W = 0.40, G = 10.40 × 0.25 = 2.60, S =
// 13.00, T = 39.00.
Aufrollung aufrollen(const Decimal& P, const Decimal& w, const Decimal& f, const Decimal& q, const AufrollArt& art,
                     const Decimal& verabs, const Decimal& nek) {
    Aufrollung a;
    const int d = art.stellen;
    a.P = runden(P, d);
    // A `verabs` of 0 falls back to the percentage even where absolute waste is on. With `verabs`
    // 0.2 and `nek` 8, W is 1.60 whatever P and w are.
    a.W = art.absoluterVerschnitt && !verabs.isZero() ? runden(mul(verabs, nek), d)
                                                       : runden(div(mul(P, w), Decimal(100)), d);
    a.G = runden(mul(add(P, a.W), sub(f, Decimal(1))), d);
    // S and T keep 2 decimals even when the parts have 3, and T multiplies the rounded S: P 1.234
    // without waste or overhead gives S 1.23, and for 10 pieces T 12.30, not 12.34.
    a.S = runden(add(add(P, a.W), a.G), 2);
    a.T = runden(mul(a.S, q), 2);
    return a;
}

// Gives a default `KalkMasse` when the owner is not in the buffer. Otherwise the article cursor is
// left standing on the owner.
KalkMasse eignerMasse(db::DataSession& session, const QString& artikelAlias, qint64 owner) {
    KalkMasse m;
    const db::Cursor* a = eigner(session, artikelAlias, owner);
    if (!a)
        return m;
    m.breit = dez(*a, art::art_nbreit);
    m.hoch = dez(*a, art::art_nhoch);
    m.tief = dez(*a, art::art_ntief);
    // The order counts: `param[0]` takes `art_nparam1`, and so on up to `param[5]`.
    const char* params[] = {art::art_nparam1, art::art_nparam2, art::art_nparam3, art::art_nparam4, art::art_nparam5, art::art_nparam6};
    for (std::size_t i = 0; i < 6; ++i)
        m.param[i] = dez(*a, params[i]);
    return m;
}

ZeilenAufrollung zeileAufrollen(db::DataSession& session, qint64 owner, const Seitenpuffer& puffer, const AufrollArt& art) {
    ZeilenAufrollung out;
    db::Cursor* l = session.cursor(puffer.stueckliste);
    // An id of 0 stands for "no current line": buffer not open, or cursor before the first or
    // behind the last row.
    const qint64 stuid = l && !l->eof() && !l->bof() ? l->id() : 0;
    if (stuid == 0)
        return out;
    // Has to be read before the recalculation, which may overwrite the unit price in this same
    // row.
    const Decimal vorher = dez(*l, stu::stu_npreis);
    const MatKalkErgebnis m =
        matKalkulieren(session, MatKalkAufruf{owner, stuid, true, eignerMasse(session, puffer.artikel, owner), puffer.stueckliste});
    out.lkalkkunde = m.lkalkkunde;
    // The reads below take the cursor's current row, so it is set on the line again in case the
    // calculation moved it.
    l->locateById(stuid);
    out.werte = aufrollen(dez(*l, stu::stu_npreis), dez(*l, stu::stu_nkalk4), dez(*l, stu::stu_nkalk1),
                          dez(*l, stu::stu_nmenge), art, dez(*l, stu::stu_nverabs), dez(*l, stu::stu_nek));
    // Only the unit price is compared; a changed quantity, factor or waste does not set the flag.
    out.preisGeaendert = dez(*l, stu::stu_npreis) != vorher;
    return out;
}

std::optional<int> ekPreiseAktualisieren(db::DataSession& session, qint64 owner, const Seitenpuffer& puffer) {
    if (frame::basemsgbox(QStringLiteral("Möchten Sie wirklich die EK-Preise aktualisieren?"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("EK-Preise aktualisieren")) != frame::ResultYes)
        return std::nullopt;
    db::Cursor* l = session.cursor(puffer.stueckliste);
    int angepasst = 0;
    if (l) {
        const int eignerFeld = l->fieldIndex(n(stu::stu_nartid)), komponenteFeld = l->fieldIndex(n(stu::stu_nuartid));
        const int ekFeld = l->fieldIndex(n(stu::stu_nek));
        // Component ids of the owner's undeleted lines. Lines without a component (id 0) stay out,
        // find no master price later and so keep theirs. An id may occur several times, which does
        // no harm in an IN list.
        QVariantList ids;
        for (int r = 0; r < l->rowCount(); ++r)
            if (!l->rowAt(r).deleted && l->value(r, eignerFeld).toInt() == owner && l->value(r, komponenteFeld).toInt() != 0)
                ids << l->value(r, komponenteFeld).toInt();
        // The master purchase price with surcharge of every component, read once.
        QHash<qint64, Decimal> stamm;
        // Without ids the IN list would be empty, so the query is skipped and no price moves.
        if (!ids.isEmpty()) {
            db::Database& db = session.database();
            QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 AND {} IN (", art::art_nid,
                                              art::art_nek, art::art_nekzu, art::kTable, art::art_nid)
                                          .arg(db.falseLiteral()) +
                                      db::placeholders(ids.size()) + QStringLiteral(")"),
                                  ids);
            while (q.next()) {
                // Purchase price plus surcharge in percent: 20 with 5 gives 21.00. Rounding to 2
                // decimals matches the form in which the price is written to the line, so the
                // comparison below finds no false difference.
                const Decimal ek = db::fromVariant(q.value(1)).toDecimal(), zu = db::fromVariant(q.value(2)).toDecimal();
                stamm.insert(q.value(0).toLongLong(), runden(add(ek, div(mul(ek, zu), Decimal(100))), 2));
            }
        }
        const int aktuell = l->position();
        for (int r = 0; r < l->rowCount(); ++r) {
            if (l->rowAt(r).deleted || l->value(r, eignerFeld).toInt() != owner)
                continue;
            const auto it = stamm.constFind(l->value(r, komponenteFeld).toInt());
            // A component missing from the result, for instance because its article is deleted,
            // leaves the line as it is. Equal prices are not written, so the count covers real
            // changes only.
            if (it == stamm.cend() || l->value(r, ekFeld).toDecimal() == *it)
                continue;
            l->setValue(r, ekFeld, db::Value::numeric(*it, 2));
            ++angepasst;
        }
        // Line id 0 asks for all lines instead of one. This runs even when no price moved; the
        // cursor then returns to the row noted before the loop.
        matKalkulieren(session, MatKalkAufruf{owner, 0, true, eignerMasse(session, puffer.artikel, owner), puffer.stueckliste});
        l->go(aktuell);
    }
    if (angepasst > 0)
        if (db::Cursor* a = eigner(session, puffer.artikel, owner))
            a->setValue(n(art::art_dpdatum1), db::Value(QDateTime::currentDateTime()));
    const QString text = angepasst == 0   ? QStringLiteral("Es wurde kein Preis angepasst !!")
                         : angepasst == 1 ? QStringLiteral("Es wurde ein Preis angepasst")
                                          : QStringLiteral("Es wurden %1 Preise angepasst").arg(angepasst);
    frame::basemsgbox(text, frame::IconExclamation, QStringLiteral("EK-Preise"));
    return angepasst;
}

void preise2(db::DataSession& session, qint64 stuid, bool& lpreisaktualisieren, const Seitenpuffer& puffer) {
    db::Cursor* l = session.cursor(puffer.stueckliste);
    db::Database& db = session.database();
    // `stuid` picks the stored row to read, while the values go to the row the line cursor stands
    // on. The cursor is not moved here, so the caller must have it on the right line.
    if (stuid != 0 && l && !l->eof() && !l->bof()) {
        // The LEFT JOIN keeps the line in the result when it has no component article; prices and
        // ids are still taken over and only the file names come back empty.
        QSqlQuery q = db.exec(db::sqlText(u"SELECT s.{}, s.{}, s.{}, s.{}, s.{}, a.{} FROM {} s LEFT JOIN {} a ON a.{} = s.{} "
                                          u"WHERE s.{} = ? AND s.\"row_deleted\" = %1",
                                          stu::stu_nek, stu::stu_ngew, stu::stu_neinid, stu::stu_neinid2, stu::stu_nartid,
                                          art::art_cdatei, stu::kTable, art::kTable, art::art_nid, stu::stu_nuartid, stu::stu_nid)
                                  .arg(db.falseLiteral()),
                              {stuid});
        if (q.next()) {
            const qint64 owner = q.value(4).toLongLong();
            l->setValue(n(stu::stu_nek), db::Value::numeric(db::fromVariant(q.value(0)).toDecimal(), 2));
            if (!l->value(n(stu::stu_lgew)).toBool())
                l->setValue(n(stu::stu_ngew), db::fromVariant(q.value(1)));
            l->setValue(n(stu::stu_neinid), db::Value(q.value(2).toLongLong()));
            l->setValue(n(stu::stu_neinid2), db::Value(q.value(3).toLongLong()));
            if (db::Cursor* a = eigner(session, puffer.artikel, owner)) {
                QString liste = a->value(n(art::art_cdatei)).toString();
                bool neu = false;
                for (const QString& name : q.value(5).toString().split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
                    const QString datei = name.trimmed();
                    if (datei.isEmpty() || liste.contains(datei, Qt::CaseInsensitive))
                        continue;
                    // A list that does not end in a line break gets one first, or the new name
                    // would run into the last: "a.pdf" plus "b.pdf" becomes two lines, each closed
                    // by a break.
                    if (!liste.isEmpty() && !liste.endsWith(u'\n'))
                        liste += QStringLiteral("\r\n");
                    liste += datei + QStringLiteral("\r\n");
                    neu = true;
                }
                // The owner's row is written only when a name was added, so it is not changed
                // needlessly.
                if (neu)
                    a->setValue(n(art::art_cdatei), db::Value::memo(liste));
            }
        }
    }
    // Cleared on every normal way out, also when there was no current line or no stored row.
    lpreisaktualisieren = false;
}

}  // namespace mivo::articles::bom
