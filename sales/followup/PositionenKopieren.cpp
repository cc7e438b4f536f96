// "OK" of the position picker: every copy, its group, calculation, work steps, article and
// link in one transaction with the recomputed quantities of the sources; the done questions
// and their marks afterwards.
#include "sales/followup/PositionenKopieren.h"

#include "articles/ArtikelKopie.h"
#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/NichtVerfuegbarImStatus.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "stock/PrepaymentLock.h"
#include "sales/followup/Erledigtmarke.h"
#include "sales/followup/Kopiergruppen.h"
#include "sales/followup/Kopiernummern.h"
#include "sales/followup/Namen.h"
#include "sales/followup/PosPruefen.h"
#include "sales/followup/Regeln.h"
#include "sales/followup/TakeOver.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <algorithm>
#include <set>

namespace mivo::sales::followup {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace G = F::posgruppen;
namespace P = F::poszuordnung;
namespace S = F::posschritte;

namespace {

const QString kTitel = QStringLiteral("Positionen übernehmen");

// A stop inside the run: its message; nothing is written.
struct Stopp {
    // Empty when the user has already been told; the run then ends without a second message.
    QString text;
};

// The quantity tiers of a document and the tier prices of its positions, tier 1 first.
constexpr const char* kStaffelmengen[] = {A::auf_nmenge1, A::auf_nmenge2, A::auf_nmenge3, A::auf_nmenge4, A::auf_nmenge5,
                                          A::auf_nmenge6, A::auf_nmenge7, A::auf_nmenge8, A::auf_nmenge9};
// Index i here belongs to index i of kStaffelmengen; staffelpreis relies on the two lists running
// in parallel.
constexpr const char* kStaffelpreise[] = {D::adt_nvk1, D::adt_nvk2, D::adt_nvk3, D::adt_nvk4, D::adt_nvk5,
                                          D::adt_nvk6, D::adt_nvk7, D::adt_nvk8, D::adt_nvk9};

// The links a position carries to its predecessors along the chain.
const char* const kLinks[] = {D::adt_nadtid0, D::adt_nadtid1, D::adt_nadtid2, D::adt_nadtid3, D::adt_nadtid3a,
                              D::adt_nadtid4, D::adt_nadtid5, D::adt_nadtid6};

// Commission and dates: copied only into a document of another kind.
const char* const kNurAndereArt[] = {D::adt_ckonr, D::adt_dldate, D::adt_dldate2, D::adt_dvon, D::adt_dfert, D::adt_dversand};

// Source and target kinds whose copies are linked to their source. The field is the one of the
// source's kind (linkFeld), as for a take-over, so that the quantities done on the source count
// the copies.
bool verknuepft(int quelle, bool abruf, int ziel) {
    using namespace art;
    // A false result makes zeileKopieren clear the copy's links, so the copy does not count on the
    // source. An order copied into an order is linked only when the source is a call-off order.
    switch (ziel) {
    case kFall: return true;
    case kAngebot: return quelle == kAnfrage;
    case kAuftrag: return quelle == kAngebot || (quelle == kAuftrag && abruf);
    case kLieferschein: return quelle == kAuftrag || quelle == kBeschichtung;
    case kBeschichtung: return quelle == kAuftrag || quelle == kLieferschein;
    case kRechnung: return quelle == kAuftrag || quelle == kLieferschein || quelle == kBeschichtung;
    case kGutschrift: return quelle == kRechnung;
    default: return false;
    }
}

// What the run needs from a source document's header, read once before the transaction and shared
// by all rows of that document. gesperrt is set later by the prepayment check and makes
// zeileKopieren skip the rows.
struct Quelle {
    int art = 0;
    bool abruf = false, staffel = false, gesperrt = false;
    QString nummer;
    qint64 adresse = 0;
    int schritt = 1;  // of new position numbers, by the address
    QDate datum;
    Decimal mengen[9];
};

// One run of the copy, started by ausfuehren and meant for a single use, since the maps and the
// result fill up along the way. zeilen and o are references to the caller's objects, which must
// outlive the run.
struct Kopierlauf {
    db::Database& db;
    const std::vector<GewaehltePosition>& zeilen;
    const KopierOptionen& o;
    db::DataSession s;
    const QString lebend;
    qint64 ziel;
    int zielArt = 0;
    QString zielNummer;
    std::vector<qint64> reihenfolge;  // source documents by their first row
    QHash<qint64, Quelle> quellen;
    QHash<qint64, qint64> gruppeVon;  // source document -> its group
    // Filled as rows are copied, so a child finds its parent's copy only if the parent stands
    // earlier in zeilen.
    QHash<qint64, qint64> neuVon;     // source position -> its copy
    QStringList gesagt;
    KopierErgebnis ergebnis;

