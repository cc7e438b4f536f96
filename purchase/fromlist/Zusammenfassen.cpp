/*
 * Merges several purchase documents of one supplier into a single new document and deletes the
 * sources whose positions it took over. It reads all their positions through one cursor, claims
 * locks on documents and positions, compares the suppliers and then writes inside one transaction.
 * Equal positions are added up while writing, and a map from old to new position ids steers how
 * links and references in other tables are moved. The later steps rely on the lists the earlier
 * ones fill, so the order is fixed. A refusal or an error leaves the stored documents as they
 * were.
 */
#include "purchase/fromlist/Zusammenfassen.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "frame/locks/RecordLocks.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "purchase/Verknuepfungen.h"
#include "schema/Fields.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>

namespace mivo::purchase::fromlist {

namespace F = mivo::fields;
namespace B = F::bestell;
namespace D = F::bestelldetails;
namespace AB = F::auftragbestell;
namespace Z = F::katzuordnung;
using db::Decimal;
using db::Value;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
// When the addition yields no value, the left operand comes back, so a running total stays at what
// it was.
Decimal plus(const Decimal& a, const Decimal& b) { return Decimal::add(a, b).value_or(a); }
const QChar kNbsp(0x00A0);

// Every stored reference to a purchase position, and to a purchase document, that follows the
// merged rows: nothing may keep pointing at a deleted one.
constexpr std::pair<const char*, const char*> kPositionsVerweise[] = {
    {F::stueckliste::kTable, F::stueckliste::stu_nbdtid},   {F::stubestell::kTable, F::stubestell::stb_nbdtid},
    {F::materf::kTable, F::materf::maf_nbdtid},             {F::teillieferungen::kTable, F::teillieferungen::tei_nbdtid},
    {F::zeugnis::kTable, F::zeugnis::zeu_nbdtid},           {F::serials::kTable, F::serials::ser_nbdtid},
    {F::lagerbewegungen::kTable, F::lagerbewegungen::lag_nbtdid}, {F::auftragdetail::kTable, F::auftragdetail::adt_nbdtid},
    {D::kTable, D::bdt_nparent},                            {D::kTable, D::bdt_nparent2},
    {D::kTable, D::bdt_nparent3}};
// Unlike the position references above, which need a new id per old position, all of these receive
// the same id, that of the new document.
constexpr std::pair<const char*, const char*> kBelegVerweise[] = {
    {F::materf::kTable, F::materf::maf_nbesid},         {F::notizen::kTable, F::notizen::not_nbesid},
    {F::eingangsrg_bestell::kTable, F::eingangsrg_bestell::ebe_nbesid}, {F::eingangsrg::kTable, F::eingangsrg::erg_nbesid},
    {F::planung::kTable, F::planung::pla_nbesid},       {F::aufgaben::kTable, F::aufgaben::auf_nbesid}};

// Maps a document status to the code under which folder rows are stored. The same code is used to
// find the rows of the sources and to write those of the new document, so both sides stay in step.
// Status 1 gives 19, and a status not listed counts as 12.
int typcode(int status) {
    switch (status) {
    case 1: return 19;
    case 4: return 4012;
    case 6: return 1214;
    case 10: return 112;
    case 11: return 119;
    default: return 12;
    }
}

// One source position as the merge reads it.
struct Quelle {
    // The document's id and its supplier's; a merge is refused as soon as two sources differ in
    // the supplier.
    qint64 id = 0, besid = 0, adrid = 0;
    int status = 0;
    QString posnr, belegnr;
    int zeile = 0;  // row of the source cursor
};

// A position of the new document.
struct Ziel {
    // Kept as a row number because later appends move the cursor's current row on. The other
    // members are the match key, taken from the source row that started this position and not
    // changed by rows that join it.
    int zeile = 0;  // row of the new-position cursor
    qint64 artikel = 0;
    QString zeichnung, abmessung, text;
    Decimal preis;
};

// Good for one run: the lists and claims gathered in the members are not reset, so a second run on
// the same object would add to them. The object refers to the caller's id list and must not
// outlive it.
class Merge {
public:
    Merge(db::DataSession& s, const std::vector<qint64>& belege, frame::RecordLocks* sperren)
        : s_(s), db_(s.database()), belege_(belege), sperren_(sperren) {}
    // Gives the claims back on every way out, be it success, refusal or error. As this happens
    // after the transaction has ended, the records stay claimed until the writes are committed or
    // dropped.
    ~Merge() {
        if (sperren_)
            for (const auto& [tabelle, id] : gehalten_)
                sperren_->release(tabelle, id);
    }

