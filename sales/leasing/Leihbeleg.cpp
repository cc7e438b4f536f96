/*
 * Opens a sales document for the labour-leasing form. leihAufruf turns raw arguments into a call,
 * and leihOeffnen passes it to the general belegOeffnen, then adds the address blocks of a new
 * document, the caption, the read-only state and finally the lock. The order matters: the lock is
 * requested only when the document's own marks still allow editing.
 */
#include "sales/leasing/Leihbeleg.h"

#include "frame/core/AppContext.h"
#include "frame/nav/MenuBaum.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDir>
#include <QSqlQuery>

namespace mivo::sales::leasing {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace An = F::anschrift;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }

// Writes only when the text differs, so an equal value causes no change on the cursor.
void setze(db::Cursor& c, const char* feld, const QString& wert) {
    if (c.value(n(feld)).toString() != wert)
        c.setValue(n(feld), db::Value::memo(wert));
}

// The first block of that kind of the address, in table order; nullopt without one.
std::optional<QString> block(db::Database& database, qint64 adresse, int art) {
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND ", An::ans_mans, An::kTable,
                                            An::ans_nadrid, An::ans_nstans) +
                                    db::liveRows(database) + db::sqlText(u" ORDER BY {}", An::ans_nid),
                                {adresse, art});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}
}  // namespace

// Only the first four arguments are read. A call without document id and kind gets kLeiharbeit; a
// given kind, or an existing document, keeps its own. nullopt is passed through.
std::optional<BelegAufruf> leihAufruf(const QVariantList& args) {
    std::optional<BelegAufruf> a = belegAufruf(args.mid(0, 4));
    if (!a)
        return a;
    if (a->nid <= 0 && a->nart == 0)
        a->nart = kLeiharbeit;
    a->leiharbeitHier = true;
    return a;
}

BelegOeffnung leihOeffnen(SalesDocument& doc, const BelegAufruf& aufruf, const BelegSperre& sperre) {
    BelegAufruf a = aufruf;
    a.leiharbeitHier = true;
    a.nartid = 0;
    a.entryId.clear();
    // The lock is taken once the form knows whether the document is read-only.
    const BelegOeffnung o = belegOeffnen(doc, a, {});
    if (o != BelegOeffnung::Offen)
        return o;
    db::Cursor& beleg = doc.auftrag();
    // Address blocks are written for a new document only, so reopening keeps texts stored with an
    // existing one. The cursor is then set to the document's row again.
    if (doc.lneuerdatensatz) {
        leihAnschrift(doc);
        beleg.locateById(doc.aufnid);
    }
    const QString caption = leihCaption(doc);
    if (!caption.isEmpty())
        doc.caption = caption;
    if (leihLesend(beleg))
        doc.lreadonly = true;
    // A document already read-only never asks for the lock. A refused lock reverts the session's
    // pending changes, including the address blocks just set; a granted one may still answer
    // read-only.
    if (!doc.lreadonly && sperre) {
        const SperrAntwort antwort = sperre(doc);
        if (!antwort.offen) {
            doc.session().revertAll();
            return BelegOeffnung::Fehlgeschlagen;
        }
        doc.lreadonly = antwort.lesend;
    }
    return BelegOeffnung::Offen;
}

// auf_mrans takes the block of kind 1, or kind 0 if there is none; auf_mans takes kind 2 without a
// substitute. A kind 1 block that exists but is empty still counts as found. Without a customer
// both fields are emptied.
void leihAnschrift(SalesDocument& doc) {
    db::Cursor& beleg = doc.auftrag();
    const qint64 kunde = beleg.value(n(A::auf_nadrid)).toInt();
    QString kundenanschrift, arbeitsstaette;
    if (kunde > 0) {
        db::Database& database = doc.database();
        if (auto b = block(database, kunde, 1))
            kundenanschrift = *b;
        else if (auto p = block(database, kunde, 0))
            kundenanschrift = *p;
        if (auto d = block(database, kunde, 2))
            arbeitsstaette = *d;
    }
    setze(beleg, A::auf_mrans, kundenanschrift);
    setze(beleg, A::auf_mans, arbeitsstaette);
}

// Menu text and document number joined by a blank: "Auftrag" and "4711" give "Auftrag 4711". A
// status with no menu row returns an empty string, and leihOeffnen then keeps the caption it had.
QString leihCaption(SalesDocument& doc) {
    const QString datei = QDir(frame::appContext().paths.cdefpath).filePath(QStringLiteral("menu/menubaum.csv"));
    const std::vector<nav::MenuBaumRow> rows = nav::readMenuBaum(datei).rows;
    const nav::MenuBaumRow* row = nav::findType(rows, int(doc.auftrag().value(n(A::auf_nstatus)).toInt()));
    if (!row)
        return {};
    return row->text.trimmed() + QLatin1Char(' ') + doc.auftrag().value(n(A::auf_cfaufnr)).toString().trimmed();
}

// Either lock mark or a valid booking time is enough. The test differs from blockiert, which looks
// at the settled mark and auf_lsperre.
bool leihLesend(const db::Cursor& auftrag) {
    return auftrag.value(n(A::auf_lsperre)).toBool() || auftrag.value(n(A::auf_lsperre2)).toBool() ||
           auftrag.value(n(A::auf_tgebucht)).toDateTime().isValid();
}

}  // namespace mivo::sales::leasing
