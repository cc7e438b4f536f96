/*
 * Runs the form that plans one order position into a week for a production group. Opening picks or
 * prepares the row and fills it from the position and the folder filter; typed values change it in
 * memory, and each refresh derives its shares before the group totals that use them. Saving holds
 * the position's row in a transaction, stores the row and then reads the position's rows again.
 * `gespeichert_` follows each save, while the opening week stays fixed, so that closing the form
 * can tell a moved row from one left in its week and offer to carry the rest forward.
 */
#include "production/weekplan/Wochenplanform.h"

#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "production/weekplan/Anteile.h"
#include "sales/documents/BelegJournal.h"
#include "schema/Fields.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <set>

namespace mivo::production::weekplan {

namespace W = mivo::fields::planung;
namespace D = mivo::fields::auftragdetail;
namespace A = mivo::fields::auftrag;
namespace G = mivo::fields::tagplan;
namespace R = mivo::fields::fertgrp;
namespace K = mivo::fields::kategorien;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
// Starts with AND and names the column without an alias, so it fits only behind an existing
// condition in a query on one table.
QString lebt(db::Database& db) { return QStringLiteral(" AND \"row_deleted\" = ") + db.falseLiteral(); }

// The format 'g' leaves out trailing zeros: two and a half is shown as 2.5, not 2.500.
QString zahlText(double v) { return QString::number(runden(v, 3), 'g', 15); }

void internerFehler() { frame::basemsgbox(QStringLiteral("interner Fehler"), frame::IconStop); }

bool positionLaden(db::Database& db, qint64 adtid, PlanPosition& p) {
    // The left join keeps a position whose order row is not found; its order number and order date
    // are then empty. Only the position's own deleted flag is tested.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, "
                                      u"d.{}, a.{}, a.{} FROM {} d LEFT JOIN {} a ON a.{} = d.{} WHERE d.{} = ? AND d.\"row_deleted\" = ",
                                      D::adt_naufid, D::adt_nmenge, D::adt_nvk, D::adt_ngefertigt, D::adt_npos, D::adt_mpos,
                                      D::adt_mbem, D::adt_ckonr, D::adt_dldate, D::adt_dldate2, D::adt_dfert, D::adt_lfix, D::adt_lfrei,
                                      D::adt_nbearb, D::adt_nid, A::auf_cfaufnr, A::auf_dfert, D::kTable, A::kTable, A::auf_nid,
                                      D::adt_naufid, D::adt_nid) +
                              db.falseLiteral(),
                          {adtid});
    if (!q.next())
        return false;
    const db::Row row(q);
    // Takes a date value or a text whose first ten characters are an ISO date. A date in year 1,
    // such as 0001-01-01, counts as no date.
    const auto datum = [&](const char* feld) {
        const QVariant v = row.value(feld);
        const QDate d = v.toDate().isValid() ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
        return d.isValid() && d.year() > 1 ? d : QDate();
    };
    p.werte.aufid = row.id(D::adt_naufid);
    p.werte.menge = row.value(D::adt_nmenge).toDouble();
    p.werte.preis = row.value(D::adt_nvk).toDouble();
    p.werte.gefertigt = row.value(D::adt_ngefertigt).toDouble();
    p.npos = row.text(D::adt_npos).trimmed();
    p.mpos = row.text(D::adt_mpos);
    p.mbem = row.text(D::adt_mbem);
    p.ckonr = row.text(D::adt_ckonr).trimmed();
    p.dldate = datum(D::adt_dldate);
    p.dldate2 = datum(D::adt_dldate2);
    p.dfert = datum(D::adt_dfert);
    p.lfix = row.value(D::adt_lfix).toBool();
    p.lfrei = row.value(D::adt_lfrei).toBool();
    p.nbearb = row.id(D::adt_nbearb);
    p.werte.id = row.id(D::adt_nid);
    p.auftragsnummer = row.text(A::auf_cfaufnr).trimmed();
    // Without a production date of its own the position shows the order's. The flag remembers the
    // source, because saving writes the date back to the record it came from.
    if (!p.dfert.isValid()) {
        p.dfert = datum(A::auf_dfert);
        p.dfertVomAuftrag = true;
    }
    return true;
}

