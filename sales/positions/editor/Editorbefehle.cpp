/*
 * Carries out the commands of the position editor and tells the form which of them it offers. A
 * command typically passes a chain of checks, saves, and then opens another form by name or calls
 * a routine linked in through `positionDienste()`; the first step that fails ends it with false.
 * Forms that read the position from the database depend on the save coming first. Printing goes
 * another way, through a one-row buffer built from the cursors and some lookups. The session's
 * cursors are shared with the called routines, so ids are noted beforehand and the rows located
 * again afterwards.
 */
#include "sales/positions/editor/Editorbefehle.h"

#include "articles/Abmessungen.h"
#include "articles/ArtikelDienste.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/positions/PositionsSatz.h"
#include "sales/positions/Rabattfaehigkeit.h"
#include "sales/positions/editor/Kalkulationsartikel.h"
#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/editor/PositionSpeichern.h"
#include "sales/positions/editor/Puffer.h"
#include "schema/Fields.h"
#include "frame/nav/EntryForms.h"

#include <QSqlQuery>

#include <vector>

namespace mivo::sales {

namespace F = mivo::fields;
namespace P = F::auftragdetail;
namespace A = F::auftrag;
namespace Art = F::artikel;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

bool istEinAus(int art, std::initializer_list<int> arten) {
    for (const int a : arten)
        if (a == art)
            return true;
    return false;
}

qint64 positionsId(PositionEdit& edit) { return edit.position().value(n(P::adt_nid)).toInt(); }
qint64 belegId(PositionEdit& edit) { return edit.position().value(n(P::adt_naufid)).toInt(); }

// Runs the discountability check with the mark as it stands in the side record's buffer, so an
// edit not yet saved counts. The position is located again before its number is read, so that id,
// number and mark belong to the same position whatever the side-record lookup did to the cursor.
bool rabattfaehig(PositionEdit& edit) {
    db::Cursor& pos = edit.position();
    const qint64 adtid = positionsId(edit);
    db::Cursor& zus = seitensatz(edit.session(), QString::fromLatin1(PositionEdit::kZusatz), adtid);
    const bool keinRabatt = zus.value(n(F::adtzusatz::adz_lkeinrabatt)).toBool();
    pos.locateById(adtid);
    return rabattfaehigkeitpruefen(edit.database(), belegId(edit), adtid, pos.value(n(P::adt_npos)).toString(), keinRabatt);
}

// Save all: the other form reads committed data. The position stays current.
bool allesSpeichern(PositionEdit& edit) {
    // Noted before the save, as it is the only way back to the row afterwards. The row is located
    // again when the save fails too, so callers can go on reading ids from the cursor.
    const qint64 adtid = positionsId(edit);
    const bool ok = positionSpeichern(edit);
    edit.position().locateById(adtid);
    return ok;
}

// The meaning of `args` depends on their order, which each target form defines for itself; 0
// stands for a record that is not given.
bool oeffnen(const char* form, const QVariantList& args, bool modal = true) {
    return nav::openEntryForm({QString::fromUtf8(form), args, modal});
}

// Tells whether a linked routine is present and, if not, shows the message naming it. A caller
// only has to return. Where it is called before the save, a missing routine leaves the data
// untouched.
template <class Fn>
bool da(const Fn& fn, const char* name) {
    if (fn)
        return true;
    frame::basemsgbox(articles::nichtVerfuegbar(QString::fromUtf8(name)), frame::IconExclamation);
    return false;
}

// The order bill-of-material headers of the position.
std::vector<qint64> stuecklisten(PositionEdit& edit) {
    namespace S = F::stueckliste2;
    // Read from the database and not from the session's buffer, so what counts is the stored
    // state; the callers save first. Ordering by id keeps the result the same from call to call.
    std::vector<qint64> ids;
    db::Database& db = edit.database();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND row_deleted = ", S::st2_nid, S::kTable, S::st2_nadtid) +
                              db.falseLiteral() + db::sqlText(u" ORDER BY {}", S::st2_nid),
                          {positionsId(edit)});
    while (q.next())
        ids.push_back(q.value(0).toLongLong());
    return ids;
}

