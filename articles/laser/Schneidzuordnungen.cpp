/*
 * Keeps the list of an article's links to cutting parameters in step with the session buffer and
 * remembers which link is current. hinzufuegen, loeschen and waehlen change the buffer and then
 * call neuaufbau, which rebuilds zeilen_ and settles aktuell_. The links come from the buffer, so
 * an unsaved one shows up at once, while names, machines and rates are read from the database.
 * Until neuaufbau has run the list is empty, waehlen does nothing and werte returns no value.
 */
#include "articles/laser/Schneidzuordnungen.h"

#include "articles/laser/BlechteilZugriff.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::articles::laser {

namespace F = mivo::fields;
namespace L = F::artschneid;
namespace P = F::martikel;
namespace K = F::maschinen;
using namespace zugriff;

Schneidzuordnungen::Schneidzuordnungen(db::DataSession& session, qint64 artnid) : session_(session), artnid_(artnid) {
    // A buffer that is already open is reused, so links added or deleted there but not yet saved
    // are kept.
    if (!session_.cursor(n(L::kTable)))
        session_.openTable(n(L::kTable), n(L::kTable), db::OpenSpec::byKey(n(L::asc_nartid), artnid_));
}

const std::vector<Schneidzuordnung>& Schneidzuordnungen::neuaufbau() {
    // The current link is remembered by its id, since positions shift when links are added or
    // deleted; 0 means there is none.
    const qint64 merk = aktuell_ >= 0 && aktuell_ < int(zeilen_.size()) ? zeilen_[std::size_t(aktuell_)].ascNid : 0;
    zeilen_.clear();
    db::Database& db = session_.database();
    const db::Cursor& c = *session_.cursor(n(L::kTable));
    const int iArt = c.fieldIndex(n(L::asc_nartid)), iMa2 = c.fieldIndex(n(L::asc_nma2id)), iId = c.fieldIndex(n(L::asc_nid));
    for (int row = 0; row < c.rowCount(); ++row) {
        // A reused buffer may also hold links of other articles, which must not enter this list.
        if (!c.isVisible(row) || c.value(row, iArt).toInt() != artnid_)
            continue;
        Schneidzuordnung z;
        z.ascNid = c.value(row, iId).toInt();
        z.ma2Nid = c.value(row, iMa2).toInt();
        if (z.ma2Nid != 0) {
            // The machine's deletion test stands in the join and not in WHERE, so a parameter row
            // whose machine is deleted still appears, with an empty machine name.
            QSqlQuery q = db.exec(db::sqlText(u"SELECT p.{}, p.{}, k.{} FROM {} p LEFT JOIN {} k ON k.{} = p.{} AND k.row_deleted = %1 "
                                              u"WHERE p.{} = ? AND p.row_deleted = %1",
                                              P::ma2_cbez, P::ma2_nstdsatz, K::mas_cbez, P::kTable, K::kTable, K::mas_nid,
                                              P::ma2_nmasid, P::ma2_nid)
                                      .arg(db.falseLiteral()),
                                  {z.ma2Nid});
            if (q.next()) {
                z.schneidparameter = q.value(0).toString().trimmed();
                z.stundensatz = dez(q.value(1));
                z.maschine = q.value(2).toString().trimmed();
            }
        }
        zeilen_.push_back(std::move(z));
    }
    aktuell_ = -1;
    for (int i = 0; i < int(zeilen_.size()) && merk != 0; ++i)
        if (zeilen_[std::size_t(i)].ascNid == merk)
            aktuell_ = i;
    for (int i = 0; i < int(zeilen_.size()) && aktuell_ < 0; ++i)
        if (zeilen_[std::size_t(i)].ma2Nid == 0)
            aktuell_ = i;
    if (aktuell_ < 0 && !zeilen_.empty())
        aktuell_ = 0;
    return zeilen_;
}

void Schneidzuordnungen::setAktuell(int zeile) {
    if (zeile >= 0 && zeile < int(zeilen_.size()))
        aktuell_ = zeile;
}