// The member pointer selects the figure to add up. Group -1 takes all rows, whereas group 0 is a
// real filter for the rows without a group.
double summe(const std::vector<Planzeile>& zeilen, double Planzeile::*feld, qint64 nurGruppe = -1) {
    double s = 0;
    for (const Planzeile& z : zeilen)
        if (nurGruppe < 0 || z.fgrid == nurGruppe)
            s += z.*feld;
    return s;
}

}  // namespace

Ordnervorgaben ordnervorgaben(const QString& filter) {
    Ordnervorgaben o;
    if (filter.trimmed().isEmpty())
        return o;
    // Matches one comparison of a field with a whole number, with or without parentheses around
    // it.
    static const QRegularExpression teil(QStringLiteral("^\\(?\\s*([A-Za-z_0-9]+)\\s*=\\s*(-?\\d+)\\s*\\)?$"));
    Ordnervorgaben gefunden;
    // All or nothing: one piece that is not a plain equation, such as a "greater than", gives up
    // the whole filter, and the values already found are dropped with it. An equation on some
    // other field is merely passed over.
    for (const QString& stueck : filter.split(QStringLiteral(" and "), Qt::KeepEmptyParts, Qt::CaseInsensitive)) {
        const QRegularExpressionMatch m = teil.match(stueck.trimmed());
        if (!m.hasMatch())
            return o;
        const QString feld = m.captured(1).toLower();
        const qint64 zahl = m.captured(2).toLongLong();
        if (feld == n(W::pla_nkw))
            gefunden.kw = int(zahl);
        else if (feld == n(W::pla_njahr))
            gefunden.jahr = int(zahl);
        else if (feld == n(W::pla_nfgrid))
            gefunden.fgrid = zahl;
    }
    return gefunden;
}

// Opens either a stored row by its key or, without one, the next row to plan for a position.
// Returns null when there is nothing to open or the user was told why not; on success the form is
// complete, with tree, shares and totals filled.
std::unique_ptr<Wochenplanform> Wochenplanform::oeffnen(db::DataSession& session, const Aufruf& aufruf) {
    db::Database& db = session.database();
    std::unique_ptr<Wochenplanform> f(new Wochenplanform(session));
    f->werk_ = aufruf.werk;
    double bisher = 0;
    if (aufruf.plaid <= 0) {
        if (aufruf.adtid <= 0)
            return nullptr;
        const std::vector<Planzeile> zeilen = zeilenDerPosition(db, aufruf.adtid);
        bool geplant = false;
        // Only rows standing in a week count as planned; a row in week 0 is still waiting for one.
        for (const Planzeile& z : zeilen)
            if (z.kw != 0) {
                bisher += z.menge;
                geplant = true;
            }
        const Positionswerte p = positionLesen(db, aufruf.adtid);
        if (p.id == 0) {
            internerFehler();
            return nullptr;
        }
        // A position without quantity is complete once it stands in a week.
        if (geplant && runden(bisher, 3) >= runden(p.menge, 3)) {
            frame::basemsgbox(QStringLiteral("Position ist bereits vollständig eingeplant"), frame::IconStop);
            return nullptr;
        }
        // A stored row still in week 0 is taken up again, so that planning it does not leave it
        // behind beside a new one.
        auto unverplant = std::find_if(zeilen.begin(), zeilen.end(), [](const Planzeile& z) { return z.kw == 0; });
        if (unverplant != zeilen.end()) {
            f->zeile = *unverplant;
            f->warGespeichert_ = true;
        } else {
            f->zeile.adtid = aufruf.adtid;
        }
    } else {
        f->zeile = zeileLesen(db, aufruf.plaid);
        if (f->zeile.id == 0) {
            internerFehler();
            return nullptr;
        }
        f->warGespeichert_ = true;
    }
    // Copied before the defaults below are applied, so a week, year or group taken from the folder
    // counts as a change against the stored row.
    f->gespeichert_ = f->zeile;
    if (!positionLaden(db, f->zeile.adtid, f->position)) {
        internerFehler();
        return nullptr;
    }
    // A row without a quantity gets a proposal: the position's full quantity when it was opened by
    // its key, otherwise what the weeks leave over, so 4 when 6 of 10 are planned.
    if (f->zeile.menge == 0)
        f->zeile.menge = aufruf.plaid > 0 ? f->position.werte.menge : f->position.werte.menge - bisher;
    const Ordnervorgaben o = ordnervorgaben(aufruf.filter);
    // The folder's values replace those of a stored row too. A negative value means the filter
    // named none, and a week above 53 is ignored.
    if (o.kw >= 0 && wocheErlaubt(o.kw))
        f->zeile.kw = o.kw;
    if (o.jahr >= 0)
        f->zeile.jahr = o.jahr;
    if (o.fgrid >= 0)
        f->zeile.fgrid = o.fgrid;
    f->baumFuellen(true);
    // The week in the database, not the one the folder filled in: a row opened under the folder of
    // another week is treated as moved when the form is closed.
    f->oeffnungsWoche = f->gespeichert_.kw;
    f->oeffnungsJahr = f->gespeichert_.jahr;
    f->auffrischen();
    return f;
}