    Kopierlauf(db::Database& database, qint64 z, const std::vector<GewaehltePosition>& zs, const KopierOptionen& opt)
        : db(database), zeilen(zs), o(opt), s(database), lebend(database.falseLiteral()), ziel(z) {
        frame::attachStandardHooks(s, frame::appContext().user.nuserlogin);
    }

    // Many rows can lead to the same notice; the user sees each text once per run.
    void einmal(const QString& text) {
        if (!gesagt.contains(text)) {
            gesagt << text;
            frame::basemsgbox(text, frame::IconInformation, kTitel);
        }
    }

    // --- before the transaction: reads and the prepayment checks -----------------------------
    bool zielLesen() {
        // False when the target does not exist or is marked deleted. The kind read here steers
        // nearly every later choice: links, dates, numbering and the article copy.
        QSqlQuery r = db.exec(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? AND \"row_deleted\" = %5")
                                  .arg(q(A::auf_nstatus), q(A::auf_cfaufnr), q(A::kTable), q(A::auf_nid), lebend),
                              {ziel});
        if (!r.next())
            return false;
        zielArt = int(r.value(0).toLongLong());
        zielNummer = r.value(1).toString().trimmed();
        return true;
    }

    void quellenLesen() {
        // Several rows may come from one document. It is kept once, at the place of its first row,
        // and this order later drives the recount and the done questions.
        for (const GewaehltePosition& z : zeilen)
            if (std::find(reihenfolge.begin(), reihenfolge.end(), z.beleg) == reihenfolge.end())
                reihenfolge.push_back(z.beleg);
        db::OpenSpec spec;
        QStringList platz;
        for (qint64 beleg : reihenfolge) {
            platz << QStringLiteral("?");
            spec.params << beleg;
        }
        spec.where = QStringLiteral("%1 IN (%2)").arg(q(A::auf_nid), platz.join(u','));
        spec.readOnly = true;
        db::Cursor& k = s.openTable(n(A::kTable), QStringLiteral("quellen"), spec);
        for (bool ok = k.first(); ok; ok = k.next()) {
            Quelle qu;
            qu.art = int(k.value(n(A::auf_nstatus)).toInt());
            qu.abruf = k.value(n(A::auf_labruf)).toBool();
            qu.staffel = k.value(n(A::auf_lstaffel)).toBool();
            qu.nummer = k.value(n(A::auf_cfaufnr)).toString().trimmed();
            qu.adresse = k.value(n(A::auf_nadrid)).toInt();
            qu.datum = k.value(n(A::auf_deing)).toDate();
            for (int i = 0; i < 9; ++i)
                qu.mengen[i] = k.value(n(kStaffelmengen[i])).toDecimal();
            quellen.insert(k.id(), qu);
        }
        s.close(QStringLiteral("quellen"));
        // The step depends on the address only, so it is looked up once per document instead of
        // once per copied row.
        for (Quelle& qu : quellen)
            qu.schritt = adressSchritt(db, qu.adresse);
        // Later steps read quellen[beleg], which would silently insert an empty entry for an
        // unknown document. Stopping here ensures that each lookup finds a header that was really
        // read.
        for (qint64 beleg : reihenfolge)
            if (!quellen.contains(beleg))
                throw Stopp{QStringLiteral("Der Vorgang der gewählten Position wurde nicht gefunden.")};
    }

