/*
 * Builds the journal text for a document's release or its removal and records it.
 * freigabeGeaendert reads a setting, takes the document's value and currency when that setting
 * asks for them, and passes both to freigabeText. The value then goes into the caller's cursor,
 * while the text goes straight to the journal.
 */
#include "purchase/commands/Freigabe.h"

#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "purchase/BestellJournal.h"
#include "purchase/Bestellwert.h"
#include "schema/Fields.h"

#include <QLocale>

namespace mivo::purchase::commands {

namespace F = mivo::fields;
namespace S = F::bestell;
namespace W = F::waehrung;

namespace {
QString n(const char* name) { return QString::fromLatin1(name); }
}  // namespace

// A null `wert` leaves out both value and currency. Released with 1234.5 and "€" gives
// "Freigegeben für 1.234,50€".
QString freigabeText(bool frei, const db::Decimal* wert, const QString& waehrung) {
    QString text = frei ? QStringLiteral("Freigegeben") : QStringLiteral("Freigabe entfernt");
    if (wert) {
        // Rounded to cents first, so that the text shows what is stored.
        const double betrag = wert->toString(2).toDouble();
        text += QStringLiteral(" für ") + QLocale(QLocale::German, QLocale::Germany).toString(betrag, 'f', 2) + waehrung;
    }
    return text;
}

QString bestellWaehrung(db::Database& database, qint64 waeid) {
    QString name;
    if (waeid != 0)
        name = database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", W::wae_ckbez, W::kTable, W::wae_nid), {waeid})
                   .toString()
                   .trimmed();
    return name.isEmpty() ? QStringLiteral("€") : name;
}

// The release mark itself is not set here. The value field is only set on the cursor, so saving it
// stays with the caller.
QString freigabeGeaendert(db::Database& database, db::Cursor& bestell, bool frei) {
    const qint64 besid = bestell.id();
    // Text that is no number reads as 0 and so counts as off.
    const bool mitWert = frame::getglobsetting(QStringLiteral("Bestellwert für Freigabe"), QStringLiteral("0")).trimmed().toDouble() != 0;
    QString text;
    if (mitWert) {
        const db::Decimal wert = BestellWert(database, besid);
        text = freigabeText(frei, &wert, bestellWaehrung(database, bestell.value(n(S::bes_nwaeid)).toInt()));
        // On removal the text still names the value, while the field gets 0.
        bestell.setValue(n(S::bes_nfreiwert), db::Value::numeric(frei ? wert : db::Decimal(), 2));
    } else {
        text = freigabeText(frei, nullptr, {});
    }
    BestellJournalEintrag e;
    e.besid = besid;
    e.dokumentArt = int(bestell.value(n(S::bes_nstatus)).toInt());
    e.art = kJournalFreigabe;
    e.wert = text;
    bestellJournal(database, e);
    return text;
}

}  // namespace mivo::purchase::commands
