/*
 * Edits the parts list of an order: one header record, its lines, and the order and order position
 * the header is assigned to. The data lives in cursors of a shared DataSession, and oeffnen must
 * succeed before the other methods are used, since they fetch those cursors by table name. Header
 * fields wait in the session until speichern, while adding, copying or deleting a line commits
 * through zeilenSpeichern at once. Line methods work on the current row of the line cursor, so the
 * row has to be chosen first. Changes to article or dimensions end in kalkulieren, which refreshes
 * weight and price.
 */
#include "purchase/orderbom/Auftragsstueckliste.h"

#include "articles/ArtikelKopie.h"
#include "frame/core/AppContext.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "purchase/orderbom/Zeilenrechnung.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::purchase::orderbom {

namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;
namespace K = mivo::fields::stueckliste2;
namespace S = mivo::fields::stueckliste;
namespace Art = mivo::fields::artikel;
namespace E = mivo::fields::mengeneinheit;
namespace Adr = mivo::fields::adresse;
using db::Decimal;
using db::Value;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
const QString kKopf = n(K::kTable);
const QString kZeilen = n(S::kTable);
const QString kAuftrag = n(A::kTable);
// auftragsnummerVerlassen finds an order by its number only if auf_nstatus has this value.
constexpr int kAuftragsart = 11;

Decimal dez(const Value& v) { return v.toDecimal(); }

}  // namespace

Auftragsstueckliste::Auftragsstueckliste(db::DataSession& session, std::function<bool()> speichern)
    : session_(session), speichern_(std::move(speichern)) {}

// This accessor and the two below dereference the session's cursor, so they need the tables that
// oeffnen opens.
db::Cursor& Auftragsstueckliste::kopf() const { return *session_.cursor(kKopf); }
db::Cursor& Auftragsstueckliste::zeilen() const { return *session_.cursor(kZeilen); }
db::Cursor& Auftragsstueckliste::auftrag() const { return *session_.cursor(kAuftrag); }
qint64 Auftragsstueckliste::nid() const { return kopf().value(n(K::st2_nid)).toInt(); }

// A positive nid loads that header and returns false if it does not exist. Otherwise a new header
// is appended with the current user, today's date and the given order and position, where a
// negative id is stored as 0.
bool Auftragsstueckliste::oeffnen(qint64 nid, qint64 naufid, qint64 nadtid) {
    db::Database& db = session_.database();
    db::Cursor& k = session_.openTable(kKopf, kKopf, nid > 0 ? db::OpenSpec::byKey(n(K::st2_nid), nid) : db::OpenSpec::none());
    if (nid > 0) {
        if (!k.first())
            return false;
    } else {
        frame::neuer_datensatz(session_, kKopf, n(K::st2_nid));
        k.setValue(n(K::st2_nbearb), Value(qint64(frame::appContext().user.nuserlogin)));
        k.setValue(n(K::st2_ddatum), Value(QDate::currentDate()));
        k.setValue(n(K::st2_naufid), Value(std::max<qint64>(naufid, 0)));
        k.setValue(n(K::st2_nadtid), Value(std::max<qint64>(nadtid, 0)));
    }
    // Opened on key 0 just to have the cursor; auftragZeigen requeries it with the real order id,
    // which is known only after the position has been checked.
    session_.openTable(kAuftrag, kAuftrag, db::OpenSpec::byKey(n(A::auf_nid), qint64(0)));
    // A header with a position belongs to that position's order.
    qint64 auf = k.value(n(K::st2_naufid)).toInt();
    if (const qint64 adt = k.value(n(K::st2_nadtid)).toInt(); adt > 0) {
        const QVariant posAuf = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", D::adt_naufid, D::kTable, D::adt_nid) +
                                              db::liveRows(db),
                                          {adt});
        // Example: the header says order 5, but its position belongs to order 8; the header is
        // changed to 8 and order 8 is shown. If the position has no live row, order 5 stays.
        if (posAuf.isValid() && posAuf.toLongLong() > 0 && posAuf.toLongLong() != auf) {
            auf = posAuf.toLongLong();
            k.setValue(n(K::st2_naufid), Value(auf));
        }
    }
    auftragZeigen(auf);
    // For a new header nid is not positive, so the lines are tied to the id of the record just
    // appended.
    db::Cursor& z = session_.openTable(kZeilen, kZeilen, db::OpenSpec::byKey(n(S::stu_nst2id), nid > 0 ? nid : k.id()));
    for (int r = 0; r < z.rowCount(); ++r) {
        z.go(r);
        const int sort = sortnummer(z.value(n(S::stu_cpos)).toString());
        // Written only where the number differs, so opening a list whose sort numbers are right
        // leaves no pending changes in its lines.
        if (z.value(n(S::stu_nsort)).toInt() != sort)
            z.setValue(n(S::stu_nsort), Value(sort));
    }
    z.first();
    return true;
}