void Schneidzuordnungen::hinzufuegen() {
    frame::neuer_datensatz(session_, n(L::kTable), n(L::asc_nid));
    db::Cursor& c = *session_.cursor(n(L::kTable));
    setze(c, L::asc_nartid, db::Value(artnid_));
    setze(c, L::asc_nma2id, db::Value(qint64(0)));
    // With no current line neuaufbau has no id to restore and falls through to the first link
    // without parameters.
    aktuell_ = -1;
    neuaufbau();
}

bool Schneidzuordnungen::loeschen() {
    const int antwort = frame::basemsgbox(QStringLiteral("Wirklich löschen?"),
                                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("mivo"));
    bool geloescht = false;
    if (antwort == frame::ResultYes && aktuell_ >= 0 && aktuell_ < int(zeilen_.size())) {
        db::Cursor& c = *session_.cursor(n(L::kTable));
        const qint64 asc = zeilen_[std::size_t(aktuell_)].ascNid;
        if (c.locate([&](const db::Cursor& x) {
                return x.value(n(L::asc_nid)).toInt() == asc && x.value(n(L::asc_nartid)).toInt() == artnid_;
            })) {
            c.markDeleted();
            geloescht = true;
        }
    }
    // After a deletion the old position would point at a neighbour. After "No" it stays, so the
    // rebuild keeps the same link.
    if (geloescht)
        aktuell_ = -1;
    neuaufbau();
    return geloescht;
}

void Schneidzuordnungen::waehlen(qint64 ma2nid) {
    if (aktuell_ < 0 || aktuell_ >= int(zeilen_.size()))
        return;
    db::Cursor& c = *session_.cursor(n(L::kTable));
    // If the link is no longer in the buffer, nothing is written and the rebuild brings the list
    // back in line.
    if (c.locateById(zeilen_[std::size_t(aktuell_)].ascNid))
        setze(c, L::asc_nma2id, db::Value(ma2nid));
    neuaufbau();
}

std::optional<Schneidparameter> Schneidzuordnungen::werte() const {
    // The row is read afresh on each call. There is no result without a current link, for a link
    // that has no parameters yet, or when the parameter row is deleted.
    if (aktuell_ < 0 || aktuell_ >= int(zeilen_.size()) || zeilen_[std::size_t(aktuell_)].ma2Nid == 0)
        return std::nullopt;
    db::Database& db = session_.database();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT p.{}, p.{}, p.{}, p.{}, p.{}, p.{}, p.{}, p.{}, p.{}, k.{} FROM {} p "
                                      u"LEFT JOIN {} k ON k.{} = p.{} AND k.row_deleted = %1 WHERE p.{} = ? AND p.row_deleted = %1",
                                      P::ma2_cbez, P::ma2_nmasid, P::ma2_nstdsatz, P::ma2_ngeschw1, P::ma2_ngeschw2,
                                      P::ma2_nanstech, P::ma2_nanpuls, P::ma2_nduese, P::ma2_ndruck, K::mas_cbez, P::kTable,
                                      K::kTable, K::mas_nid, P::ma2_nmasid, P::ma2_nid)
                              .arg(db.falseLiteral()),
                          {zeilen_[std::size_t(aktuell_)].ma2Nid});
    if (!q.next())
        return std::nullopt;
    Schneidparameter p;
    p.nid = zeilen_[std::size_t(aktuell_)].ma2Nid;
    // The indexes follow the SELECT list above; a column inserted there shifts them.
    p.cbez = q.value(0).toString().trimmed();
    p.nmasid = q.value(1).toLongLong();
    p.stdsatz = dez(q.value(2));
    p.geschw1 = dez(q.value(3));
    p.geschw2 = dez(q.value(4));
    p.anstech = dez(q.value(5));
    p.anpuls = dez(q.value(6));
    p.duese = dez(q.value(7));
    p.druck = dez(q.value(8));
    p.maschine = q.value(9).toString().trimmed();
    return p;
}

}  // namespace mivo::articles::laser