// The navigator as picker over the position's bills of material; nullopt when cancelled.
std::optional<qint64> stuecklisteWaehlen(PositionEdit& edit) {
    const auto& waehlen = positionDienste().navigatorWaehlen;
    if (!da(waehlen, "Navigator"))
        return std::nullopt;
    const std::optional<NavigatorWahl> wahl = waehlen(9500, {9500, 0, -positionsId(edit)});
    // An id of 0 or below counts as cancelled as well, so callers get either a real header id or
    // nullopt.
    if (!wahl || wahl->id <= 0)
        return std::nullopt;
    return wahl->id;
}

// The position's own calculation article: its kind, or nullopt without one.
std::optional<int> eigeneKalkulation(PositionEdit& edit) {
    db::DataSession& s = edit.session();
    // The loop body returns on its first pass: the first buffered article that names this position
    // decides, and any further one is ignored.
    for (const qint64 id : puffer::mitWert(s, Art::kTable, Art::art_nadtid, positionsId(edit)))
        return int(puffer::wert(s, Art::kTable, id, Art::art_nfert).toInt());
    return std::nullopt;
}

// True as soon as one sub-position carries the internal mark. The ids are looked up by document
// and position number, the mark itself is read through the session.
bool interneUnterpositionen(PositionEdit& edit) {
    db::DataSession& s = edit.session();
    for (const qint64 id : unterpositionen(s.database(), belegId(edit), edit.position().value(n(P::adt_npos)).toString()))
        if (puffer::wert(s, P::kTable, id, P::adt_lintpos).toBool())
            return true;
    return false;
}

}  // namespace

// Works out the visibility and the enabled state of the commands separately: a flag ending in
// `Aktiv` greys a command that is still shown. It covers the form only; commands that must not run
// on a read-only position test `lreadonly` again themselves.
BefehlAnsicht befehlAnsicht(PositionEdit& edit) {
    BefehlAnsicht a;
    const int art = edit.belegArt;
    const bool angebotAuftrag = istEinAus(art, {9, 10, 11});
    a.drucken = edit.ansicht.drucken;
    a.einkauf = angebotAuftrag;
    a.quoten = art == 11;
    a.fertigungsstand = istEinAus(art, {11, 666});
    a.stuecklisten = angebotAuftrag;
    a.stuecklistenAktiv = !edit.lreadonly;
    a.material = art == 11;
    a.neuePositionAktiv = !edit.lreadonly;
    // Hidden for an offer or order only when both hold: the setting is "1" and an internal
    // sub-position exists. With "0" the sub-positions are not looked up at all, because `&&` stops
    // there.
    a.laserkalkulation = angebotAuftrag &&
                         !(frame::gettestsetting(QStringLiteral("Stückliste als Unterpos. eintragen")).trimmed() == u"1" &&
                           interneUnterpositionen(edit));
    const std::optional<int> kalk = eigeneKalkulation(edit);
    // Enabled without a calculation article, or with one of kind 3 or 5, the two kinds
    // `laserkalkulation` opens. A position calculated as kind 4 gets the command greyed.
    a.laserkalkulationAktiv = !kalk || *kalk == 3 || *kalk == 5;
    a.montagen = bool(positionDienste().montagezeiterfassen);
    return a;
}

