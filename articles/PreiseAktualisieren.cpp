/*
 * Computes a supplier row's net unit price from list price, surcharges and percentages, and passes
 * it on to the article when the settings allow. The current and the previous price share one
 * formula and differ in the fields they feed into it. The single-row update works on cursors the
 * caller has opened; the currency run opens its own session, calls that update for its rows
 * without saving, and commits once at the end. Arithmetic overflow and a cursor that is not open
 * are exceptions, which only the currency run turns into an error text.
 */
#include "articles/PreiseAktualisieren.h"

#include "articles/KalkDaten.h"
#include "articles/Rechnen.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/SaveRoutine.h"
#include "frame/data/StandardHooks.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHash>

namespace mivo::articles {

namespace F = mivo::fields;
namespace arl = mivo::fields::artlief;
namespace art = mivo::fields::artikel;
using db::Decimal;
using namespace rechnen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Throws for a cursor that is not open, so the routines below can work with references and need no
// null checks.
db::Cursor& offen(db::DataSession& session, const char* alias) {
    db::Cursor* c = session.cursor(n(alias));
    if (!c)
        throw db::DbError(db::DbErrorKind::Other,
                          QStringLiteral("Die Tabelle %1 ist für die Preisberechnung nicht geöffnet.").arg(n(alias)));
    return *c;
}

// The row with the key, the current one first (loops over a cursor stay where they are).
bool aufZeile(db::Cursor& c, qint64 id) {
    if (id == 0)
        return false;
    if (!c.eof() && !c.bof() && !c.isDeleted() && c.id() == id)
        return true;
    return c.locateById(id);
}

Decimal dez(const db::Cursor& c, const char* field) { return c.value(n(field)).toDecimal(); }

// Weight factor of the article's price unit: kinds 1, 2 and 4 its weight (two decimals), every
// other kind and a missing unit 1.
Decimal gewichtsfaktor(db::DataSession& session, const db::Cursor& artikel) {
    // The search moves the unit cursor to the row whose kind is read next, and it is not moved
    // back afterwards.
    db::Cursor& einheiten = offen(session, "mengeneinheit");
    const qint64 id = artikel.value(n(art::art_neinid)).toInt();
    const bool found = einheiten.locate([&](const db::Cursor& c) {
        return c.value(n(F::mengeneinheit::ein_nid)).toInt() == id;
    });
    const int typ = found ? int(einheiten.value(n(F::mengeneinheit::ein_ntyp)).toInt()) : 0;
    if (typ == TypLaenge || typ == TypFlaeche || typ == TypStueck)
        return runden(dez(artikel, art::art_ngew), 2);
    return Decimal(1);
}

struct Komponenten {
    Decimal listenpreis;  // euro per price unit
    Decimal vpe;          // price unit, not 0
    Decimal lz, sz;       // alloy surcharge per kg, scrap surcharge per tonne
    Decimal rab, tz;      // discount and inflation surcharge in percent
};

// Net price of one article unit before the euro surcharges. The surcharges per unit are added
// to the list price per unit, so a price unit above 1 does not thin them out.
Decimal netto(const Komponenten& k, const Decimal& q) {
    // With q 2.5, lz 1.20, sz 80, list price 100 and price unit 10 the basis is 0.2 + 3 + 10 =
    // 13.2. A discount of 10 percent leaves 11.88, and an inflation surcharge of 5 percent makes
    // 12.474. Both percentages therefore also act on the alloy and scrap surcharges.
    const Decimal lz = runden(mul(q, k.lz), 2);
    const Decimal sz = runden(div(mul(q, k.sz), Decimal(1000)), 3);
    const Decimal hundert(100);
    const Decimal basis = runden(add(add(sz, lz), div(k.listenpreis, k.vpe)), 6);
    return runden(div(mul(div(mul(basis, sub(hundert, k.rab)), hundert), add(hundert, k.tz)), hundert), 6);
}

// arl_nvpe, 0 replaced by 1.
Decimal preiseinheit(db::Cursor& artlief) {
    Decimal vpe = dez(artlief, arl::arl_nvpe);
    // netto divides by this value. The 1 is stored in the row as well, so a mere price calculation
    // can change arl_nvpe.
    if (vpe.isZero()) {
        vpe = Decimal(1);
        artlief.setValue(n(arl::arl_nvpe), db::Value(vpe));
    }
    return vpe;
}

// A missing date becomes the first day of year 1. An undated supplier row thus loses against a
// dated article, while two undated ones tie, and a tie lets the row write the article.
QDate tag(const db::Value& v) {
    const QDate d = v.toDate();
    return d.isValid() ? d : QDate(1, 1, 1);
}

}  // namespace

PreisEinstellungen PreisEinstellungen::lesen() {
    PreisEinstellungen e;
    e.zuschlagAddieren = frame::getglobsetting(QStringLiteral("zuschlag_addieren"), QStringLiteral("0")).trimmed() == u"1";
    e.ekpreisAuto = frame::getglobsetting(QStringLiteral("ekpreis_auto"), QStringLiteral("0")).trimmed() == u"1";
    return e;
}