// Loads the order and everything derived from it: naufid_, the order number and the position list.
// An id without a record sets naufid_ to 0, which the other methods read as "no order".
void Auftragsstueckliste::auftragZeigen(qint64 aufid) {
    db::Cursor& a = auftrag();
    // A requery would discard unsaved edits to the order already shown, so in that case nothing is
    // reloaded, the position list included.
    if (a.hasPendingChanges() && a.id() == aufid)
        return;
    a.requery(QVariantList{aufid});
    a.first();
    naufid_ = a.rowCount() > 0 ? aufid : 0;
    auftragsnummer_ = naufid_ > 0 ? a.value(n(A::auf_cfaufnr)).toString().trimmed() : QString();
    positionenLaden();
}

// Reads the customer's match code through the address id in the order cursor; without an order the
// result is empty.
QString Auftragsstueckliste::kunde() const {
    if (naufid_ == 0)
        return {};
    db::Database& db = session_.database();
    return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", Adr::adr_cmatch, Adr::kTable, Adr::adr_nid),
                     {auftrag().value(n(A::auf_nadrid)).toInt()})
        .toString()
        .trimmed();
}

// Without an order the list stays empty; with one it starts with the entry of id 0 for "no
// assignment", followed by the live positions in position order.
void Auftragsstueckliste::positionenLaden() {
    positionen_.clear();
    if (naufid_ == 0)
        return;
    positionen_.push_back({0, QStringLiteral("Keine Zuordnung"), {}, {}, {}});
    db::Database& db = session_.database();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND ", D::adt_nid, D::adt_npos, D::adt_cprodukt,
                                      D::adt_nmenge, D::adt_czgnr, D::kTable, D::adt_naufid) +
                              db::liveRows(db) + db::sqlText(u" ORDER BY {}, {}", D::adt_npos, D::adt_nid),
                          {naufid_});
    while (q.next()) {
        Positionseintrag e;
        e.id = q.value(0).toLongLong();
        e.produkt = q.value(2).toString().trimmed();
        // The position number is padded to 10 characters so that products line up: "20" and
        // "Blech" give "20", eight spaces, "Blech". The whole text is cut at 90 characters.
        e.text = (q.value(1).toString().trimmed().leftJustified(10) + e.produkt).left(90);
        e.menge = db::storedDecimal(q.value(3));
        e.zeichnung = q.value(4).toString().trimmed();
        positionen_.push_back(e);
    }
    db::Cursor& k = kopf();
    const qint64 adt = k.value(n(K::st2_nadtid)).toInt();
    // The header may still name a position of the order shown before. If it is not in the new list
    // the assignment is reset to 0; id 0 itself always counts as present.
    bool da = adt == 0;
    for (const Positionseintrag& e : positionen_)
        da = da || e.id == adt;
    if (!da)
        k.setValue(n(K::st2_nadtid), Value(qint64(0)));
}

