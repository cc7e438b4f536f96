/*
 * Carries a newly typed quantity from a position through to its sub-positions and its price.
 * mengeAendern checks the text, writes the position's buffer, lets Skalierung recalculate the
 * buffered sub-positions (by one factor or by net requirement), and then checks the price.
 * Quantities that a change to 0 would wipe out are kept in side records, so a later change from 0
 * can bring them back. The articles touched are collected in the editor's `bestandsArtikel`, which
 * mengenBestaendeAktualisieren works through later in a session of its own.
 */
#include "sales/positions/editor/Mengenaenderung.h"

#include "articles/KalkDienste.h"
#include "articles/Rechnen.h"
#include "articles/import/ImportZahl.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/data/StandardHooks.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "platform/db/Value.h"
#include "stock/Auftragsbestand.h"
#include "sales/positions/Neukalk.h"
#include "sales/positions/PositionsSatz.h"
#include "sales/positions/Preisblock.h"
#include "schema/Fields.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlQuery>

#include <algorithm>
#include <functional>

namespace mivo::sales {

namespace F = mivo::fields;
namespace P = F::auftragdetail;
namespace Z = F::adtzusatz;
namespace A = F::artikel;
namespace O = F::auftrag;
namespace R = articles::rechnen;

namespace {

QString n(const char* field) { return QString::fromUtf8(field); }
const Decimal kNull;

// Stands in for the divisor: an old quantity of 0 would otherwise mean a division by zero.
Decimal basisVon(const Decimal& menge) { return menge.isZero() ? Decimal(1) : menge; }
// round(wert × neu / alt, 3), the old quantity 0 counting as 1: multiplied first, so the factor
// itself is never rounded.
Decimal skaliert(const Decimal& wert, const Decimal& neu, const Decimal& alt) {
    // With wert 10, neu 7 and alt 3 this is 70 / 3, rounded to 23.333. With alt 0 the divisor is
    // 1, so 10 becomes 70.
    return R::runden(R::div(R::mul(wert, neu), basisVon(alt)), 3);
}
QString mengenText(const Decimal& d) { return d.normalized().toString().replace(u'.', u','); }

// The sub-positions of the edited position in the session, read once per editor: a later change
// scales what the buffers already hold.
db::Cursor& unterpositionenCursor(db::DataSession& session, qint64 aufid, const QString& nummer) {
    const QString alias = n(kMengenUnterpositionen);
    db::Cursor* offen = session.cursor(alias);
    // Pending changes mean that an earlier change already scaled these rows. A requery would
    // replace them with the stored quantities, and the next factor would be applied to the wrong
    // base.
    if (offen && offen->hasPendingChanges())
        return *offen;
    const std::vector<qint64> ids = unterpositionen(session.database(), aufid, nummer);
    db::OpenSpec spec;
    // An empty IN list is not valid SQL in general, so without sub-positions the condition asks
    // for id 0, which yields a cursor with the table's columns and no rows.
    spec.where = ids.empty() ? db::sqlText(u"{} = 0", P::adt_nid)
                             : db::sqlText(u"{} IN (", P::adt_nid) + db::placeholders(qsizetype(ids.size())) + u')';
    for (qint64 id : ids)
        spec.params.append(id);
    if (offen) {
        offen->requery(spec);
        return *offen;
    }
    return session.openTable(n(P::kTable), alias, spec);
}

// What a change to 0 keeps of a sub-position in its side record.
struct NullStand {
    // `basis` is the old quantity of the position above at the moment of the change to 0. It is
    // the divisor when the values come back, and it does not count for `vorhanden`.
    Decimal menge, prod, basis;
    bool vorhanden() const { return !menge.isZero() || !prod.isZero(); }
};

// The side records of the sub-positions, opened when a change goes to or comes from 0.
class Seitensaetze {
public:
    // Nothing is opened here; the cursor is fetched at the first access. The session and the
    // sub-position cursor are held by reference and must outlive this object.
    Seitensaetze(db::DataSession& session, db::Cursor& unter, qint64 aufid) : session_(session), unter_(unter), aufid_(aufid) {}

