/*
 * Carries out what follows when the user leaves the contact fields or the customer's order number.
 * A contact field holds plain text, so its link is found by building the contact list again and
 * comparing display texts. The link and the address blocks change only in the header buffer. The
 * order number, by contrast, can go into every position of the document, and that change is
 * committed at once.
 */
#include "sales/documents/editor/Kundenkontakte.h"

#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "sales/documents/editor/BelegVorgaben.h"
#include "sales/documents/editor/Kundenwerte.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace Ad = F::adresse;
namespace D = F::auftragdetail;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// A missing setting reads as "0", so asking for "0" means "not switched on". The comparison is
// exact: a value such as "2" matches neither "0" nor "1".
bool global(const char* key, const char* wert) {
    return frame::getglobsetting(n(key), QStringLiteral("0")).trimmed() == n(wert);
}
bool arbeitsplatz(const char* key, const char* wert) {
    return frame::getsetting(n(key), QStringLiteral("0")).toString().trimmed() == n(wert);
}

constexpr int kBreite = 50;

// Links the contact field's text to the first contact of that display text, else to none.
void verknuepfen(SalesDocument& doc, bool kaufmaennisch) {
    db::Cursor& beleg = doc.auftrag();
    const QString text = beleg.value(n(kaufmaennisch ? A::auf_cansprech : A::auf_cansprech2)).toString().trimmed();
    qint64 id = 0;
    // The list texts are padded to the fixed width, hence the trimming on both sides. A longer
    // name is cut in the list, so the field matches only if it holds the cut form. Without a match
    // `id` stays 0 and removes an earlier link.
    for (const Kontakt& k : kontakte(doc, kaufmaennisch))
        if (k.text.trimmed() == text) {
            id = k.id;
            break;
        }
    const char* feld = kaufmaennisch ? A::auf_nadrid3 : A::auf_nadrid4;
    // Writing only a differing link keeps the buffer unchanged when the user merely passes through
    // the field.
    if (beleg.value(n(feld)).toInt() != id)
        beleg.setValue(n(feld), id);
}

// Orders (kind 11, no production orders, not this document) whose order number equals the
// text, trimmed and in upper case; of one customer, or of all with `kunde` 0. The first one's
// number, nullopt when there is none.
std::optional<QString> doppelteBestellnummer(db::Database& db, const QString& text, qint64 eigene, qint64 kunde) {
    // A row whose `auf_lprod` is NULL counts as no production order; a plain comparison with false
    // would drop it.
    QString sql = db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ({} IS NULL OR {} = ", A::auf_cfaufnr, A::kTable, A::auf_nstatus,
                              A::auf_lprod, A::auf_lprod) +
                  db.falseLiteral() + db::sqlText(u") AND {} <> ? AND UPPER(TRIM({})) = ? AND ", A::auf_nid, A::auf_ckonr) + db::liveRows(db);
    // The values follow the order of the placeholders. The customer comes last because its
    // condition is appended last. "ab-12 " is searched as "AB-12".
    QVariantList params{belegart::kAuftrag, eigene, text.trimmed().toUpper()};
    if (kunde != 0) {
        sql += db::sqlText(u" AND {} = ?", A::auf_nadrid);
        params << kunde;
    }
    QSqlQuery q = db.exec(sql + db::sqlText(u" ORDER BY {}", A::auf_nid), params);
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString().trimmed();
}

void doppeltMelden(const QString& nummer) {
    frame::basemsgbox(QStringLiteral("Diese Bestellnummer wird bereits für Auftrag \"") + nummer + QStringLiteral("\" verwendet!"),
                      frame::IconExclamation, QStringLiteral("mivo"));
}

}  // namespace

std::vector<Kontakt> kontakte(SalesDocument& doc, bool kaufmaennisch) {
    db::Database& db = doc.database();
    const qint64 kunde = doc.auftrag().value(n(A::auf_nadrid)).toInt();
    std::vector<Kontakt> liste;
    if (kunde <= 0)
        return liste;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND {} > 0 AND ", Ad::adr_nid, Ad::adr_canrede,
                                      Ad::adr_cvname, Ad::adr_cname, Ad::adr_cmatch, Ad::kTable, Ad::adr_nadrid, Ad::adr_nadrid) +
                              db::liveRows(db) + db::sqlText(u" ORDER BY {}", Ad::adr_nid),
                          {kunde});
    while (q.next()) {
        const QString anrede = q.value(1).toString();
        // Only the commercial list tests for "firma", in any spelling of upper and lower case;
        // otherwise `ansprechText` forms the name.
        const QString text = kaufmaennisch && anrede.trimmed().toLower() == u"firma"
                                 ? q.value(4).toString().trimmed()
                                 : ansprechText(anrede, q.value(2).toString(), q.value(3).toString());
        // The last argument also cuts: a text of 12 characters gets 38 blanks, one of 60 loses its
        // last 10.
        liste.push_back({q.value(0).toLongLong(), text.leftJustified(kBreite, QLatin1Char(' '), true)});
    }
    return liste;
}

