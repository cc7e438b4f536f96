/*
 * Copies one stored price request for further suppliers of its articles. The offer is worked out
 * from the price rows, the picker and all other questions follow, and only then are the heads,
 * folder rows, positions and links written in a single transaction. The source is read once before
 * the questions and again inside the transaction, because time passes while the boxes are open.
 * Ids link the new rows: the new head's id goes into its folder rows, positions and links, and
 * each new position's id into the links copied for it.
 */
#include "purchase/takeover/WeiterePreisanfragen.h"

#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "platform/db/TextMatch.h"
#include "schema/Fields.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace mivo::purchase::takeover {

namespace B = mivo::fields::bestell;
namespace P = mivo::fields::bestelldetails;
namespace L = mivo::fields::auftragbestell;
namespace A = mivo::fields::adresse;
namespace AL = mivo::fields::artlief;
namespace An = mivo::fields::anschrift;
namespace K = mivo::fields::kategorien;
namespace Z = mivo::fields::katzuordnung;
namespace Sk = mivo::fields::skonto;
namespace W = mivo::fields::waehrung;
using db::Decimal;
using db::Value;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Copies the current row of `von` into the current row of `nach`, matching columns by name, so the
// order of columns may differ and columns unknown to the target are passed over. The new row must
// be added before the call. `ausser` names the columns that keep what the new row already holds,
// above all its own key.
void kopieren(const db::Cursor& von, db::Cursor& nach, const QSet<QString>& ausser) {
    for (int f = 0; f < von.fieldCount(); ++f) {
        const QString feld = von.fields()[std::size_t(f)].name;
        const int ziel = nach.fieldIndex(feld);
        if (ziel >= 0 && !ausser.contains(feld))
            nach.setValue(nach.position(), ziel, von.value(von.position(), f));
    }
}

// Turns a failed commit result into an exception, so that the caller's loop stops and its
// transaction is never committed. A cursor without changes is left alone, for instance when no
// folder row was copied.
void speichern(db::DataSession& s, db::Cursor& c) {
    if (!c.hasPendingChanges())
        return;
    if (const db::CommitResult r = s.commit(c); !r.ok)
        throw db::DbError(db::DbErrorKind::Other, r.error);
}

}  // namespace

// Builds two lists and takes one from the other: the addresses that already have a live document
// of this number, and the suppliers with price rows for the articles. With price rows for
// suppliers 5, 7 and 9 and a document for 5, the offer is 7 and 9.
std::vector<Lieferantenzeile> weitereLieferanten(db::Database& db, qint64 besid) {
    // The field names go into the braces first, then `arg` puts this literal at every %1 of the
    // text. Real values are bound at the question marks.
    const QString live = db.falseLiteral();
    QSqlQuery kopf = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", B::bes_nstatus, B::bes_nextid,
                                         B::kTable, B::bes_nid)
                                 .arg(live),
                             {besid});
    // A request that is missing, marked deleted or of another kind than 1 ends here with an empty
    // offer.
    if (!kopf.next() || kopf.value(0).toInt() != 1)
        return {};
    const QString nummer = kopf.value(1).toString();
    std::vector<qint64> vorhanden;
    // The source carries the number itself, so its own supplier is in this list too and is not
    // offered again.
    QSqlQuery schon = db.exec(db::sqlText(u"SELECT DISTINCT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", B::bes_nadrid, B::kTable,
                                          B::bes_nextid)
                                  .arg(live),
                              {nummer});
    while (schon.next())
        vorhanden.push_back(schon.value(0).toLongLong());
    // Positions without an article (`bdt_nartid` 0) have no price rows to look up and are left
    // out. DISTINCT makes a supplier who has several of the articles appear once.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT DISTINCT a.{}, a.{} FROM {} l JOIN {} a ON a.{} = l.{} JOIN {} p ON p.{} = l.{} "
                                      u"WHERE p.{} = ? AND p.{} > 0 AND p.\"row_deleted\" = %1 AND l.\"row_deleted\" = %1 "
                                      u"AND a.\"row_deleted\" = %1 ORDER BY a.{}",
                                      A::adr_nid, A::adr_cmatch, AL::kTable, A::kTable, A::adr_nid, AL::arl_nadrid, P::kTable, P::bdt_nartid,
                                      AL::arl_nartid, P::bdt_nbesid, P::bdt_nartid, A::adr_cmatch)
                              .arg(live),
                          {besid});
    std::vector<Lieferantenzeile> zeilen;
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        if (std::find(vorhanden.begin(), vorhanden.end(), id) == vorhanden.end())
            zeilen.push_back({id, db::rightTrimmed(q.value(1).toString())});
    }
    return zeilen;
}