bool preise_aktualisieren(db::DataSession& session, qint64 arl_nid, bool lsave, QString& cmsg,
                          const PreisEinstellungen& einstellungen, Decimal* npreis) {
    // 1.-3. The row and its article; nothing is changed before both are found.
    db::Cursor& artlief = offen(session, "artlief");
    db::Cursor& artikel = offen(session, "artikel");
    if (!aufZeile(artlief, arl_nid))
        return false;
    const qint64 artikelId = artlief.value(n(arl::arl_nartid)).toInt();
    // Read before any field is written; the same value later decides whether the article takes the
    // price and becomes its price date.
    const db::Value zeilenDatum = artlief.value(n(arl::arl_dpreis));
    if (!aufZeile(artikel, artikelId))
        return false;

    // 4.-5. Weight factor.
    const Decimal q = gewichtsfaktor(session, artikel);

    // 6. A foreign list price is converted into euro.
    if (const qint64 waeId = artlief.value(n(arl::arl_nwaeid)).toInt(); waeId > 0) {
        db::Cursor& waehrung = offen(session, "waehrung");
        if (aufZeile(waehrung, waeId)) {
            // The factor is foreign currency per euro: 110 at a factor of 1.1 gives 100. With
            // factor 0, or without a currency row, the stored euro list price stands.
            const Decimal faktor = dez(waehrung, F::waehrung::wae_nfaktor);
            if (!faktor.isZero())
                artlief.setValue(n(arl::arl_npreis2), db::Value(div(dez(artlief, arl::arl_npreisw), faktor)));
        }
    }

    // 7.-10. Net price per article unit.
    Komponenten k;
    // Must follow the conversion above, which may just have rewritten the euro list price.
    k.listenpreis = dez(artlief, arl::arl_npreis2);
    k.vpe = preiseinheit(artlief);
    k.lz = dez(artlief, arl::arl_nlz);
    k.sz = dez(artlief, arl::arl_nsz);
    k.rab = dez(artlief, arl::arl_nrab);
    k.tz = dez(artlief, arl::arl_ntz);
    // The two euro surcharges are added after netto, so discount and inflation surcharge do not
    // touch them. They are spread over the price unit: 5 + 3 at a price unit of 10 adds 0.8.
    Decimal u = netto(k, q);
    if (einstellungen.zuschlagAddieren)
        u = add(u, div(add(dez(artlief, arl::arl_ntza), dez(artlief, arl::arl_ntzb)), k.vpe));
    // The steps below go on with u and not with this field, so the field's decimals do not limit
    // npreis or the value handed to the article.
    artlief.setValue(n(arl::arl_npreis), db::Value(u));
    if (npreis)
        *npreis = u;

    // 11.-12.
    cmsg = kPreisBeimLieferanten;
    // The supplier row is saved here whether or not the article takes the price below.
    if (lsave)
        frame::mivo_tblupdate(session, artlief.alias());

    // 13. Whether the article takes the price.
    bool uebernehmen = einstellungen.ekpreisAuto
                           ? tag(zeilenDatum) >= tag(artikel.value(n(art::art_dpreis)))
                           : artlief.value(n(arl::arl_lkz)).toBool();
    // A set arl_nartid2 overrides both rules above, the date comparison as well as the arl_lkz
    // flag.
    if (artlief.value(n(arl::arl_nartid2)).toInt() != 0)
        uebernehmen = false;

    // 14.
    if (uebernehmen) {
        artikel.setValue(n(art::art_nek), db::Value(u));
        artikel.setValue(n(art::art_dpreis), zeilenDatum);
        cmsg += QLatin1Char('\r') + kEkEingetragen;
        if (artikel.value(n(art::art_lvk2)).toBool()) {
            const Decimal hundert(100);
            // The purchase price is read back from the article row, so it counts as that field
            // holds it. A price of 10, art_nvpe 2 and art_nkalk 25 give 10 * 2 * 1.25 = 25.00.
            const Decimal vk = mul(mul(dez(artikel, art::art_nek), dez(artikel, art::art_nvpe)),
                                   div(add(hundert, dez(artikel, art::art_nkalk)), hundert));
            artikel.setValue(n(art::art_nvk), db::Value(runden(vk, 2)));
            cmsg += QLatin1Char('\r') + kVkEingetragen;
        }
        if (lsave)
            frame::mivo_tblupdate(session, artikel.alias());
    } else {
        cmsg += QLatin1Char('\r') + kEkNichtAngepasst;
    }
    // True says that the supplier price was computed; whether the article took it is told by cmsg.
    return true;
}

Decimal preisGewichtsfaktor(db::DataSession& session, const db::Cursor& artikel) { return gewichtsfaktor(session, artikel); }