    // Into a delivery note, a source document blocked by an outstanding prepayment gives nothing.
    void vorkassePruefen() {
        if (zielArt != art::kLieferschein)
            return;
        const stock::PrepaymentLock& gesperrt = stock::prepaymentLock();
        // Without a registered check the user is told once and the run goes on with no document
        // marked as blocked.
        if (!gesperrt) {
            einmal(stock::prepaymentCheckMissing());
            return;
        }
        // A blocked document does not stop the run: its rows are passed over, and those of the
        // other documents are still copied.
        for (qint64 beleg : reihenfolge)
            if (gesperrt(db, beleg, true))  // told to the user by the check
                quellen[beleg].gesperrt = true;
    }

    // --- inside the transaction -----------------------------------------------------------------
    db::Cursor& quellPositionen() {
        QStringList platz;
        QVariantList ids;
        for (const GewaehltePosition& z : zeilen) {
            platz << QStringLiteral("?");
            ids << z.position;
        }
        // All columns are fetched because zeileKopieren copies by field name. Deleted positions
        // are left out, so a chosen one that has since been deleted ends the run with a message.
        return s.select(QStringLiteral("quellpos"),
                        QStringLiteral("SELECT * FROM %1 WHERE %2 IN (%3) AND \"row_deleted\" = %4").arg(q(D::kTable), q(D::adt_nid), platz.join(u','), lebend),
                        ids);
    }

    // Read from the target buffer rather than the table, so that numbers given to earlier copies
    // of this run are taken into account before they are written.
    QStringList zielNummern(const db::Cursor& zp) {
        QStringList out;
        const int f = zp.fieldIndex(n(D::adt_npos));
        for (int r = 0; r < zp.rowCount(); ++r)
            if (!zp.rowAt(r).deleted)
                out << zp.value(r, f).toString().trimmed();
        return out;
    }

    // The group is created with the first row that needs it and reused for further rows of the
    // same document. Without the group option the copies get 0, meaning no group.
    qint64 gruppe(db::Cursor& gruppen, qint64 beleg) {
        if (!o.gruppen)
            return 0;
        if (!gruppeVon.contains(beleg))
            gruppeVon.insert(beleg, gruppeAnlegen(db, gruppen, ziel, gruppenText(db, beleg), o.elternGruppe));
        return gruppeVon.value(beleg);
    }

    void arbeitsschritte(qint64 quellPos, qint64 neuePos) {
        // The value "1" switches this copying off; the default "0" leaves it on.
        if (frame::gettestsetting(QStringLiteral("posschritte_in_allepos_übernehmen"), QStringLiteral("0")).trimmed() == u"1")
            return;
        db::Cursor& qs = s.select(QStringLiteral("quellschritte"),
                                  QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND \"row_deleted\" = %3").arg(q(S::kTable), q(S::pos_nadtid), lebend),
                                  {quellPos});
        if (qs.rowCount() == 0)
            return;
        db::Cursor& zs = s.openTable(n(S::kTable), QStringLiteral("zielschritte"), db::OpenSpec::none());
        const QString key = zs.table()->keyField;
        for (bool ok = qs.first(); ok; ok = qs.next()) {
            zs.appendWithDefaults(true);
            // The key field is skipped so that the new row keeps the key it was appended with.
            // Fields the source result does not have keep their defaults.
            for (const db::FieldMeta& f : zs.fields())
                if (f.name != key && qs.hasField(f.name))
                    zs.setValue(f.name, qs.value(f.name));
            // Must follow the loop, which has just copied the source's own position and document
            // ids into these fields.
            zs.setValue(n(S::pos_nadtid), db::Value(neuePos));
            zs.setValue(n(S::pos_naufid), db::Value(ziel));
        }
    }