// Builds the buffer `kDruckSatz` with exactly one row for the current position. Position and
// document values come from the cursors, so unsaved edits are printed; article, address and custom
// fields come from the database.
void druckSatzBilden(PositionEdit& edit) {
    using T = db::FieldType;
    db::DataSession& s = edit.session();
    db::Database& db = s.database();
    db::Cursor& pos = edit.position();
    db::Cursor& beleg = edit.beleg();
    const qint64 adtid = positionsId(edit);
    // Without a current document row every document field reads as an empty value, so the record
    // is still built, with blank texts and no dates from that side.
    const auto bv = [&](const char* f) { return beleg.eof() ? db::Value() : beleg.value(n(f)); };
    const auto pv = [&](const char* f) { return pos.value(n(f)); };

    // Master article and address as stored; fields of a missing one read as empty.
    QString programm;
    db::Decimal bestelllaenge;
    {
        // Looked up by `adt_nartid2`. Without a matching row `programm` stays empty; an order
        // length that cannot be parsed becomes 0.
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", Art::art_cprogramm, Art::art_nbhoch, Art::kTable,
                                          Art::art_nid),
                              {pv(P::adt_nartid2).toInt()});
        if (q.next()) {
            programm = q.value(0).toString().trimmed();
            bestelllaenge = db::Decimal::parse(q.value(1).toString()).value_or(db::Decimal(0));
        }
    }
    const QString kunde =
        db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", F::adresse::adr_cmatch, F::adresse::kTable, F::adresse::adr_nid),
                  {bv(A::auf_nadrid).toInt()})
            .toString()
            .trimmed();

    // The last valid date wins: `adt_dldate2` over `adt_dldate` over the document's date. If only
    // `adt_dldate` is filled on the position, that one is printed.
    QDate liefertermin = bv(A::auf_dldate).toDate();
    if (pv(P::adt_dldate).toDate().isValid())
        liefertermin = pv(P::adt_dldate).toDate();
    if (pv(P::adt_dldate2).toDate().isValid())
        liefertermin = pv(P::adt_dldate2).toDate();
    // The position's own text replaces the document's only when it is not blank, so a field
    // holding just spaces does not wipe out the document's.
    QString kommission = bv(A::auf_ckonr).toString().trimmed();
    if (!pv(P::adt_ckonr).toString().trimmed().isEmpty())
        kommission = pv(P::adt_ckonr).toString().trimmed();

    // The character widths here are repeated as cut lengths where the row is filled below. Change
    // both together, or texts are cut too early or exceed their column. The names are the keys
    // used for filling as well.
    std::vector<db::FieldMeta> felder = {
        {QStringLiteral("interne_id"), T::Integer},          {QStringLiteral("auswahl"), T::Logical},
        {QStringLiteral("auftragnr"), T::Character, 10},     {QStringLiteral("pos"), T::Character, 10},
        {QStringLiteral("kunde"), T::Character, 80},         {QStringLiteral("artikelnr"), T::Character, 20},
        {QStringLiteral("zeichnung"), T::Character, 50},     {QStringLiteral("liefertermin"), T::Date},
        {QStringLiteral("beschichtung"), T::Character, 80},  {QStringLiteral("werkstoff"), T::Character, 80},
        {QStringLiteral("postext"), T::Memo},                {QStringLiteral("eingangsdatum"), T::Date},
        {QStringLiteral("artikel"), T::Character, 80},       {QStringLiteral("kommission"), T::Character, 80},
        {QStringLiteral("menge"), T::Numeric, 10, 3},        {QStringLiteral("abmessungen"), T::Character, 100},
        {QStringLiteral("programm"), T::Character, 20},      {QStringLiteral("einzelgewicht"), T::Numeric, 10, 2},
        {QStringLiteral("gesamtgewicht"), T::Numeric, 10, 2}, {QStringLiteral("auftrag"), T::Character, 30},
        {QStringLiteral("lieferanschrift"), T::Memo},        {QStringLiteral("anschrift"), T::Memo},
        {QStringLiteral("maschinenbezeichnung_kunde"), T::Memo}, {QStringLiteral("hoch"), T::Numeric, 10, 2},
        {QStringLiteral("breit"), T::Numeric, 10, 2},        {QStringLiteral("stark"), T::Numeric, 10, 2},
        {QStringLiteral("bestelllänge"), T::Numeric, 10, 2}, {QStringLiteral("aussendu"), T::Numeric, 10, 2},
        {QStringLiteral("innendu"), T::Numeric, 10, 2},
    };
    // One text column per custom field of positions with an export name, in table order.
    struct Zusatz {
        QString name;
        qint64 feld = 0;
    };
    // Remembers which field id belongs to which added column, because the values can only be
    // written once the buffer with all its columns exists.
    std::vector<Zusatz> zusatz;
    {
        namespace Fe = F::felder;
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} IN (120, 121) AND row_deleted = ", Fe::fel_nid,
                                          Fe::fel_cname, Fe::kTable, Fe::fel_ntype) +
                              db.falseLiteral() + db::sqlText(u" ORDER BY {}", Fe::fel_nid));
        while (q.next()) {
            const QString name = q.value(1).toString().trimmed();
            if (name.isEmpty())
                continue;
            // Compared with the fixed columns and the custom ones added so far, ignoring case. A
            // custom field "Menge" is dropped because `menge` exists; of two fields with one name,
            // the lower id keeps the column.
            bool doppelt = false;
            for (const db::FieldMeta& f : felder)
                doppelt = doppelt || f.name.compare(name, Qt::CaseInsensitive) == 0;
            if (doppelt)
                continue;  // a second column of one name would hide the first
            zusatz.push_back({name, q.value(0).toLongLong()});
            // Stored in lower case, and filled below under the same lower-case name. The width of
            // 100 matches the cut there.
            felder.push_back({name.toLower(), T::Character, 100});
        }
    }
    const QString alias = n(kDruckSatz);
    // The custom columns can differ from one print to the next, so a buffer left from an earlier
    // run is closed and created anew with the current structure.
    if (s.cursor(alias))
        s.close(alias);
    db::Cursor& erg = s.createCursor(alias, felder);
    erg.append();
    const auto dez = [&](const char* f) { return pv(f).toDecimal(); };
    // Trims before cutting, so leading spaces do not use up the width: with width 3, "  ABCD"
    // gives "ABC".
    const auto text = [](const QString& t, int breite) { return t.trimmed().left(breite); };
    erg.setValue(QStringLiteral("interne_id"), adtid);
    erg.setValue(QStringLiteral("auswahl"), true);
    erg.setValue(QStringLiteral("auftragnr"), text(bv(A::auf_cfaufnr).toString(), 10));
    erg.setValue(QStringLiteral("pos"), text(pv(P::adt_npos).toString(), 10));
    erg.setValue(QStringLiteral("kunde"), text(kunde, 80));
    erg.setValue(QStringLiteral("artikelnr"), text(pv(P::adt_cartnr).toString(), 20));
    erg.setValue(QStringLiteral("zeichnung"), text(pv(P::adt_czgnr).toString(), 50));
    erg.setValue(QStringLiteral("liefertermin"), liefertermin);
    erg.setValue(QStringLiteral("beschichtung"), text(pv(P::adt_cbeschichtung).toString(), 80));
    erg.setValue(QStringLiteral("werkstoff"), text(pv(P::adt_cmaterial).toString(), 80));
    erg.setValue(QStringLiteral("postext"), db::Value::memo(pv(P::adt_mpos).toString()));
    erg.setValue(QStringLiteral("eingangsdatum"), bv(A::auf_deing).toDate());
    erg.setValue(QStringLiteral("artikel"), text(pv(P::adt_cprodukt).toString(), 80));
    erg.setValue(QStringLiteral("kommission"), text(kommission, 80));
    erg.setValue(QStringLiteral("menge"), db::Value::numeric(dez(P::adt_nmenge), 3));
    erg.setValue(QStringLiteral("abmessungen"),
                 text(articles::abmessungen2(dez(P::adt_nbreit), dez(P::adt_nhoch), dez(P::adt_ndick), dez(P::adt_ndu), dez(P::adt_ndu2)),
                      100));
    erg.setValue(QStringLiteral("programm"), text(programm, 20));
    erg.setValue(QStringLiteral("einzelgewicht"), db::Value::numeric(dez(P::adt_ngew), 2));
    // Multiplies the position's own values and not the columns just written with 3 and 2 decimals.
    // A product that cannot be formed is entered as 0, so the print goes on.
    const db::Decimal gesamt = db::Decimal::mul(dez(P::adt_nmenge), dez(P::adt_ngew)).value_or(db::Decimal(0));
    erg.setValue(QStringLiteral("gesamtgewicht"), db::Value::numeric(gesamt, 2));
    erg.setValue(QStringLiteral("auftrag"), text(bv(A::auf_cprojnr).toString(), 30));
    erg.setValue(QStringLiteral("lieferanschrift"), db::Value::memo(bv(A::auf_mans).toString()));
    erg.setValue(QStringLiteral("anschrift"), db::Value::memo(bv(A::auf_mrans).toString()));
    erg.setValue(QStringLiteral("maschinenbezeichnung_kunde"), db::Value::memo(pv(P::adt_mbezkunde).toString()));
    erg.setValue(QStringLiteral("hoch"), db::Value::numeric(dez(P::adt_nhoch), 2));
    erg.setValue(QStringLiteral("breit"), db::Value::numeric(dez(P::adt_nbreit), 2));
    erg.setValue(QStringLiteral("stark"), db::Value::numeric(dez(P::adt_ndick), 2));
    erg.setValue(QStringLiteral("bestelllänge"), db::Value::numeric(bestelllaenge, 2));
    erg.setValue(QStringLiteral("aussendu"), db::Value::numeric(dez(P::adt_ndu), 2));
    erg.setValue(QStringLiteral("innendu"), db::Value::numeric(dez(P::adt_ndu2), 2));
    for (const Zusatz& z : zusatz) {
        namespace K = F::kdfelder;
        // One query per custom column. A position without a row for the field gives an empty text,
        // so the column exists in every print whether or not it is filled.
        const QString wert = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND row_deleted = ", K::kdf_cvalue,
                                                   K::kTable, K::kdf_nadtid, K::kdf_nfelid) +
                                           db.falseLiteral(),
                                       {adtid, z.feld})
                                 .toString();
        erg.setValue(z.name.toLower(), text(wert, 100));
    }
    erg.first();
}