    // A sub-position without a side record gives all zeros, which `vorhanden` reports as nothing
    // kept.
    NullStand stand(qint64 adtid) {
        const int row = zeile(adtid, false);
        if (row < 0)
            return {};
        db::Cursor& c = cursor();
        return {c.value(row, c.fieldIndex(n(Z::adz_nnullmenge))).toDecimal(),
                c.value(row, c.fieldIndex(n(Z::adz_nnullprod))).toDecimal(),
                c.value(row, c.fieldIndex(n(Z::adz_nnullbasis))).toDecimal()};
    }
    void setzen(qint64 adtid, const NullStand& s) {
        // A side record is created only when there is something to keep. Clearing a sub-position
        // that has none does nothing and leaves no empty record behind.
        const int row = zeile(adtid, s.vorhanden());
        if (row < 0)
            return;
        db::Cursor& c = cursor();
        c.setValue(row, c.fieldIndex(n(Z::adz_nnullmenge)), db::Value::numeric(s.menge, 3));
        c.setValue(row, c.fieldIndex(n(Z::adz_nnullprod)), db::Value::numeric(s.prod, 3));
        c.setValue(row, c.fieldIndex(n(Z::adz_nnullbasis)), db::Value::numeric(s.basis, 3));
    }

private:
    db::Cursor& cursor() {
        if (!cursor_) {
            const QString alias = n(kMengenZusatz);
            cursor_ = session_.cursor(alias);
            // Same rule as for the sub-positions: a cursor with pending changes is used as it
            // stands, because it may hold kept values that are not stored yet.
            if (!cursor_ || !cursor_->hasPendingChanges()) {
                db::OpenSpec spec;
                const int idx = unter_.fieldIndex(n(P::adt_nid));
                // The side records of all sub-positions are loaded at once, so the scaling loop
                // needs no query per row.
                for (int r = 0; r < unter_.rowCount(); ++r)
                    spec.params.append(unter_.value(r, idx).toInt());
                spec.where = spec.params.isEmpty()
                                 ? db::sqlText(u"{} = 0", Z::adz_nid)
                                 : db::sqlText(u"{} IN (", Z::adz_nadtid) + db::placeholders(spec.params.size()) + u')';
                if (cursor_)
                    cursor_->requery(spec);
                else
                    cursor_ = &session_.openTable(n(Z::kTable), alias, spec);
            }
            // The index from position id to row is built once, when the cursor is first fetched,
            // and zeile adds to it for appended rows. Deleted rows are left out; if two rows name
            // the same position, the later one is used.
            const int idx = cursor_->fieldIndex(n(Z::adz_nadtid));
            for (int r = 0; r < cursor_->rowCount(); ++r)
                if (!cursor_->rowAt(r).deleted)
                    zeilen_.insert(cursor_->value(r, idx).toInt(), r);
        }
        return *cursor_;
    }
    // Returns the cursor row of the position's side record, or -1 when there is none and `anlegen`
    // is false.
    int zeile(qint64 adtid, bool anlegen) {
        db::Cursor& c = cursor();
        if (auto it = zeilen_.constFind(adtid); it != zeilen_.constEnd())
            return it.value();
        if (!anlegen)
            return -1;
        c.appendWithDefaults();
        // The appended row is the current one, so its index can be taken here; it must be read
        // before anything moves the cursor.
        const int row = c.position();
        c.setValue(row, c.fieldIndex(n(Z::adz_nadtid)), db::Value(adtid));
        c.setValue(row, c.fieldIndex(n(Z::adz_naufid)), db::Value(aufid_));
        zeilen_.insert(adtid, row);
        return row;
    }

    db::DataSession& session_;
    db::Cursor& unter_;
    qint64 aufid_;
    db::Cursor* cursor_ = nullptr;
    QHash<qint64, int> zeilen_;
};

// One buffered sub-position as the scaling reads and writes it.
struct Unterposition {
    // Index of the row in the cursor, not in the working list. It stays right after the list is
    // sorted, and schreiben uses it to find the row again.
    int row = 0;
    qint64 id = 0;
    QString nummer;
    // Number of dots in the position number: "02.01.003" is on level 2.
    int ebene = 0;
    qint64 artikel = 0;
    Decimal menge, prod;
    // From the master article (net-requirement mode).
    bool lager = false;
    // These stay 0, and `lager` stays false, when the article is not found or the change is
    // proportional.
    Decimal mbest, prodbedarf, inProd, bestand, pmenge;
};

class Skalierung {
public:
    // Takes a snapshot of the sub-positions that are not deleted. The calculation reads old
    // quantities from this list throughout, so values already written to the buffer during the run
    // do not flow into later rows.
    Skalierung(PositionEdit& edit, db::Cursor& unter, qint64 aufid, const QString& nummer, const Decimal& alt,
               const Decimal& neu)
        : edit_(edit), unter_(unter), seiten_(edit.session(), unter, aufid), nummer_(nummer), alt_(alt), neu_(neu) {
        const auto idx = [&](const char* f) { return unter.fieldIndex(n(f)); };
        const int iId = idx(P::adt_nid), iPos = idx(P::adt_npos), iArt = idx(P::adt_nartid2), iMenge = idx(P::adt_nmenge),
                  iProd = idx(P::adt_nprodmenge);
        for (int r = 0; r < unter.rowCount(); ++r) {
            if (unter.rowAt(r).deleted)
                continue;
            Unterposition u;
            u.row = r;
            u.id = unter.value(r, iId).toInt();
            u.nummer = unter.value(r, iPos).toString().trimmed();
            u.ebene = int(u.nummer.count(u'.'));
            u.artikel = unter.value(r, iArt).toInt();
            u.menge = unter.value(r, iMenge).toDecimal();
            u.prod = unter.value(r, iProd).toDecimal();
            // A single sub-position at 0 is enough, even if the edited position goes from one
            // quantity to another, because the rows below it may have kept values waiting.
            if (u.menge.isZero())
                nullImSpiel_ = true;
            liste_.push_back(u);
        }
        // The engines order texts differently; parents come before their children here.
        std::sort(liste_.begin(), liste_.end(), [](const Unterposition& a, const Unterposition& b) { return a.nummer < b.nummer; });
        // While no 0 occurs anywhere, nullStand returns at once and the side records are not even
        // opened.
        nullImSpiel_ = nullImSpiel_ || alt.isZero() || neu.isZero();
    }

