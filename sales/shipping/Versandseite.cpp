/*
 * Keeps the shipment of a sales document and its packages as two cursors in the document's
 * session. `versand` has to run first: it opens both cursors, finds or creates the shipment row
 * and copies the document's method and terms into it. The functions that edit the shipment or its
 * packages then fetch the cursors through `sendung` and `pakete`, and whatever changes the set of
 * packages calls `summen` so that the totals follow. Tracking combines the number stored in the
 * shipment with the link template of the document's shipping method.
 */
#include "sales/shipping/Versandseite.h"

#include "frame/procs/WebLinks.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "sales/shipping/Versandart.h"
#include "schema/Fields.h"

#include <QDate>
#include <QSqlQuery>
#include <QUrl>

namespace mivo::sales::versand {

namespace {
namespace F = mivo::fields;
namespace A = F::auftrag;
namespace V = F::versand;
namespace D = F::versanddetail;
QString n(const char* name) { return QString::fromUtf8(name); }

db::Cursor& offen(db::DataSession& session, const char* alias) {
    if (db::Cursor* c = session.cursor(n(alias)))
        return *c;
    throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Der Versand ist nicht geöffnet (%1).").arg(n(alias)));
}

// Writes only a value that differs, so that building the page on an unchanged shipment leaves
// nothing for the cancel question.
void setzen(db::Cursor& c, const char* feld, const db::Value& wert) {
    if (c.value(n(feld)).toVariant() != wert.toVariant())
        c.setValue(n(feld), wert);
}
// Compares as decimals, not as variants like `setzen`, so it is the amount that decides whether
// the field is written.
void setzenZahl(db::Cursor& c, const char* feld, const db::Decimal& wert) {
    if (c.value(n(feld)).toDecimal() != wert)
        c.setValue(n(feld), db::Value(wert));
}

// The sender block of a live shipping method; empty for a method that is none or gone.
QString absenderblock(db::Database& database, qint64 vsdid) {
    namespace S = F::versandart;
    if (vsdid <= 0)
        return {};
    return database
        .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", S::vsd_mans, S::kTable, S::vsd_nid) + db::liveRows(database), {vsdid})
        .toString();
}

// Reads the rows by index and leaves the cursor where it is, so the current package survives a
// recalculation. Rows that are hidden or belong to another shipment are skipped.
db::Decimal summe(const db::Cursor& p, qint64 verid, const char* feld) {
    const int f = p.fieldIndex(n(feld));
    const int bezug = p.fieldIndex(n(D::vdt_nverid));
    db::Decimal s(0);
    for (int r = 0; r < p.rowCount(); ++r) {
        if (!p.isVisible(r) || p.value(r, bezug).toInt() != verid)
            continue;
        const auto neu = db::Decimal::add(s, p.value(r, f).toDecimal());
        // An overflowing sum ends in an error instead of a wrong total in the shipment.
        if (!neu)
            throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Numerischer Überlauf"));
        s = *neu;
    }
    return s;
}
}  // namespace

db::Cursor& versand(db::DataSession& session, const db::Cursor& auftrag, bool anlegen) {
    const qint64 aufid = auftrag.value(n(A::auf_nid)).toInt();
    db::Cursor* v = session.cursor(n(kVersand));
    if (!v)
        v = &session.openTable(n(V::kTable), n(kVersand), db::OpenSpec::byKey(n(V::ver_naufid), aufid));
    // The first row of the document; a second one is never made.
    const bool gefunden = v->locate([&](const db::Cursor& c) { return c.value(n(V::ver_naufid)).toInt() == aufid; });
    if (!gefunden && !anlegen) {
        // The packages are opened under key 0 so that `pakete` and the page find a cursor instead
        // of running into the exception of `offen`.
        if (!session.cursor(n(kPakete)))
            session.openTable(n(D::kTable), n(kPakete), db::OpenSpec::byKey(n(D::vdt_nverid), 0));
        return *v;
    }
    if (!gefunden) {
        v->appendWithDefaults(true);
        // These values are copied once, when the row is made. Later changes to the document's
        // address blocks do not reach an existing shipment through this function.
        v->setValue(n(V::ver_nadrid), auftrag.value(n(A::auf_nadrid)));
        v->setValue(n(V::ver_mkans), auftrag.value(n(A::auf_mrans)));
        v->setValue(n(V::ver_mlans), auftrag.value(n(A::auf_mans)));
        v->setValue(n(V::ver_ddatum), db::Value(QDate::currentDate()));
        v->setValue(n(V::ver_naufid), db::Value(aufid));
        v->setValue(n(V::ver_msans), db::Value(absenderblock(session.database(), auftrag.value(n(A::auf_nvsdid)).toInt())));
    }
    // Unlike the address blocks, terms and method follow the document on each call, for found and
    // new rows alike. `setzen` keeps an unchanged shipment unmodified.
    setzen(*v, V::ver_nlbdid, db::Value(auftrag.value(n(A::auf_nlbdid)).toInt()));
    setzen(*v, V::ver_nvsdid, db::Value(auftrag.value(n(A::auf_nvsdid)).toInt()));

    // Read only after a possible append, because the packages are opened by this key.
    const qint64 verid = v->id();
    db::Cursor* p = session.cursor(n(kPakete));
    if (!p)
        p = &session.openTable(n(D::kTable), n(kPakete), db::OpenSpec::byKey(n(D::vdt_nverid), verid));
    // Needs both cursors open, as it gets them through `sendung` and `pakete`.
    summen(session);
    p->first();
    return *v;
}

db::Cursor& sendung(db::DataSession& session) { return offen(session, kVersand); }
db::Cursor& pakete(db::DataSession& session) { return offen(session, kPakete); }

void summen(db::DataSession& session) {
    db::Cursor& v = sendung(session);
    if (v.eof() || v.bof())
        return;
    const db::Cursor& p = pakete(session);
    setzenZahl(v, V::ver_ngesmng, summe(p, v.id(), D::vdt_nmenge));
    setzenZahl(v, V::ver_ngewicht, summe(p, v.id(), D::vdt_ngewicht));
}

qint64 paketHinzufuegen(db::DataSession& session) {
    const db::Cursor& v = sendung(session);
    if (v.eof() || v.bof())
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Der Beleg hat keinen Versand."));
    db::Cursor& p = pakete(session);
    const qint64 id = p.appendWithDefaults(true);
    // The link has to be set before `summen` runs, since `summe` skips packages with another
    // shipment key. With packages of count 1 and 2 present, the new one brings the total to 4.
    p.setValue(n(D::vdt_nverid), db::Value(v.id()));
    p.setValue(n(D::vdt_nmenge), db::Value(db::Decimal(1)));
    p.setValue(n(D::vdt_naufid), v.value(n(V::ver_naufid)));
    const int zeile = p.position();
    summen(session);
    // Puts the cursor back on the new package, so that the caller can edit it at once.
    p.go(zeile);
    return id;
}

bool paketLoeschen(db::DataSession& session) {
    db::Cursor& p = pakete(session);
    if (p.eof() || p.bof() || p.isDeleted())
        return false;
    p.markDeleted();
    // Runs after the mark, so that the deleted package no longer counts.
    summen(session);
    // The current row must not stay on the deleted package, otherwise the next call would return
    // false although other packages remain.
    if (p.eof() || p.isDeleted())
        p.first();
    return true;
}

void versandartGewechselt(db::DataSession& session, const db::Cursor& auftrag) {
    db::Cursor& v = sendung(session);
    if (v.eof() || v.bof())
        return;
    // The printout id belongs to the former method, so it is cleared together with the change of
    // the sender block. The method number itself is copied in `versand`, not here.
    setzen(v, V::ver_nausdruckid, db::Value(0));
    setzen(v, V::ver_msans, db::Value(absenderblock(session.database(), auftrag.value(n(A::auf_nvsdid)).toInt())));
}

void lieferanschriftGewaehlt(db::DataSession& session, qint64 adrid) {
    if (sendung(session).eof())
        return;
    // An address without a postal block yields an empty text, which replaces whatever delivery
    // block was there.
    setzen(sendung(session), V::ver_mlans, db::Value(versandart::postanschrift(session.database(), adrid)));
}

QStringList verpackungen(db::Database& database) {
    const QString sql = db::sqlText(u"SELECT {} FROM {} WHERE {} <> '' AND ", D::vdt_cverpack, D::kTable, D::vdt_cverpack) + db::liveRows(database) +
                        db::sqlText(u" GROUP BY {} ORDER BY COUNT(*) DESC, {}", D::vdt_cverpack, D::vdt_cverpack);
    QStringList out;
    QSqlQuery q = database.exec(sql);
    // The query groups the stored text as it is, and trimming can make two groups equal. With
    // "Karton" 5 times, "Palette" 4 times and " Karton" twice, the last is dropped and the list is
    // Karton, Palette.
    while (q.next())
        if (const QString v = q.value(0).toString().trimmed(); !v.isEmpty() && !out.contains(v))
            out << v;
    return out;
}

bool trackingMoeglich(db::DataSession& session, const db::Cursor& auftrag) {
    // The tests run from cheap to costly: the template is queried only when a shipment row with a
    // number exists. It comes from the document's current method, not from the `ver_nvsdid` stored
    // in the shipment.
    return !sendung(session).eof() && !sendung(session).value(n(V::ver_ctrack)).toString().trimmed().isEmpty() &&
           !versandart::trackingVorlage(session.database(), auftrag.value(n(A::auf_nvsdid)).toInt()).isEmpty();
}

QString trackingLink(db::DataSession& session, const db::Cursor& auftrag) {
    if (!trackingMoeglich(session, auftrag))
        return {};
    return versandart::trackingAdresse(versandart::trackingVorlage(session.database(), auftrag.value(n(A::auf_nvsdid)).toInt()),
                                       sendung(session).value(n(V::ver_ctrack)).toString());
}

bool sendungVerfolgen(db::DataSession& session, const db::Cursor& auftrag) {
    const QString link = trackingLink(session, auftrag);
    return !link.isEmpty() && frame::openUrl(QUrl(link));
}

}  // namespace mivo::sales::versand