WeitereErgebnis mehrereLieferanten(db::Database& db, qint64 besid, const WeitereDialoge& dialoge) {
    WeitereErgebnis e;
    db::DataSession lesen(db);
    db::Cursor& quelle = lesen.openTable(n(B::kTable), QStringLiteral("quelle"), db::OpenSpec::byKey(n(B::bes_nid), besid));
    if (!quelle.first() || quelle.value(n(B::bes_nstatus)).toInt() != 1)
        return e;
    const std::vector<Lieferantenzeile> angebot = weitereLieferanten(db, besid);
    // An unset picker counts like a cancelled one: no supplier is chosen, the loop below has
    // nothing to do, and the function still reaches the closing question.
    const std::optional<std::vector<qint64>> gewaehlt =
        dialoge.lieferanten ? dialoge.lieferanten(QStringLiteral("Weitere Preisanfragen für folgende Lieferanten erstellen:"), angebot)
                            : std::nullopt;

    // Every question first, so that no box waits while rows are held.
    std::vector<qint64> lieferanten;
    const QString live = db.falseLiteral();
    for (const qint64 adrid : gewaehlt.value_or(std::vector<qint64>{})) {
        QSqlQuery a = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", A::adr_lsperre2, A::adr_msperre,
                                          A::kTable, A::adr_nid)
                                  .arg(live),
                              {adrid});
        // The address can vanish while the picker is open. Its row can no longer give a name then,
        // so the message takes the short name from the offer read earlier.
        if (!a.next()) {
            QString kurz;
            for (const Lieferantenzeile& z : angebot)
                if (z.adrid == adrid)
                    kurz = z.kurzname;
            frame::basemsgbox(QStringLiteral("Lieferant \"%1\" wurde nicht gefunden!").arg(kurz), frame::IconExclamation, QStringLiteral("mivo"));
            continue;
        }
        // The box comes up only for a blocked supplier, since the second condition is evaluated
        // only when the first holds. Any answer but Yes drops this one supplier; the others go on.
        if (db::storedBool(a.value(0)) &&
            frame::basemsgbox(QStringLiteral("Der Lieferant ist gesperrt!\r\n\r\nHinweistext für Sperre:\r\n%1\r\n\r\nMöchten Sie trotzdem eine "
                                             "Preisanfrage erstellen?")
                                  .arg(a.value(1).toString()),
                              frame::ButtonsYesNo | frame::IconExclamation, QStringLiteral("mivo")) != frame::ResultYes)
            continue;
        lieferanten.push_back(adrid);
    }

    if (!lieferanten.empty()) {
        try {
            // Declared before the session and its cursors, so it outlives them when the block is
            // left. Leaving through an exception passes over the commit at the end.
            db::Transaction tx(db, db::Database::TxMode::Immediate);
            db::DataSession s(db);
            db::Cursor& q = s.openTable(n(B::kTable), QStringLiteral("quelle"), db::OpenSpec::byKey(n(B::bes_nid), besid));
            // The first reading may be out of date by now, so the copies are made from this one. A
            // request that is gone throws here, before any row is added.
            if (!q.first())
                throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Die Preisanfrage ist nicht mehr vorhanden."));
            db::Cursor& qpos = s.openTable(n(P::kTable), QStringLiteral("quellpos"), db::OpenSpec::byKey(n(P::bdt_nbesid), besid));
            db::Cursor& qlinks = s.openTable(n(L::kTable), QStringLiteral("quelllinks"), db::OpenSpec::byKey(n(L::aub_nbesid), besid));
            db::Cursor& qordner = s.openTable(n(Z::kTable), QStringLiteral("quellordner"), db::OpenSpec::byKey(n(Z::akt_nzuord), besid));
            // The targets start empty and hold only rows added below. Keeping them apart from the
            // source cursors means the loops over the source never run into the copies.
            // `neuer_datensatz` is given the same aliases, so a renamed alias has to change in
            // both places.
            db::Cursor& kopf = s.openTable(n(B::kTable), QStringLiteral("neu"), db::OpenSpec::none());
            db::Cursor& pos = s.openTable(n(P::kTable), QStringLiteral("neupos"), db::OpenSpec::none());
            db::Cursor& links = s.openTable(n(L::kTable), QStringLiteral("neulinks"), db::OpenSpec::none());
            db::Cursor& ordner = s.openTable(n(Z::kTable), QStringLiteral("neuordner"), db::OpenSpec::none());
            const QString typ19 =
                db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = 19 AND \"row_deleted\" = %1", K::kTable, K::kat_nid, K::kat_ntyp).arg(live);
            for (const qint64 adrid : lieferanten) {
                db::Cursor& adr = s.openTable(n(A::kTable), QStringLiteral("adresse"), db::OpenSpec::byKey(n(A::adr_nid), adrid));
                // The same alias is used in every round, so the cursor is queried again with this
                // round's supplier before its terms are read.
                adr.requery({adrid});
                adr.first();
                const qint64 neu = frame::neuer_datensatz(s, QStringLiteral("neu"), n(B::bes_nid), false, n(B::kTable));
                // The number `bes_nextid` is not among the exceptions and is therefore copied.
                // That puts the new request under the source's number, and it is also why
                // `weitereLieferanten` no longer offers this supplier afterwards. The fields set
                // below must follow this call, or the source's values would overwrite them.
                kopieren(q, kopf, {n(B::bes_nid), n(B::bes_lbestellt), n(B::bes_dbdate), n(B::bes_nbearb2)});
                kopf.setValue(n(B::bes_nadrid), Value(adrid));
                kopf.setValue(n(B::bes_cansprech), Value(QString()));
                kopf.setValue(n(B::bes_nadrid3), Value(qint64(0)));
                kopf.setValue(n(B::bes_mans), Value::memo(db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = 0 AND \"row_deleted\" = %1",
                                                                                  An::ans_mans, An::kTable, An::ans_nadrid, An::ans_nstans)
                                                                          .arg(live),
                                                                      {adrid})
                                                                .toString()));
                kopf.setValue(n(B::bes_nvsdid), adr.value(n(A::adr_nvsdid2)));
                kopf.setValue(n(B::bes_nlbdid), adr.value(n(A::adr_nlbdid2)));
                QSqlQuery sko = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", Sk::sko_mbem,
                                                    Sk::sko_nsko1, Sk::sko_ntag1, Sk::sko_nsko2, Sk::sko_ntag2, Sk::sko_ntag, Sk::kTable, Sk::sko_nid)
                                            .arg(live),
                                        {adr.value(n(A::adr_nskoid2)).toInt()});
                // Without a live terms row, the text and the five values below are reset, so that
                // the source supplier's terms do not stay in the copy.
                const bool mitSkonto = sko.next();
                kopf.setValue(n(B::bes_mzahltxt), Value::memo(mitSkonto ? sko.value(0).toString() : QString()));
                const char* const skontofelder[] = {B::bes_nsk1, B::bes_nskt1, B::bes_nsk2, B::bes_nskt2, B::bes_nnetto};
                // The query's column 0 is the text, hence the shift by one: i = 0 puts `sko_nsko1`
                // into `bes_nsk1`, i = 4 puts `sko_ntag` into `bes_nnetto`. The select list and
                // `skontofelder` must keep the same order.
                for (int i = 0; i < 5; ++i)
                    kopf.setValue(n(skontofelder[i]), Value(mitSkonto ? db::storedDecimal(sko.value(i + 1)) : Decimal()));
                QSqlQuery wae = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", W::wae_nid, W::wae_nfaktor,
                                                    W::kTable, W::wae_nid)
                                            .arg(live),
                                        {adr.value(n(A::adr_nwaeid)).toInt()});
                const bool mitWaehrung = wae.next();
                const Decimal faktor = mitWaehrung ? db::storedDecimal(wae.value(1)) : Decimal();
                kopf.setValue(n(B::bes_nwaeid), Value(mitWaehrung ? wae.value(0).toLongLong() : qint64(0)));
                // The factor is never stored as zero. A missing currency gives id 0 with factor 1;
                // a currency whose own factor is 0 keeps its id and also gets 1.
                kopf.setValue(n(B::bes_nfaktor), Value(faktor == Decimal() ? Decimal(1) : faktor));
                speichern(s, kopf);

                for (bool ok = qordner.first(); ok; ok = qordner.next()) {
                    // The count is 0 for a folder that is deleted or not of type 19; its row is
                    // not carried over.
                    if (db.scalar(typ19, {qordner.value(n(Z::akt_nkatid)).toInt()}).toInt() == 0)
                        continue;
                    frame::neuer_datensatz(s, QStringLiteral("neuordner"), n(Z::akt_nid), false, n(Z::kTable));
                    kopieren(qordner, ordner, {n(Z::akt_nid)});
                    ordner.setValue(n(Z::akt_nzuord), Value(neu));
                }
                speichern(s, ordner);

                for (bool ok = qpos.first(); ok; ok = qpos.next()) {
                    // Both ids are needed for the links: if position 40 is copied as 91, the links
                    // naming 40 are copied with 91 in `aub_nbdtid`.
                    const qint64 quellpos = qpos.id();
                    const qint64 neupos = frame::neuer_datensatz(s, QStringLiteral("neupos"), n(P::bdt_nid), false, n(P::kTable));
                    kopieren(qpos, pos, {n(P::bdt_nid), n(P::bdt_nbesid)});
                    pos.setValue(n(P::bdt_nbesid), Value(neu));
                    if (const qint64 art = qpos.value(n(P::bdt_nartid)).toInt(); art > 0) {
                        QSqlQuery arl = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = %1", AL::arl_cartnr,
                                                            AL::kTable, AL::arl_nartid, AL::arl_nadrid)
                                                    .arg(live),
                                                {art, adrid});
                        // Without a price row of this supplier for the article, the number copied
                        // from the source position stays.
                        if (arl.next())
                            pos.setValue(n(P::bdt_cartnr), Value(arl.value(0).toString()));
                    }
                    // The links were opened for the whole document, so they are run through from
                    // the start for every position. A link that names none of the positions is not
                    // copied.
                    for (bool l = qlinks.first(); l; l = qlinks.next()) {
                        if (qlinks.value(n(L::aub_nbdtid)).toInt() != quellpos)
                            continue;
                        frame::neuer_datensatz(s, QStringLiteral("neulinks"), n(L::aub_nid), false, n(L::kTable));
                        kopieren(qlinks, links, {n(L::aub_nid)});
                        links.setValue(n(L::aub_nbesid), Value(neu));
                        links.setValue(n(L::aub_nbdtid), Value(neupos));
                    }
                }
                // Positions are stored before the links that name them. The links could be filled
                // earlier because the new ids are known as soon as the rows are added.
                speichern(s, pos);
                speichern(s, links);
                e.neu.push_back(neu);
            }
            tx.commit();
        } catch (const std::exception&) {
            // Ids collected before the failure belong to rows that were never committed, so the
            // caller must not receive them.
            e.neu.clear();
            frame::reportError(QStringLiteral("Die weiteren Preisanfragen konnten nicht gespeichert werden; es wurde nichts angelegt."),
                               std::current_exception(), QStringLiteral("mehrerelieferanten"));
        }
    }
    // Reads the row opened at the start, as the transaction's cursors are gone by now. The answer
    // only sets the flag; nothing is deleted here.
    if (dialoge.loeschenAnbieten && quelle.value(n(B::bes_nadrid)).toInt() == 0)
        e.vorlageLoeschen = frame::basemsgbox(QStringLiteral("Möchte Sie die aktuelle Preisanfrage löschen?"), frame::ButtonsYesNo | frame::IconQuestion,
                                              QStringLiteral("mivo")) == frame::ResultYes;
    return e;
}

}  // namespace mivo::purchase::takeover