bool kaufmKontaktVerlassen(SalesDocument& doc, bool geaendert) {
    // The link is renewed first, even without a change, because `anschrift(doc, true)` below reads
    // `auf_nadrid3`. If the text matched no contact, that id is 0 and the customer's own address
    // is used.
    verknuepfen(doc, true);
    if (!geaendert || !global("keinansprech", "0") || !arbeitsplatz("keinansprech", "0"))
        return false;
    if (frame::basemsgbox(QStringLiteral("Möchten Sie die Anschrift des Ansprechpartners verwenden?"),
                          frame::ButtonsYesNo | frame::IconQuestion) != frame::ResultYes)
        return false;
    anschrift(doc, true);
    return true;
}

void techKontaktVerlassen(SalesDocument& doc) { verknuepfen(doc, false); }

bool bestellnummerVerlassen(SalesDocument& doc, bool geaendert) {
    db::Database& db = doc.database();
    db::Cursor& beleg = doc.auftrag();
    const QString nummer = beleg.value(n(A::auf_ckonr)).toString();
    const qint64 eigene = beleg.value(n(A::auf_nid)).toInt();
    // An empty or unchanged number is not searched. The warnings only inform, and the offer for
    // the positions follows in either case.
    if (global("WarnungDoppelteBestellnummer", "0") && !nummer.trimmed().isEmpty() && geaendert) {
        if (const auto treffer = doppelteBestellnummer(db, nummer, eigene, beleg.value(n(A::auf_nadrid)).toInt()))
            doppeltMelden(*treffer);
        if (global("KeineDoppelteBestellnummerAdressuebergreifend", "1"))
            if (const auto treffer = doppelteBestellnummer(db, nummer, eigene, 0))
                doppeltMelden(*treffer);
    }
    db::Cursor* positionen = doc.findCursor(SalesDocument::kPositionen);
    if (!positionen)
        return false;
    // Positions other workstations added meanwhile count, unless this buffer holds edits.
    if (!positionen->hasPendingChanges())
        positionen->requery();
    // Rows are collected by index, leaving out hidden ones and those of other documents; the same
    // list serves the count and the writing.
    std::vector<int> zeilen;
    const int aufid = positionen->fieldIndex(n(D::adt_naufid));
    for (int r = 0; r < positionen->rowCount(); ++r)
        if (positionen->isVisible(r) && positionen->value(r, aufid).toInt() == eigene)
            zeilen.push_back(r);
    // Set before the exits below, so the count is current even when no question is asked.
    doc.anzpos = int(zeilen.size());
    if (!arbeitsplatz("Keine Abfrage für Positionen", "0") || !geaendert || zeilen.empty() ||
        !global("AbfrageGeänderteBestellnummer", "0"))
        return false;
    if (frame::basemsgbox(QStringLiteral("Soll die geänderte Bestell-Nr. in alle Positionen übernommen werden ?"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Übernehmen")) != frame::ResultYes)
        return false;
    const int feld = positionen->fieldIndex(n(D::adt_ckonr));
    // The number replaces whatever the positions held, including numbers entered for one position
    // alone.
    for (int r : zeilen)
        positionen->setValue(r, feld, db::Value(nummer.trimmed()));
    // The commit takes the whole cursor, so edits that were pending in it before, and had
    // prevented the reload, are stored along with the new number.
    const db::CommitResult r = doc.session().commit(*positionen);
    if (r)
        return true;
    // Conflicts with other workstations are shown in preference to the general error text. The
    // header keeps the new number even though the positions were not stored.
    frame::detailmsgbox(QStringLiteral("Die Positionen konnten nicht gespeichert werden."),
                        r.conflicts.empty() ? r.error : r.conflictText(), frame::IconStop, QStringLiteral("mivo"));
    return false;
}

}  // namespace mivo::sales