    // The highest tier whose quantity is reached sets the price, without discount.
    void staffelpreis(db::Cursor& zp, const Quelle& qu, const Decimal& menge) {
        if (!qu.staffel)
            return;
        // Searched from tier 9 downwards, with empty tiers passed over. With tiers of 100, 500 and
        // 1000 and a quantity of 600, tier 3 is too high and tier 2 sets the price. Below the
        // lowest tier the copied price stays.
        for (int i = 9; i >= 1; --i) {
            const Decimal& grenze = qu.mengen[i - 1];
            if (!grenze.isZero() && grenze <= menge) {
                // The tier price is taken from the new row, so the fields must already have been
                // copied from the source.
                const db::Value preis = zp.value(n(kStaffelpreise[i - 1]));
                zp.setValue(n(D::adt_nvk), preis);
                zp.setValue(n(D::adt_nvko), preis);
                zp.setValue(n(D::adt_nrab), db::Value(Decimal()));
                return;
            }
        }
    }

    // The calculation article bound to the source position, copied onto the new one.
    void kalkulationsartikel(db::Cursor& zp, const Quelle& qu, qint64 quellPos, qint64 neuePos) {
        if (zielArt != art::kAnfrage && zielArt != art::kAngebot && zielArt != art::kAuftrag && zielArt != art::kProjekt)
            return;
        namespace R = F::artikel;
        // If several articles are bound to the position, the one with the lowest id is taken.
        // Without a match MIN gives NULL, which becomes 0 and ends the step.
        const qint64 artikel = db.scalar(QStringLiteral("SELECT MIN(%1) FROM %2 WHERE %3 = ? AND \"row_deleted\" = %4")
                                             .arg(q(R::art_nid), q(R::kTable), q(R::art_nadtid), lebend),
                                         {quellPos})
                                   .toLongLong();
        if (artikel == 0)
            return;
        articles::KopieAufruf a;
        a.ncopy = artikel;
        a.nadrid = qu.adresse;
        a.nadtid = neuePos;
        const qint64 kopie = articles::copy_artikel(s, a);
        // An article that cannot be copied ends the whole run, not just this row.
        if (kopie == 0)
            throw Stopp{};  // told by the article copy
        // The article copy works with the same session and position buffer, so the row is looked
        // up again before it is written to.
        zp.locateById(neuePos);
        zp.setValue(n(D::adt_nartid), db::Value(kopie));
    }