// Prints the position as it stands in the editor, without the full save the form commands make.
// The discountability check still comes first and can stop the print.
bool positionDrucken(PositionEdit& edit) {
    if (!rabattfaehig(edit))
        return false;
    zusatzspeichern(edit);
    const auto& ausdruck = positionDienste().ausdruck;
    if (!da(ausdruck, "ausdruck"))
        return false;
    const qint64 adtid = positionsId(edit);
    const qint64 aufid = belegId(edit);
    druckSatzBilden(edit);
    // The form number is 10000 plus the document kind, so an order of kind 11 prints with 10011.
    ausdruck(edit.session(), 10000 + edit.belegArt, QString(), adtid);
    // The print routine works on the same session, so position and document are put back on the
    // ids noted before it ran.
    edit.position().locateById(adtid);
    edit.beleg().locateById(aufid);
    return true;
}

// The order of the two conditions matters: a position that fails the discountability check is not
// saved. The ids are read after the save, which relies on `allesSpeichern` having put the position
// back as current row.
bool einkaufOeffnen(PositionEdit& edit) {
    if (!rabattfaehig(edit) || !allesSpeichern(edit))
        return false;
    return oeffnen("einkauf", {belegId(edit), positionsId(edit)});
}

bool quotenOeffnen(PositionEdit& edit) {
    if (!rabattfaehig(edit) || !allesSpeichern(edit))
        return false;
    return oeffnen("quotproz", {positionsId(edit)});
}