    // Proportional: every level below, by the one factor; values a change to 0 kept come back
    // in proportion to the nearest position above.
    void proportional() {
        // Old and new quantity of a position already dealt with, looked up by its number when the
        // positions below it are reached.
        struct Stand {
            Decimal alt, neu;
        };
        QHash<QString, Stand> staende;
        staende.insert(nummer_, {alt_, neu_});
        for (const Unterposition& u : liste_) {
            // Cuts off the last part of the number until a known position is left. For "02.01.003"
            // it tries "02.01" and, if that position does not exist, "02". The loop ends because
            // the edited position's own number is in the table from the start, so each number in
            // the list must lie below it.
            QString oben = u.nummer;
            do
                oben.truncate(oben.lastIndexOf(u'.'));
            while (!staende.contains(oben));
            const Stand o = staende.value(oben);
            Decimal menge, prod;
            // Kept values take precedence. Otherwise the factor is that of the edited position,
            // not of the position directly above: from 4 to 10, a sub-position of 8 becomes 20 on
            // whichever level it is.
            if (!nullStand(u, menge, prod, o.alt, o.neu)) {
                menge = skaliert(u.menge, neu_, alt_);
                prod = skaliert(u.prod, neu_, alt_);
            }
            schreiben(u, menge, prod);
            // The rows below need this pair. Example: "02" goes from 4 to 0, "02.01" keeps 8 with
            // basis 4 and "02.01.001" keeps 16 with basis 8. If "02" then goes to 10, "02.01" gets
            // 8 × 10 / 4 = 20 and, through this entry, "02.01.001" gets 16 × 20 / 8 = 40.
            staende.insert(u.nummer, {u.menge, menge});
        }
    }

    // Net requirement: level by level from the working list; stock-kept assemblies take what
    // their stock does not cover.
    void nettobedarf(db::Database& database, qint64 aufid) {
        // Has to run before the levels are calculated: without the article data no row counts as
        // stock-kept and each quantity would simply equal the production quantity.
        artikeldatenLesen(database, aufid);
        ebene(nummer_, int(nummer_.count(u'.')), alt_, neu_, true);
    }

