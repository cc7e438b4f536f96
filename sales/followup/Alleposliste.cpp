/*
 * Builds the list of positions that can be taken over into a target document and hands the ticked
 * ones to a copy function. `bauen` reads the rows under the current settings into `zeilen_`, and
 * `anzeigen` derives `sichtbar_`, a list of indexes into it, from the open quantity and the search
 * text. Row numbers passed in by callers count within `sichtbar_`, so they hold only until the
 * next rebuild, search or quantity refresh. Edits to ticks and quantities live in `zeilen_` alone;
 * `ok` picks up those that are shown at that moment.
 */
#include "sales/followup/Alleposliste.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/SqlWerte.h"
#include "sales/followup/PosPruefen.h"
#include "sales/followup/TakeOver.h"
#include "sales/followup/Vorgangstexte.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace mivo::sales::followup {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
using db::Decimal;

namespace {

// The settings path of "Gruppen anlegen", which is this form's own.
const QString kPfad = QStringLiteral("allepos");
// A block of bound values well below either engine's limit.
constexpr int kBlock = 500;
// The quantity of a position already carried on by the chosen option (0 where none counts).
constexpr const char kErledigt[] = "erledigt_menge";

QString einstellung(const char* name, const char* vorgabe, const QString& pfad = {}) {
    return frame::getsetting(QString::fromUtf8(name), QString::fromUtf8(vorgabe), pfad).toString().trimmed();
}

// Only the exact text "1" counts as on; another stored text, "true" for instance, reads as off.
bool schalter(const char* name, const char* vorgabe, const QString& pfad = {}) { return einstellung(name, vorgabe, pfad) == u"1"; }

void speichere(const char* name, bool an, const QString& pfad = {}) {
    frame::savesetting(QString::fromUtf8(name), an ? QStringLiteral("1") : QStringLiteral("0"), pfad);
}

bool enthaelt(const QString& feld, const QString& text) { return feld.contains(text, Qt::CaseInsensitive); }

}  // namespace

int quellArt(int option) {
    // The order follows the option numbers. Options 3 and 4 both give the order kind;
    // `abrufOption` tells them apart, so a query on the kind alone would mix plain and call-off
    // orders.
    static const int arten[] = {art::kAnfrage, art::kAngebot,      art::kAuftrag,  art::kAuftrag,
                                art::kBeschichtung, art::kLieferschein, art::kRechnung, art::kGutschrift};
    return option >= 1 && option <= 8 ? arten[option - 1] : 0;
}

bool abrufOption(int option) { return option == 4; }

QString artText(int art, bool abruf) {
    switch (art) {
    case art::kAnfrage: return QStringLiteral("Anfrage");
    case art::kAngebot: return QStringLiteral("Angebot");
    case art::kAuftrag: return abruf ? QStringLiteral("Abrufauftrag") : QStringLiteral("Auftrag");
    case art::kLieferschein: return QStringLiteral("Lieferschein");
    case art::kBeschichtung: return QStringLiteral("Beschichtungslieferschein");
    case art::kRechnung: return QStringLiteral("Rechnung");
    case art::kGutschrift: return QStringLiteral("Gutschrift");
    default: return {};
    }
}

// The column that is subtracted from a position's quantity to get the open rest. For option 3 it
// depends on the target: an order carried into a delivery note counts against `adt_ngeliefert`,
// into a coating note against `adt_nbeschichtet`, and into another kind against nothing, so the
// full quantity stays open. `bauen` and `mengenAktualisieren` must both take the column from here,
// or a refresh would compute a different rest than the build.
const char* erledigtFeld(int option, int zielArt) {
    switch (option) {
    case 3:
        if (zielArt == art::kLieferschein)
            return D::adt_ngeliefert;
        if (zielArt == art::kBeschichtung)
            return D::adt_nbeschichtet;
        return nullptr;
    case 4: return D::adt_nabruf;
    case 5: return D::adt_ngeliefert;
    case 6: return D::adt_nberechnet;
    default: return nullptr;
    }
}