    // Copies one chosen row in a fixed order: fields by name, calculation, the values that belong
    // to the copy, work steps, price, article, links. Later steps overwrite what earlier ones
    // brought along, so moving one changes the result. The row stays in the buffer until
    // schreiben.
    void zeileKopieren(const GewaehltePosition& z, db::Cursor& qp, db::Cursor& zp, db::Cursor& gruppen, db::Cursor& zuordnung,
                       const QHash<qint64, int>& zeileVon) {
        const Quelle& qu = quellen[z.beleg];
        // Leaving before gruppe is called keeps a blocked document from getting an empty group in
        // the target.
        if (qu.gesperrt)
            return;
        if (!zeileVon.contains(z.position))
            throw Stopp{QStringLiteral("Die gewählte Position wurde nicht gefunden.")};
        qp.go(zeileVon.value(z.position));
        // Number, tiers and kind come from the document named in the row. A position of another
        // document would be copied with the wrong header values.
        if (qp.value(n(D::adt_naufid)).toInt() != z.beleg)
            throw Stopp{QStringLiteral("Die gewählte Position gehört nicht zu ihrem Vorgang.")};
        const qint64 pogid = gruppe(gruppen, z.beleg);
        Nummernwahl wahl;
        wahl.schritt = qu.schritt;
        wahl.beibehalten = o.posnummern;
        wahl.struktur = o.posstruktur;
        wahl.projekt = zielArt == art::kProjekt;
        wahl.zielNummer = zielNummer;
        const QString quellNr = qp.value(n(D::adt_npos)).toString().trimmed();
        const QString nummer = kopieNummer(wahl, zielNummern(zp), quellNr);

        const bool gleicheArt = qu.art == zielArt;
        // These fields must not come from the source. Most get their own value further down; the
        // commission and date fields added for documents of the same kind keep the defaults of the
        // new row.
        std::set<QString> aus{n(D::adt_nid), n(D::adt_naufid), n(D::adt_npos), n(D::adt_npogid), n(D::adt_lbestellt), n(D::adt_lkomplett)};
        if (gleicheArt)
            for (const char* f : kNurAndereArt)
                aus.insert(n(f));
        const qint64 neu = zp.appendWithDefaults(true);
        for (const db::FieldMeta& f : zp.fields())
            if (!aus.contains(f.name) && qp.hasField(f.name))
                zp.setValue(f.name, qp.value(f.name));
        // A copy has no successors yet: nothing of it is delivered, invoiced, coated or called off.
        for (const char* f : {D::adt_ngeliefert, D::adt_nberechnet, D::adt_nbeschichtet, D::adt_nabruf})
            zp.setValue(n(f), db::Value(Decimal()));
        // An invoice made from another kind of document takes the source header's auf_deing for
        // both fields, replacing the dates just copied from the position.
        if (zielArt == art::kRechnung && !gleicheArt) {
            zp.setValue(n(D::adt_dldate), db::Value(qu.datum));
            zp.setValue(n(D::adt_dldate2), db::Value(qu.datum));
        }
        // The calculation service is optional. Without it the user is notified and the position is
        // copied without its calculation.
        if (const auto& kalkulation = takeOverDienste().copycalculation)
            kalkulation(s, z.beleg, z.position, ziel, neu, false);
        else
            frame::nichtVerfuegbarImStatus("copycalculation", QStringLiteral("Beim Kopieren ausgelassen: Kalkulation nicht verfügbar"));
        // The service had the session in hand and may have moved the cursor; the assignments below
        // must hit the new row.
        zp.locateById(neu);
        const bool intern = qp.value(n(D::adt_lintpos)).toBool();
        // A kept parent names the parent's copy: the source's own parent lies in another document.
        const qint64 eltern = qp.value(n(D::adt_nadtid)).toInt();
        zp.setValue(n(D::adt_naufid), db::Value(ziel));
        zp.setValue(n(D::adt_nmenge), db::Value(z.menge));
        // Records where the copy came from: position 3 of document 4711 gives "4711/3".
        zp.setValue(n(D::adt_crnr), db::Value(qu.nummer + u'/' + quellNr));
        zp.setValue(n(D::adt_npos), db::Value(nummer));
        zp.setValue(n(D::adt_ncpyid), db::Value(z.position));
        zp.setValue(n(D::adt_nrev), db::Value(o.revision));
        // The parent is kept only together with the numbers. If its copy is not in neuVon, the
        // value is 0 and the position stands at the top level.
        zp.setValue(n(D::adt_nadtid), db::Value(o.posnummern && eltern != 0 ? neuVon.value(eltern, 0) : qint64(0)));
        // The internal mark survives when the numbers are kept, or when the structure is kept and
        // the target is not a project. Otherwise the copy becomes an ordinary position.
        zp.setValue(n(D::adt_lintpos), db::Value((o.posnummern || (o.posstruktur && zielArt != art::kProjekt)) && intern));
        zp.setValue(n(D::adt_npogid), db::Value(pogid));
        zp.setValue(n(D::adt_lbestellt), db::Value(false));
        zp.setValue(n(D::adt_lkomplett), db::Value(false));
        arbeitsschritte(z.position, neu);
        staffelpreis(zp, qu, z.menge);
        kalkulationsartikel(zp, qu, z.position, neu);
        zp.locateById(neu);
        // Both conditions are needed: verknuepft decides whether this pair of kinds is linked at
        // all, and linkFeld may have no field for it. The row in zuordnung records the same pair
        // together with the source's kind.
        if (verknuepft(qu.art, qu.abruf, zielArt) && linkFeld(qu.art, zielArt)) {
            zp.setValue(n(linkFeld(qu.art, zielArt)), db::Value(z.position));
            zuordnung.appendWithDefaults(true);
            zuordnung.setValue(n(P::poz_nstatus), db::Value(qu.art));
            zuordnung.setValue(n(P::poz_nposid), db::Value(neu));
            zuordnung.setValue(n(P::poz_nposid2), db::Value(z.position));
        } else {
            // The copied fields include the source's own links. A delivery note position naming
            // order position 70, copied into another delivery note, would otherwise count as a
            // second delivery on position 70.
            for (const char* f : kLinks)
                zp.setValue(n(f), db::Value(qint64(0)));
        }
        neuVon.insert(z.position, neu);
        ergebnis.neuePositionen.push_back(neu);
    }

