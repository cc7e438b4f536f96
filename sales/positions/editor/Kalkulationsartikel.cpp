/*
 * Creates, refreshes, deletes and resets the calculation article bound to a position, meaning an
 * article whose art_nadtid holds the position id. A calculation is made through the article form
 * or by a silent copy, and its values are then entered into the position row. A reset deletes the
 * old calculation, takes the master article over again and moves the new values onto the
 * sub-positions that were kept. Nearly everything happens in the editor's buffers; the silent copy
 * is committed at once, so a cancel step is registered to take it back.
 */
#include "sales/positions/editor/Kalkulationsartikel.h"

#include "articles/ArtikelKopie.h"
#include "articles/KalkDienste.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "sales/positions/Neukalk.h"
#include "sales/positions/PositionsSatz.h"
#include "sales/positions/Rabattfaehigkeit.h"
#include "sales/positions/editor/ArtikelUebernahme.h"
#include "sales/positions/editor/LoeschPruefung.h"
#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/editor/PositionSpeichern.h"
#include "sales/positions/editor/Puffer.h"
#include "schema/Fields.h"

#include <algorithm>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::artikel;
namespace P = F::auftragdetail;
namespace Z = F::adtzusatz;

namespace {

constexpr int kGeschaetzteZeiten = 99;

QString n(const char* f) { return QString::fromUtf8(f); }
// Only these kinds have their laser row looked up for the position's third article id.
bool laserArt(qint64 art) { return art == 3 || art == 5; }

// Reads by id through the session, so the wanted position need not be the current row.
db::Value posWert(PositionEdit& edit, qint64 adtid, const char* feld) {
    return puffer::wert(edit.session(), P::kTable, adtid, feld);
}

// The articles bound to the position, all kinds or only those (not) of kind 99.
enum class Arten { Alle, Kalkulation, Schaetzung };
// The test compares two booleans. Asked for Kalkulation, an article of kind 99 gives false against
// true and is dropped, while one of kind 4 gives false against false and is kept. Callers that
// need a single article take the first of the list.
std::vector<qint64> gebundeneArtikel(PositionEdit& edit, qint64 adtid, Arten arten) {
    std::vector<qint64> out;
    for (const qint64 id : puffer::mitWert(edit.session(), A::kTable, A::art_nadtid, adtid)) {
        const bool schaetzung = puffer::wert(edit.session(), A::kTable, id, A::art_nfert).toInt() == kGeschaetzteZeiten;
        if (arten == Arten::Alle || (arten == Arten::Schaetzung) == schaetzung)
            out.push_back(id);
    }
    return out;
}

// The articles with their laser data, bill-of-material lines and set times, in the buffers.
void artikelLoeschen(PositionEdit& edit, const std::vector<qint64>& artikel) {
    db::DataSession& s = edit.session();
    // The dependent rows are found through the article id and go before the articles themselves.
    for (const qint64 a : artikel) {
        puffer::loeschen(s, F::masartikel::kTable, puffer::mitWert(s, F::masartikel::kTable, F::masartikel::mar_nid, a));
        puffer::loeschen(s, F::stueckliste::kTable, puffer::mitWert(s, F::stueckliste::kTable, F::stueckliste::stu_nartid, a));
        puffer::loeschen(s, F::sollzeit::kTable, puffer::mitWert(s, F::sollzeit::kTable, F::sollzeit::sol_nartid, a));
    }
    puffer::loeschen(s, A::kTable, artikel);
}

}  // namespace