// The settings and `zielArt_` have to be in place before `bauen` runs, since the query depends on
// them: with option 3 the target kind decides which done quantity is read.
Alleposliste::Alleposliste(db::Database& database, const AlleposAufruf& aufruf, Kopieren kopieren)
    : db_(database), aufruf_(aufruf), kopieren_(std::move(kopieren)) {
    bool zahl = false;
    // A stored option that is not a number becomes 0, which makes `bauen` show its message and
    // leave the list empty instead of going back to option 1.
    e_.option = einstellung("posoption", "1").toInt(&zahl);
    if (!zahl)
        e_.option = 0;
    e_.erledigteAusblenden = schalter("ausblenden2", "1");
    e_.produktionAusblenden = schalter("ausblenden_prod", "1");
    e_.unterposAusblenden = schalter("ausblenden_unterpos", "0");
    e_.posnummern = schalter("posnummern", "0");
    e_.posstruktur = schalter("posstruktur", "0");
    e_.gruppen = schalter("Gruppen anlegen", "0", kPfad);
    zielArt_ = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::auf_nstatus, A::kTable, A::auf_nid), {aufruf_.ziel}).toInt();
    bauen();
}

// The customer column is shown only when every address is listed, so the two forms of the list
// keep separate layouts.
QString Alleposliste::spaltenLayout() const {
    return alleAdressen() ? QStringLiteral("alleposgrid1.tmp") : QStringLiteral("alleposgrid2.tmp");
}

