/*
 * Fills the header of a new document with its defaults and builds the contact line. vorgabenSetzen
 * merges the caller's choices in NeuerBeleg with the application context and the global settings,
 * and sets them on the cursor without saving. ansprechText stands apart and works on its arguments
 * alone.
 */
#include "sales/documents/editor/BelegVorgaben.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// A surcharge of the post-costing settings; nothing when it is 0 or no number.
std::optional<db::Decimal> zuschlag(const char* key) {
    // A missing setting falls back to "0" and so counts as no surcharge, just like text that does
    // not parse.
    const auto d = db::Decimal::parse(frame::getglobsetting(n(key), QStringLiteral("0"), QStringLiteral("Nachkalkulation")).trimmed());
    if (!d || d->isZero())
        return std::nullopt;
    return d;
}

}  // namespace

void vorgabenSetzen(db::Database& database, db::Cursor& beleg, const NeuerBeleg& neu, const QString& ordnerKey) {
    const frame::AppContext& ctx = frame::appContext();
    // Read once, so both date fields agree even if midnight passes in between.
    const QDate heute = QDate::currentDate();
    beleg.setValue(n(A::auf_nstatus), neu.art);
    beleg.setValue(n(A::auf_nust), neu.ust.ustId);
    beleg.setValue(n(A::auf_nadrid), neu.kunde);
    beleg.setValue(n(A::auf_deing), heute);
    beleg.setValue(n(A::auf_dbudat), heute);
    // The key carries the kind, for example "ansprech11" for kind 11. Text that is no number
    // converts to 0 and so falls back to the logged-in user below.
    qint64 bearbeiter = frame::getglobsetting(QStringLiteral("ansprech") + QString::number(neu.art), QStringLiteral("0"),
                                              QStringLiteral("Ansprechpartner"))
                            .trimmed()
                            .toLongLong();
    if (bearbeiter == 0)
        bearbeiter = ctx.user.nuserlogin;
    beleg.setValue(n(A::auf_nbearb), bearbeiter);
    // The division field holds one character; its number is that of the stored character.
    const QString sparte = neu.sparte.left(1);
    // "12" is stored as "1" with number 1; a letter gives number 0.
    beleg.setValue(n(A::auf_csparte), sparte);
    beleg.setValue(n(A::auf_nsparte), sparte.toLongLong());
    beleg.setValue(n(A::auf_lauel), neu.leiharbeit);
    beleg.setValue(n(A::auf_nkosid), ctx.nav.akt_nkosid);
    beleg.setValue(n(A::auf_lprod), neu.produktion);
    // The invoice type and the account already in the buffer go into the lookup, so anything that
    // sets them must run before this line.
    beleg.setValue(n(A::auf_nkonid), erloeskontoErmitteln(database, neu.ust.ustId, int(beleg.value(n(A::auf_nrgtyp)).toInt()),
                                                          beleg.value(n(A::auf_nkonid)).toInt()));
    // Without a surcharge the field is not touched and keeps what the cursor already held; the
    // same goes for auf_nvkz.
    if (const auto m = zuschlag("Materialzuschlag"))
        beleg.setValue(n(A::auf_nmatauf), *m);
    if (const auto v = zuschlag("VK-Zuschlag"))
        beleg.setValue(n(A::auf_nvkz), *v);
    if (frame::getglobsetting(QStringLiteral("OrdnerzuKundenBestellnummer"), QStringLiteral("0")).trimmed() == u"1") {
        namespace K = F::kategorien;
        // Both sides are trimmed, so padded keys still match. Ordering by id puts the lowest id
        // first when a key occurs more than once.
        const QString text =
            database
                .scalar(db::sqlText(u"SELECT {} FROM {} WHERE TRIM({}) = ? AND \"row_deleted\" = ", K::kat_ctext, K::kTable, K::kat_ckey) +
                            database.falseLiteral() + db::sqlText(u" ORDER BY {}", K::kat_nid),
                        {ordnerKey.trimmed()})
                .toString()
                .trimmed();
        // Cut to 30 characters, and written whenever the setting is on.
        beleg.setValue(n(A::auf_ckonr), text.left(30));
    }
}

// Blank parts are dropped before joining, so "Frau", "", "Meier" gives "Frau Meier" with a single
// space. The result is cut to 50 characters, which can shorten the name at the end.
QString ansprechText(const QString& anrede, const QString& vorname, const QString& name) {
    QStringList teile;
    for (const QString& t : {anrede.trimmed(), vorname.trimmed(), name.trimmed()})
        if (!t.isEmpty())
            teile << t;
    return teile.join(QLatin1Char(' ')).left(50);
}

}  // namespace mivo::sales