// A cancel takes back the calculation article the silent copy committed, with every row the copy
// made for it, unless the position was saved with it meanwhile.
void kopieZuruecknehmen(db::Database& db, qint64 kopie, qint64 adtid) {
    // Works in a session of its own, so it judges by the stored rows and not by the buffers of the
    // editor being cancelled.
    db::DataSession s(db);
    const std::vector<qint64> gebunden = puffer::mitWert(s, A::kTable, A::art_nadtid, adtid);
    // Nothing is deleted unless the copy is still bound to this position and the position does not
    // name it as its calculation article. A saved position names it in adt_nartid and so keeps it.
    if (std::find(gebunden.begin(), gebunden.end(), kopie) == gebunden.end() ||
        puffer::wert(s, P::kTable, adtid, P::adt_nartid).toInt() == kopie)
        return;
    // Each pair is a table and the column holding the article id; a further table filled by the
    // copy needs its entry here.
    const std::pair<const char*, const char*> zeilen[] = {
        {F::masartikel::kTable, F::masartikel::mar_nid},     {F::stueckliste::kTable, F::stueckliste::stu_nartid},
        {F::sollzeit::kTable, F::sollzeit::sol_nartid},      {F::artschneid::kTable, F::artschneid::asc_nartid},
        {F::merkmale::kTable, F::merkmale::mer_nartid},      {F::postexte::kTable, F::postexte::pot_nartid},
        {F::kalkpara::kTable, F::kalkpara::kal_nartid}};
    for (const auto& [table, feld] : zeilen)
        puffer::loeschen(s, table, puffer::mitWert(s, table, feld, kopie));
    puffer::loeschen(s, A::kTable, {kopie});
    if (const db::CommitResult r = s.commitAll(); !r.ok)
        frame::basemsgbox(r.error, frame::IconExclamation, QStringLiteral("mivo"));
}

namespace {

std::vector<qint64> seitensaetze(PositionEdit& edit, qint64 adtid) {
    return puffer::mitWert(edit.session(), Z::kTable, Z::adz_nadtid, adtid);
}

// The bill-of-material line a sub-position came from, read from its first side record. 0 means no
// side record or no line, and such a row cannot be matched to a new calculation.
qint64 stueckzeile(PositionEdit& edit, qint64 adtid) {
    const std::vector<qint64> z = seitensaetze(edit, adtid);
    return z.empty() ? 0 : puffer::wert(edit.session(), Z::kTable, z.front(), Z::adz_nstuid).toInt();
}

// A sub-position with its side records and the articles bound to it, after the booking checks.
// False when the user keeps it.
bool unterpositionLoeschen(PositionEdit& edit, qint64 adtid) {
    // The confirmation comes before the first deletion, so a refusal leaves the position with all
    // its data.
    const QString nummer = posWert(edit, adtid, P::adt_npos).toString();
    if (!loeschenBestaetigt(edit.database(), adtid, nummer))
        return false;
    puffer::loeschen(edit.session(), Z::kTable, seitensaetze(edit, adtid));
    artikelLoeschen(edit, gebundeneArtikel(edit, adtid, Arten::Alle));
    puffer::loeschen(edit.session(), P::kTable, {adtid});
    return true;
}

// Live positions of the document below `nummer` by the prefix rule, buffers included, in number order.
std::vector<qint64> unterpositionenImPuffer(PositionEdit& edit, qint64 aufid, const QString& nummer) {
    // The sort compares the trimmed number texts, and equal numbers are ordered by id.
    std::vector<std::pair<QString, qint64>> gefunden;
    for (const qint64 id : puffer::mitWert(edit.session(), P::kTable, P::adt_naufid, aufid)) {
        const QString nr = posWert(edit, id, P::adt_npos).toString();
        if (istUnterposition(nummer, nr))
            gefunden.emplace_back(nr.trimmed(), id);
    }
    std::sort(gefunden.begin(), gefunden.end());
    std::vector<qint64> out;
    for (const auto& [nr, id] : gefunden)
        out.push_back(id);
    return out;
}

// Goes back to a row after calls that may have moved the shared cursor. If the id is not among the
// rows, the cursor stays where it is.
void positionFinden(PositionEdit& edit, qint64 adtid) {
    db::Cursor& pos = edit.position();
    const int key = pos.fieldIndex(n(P::adt_nid));
    for (int r = 0; r < pos.rowCount(); ++r)
        if (pos.value(r, key).toInt() == adtid) {
            pos.go(r);
            return;
        }
}

void hinweis(const QString& text) { frame::basemsgbox(text, frame::IconInformation, QStringLiteral("mivo"), 2); }

// The current folder key for the time of the article form.
class OrdnerScope {
public:
    // Saves the global key and replaces it only when a folder is given. The destructor restores it
    // even if the form throws.
    explicit OrdnerScope(const QString& key) : alt_(frame::appContext().nav.akt_ckey) {
        if (!key.isEmpty())
            frame::appContext().nav.akt_ckey = key;
    }
    ~OrdnerScope() { frame::appContext().nav.akt_ckey = alt_; }
    OrdnerScope(const OrdnerScope&) = delete;
    OrdnerScope& operator=(const OrdnerScope&) = delete;

private:
    QString alt_;
};

}  // namespace