// Handles the typed order number when its field is left. Empty input is accepted and clears the
// displayed order, number and positions. An unknown number is reported and returns false, with the
// header and the displayed order as they were.
bool Auftragsstueckliste::auftragsnummerVerlassen(const QString& text) {
    const QString nummer = text.trimmed();
    db::Database& db = session_.database();
    if (nummer.isEmpty()) {
        naufid_ = 0;
        auftragsnummer_.clear();
        positionen_.clear();
        return true;
    }
    // If several live orders carry the same number, the one with the lowest id comes first and is
    // used.
    const QVariant id = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND ", A::auf_nid, A::kTable, A::auf_cfaufnr,
                                              A::auf_nstatus) +
                                      db::liveRows(db) + db::sqlText(u" ORDER BY {}", A::auf_nid),
                                  {nummer, kAuftragsart});
    if (!id.isValid()) {
        frame::basemsgbox(QStringLiteral("Auftrag-Nr. nicht gefunden"), frame::IconStop, QStringLiteral("Eingabefehler"));
        return false;
    }
    // The header gets the new order before auftragZeigen runs, which may in turn clear the
    // position if it belongs to another order.
    kopf().setValue(n(K::st2_naufid), Value(id.toLongLong()));
    auftragZeigen(id.toLongLong());
    return true;
}

// The position is stored before auftragZeigen, because positionenLaden checks it against the
// order's list and sets it to 0 if it is foreign. It is then read back from the header, since
// passing adtid on would restore the rejected id.
void Auftragsstueckliste::auftragUndPositionWaehlen(qint64 aufid, qint64 adtid) {
    kopf().setValue(n(K::st2_naufid), Value(aufid));
    kopf().setValue(n(K::st2_nadtid), Value(adtid));
    auftragZeigen(aufid);
    positionWaehlen(kopf().value(n(K::st2_nadtid)).toInt());
}

// Assigns the position and takes over its data. The quantity is replaced on each choice, while
// name and drawing number are filled only if blank, so that text entered by the user survives. An
// id of 0 or less just removes the assignment.
void Auftragsstueckliste::positionWaehlen(qint64 adtid) {
    db::Cursor& k = kopf();
    k.setValue(n(K::st2_nadtid), Value(adtid));
    if (adtid <= 0)
        return;
    for (const Positionseintrag& e : positionen_) {
        if (e.id != adtid)
            continue;
        // The header takes whole quantities: 12.7 becomes 12, and a value that gives no 64-bit
        // integer becomes 0.
        k.setValue(n(K::st2_nmenge), Value(e.menge.truncated().toInt64().value_or(0)));
        if (k.value(n(K::st2_cbez)).toString().trimmed().isEmpty())
            k.setValue(n(K::st2_cbez), Value(e.produkt));
        if (k.value(n(K::st2_czeichnung)).toString().trimmed().isEmpty())
            k.setValue(n(K::st2_czeichnung), Value(e.zeichnung));
    }
}

qint64 Auftragsstueckliste::zeileHinzufuegen() {
    const qint64 id = frame::neuer_datensatz(session_, kZeilen, n(S::stu_nid));
    // The link to the header has to be set before the commit, as oeffnen finds lines by this
    // field.
    zeilen().setValue(n(S::stu_nst2id), Value(nid()));
    zeilenSpeichern();
    // Sought again by id after the commit, so that the caller can go on editing the new line.
    aufZeile(id);
    return id;
}