void Wochenplanform::gesamtLesen() {
    // The totals of the rows as the form shows them: each row's produced share and value follow
    // its produced quantity (a stored share may be stale, left by another writer), and this row
    // counts as it stands in the form, typed but not yet stored.
    const std::vector<Planzeile> zeilen = zeilenDerPosition(session_.database(), zeile.adtid);
    gesamt = {};
    // Adds up only rows of the form's own group, so the totals change with the group chosen in the
    // form.
    const auto zaehlen = [this](const Planzeile& z) {
        if (z.fgrid != zeile.fgrid)
            return;
        gesamt.ist += z.ist;
        gesamt.proz2 += z.proz2;
        gesamt.wert2 += z.wert2;
    };
    // Each row is a copy, so recalculating its shares here stores nothing. The form's own row is
    // skipped and counted once afterwards, from memory.
    for (Planzeile z : zeilen) {
        if (zeile.id != 0 && z.id == zeile.id)
            continue;
        anteileRechnen(z);
        zaehlen(z);
    }
    zaehlen(zeile);
    // The position may already carry more than its rows do: rows of 3 and 4 against a recorded 9
    // give 9. Share and value stay the sums of the rows.
    gesamt.ist = std::max(gesamt.ist, position.werte.gefertigt);
}

// Rebuilds the list of production groups, with a check mark on those the position is planned for.
// `mitWochen` chooses between marking open work with its week and marking any planning at all.
void Wochenplanform::baumFuellen(bool mitWochen) {
    db::Database& db = session_.database();
    baum.clear();
    const std::vector<Planzeile> zeilen = zeilenDerPosition(db, zeile.adtid);
    // A plant of 0 lists the groups of all plants. The join leaves out groups without a live
    // category; grouping turns several categories into one line, placed by the smallest category
    // position.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT g.{}, g.{}, MIN(k.{}) AS pos FROM {} g JOIN {} k ON k.{} = g.{} AND k.\"row_deleted\" = %1 "
                                      u"WHERE (? = 0 OR g.{} = ?) AND g.\"row_deleted\" = %1 GROUP BY g.{}, g.{} ORDER BY pos, g.{}",
                                      R::fgr_nid, R::fgr_cbez, K::kat_npos, R::kTable, K::kTable, K::kat_nfgrid, R::fgr_nid, R::fgr_nwerid,
                                      R::fgr_nid, R::fgr_cbez, R::fgr_nid)
                              .arg(db.falseLiteral()),
                          {werk_, werk_});
    const db::Row row(q);
    while (q.next()) {
        Gruppenknoten k;
        k.fgrid = row.id(R::fgr_nid);
        // The number is padded with spaces to seven characters: group 42 gives five spaces, 42 and
        // an underscore.
        k.schluessel = QStringLiteral("%1_").arg(k.fgrid, 7);
        k.text = row.text(R::fgr_cbez).trimmed();
        // -1 stands for "no open row", because 0 is a possible week. Rows of weeks 12 and 14, the
        // latter done, show 12; if both are done, the group has no week.
        int hoechste = -1;
        bool irgendeine = false;
        for (const Planzeile& z : zeilen) {
            if (z.fgrid != k.fgrid)
                continue;
            irgendeine = true;
            if (!z.erledigt)
                hoechste = std::max(hoechste, z.kw);
        }
        // With weeks, a group whose rows are all done is not checked; without weeks, one row of
        // any kind is enough.
        if (mitWochen) {
            k.angehakt = hoechste >= 0;
            if (hoechste >= 0)
                k.text += QLatin1Char(' ') + QString::number(hoechste) + QStringLiteral(".KW ");
        } else {
            k.angehakt = irgendeine;
        }
        baum.push_back(k);
    }
}

