/*
 * Prepares the takeover of a source document's positions into a new or existing document.
 * starten() reads both document kinds, then builds the list, cuts quantities by stock, clears rows
 * left at zero and loads the options, in that order, because each step works on the result of the
 * one before. The list rows carry the state between calls: menge is the open quantity, menge2 the
 * quantity to take over, auswahl the tick. User actions then change those rows, and ok() is called
 * with the list as it stands. Missing services are tolerated, either by a message or by a stock of
 * zero.
 */
#include "sales/followup/TakeOver.h"

#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/StandardHooks.h"
#include "frame/core/AppContext.h"
#include "frame/core/NichtVerfuegbarImStatus.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "output/Druckdefinitionen.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/StoredValues.h"
#include "platform/hooks/HookCatalog.h"
#include "sales/documents/SqlWerte.h"
#include "sales/followup/Namen.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <algorithm>

namespace mivo::sales::followup {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace G = F::posgruppen;
namespace R = F::artikel;

namespace {

// The slot is a function-local static, so it is constructed on first use and is ready even when
// another static initialiser reaches it first.
TakeOverDienste& dienstSlot() {
    static TakeOverDienste d;
    return d;
}

// A setting counts as on only when its trimmed text is exactly "1"; any other text, including an
// empty one, is off.
bool einstellung(const QString& name, const QString& vorgabe = QStringLiteral("0")) {
    return frame::getsetting(name, vorgabe).toString().trimmed() == u"1";
}

bool global(const char* name) { return frame::getglobsetting(QString::fromUtf8(name), QStringLiteral("0")).trimmed() == u"1"; }

}  // namespace

// Replaces the whole set of services at once, so a service left empty in the argument is empty
// afterwards, even if it was set before.
void setTakeOverDienste(TakeOverDienste dienste) { dienstSlot() = std::move(dienste); }
const TakeOverDienste& takeOverDienste() { return dienstSlot(); }

namespace {
const hooks::Declaration kHooks("sales::followup::takeOverDienste",
                                {MIVO_HOOK(takeOverDienste(), bestandspruefung), MIVO_HOOK(takeOverDienste(), copycalculation),
                                 MIVO_HOOK(takeOverDienste(), ordner), MIVO_HOOK(takeOverDienste(), gettext),
                                 MIVO_HOOK(takeOverDienste(), offeneRechnungen), MIVO_HOOK(takeOverDienste(), auswahl)});
}  // namespace

// The standard hooks are attached with the login id held at construction, before listeBauen() runs
// its first select on this session.
TakeOver::TakeOver(db::Database& database) : db_(database), session_(database) {
    frame::attachStandardHooks(session_, frame::appContext().user.nuserlogin);
}

TakeOver::~TakeOver() = default;

// Stores the "1" or "0" that einstellung() compares with. The loaded optionen stay as they are;
// starten() reads the stored values again.
void TakeOver::speichereOption(const QString& name, bool wert) {
    frame::savesetting(name, wert ? QStringLiteral("1") : QStringLiteral("0"));
}

// Returns false when the source, or a given target, is not found among the undeleted documents.
// True means the list was built; whatever ok() returned on the paths without a dialog is in
// ergebnis_.
bool TakeOver::starten(const Aufruf& aufruf) {
    aufruf_ = aufruf;
    ergebnis_ = {};
    optionen.internAusblenden = einstellung(QStringLiteral("Interne Positionen ausblenden"));
    // Asking for a single position implies the direct path through ok() without waiting for the
    // user.
    if (aufruf_.einzelPosition != 0)
        aufruf_.lalle = true;
    if (!aufruf_.ddatum.isValid())
        aufruf_.ddatum = QDate::currentDate();
    // Must follow the default for ddatum, since the booking date falls back to that date, which
    // may itself have just become today.
    if (!aufruf_.dbuch.isValid())
        aufruf_.dbuch = aufruf_.ddatum;
    const QString lebend = db_.falseLiteral();
    const QString kopf = QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 = ? AND \"row_deleted\" = %7")
                             .arg(q(A::auf_nstatus), q(A::auf_lfestpreis), q(A::auf_nwert), q(A::auf_nadrid), q(A::kTable),
                                  q(A::auf_nid), lebend);
    // The requested kind holds only for a new document. If nid2 names an existing one, its stored
    // kind replaces it, and every later case distinction uses that.
    zielArt_ = aufruf_.nstatus;
    if (aufruf_.nid2 != 0) {
        QSqlQuery z = db_.exec(kopf, {aufruf_.nid2});
        if (!z.next()) {
            frame::basemsgbox(QStringLiteral("interner Fehler"), frame::IconStop);
            return false;
        }
        const db::Row ziel(z);
        zielArt_ = int(ziel.id(A::auf_nstatus));
    }
    QSqlQuery s = db_.exec(kopf, {aufruf_.nid});
    if (aufruf_.nid == 0 || !s.next()) {
        frame::basemsgbox(QStringLiteral("interner Fehler"), frame::IconStop);
        return false;
    }
    const db::Row quelle(s);
    quellArt_ = int(quelle.id(A::auf_nstatus));
    festpreis_ = db::storedBool(quelle.value(A::auf_lfestpreis));
    gesamtwert_ = db::storedDecimal(quelle.value(A::auf_nwert));
    zuUebernehmenderWert = gesamtwert_;
    const qint64 kunde = quelle.id(A::auf_nadrid);
    if ((zielArt_ == art::kAuftrag || zielArt_ == art::kLieferschein) && !aufruf_.lnoshow && global("Offene Rechnungen anzeigen")) {
        if (const auto& offene = takeOverDienste().offeneRechnungen)
            offene(kunde);
        else
            frame::nichtVerfuegbarImStatus("offeneRechnungen",
                                           QStringLiteral("Bei der Übernahme ausgelassen: Anzeige der offenen Rechnungen nicht verfügbar"));
    }
    // Invoice kinds from the shipped print definitions of type 13.
    rgart_.clear();
    for (const output::Standarddefinition& d : output::standarddefinitionen())
        if (d.status == art::kRechnung && d.status2 != 0)
            rgart_.push_back({d.text, d.status2, d.status3});
    rgwahl_ = 0;