bool fertigungsstandOeffnen(PositionEdit& edit) {
    if (!rabattfaehig(edit) || !allesSpeichern(edit))
        return false;
    return oeffnen("fertigung", {positionsId(edit)});
}

// Opens a production bill of material, existing or new. The saved state stays saved even if the
// user then cancels the choice.
bool fertigungsstuecklisteOeffnen(PositionEdit& edit) {
    if (edit.lreadonly || !rabattfaehig(edit) || !allesSpeichern(edit))
        return false;
    qint64 kopf = 0;
    // With two headers present, answering Yes and choosing id 57 passes 57. Answering No leaves
    // `kopf` at 0, as when there is none, and the form opens without a given header. Cancelling
    // the picker opens nothing.
    if (const std::size_t anzahl = stuecklisten(edit).size(); anzahl > 0) {
        const QString frage = QStringLiteral("Es sind bereits ") + QString::number(anzahl) +
                              QStringLiteral(" Fertigungsstücklisten vorhanden, anzeigen?");
        if (frame::basemsgbox(frage, frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral(" ")) == frame::ResultYes) {
            const std::optional<qint64> wahl = stuecklisteWaehlen(edit);
            if (!wahl)
                return false;
            kopf = *wahl;
        }
    }
    return oeffnen("stueckliste2", {kopf, 0, 0, positionsId(edit)});
}

// Differs from the production variant in three ways: no discountability check, no question
// beforehand, and a single existing header is opened directly. The picker comes up only from two
// headers on.
bool auftragsstuecklisteOeffnen(PositionEdit& edit) {
    if (edit.lreadonly || !allesSpeichern(edit))
        return false;
    const std::vector<qint64> koepfe = stuecklisten(edit);
    qint64 kopf = 0;
    if (koepfe.size() > 1) {
        const std::optional<qint64> wahl = stuecklisteWaehlen(edit);
        if (!wahl)
            return false;
        kopf = *wahl;
    } else if (koepfe.size() == 1) {
        kopf = koepfe.front();
    }
    return oeffnen("stueckliste", {kopf, 0, 0, positionsId(edit)});
}

// Asks for nothing but a successful save; neither the read-only state nor discountability is
// tested here.
bool materialOeffnen(PositionEdit& edit) {
    if (!allesSpeichern(edit))
        return false;
    // The material capture stays open beside the editor.
    return oeffnen("materf", {belegId(edit), 0, positionsId(edit)}, false);
}