// Derives both pairs of share and value from the quantities. The value is calculated from the
// whole-number share and not from the quantity, so the share has to be set first.
void Wochenplanform::anteileRechnen(Planzeile& z) const {
    const double gesamtMenge = position.werte.menge;
    const double preis = position.werte.preis;
    z.proz = anteil(z.menge, gesamtMenge);
    z.wert = anteilWert(gesamtMenge, preis, z.proz);
    // Nothing produced is a share of 0, without asking `anteil`, even when the position has no
    // quantity.
    z.proz2 = z.ist == 0 ? 0 : anteil(z.ist, gesamtMenge);
    z.wert2 = anteilWert(gesamtMenge, preis, z.proz2);
}

// The row's shares come first: the totals add this row as it stands in memory and would otherwise
// take in its old share and value.
void Wochenplanform::auffrischen() {
    anteileRechnen(zeile);
    gesamtLesen();
}

// The four input methods for quantities and shares work alike: text that is not a number brings a
// message and leaves the row untouched, a number is taken and everything derived from it
// recalculated. None of them stores anything.
bool Wochenplanform::mengeEingeben(const QString& text) {
    const auto v = zahlLesen(text);
    if (!v) {
        frame::basemsgbox(QString::fromUtf8(kKeineZahl), frame::IconExclamation);
        return false;
    }
    zeile.menge = runden(*v, 3);
    auffrischen();
    return true;
}

bool Wochenplanform::anteilEingeben(const QString& text) {
    const auto v = zahlLesen(text);
    if (!v) {
        frame::basemsgbox(QString::fromUtf8(kKeineZahl), frame::IconExclamation);
        return false;
    }
    // Only the quantity is kept from a typed share. The refresh works the share out again from
    // that quantity, so the share shown follows the rounded quantity.
    zeile.menge = mengeZuAnteil(position.werte.menge, *v);
    auffrischen();
    return true;
}

bool Wochenplanform::istEingeben(const QString& text) {
    const auto v = zahlLesen(text);
    if (!v) {
        frame::basemsgbox(QString::fromUtf8(kKeineZahl), frame::IconExclamation);
        return false;
    }
    zeile.ist = runden(*v, 3);
    auffrischen();
    return true;
}

bool Wochenplanform::istAnteilEingeben(const QString& text) {
    const auto v = zahlLesen(text);
    if (!v) {
        frame::basemsgbox(QString::fromUtf8(kKeineZahl), frame::IconExclamation);
        return false;
    }
    // As with the planned share, the typed value becomes a quantity, here the produced one.
    zeile.ist = mengeZuAnteil(position.werte.menge, *v);
    auffrischen();
    return true;
}

bool Wochenplanform::wocheEingeben(const QString& text, const QDate& heute) {
    bool zahl = false;
    // Empty input means week 0. A failed conversion also yields 0, which would pass as "not
    // planned", so the flag tells "abc" from a real zero.
    const int kw = text.trimmed().isEmpty() ? 0 : text.trimmed().toInt(&zahl);
    if ((!zahl && !text.trimmed().isEmpty()) || !wocheErlaubt(kw)) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie eine KW zwischen 0 und 53 ein."), frame::IconExclamation);
        return false;
    }
    zeile.kw = kw;
    // Week 0 is "not planned": it has no year.
    zeile.jahr = kw == 0 ? 0 : jahrZurWoche(kw, heute);
    // Only a hint: the new week is already taken over, and the input counts as accepted.
    if (zeile.proz2 != 0)
        frame::basemsgbox(QStringLiteral("Diese Position ist schon zum Teil fertiggestellt\nFall Sie die Restmenge neu einplanen "
                                         "möchten,\nbenutzen Sie bitte den Button 'Einplanen'"),
                          frame::IconExclamation);
    return true;
}