// Both lists are emptied before the option is checked, so a failed build leaves no rows of the
// previous kind behind. The SQL text and the bound values grow side by side, and each added "?"
// needs its value appended in the same order.
bool Alleposliste::bauen() {
    zeilen_.clear();
    sichtbar_.clear();
    const int art = quellArt(e_.option);
    if (art == 0) {
        frame::basemsgbox(QStringLiteral("Bitte wählen Sie mindestens eine Vorgangsart aus"), frame::IconExclamation);
        return false;
    }
    const bool abruf = abrufOption(e_.option);
    const QString nein = db_.falseLiteral(), ja = db_.trueLiteral();
    const char* erledigt = erledigtFeld(e_.option, zielArt_);

    // Documents of the kind under the filters; positions with their master article's number.
    QString sql = db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, r.{}, p.{}, p.{}, p.{}, p.{}, m.{}, p.{}, p.{}, "
                              u"p.{}, p.{}, p.{}, p.{}, p.{}",
                              A::auf_nid, A::auf_cfaufnr, A::auf_nrev, A::auf_deing, A::auf_lber, A::auf_nadrid, A::auf_lfrei,
                              A::auf_labruf, F::adresse::adr_cmatch, D::adt_nid, D::adt_npos, D::adt_cposlv, D::adt_cartnr,
                              F::artikel::art_nnr, D::adt_cprodukt, D::adt_dldate, D::adt_ckonr, D::adt_czgnr, D::adt_nvk, D::adt_nmenge,
                              D::adt_nartid);
    // Both variants deliver a column under the same alias, so the row loop can subtract it without
    // knowing whether a done quantity exists.
    sql += erledigt ? db::sqlText(u", p.{} AS {}", erledigt, kErledigt) : db::sqlText(u", 0 AS {}", kErledigt);
    // The article conditions stand in the ON part of a LEFT JOIN. A position without a matching
    // master article therefore stays in the list with an empty `art_nnr`; in the WHERE part they
    // would drop it.
    sql += db::sqlText(u" FROM {} a JOIN {} p ON p.{} = a.{} AND ", A::kTable, D::kTable, D::adt_naufid, A::auf_nid) +
           db::liveRows(db_, "p") +
           db::sqlText(u" LEFT JOIN {} m ON m.{} = p.{} AND p.{} <> 0 AND ", F::artikel::kTable, F::artikel::art_nid, D::adt_nartid2,
                       D::adt_nartid2) +
           db::liveRows(db_, "m") +
           db::sqlText(u" LEFT JOIN {} r ON r.{} = a.{} WHERE a.{} = ? AND ", F::adresse::kTable, F::adresse::adr_nid, A::auf_nadrid,
                       A::auf_nstatus) +
           db::liveRows(db_, "a");
    QVariantList werte{art};
    // These conditions may use the alias `a` only, because the business-unit test below reuses
    // them in a query that has no position table.
    QString belege;  // the document conditions, also those of the business-unit test
    QVariantList belegWerte;
    if (!alleAdressen()) {
        belege += db::sqlText(u" AND a.{} = ?", A::auf_nadrid);
        belegWerte << aufruf_.adresse;
    }
    if (e_.erledigteAusblenden)
        belege += db::sqlText(u" AND a.{} = ", A::auf_lber) + nein;
    // The flag may still be set from an earlier visit to option 6, so the option is tested as
    // well.
    if (e_.option == 6 && e_.nurFreigegeben)
        belege += db::sqlText(u" AND a.{} = ", A::auf_lfrei) + ja;
    if (e_.produktionAusblenden)
        belege += db::sqlText(u" AND a.{} = ", A::auf_lprod) + nein;
    if (art == art::kAuftrag)
        belege += db::sqlText(u" AND a.{} = ", A::auf_labruf) + (abruf ? ja : nein);
    sql += belege;
    werte << belegWerte;

    const qint64 werk = frame::appContext().nav.akt_nwerid;
    if (werk != 0 && !e_.alleBereiche) {
        namespace K = F::kategorien;
        namespace Z = F::katzuordnung;
        const QString abgelegt =
            db::sqlText(u"EXISTS (SELECT 1 FROM {} z JOIN {} k ON k.{} = z.{} AND ", Z::kTable, K::kTable, K::kat_nid, Z::akt_nkatid) +
            db::liveRows(db_, "k") + db::sqlText(u" WHERE z.{} = a.{} AND k.{} = ? AND k.{} = ? AND ", Z::akt_nzuord, A::auf_nid, K::kat_ntyp,
                                                 K::kat_nwerid) +
            db::liveRows(db_, "z") + QStringLiteral(")");
        // The restriction holds only when some document of the list is filed in the unit at all.
        QVariantList probe{art};
        // Follows the placeholders: kind, address if restricted, then category type and unit. With
        // address 7 and unit 3 the values are kind, 7, kind, 3; the category type is compared with
        // the same number as the document kind.
        probe << belegWerte << art << werk;
        const bool irgendeiner =
            db_.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} a WHERE a.{} = ? AND ", A::kTable, A::auf_nstatus) + db::liveRows(db_, "a") +
                           belege + QStringLiteral(" AND ") + abgelegt,
                       probe)
                .toLongLong() > 0;
        // If one of 40 matching documents is filed in the unit, only that one remains; if none is,
        // all 40 stay listed rather than the list going empty.
        if (irgendeiner) {
            sql += QStringLiteral(" AND ") + abgelegt;
            werte << art << werk;
        }
    }
    if (e_.unterposAusblenden)
        sql += db::sqlText(u" AND p.{} NOT LIKE '%.%'", D::adt_npos);

    const bool preisSichtbar = !frame::appContext().user.ldarfnichtpreis;
    const QString text = artText(art, abruf);
    QSqlQuery q = db_.exec(sql, werte);
    const db::Row row(q);
    while (q.next()) {
        AlleposZeile z;
        z.aufid = row.id(A::auf_nid);
        z.nr = row.text(A::auf_cfaufnr).trimmed();
        z.rev = row.value(A::auf_nrev).toInt();
        z.datum = listenDatum(row.value(A::auf_deing));
        z.erledigt = db::storedBool(row.value(A::auf_lber));
        z.adrid = row.id(A::auf_nadrid);
        z.frei = db::storedBool(row.value(A::auf_lfrei));
        z.abruf = db::storedBool(row.value(A::auf_labruf));
        z.kunde = row.text(F::adresse::adr_cmatch).trimmed();
        z.adtid = row.id(D::adt_nid);
        z.pos = row.text(D::adt_npos).trimmed();
        z.poslv = row.text(D::adt_cposlv).trimmed();
        const QString stamm = row.text(F::artikel::art_nnr).trimmed();
        // The master article's number wins over the number stored in the position, which serves
        // when there is no master article or its number is blank.
        z.artikel = stamm.isEmpty() ? row.text(D::adt_cartnr).trimmed() : stamm;
        z.text = row.text(D::adt_cprodukt).trimmed();
        z.liefertermin = listenDatum(row.value(D::adt_dldate));
        z.kommission = row.text(D::adt_ckonr).trimmed();
        z.zgnr = row.text(D::adt_czgnr).trimmed();
        if (preisSichtbar)
            z.vk = db::storedDecimal(row.value(D::adt_nvk));
        z.gesamt = db::storedDecimal(row.value(D::adt_nmenge));
        z.artid = row.id(D::adt_nartid);
        // With a quantity of 10 and 4 done, the rest is 6, and the take-over quantity and its
        // reference start at 6 too. If 12 are done the rest is -2, which is not zero, so the row
        // is still shown.
        z.restmenge = minus(z.gesamt, db::storedDecimal(row.value(kErledigt)));
        z.menge = z.restmenge;
        z.referenz = z.menge;
        z.status = art;
        z.art = text;
        zeilen_.push_back(std::move(z));
    }
    const bool mitKunde = alleAdressen();
    // The comparison ends with the position id, so rows equal in all other keys still have a fixed
    // order; std::sort alone does not keep equal elements in place.
    std::sort(zeilen_.begin(), zeilen_.end(), [mitKunde](const AlleposZeile& l, const AlleposZeile& r) {
        if (mitKunde) {
            if (const int c = l.kunde.compare(r.kunde); c != 0)
                return c < 0;
        }
        if (const int c = l.art.compare(r.art); c != 0)
            return c < 0;
        if (const int c = l.nr.compare(r.nr); c != 0)
            return c < 0;
        if (l.rev != r.rev)
            return l.rev < r.rev;
        if (l.aufid != r.aufid)
            return l.aufid < r.aufid;
        if (const int c = l.pos.compare(r.pos); c != 0)
            return c < 0;
        return l.adtid < r.adtid;
    });
    anzeigen();
    return true;
}