    // Writes one cursor or, without an argument, everything pending in the session. A failed
    // commit is turned into an exception, so that callers cannot carry on past it; conflict
    // details take precedence over the plain error text.
    void schreiben(db::Cursor* c = nullptr) {
        const db::CommitResult r = c ? s.commit(*c) : s.commitAll();
        if (!r)
            throw db::DbError(r.errorKind, r.conflicts.empty() ? r.error : r.conflictText());
    }

    // The copies, the recomputed quantities of their sources and the target's call-off frame.
    void kopieren() {
        db::DataSession::ServerTimeScope zeit(s);
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        // A second copy into this target waits here, so that its numbers follow this one's.
        db.holdRow(n(A::kTable), n(A::auf_nid), ziel);
        db::Cursor& qp = quellPositionen();
        QHash<qint64, int> zeileVon;
        // The query does not return the rows in the order chosen by the user, so they are found by
        // id.
        for (int i = 0; i < qp.rowCount(); ++i)
            zeileVon.insert(qp.value(i, qp.fieldIndex(n(D::adt_nid))).toInt(), i);
        // The article copy finds the new position in the buffer of this name.
        db::Cursor& zp = s.openTable(n(D::kTable), n(D::kTable), db::OpenSpec::byKey(n(D::adt_naufid), ziel));
        db::Cursor& gruppen = s.openTable(n(G::kTable), QStringLiteral("zielgruppen"), db::OpenSpec::byKey(n(G::pog_naufid), ziel));
        db::Cursor& zuordnung = s.openTable(n(P::kTable), QStringLiteral("zuordnung"), db::OpenSpec::none());
        for (const GewaehltePosition& z : zeilen)
            zeileKopieren(z, qp, zp, gruppen, zuordnung, zeileVon);
        qint64 rahmen = 0;
        // The last call-off order wins: with two of them among the sources, the target refers to
        // the second.
        for (qint64 beleg : reihenfolge)
            if (quellen[beleg].art == art::kAuftrag && quellen[beleg].abruf)
                rahmen = beleg;
        if (rahmen != 0) {
            db::Cursor& kopf = s.openTable(n(A::kTable), QStringLiteral("ziel"), db::OpenSpec::byKey(n(A::auf_nid), ziel));
            if (kopf.first())
                kopf.setValue(n(A::auf_ndach), db::Value(rahmen));
        }
        // The copies must be in the tables before pos_pruefen, which counts successors by SQL and
        // does not see buffered rows. Both happen before tx.commit, so copies and source
        // quantities become visible together.
        schreiben();
        pos_pruefen(s, reihenfolge);
        tx.commit();
    }

