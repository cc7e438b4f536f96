// What the laser costing writes outside its record: prices, the bound position, the supplier
// row, the bill-of-material line, and the restoring of the article's own values.
#include "articles/laser/Blechteil.h"

#include "articles/laser/BlechteilZugriff.h"
#include "frame/core/AppEvents.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDate>

#include <stdexcept>

namespace mivo::articles::laser {

namespace F = mivo::fields;
namespace M = F::masartikel;
namespace A = F::artikel;
namespace S = F::sollzeit;
namespace L = F::stueckliste;
using namespace zugriff;

namespace {

// Fixed cursor names under which offen() finds its cursors again. Each stands for one table and
// one key field.
const QString kPosition = QStringLiteral("laser_position");
const QString kZeile = QStringLiteral("laser_stueckliste");
const QString kLieferant = QStringLiteral("laser_artlief");

// Gives the cursor for a key value, placed on its first row; the caller must test eof(), as the
// key may have no row. An open cursor is requeried if it has a single key field and no pending
// changes, otherwise it is closed and opened anew. Table and key name are not compared on reuse,
// so an alias must stay with one table and key.
db::Cursor& offen(db::DataSession& s, const QString& alias, const char* table, const char* key, qint64 value) {
    if (db::Cursor* c = s.cursor(alias)) {
        if (c->openSpec().keyFields.size() == 1 && !c->hasPendingChanges()) {
            c->requery(QVariantList{value});
            c->first();
            return *c;
        }
        s.close(alias);
    }
    db::Cursor& c = s.openTable(n(table), alias, db::OpenSpec::byKey(n(key), value));
    c.first();
    return c;
}

}  // namespace

// Names those of the listed fields that are zero, in the order of the list. A negative value is
// not reported.
QStringList Blechteil::nullFelder() const {
    QStringList out;
    for (const char* f : {M::mar_nanstech, M::mar_nrk, M::mar_npk, M::mar_nmatauf, M::mar_nstdsatz, M::mar_nb, M::mar_nh,
                          M::mar_ngeschw1, M::mar_ngeschw2, M::mar_nstueck, M::mar_nanstech2, M::mar_npreis})
        if (feld(f).isZero())
            out << n(f);
    return out;
}

// Calculates the part and writes the result to the article, the bound order position, the supplier
// row and the bill-of-material line. Missing record, missing quantity or a failed calculation end
// it before anything is written. True is returned only after the transaction has been committed.
bool Blechteil::uebernahme() {
    if (!hatDatensatz())
        return false;
    if (artikel().id() != artnid_)
        frame::basemsgbox(QStringLiteral("interner fehler"), frame::ButtonsOk | frame::IconStop, QStringLiteral("mivo"));
    // An empty entry and an entered zero are refused alike.
    if (mengeLeer_ || menge_.isZero()) {
        frame::basemsgbox(QStringLiteral("Sie müssen eine Stückzahl eingeben"), frame::ButtonsOk | frame::IconExclamation,
                          QStringLiteral("mivo"));
        return false;
    }
    const std::optional<LaserErgebnis> r = berechnen();
    if (!r)
        return false;
    db::Cursor& art = artikel();
    db::Cursor& rec = satz();
    db::Database& db = session_.database();
    const Decimal stueck = r->summe;
    bool position = false;
    try {
        // The position's own commit, the later commitAll and all changes between them lie inside
        // this transaction, and tx.commit() is reached only if each step succeeded.
        db::Transaction tx(db);
        setzeZahl(art, A::art_nek, stueck);
        // Purchase and sales price get the same amount. It has to be set before uebernehmen(true),
        // which copies art_nvk into the bill-of-material line.
        setzeZahl(art, A::art_nvk, stueck);
        // The bound position: price, weight, material and, when quantities pass, its quantity.
        namespace D = F::auftragdetail;
        if (const qint64 adtid = id(art, A::art_nadtid); adtid != 0) {
            db::Cursor& pos = offen(session_, kPosition, D::kTable, D::adt_nid, adtid);
            if (!pos.eof()) {
                setzeZahl(pos, D::adt_nvk, stueck);
                setzeZahl(pos, D::adt_ngew, r->gewicht);
                setze(pos, D::adt_nartid3, db::Value(id(rec, M::mar_nartid)));
                if (mengeUebernehmen_)
                    setzeZahl(pos, D::adt_nmenge, menge_);
                // The coating text is replaced only if the record has a surface with a live row;
                // otherwise the position keeps its text.
                if (const qint64 obf = id(rec, M::mar_nobfid); obf != 0) {
                    namespace O = F::oberflaeche;
                    if (QSqlQuery o = zeile(db, O::kTable, O::obf_nid, obf, {n(O::obf_cbez)}); o.isValid())
                        setze(pos, D::adt_cbeschichtung, db::Value(o.value(0).toString().trimmed()));
                }
                // The position is committed with overwrite set, on its own and ahead of the rest.
                // The commitAll further down gets no such option and may report conflicts.
                db::CommitOptions force;
                force.overwrite = true;
                const db::CommitResult c = session_.commit(pos, db::CommitScope::AllRows, force);
                if (!c)
                    throw std::runtime_error((QStringLiteral("Preis konnte nicht eingetragen werden: ") + c.error).toStdString());
                // Set only when a position row was found and saved; it decides on the status text
                // after the transaction.
                position = true;
            }
        }
        // The article takes the part's weight and size.
        setzeZahl(art, A::art_ngew, r->gewicht);
        setzeZahl(art, A::art_nbreit, feld(M::mar_nb));
        setzeZahl(art, A::art_nhoch, feld(M::mar_nh));
        setzeZahl(art, A::art_ngewart, Decimal(1));
        // The machine supplier's row of the article carries the price; made when missing.
        namespace R = F::artlief;
        // Stays 0 without a machine or without its live row, and the supplier row is then looked
        // up under 0.
        qint64 lieferant = 0;
        if (const qint64 mas = id(rec, M::mar_nmasid); mas != 0)
            if (QSqlQuery m = zeile(db, F::maschinen::kTable, F::maschinen::mas_nid, mas, {n(F::maschinen::mas_nadrid)});
                m.isValid())
                lieferant = m.value(0).toLongLong();
        // Opened by article, so the cursor holds all supplier rows of this article and not just
        // the one wanted.
        db::Cursor& arl = offen(session_, kLieferant, R::kTable, R::arl_nartid, artnid_);
        // Worked out before a row is added. A new supplier row gets arl_lkz only if no visible row
        // has it yet: with one marked supplier present, the machine's supplier is added unmarked.
        // materialEintragen reads its price from marked rows.
        bool standard = false;
        for (int row = 0; row < arl.rowCount(); ++row)
            standard = standard || (arl.isVisible(row) && arl.value(row, arl.fieldIndex(n(R::arl_lkz))).toBool());
        if (!arl.locate([&](const db::Cursor& c) { return c.value(n(R::arl_nadrid)).toInt() == lieferant; })) {
            // The row is added through the alias, while arl is the same cursor; the setze calls
            // after it write to the current row, which must be the new one.
            frame::neuer_datensatz(session_, kLieferant, n(R::arl_nid), false, n(R::kTable));
            setze(arl, R::arl_nartid, db::Value(artnid_));
            setze(arl, R::arl_nadrid, db::Value(lieferant));
            setze(arl, R::arl_lkz, db::Value(!standard));
        }
        setzeZahl(arl, R::arl_npreis, stueck);
        setzeZahl(arl, R::arl_npreis2, stueck);
        setze(arl, R::arl_dpreis, db::Value(QDate::currentDate()));
        // Inside the transaction uebernehmen does not commit the line itself; the commitAll that
        // follows saves it with the article, record and supplier row.
        uebernehmen(true);
        const db::CommitResult c = session_.commitAll();
        if (!c)
            throw std::runtime_error((c.conflicts.empty() ? c.error : c.conflictText()).toStdString());
        tx.commit();
    } catch (const std::exception& e) {
        frame::basemsgbox(QStringLiteral("Kalkulation konnte nicht übernommen werden\n") + QString::fromUtf8(e.what()),
                          frame::ButtonsOk | frame::IconStop, QStringLiteral("mivo"));
        return false;
    }
    if (position)
        frame::setStatusText(QStringLiteral("Preis wurde in Pos. eingetragen"));
    frame::setStatusText(QStringLiteral("Preis wurde übernommen"));
    lpreischanged_ = true;
    return true;
}

// Copies the part's data into the bill-of-material line it was opened from, if there is one, and
// rebuilds the grid of work steps in any case. Called on its own it saves the line; within
// uebernahme() it leaves that to the caller.
void Blechteil::uebernehmen(bool mitPreis) {
    if (nstuid_ != 0) {
        db::Cursor& line = offen(session_, kZeile, L::kTable, L::stu_nid, nstuid_);
        if (!line.eof()) {
            // Stays empty without a material or its live row, and stu_cwerks is then emptied too.
            QString material;
            if (const qint64 mat = id(satz(), M::mar_nartid); mat != 0)
                if (QSqlQuery q = zeile(session_.database(), A::kTable, A::art_nid, mat, {n(A::art_ckbez)}); q.isValid())
                    material = q.value(0).toString().trimmed();
            db::Cursor& art = artikel();
            setze(line, L::stu_nuartid, db::Value(artnid_));
            setzeZahl(line, L::stu_ngew, feld(M::mar_ngew));
            setzeZahl(line, L::stu_nbreit, feld(M::mar_nb));
            setzeZahl(line, L::stu_nhoch, feld(M::mar_nh));
            setze(line, L::stu_mbem, db::Value::memo(text(art, A::art_mbem)));
            setze(line, L::stu_cteil, db::Value(text(art, A::art_cteil)));
            setze(line, L::stu_cwerks, db::Value(material));
            if (mengeUebernehmen_)
                setzeZahl(line, L::stu_nmenge, menge_);
            // A changed quantity brings the price along even if mitPreis is false. The line's
            // purchase price is the article's sales price.
            if (mitPreis || mengeUebernehmen_)
                setzeZahl(line, L::stu_nek, zahlFeld(art, A::art_nvk));
            if (!session_.database().inTransaction()) {
                const db::CommitResult c = session_.commit(line);
                if (!c)
                    frame::basemsgbox(c.error, frame::ButtonsOk | frame::IconStop, QStringLiteral("mivo"));
            }
        }
    }
    lohn();
}

// Puts back the counts, quantity and prices remembered in the alt members. It acts only for a part
// opened from a bill-of-material line with quantities passed on, and only with a record present.
void Blechteil::zuruecksetzen() {
    if (nstuid_ == 0 || !mengeUebernehmen_ || nid_ == 0 || !hatDatensatz())
        return;
    db::Cursor& rec = satz();
    // Compared first, so an unchanged record is neither written nor committed; the article below
    // is handled the same way. If one value differs, its whole group is restored.
    if (feld(M::mar_nst1) != altSt1_ || feld(M::mar_nst2) != altSt2_) {
        setzeZahl(rec, M::mar_nst1, altSt1_);
        setzeZahl(rec, M::mar_nst2, altSt2_);
        session_.commit(rec);
    }
    db::Cursor& art = artikel();
    if (zahlFeld(art, A::art_nmenge) != altMenge_ || zahlFeld(art, A::art_nvk) != altVk_ || zahlFeld(art, A::art_nek) != altEk_) {
        setzeZahl(art, A::art_nmenge, altMenge_);
        setzeZahl(art, A::art_nvk, altVk_);
        setzeZahl(art, A::art_nek, altEk_);
        session_.commit(art);
    }
}

// Puts the quantity into the line's cursor and does not commit it here. Without a line the user
// gets an error and false is returned.
bool Blechteil::mengeInStueckliste() {
    db::Cursor& line = offen(session_, kZeile, L::kTable, L::stu_nid, nstuid_);
    if (nstuid_ == 0 || line.eof()) {
        frame::basemsgbox(QStringLiteral("Fehler"), frame::ButtonsOk | frame::IconStop, QStringLiteral("mivo"));
        return false;
    }
    setzeZahl(line, L::stu_nmenge, menge_);
    frame::setStatusText(QStringLiteral("Menge wurde übernommen"));
    return true;
}

// Writes the laser time as a set time for the article that owns the bill-of-material line, and
// adds copies of this part's further steps. The laser row is inserted directly, the copies go into
// the form's cursor.
bool Blechteil::zeitInStueckliste() {
    db::Cursor& line = offen(session_, kZeile, L::kTable, L::stu_nid, nstuid_);
    if (nstuid_ == 0 || line.eof()) {
        frame::basemsgbox(QStringLiteral("Fehler"), frame::ButtonsOk | frame::IconStop, QStringLiteral("mivo"));
        return false;
    }
    const qint64 owner = id(line, L::stu_nartid);
    // Removes what an earlier run stored for this pair of laser part and owner, so a repeated call
    // does not add the times twice. The inserted row and the copies carry both ids and are found
    // by this condition.
    session_.deleteWhere(n(S::kTable), db::sqlText(u"{} = ? AND {} = ?", S::sol_nlasid, S::sol_nartid), {artnid_, owner});
    db::Cursor& z = sollzeit();
    const int merk = z.position();
    qint64 arbeitsschritt = 0;
    if (const qint64 mas = id(satz(), M::mar_nmasid); mas != 0)
        if (QSqlQuery m = zeile(session_.database(), F::maschinen::kTable, F::maschinen::mas_nid, mas,
                                {n(F::maschinen::mas_narbid)});
            m.isValid())
            arbeitsschritt = m.value(0).toLongLong();
    // The minutes per part come from the last stored result; nothing is calculated here, so a
    // calculation must have run before.
    QVariantMap neu{{n(S::sol_nartid), owner},
                    {n(S::sol_nte), ergebnis_.minutenJeTeil.toDouble()},
                    {n(S::sol_ntr), feld(M::mar_nrzeit).toDouble()},
                    {n(S::sol_narbid), arbeitsschritt},
                    {n(S::sol_nlasid), artnid_},
                    {n(S::sol_nstuid), nstuid_},
                    {n(S::sol_nmenge), menge_.toDouble()}};
    session_.insertRow(n(S::kTable), neu);
    // Copies of the laser article's own further steps, saved with the form.
    std::vector<std::vector<db::Value>> kopien;
    // A row with sol_nlasid 0 is a step of the part itself; rows that came from a laser part carry
    // that part's id and are not copied again.
    const int iLas = z.fieldIndex(n(S::sol_nlasid)), iArt = z.fieldIndex(n(S::sol_nartid));
    // The values are gathered before any row is added, because the new rows go into the same
    // cursor this loop walks through.
    for (int row = 0; row < z.rowCount(); ++row)
        if (z.isVisible(row) && z.value(row, iArt).toInt() == artnid_ && z.value(row, iLas).toInt() == 0) {
            std::vector<db::Value> v;
            for (int f = 0; f < z.fieldCount(); ++f)
                v.push_back(z.value(row, f));
            kopien.push_back(std::move(v));
        }
    for (const auto& v : kopien) {
        frame::neuer_datensatz(session_, puffer_.sollzeit, n(S::sol_nid), false, n(S::kTable));
        // The key is left out so that the copy keeps the new id it was given. Owner, laser id,
        // line and quantity must be set after this loop, or the copied values would replace them.
        for (int f = 0; f < z.fieldCount(); ++f)
            if (z.fields()[std::size_t(f)].name != n(S::sol_nid))
                z.setValue(z.fields()[std::size_t(f)].name, v[std::size_t(f)]);
        setze(z, S::sol_nartid, db::Value(owner));
        setze(z, S::sol_nlasid, db::Value(artnid_));
        setze(z, S::sol_nstuid, db::Value(nstuid_));
        setzeZahl(z, S::sol_nmenge, menge_);
    }
    // Adding rows moves the cursor, so the form's row is selected again, provided there was one
    // and it is still in range.
    if (merk >= 0 && merk < z.rowCount())
        z.go(merk);
    frame::setStatusText(QStringLiteral("Zeit wurde übernommen"));
    return true;
}

}  // namespace mivo::articles::laser