void preise_sichern(db::Cursor& artlief) {
    // Pairs of source and target. Call this before new components are entered, because
    // vorherpreis_berechnen later works from these copies.
    const std::pair<const char*, const char*> paare[] = {
        {arl::arl_npreis2, arl::arl_npreis3}, {arl::arl_npreis, arl::arl_npreis4}, {arl::arl_nlz, arl::arl_nlz2},
        {arl::arl_nsz, arl::arl_nsz2},        {arl::arl_nrab, arl::arl_nrab2},     {arl::arl_ntz, arl::arl_ntz2},
        {arl::arl_npreisw, arl::arl_npreisw2}};
    for (const auto& [von, nach] : paare)
        artlief.setValue(n(nach), artlief.value(n(von)));
}

bool vorherpreis_berechnen(db::DataSession& session, qint64 arl_nid) {
    db::Cursor& artlief = offen(session, "artlief");
    db::Cursor& artikel = offen(session, "artikel");
    // The order matters: the article's key is read from the supplier row that the first lookup has
    // just made current.
    if (!aufZeile(artlief, arl_nid) || !aufZeile(artikel, artlief.value(n(arl::arl_nartid)).toInt()))
        return false;
    Komponenten k;
    // The previous list price is taken in euro as stored, with no currency conversion, and the
    // euro surcharges do not enter.
    k.listenpreis = dez(artlief, arl::arl_npreis3);
    k.vpe = preiseinheit(artlief);
    k.lz = dez(artlief, arl::arl_nlz2);
    k.sz = dez(artlief, arl::arl_nsz2);
    k.rab = dez(artlief, arl::arl_nrab2);
    k.tz = dez(artlief, arl::arl_ntz2);
    const Decimal vorher = netto(k, gewichtsfaktor(session, artikel));
    artlief.setValue(n(arl::arl_npreis4), db::Value(vorher));
    // Here arl_lkz alone picks the row that writes the article; the ekpreis_auto setting plays no
    // part.
    if (artlief.value(n(arl::arl_lkz)).toBool() && artlief.value(n(arl::arl_nartid2)).toInt() == 0)
        artikel.setValue(n(art::art_nek2), db::Value(vorher));
    return true;
}

WaehrungsLauf preise_aktualisieren_waehrung(db::Database& db, qint64 wae_nid, const PreisEinstellungen& einstellungen) {
    WaehrungsLauf lauf;
    try {
        db::DataSession session(db);
        frame::attachStandardHooks(session, frame::appContext().user.nuserlogin);
        db::OpenSpec zeilen;
        zeilen.where = db::sqlText(u"{} = ?", arl::arl_nwaeid);
        zeilen.params = {wae_nid};
        db::Cursor& artlief = session.openTable(n(arl::kTable), n(arl::kTable), zeilen);
        db::OpenSpec artikelDerZeilen;
        artikelDerZeilen.where = db::sqlText(u"{} IN (SELECT {} FROM {} WHERE {} = ?)", art::art_nid, arl::arl_nartid,
                                             arl::kTable, arl::arl_nwaeid);
        artikelDerZeilen.params = {wae_nid};
        db::Cursor& artikel = session.openTable(n(art::kTable), n(art::kTable), artikelDerZeilen);
        // preise_aktualisieren fetches its cursors by alias and throws when one is not open, so
        // units and currency are opened before the loop. The units come unfiltered, as the
        // articles may use different ones.
        session.openTable(n(F::mengeneinheit::kTable), n(F::mengeneinheit::kTable));
        session.openTable(n(F::waehrung::kTable), n(F::waehrung::kTable),
                          db::OpenSpec::byKey(n(F::waehrung::wae_nid), wae_nid));

        // The loop stands each cursor on its row, so the update finds them without a search.
        QHash<qint64, int> artikelZeile;
        for (int i = 0; i < artikel.rowCount(); ++i) {
            artikel.go(i);
            artikelZeile.insert(artikel.id(), i);
        }
        QString cmsg;
        for (int i = 0; i < artlief.rowCount(); ++i) {
            artlief.go(i);
            if (artlief.isDeleted())
                continue;
            // An article missing from the index leaves the cursor where it is; the update then
            // searches for itself and, finding none, returns false, so the row is not counted.
            if (const auto it = artikelZeile.constFind(artlief.value(n(arl::arl_nartid)).toInt()); it != artikelZeile.cend())
                artikel.go(*it);
            // Saving stays off, since a commit per row would break the all-or-nothing rule. Rows
            // sharing an article see each other's buffered result: under ekpreis_auto the latest
            // date wins, and among equal dates the row handled last.
            if (preise_aktualisieren(session, artlief.id(), false, cmsg, einstellungen))
                ++lauf.zeilen;
        }
        const db::CommitResult result = session.commitAll();
        if (!result.ok) {
            // The rows were computed but not saved, so the count goes back to 0.
            lauf.zeilen = 0;
            lauf.fehler = result.conflicts.empty() ? result.error : result.conflictText();
            return lauf;
        }
        lauf.ok = true;
    } catch (const std::exception& e) {
        // An overflow in a single row also ends here, before commitAll is reached, so the whole
        // run is dropped.
        lauf.zeilen = 0;
        lauf.fehler = frame::userErrorMessage(e);
    }
    return lauf;
}

}  // namespace mivo::articles