QString Wochenplanform::statuszeile() const {
    if (!zeile.erledigt)
        return {};
    // A closed row with 10 planned and 10 produced reads as done; with 7 produced it reads as
    // having its rest planned anew.
    return runden(zeile.menge, 3) == runden(zeile.ist, 3) ? QStringLiteral("erledigt") : QStringLiteral("Rest wurde neu eingeplant");
}

// Plans the position for a group or takes it out again. The form's row is stored in either case,
// even when the user declines the deletion; the tree is then filled from the database, so the
// check mark returns to what is stored.
void Wochenplanform::gruppeSchalten(qint64 fgrid, bool an) {
    db::Database& db = session_.database();
    bool fragen = false;
    // Asked before the transaction begins, so that the position is not held while the question
    // waits for an answer.
    if (!an)
        fragen = frame::basemsgbox(QStringLiteral("Wirklich die Planung für diese Gruppe löschen?"), frame::ButtonsYesNo | frame::IconQuestion,
                                   QStringLiteral("Löschen")) == frame::ResultYes;
    {
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        db.holdRow(n(D::kTable), n(D::adt_nid), zeile.adtid);
        auffrischen();
        // Stored before the list is read: a new row then has its key and is among the rows
        // searched below.
        zeileSpeichern(session_, zeile);
        std::vector<Planzeile> zeilen = zeilenDerPosition(db, zeile.adtid);
        if (!an && fragen) {
            // Taking out a group deletes no rows: they stay in their weeks and lose only the
            // group.
            for (Planzeile& z : zeilen)
                if (z.fgrid == fgrid) {
                    z.fgrid = 0;
                    zeileSpeichern(session_, z);
                    if (z.id == zeile.id)
                        zeile.fgrid = 0;
                }
        } else if (an && std::none_of(zeilen.begin(), zeilen.end(), [&](const Planzeile& z) { return z.fgrid == fgrid; })) {
            // A row without a group is used up first; only when there is none does key 0 make the
            // save create a new row. Either way the target takes the week, quantities and shares
            // of the form's row, while a reused row keeps its own done flag.
            auto ohne = std::find_if(zeilen.begin(), zeilen.end(), [](const Planzeile& z) { return z.fgrid == 0; });
            Planzeile ziel = zeile;
            ziel.id = ohne != zeilen.end() ? ohne->id : 0;
            ziel.erledigt = ohne != zeilen.end() ? ohne->erledigt : false;
            ziel.fgrid = fgrid;
            zeileSpeichern(session_, ziel);
            // When the reused row is the form's own, the form must follow; its next save would
            // otherwise write the group back to 0.
            if (ziel.id == zeile.id)
                zeile.fgrid = fgrid;
        }
        tx.commit();
    }
    gespeichert_ = zeile;
    warGespeichert_ = true;
    // Without weeks, so that a group just switched on is checked whatever the state of its rows.
    baumFuellen(false);
    auffrischen();
}

// Stores the form's row without the checks and questions of `ok`. The refresh runs under the hold,
// so the totals rest on the rows as they are at that moment.
void Wochenplanform::zeileSichern() {
    db::Database& db = session_.database();
    db::Transaction tx(db, db::Database::TxMode::Immediate);
    db.holdRow(n(D::kTable), n(D::adt_nid), zeile.adtid);
    auffrischen();
    zeileSpeichern(session_, zeile);
    tx.commit();
    gespeichert_ = zeile;
    warGespeichert_ = true;
}