bool vorkalkulationOeffnen(PositionEdit& edit) {
    if (!rabattfaehig(edit))
        return false;
    db::Cursor& pos = edit.position();
    // Starts from the position itself; these two values stay in force when no usable source is
    // found below.
    qint64 position = positionsId(edit);
    qint64 beleg = belegId(edit);
    // The source offer position's pre-calculation, else the source order position's.
    for (const char* quelle : {P::adt_nadtid1, P::adt_nadtid2}) {
        const qint64 id = pos.value(n(quelle)).toInt();
        if (id == 0)
            continue;
        db::Database& db = edit.database();
        const QVariant auf = db.scalar(db::sqlText(u"SELECT d.{} FROM {} d JOIN {} a ON a.{} = d.{} WHERE d.{} = ? AND a.row_deleted = ",
                                                   P::adt_naufid, P::kTable, A::kTable, A::auf_nid, P::adt_naufid, P::adt_nid) +
                                           db.falseLiteral(),
                                       {id});
        // The join finds a row only if the source position's document exists and is not deleted.
        // With `adt_nadtid1` 0 and `adt_nadtid2` 812 in a live document 40, the form gets 40 and
        // 812, followed by the id of the position being edited.
        if (auf.isValid() && !auf.isNull()) {
            position = id;
            beleg = auf.toLongLong();
        }
        // Only the first link that is not 0 is tried. If its document is gone, the second link is
        // not looked at and the position's own ids are used.
        break;
    }
    // The edited position's id goes along as third argument, since `position` may now name the
    // source instead.
    const qint64 offen = positionsId(edit);
    if (!allesSpeichern(edit))
        return false;
    return oeffnen("kalkvorgang", {beleg, position, offen});
}

bool neuePosition(PositionEdit& edit) {
    if (edit.lreadonly || !rabattfaehig(edit))
        return false;
    // Taken before `positionOk`, so the new editor's document does not depend on where the cursor
    // stands afterwards.
    const qint64 aufid = belegId(edit);
    positionOk(edit);  // the new editor opens also when this one stays open
    return oeffnen("position", {0, aufid});
}

// Opens straight away, without a check or a save, so the form finds the position as last stored.
bool vorgaengeOeffnen(PositionEdit& edit) { return oeffnen("uauftrag2", {positionsId(edit), edit.belegArt}); }

bool lieferfristBearbeiten(PositionEdit& edit) {
    const auto& text = positionDienste().textBearbeiten;
    if (!da(text, "text"))
        return false;
    const qint64 adtid = positionsId(edit);
    // Called for its effect on the cursor: it makes this position's side record the current row,
    // which is the one the text routine is then given to edit. The returned cursor is not needed.
    seitensatz(edit.session(), QString::fromLatin1(PositionEdit::kZusatz), adtid);
    text(edit.session(), QString::fromLatin1(PositionEdit::kZusatz), QString::fromUtf8(F::adtzusatz::adz_cliefer));
    edit.position().locateById(adtid);
    return true;
}

// The change mark is set before the calculation starts and is not taken back here if that returns
// false. Kind 5 is used when the setting is "1"; a missing setting reads as "0" and gives kind 3.
bool laserkalkulation(PositionEdit& edit) {
    edit.lkalkchanged = true;
    const bool neu = frame::getglobsetting(QStringLiteral("laserteile_neu"), QStringLiteral("0")).trimmed() == u"1";
    return kalkulation(edit, neu ? 5 : 3);
}

// The linked routine is tested first, so that nothing is checked or saved for a command that
// cannot run.
bool montagenErfassen(PositionEdit& edit) {
    const auto& montage = positionDienste().montagezeiterfassen;
    if (!da(montage, "montagezeiterfassen") || !rabattfaehig(edit) || !allesSpeichern(edit))
        return false;
    montage(positionsId(edit));
    return true;
}

// Only the presence of the routine is tested here; its own result decides what the caller gets, so
// false can also mean that its check or save failed.
bool konstruieren(PositionEdit& edit, int art) {
    // The link runs the discountability check and the save itself.
    const auto& konstruktion = positionDienste().konstruktion;
    if (!da(konstruktion, "Konstruktionsprogramm"))
        return false;
    return konstruktion(edit, art);
}

}  // namespace mivo::sales