// The discountability check of the position with its side record, as a calculation needs it.
bool rabattfaehig(PositionEdit& edit, db::Cursor& pos, qint64 adtid) {
    db::Cursor& zus = seitensatz(edit.session(), QString::fromLatin1(PositionEdit::kZusatz), adtid);
    return rabattfaehigkeitpruefen(edit.database(), pos.value(n(P::adt_naufid)).toInt(), adtid,
                                   pos.value(n(P::adt_npos)).toString(), zus.value(n(Z::adz_lkeinrabatt)).toBool());
}

// Estimated times do not count as a calculation, and a position without an id has none.
bool hatKalkulation(PositionEdit& edit, qint64 adtid) {
    return adtid != 0 && !gebundeneArtikel(edit, adtid, Arten::Kalkulation).empty();
}

// Returns false when a check, the saving, the folder choice or the copy stops it. True does not
// prove that a calculation exists: the early exit without ids, a silent call without a master
// article and a cancelled form return it too.
bool kalkulation(PositionEdit& edit, int nfert, bool lnoshow) {
    db::Cursor& pos = edit.position();
    const qint64 adtid = pos.value(n(P::adt_nid)).toInt();
    // An opening with an article id takes it over before the editor has its position id.
    if (edit.nadtid == 0 || adtid == 0)
        return true;
    // 0 stands for kind 4 here; an existing calculation replaces the kind further down with its
    // own.
    int art = nfert == 0 ? 4 : nfert;
    const PositionDienste& dienste = positionDienste();
    try {
        if (!lnoshow) {
            // The services are asked for before anything is saved or deleted, so a missing one
            // leaves the position as it was. The folder choice is required for kind 5 only, and a
            // silent call needs neither.
            articles::dienst(dienste.kalkulationsformular, "Artikelformular");
            if (art == 5)
                articles::dienst(dienste.laserteilOrdner, "Ordnerauswahl");
        }
    } catch (const articles::DienstFehlt& f) {
        frame::basemsgbox(f.text(), frame::IconExclamation, QStringLiteral("mivo"));
        return false;
    }
    if (!rabattfaehig(edit, pos, adtid))
        return false;
    // The article form reads committed data; the silent copy reads the editor's buffer itself.
    if (!lnoshow && edit.session().hasPendingChanges() && !positionSpeichern(edit))
        return false;
    // The check and the saving may have moved the cursor; the reads from pos below depend on this
    // row.
    positionFinden(edit, adtid);

    if (const std::vector<qint64> schaetzung = gebundeneArtikel(edit, adtid, Arten::Schaetzung); !schaetzung.empty()) {
        artikelLoeschen(edit, schaetzung);
        hinweis(QStringLiteral("geschätzte Zeiten werden gelöscht"));
    }
    const std::vector<qint64> vorhanden = gebundeneArtikel(edit, adtid, Arten::Kalkulation);
    const qint64 bestehend = vorhanden.empty() ? 0 : vorhanden.front();
    // The master article serves as template only while no calculation exists. With nfert 0 and
    // master article 50, a new one gets kind 4 and template 50. If article 812 of kind 3 is
    // already bound, the template is 0 and the kind becomes 3, whatever was passed.
    const qint64 vorlage = bestehend != 0 ? 0 : pos.value(n(P::adt_nartid2)).toInt();
    if (bestehend != 0)
        art = int(puffer::wert(edit.session(), A::kTable, bestehend, A::art_nfert).toInt());
    const qint64 kunde = edit.beleg().value(n(F::auftrag::auf_nadrid)).toInt();

    bool preisUebernehmen = false;
    if (lnoshow) {
        // A silent call on an existing calculation makes no second copy; it only enters that
        // article's values again, price included.
        if (bestehend == 0) {
            if (vorlage == 0)
                return true;
            articles::KopieAufruf a;
            a.ncopy = vorlage;
            a.nsubtype = art;
            a.nadrid = kunde;
            a.nadtid = adtid;
            const qint64 kopie = articles::copy_artikel(edit.session(), a);
            if (kopie == 0)
                return false;  // told by the copy; nothing of it was written
            // The ids are captured by value because the step runs later, when the cursor may stand
            // elsewhere.
            edit.beimAbbrechen.push_back([&db = edit.database(), kopie, adtid] { kopieZuruecknehmen(db, kopie, adtid); });
            positionFinden(edit, adtid);
        }
        preisUebernehmen = true;
    } else {
        KalkFormAufruf aufruf;
        // Only a new article of kind 5 needs a folder; an existing one opens without the question.
        // No choice or an empty one ends the call before the form.
        if (art == 5 && bestehend == 0) {
            const std::optional<QString> ordner = dienste.laserteilOrdner(edit);
            if (!ordner || ordner->isEmpty())
                return false;
            aufruf.ordner = *ordner;
        }
        aufruf.artikel = bestehend;
        aufruf.art = art;
        aufruf.kunde = kunde;
        aufruf.adtid = adtid;
        aufruf.vorlage = vorlage;
        aufruf.gemeinkosten = puffer::wert(edit.session(), F::adresse::kTable, kunde, F::adresse::adr_ngkz).toDecimal();
        KalkFormErgebnis ergebnis;
        {
            // The block limits the folder change to the form call, so everything after it sees the
            // previous key again.
            OrdnerScope scope(aufruf.ordner);
            ergebnis = dienste.kalkulationsformular(edit, aufruf);
        }
        positionFinden(edit, adtid);
        // Cancelling the form is not a failure, but no values are entered into the position.
        if (ergebnis.abgebrochen)
            return true;
        preisUebernehmen = ergebnis.preisGeaendert;
    }

    // Read again because the form or the copy may have created the article since the first look.
    // An empty list leaves the position's values unchanged.
    const std::vector<qint64> jetzt = gebundeneArtikel(edit, adtid, Arten::Kalkulation);
    if (!jetzt.empty())
        kalkulationsartikelEintragen(edit.session(), pos, kalkulationswerte(edit.session(), jetzt.front()), preisUebernehmen,
                                     frame::gettestsetting(QStringLiteral("neuste_revision_hostrup")).trimmed() == u"1");
    return true;
}