// Closes the form in a fixed order: check the week, ask the questions, store under the hold, then
// offer the carry-over and the completion of the order. `Offen` means that nothing was stored and
// the form stays up.
Wochenplanform::Ende Wochenplanform::ok(bool* baumNeu) {
    db::Database& db = session_.database();
    auffrischen();
    // The range alone is not enough: 53 is allowed in general, but 2025 has only 52 weeks, so week
    // 53 of 2025 has no Monday. Week 0 has none either and is left out of that test.
    if (!wocheErlaubt(zeile.kw) || (zeile.kw > 0 && !montag(zeile.kw, zeile.jahr).isValid())) {
        frame::basemsgbox(QStringLiteral("ungültige KW"), frame::IconExclamation);
        return Ende::Offen;
    }
    if (zeile.kw == 0 && zeile.jahr == 0 &&
        frame::basemsgbox(QStringLiteral("Sie haben keine gültige KW eingegeben, ist dies in Ordnung?"), frame::ButtonsYesNo | frame::IconQuestion,
                          QStringLiteral("OK?")) != frame::ResultYes)
        return Ende::Offen;
    // Worked out now, because after saving `gespeichert_` equals the form's row and the difference
    // is gone.
    const bool geaendert = warGespeichert_ && (zeile.kw != gespeichert_.kw || zeile.jahr != gespeichert_.jahr || zeile.fgrid != gespeichert_.fgrid);
    // A row without a group clashes with any other row of the position in that week, a row with a
    // group only with one of the same group. Rows for groups 3 and 5 may share week 12. Week 0
    // never clashes.
    const auto doppelt = [&](const std::vector<Planzeile>& zeilen) -> QString {
        if (zeile.kw == 0)
            return {};
        for (const Planzeile& z : zeilen) {
            if (z.id == zeile.id || z.kw != zeile.kw || z.jahr != zeile.jahr)
                continue;
            if (zeile.fgrid == 0)
                return QStringLiteral("Diese Position wurde bereits für diese Woche eingeplant !");
            if (z.fgrid == zeile.fgrid)
                return QStringLiteral("Diese Position wurde bereits für diese Gruppe eingeplant !");
        }
        return {};
    };
    // This first pass spares the user further questions; the one that counts is repeated under the
    // hold.
    if (const QString t = doppelt(zeilenDerPosition(db, zeile.adtid)); !t.isEmpty()) {
        frame::basemsgbox(t, frame::IconExclamation);
        return Ende::Offen;
    }
    bool verschieben = false;
    // Day plans are only worth asking about when a stored row goes from one real week to another;
    // planning it for the first time or taking it out of the weeks leaves them alone.
    if (oeffnungsWoche != 0 && zeile.kw != 0 && (zeile.kw != oeffnungsWoche || zeile.jahr != oeffnungsJahr) && zeile.id > 0) {
        const bool hatTagplaene =
            db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ?", G::kTable, G::tag_nplaid) + lebt(db), {zeile.id}).toLongLong() > 0;
        verschieben = hatTagplaene &&
                      frame::basemsgbox(QStringLiteral("Es sind bereits Arbeitsschritte eingeplant worden, möchten Sie diese auch analog "
                                                       "verschieben"),
                                        frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Verschieben")) == frame::ResultYes;
    }
    {
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        db.holdRow(n(D::kTable), n(D::adt_nid), zeile.adtid);
        // Another workstation may have planned the position into this week meanwhile.
        if (const QString t = doppelt(zeilenDerPosition(db, zeile.adtid)); !t.isEmpty()) {
            // Nothing has been written yet; ending the transaction here releases the position
            // before the message waits for the user.
            tx.commit();
            frame::basemsgbox(t, frame::IconExclamation);
            return Ende::Offen;
        }
        if (positionLesen(db, zeile.adtid).id == 0) {
            tx.commit();
            internerFehler();
            return Ende::Offen;
        }
        zeileUndPositionSpeichern(verschieben);
        tx.commit();
    }
    const bool warVorher = warGespeichert_;
    gespeichert_ = zeile;
    warGespeichert_ = true;
    // The rest is offered only for an open row that was stored before and kept its week, year and
    // group. A row just moved or newly planned is not pushed on to the following week.
    if (!zeile.erledigt && zeile.kw != 0 && zeile.jahr != 0 && oeffnungsWoche != 0 && warVorher && !geaendert &&
        zeile.kw == oeffnungsWoche)
        uebertragen();
    abschliessen();
    if (baumNeu)
        *baumNeu = frame::gettestsetting(QStringLiteral("Optimierung Toblin")).trimmed() == u"1";
    return Ende::Geschlossen;
}

void Wochenplanform::zeileUndPositionSpeichern(bool tagplaeneVerschieben) {
    db::Database& db = session_.database();
    // Comes first, so that the rows summed up further down include the values just typed.
    zeileSpeichern(session_, zeile);
    if (tagplaeneVerschieben) {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", G::tag_nid, G::tag_dfert, G::kTable, G::tag_nplaid) + lebt(db),
                              {zeile.id});
        const db::Row row(q);
        // The day plans are collected before the first update, so the query is not being read
        // while its own table changes.
        std::vector<std::pair<qint64, QDate>> tage;
        while (q.next()) {
            const QVariant v = row.value(G::tag_dfert);
            tage.emplace_back(row.id(G::tag_nid), v.toDate().isValid() ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate));
        }
        for (const auto& [id, alt] : tage) {
            // Keeps the weekday: a day plan on a Wednesday moves to the Wednesday of the new week.
            // One without a valid date yields no new date and is left as it is.
            const QDate neu = gleicherWochentag(alt, zeile.kw, zeile.jahr);
            if (neu.isValid())
                session_.updateWhere(n(G::kTable), {{n(G::tag_dfert), neu}}, db::sqlText(u"{} = ?", G::tag_nid), {id});
        }
    }
    const std::vector<Planzeile> zeilen = zeilenDerPosition(db, zeile.adtid);
    const Positionswerte p = positionLesen(db, zeile.adtid);
    // The produced quantity never falls below what the position already records: 3 and 4 in this
    // group against a recorded 9 store 9, and with 10 ordered the position is not yet complete.
    const double gefertigt = std::max(summe(zeilen, &Planzeile::ist, zeile.fgrid), p.gefertigt);
    position.werte.gefertigt = gefertigt;
    QVariantMap werte{{n(D::adt_ngefertigt), gefertigt},
                      {n(D::adt_lplanok), runden(gefertigt, 3) >= runden(p.menge, 3)},
                      {n(D::adt_dldate), position.dldate},
                      {n(D::adt_dldate2), position.dldate2},
                      {n(D::adt_lfix), position.lfix},
                      {n(D::adt_lfrei), position.lfrei},
                      {n(D::adt_nbearb), position.nbearb}};
    if (!position.dfertVomAuftrag)
        werte.insert(n(D::adt_dfert), position.dfert);
    session_.updateWhere(n(D::kTable), werte, db::sqlText(u"{} = ?", D::adt_nid), {zeile.adtid});
    // The date goes back to the order it was read from. Other positions without a date of their
    // own show the order's date too, so they change with it.
    if (position.dfertVomAuftrag && position.werte.aufid > 0)
        session_.updateWhere(n(A::kTable), {{n(A::auf_dfert), position.dfert}}, db::sqlText(u"{} = ?", A::auf_nid), {position.werte.aufid});
}