// Copies a line with all its fields except the key. Pending line edits are committed first, so the
// copy starts from stored values, and a failed commit or unknown id ends the call before anything
// is added.
bool Auftragsstueckliste::zeileKopieren(qint64 id) {
    db::Cursor& z = zeilen();
    if (!zeilenSpeichern() || !aufZeile(id))
        return false;
    // Taken as a copy before the new record is appended, because from then on the cursor stands on
    // the new line.
    const std::vector<Value> werte = z.rowAt(z.position()).values;
    const int schluessel = z.fieldIndex(n(S::stu_nid));
    const qint64 neu = frame::neuer_datensatz(session_, kZeilen, n(S::stu_nid));
    // The link to the header is among the copied fields, so the new line lands in the same list.
    for (int f = 0; f < z.fieldCount(); ++f)
        if (f != schluessel)
            z.setValue(z.position(), f, werte[std::size_t(f)]);
    bool ok = zeilenSpeichern();
    aufZeile(neu);
    // A laser calculation or laser part is the line's own: the copy gets a copy of it.
    const qint64 art = z.value(n(S::stu_nuartid)).toInt();
    // A line without an article gets 0 and skips the article copy below.
    const int fert = art > 0 ? session_.database()
                                   .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", Art::art_nfert, Art::kTable, Art::art_nid), {art})
                                   .toInt()
                             : 0;
    if (ok && (fert == 3 || fert == 5)) {
        articles::KopieAufruf aufruf;
        aufruf.ncopy = art;
        if (const qint64 kopie = articles::copy_artikel(session_, aufruf); kopie > 0) {
            // The article copy ran in the same session, so the line is located again before it is
            // given the new article id. Writing to another row would redirect the wrong line to
            // the copy.
            aufZeile(neu);
            z.setValue(n(S::stu_nuartid), Value(kopie));
            ok = zeilenSpeichern();
        }
        aufZeile(neu);
    }
    return ok;
}

// Each line is deleted and committed on its own. An id that is not found or already deleted is
// reported, and the loop goes on with the next one.
void Auftragsstueckliste::zeilenLoeschen(const std::vector<qint64>& ids) {
    db::Cursor& z = zeilen();
    for (const qint64 id : ids) {
        if (!z.locateById(id) || z.isDeleted()) {
            frame::basemsgbox(QStringLiteral("Löschen fehlgeschlagen ") + QString::number(id), frame::IconStop, QStringLiteral("Löschen"));
            continue;
        }
        z.markDeleted();
        zeilenSpeichern();
    }
    z.first();
}

bool Auftragsstueckliste::aufZeile(qint64 id) const { return zeilen().locateById(id); }

// Keeps the sort number in step with the position text of the current line; oeffnen makes the same
// correction for all lines on loading.
void Auftragsstueckliste::positionstextGeaendert() {
    db::Cursor& z = zeilen();
    if (z.eof())
        return;
    z.setValue(n(S::stu_nsort), Value(sortnummer(z.value(n(S::stu_cpos)).toString())));
}

// Copies price, name, units, thickness, material and standard from the article into the line,
// where they can then differ from the article. If the article has no record, the id is still set
// and the old values stay.
void Auftragsstueckliste::artikelGewaehlt(qint64 artid) {
    db::Cursor& z = zeilen();
    db::Database& db = session_.database();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ?", Art::art_nek, Art::art_cname, Art::art_neinid,
                                      Art::art_neinid2, Art::art_ndick, Art::art_cwerks, Art::art_cdin, Art::kTable, Art::art_nid),
                          {artid});
    // Set before kalkulieren is called, which reads the article id back from the line to fetch
    // weight data and price unit.
    z.setValue(n(S::stu_nuartid), Value(artid));
    if (q.next()) {
        z.setValue(n(S::stu_nek), Value(db::storedDecimal(q.value(0))));
        z.setValue(n(S::stu_martbez), Value::memo(q.value(1).toString()));
        z.setValue(n(S::stu_neinid), Value(q.value(2).toLongLong()));
        z.setValue(n(S::stu_neinid2), Value(q.value(3).toLongLong()));
        z.setValue(n(S::stu_ndick), Value(db::storedDecimal(q.value(4))));
        z.setValue(n(S::stu_cwerks), Value(q.value(5).toString()));
        z.setValue(n(S::stu_cdin), Value(q.value(6).toString()));
    }
    kalkulieren();
}

void Auftragsstueckliste::masseGeaendert() {
    db::Cursor& z = zeilen();
    // A weight that was not entered by hand belongs to the old dimensions. It is set to 0 first,
    // so the calculation does not receive it as input; a manual weight is kept.
    if (!z.value(n(S::stu_lgew)).toBool())
        z.setValue(n(S::stu_ngew), Value(Decimal()));
    kalkulieren();
}