    int geaendert() const { return geaendert_; }

private:
    // Handles the direct children of `eltern` and calls itself for their children. `alt` and `neu`
    // are the quantities of `eltern`, so unlike the proportional way each level follows the one
    // directly above it. `kette` says whether the levels passed so far were all stock-kept.
    void ebene(const QString& eltern, int stufe, const Decimal& alt, const Decimal& neu, bool kette) {
        // The closing dot belongs to the prefix: without it "02.1" would also take in the children
        // of "02.10".
        const QString prefix = eltern + u'.';
        for (const Unterposition& s : liste_) {
            if (s.ebene != stufe + 1 || !s.nummer.startsWith(prefix))
                continue;
            // A production quantity of 0 counts as 1 here. If the position above goes from 4 to
            // 10, 8 becomes 20, and 0 becomes 10 / 4 = 2.5.
            Decimal prod = R::runden(R::div(R::mul(neu, s.prod.isZero() ? Decimal(1) : s.prod), basisVon(alt)), 3);
            Decimal ignoriert;
            // When the position above comes back from 0, this replaces `prod` with the kept value
            // in proportion. The kept quantity is thrown away, because in this mode the quantity
            // is worked out anew below.
            nullStand(s, ignoriert, prod, alt, neu, true);
            // One article that is not stock-kept, or a row without an article, breaks the chain
            // for everything below it; from there on the quantity equals the production quantity.
            const bool s_kette = kette && s.artikel != 0 && s.lager;
            const QString unten = s.nummer + u'.';
            const bool hatUnter = std::any_of(liste_.begin(), liste_.end(), [&](const Unterposition& x) {
                return x.ebene == stufe + 2 && x.nummer.startsWith(unten);
            });
            Decimal menge = prod;
            if (hatUnter && s.artikel != 0 && s_kette) {
                // Example: prod 20, mbest 5, prodbedarf 0, inProd 3 and bestand 12 give 20 + 5 + 0
                // - 3 - 12 = 10. With pmenge 15 the result is raised to 15; with pmenge 0 a large
                // stock brings it down to 0 at the lowest.
                menge = R::sub(R::sub(R::add(R::add(prod, s.mbest), s.prodbedarf), s.inProd), s.bestand);
                if (menge < s.pmenge)
                    menge = s.pmenge;
            }
            schreiben(s, menge, prod);
            // `s.menge` is still the old quantity from the snapshot, so the next level gets a
            // proper pair of old and new.
            if (hatUnter)
                ebene(s.nummer, stufe + 1, s.menge, menge, s_kette);
        }
    }

    // A change to 0 keeps the row's values; a change from 0 takes them back. True when the
    // values came back (`menge`, `prod` set); `nurProd` restores the production quantity only.
    bool nullStand(const Unterposition& u, Decimal& menge, Decimal& prod, const Decimal& obenAlt, const Decimal& obenNeu,
                   bool nurProd = false) {
        // Shortcut for the ordinary change in which no quantity is 0.
        if (!nullImSpiel_)
            return false;
        if (obenNeu.isZero()) {
            // A row that is already 0 is not kept again, since its zeros would overwrite the
            // values kept by an earlier change. False is returned even after keeping: the caller
            // then works out the new quantity itself.
            const bool halten = nurProd ? !u.prod.isZero() : (!u.menge.isZero() || !u.prod.isZero());
            if (halten)
                seiten_.setzen(u.id, {u.menge, u.prod, obenAlt});
            return false;
        }
        // From one quantity to another there is nothing to bring back; the caller scales.
        if (!obenAlt.isZero())
            return false;
        const NullStand s = seiten_.stand(u.id);
        if (!s.vorhanden() || (nurProd && s.prod.isZero()))
            return false;
        // The factor is the new quantity above divided by the quantity above at the time the
        // values were kept: 8 kept with basis 4 and a new quantity of 10 gives 20.
        menge = skaliert(s.menge, obenNeu, s.basis);
        prod = skaliert(s.prod, obenNeu, s.basis);
        // The values are used up. If they stayed, a later change from 0 would bring them back
        // although the row may have been changed since.
        seiten_.setzen(u.id, {});
        return true;
    }

    void schreiben(const Unterposition& u, const Decimal& menge, const Decimal& prod) {
        const int iMenge = unter_.fieldIndex(n(P::adt_nmenge)), iProd = unter_.fieldIndex(n(P::adt_nprodmenge));
        // A row whose values stay the same is not written, so it gets no pending change, is not
        // counted and does not mark its article for the stock update.
        if (menge == u.menge && prod == u.prod)
            return;
        unter_.setValue(u.row, iMenge, db::Value::numeric(menge, 3));
        unter_.setValue(u.row, iProd, db::Value::numeric(prod, 3));
        ++geaendert_;
        if (u.artikel != 0)
            edit_.bestandsArtikel.insert(u.artikel);
    }