    ZusammenfassenErgebnis laufen() {
        ZusammenfassenErgebnis e;
        if (belege_.empty())
            return e;
        // The id list is known to be non-empty here, so the IN list below has at least one
        // placeholder.
        const QString anhang = anhaenge();
        db::OpenSpec spec;
        spec.where = db::sqlText(u"{} IN (", D::bdt_nbesid) + db::placeholders(qsizetype(belege_.size())) + QStringLiteral(")");
        for (qint64 id : belege_)
            spec.params << id;
        // The order decides the outcome: the first row of a group of equal positions supplies the
        // copied columns, and the new positions are numbered in this sequence. The id comes last
        // so that ties always fall the same way.
        spec.order = QStringList{n(D::bdt_cartnr), n(D::bdt_nartid), n(D::bdt_npos), n(D::bdt_nid)}.join(QStringLiteral(", "));
        db::Cursor& alt = s_.openTable(n(D::kTable), QStringLiteral("altpos"), spec);
        if (alt.rowCount() == 0)
            return e;
        // Reading must come first, as the claims are made from the lists it fills. If a claim
        // fails, the ones already made are released by the destructor.
        if (!lesen(alt) || !sperrenNehmen())
            return e;
        // The document behind the first row read chooses both the wording of the messages and the
        // type code of the folder rows.
        const int status = quellen_.front().status;
        const QString wort = zusammenfassenWort(status);
        if (std::any_of(quellen_.begin(), quellen_.end(), [&](const Quelle& q) { return q.adrid != quellen_.front().adrid; })) {
            frame::basemsgbox(QStringLiteral("Sie können nur %1 an denselben Lieferanten zusammenfassen").arg(wort), frame::IconStop,
                              QStringLiteral("Eingabefehler"));
            return e;
        }
        try {
            // Everything that changes stored data happens between here and the commit. An
            // exception skips the commit, and the handler then discards what is still pending in
            // the session's cursors.
            db::Transaction tx(db_, db::Database::TxMode::Immediate);
            // The claims are checked again right before the writes: a lost lock connection
            // gives them up, and another workstation may hold a record by now.
            for (const auto& [tabelle, id] : gehalten_)
                if (!sperren_->stillHeld(tabelle, id))
                    throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Eine Sperre ging verloren."));
            e.neu = schreiben(alt, anhang, typcode(status));
            tx.commit();
        } catch (const std::exception&) {
            s_.revertAll();
            frame::reportError(QStringLiteral("Die Belege konnten nicht zusammengefasst werden; es wurde nichts geändert."),
                               std::current_exception(), QStringLiteral("zusammenfassen"));
            return {};
        }
        s_.revertAll();
        // Counts the documents that supplied positions, not the marked ones: with three marked and
        // one of them empty, the message says 2.
        e.anzahl = int(quellBelege_.size());
        // Touched only after the commit, so a refused or failed merge leaves the current record
        // and the refresh flags alone.
        frame::AppContext& ctx = frame::appContext();
        ctx.nav.akt_nid = e.neu;
        ctx.refresh.labfrageneu = true;
        ctx.refresh.lneuereintrag = true;
        ctx.refresh.laktualisieren = true;
        frame::basemsgbox(QStringLiteral("%1 %2 zusammengefasst").arg(e.anzahl).arg(wort), 0, QStringLiteral("Fertig"));
        return e;
    }

private:
    // The attachment lines of every marked document, each once (also part of a line before).
    QString anhaenge() {
        QString gesammelt;
        for (qint64 id : belege_) {
            const QString memo =
                db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", B::bes_manhang, B::kTable, B::bes_nid) + db::liveRows(db_), {id})
                    .toString();
            for (const QString& zeile : memo.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts))
                if (!zeile.trimmed().isEmpty() && !gesammelt.contains(zeile, Qt::CaseInsensitive))
                    gesammelt += zeile + QLatin1Char('\r');
        }
        return gesammelt;
    }