// Has to run after each change to the rows, the rests or the search text, since `sichtbar_` holds
// plain indexes. Rows with nothing open are left out here but remain in `zeilen_`. The customer
// name is searched only while its column is shown, so no row matches on text the user cannot see.
void Alleposliste::anzeigen() {
    sichtbar_.clear();
    const bool mitKunde = alleAdressen();
    for (int i = 0; i < int(zeilen_.size()); ++i) {
        const AlleposZeile& z = zeilen_[std::size_t(i)];
        if (z.restmenge.isZero())
            continue;
        if (!suche_.isEmpty() && !enthaelt(z.nr, suche_) && !enthaelt(z.text, suche_) && !enthaelt(z.artikel, suche_) &&
            !enthaelt(z.zgnr, suche_) && !enthaelt(z.kommission, suche_) && !(mitKunde && enthaelt(z.kunde, suche_)))
            continue;
        sichtbar_.push_back(i);
    }
}

void Alleposliste::referenzenErneuern() {
    for (AlleposZeile& z : zeilen_)
        z.referenz = z.menge;
}

void Alleposliste::setzeOption(int option) {
    e_.option = option;
    bauen();
}

void Alleposliste::setzeErledigteAusblenden(bool an) {
    e_.erledigteAusblenden = an;
    speichere("ausblenden2", an);
    bauen();
}

void Alleposliste::setzeProduktionAusblenden(bool an) {
    e_.produktionAusblenden = an;
    speichere("ausblenden_prod", an);
    bauen();
}