    // The master articles' figures as they stand at the start of the change.
    void artikeldatenLesen(db::Database& database, qint64 aufid) {
        // One query fetches the articles of all stored positions of the document, instead of one
        // query per sub-position. An article used only by a position that is not saved yet is
        // therefore not among them.
        const QString sql =
            db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{} FROM {} a WHERE a.\"row_deleted\" = %1 AND a.{} IN "
                        u"(SELECT d.{} FROM {} d WHERE d.{} = ? AND d.\"row_deleted\" = %1)",
                        A::art_nid, A::art_llager, A::art_nmbest, A::art_nprodbedarf, A::art_nprod, A::art_nbestand,
                        A::art_npmenge, A::kTable, A::art_nid, P::adt_nartid2, P::kTable, P::adt_naufid)
                .arg(database.falseLiteral());
        QSqlQuery q = database.exec(sql, {aufid});
        // Unterposition serves here merely as a holder for the article figures; its row, number
        // and quantities stay empty.
        QHash<qint64, Unterposition> artikel;
        while (q.next()) {
            Unterposition a;
            a.lager = db::storedBool(q.value(1));
            a.mbest = db::storedDecimal(q.value(2));
            a.prodbedarf = db::storedDecimal(q.value(3));
            a.inProd = db::storedDecimal(q.value(4));
            a.bestand = db::storedDecimal(q.value(5));
            a.pmenge = db::storedDecimal(q.value(6));
            artikel.insert(q.value(0).toLongLong(), a);
        }
        for (Unterposition& u : liste_) {
            // Rows without an article, or with one the query did not return, keep zeros and
            // `lager` false and so take the plain production quantity.
            if (u.artikel == 0 || !artikel.contains(u.artikel))
                continue;
            const Unterposition& a = artikel[u.artikel];
            u.lager = a.lager;
            u.mbest = a.mbest;
            u.prodbedarf = a.prodbedarf;
            u.inProd = a.inProd;
            u.bestand = a.bestand;
            u.pmenge = a.pmenge;
        }
    }