// The laser part stays unset for other kinds or without a laser row. That differs from a stored 0,
// which is written to the position like any other id.
Kalkulationswerte kalkulationswerte(db::DataSession& s, qint64 kalk) {
    Kalkulationswerte k;
    k.id = kalk;
    k.vk = puffer::wert(s, A::kTable, kalk, A::art_nvk).toDecimal();
    k.material = puffer::wert(s, A::kTable, kalk, A::art_nmat).toDecimal();
    if (laserArt(puffer::wert(s, A::kTable, kalk, A::art_nfert).toInt()))
        if (const std::vector<qint64> laser = puffer::mitWert(s, F::masartikel::kTable, F::masartikel::mar_nid, kalk); !laser.empty())
            k.laserteil = puffer::wert(s, F::masartikel::kTable, laser.front(), F::masartikel::mar_nartid).toInt();
    return k;
}

void kalkulationsartikelEintragen(db::DataSession& s, db::Cursor& pos, const Kalkulationswerte& k, bool preisUebernehmen,
                                  bool ohneRevision) {
    // The article id is entered before neukalk runs on this row.
    pos.setValue(n(P::adt_nartid), k.id);
    pos.setValue(n(P::adt_ncpyid), qint64(0));
    NeukalkOptionen o;
    o.lnopreis = true;
    o.nurErgaenzend = true;
    o.ohneRevision = ohneRevision;
    neukalk(s, pos, pos.position(), o);
    // The price needs all three conditions. An article price of 120 goes into adt_nvko when a
    // take-over is wanted and the position has no fixed price; a price of 0 never replaces the
    // present one. The material cost below is written in every case.
    if (preisUebernehmen && k.vk != db::Decimal(0) && !pos.value(n(P::adt_lfixpreis)).toBool())
        pos.setValue(n(P::adt_nvko), k.vk);
    pos.setValue(n(P::adt_nek), k.material);
    if (k.laserteil)
        pos.setValue(n(P::adt_nartid3), *k.laserteil);
}