    listeBauen();
    bestandPruefen();
    // Runs after the stock check because that can produce negative quantities: with 10 open and 12
    // in stock a production target gets 10 - 12 = -2, which becomes 0 here. Positions already
    // processed beyond their quantity end at 0 in the same way.
    for (Zeile& z : liste_)
        if (!z.gruppenzeile() && z.menge2.sign() < 0)
            z.menge2 = Decimal();
    if (aufruf_.einzelPosition != 0)
        for (Zeile& z : liste_) {
            if (z.gruppenzeile())
                continue;
            // The wanted position gets the import quantity or, without one, its full quantity
            // rather than the open rest; this also overrides the stock cut. The others drop to 0
            // and lose their tick in the next loop.
            z.menge2 = z.adtid == aufruf_.einzelPosition ? aufruf_.importmenge.value_or(z.gesamtmenge) : Decimal();
        }
    for (Zeile& z : liste_)
        if (!z.gruppenzeile() && z.menge2.isZero())
            z.auswahl = false;
    // The text options are stored per target kind by appending its number to the key, so kind 13
    // reads "textübernehmen13". The closing text falls back to the opening text's setting when it
    // has none of its own.
    const QString ziel = QString::number(zielArt_);
    optionen.vortext = einstellung(QStringLiteral("textübernehmen") + ziel);
    optionen.endtext = einstellung(QStringLiteral("endtextübernehmen") + ziel, optionen.vortext ? QStringLiteral("1") : QStringLiteral("0"));
    optionen.reduziert = einstellung(QStringLiteral("reduziert ber. Menge"));
    optionen.posnummern = einstellung(QStringLiteral("posnummern"));
    optionen.stammpositionen = einstellung(QStringLiteral("Stammpositionen anlegen"));
    if (aufruf_.lalle) {
        ergebnis_ = ok();
        return true;
    }
    // Taken after the last change to menge2, so that calculatequantity() compares later input with
    // the quantities first offered.
    schnappschuss();
    if (zielArt_ == art::kAngebot && quellArt_ == art::kAuftrag)
        for (Zeile& z : liste_)
            z.auswahl = false;
    if (aufruf_.lnoshow)
        ergebnis_ = ok();
    return true;
}