void Auftragsstueckliste::zeugnisGewaehlt(qint64 txtid, const QString& bezeichnung) {
    namespace T = mivo::fields::texte;
    db::Cursor& z = zeilen();
    db::Database& db = session_.database();
    z.setValue(n(S::stu_nzeugnis), Value(txtid));
    z.setValue(n(S::stu_czeugnis), Value(bezeichnung));
    // The text is copied into the line, so later changes to the source text do not reach it. An id
    // of 0 or less empties it.
    const QString text =
        txtid > 0 ? db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", T::txt_mtxt, T::kTable, T::txt_nid), {txtid}).toString() : QString();
    z.setValue(n(S::stu_mtext), Value::memo(text));
}

// Type of a unit as the line calculation expects it; 0 stands for no unit and is also the result
// when the id has no record.
int Auftragsstueckliste::einheitTyp(qint64 einid) const {
    if (einid <= 0)
        return 0;
    return session_.database().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", E::ein_ntyp, E::kTable, E::ein_nid), {einid}).toInt();
}

// Gathers the inputs of the current line, leaves the arithmetic to the free function of the same
// name and writes the results back. It does not commit.
void Auftragsstueckliste::kalkulieren() {
    db::Cursor& z = zeilen();
    if (z.eof())
        return;
    Zeilenwerte w;
    w.breite = dez(z.value(n(S::stu_nbreit)));
    w.laenge = dez(z.value(n(S::stu_nhoch)));
    w.staerke = dez(z.value(n(S::stu_ndick)));
    w.gewicht = dez(z.value(n(S::stu_ngew)));
    w.gewichtManuell = z.value(n(S::stu_lgew)).toBool();
    w.ek = dez(z.value(n(S::stu_nek)));
    w.menge = dez(z.value(n(S::stu_nmenge)));
    // The line's own unit counts only as long as no article record is found. Example: the line has
    // unit 4 and its article unit 7, so the price is calculated with the type of unit 7.
    qint64 preiseinheit = z.value(n(S::stu_neinid)).toInt();
    if (const qint64 art = z.value(n(S::stu_nuartid)).toInt(); art > 0) {
        db::Database& db = session_.database();
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ?", Art::art_ngewart, Art::art_ngew, Art::art_neinid, Art::kTable,
                                          Art::art_nid),
                              {art});
        if (q.next()) {
            w.artikel = true;
            w.gewichtsart = q.value(0).toInt();
            w.artikelgewicht = db::storedDecimal(q.value(1));
            preiseinheit = q.value(2).toLongLong();
        }
    }
    w.einheitTyp = einheitTyp(preiseinheit);
    // The namespace is spelled out because the member function hides the free one.
    const Zeilenergebnis e = orderbom::kalkulieren(w);
    // An empty result leaves the existing dimension text alone; a longer one is cut to 30
    // characters.
    if (!e.abmessungen.isEmpty())
        z.setValue(n(S::stu_cabmess), Value(e.abmessungen.left(30)));
    if (e.gewichtNeu)
        z.setValue(n(S::stu_ngew), Value(e.gewicht));
    z.setValue(n(S::stu_npreis), Value(e.stueckpreis));
}

// If a save function was given to the constructor it replaces the commit entirely, messages
// included. Otherwise all pending changes of the session are committed, and a failure shows the
// conflicts or, if there are none, the error text.
bool Auftragsstueckliste::speichern() {
    if (speichern_)
        return speichern_();
    const db::CommitResult r = session_.commitAll();
    if (!r.ok)
        frame::detailmsgbox(QStringLiteral("Datensatz wurde nicht gespeichert"), r.conflicts.empty() ? r.error : r.conflictText(),
                            frame::IconStop);
    return r.ok;
}

