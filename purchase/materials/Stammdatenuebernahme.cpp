/*
 * Carries the current line of a Materialerfassung over into the article master data: article,
 * folder entry, supplier price row and the link from the line back to the article. The line is
 * saved and the folder and supplier questions are answered first, so that no dialog waits inside
 * the open transaction. The writes then go through the session of the capture form between begin()
 * and commit(), and any exception leads to one rollback. The id returned is that of the existing
 * or the new article.
 */
#include "purchase/materials/Stammdatenuebernahme.h"

#include "purchase/materials/Materfzeilen.h"
#include "purchase/materials/Materialerfassung.h"
#include "frame/data/NumberRanges.h"
#include "frame/data/SaveRoutine.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "stock/RowWriter.h"

#include <QDate>
#include <QSqlRecord>

namespace mivo::purchase::materials {

namespace M = mivo::fields::materf;
namespace A = mivo::fields::artikel;
namespace L = mivo::fields::artlief;
namespace K = mivo::fields::katzuordnung;
namespace R = mivo::fields::eingangsrg;
using db::Value;

qint64 inStammdatenSpeichern(Materialerfassung& erfassung, const OrdnerWahl& ordnerWaehlen) {
    // The line's pending edits are committed here, ahead of the transaction below, so they stay
    // stored even when the rest is cancelled or rolled back.
    if (erfassung.aktuelleZeile() == 0 || !erfassung.zeileSpeichern())
        return 0;
    db::DataSession& session = erfassung.session();
    db::Database& db = session.database();
    db::Cursor& zeile = erfassung.zeile();
    const QString nein = db.falseLiteral();
    qint64 artikel = zeile.value(feld(M::maf_nartid)).toInt();
    // An article id whose row is missing or marked deleted counts as no article: the folder is
    // asked for, and the line is linked to a newly made article.
    const bool vorhanden =
        artikel != 0 && db.firstRow(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", A::art_nid, A::kTable,
                                                A::art_nid)
                                        .arg(nein),
                                    {artikel});
    std::optional<Artikelordner> ordner;
    if (!vorhanden) {
        ordner = ordnerWaehlen ? ordnerWaehlen() : std::nullopt;
        if (!ordner)
            return 0;
    }
    qint64 lieferant = zeile.value(feld(M::maf_nadrid)).toInt();
    std::optional<QSqlRecord> preiszeile;
    bool preisSchreiben = true;
    if (vorhanden) {
        preiszeile = db.firstRow(db::sqlText(u"SELECT * FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = %1 ORDER BY {}",
                                             L::kTable, L::arl_nartid, L::arl_nadrid, L::arl_nid)
                                     .arg(nein),
                                 {artikel, lieferant});
        // Answering no skips only the price row; the article's purchase price and the link of the
        // line are still written.
        if (!preiszeile)
            preisSchreiben = frame::basemsgbox(QStringLiteral("Lieferant für diesen Artikel nicht vorhanden, anlegen ?"),
                                               frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral(" ")) == frame::ResultYes;
    }
    if (lieferant == 0 && erfassung.modus().rechnung())
        if (const auto rg = db.firstRow(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", R::erg_nadrid, R::kTable, R::erg_nid),
                                        {erfassung.modus().nergid}))
            lieferant = rg->value(0).toLongLong();
    const Value ek = Value::numeric(zeile.value(feld(M::maf_nek)).toDecimal(), 3);
    try {
        db.begin();
        if (!vorhanden) {
            const QString text = zeile.value(feld(M::maf_cbez)).toString().trimmed();
            frame::NeueNummer nummer;
            nummer.ckey = ordner->ckey;
            nummer.ddatum = QDate::currentDate();
            nummer.lentguelt = true;
            const QString nr = ordner->ckey.isEmpty() ? QString() : frame::neue_nummer(db, nummer);
            // Entry type 62 gives 1, 63 gives 2 and all others 0; the folder entry itself keeps
            // the original type.
            const int art = ordner->ntyp == 62 ? 1 : ordner->ntyp == 63 ? 2 : 0;
            artikel = stock::insertRow(session, A::kTable,
                                       {{A::art_ckbez, Value(text)}, {A::art_cname, Value(text)}, {A::art_nnr, Value(nr)},
                                        {A::art_nfert, Value(art)}, {A::art_nek, ek}});
            if (ordner->nwohin != 0)
                stock::insertRow(session, K::kTable,
                                 {{K::akt_nkatid, Value(ordner->nwohin)}, {K::akt_nzuord, Value(artikel)},
                                  {K::akt_nstatus, Value(ordner->ntyp)}});
        } else {
            stock::updateRow(session, A::kTable, A::art_nid, artikel, {{A::art_nek, ek}});
        }
        if (preisSchreiben) {
            stock::FieldValues werte{{L::arl_nartid, Value(artikel)}, {L::arl_nadrid, Value(lieferant)}, {L::arl_npreis2, ek},
                                     {L::arl_npreis, ek}, {L::arl_nvpe, Value::numeric(db::Decimal(1), 2)},
                                     {L::arl_dpreis, Value(QDate::currentDate())}};
            // `preiszeile` was read before the transaction and still holds the old values. With
            // 12.500 in both price fields and a line price of 13.000, `arl_npreis3` and
            // `arl_npreis4` become 12.500, `arl_npreis2` and `arl_npreis` 13.000.
            if (preiszeile) {
                // The previous values stay beside the new ones.
                const auto alt = [&](const char* f) { return Value::numeric(dezimal(preiszeile->value(feld(f))), 3); };
                werte.push_back({L::arl_npreis3, alt(L::arl_npreis2)});
                werte.push_back({L::arl_npreis4, alt(L::arl_npreis)});
                werte.push_back({L::arl_nlz2, Value::numeric(dezimal(preiszeile->value(feld(L::arl_nlz))), 2)});
                werte.push_back({L::arl_nrab2, Value::numeric(dezimal(preiszeile->value(feld(L::arl_nrab))), 2)});
                stock::updateRow(session, L::kTable, L::arl_nid, preiszeile->value(feld(L::arl_nid)).toLongLong(), werte);
            } else {
                stock::insertRow(session, L::kTable, werte);
            }
        }
        zeile.setValue(feld(M::maf_nartid), Value(artikel));
        // The link is committed inside the transaction. A refused commit only comes back as a
        // result, so it is turned into an exception; otherwise the article and price row would be
        // stored without their line.
        const db::CommitResult r = session.commit(zeile, db::CommitScope::CurrentRow);
        if (!r.ok)
            throw std::runtime_error((r.conflicts.empty() ? r.error : r.conflictText()).toStdString());
        db.commit();
    } catch (const std::exception& e) {
        db.rollback();
        // The rollback restores the database, not the buffered field of the line, so its article
        // is set back by hand: the old id, or 0 because the new article no longer exists.
        zeile.setValue(feld(M::maf_nartid), Value(vorhanden ? artikel : qint64(0)));
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop, QStringLiteral("In Stammdaten speichern"));
        return 0;
    }
    erfassung.gridrefresh();
    return artikel;
}

}  // namespace mivo::purchase::materials