// Builds the list in display order: positions without a group, then each group row followed by its
// positions, then positions whose group was not found. Row indexes passed to checkclick() and
// calculatequantity() refer to this order.
void TakeOver::listeBauen() {
    optionen.nullmengen = einstellung(QStringLiteral("nullmengen"));
    const bool intern = optionen.internAusblenden && zielArt_ != art::kPackzettel;
    ErledigtUndUebernommen mengen = erledigteUndUebernommeneMengen(db_, aufruf_.nid, zielArt_, quellArt_);
    const QHash<qint64, Decimal> erledigt = std::move(mengen.erledigt);
    uebernommen_ = std::move(mengen.uebernommen);
    const QString lebend = db_.falseLiteral();
    // The left join keeps positions without an article; their article columns are null. Article id
    // 0 is excluded from the match so that it counts as no article.
    QString sql = QStringLiteral("SELECT d.%1, d.%2, d.%3, d.%4, d.%5, d.%6, d.%7, d.%8, d.%9, ")
                      .arg(q(D::adt_nid), q(D::adt_npos), q(D::adt_cposlv), q(D::adt_cprodukt), q(D::adt_ckonr), q(D::adt_czgnr),
                           q(D::adt_dldate), q(D::adt_nmenge), q(D::adt_npogid)) +
                  QStringLiteral("a.%1, a.%2, a.%3, a.%4 FROM %5 d LEFT JOIN %6 a ON a.%4 = d.%7 AND a.%4 <> 0 ")
                      .arg(q(R::art_nbestand), q(R::art_llager), q(R::art_llager2), q(R::art_nid), q(D::kTable), q(R::kTable),
                           q(D::adt_nartid2)) +
                  QStringLiteral("WHERE d.%1 = ? AND d.%2 = %3 AND d.\"row_deleted\" = %3").arg(q(D::adt_naufid), q(D::adt_lstorno), lebend);
    if (intern)
        sql += QStringLiteral(" AND d.%1 = %2").arg(q(D::adt_lintpos), lebend);
    sql += QStringLiteral(" ORDER BY d.%1, d.%2").arg(q(D::adt_npos), q(D::adt_nid));
    std::vector<Zeile> positionen;
    QSqlQuery p = db_.exec(sql, {aufruf_.nid});
    const db::Row row(p);
    while (p.next()) {
        Zeile z;
        z.adtid = row.id(D::adt_nid);
        z.position = row.text(D::adt_npos);
        z.poslv = row.text(D::adt_cposlv);
        z.text = row.text(D::adt_cprodukt);
        z.bestellnr = row.text(D::adt_ckonr);
        z.zgnr = row.text(D::adt_czgnr);
        z.datum = QDate::fromString(row.text(D::adt_dldate).left(10), Qt::ISODate);
        // Year 1 or earlier stands for an empty date and is turned into an invalid QDate.
        if (z.datum.isValid() && z.datum.year() <= 1)
            z.datum = QDate();
        z.gesamtmenge = db::storedDecimal(row.value(D::adt_nmenge));
        // The open quantity is the position's quantity less what is already done: 10 with 4 done
        // leaves 6. It may fall below zero and is kept so in menge.
        z.menge = minus(z.gesamtmenge, erledigt.value(z.adtid));
        z.menge2 = z.menge;
        z.pogid = row.id(D::adt_npogid);
        z.bestand = db::storedDecimal(row.value(R::art_nbestand));
        z.lager = db::storedBool(row.value(R::art_llager));
        z.lager2 = db::storedBool(row.value(R::art_llager2));
        z.artikel = row.id(R::art_nid);
        positionen.push_back(std::move(z));
    }
    liste_.clear();
    for (const Zeile& z : positionen)
        if (z.pogid == 0)
            liste_.push_back(z);
    session_.select(QStringLiteral("curgruppen"),
                    QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND \"row_deleted\" = %3 ORDER BY %4, %5")
                        .arg(q(G::kTable), q(G::pog_naufid), lebend, q(G::pog_nsort), q(G::pog_nid)),
                    {aufruf_.nid});
    db::Cursor& gruppen = *session_.cursor(QStringLiteral("curgruppen"));
    for (bool ok = gruppen.first(); ok; ok = gruppen.next()) {
        Zeile g;
        g.gruppe = gruppen.value(n(G::pog_nid)).toInt();
        g.poslv = gruppen.value(n(G::pog_cpos)).toString();
        g.text = gruppen.value(n(G::pog_cgrp)).toString();
        // A group row starts ticked only if its stored status is 0.
        g.auswahl = gruppen.value(n(G::pog_nstatus)).toInt() == 0;
        liste_.push_back(g);
        for (const Zeile& z : positionen)
            if (z.pogid == g.gruppe)
                liste_.push_back(z);
    }
    // Positions of a group the list does not know stay offered, at the end.
    for (const Zeile& z : positionen)
        if (z.pogid != 0 && std::none_of(liste_.begin(), liste_.end(), [&](const Zeile& l) { return l.adtid == z.adtid; }))
            liste_.push_back(z);
    // This looks at the open quantity before the stock check. A position that stock later cuts to
    // 0 therefore stays listed, without its tick, while group rows are dropped altogether.
    if (optionen.nullmengen)
        std::erase_if(liste_, [](const Zeile& z) { return z.gruppenzeile() || z.menge.sign() <= 0; });
}