void Alleposliste::setzeUnterposAusblenden(bool an) {
    e_.unterposAusblenden = an;
    speichere("ausblenden_unterpos", an);
    bauen();
}

void Alleposliste::setzeAlleKunden(bool an) {
    e_.alleKunden = an;
    bauen();
}

void Alleposliste::setzeAlleBereiche(bool an) {
    e_.alleBereiche = an;
    bauen();
}

void Alleposliste::setzeNurFreigegeben(bool an) {
    e_.nurFreigegeben = an;
    bauen();
}

// No rebuild is needed for this and the next two settings: they do not affect the query and are
// read only when `ok` fills the copy options.
void Alleposliste::setzePosnummern(bool an) {
    e_.posnummern = an;
    speichere("posnummern", an);
}

void Alleposliste::setzePosstruktur(bool an) {
    e_.posstruktur = an;
    speichere("posstruktur", an);
}

void Alleposliste::setzeGruppen(bool an) {
    e_.gruppen = an;
    speichere("Gruppen anlegen", an, kPfad);
}

void Alleposliste::suchen(const QString& text) {
    suche_ = text.trimmed();
    anzeigen();
}

// The index is not checked, so it must come from the current shown list, from 0 to `anzahl()` - 1.
void Alleposliste::setzeAuswahl(int i, bool an) { zeilen_[std::size_t(sichtbar_[std::size_t(i)])].auswahl = an; }

// Ticks on rows hidden by the search keep their state and count again once those rows reappear.
void Alleposliste::auswahlUmkehren() {
    for (int i : sichtbar_)
        zeilen_[std::size_t(i)].auswahl = !zeilen_[std::size_t(i)].auswahl;
}

// Scales the sub-positions by new quantity over reference. If row "2" goes from 10 to 5, "2.1"
// with 20 becomes 20 * 5 / 10 = 10, and "2.1.3" is halved as well. The loop covers `zeilen_`, so
// sub-positions hidden by the search follow too.
void Alleposliste::setzeMenge(int i, const Decimal& menge) {
    AlleposZeile& zeile = zeilen_[std::size_t(sichtbar_[std::size_t(i)])];
    zeile.menge = menge;
    const Decimal referenz = zeile.referenz;
    const bool skalieren = frame::gettestsetting(QStringLiteral("Baugruppen in Posueber"), QStringLiteral("0")).trimmed() != u"1";
    // A zero on either side gives no usable factor. Going from 10 to 0 leaves the sub-positions
    // alone, and as the reference is then 0, a following change to 5 does not scale them either.
    if (skalieren && menge != referenz && !menge.isZero() && !referenz.isZero()) {
        // Every level below the row's number in the same document (revisions share numbers).
        const QString prefix = zeile.pos + QLatin1Char('.');
        // The trailing dot in the prefix keeps "20" from being taken for a sub-position of "2",
        // and also excludes the row itself.
        const qint64 beleg = zeile.aufid;
        for (AlleposZeile& z : zeilen_) {
            if (z.aufid != beleg || !z.pos.startsWith(prefix))
                continue;
            // Multiplying first avoids rounding the factor: 9 * 1 / 3 gives 3, where a rounded
            // third would fall short.
            const auto geteilt = Decimal::div(times(z.menge, menge), referenz);
            z.menge = rounded(checked(geteilt), 3);
        }
    }
    // The next change must be measured from the quantities as they now stand. Without this, going
    // from 10 to 5 and then to 2.5 would apply 2.5 / 10 to sub-positions that were already halved.
    referenzenErneuern();
}