    PositionEdit& edit_;
    db::Cursor& unter_;
    Seitensaetze seiten_;
    QString nummer_;
    Decimal alt_, neu_;
    std::vector<Unterposition> liste_;
    bool nullImSpiel_ = false;
    int geaendert_ = 0;
};

// The typed quantity is the position's own from now on: what a change to 0 above kept of it goes.
void eigenenNullstandLoeschen(PositionEdit& edit, qint64 adtid) {
    db::Database& database = edit.database();
    const QVariant vorhanden = database.scalar(
        db::sqlText(u"SELECT 1 FROM {} WHERE {} = ? AND \"row_deleted\" = %1 AND ({} <> 0 OR {} <> 0)", Z::kTable, Z::adz_nadtid,
                    Z::adz_nnullmenge, Z::adz_nnullprod)
            .arg(database.falseLiteral()),
        {adtid});
    // The side record is fetched into the editor's session only if the stored one holds a quantity
    // other than 0, so an ordinary change does not touch it.
    if (!vorhanden.isValid())
        return;
    db::Cursor& z = seitensatz(edit.session(), n(PositionEdit::kZusatz), adtid);
    // The basis goes together with the two quantities, as it has no meaning without them.
    for (const char* f : {Z::adz_nnullmenge, Z::adz_nnullprod, Z::adz_nnullbasis})
        z.setValue(n(f), db::Value::numeric(kNull, 3));
}

// Tier of an offer with scale prices: the greatest tier quantity up to the quantity among the
// tiers with quantity and price.
bool staffelpreisAnbieten(db::Cursor& pos, db::Cursor& beleg, const Decimal& menge) {
    // The three lists belong together by index: entry i names the quantity in the document and the
    // price and discount in the position. They must keep the same order and length.
    static const char* const stufen[] = {O::auf_nmenge1, O::auf_nmenge2, O::auf_nmenge3, O::auf_nmenge4, O::auf_nmenge5,
                                         O::auf_nmenge6, O::auf_nmenge7, O::auf_nmenge8, O::auf_nmenge9};
    static const char* const preise[] = {P::adt_nvk1, P::adt_nvk2, P::adt_nvk3, P::adt_nvk4, P::adt_nvk5,
                                         P::adt_nvk6, P::adt_nvk7, P::adt_nvk8, P::adt_nvk9};
    static const char* const rabatte[] = {P::adt_nproz1, P::adt_nproz2, P::adt_nproz3, P::adt_nproz4, P::adt_nproz5,
                                          P::adt_nproz6, P::adt_nproz7, P::adt_nproz8, P::adt_nproz9};
    int beste = -1;
    Decimal besteMenge;
    for (int i = 0; i < 9; ++i) {
        const Decimal stufe = beleg.value(n(stufen[i])).toDecimal();
        if (stufe.isZero() || pos.value(n(preise[i])).toDecimal().isZero() || stufe > menge)
            continue;
        // The tiers need not be in ascending order. With tiers of 10, 100 and 50 and a quantity of
        // 60 the choice is 50; with a quantity of 5 there is none and no question is asked. Of two
        // equal tiers the first is kept.
        if (beste < 0 || stufe > besteMenge) {
            beste = i;
            besteMenge = stufe;
        }
    }
    if (beste < 0)
        return false;
    if (frame::basemsgbox(QStringLiteral("Soll der passende Staffelpreis übernommen werden?"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("mivo")) != frame::ResultYes)
        return false;
    // Price and discount are taken over as a pair, because the discount belongs to the tier.
    pos.setValue(n(P::adt_nvko), db::Value::numeric(pos.value(n(preise[beste])).toDecimal(), 2));
    pos.setValue(n(P::adt_nrab), db::Value::numeric(pos.value(n(rabatte[beste])).toDecimal(), 2));
    return true;
}

// True when a calculation article bound to the position has a set time row with `sol_ntr` other
// than 0. Both the row and the article must not be deleted.
bool hatRuestzeiten(db::Database& database, qint64 adtid) {
    namespace S = F::sollzeit;
    return database
        .scalar(db::sqlText(u"SELECT 1 FROM {} s JOIN {} a ON a.{} = s.{} AND a.\"row_deleted\" = %1 "
                            u"WHERE a.{} = ? AND s.{} <> 0 AND s.\"row_deleted\" = %1",
                            S::kTable, A::kTable, A::art_nid, S::sol_nartid, A::art_nadtid, S::sol_ntr)
                    .arg(database.falseLiteral()),
                {adtid})
        .isValid();
}

// Step 5 of the change: does the price still fit the quantity? True when a tier price was taken.
bool preisPruefen(PositionEdit& edit, db::Cursor& pos, db::Cursor& beleg, const Decimal& neu,
                  const MengenEinstellungen& e) {
    const int art = int(beleg.value(n(O::auf_nstatus)).toInt());
    // Documents of other kinds, and positions with `adt_lober` set, are left alone without any
    // question.
    if ((art != 9 && art != 10 && art != 11 && art != 1111) || pos.value(n(P::adt_lober)).toBool())
        return false;
    // This branch ends the check either way: for such an offer neither the recalculation nor the
    // article price is suggested, even if no tier fits or the user declines.
    if (!e.staffelAlt && art == 10 && beleg.value(n(O::auf_lstaffel)).toBool())
        return !neu.isZero() && staffelpreisAnbieten(pos, beleg, neu);
    try {
        // Rows with setup times lead to the question about recalculating, and whatever the answer,
        // the price comparison further down is skipped. No is the preset button, so a quick Enter
        // does not start a recalculation.
        if (!e.ohneRuestAbfrage && hatRuestzeiten(edit.database(), pos.value(n(P::adt_nid)).toInt())) {
            if (frame::basemsgbox(QStringLiteral("Sie haben Rüstzeiten eingegeben, \nbei einer Mengenänderung sollte die "
                                                 "Position daher neu kalkuliert werden\n\nMöchten Sie jetzt neu kalkulieren"),
                                  frame::ButtonsYesNo | frame::IconQuestion | frame::DefaultButton2,
                                  QStringLiteral("Neu kalkulieren")) == frame::ResultYes) {
                NeukalkOptionen o;
                o.lneukalk = true;
                neukalk(edit.session(), pos, pos.position(), o);
            }
            return false;
        }
        // Without a master article there is no price to compare with, and a fixed price is not put
        // in question.
        const qint64 stamm = pos.value(n(P::adt_nartid2)).toInt();
        if (stamm == 0 || pos.value(n(P::adt_lfixpreis)).toBool())
            return false;
        const Decimal preis =
            articles::dienst(vkPreisDienst(), "vkpreis")(edit.session(), stamm, neu, pos.value(n(P::adt_naufid)).toInt());
        // The conditions are ordered so that the user is asked last, when there is a price and it
        // differs from the current one. A price of 0 counts as none.
        if (!preis.isZero() && preis != pos.value(n(P::adt_nvko)).toDecimal() &&
            frame::basemsgbox(QStringLiteral("Aufgrund der Menge ergibt sich ein anderer Preis, anpassen?"),
                              frame::ButtonsYesNo | frame::IconQuestion) == frame::ResultYes)
            pos.setValue(n(P::adt_nvko), db::Value::numeric(preis, 2));
    } catch (const articles::DienstFehlt& f) {
        // A missing service is reported, but the new quantity stands; only the price check is
        // dropped.
        frame::basemsgbox(f.text(), frame::ButtonsOk | frame::IconExclamation);
    }
    return false;
}

}  // namespace

// The switches differ in what an unset or odd value means: net requirement and the skipped setup
// question need exactly "1", while `staffelAlt` is on unless the setting is "0".
MengenEinstellungen mengenEinstellungen() {
    MengenEinstellungen e;
    e.nettobedarf = frame::gettestsetting(QStringLiteral("Änderungen Produktion")).trimmed() == u"1";
    e.staffelAlt = frame::gettestsetting(QStringLiteral("Änderungen Staffelpreise vom 27.05.2015")).trimmed() != u"0";
    e.ohneRuestAbfrage = frame::getglobsetting(QStringLiteral("kalk_rüst"), QStringLiteral("0")).trimmed() == u"1";
    return e;
}

MengenErgebnis mengeAendern(PositionEdit& edit, const QString& eingabe, const MengenEinstellungen& e) {
    MengenErgebnis ergebnis;
    const std::optional<Decimal> gelesen = articles::zahlAusText(eingabe);
    // adt_nmenge holds 12 digits before the point.
    if (!gelesen || gelesen->integerDigits() > 12) {
        frame::basemsgbox(QStringLiteral("„%1“ ist keine gültige Menge. Die Menge bleibt unverändert.").arg(eingabe.trimmed()),
                          frame::ButtonsOk | frame::IconExclamation, QStringLiteral("mivo"));
        return ergebnis;
    }
    QElapsedTimer uhr;
    uhr.start();
    db::Cursor& pos = edit.position();
    db::Cursor& beleg = edit.beleg();
    // Rounded before use, so the scaling, the price check and the stored field work with the same
    // three decimals.
    const Decimal neu = R::runden(*gelesen, 3);
    // Must be read before the new quantity is written below, since it is the divisor for the
    // sub-positions.
    const Decimal alt = pos.value(n(P::adt_nmenge)).toDecimal();
    const qint64 adtid = pos.value(n(P::adt_nid)).toInt();
    const qint64 aufid = pos.value(n(P::adt_naufid)).toInt();
    const qint64 stamm = pos.value(n(P::adt_nartid2)).toInt();
    const QString nummer = pos.value(n(P::adt_npos)).toString().trimmed();
    edit.lkalkchanged = true;

    if (stamm != 0) {
        db::Database& database = edit.database();
        const Decimal mindest = db::storedDecimal(database.scalar(
            db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", A::art_nmime, A::kTable, A::art_nid)
                .arg(database.falseLiteral()),
            {stamm}));
        // A notice without consequence: the change goes on. It does not appear for 0 or negative
        // quantities, nor when the article has no minimum.
        if (!mindest.isZero() && neu.sign() > 0 && neu < mindest)
            frame::basemsgbox(QStringLiteral("Mindestmenge wird unterschritten"), frame::ButtonsOk | frame::IconInformation,
                              QStringLiteral("Mindestmenge ") + mengenText(mindest));
    }

    pos.setValue(n(P::adt_nmenge), db::Value::numeric(neu, 3));
    // A position without an id yet cannot have a side record.
    if (adtid != 0)
        eigenenNullstandLoeschen(edit, adtid);
    if (stamm != 0)
        edit.bestandsArtikel.insert(stamm);

    // Sub-positions are recognised by the number of the position above them, so without a number
    // there are none to scale.
    if (!nummer.isEmpty()) {
        db::Cursor& unter = unterpositionenCursor(edit.session(), aufid, nummer);
        Skalierung skalierung(edit, unter, aufid, nummer, alt, neu);
        if (e.nettobedarf)
            skalierung.nettobedarf(edit.database(), aufid);
        else
            skalierung.proportional();
        ergebnis.unterpositionen = skalierung.geaendert();
    }

    // Comes after the position and its sub-positions are written, because a recalculation started
    // from here works on this session and this position row.
    ergebnis.staffelpreisUebernommen = preisPruefen(edit, pos, beleg, neu, e);
    ergebnis.geaendert = true;
    // A tier price brings its own discount, which a further adjustment would change again. In all
    // other cases the caller is told to adjust the discount and the scale is marked.
    ergebnis.rabattAnpassen = !ergebnis.staffelpreisUebernommen;
    if (ergebnis.rabattAnpassen)
        edit.staffel.marke = true;
    edit.lstat = true;
    // The time is measured in milliseconds and shown in seconds with three decimals: 1234 becomes
    // "1.234". It includes the time the user took to answer the questions.
    ergebnis.status = QStringLiteral("Dauer: %1 sek. (Menge ändern)").arg(double(uhr.elapsed()) / 1000.0, 0, 'f', 3);
    return ergebnis;
}

// Recalculates the stock figures of the articles collected by the quantity changes. The work runs
// in a separate session, which does not hold the editor's buffers, so the quantities have to be
// written before this is called.
void mengenBestaendeAktualisieren(PositionEdit& edit) {
    if (edit.bestandsArtikel.isEmpty())
        return;
    const stock::OpenOrderSettings settings = stock::readOpenOrderSettings();
    QList<qint64> artikel = edit.bestandsArtikel.values();
    // The set has no fixed order; sorting makes the articles run by ascending id each time.
    std::sort(artikel.begin(), artikel.end());
    // One session for every article: its statement texts are built once.
    db::DataSession bestand(edit.database());
    frame::attachStandardHooks(bestand, edit.session().userId());
    for (qint64 art : artikel)
        stock::auftragsbestand(bestand, settings, art);
    // Emptied after the run, so a second call without a further change does nothing.
    edit.bestandsArtikel.clear();
}

std::optional<Decimal> mengeInProduktionAnzeige(PositionEdit& edit) {
    db::Cursor& beleg = edit.beleg();
    const int art = int(beleg.value(n(O::auf_nstatus)).toInt());
    // No value means that the display does not apply: another kind of document, or one with
    // `auf_lprod` already set. A value of 0 means that it applies but nothing was found or there
    // is no master article.
    if ((art != 9 && art != 10 && art != 11) || beleg.value(n(O::auf_lprod)).toBool())
        return std::nullopt;
    const qint64 stamm = edit.position().value(n(P::adt_nartid2)).toInt();
    Decimal summe;
    if (stamm == 0)
        return summe;
    db::Database& database = edit.database();
    // Adds up the article's quantities over all documents of kind 11 with `auf_lprod` set and
    // `auf_lber` not set. The rows are summed as Decimal in the program, so no floating-point
    // total from the database comes in.
    QSqlQuery q = database.exec(
        db::sqlText(u"SELECT d.{} FROM {} d JOIN {} o ON o.{} = d.{} AND o.\"row_deleted\" = %1 "
                    u"WHERE d.{} = ? AND d.\"row_deleted\" = %1 AND o.{} = 11 AND o.{} = %2 AND o.{} = %1",
                    P::adt_nmenge, P::kTable, O::kTable, O::auf_nid, P::adt_naufid, P::adt_nartid2, O::auf_nstatus,
                    O::auf_lprod, O::auf_lber)
            .arg(database.falseLiteral(), database.trueLiteral()),
        {stamm});
    while (q.next())
        summe = R::add(summe, db::storedDecimal(q.value(0)));
    return summe;
}

// "Does not apply" and "nothing in production" both become 0 here; callers that must tell them
// apart use the function above.
Decimal mengeinproduktion(PositionEdit& edit) { return mengeInProduktionAnzeige(edit).value_or(Decimal()); }

// Tells whether the position has a sub-position marked internal by `adt_lintpos`. The stored
// positions are read first and then overlaid by id with what the editor has buffered.
bool lSubPositions(PositionEdit& edit) {
    db::Cursor& pos = edit.position();
    const QString nummer = pos.value(n(P::adt_npos)).toString();
    const qint64 aufid = pos.value(n(P::adt_naufid)).toInt();
    struct Stand {
        QString nummer;
        bool intern = false;
        // Deleted in a buffer. The entry has to stay and be marked, since the table still returns
        // the row until the deletion is written.
        bool weg = false;
    };
    QHash<qint64, Stand> staende;
    db::Database& database = edit.database();
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", P::adt_nid,
                                            P::adt_npos, P::adt_lintpos, P::kTable, P::adt_naufid)
                                    .arg(database.falseLiteral()),
                                {aufid});
    while (q.next())
        staende.insert(q.value(0).toLongLong(), {q.value(1).toString(), db::storedBool(q.value(2))});
    // What the editor's position buffers hold wins over the table.
    for (const char* alias : {PositionEdit::kPosition1, kMengenUnterpositionen}) {
        db::Cursor* c = edit.session().cursor(n(alias));
        // The alias may be closed or open on another table, whose columns would not fit; such a
        // cursor is passed over.
        if (!c || !c->table() || c->table()->name.compare(n(P::kTable), Qt::CaseInsensitive) != 0)
            continue;
        const int iId = c->fieldIndex(n(P::adt_nid)), iPos = c->fieldIndex(n(P::adt_npos)),
                  iInt = c->fieldIndex(n(P::adt_lintpos)), iAuf = c->fieldIndex(n(P::adt_naufid));
        for (int r = 0; r < c->rowCount(); ++r) {
            if (c->value(r, iAuf).toInt() != aufid)
                continue;
            // Replaces the stored entry with the same id, so a changed number or a cleared flag
            // counts at once. If both buffers hold the row, the sub-position buffer wins because
            // it comes second.
            staende.insert(c->value(r, iId).toInt(),
                           {c->value(r, iPos).toString(), c->value(r, iInt).toBool(), c->rowAt(r).deleted});
        }
    }
    return std::any_of(staende.begin(), staende.end(),
                       [&](const Stand& s) { return !s.weg && s.intern && istUnterposition(nummer, s.nummer); });
}

}  // namespace mivo::sales