// Compares open quantities with stock and adjusts menge2, leaving menge untouched. Rows whose
// article has neither stock flag are skipped.
void TakeOver::bestandPruefen() {
    fehler_.clear();
    const bool buchenAngebot = global("lagerbuchenangebot"), buchenRechnung = global("lagerbuchenrechnung");
    // The normal check applies to an order made from an offer if offers book stock, to an invoice
    // if invoices book it, and to a delivery note if neither does. Production runs the reverse
    // check regardless of these settings; other targets are not checked.
    const bool pruefen = (zielArt_ == art::kAuftrag && quellArt_ == art::kAngebot && buchenAngebot) ||
                         (zielArt_ == art::kLieferschein && !buchenAngebot && !buchenRechnung) ||
                         (zielArt_ == art::kRechnung && buchenRechnung);
    const bool umgekehrt = zielArt_ == art::kProduktion;
    if (!pruefen && !umgekehrt)
        return;
    bool fehltGesagt = false;
    for (Zeile& z : liste_) {
        if (z.gruppenzeile() || !(z.lager || z.lager2))
            continue;
        // For these articles the service's figure replaces the stored stock. No service or no
        // answer counts as 0, and the missing service is reported once per run, not once per row.
        if (z.lager2) {
            const auto& pruefung = takeOverDienste().bestandspruefung;
            std::optional<Decimal> verfuegbar;
            if (pruefung)
                verfuegbar = pruefung(db_, z.artikel);
            else if (!fehltGesagt) {
                frame::nichtVerfuegbar("bestandspruefung", QStringLiteral("Die Bestandsprüfung ist noch nicht verfügbar."),
                                       frame::IconInformation);
                fehltGesagt = true;
            }
            z.bestand = verfuegbar.value_or(Decimal());
        }
        // Production needs only what stock does not cover: 10 open with 4 in stock proposes 6.
        // Zero or negative stock leaves the full open quantity.
        if (umgekehrt) {
            if (z.bestand > z.menge) {
                z.symbol = 2;
                fehler_.push_back({z.position.left(3), QStringLiteral("Lagerbestand ist ausreichend"), z.menge, z.bestand});
            }
            if (z.bestand.sign() > 0)
                z.menge2 = minus(z.menge, z.bestand);
        } else if (z.bestand < z.menge) {
            // Only the available part is proposed: 10 open with 4 in stock gives 4. Negative stock
            // is passed on as it is and raised to 0 in starten().
            z.symbol = 2;
            fehler_.push_back({z.position.left(3), QStringLiteral("unzureichender Lagerbestand"), z.menge, z.bestand});
            z.menge2 = z.bestand;
        }
    }
    // lnoshow suppresses just the message box; the quantities have been reduced by then.
    if (!fehler_.empty() && !aufruf_.lnoshow) {
        QStringList zeilen;
        for (const Fehler& f : fehler_)
            zeilen << QStringLiteral("%1  %2  %3  %4").arg(f.pos, f.meldung, f.menge.toString(3), f.bestand.toString(3));
        frame::basemsgbox(zeilen.join(u'\n'), frame::IconInformation, QStringLiteral("Fehlermeldungen"));
    }
}