// Tells on which purchase order the current line stands. One hit gives order and position, for
// example "4711/10"; none gives an empty text and several different ones "diverse".
QString Auftragsstueckliste::bestellreferenz() const {
    namespace B = mivo::fields::bestell;
    namespace P = mivo::fields::bestelldetails;
    const db::Cursor& z = zeilen();
    if (z.eof())
        return {};
    db::Database& db = session_.database();
    // The link can be held on either side: the line names the order position in stu_nbdtid, or the
    // order position names the line in bdt_nstuid. Only live rows of orders with bes_nstatus 0
    // count.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT DISTINCT b.{}, d.{} FROM {} d JOIN {} b ON b.{} = d.{} WHERE b.{} = 0 AND (d.{} = ? OR d.{} = ?) AND ",
                                      B::bes_nextid, P::bdt_npos, P::kTable, B::kTable, B::bes_nid, P::bdt_nbesid, B::bes_nstatus, P::bdt_nid,
                                      P::bdt_nstuid) +
                              db::liveRows(db, "d") + QStringLiteral(" AND ") + db::liveRows(db, "b"),
                          {z.value(n(S::stu_nbdtid)).toInt(), z.id()});
    QStringList paare;
    while (q.next()) {
        const QString paar = q.value(0).toString().trimmed() + u'/' + q.value(1).toString().trimmed();
        // DISTINCT compares the raw values; after trimming two pairs can still be equal, and such
        // a duplicate must not turn a single hit into "diverse".
        if (!paare.contains(paar))
            paare << paar;
    }
    return paare.size() == 1 ? paare.front() : paare.isEmpty() ? QString() : QStringLiteral("diverse");
}

// Builds the line's list of work step codes from its live target times, sorted and without
// duplicates, for example "BO,FR". The text is cut at 30 characters, and if no code is found the
// existing entry stays.
void Auftragsstueckliste::bearbeitungenAusSollzeiten() {
    namespace Z = mivo::fields::sollzeit;
    namespace W = mivo::fields::arbeitsschritte;
    db::Cursor& z = zeilen();
    if (z.eof())
        return;
    db::Database& db = session_.database();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT DISTINCT w.{} FROM {} s JOIN {} w ON w.{} = s.{} WHERE s.{} = ? AND s.{} = ? AND ", W::arb_ckz,
                                      Z::kTable, W::kTable, W::arb_nid, Z::sol_narbid, Z::sol_nstuid, Z::sol_nst2id) +
                              db::liveRows(db, "s") + db::sqlText(u" ORDER BY w.{}", W::arb_ckz),
                          {z.id(), nid()});
    QStringList codes;
    while (q.next())
        if (const QString c = q.value(0).toString().trimmed(); !c.isEmpty())
            codes << c;
    if (!codes.isEmpty())
        z.setValue(n(S::stu_cbearb), Value(codes.join(u',').left(30)));
}

// Commits all pending lines, not just the current one, and returns false after telling the user if
// that fails.
bool Auftragsstueckliste::zeilenSpeichern() {
    // Lines stored at once need their header stored: a new header goes with them, so that a
    // cancelled form leaves no lines of a header that does not exist.
    db::Cursor& k = kopf();
    // Position -1 means there is no current header row to look at. A header that is already stored
    // is skipped, so its pending edits still wait for speichern.
    if (k.position() >= 0 && k.rowAt(k.position()).appended) {
        const db::CommitResult rk = session_.commit(k, db::CommitScope::CurrentRow);
        if (!rk.ok) {
            frame::detailmsgbox(QStringLiteral("Datensatz wurde nicht gespeichert"), rk.conflicts.empty() ? rk.error : rk.conflictText(),
                                frame::IconStop);
            // Without a stored header the lines are not attempted; they stay pending in the
            // session.
            return false;
        }
    }
    const db::CommitResult r = session_.commit(zeilen());
    if (!r.ok)
        frame::detailmsgbox(QStringLiteral("Datensatz wurde nicht gespeichert"), r.conflicts.empty() ? r.error : r.conflictText(),
                            frame::IconStop);
    return r.ok;
}

}  // namespace mivo::purchase::orderbom