// Closes the current row and plans what is still to be produced into the week after. Returns
// without a question when nothing is left, and leaves the row open when the user declines.
void Wochenplanform::uebertragen() {
    db::Database& db = session_.database();
    const Positionswerte p = positionLesen(db, zeile.adtid);
    const std::vector<Planzeile> vorher = zeilenDerPosition(db, zeile.adtid);
    const double rest = runden(p.menge - summe(vorher, &Planzeile::ist), 3);
    if (rest <= 0)
        return;
    if (frame::basemsgbox(QStringLiteral("Die Position wurde nicht erledigt\nMöchten Sie den Rest (") + zahlText(rest) +
                              QStringLiteral(") für die folgende Woche neu einplanen ?"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Neu einplanen")) != frame::ResultYes)
        return;
    frame::Kalenderwoche folgende;
    {
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        db.holdRow(n(D::kTable), n(D::adt_nid), zeile.adtid);
        zeile.erledigt = true;
        zeileSpeichern(session_, zeile);
        // Read again under the hold, because other rows of the position may have changed while the
        // question was open.
        const std::vector<Planzeile> zeilen = zeilenDerPosition(db, zeile.adtid);
        const double restMenge = runden(p.menge - summe(zeilen, &Planzeile::ist), 3);
        // The rest is what the produced part leaves over: 10 pieces at 5.00 with 7 produced, worth
        // 35.00 and 70 percent, leave 3 pieces, 15.00 and 30 percent.
        const double restWert = runden(runden(p.menge * p.preis, 2) - summe(zeilen, &Planzeile::wert2), 2);
        int restAnteil = 100;
        for (const Planzeile& z : zeilen)
            restAnteil -= z.proz2;
        if (restAnteil > 0 || restMenge > 0) {
            folgende = folgendeWoche(zeile.kw, zeile.jahr);
            // A row already standing in the following week for the same group is used instead of a
            // second one. Its quantity, value and share are replaced by the rest, not added to it;
            // what it records as produced stays.
            auto da = std::find_if(zeilen.begin(), zeilen.end(), [&](const Planzeile& z) {
                return z.kw == folgende.kw && z.jahr == folgende.jahr && z.fgrid == zeile.fgrid;
            });
            Planzeile neu = da != zeilen.end() ? *da : Planzeile{};
            neu.adtid = zeile.adtid;
            neu.wert = restWert;
            // Shares adding up to more than 100 would give a negative rest, so it stops at 0.
            neu.proz = std::max(restAnteil, 0);
            neu.menge = restMenge;
            neu.kw = folgende.kw;
            neu.jahr = folgende.jahr;
            neu.fgrid = zeile.fgrid;
            neu.erledigt = false;
            zeileSpeichern(session_, neu);
        }
        tx.commit();
    }
    gespeichert_ = zeile;
    // The week is filled in only when a rest was planned, so no message appears without a row
    // behind it.
    if (folgende.kw > 0)
        frame::basemsgbox(QStringLiteral("Restmenge wurde für die ") + QString::number(folgende.kw) + QStringLiteral(".KW eingeplant"),
                          frame::IconInformation, QStringLiteral("Restmenge"));
}

// Offers to mark the whole order as finished once each of its live positions is produced in full.
// The first position that falls short ends the check without a message.
void Wochenplanform::abschliessen() {
    db::Database& db = session_.database();
    const qint64 aufid = position.werte.aufid;
    if (aufid <= 0)
        return;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", D::adt_nid, D::adt_nmenge, D::kTable, D::adt_naufid) + lebt(db),
                          {aufid});
    const db::Row row(q);
    std::vector<std::pair<qint64, double>> positionen;
    while (q.next())
        positionen.emplace_back(row.id(D::adt_nid), row.value(D::adt_nmenge).toDouble());
    if (positionen.empty())
        return;
    std::vector<qint64> ids;
    for (const auto& [id, menge] : positionen)
        ids.push_back(id);
    // Read in one go for all positions and sorted out by position below.
    const std::vector<Planzeile> zeilen = zeilenDerPositionen(db, ids);
    for (const auto& [id, menge] : positionen) {
        bool hat = false;
        double ist = 0;
        for (const Planzeile& z : zeilen)
            if (z.adtid == id) {
                hat = true;
                ist += z.ist;
            }
        // A position without any planning row blocks the completion, even one with quantity 0,
        // which the comparison alone would let through. A position of 10 with rows of 6 and 4
        // produced passes.
        if (!hat || runden(ist, 3) < runden(menge, 3))
            return;
    }
    if (frame::basemsgbox(QStringLiteral("Es wurden alle Positionen dieses Auftrags zu 100% bewertet,\nist der Auftrag damit abgeschlossen ?"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Abgeschlossen")) != frame::ResultYes)
        return;
    db::Transaction tx(db, db::Database::TxMode::Immediate);
    db.holdRow(n(A::kTable), n(A::auf_nid), aufid);
    // Read under the hold: the flag and its journal entry are written once.
    const QVariant gesetzt = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::auf_lplanok, A::kTable, A::auf_nid) + lebt(db), {aufid});
    // An order no longer there, or marked meanwhile from elsewhere, ends here without a second
    // journal entry.
    if (!gesetzt.isValid() || gesetzt.toBool()) {
        tx.commit();
        return;
    }
    session_.updateWhere(n(A::kTable), {{n(A::auf_lplanok), true}}, db::sqlText(u"{} = ?", A::auf_nid), {aufid});
    sales::SaveChangeIntoJournal(session_, aufid, QStringLiteral("Fertigung abgeschlossen"), QStringLiteral("Haken gesetzt"));
    session_.commitAll();
    tx.commit();
}

}  // namespace mivo::production::weekplan