// Rows are matched by index later, so the snapshot has to be renewed whenever the list is rebuilt
// or reordered.
void TakeOver::schnappschuss() {
    schnappschuss_.clear();
    for (const Zeile& z : liste_)
        schnappschuss_.emplace_back(z.position, z.menge2);
}

// Passes a group row's tick on to its positions, so the group's own auswahl must already hold the
// new state. Position rows and indexes out of range are ignored.
void TakeOver::checkclick(int row) {
    if (row < 0 || row >= int(liste_.size()) || !liste_[std::size_t(row)].gruppenzeile())
        return;
    const Zeile& g = liste_[std::size_t(row)];
    for (Zeile& z : liste_)
        if (!z.gruppenzeile() && z.pogid == g.gruppe)
            z.auswahl = g.auswahl;
}

// Scales the sub-positions after the quantity of a row was edited. The factor is new over old:
// changing position 1 from 2 to 5 gives 2.5, so 1.1 goes from 4 to 10.
void TakeOver::calculatequantity(int row) {
    if (row < 0 || row >= int(liste_.size()) || row >= int(schnappschuss_.size()))
        return;
    if (frame::gettestsetting(QStringLiteral("Baugruppen in Posueber"), QStringLiteral("0")).trimmed() != u"0")
        return;
    const Zeile& z = liste_[std::size_t(row)];
    const Decimal alt = schnappschuss_[std::size_t(row)].second;
    // An old quantity of 0 would divide by zero, and a new one of 0 would wipe out the
    // sub-positions with no factor to bring them back. In both cases they keep their quantities.
    if (!(z.menge2 == alt) && !z.menge2.isZero() && !alt.isZero() && !z.gruppenzeile()) {
        const Decimal faktor = checked(Decimal::div(z.menge2, alt));
        // The trailing dot keeps position 1 from matching 10 or 11, while deeper levels such as
        // 1.1.1 still match.
        const QString prefix = z.position.trimmed() + u'.';
        for (Zeile& u : liste_)
            if (!u.gruppenzeile() && u.position.startsWith(prefix))
                u.menge2 = rounded(times(u.menge2, faktor), 3);
    }
    // Makes the present quantities the base for the next edit; otherwise the same factor would be
    // applied again.
    schnappschuss();
}

// Clears the ticks but keeps the quantities, so a row ticked again has its former amount.
void TakeOver::nichtsUebernehmen() {
    for (Zeile& z : liste_)
        z.auswahl = false;
}