// Deletes the calculation of any position of the document and reports what happened to its
// sub-positions, so that a reset can match the kept ones. A position id of 0 gives an empty
// result.
KalkLoeschung kalkloeschen(PositionEdit& edit, qint64 nadtid, bool lDel, UnterposModus modus) {
    KalkLoeschung out;
    if (nadtid == 0)
        return out;
    db::DataSession& s = edit.session();
    db::Cursor& pos = edit.position();
    // Remembered because the lookups and deletions move the cursor; a negative value means there
    // is no row to return to.
    const int vorher = pos.position();
    const qint64 aufid = posWert(edit, nadtid, P::adt_naufid).toInt();
    const QString nummer = posWert(edit, nadtid, P::adt_npos).toString();
    const qint64 stamm = posWert(edit, nadtid, P::adt_nartid2).toInt();
    // Sub-positions belong to the calculation if the master article is marked art_lstk or the
    // document is marked auf_lprod; one of the two is enough.
    const bool alsUnterpositionen = (stamm != 0 && puffer::wert(s, A::kTable, stamm, A::art_lstk).toBool()) ||
                                    puffer::wert(s, F::auftrag::kTable, aufid, F::auftrag::auf_lprod).toBool();
    // The setting can spare the sub-positions only when lDel is false. An empty position number
    // offers nothing to search by.
    if (alsUnterpositionen &&
        (lDel || frame::gettestsetting(QStringLiteral("kalkLoeschUnterpos")).trimmed() != u"1") &&
        !nummer.trimmed().isEmpty()) {
        for (const qint64 id : unterpositionenImPuffer(edit, aufid, nummer)) {
            const KalkUnterposition u{id, stueckzeile(edit, id)};
            // In this mode a row with a bill-of-material line is kept without asking. Other rows
            // go through the deletion check, and those the user refuses to delete are also
            // reported as kept.
            if (modus == UnterposModus::ZeilenBehalten && u.stuid != 0) {
                // Updated in place by the new calculation; its own calculation goes now.
                artikelLoeschen(edit, gebundeneArtikel(edit, id, Arten::Alle));
                out.behalten.push_back(u);
            } else if (unterpositionLoeschen(edit, id)) {
                out.geloescht.push_back(u);
            } else {
                out.behalten.push_back(u);
            }
        }
    }
    // The position itself gone meanwhile: its calculation data stay.
    if (puffer::mitWert(s, P::kTable, P::adt_nid, nadtid).empty()) {
        if (vorher >= 0)
            pos.go(vorher);
        return out;
    }
    artikelLoeschen(edit, gebundeneArtikel(edit, nadtid, Arten::Alle));

    std::vector<qint64> intern;
    // These rows are found through their reference to the position and not through their number,
    // so they are a separate group from the sub-positions above. One yes covers the question for
    // all of them, yet each still passes its own booking check.
    for (const qint64 id : puffer::mitWert(s, P::kTable, P::adt_nadtid, nadtid))
        if (id != nadtid && posWert(edit, id, P::adt_lintpos).toBool())
            intern.push_back(id);
    if (!intern.empty() && frame::basemsgbox(QStringLiteral("Untergeordnete Positionen löschen?"),
                                             frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("mivo")) == frame::ResultYes)
        for (const qint64 id : intern)
            unterpositionLoeschen(edit, id);
    if (vorher >= 0)
        pos.go(vorher);
    return out;
}

