/*
 * Carries a calculated price into the article and, where one is bound, into its order position,
 * and saves surcharges as global defaults. The pure price and text helpers come first;
 * kalkUebernehmen uses them while it writes through the session's cursors. The article is handled
 * before the position, because its row supplies both the divisor and the id of the position.
 */
#include "articles/costing/KalkUebernahme.h"

#include "articles/Rechnen.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/SaveRoutine.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"

namespace mivo::articles::costing {

namespace F = mivo::fields;
using namespace rechnen;

namespace {
QString n(const char* s) { return QString::fromUtf8(s); }
// Number of decimals the column is defined with, so that a price is stored at its column's
// precision; a column missing from the cursor counts as 2.
int stellenVon(const db::Cursor& c, const char* feld) {
    const int i = c.fieldIndex(n(feld));
    return i < 0 ? 2 : c.fields()[std::size_t(i)].decimals;
}
}  // namespace

Decimal preisJeTeilung(const Decimal& preis, const Decimal& teilung) {
    return div(preis, teilung.isZero() ? zahl(1) : teilung);
}

// Discount and surcharge apply one after the other, and rounding comes once at the end. With nvko
// 100, ntk 10, nrab 10, ntz 5, nvpe 4 and two decimals: 110 becomes 99, then 103.95, then 25.9875,
// which gives 25.99.
Decimal positionsPreis(const Decimal& nvko, const Decimal& ntk, const Decimal& nrab, const Decimal& ntz,
                       const Decimal& nvpe, int stellen) {
    const Decimal netto = div(mul(add(nvko, ntk), sub(zahl(100), nrab)), zahl(100));
    const Decimal mitZuschlag = div(mul(netto, add(zahl(100), ntz)), zahl(100));
    return runden(div(mitZuschlag, nvpe.isZero() ? zahl(1) : nvpe), stellen);
}

// 12.5 becomes "12.50" with five spaces in front; a text longer than ten characters is not cut.
QString defaultWert(const Decimal& wert) { return runden(wert, 2).toString(2).rightJustified(10); }

QStringList dbsatzKnoepfe(const QString& dbsatz) {
    QStringList out;
    if (dbsatz.trimmed().isEmpty())
        return out;
    // Empty parts keep their place, so "A;;B" gives three captions with a blank one in the middle.
    // Parts after the sixth are dropped.
    for (const QString& s : dbsatz.split(QLatin1Char(';')))
        if (out.size() < 6)
            out << s.trimmed();
    return out;
}

Uebernahme kalkUebernehmen(db::DataSession& session, qint64 artnid, const Decimal& preis,
                           const std::function<bool()>& fixTrotzdem, bool artikelGespeichert) {
    namespace A = F::artikel;
    namespace P = F::auftragdetail;
    Uebernahme u;
    db::Cursor* art = session.cursor(n(A::kTable));
    const bool gefunden = art && art->locateById(artnid);
    // Without the article row nadtid stays 0, so neither the article nor a position is written.
    if (!gefunden)
        frame::basemsgbox(QStringLiteral("interner fehler"));
    u.preis = preisJeTeilung(preis, gefunden ? art->value(n(A::art_nvpe)).toDecimal() : Decimal());
    qint64 nadtid = 0;
    if (gefunden) {
        // The column's decimals apply only to the stored value; the price returned to the caller
        // is not rounded here.
        art->setValue(n(A::art_nvk), db::Value::numeric(u.preis, stellenVon(*art, A::art_nvk)));
        nadtid = art->value(n(A::art_nadtid)).toInt();
        // When artikelGespeichert is false, the new price stays in the article's buffer and saving
        // it is up to the caller.
        if (artikelGespeichert)
            frame::mivo_tblupdate(session, n(A::kTable));
    }
    if (nadtid > 0) {
        const QString alias = QStringLiteral("kalk_position");
        db::Cursor& pos = session.openTable(n(P::kTable), alias, db::OpenSpec::byKey(n(P::adt_nid), nadtid));
        pos.requery(db::OpenSpec::byKey(n(P::adt_nid), nadtid));
        // fixTrotzdem is asked only for a position with a fixed price, and an empty function
        // counts as no.
        if (pos.first() && (!pos.value(n(P::adt_lfixpreis)).toBool() || (fixTrotzdem && fixTrotzdem()))) {
            const auto d = [&](const char* f) { return pos.value(n(f)).toDecimal(); };
            // Has to be set before positionsPreis is called, because the lambda d reads adt_nvko
            // back from this row.
            pos.setValue(n(P::adt_nvko), db::Value::numeric(u.preis, stellenVon(pos, P::adt_nvko)));
            const int stellen = stellenVon(pos, P::adt_nvk);
            pos.setValue(n(P::adt_nvk),
                         db::Value::numeric(positionsPreis(d(P::adt_nvko), d(P::adt_ntk), d(P::adt_nrab), d(P::adt_ntz),
                                                           d(P::adt_nvpe), stellen),
                                            stellen));
            frame::SaveContext kontext;
            // The save routine's own messages are switched off, since a failure is reported below.
            kontext.showMessages = false;
            if (frame::mivo_tblupdate(session, alias, false, false, kontext)) {
                u.positionEingetragen = true;
                frame::setStatusText(QStringLiteral("Preis wurde in Pos. eingetragen"));
            } else {
                // Drops the refused values from the buffer before the cursor is closed.
                pos.revert();
                frame::basemsgbox(QStringLiteral("Preis konnte nicht eingetragen werden"), frame::IconExclamation);
            }
        }
        session.close(alias);
    }
    frame::setStatusText(QStringLiteral("Preis wurde übernommen"));
    return u;
}

bool zuschlaegeAlsDefault(db::DataSession& session, qint64 artnid) {
    namespace K = F::kalkpara;
    db::Cursor* k = session.cursor(n(K::kTable));
    // Moves the kalkpara cursor to the article's row, and it stays there after the call.
    if (!k || !k->locate([artnid](const db::Cursor& c) {
            return c.value(n(K::kal_nartid)).toInt() == artnid;
        })) {
        frame::basemsgbox(QStringLiteral("interner fehler"));
        return false;
    }
    const char* namen[] = {K::kal_cpara1, K::kal_cpara2, K::kal_cpara3};
    const char* saetze[] = {K::kal_npara1, K::kal_npara2, K::kal_npara3};
    const char* arten[] = {K::kal_npar11, K::kal_npar12, K::kal_npar13};
    bool ok = true;
    for (int i = 0; i < 3; ++i) {
        const QString nr = QString::number(i + 1);
        // The save call stands before "&& ok" so that it runs even after an earlier failure; in
        // the other order, short-circuiting would skip the remaining settings. The result is true
        // only if all nine saves succeed.
        ok = frame::saveglobsetting(QStringLiteral("Aufschlag") + nr, k->value(n(namen[i])).toString().trimmed()) && ok;
        ok = frame::saveglobsetting(QStringLiteral("NAufschlag") + nr, defaultWert(k->value(n(saetze[i])).toDecimal())) && ok;
        ok = frame::saveglobsetting(QStringLiteral("TAufschlag") + nr,
                                    QString::number(k->value(n(arten[i])).toInt()).rightJustified(10)) && ok;
    }
    return ok;
}

}  // namespace mivo::articles::costing