    // Fills the source positions and, in order of first appearance, the distinct documents they
    // belong to. Returns false if no position has a live document, which ends the run without a
    // message.
    bool lesen(db::Cursor& alt) {
        for (int r = 0; r < alt.rowCount(); ++r) {
            Quelle q;
            q.zeile = r;
            q.id = alt.value(r, alt.fieldIndex(n(D::bdt_nid))).toInt();
            q.besid = alt.value(r, alt.fieldIndex(n(D::bdt_nbesid))).toInt();
            // Trimmed for the lock message only. Trimming also removes a leading non-breaking
            // space, so the renumbering looks at the stored value instead.
            q.posnr = alt.value(r, alt.fieldIndex(n(D::bdt_npos))).toString().trimmed();
            QSqlQuery k = db_.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND ", B::bes_nadrid, B::bes_nstatus, B::bes_nextid,
                                               B::kTable, B::bes_nid) +
                                       db::liveRows(db_),
                                   {q.besid});
            if (!k.next())
                continue;  // a position of a deleted document
            q.adrid = k.value(0).toLongLong();
            q.status = k.value(1).toInt();
            q.belegnr = k.value(2).toString().trimmed();
            quellen_.push_back(q);
            if (std::find(quellBelege_.begin(), quellBelege_.end(), q.besid) == quellBelege_.end())
                quellBelege_.push_back(q.besid);
        }
        return !quellen_.empty();
    }

    // Documents first, then positions; the first one held elsewhere stops the merge.
    bool sperrenNehmen() {
        // Without a lock service the merge runs unclaimed; the list of held records stays empty,
        // so the check before the writes has nothing to ask.
        if (!sperren_)
            return true;
        frame::setStatusText(QStringLiteral("Sperren werden geprüft..."));
        const int user = frame::appContext().user.nuserlogin;
        const auto nehmen = [&](const char* tabelle, qint64 id) {
            const frame::RecordLocks::Claim c = sperren_->claim(n(tabelle), id, user, QDateTime::currentDateTime());
            // Only claims that were really obtained are recorded, so the destructor does not
            // release a record held by somebody else. Any other status counts as a refusal.
            if (c.status == frame::RecordLocks::Status::Held)
                gehalten_.push_back({n(tabelle), id});
            return c.status == frame::RecordLocks::Status::Held;
        };
        const QString ende = QStringLiteral(" wird gerade bearbeitet und kann deshalb nicht zusammengefasst werden!");
        bool frei = true;
        for (qint64 besid : quellBelege_) {
            if (nehmen(B::kTable, besid))
                continue;
            // Always finds an entry, because a document gets into the list only together with one
            // of its positions.
            const auto q = std::find_if(quellen_.begin(), quellen_.end(), [&](const Quelle& x) { return x.besid == besid; });
            frame::basemsgbox(QStringLiteral("Die Bestellung \"%1\"").arg(q->belegnr) + ende, frame::IconExclamation, QStringLiteral("mivo"));
            frei = false;
            break;
        }
        // Skipped entirely if a document was refused, and left after the first refused position.
        // The status text below is cleared in either case.
        for (std::size_t i = 0; frei && i < quellen_.size(); ++i) {
            if (nehmen(D::kTable, quellen_[i].id))
                continue;
            frame::basemsgbox(QStringLiteral("Die Position \"%1\" von der Bestellung \"%2\"").arg(quellen_[i].posnr, quellen_[i].belegnr) + ende,
                              frame::IconExclamation, QStringLiteral("mivo"));
            frei = false;
        }
        frame::setStatusText(QString());
        return frei;
    }

    // The session reports a failed save as a result, not as an exception. Turning it into one is
    // what makes a conflict abandon the whole transaction.
    void speichern(db::Cursor& c) {
        if (const db::CommitResult r = s_.commit(c); !r.ok)
            throw db::DbError(db::DbErrorKind::Other, r.conflicts.empty() ? r.error : r.conflictText());
    }

    // Copies by field name into the current row of the target, so the target row must have been
    // appended just before. The excluded columns, compared without regard to case, keep the values
    // the new row already has, above all its own key.
    static void kopieren(const db::Cursor& von, int zeile, db::Cursor& nach, std::initializer_list<const char*> ohne) {
        for (int f = 0; f < von.fieldCount(); ++f) {
            const QString name = von.fields()[std::size_t(f)].name;
            if (std::none_of(ohne.begin(), ohne.end(), [&](const char* o) { return name.compare(n(o), Qt::CaseInsensitive) == 0; }))
                nach.setValue(name, von.value(zeile, f));
        }
    }

    // Must run inside the caller's transaction. The new rows are built in cursors first; then
    // links and folders are read, the sources deleted, the new rows saved and finally the
    // references moved. Returns the id of the new document.
    qint64 schreiben(db::Cursor& alt, const QString& anhang, int typ) {
        // The model: the oldest document that has positions.
        const qint64 modellId = *std::min_element(quellBelege_.begin(), quellBelege_.end());
        db::Cursor& modell = s_.openTable(n(B::kTable), QStringLiteral("modell"), db::OpenSpec::byKey(n(B::bes_nid), modellId));
        if (!modell.first())
            throw db::DbError(db::DbErrorKind::Other, QStringLiteral("error"));
        db::Cursor& beleg = s_.openTable(n(B::kTable), QStringLiteral("neubeleg"), db::OpenSpec::none());
        beleg.appendWithDefaults(true);
        kopieren(modell, 0, beleg, {B::bes_nid});
        // Has to follow the copy, which would otherwise put the model's own attachments back in
        // place of the collected ones.
        beleg.setValue(n(B::bes_manhang), Value::memo(anhang));
        // The id is needed before the row is saved, because the positions and links built below
        // already carry it.
        const qint64 neu = beleg.id();

        // The positions, in the order read; each source row joins the first match or starts one.
        db::Cursor& pos = s_.openTable(n(D::kTable), QStringLiteral("neupos"), db::OpenSpec::none());
        const auto feld = [&](const Quelle& q, const char* f) { return alt.value(q.zeile, alt.fieldIndex(n(f))); };
        std::vector<Ziel> ziele;
        std::vector<std::pair<qint64, qint64>> neuVonAlt;  // old position -> new position
        for (const Quelle& q : quellen_) {
            const qint64 artikel = feld(q, D::bdt_nartid).toInt();
            const QString zeichnung = feld(q, D::bdt_czgnr).toString().trimmed();
            const QString abmessung = feld(q, D::bdt_cabmess).toString().trimmed();
            const QString text = feld(q, D::bdt_mpos).toString();
            const Decimal preis = feld(q, D::bdt_npreis).toDecimal();
            // Article, drawing, dimensions and price must agree, while the text only has to be the
            // beginning of the group's text. With "Blech verzinkt" first, a later "Blech" joins
            // it; with "Blech" first, "Blech verzinkt" starts a position of its own. An empty text
            // joins any group that agrees otherwise.
            auto treffer = std::find_if(ziele.begin(), ziele.end(), [&](const Ziel& z) {
                return z.artikel == artikel && z.zeichnung == zeichnung && z.abmessung == abmessung && z.text.startsWith(text) &&
                       Decimal::compare(z.preis, preis) == 0;
            });
            if (treffer == ziele.end()) {
                pos.appendWithDefaults(true);
                kopieren(alt, q.zeile, pos, {D::bdt_nid, D::bdt_nbesid});
                pos.setValue(n(D::bdt_nbesid), Value(neu));
                // The copied quantities are cleared because the loop below adds every source row,
                // including the one that starts the position. Quantities 5 and 3 give 0 + 5 + 3 =
                // 8; without the reset the first would count twice and give 13.
                for (const char* m : {D::bdt_nmenge, D::bdt_nmenge2, D::bdt_nueber})
                    pos.setValue(n(m), Value(Decimal()));
                ziele.push_back({pos.position(), artikel, zeichnung, abmessung, text, preis});
                treffer = std::prev(ziele.end());
            }
            const int z = treffer->zeile;
            for (const char* m : {D::bdt_nmenge, D::bdt_nmenge2, D::bdt_nueber}) {
                const int f = pos.fieldIndex(n(m));
                pos.setValue(z, f, Value(plus(pos.value(z, f).toDecimal(), feld(q, m).toDecimal())));
            }
            // The earlier delivery date; an empty one is no date.
            const int fd = pos.fieldIndex(n(D::bdt_dldate));
            const QDate bisher = pos.value(z, fd).toDate(), dieser = feld(q, D::bdt_dldate).toDate();
            if (dieser.isValid() && (!bisher.isValid() || dieser < bisher))
                pos.setValue(z, fd, Value(dieser));
            // Several old ids may lead to the same new one. Each source gets exactly one entry,
            // which the link step below relies on when it looks up its target without checking.
            neuVonAlt.push_back({q.id, pos.value(z, pos.fieldIndex(n(D::bdt_nid))).toInt()});
        }
        // Renumbered in the order made; a number beginning with a non-breaking space is kept.
        int nummer = 0;
        const int fp = pos.fieldIndex(n(D::bdt_npos));
        for (const Ziel& z : ziele)
            if (!pos.value(z.zeile, fp).toString().startsWith(kNbsp))
                pos.setValue(z.zeile, fp, Value(QStringLiteral("%1").arg(++nummer, 3, 10, QLatin1Char('0'))));

        // The sources go first: the new document carries the oldest one's number.
        const QString besIn = db::placeholders(qsizetype(quellBelege_.size()));
        QVariantList besParams;
        for (qint64 id : quellBelege_)
            besParams << id;
        QVariantList posParams;
        for (const Quelle& q : quellen_)
            posParams << q.id;
        const QString posIn = db::placeholders(posParams.size());
        std::vector<std::pair<qint64, QVariantMap>> ordner;  // folder rows of the sources, read before anything goes
        // DISTINCT gives a folder that holds several of the sources just one row for the new
        // document.
        QSqlQuery o = db_.exec(db::sqlText(u"SELECT DISTINCT {} FROM {} WHERE {} = ? AND {} IN (", Z::akt_nkatid, Z::kTable, Z::akt_nstatus,
                                           Z::akt_nzuord) +
                                   besIn + QStringLiteral(") AND ") + db::liveRows(db_) + db::sqlText(u" ORDER BY {}", Z::akt_nkatid),
                               QVariantList{typ} + besParams);
        std::vector<qint64> ordnerIds;
        while (o.next())
            ordnerIds.push_back(o.value(0).toLongLong());
        // The sales-position links of each old position, read before they are replaced.
        std::vector<QVariantMap> links;
        for (const Quelle& q : quellen_) {
            const qint64 ziel = std::find_if(neuVonAlt.begin(), neuVonAlt.end(), [&](const auto& p) { return p.first == q.id; })->second;
            QSqlQuery l = db_.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND ", AB::aub_nmenge, AB::aub_nadtid,
                                               AB::aub_nstuid, AB::aub_naufid, AB::aub_nmenge2, AB::aub_nmenge3, AB::aub_nueber, AB::kTable,
                                               AB::aub_nbdtid) +
                                       db::liveRows(db_) + db::sqlText(u" ORDER BY {}", AB::aub_nid),
                                   {q.id});
            bool eine = false;
            while (l.next()) {
                eine = true;
                // Link rows without a sales position are not carried over, yet they still count as
                // found and so rule out the fallback below.
                if (l.value(1).toLongLong() != 0)
                    links.push_back({{n(AB::aub_nmenge), l.value(0)}, {n(AB::aub_nadtid), l.value(1)}, {n(AB::aub_nstuid), l.value(2)},
                                     {n(AB::aub_naufid), l.value(3)}, {n(AB::aub_nmenge2), l.value(4)}, {n(AB::aub_nmenge3), l.value(5)},
                                     {n(AB::aub_nueber), l.value(6)}, {n(AB::aub_nbesid), neu}, {n(AB::aub_nbdtid), ziel}});
            }
            // A position without any link row may name its sales position in its own columns. A
            // link is then made from these, with the position's full quantity, so that the
            // connection survives the merge.
            if (!eine && feld(q, D::bdt_nadtid).toInt() != 0)
                links.push_back({{n(AB::aub_nmenge), feld(q, D::bdt_nmenge).toDecimal().toString()},
                                 {n(AB::aub_nadtid), feld(q, D::bdt_nadtid).toInt()},
                                 {n(AB::aub_nstuid), feld(q, D::bdt_nstuid).toInt()},
                                 {n(AB::aub_nbesid), neu},
                                 {n(AB::aub_nbdtid), ziel}});
        }
        // The IN lists hold only positions and documents that were read with a live document; a
        // marked document without positions is not deleted.
        s_.deleteWhere(n(AB::kTable), db::sqlText(u"{} IN (", AB::aub_nbdtid) + posIn + QStringLiteral(")"), posParams);
        s_.deleteWhere(n(D::kTable), db::sqlText(u"{} IN (", D::bdt_nid) + posIn + QStringLiteral(")"), posParams);
        s_.deleteWhere(n(B::kTable), db::sqlText(u"{} IN (", B::bes_nid) + besIn + QStringLiteral(")"), besParams);
        speichern(beleg);
        speichern(pos);
        for (const QVariantMap& l : links)
            s_.insertRow(n(AB::kTable), l);
        // Needs the new positions to be saved already: they were copied with their parent columns
        // still holding old ids, and the entries for the position table itself correct those along
        // with the rows of other tables.
        for (const auto& [vorher, nachher] : neuVonAlt)
            for (const auto& [tabelle, verweis] : kPositionsVerweise)
                s_.updateWhere(n(tabelle), {{n(verweis), nachher}}, db::sqlText(u"{} = ?", verweis), {vorher});
        for (qint64 vorher : quellBelege_)
            for (const auto& [tabelle, verweis] : kBelegVerweise)
                s_.updateWhere(n(tabelle), {{n(verweis), neu}}, db::sqlText(u"{} = ?", verweis), {vorher});
        // Runs once per new position, after its links have been inserted. A false result is turned
        // into an exception, so the deletions and inserts above are dropped as well.
        for (const Ziel& z : ziele)
            if (!bestellAufteilen(s_, pos.value(z.zeile, pos.fieldIndex(n(D::bdt_nid))).toInt()))
                throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Die Verknüpfungen ließen sich nicht aufteilen."));
        for (qint64 kat : ordnerIds)
            s_.insertRow(n(Z::kTable), {{n(Z::akt_nkatid), kat}, {n(Z::akt_nstatus), typ}, {n(Z::akt_nzuord), neu}});
        return neu;
    }

    db::DataSession& s_;
    db::Database& db_;
    const std::vector<qint64>& belege_;
    frame::RecordLocks* sperren_;
    std::vector<Quelle> quellen_;
    std::vector<qint64> quellBelege_;
    // Table name and id of each claim obtained, used for the check before the writes and for the
    // release at the end.
    std::vector<std::pair<QString, qint64>> gehalten_;
};

}  // namespace

// Plural noun for the messages, chosen by document status. A status not listed reads as an order,
// matching the default of the type code.
QString zusammenfassenWort(int besStatus) {
    switch (besStatus) {
    case 1: return QStringLiteral("Preisanfragen");
    case 4: return QStringLiteral("Lageranforderung");
    case 6: return QStringLiteral("Beistellscheine");
    case 10: return QStringLiteral("Materialanforderungen");
    case 11: return QStringLiteral("Materialanfragen");
    default: return QStringLiteral("Bestellungen");
    }
}

// The temporary lives until the result has been built, so the claims are released just before
// control returns to the caller. The lock service may be null.
ZusammenfassenErgebnis zusammenfassen(db::DataSession& session, const std::vector<qint64>& belege, frame::RecordLocks* sperren) {
    return Merge(session, belege, sperren).laufen();
}

}  // namespace mivo::purchase::fromlist