namespace {

// The new sub-position's values onto the kept one of the same bill-of-material line: the kept
// row keeps its id (and with it every booking and link), the new row goes.
void anStelleUebernehmen(PositionEdit& edit, qint64 alt, qint64 neu) {
    db::DataSession& s = edit.session();
    const auto kopieren = [&](const char* table, qint64 von, qint64 nach, std::initializer_list<const char*> behalten) {
        db::Cursor& quelle = puffer::zeile(s, table, von);
        // The row numbers are stored because both rows can lie in the same cursor, where finding
        // the second moves it away from the first. All reads and writes below therefore name their
        // row.
        const int qr = quelle.position();
        db::Cursor& ziel = puffer::zeile(s, table, nach);
        const int zr = ziel.position();
        const QString key = ziel.table()->keyField;
        for (int f = 0; f < ziel.fieldCount(); ++f) {
            const QString name = ziel.fields()[std::size_t(f)].name;
            // The key and the listed fields keep the old row's values; everything else follows the
            // new row.
            if (name == key || std::any_of(behalten.begin(), behalten.end(), [&](const char* b) { return name == n(b); }))
                continue;
            const int qf = quelle.fieldIndex(name);
            // Equal values are not written, so unchanged fields are not touched.
            if (qf >= 0 && ziel.value(zr, f) != quelle.value(qr, qf))
                ziel.setValue(zr, f, quelle.value(qr, qf));
        }
    };
    // The two fields listed here stay as they were on the kept position.
    kopieren(P::kTable, neu, alt, {P::adt_derst, P::adt_nerstuser});
    const std::vector<qint64> zalt = seitensaetze(edit, alt);
    const std::vector<qint64> zneu = seitensaetze(edit, neu);
    // adz_nadtid is excluded because the copied value would tie the kept side record to the
    // position deleted below.
    if (!zalt.empty() && !zneu.empty())
        kopieren(Z::kTable, zneu.front(), zalt.front(), {Z::adz_nadtid});
    puffer::loeschen(s, Z::kTable, zneu);
    // The new row's articles are bound to the kept one before the new row goes; otherwise they
    // would refer to a deleted position.
    for (const qint64 a : gebundeneArtikel(edit, neu, Arten::Alle))
        puffer::zeile(s, A::kTable, a).setValue(n(A::art_nadtid), alt);
    puffer::loeschen(s, P::kTable, {neu});
}

}  // namespace

// Without a master article this only removes the calculation. Returns false, with nothing deleted,
// when there is no position id or the discountability check fails.
bool kalkulationZuruecksetzen(PositionEdit& edit) {
    db::Cursor& pos = edit.position();
    const qint64 adtid = pos.value(n(P::adt_nid)).toInt();
    if (adtid == 0)
        return false;
    const qint64 aufid = pos.value(n(P::adt_naufid)).toInt();
    if (!rabattfaehig(edit, pos, adtid))
        return false;
    positionFinden(edit, adtid);
    // Read before the deletion, since the take-over below and edit.nartikel both depend on it.
    const qint64 stamm = pos.value(n(P::adt_nartid2)).toInt();
    const KalkLoeschung loeschung = kalkloeschen(edit, adtid, true, UnterposModus::ZeilenBehalten);
    if (stamm != 0) {
        UebernahmeOptionen o;
        // The take-over leaves the old sub-positions in place, so old and new rows exist side by
        // side until they are matched below.
        o.unterpositionenBehalten = true;
        artNeu(edit, stamm, pos.value(n(P::adt_nmenge)).toDecimal(), o);
        positionFinden(edit, adtid);
        edit.nartikel = stamm;
        std::vector<KalkUnterposition> offen;
        for (const KalkUnterposition& u : loeschung.behalten)
            if (u.stuid != 0)
                offen.push_back(u);
        // Holds every kept id, including those without a line, so that the loop can tell new rows
        // from old ones.
        std::vector<qint64> bisher;
        for (const KalkUnterposition& u : loeschung.behalten)
            bisher.push_back(u.adtid);
        for (const qint64 neu : unterpositionenImPuffer(edit, aufid, pos.value(n(P::adt_npos)).toString())) {
            if (std::find(bisher.begin(), bisher.end(), neu) != bisher.end())
                continue;
            const qint64 zeile = stueckzeile(edit, neu);
            const auto alt = std::find_if(offen.begin(), offen.end(), [&](const KalkUnterposition& u) { return u.stuid == zeile; });
            if (zeile == 0 || alt == offen.end())
                continue;
            anStelleUebernehmen(edit, alt->adtid, neu);
            // Each kept row is used once; a second new row of the same line has to find another
            // partner or stays.
            offen.erase(alt);
        }
        // Kept rows whose line the new calculation no longer has go as any deleted sub-position.
        for (const KalkUnterposition& u : offen)
            unterpositionLoeschen(edit, u.adtid);
    }
    // The deletions above may have moved the cursor, so the editor is left on the position it was
    // called for.
    positionFinden(edit, adtid);
    edit.nartikel = stamm;
    return true;
}

}  // namespace mivo::sales