    // --- after the commit -----------------------------------------------------------------------
    bool vollstaendig(qint64 beleg, int artDesBelegs) {
        // A document is complete when no position has reached less than its ordered quantity. For
        // an order the largest of the three quantities counts: invoiced 4, delivered 10 and coated
        // 0 give 10, which completes an ordered 10.
        const QString menge = q(D::adt_nmenge);
        QString erreicht;
        switch (artDesBelegs) {
        case art::kBeschichtung: erreicht = q(D::adt_ngeliefert); break;
        case art::kLieferschein: erreicht = q(D::adt_nberechnet); break;
        case art::kAuftrag:
            erreicht = QStringLiteral("CASE WHEN %1 >= %2 AND %1 >= %3 THEN %1 WHEN %2 >= %3 THEN %2 ELSE %3 END")
                           .arg(q(D::adt_nberechnet), q(D::adt_ngeliefert), q(D::adt_nbeschichtet));
            break;
        default: return false;
        }
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND \"row_deleted\" = %3 AND COALESCE(%4, 0) < COALESCE(%5, 0)")
                             .arg(q(D::kTable), q(D::adt_naufid), lebend, erreicht, menge),
                         {beleg})
                   .toInt() == 0;
    }

    // Asked after the commit, so that no transaction stays open while a dialog waits for an
    // answer.
    void erledigtFragen() {
        for (qint64 beleg : reihenfolge) {
            const Quelle& qu = quellen[beleg];
            if (!vollstaendig(beleg, qu.art))
                continue;
            db::Cursor& kopf = s.openTable(n(A::kTable), QStringLiteral("erledigt_%1").arg(beleg), db::OpenSpec::byKey(n(A::auf_nid), beleg));
            // A document already marked as done is not asked about again.
            if (!kopf.first() || kopf.value(n(A::auf_lber)).toBool())
                continue;
            const QString art = qu.art == art::kBeschichtung ? QStringLiteral(" den Beschichtungslieferschein ")
                                : qu.art == art::kLieferschein ? QStringLiteral(" den Lieferschein ")
                                                                : QStringLiteral(" den Auftrag ");
            if (frame::basemsgbox(QStringLiteral("Möchten Sie ") + art + qu.nummer + QStringLiteral(" auf erledigt setzen ?"),
                                  frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Erledigt")) != frame::ResultYes)
                continue;
            erledigtMarkieren(s, kopf, true, qu.art == art::kAuftrag);
            // Written after each answer, so a document already marked stays marked if a later one
            // fails.
            schreiben();
        }
    }

    // Runs the steps in order and turns failures into messages. Up to the commit a failure returns
    // an empty result instead of ergebnis, which may already list ids of positions that were never
    // stored.
    KopierErgebnis ausfuehren() {
        if (zeilen.empty()) {
            frame::basemsgbox(QStringLiteral("Sie haben keine Auswahl getroffen"), frame::IconQuestion, QStringLiteral("Keine Auswahl"));
            return {};
        }
        try {
            if (!zielLesen())
                throw Stopp{QStringLiteral("Der Vorgang, in den die Positionen übernommen werden sollen, wurde nicht gefunden.")};
            quellenLesen();
            vorkassePruefen();
            kopieren();
        } catch (const Stopp& stopp) {
            s.revertAll();
            if (!stopp.text.isEmpty())
                frame::basemsgbox(stopp.text, frame::IconStop, kTitel);
            return {};
        } catch (const db::DbError& f) {
            s.revertAll();
            frame::detailmsgbox(QStringLiteral("Die Positionen konnten nicht übernommen werden; es wurde nichts gespeichert."), f.message(),
                                frame::IconStop, kTitel);
            return {};
        } catch (const std::exception& f) {
            s.revertAll();
            frame::detailmsgbox(QStringLiteral("Die Positionen konnten nicht übernommen werden; es wurde nichts gespeichert."),
                                QString::fromUtf8(f.what()), frame::IconStop, kTitel);
            return {};
        }
        // Set as soon as the copies are committed. A database error in the done questions discards
        // only their pending changes; the result still reports the new positions.
        ergebnis.ok = true;
        try {
            erledigtFragen();
        } catch (const db::DbError& f) {
            s.revertAll();
            frame::detailmsgbox(QStringLiteral("Die Positionen wurden übernommen; der Vorgang konnte nicht auf erledigt gesetzt werden."),
                                f.message(), frame::IconStop, QStringLiteral("Erledigt"));
        }
        return ergebnis;
    }
};

}  // namespace

KopierErgebnis positionenKopieren(db::Database& database, qint64 ziel, const std::vector<GewaehltePosition>& zeilen,
                                  const KopierOptionen& optionen) {
    // The session lives inside the run object, so its buffers last exactly as long as this call.
    Kopierlauf lauf(database, ziel, zeilen, optionen);
    return lauf.ausfuehren();
}

}  // namespace mivo::sales::followup