// Runs `pos_pruefen` for every shown row first, then reads the quantities back in blocks and
// merges them into the rows. Rows not shown are neither checked nor read again.
void Alleposliste::mengenAktualisieren(const std::function<void(int, int)>& fortschritt) {
    const int gesamt = int(sichtbar_.size());
    db::DataSession session(db_);
    frame::attachStandardHooks(session, frame::appContext().user.nuserlogin);
    for (int k = 0; k < gesamt; ++k) {
        pos_pruefen(session, 0, zeilen_[std::size_t(sichtbar_[std::size_t(k)])].adtid);
        if (fortschritt)
            fortschritt(k + 1, gesamt);
    }
    const char* erledigt = erledigtFeld(e_.option, zielArt_);
    QHash<qint64, std::pair<Decimal, Decimal>> gelesen;  // quantity, done
    // 1200 shown rows give three queries, for rows 0 to 499, 500 to 999 and 1000 to 1199; an empty
    // list gives none.
    for (int von = 0; von < gesamt; von += kBlock) {
        const int bis = std::min(gesamt, von + kBlock);
        QVariantList ids;
        for (int k = von; k < bis; ++k)
            ids << zeilen_[std::size_t(sichtbar_[std::size_t(k)])].adtid;
        QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {}, ", D::adt_nid, D::adt_nmenge) +
                                   (erledigt ? db::sqlText(u"{} AS {}", erledigt, kErledigt) : db::sqlText(u"0 AS {}", kErledigt)) +
                                   db::sqlText(u" FROM {} WHERE {} IN (", D::kTable, D::adt_nid) + db::placeholders(ids.size()) +
                                   QStringLiteral(")"),
                               ids);
        const db::Row row(q);
        while (q.next())
            gelesen.insert(row.id(D::adt_nid), {db::storedDecimal(row.value(D::adt_nmenge)), db::storedDecimal(row.value(kErledigt))});
    }
    for (int i : sichtbar_) {
        AlleposZeile& z = zeilen_[std::size_t(i)];
        const auto it = gelesen.constFind(z.adtid);
        // A position that the query no longer returns keeps its old figures.
        if (it == gelesen.cend())
            continue;
        z.gesamt = it->first;
        const Decimal offen = minus(it->first, it->second);
        // A quantity equal to the old rest counts as untouched and follows the new one; this must
        // be tested before `restmenge` is overwritten. With a rest of 6 that drops to 3, a
        // quantity of 6 becomes 3, while an entered 2 stays 2.
        if (z.menge == z.restmenge)
            z.menge = offen;
        z.restmenge = offen;
    }
    referenzenErneuern();
    // Comes last because it refills the list the loops above walk through; rows whose rest has
    // become zero disappear here.
    anzeigen();
}

void Alleposliste::speichereOption() { frame::savesetting(QStringLiteral("posoption"), QString::number(e_.option)); }

KopierErgebnis Alleposliste::ok() {
    std::vector<GewaehltePosition> gewaehlt;
    // Only shown rows are collected, so a ticked row hidden by the search or by a zero rest is not
    // copied.
    for (int i : sichtbar_) {
        const AlleposZeile& z = zeilen_[std::size_t(i)];
        if (z.auswahl)
            gewaehlt.push_back({z.adtid, z.aufid, z.menge});
    }
    if (gewaehlt.empty()) {
        frame::basemsgbox(QStringLiteral("Sie haben keine Auswahl getroffen"), frame::IconQuestion, QStringLiteral("Keine Auswahl"));
        return {};
    }
    // Saved before the copy runs, so the choice is kept whatever the copy returns.
    speichereOption();
    KopierOptionen optionen;
    optionen.posnummern = e_.posnummern;
    // Kept position numbers rule out the structure option. Only the value passed on is cleared;
    // the stored setting stays and applies again once the numbers are switched off.
    optionen.posstruktur = e_.posstruktur && !e_.posnummern;
    optionen.gruppen = e_.gruppen;
    optionen.revision = aufruf_.revision;
    optionen.elternGruppe = aufruf_.elternGruppe;
    return kopieren_(db_, aufruf_.ziel, gewaehlt, optionen);
}

void Alleposliste::schliessen() { speichereOption(); }

}  // namespace mivo::sales::followup