// Resets positions to their open quantity, which discards stock cuts and entered amounts, and then
// proceeds straight to ok().
Ergebnis TakeOver::allesUebernehmen() {
    for (Zeile& z : liste_) {
        if (!z.gruppenzeile())
            z.menge2 = z.menge;
        z.auswahl = true;
    }
    return ok();
}

bool TakeOver::rechnungsartSichtbar() const {
    return zielArt_ == art::kRechnung && quellArt_ != art::kRechnung && !rgart_.empty();
}

// The bounds check covers a choice index that no longer fits the list of invoice kinds.
bool TakeOver::fortschrittSichtbar() const {
    if (!rechnungsartSichtbar() || rgwahl_ >= int(rgart_.size()))
        return false;
    const int a = rgart_[std::size_t(rgwahl_)].art;
    return a == 2 || a == 3;
}

// Sets the percentage on all rows. For a fixed-price source, with the test setting at 0, it also
// derives the value to take over from the total: 30 percent of 5000.00 is 1500.00.
void TakeOver::setzeLeistungsstand(const Decimal& prozent) {
    leistungsstand_ = prozent;
    for (Zeile& z : liste_)
        z.leistungsstand = prozent;
    if (festpreis_ && frame::gettestsetting(QStringLiteral("posueberWertBerechnen"), QStringLiteral("0")).trimmed() == u"0")
        zuUebernehmenderWert = rounded(percentOf(gesamtwert_, prozent), 2);
}

void TakeOver::waehleRechnungsart(int index) {
    if (index < 0 || index >= int(rgart_.size()))
        return;
    // Set before the next check, because fortschrittSichtbar() judges the kind by this index.
    rgwahl_ = index;
    if (!fortschrittSichtbar() || !global("akontovorschlagen"))
        return;
    // Proposal: the rows of the last down-payment invoice made from this source.
    const QString lebend = db_.falseLiteral();
    // The highest id stands for the latest invoice. With no match MAX yields null, which converts
    // to 0 and ends the proposal.
    const qint64 letzte = db_.scalar(QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3 = ? AND %4 = 13 AND %5 = 3 AND \"row_deleted\" = %6")
                                         .arg(q(A::auf_nid), q(A::kTable), q(A::auf_ndach), q(A::auf_nstatus), q(A::auf_nrgtyp), lebend),
                                     {aufruf_.nid})
                                .toLongLong();
    if (letzte == 0)
        return;
    QSqlQuery p = db_.exec(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 = ? AND \"row_deleted\" = %7")
                               .arg(q(D::adt_nadtid2), q(D::adt_nmenge), q(D::adt_mbem), q(D::adt_nfort), q(D::kTable),
                                    q(D::adt_naufid), lebend),
                           {letzte});
    const db::Row row(p);
    bool erste = true;
    while (p.next()) {
        // The ticks are cleared on the first row read, so an invoice without positions leaves the
        // current selection alone.
        if (erste)
            nichtsUebernehmen();
        erste = false;
        // The invoice position stores the id of the source position it came from; that id finds
        // the list row, whose quantity, remark and progress are then overwritten.
        const qint64 quellPosition = row.id(D::adt_nadtid2);
        for (Zeile& z : liste_)
            if (!z.gruppenzeile() && z.adtid == quellPosition) {
                z.auswahl = true;
                z.menge2 = db::storedDecimal(row.value(D::adt_nmenge));
                z.bemerkung = row.text(D::adt_mbem);
                z.leistungsstand = db::storedDecimal(row.value(D::adt_nfort));
            }
    }
    // These groups belong to the invoice and have ids of their own, so the list rows are found by
    // their text instead.
    QSqlQuery g = db_.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND \"row_deleted\" = %4")
                               .arg(q(G::pog_cgrp), q(G::kTable), q(G::pog_naufid), lebend),
                           {letzte});
    while (g.next())
        for (Zeile& z : liste_)
            if (z.text == g.value(0).toString())
                z.auswahl = true;
}

}  // namespace mivo::sales::followup
