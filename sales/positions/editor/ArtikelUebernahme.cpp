/*
 * Copies an article into the edited position, with texts, price, measures, files, custom fields
 * and calculation. artNeu runs it in a fixed order: read the records, get the price service and
 * ask about an existing calculation, and only then change the position. What it reads is gathered
 * in Uebernahmedaten, whose entries point into cursors owned by Satz and Artikellesung, so those
 * objects must live until artikelEintragen has finished. artikelEintragen takes its input as
 * arguments and gets the calculation as a callback. artikelGewaehlt is the entry for a changed
 * selection and calls artNeu only for a nonzero article taken with its text.
 */
#include "sales/positions/editor/ArtikelUebernahme.h"

#include "articles/KalkDienste.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "sales/positions/Neukalk.h"
#include "sales/positions/PositionsSatz.h"
#include "sales/positions/Preisblock.h"
#include "sales/positions/editor/Kalkulationsartikel.h"
#include "sales/positions/editor/Puffer.h"
#include "schema/Fields.h"

#include <array>
#include <memory>
#include <optional>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::artikel;
namespace P = F::auftragdetail;
namespace Z = F::adtzusatz;
namespace AU = F::auftrag;

namespace {

QString n(const char* f) { return QString::fromUtf8(f); }
bool global(const char* key) { return frame::getglobsetting(n(key), QStringLiteral("0")).trimmed() == u"1"; }
bool schalter(const char* key) { return frame::gettestsetting(n(key)).trimmed() == u"1"; }

QString lebend(db::Database& db) { return QStringLiteral(" AND ") + db::liveRows(db); }

// One stored row read whole: the first live row of `table` where `field` is `value` (or where
// the condition holds).
struct Satz {
    // Each row has a session of its own, so several can use the same alias at once and none
    // disturbs the editor's cursors.
    db::DataSession lese;
    db::Cursor* c = nullptr;
    // The default order is the lookup field itself, which suits a lookup by id; where several rows
    // may share the value, as with the article's additional row, the id column is passed to fix
    // which one comes first.
    Satz(db::Database& db, const char* table, const char* field, qint64 value, const char* order = nullptr)
        : Satz(db, table, db::sqlText(u"{} = ?", field), {value}, order ? order : field) {}
    Satz(db::Database& db, const char* table, const QString& bedingung, const QVariantList& werte, const char* order) : lese(db) {
        c = &lese.select(QStringLiteral("satz"), db::sqlText(u"SELECT * FROM {} WHERE ", table) + bedingung + lebend(db) +
                                                    db::sqlText(u" ORDER BY {}", order),
                         werte);
        // A missing row is kept as a null pointer. The bracket and text accessors use the pointer
        // unchecked, so test the object first; zeile() copes with both cases.
        if (!c->first())
            c = nullptr;
    }
    explicit operator bool() const { return c != nullptr; }
    db::Value operator[](const char* f) const { return c->value(n(f)); }
    QString text(const char* f) const { return c->value(n(f)).toString().trimmed(); }
    Artikelzeile zeile() const { return c ? Artikelzeile{c, c->position()} : Artikelzeile{}; }
};

// A path list of one path per line: the path is added when a case-insensitive search does not find it.
QString angehaengt(const QString& liste, const QString& pfad) {
    if (liste.contains(pfad, Qt::CaseInsensitive))
        return liste;
    // An empty list gets no leading break. The lone CR is one of the breaks at which zeilen in
    // AnhangListe.cpp splits.
    return liste.isEmpty() ? pfad : liste + QLatin1Char('\r') + pfad;
}

// Offer with tiers: the article's nine tier quantities into the header when they differ and the user agrees.
void staffelmengen(PositionEdit& edit, const Satz& artikel) {
    db::Cursor& beleg = edit.beleg();
    // Asked only for documents of kind 10 with the tier flag set, and not at all while the switch
    // is on.
    if (schalter("Änderungen Staffelpreise") || edit.belegArt != 10 || !beleg.value(n(AU::auf_lstaffel)).toBool())
        return;
    static constexpr std::array<const char*, 9> kopf{AU::auf_nmenge1, AU::auf_nmenge2, AU::auf_nmenge3, AU::auf_nmenge4, AU::auf_nmenge5,
                                                     AU::auf_nmenge6, AU::auf_nmenge7, AU::auf_nmenge8, AU::auf_nmenge9};
    static constexpr std::array<const char*, 9> art{A::art_nmeng1, A::art_nmeng2, A::art_nmeng3, A::art_nmeng4, A::art_nmeng5,
                                                    A::art_nmeng6, A::art_nmeng7, A::art_nmeng8, A::art_nmeng9};
    bool gleich = true;
    // Tiers are compared pairwise by index and the loop stops at the first difference, so one
    // differing quantity out of nine is enough to ask; a yes then copies all nine.
    for (std::size_t i = 0; i < kopf.size() && gleich; ++i)
        gleich = beleg.value(n(kopf[i])).toDecimal() == artikel[art[i]].toDecimal();
    if (gleich)
        return;
    if (frame::basemsgbox(QStringLiteral("Die Staffelung im Artikel weicht von der im Angebot ab!\n"
                                         "Sollen die Staffelmengen aus dem Artikel in das Angebot übernommnen werden?"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("mivo")) != frame::ResultYes)
        return;
    for (std::size_t i = 0; i < kopf.size(); ++i)
        beleg.setValue(n(kopf[i]), artikel[art[i]].toDecimal());
}

struct Texte {
    QString lang, kurz, rtf, ohne;
    qint64 einheit = 0;
};

// The master article's texts, replaced by its text row in the document's language.
Texte texte(const Uebernahmedaten& d, const Uebernahmeeinstellungen& einstellungen) {
    Texte t;
    const QString lang = d.stamm.text(A::art_cname);
    t.kurz = d.stamm.text(A::art_ckbez);
    // With an empty name and the short text Winkel, the long text becomes Winkel too, unless the
    // setting forbids it.
    t.lang = lang.isEmpty() && !einstellungen.kurztextNichtAlsLangtext ? t.kurz : lang;
    t.rtf = d.stamm.text(A::art_mtextrtf);
    if (d.stammZusatz)
        t.ohne = d.stammZusatz[F::artzusatz::arz_mposrtfohne].toString();
    t.einheit = d.stamm[A::art_neinid2].toInt();
    if (!d.sprache)
        return t;
    namespace L = F::artikellng;
    const auto ersetzen = [&](QString& ziel, const char* feld) {
        // A blank translation leaves the master's text, so a partly translated article shows a mix
        // of both languages rather than gaps.
        if (const QString v = d.sprache[feld].toString(); !v.trimmed().isEmpty())
            ziel = v.trimmed();
    };
    ersetzen(t.lang, L::ars_mbez);
    ersetzen(t.rtf, L::ars_mbezrtf);
    ersetzen(t.ohne, L::ars_mposrtfohne);
    ersetzen(t.kurz, L::ars_ckbez);
    // An article without a unit stays without one, and a unit with no counterpart in the language
    // keeps its own id.
    if (d.spracheinheit != 0 && t.einheit != 0)
        t.einheit = d.spracheinheit;
    return t;
}

QString oberflaeche(db::Database& db, qint64 id) {
    if (id == 0)
        return {};
    namespace O = F::oberflaeche;
    return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", O::obf_cbez, O::kTable, O::obf_nid) + lebend(db), {id})
        .toString()
        .trimmed();
}

// The master's number with its revision, unless the switch leaves the revision off.
QString artikelnummer(const Artikelzeile& stamm, bool ohneRevision) {
    QString nummer = stamm.text(A::art_nnr);
    // Number 4711 with revision B gives 4711-B, and 4711 alone when the revision is empty or
    // switched off.
    if (const QString rev = stamm.text(A::art_crev); !rev.isEmpty() && !ohneRevision)
        nummer += QLatin1Char('-') + rev;
    return nummer;
}

// What one take-over of the editor reads of the article side, held while it runs.
struct Artikellesung {
    // Owners of the side rows that daten refers to; behind pointers because language and laser
    // rows are read only in some cases. The article and master rows stay with the caller.
    std::unique_ptr<Satz> zusatz, sprache, laser;
    Uebernahmedaten daten;

    Artikellesung(PositionEdit& edit, const Satz& artikel, const Satz& stamm, qint64 stammId) {
        db::Database& db = edit.database();
        daten.artikel = artikel.zeile();
        daten.stamm = stamm.zeile();
        daten.flaeche = oberflaeche(db, artikel[A::art_nobfid].toInt());
        zusatz = std::make_unique<Satz>(db, F::artzusatz::kTable, F::artzusatz::arz_nartid, stammId, F::artzusatz::arz_nid);
        daten.stammZusatz = zusatz->zeile();
        // Language 0 means no lookup, and daten.sprache then stays empty, which makes texte return
        // the master's values.
        if (const qint64 id = edit.beleg().value(n(AU::auf_nsprid)).toInt(); id != 0) {
            namespace L = F::artikellng;
            sprache = std::make_unique<Satz>(db, L::kTable, db::sqlText(u"{} = ? AND {} = ?", L::ars_nartid, L::ars_nsprid),
                                             QVariantList{stammId, id}, L::ars_nid);
            daten.sprache = sprache->zeile();
            if (daten.sprache) {
                namespace E = F::mengeneinheit;
                daten.spracheinheit = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ?", E::ein_nid, E::kTable,
                                                            E::ein_neinid, E::ein_nsprid) +
                                                    lebend(db) + db::sqlText(u" ORDER BY {} LIMIT 1", E::ein_nid),
                                                {stamm[A::art_neinid2].toInt(), id})
                                          .toLongLong();
            }
        }
        namespace L = F::artlief;
        daten.lieferant =
            db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ", L::arl_nadrid, L::kTable, L::arl_nartid, L::arl_lkz) +
                          db.trueLiteral() + lebend(db) + db::sqlText(u" ORDER BY {} LIMIT 1", L::arl_nid),
                      {stammId})
                .toLongLong();
        // Only articles of calculation kind 3 get this row, found under the article's own id, not
        // the master's.
        if (kalkulationsartDesArtikels(daten.artikel) == 3) {
            namespace M = F::masartikel;
            laser = std::make_unique<Satz>(db, M::kTable, M::mar_nid, artikel[A::art_nid].toInt());
            daten.laser = laser->zeile();
            if (daten.laser)
                daten.laserFlaeche = oberflaeche(db, daten.laser[M::mar_nobfid].toInt());
        }
    }
};

// The position's custom-field values replaced by the article's, when it has none or the user agrees.
void zusatzfelder(PositionEdit& edit, qint64 artid, qint64 adtid) {
    namespace K = F::kdfelder;
    db::DataSession& s = edit.session();
    const std::vector<qint64> eigene = puffer::mitWert(s, K::kTable, K::kdf_nadtid, adtid);
    // Without values of its own the position takes the article's unasked. A no returns before
    // anything is deleted.
    if (!eigene.empty() &&
        frame::basemsgbox(QStringLiteral("Sollen die Zusatzfelder von dem Artikel übernommen werden?"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Zusatzfelder")) != frame::ResultYes)
        return;
    puffer::loeschen(s, K::kTable, eigene);
    std::vector<Zusatzfeldvorlage> vorlage;
    // The values are copied out before zusatzfelderKopieren appends to the same table. If the
    // article has none, the position ends up without custom fields, since its own are already
    // deleted.
    for (const qint64 id : puffer::mitWert(s, K::kTable, K::kdf_nartid, artid)) {
        Zusatzfeldvorlage v;
        for (const char* f : zusatzfeldSpalten())
            v.push_back(puffer::wert(s, K::kTable, id, f));
        vorlage.push_back(std::move(v));
    }
    zusatzfelderKopieren(s, vorlage, adtid);
}

}  // namespace

bool artNeu(PositionEdit& edit, qint64 artid, const Decimal& menge) { return artNeu(edit, artid, menge, {}); }

bool artNeu(PositionEdit& edit, qint64 artid, const Decimal& menge, const UebernahmeOptionen& optionen) {
    db::Database& db = edit.database();
    db::DataSession& s = edit.session();
    db::Cursor& pos = edit.position();
    const qint64 adtid = pos.value(n(P::adt_nid)).toInt();
    const Satz artikel(db, A::kTable, A::art_nid, artid);
    if (!artikel) {
        frame::basemsgbox(QStringLiteral("Artikel nicht gefunden"), frame::IconInformation, QStringLiteral("mivo"), 2);
        return false;
    }
    // The position's master link takes precedence; with link 0 the article is its own master. For
    // article 120 and link 50, texts and number come from 50 and measures from 120.
    qint64 stammId = pos.value(n(P::adt_nartid2)).toInt();
    if (stammId == 0)
        stammId = artid;
    const Satz stamm(db, A::kTable, A::art_nid, stammId);
    if (!stamm) {
        frame::basemsgbox(QStringLiteral("Artikel nicht gefunden"), frame::IconInformation, QStringLiteral("mivo"), 2);
        return false;
    }
    // Routines of other subsystems are looked up before anything changes.
    std::optional<VkPreisDienst> vkpreis;
    // With limport set the service is not requested, so its absence cannot stop that run, and the
    // price stays 0.
    try {
        // The formula price of `kalkulieren` only adds to the take-over; it is not asked for here.
        if (!edit.limport)
            vkpreis = articles::dienst(vkPreisDienst(), "vkpreis");
    } catch (const articles::DienstFehlt& f) {
        frame::basemsgbox(f.text(), frame::IconExclamation, QStringLiteral("mivo"));
        return false;
    }
    // The last point at which the take-over can be refused; up to here the position is unchanged.
    if (hatKalkulation(edit, adtid) &&
        frame::basemsgbox(QStringLiteral("Diese Position hat bereits eine Kalkulation, überschreiben ?"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Überschreiben")) != frame::ResultYes)
        return false;

    const Uebernahmeeinstellungen einstellungen = Uebernahmeeinstellungen::lesen();
    const int kalkArt = kalkulationsartDesArtikels(artikel.zeile());
    artikelVormerken(pos, artid, stammId, menge);
    const Artikellesung gelesen(edit, artikel, stamm, stammId);

    Decimal preis(0);
    if (!edit.limport) {
        // Has to run before artikelEintragen, whose callback builds the new calculation; later it
        // would remove that one.
        kalkloeschen(edit, adtid, false,
                     optionen.unterpositionenBehalten ? UnterposModus::ZeilenBehalten : UnterposModus::Loeschen);
        staffelmengen(edit, artikel);
        // The quantity is read from the position, so a menge of 0 prices the quantity that already
        // stood there. The optional is filled here because both places test the same limport flag.
        preis = (*vkpreis)(s, artid, pos.value(n(P::adt_nmenge)).toDecimal(), pos.value(n(P::adt_naufid)).toInt());
    }
    db::Cursor& zus = seitensatz(s, QString::fromLatin1(PositionEdit::kZusatz), adtid);
    // An empty text or lneukalk overwrites unasked. Unlike the other questions, here only an
    // explicit no keeps the old text.
    const bool textUeberschreiben =
        pos.value(n(P::adt_mpos)).toString().trimmed().isEmpty() || edit.lneukalk ||
        frame::basemsgbox(QStringLiteral("Bisherigen Positionstext überschreiben"), frame::ButtonsYesNo | frame::IconQuestion,
                          QStringLiteral("mivo")) != frame::ResultNo;
    // The copy finds the position's drawing number and the values just written. A failure is
    // told by the calculation and does not stop the take-over.
    artikelEintragen({pos, zus, zus.position(), edit.beleg(), edit.belegArt, preis, textUeberschreiben,
                      [&] { kalkulation(edit, kalkArt, true); }},
                     gelesen.daten, einstellungen);
    zusatzfelder(edit, artid, adtid);
    if (!edit.limport) {
        NeukalkOptionen o;
        o.ohneRevision = einstellungen.ohneRevision;
        o.nurErgaenzend = true;
        neukalk(s, pos, pos.position(), o);
    }
    return true;
}

db::Value Artikelzeile::operator[](const char* feld) const {
    const int i = cursor->fieldIndex(n(feld));
    // A column missing from the row raises an error with its name instead of reading at a negative
    // index.
    if (i < 0)
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Das Feld %1 fehlt.").arg(n(feld)));
    return cursor->value(zeile, i);
}

QString Artikelzeile::text(const char* feld) const { return (*this)[feld].toString().trimmed(); }

Uebernahmeeinstellungen Uebernahmeeinstellungen::lesen() {
    Uebernahmeeinstellungen e;
    e.ohneRevision = schalter("neuste_revision_hostrup");
    e.kurztextNichtAlsLangtext = global("Kurztext nicht als Langtext");
    return e;
}

int kalkulationsartDesArtikels(const Artikelzeile& artikel) {
    const int art = int(artikel[A::art_nfert].toInt());
    // Kinds 3 and 5 map to 3, anything else to 4: article kind 1 gives 4.
    return art == 3 || art == 5 ? 3 : 4;
}

bool kalkulationsBeleg(int belegArt) {
    // Kind 12 is the gap: 11 and below pass, then only the four listed values.
    return belegArt <= 11 || belegArt == 13 || belegArt == 14 || belegArt == 77 || belegArt == 214;
}

void artikelVormerken(db::Cursor& pos, qint64 artid, qint64 stammId, const Decimal& menge) {
    // A link already set is kept, so a master chosen through the number field survives; a quantity
    // of 0 or less leaves the position's own.
    if (pos.value(n(P::adt_nartid2)).toInt() == 0)
        pos.setValue(n(P::adt_nartid2), stammId);
    pos.setValue(n(P::adt_nartid), artid);
    if (menge.sign() > 0)
        pos.setValue(n(P::adt_nmenge), menge);
}

void artikelEintragen(const Eintrag& e, const Uebernahmedaten& d, const Uebernahmeeinstellungen& einstellungen) {
    db::Cursor& pos = e.pos;
    // The row is remembered because the calculation may move the cursor; go() returns to it before
    // the remaining writes.
    const int zeile = pos.position();
    const auto zusatz = [&](const char* feld, const db::Value& wert) {
        e.zusatz.setValue(e.zusatzZeile, e.zusatz.fieldIndex(n(feld)), wert);
    };
    const Texte t = texte(d, einstellungen);
    if (e.textUeberschreiben) {
        pos.setValue(n(P::adt_mpos), db::Value::memo(t.lang));
        pos.setValue(n(P::adt_mposrtf), db::Value::memo(t.rtf));
        if (!t.kurz.isEmpty())
            pos.setValue(n(P::adt_cprodukt), t.kurz);
        zusatz(Z::adz_mposrtfohne, db::Value::memo(t.ohne));
    }
    // With adt_lmatman set the position keeps its own material.
    if (!pos.value(n(P::adt_lmatman)).toBool())
        pos.setValue(n(P::adt_cmaterial), d.stamm[A::art_cwerks]);
    pos.setValue(n(P::adt_mbezkunde), d.stamm[A::art_mbezkunde]);
    // Without an additional row the field is emptied, so nothing from an earlier article stays
    // behind.
    zusatz(Z::adz_cabmess, d.stammZusatz ? d.stammZusatz[F::artzusatz::arz_cabmess] : db::Value(QString()));

    pos.setValue(n(P::adt_nvko), e.preis);
    const std::pair<const char*, const char*> werte[] = {
        {P::adt_nbreit, A::art_nbreit}, {P::adt_nhoch, A::art_nhoch},     {P::adt_ntief, A::art_ntief},
        {P::adt_ngew, A::art_ngew},     {P::adt_ndu, A::art_ndu},         {P::adt_ndu2, A::art_ndu2},
        {P::adt_ndick, A::art_ndick},   {P::adt_nparam1, A::art_nparam1}, {P::adt_nparam2, A::art_nparam2},
        {P::adt_nparam3, A::art_nparam3}, {P::adt_nparam4, A::art_nparam4}, {P::adt_nparam5, A::art_nparam5},
        {P::adt_nparam6, A::art_nparam6}, {P::adt_czgnr, A::art_cteil},   {P::adt_nvpe, A::art_nvpe},
        {P::adt_nrohid, A::art_nrohid},   {P::adt_nzeiid, A::art_nzeiid}, {P::adt_nartid3, A::art_nartid3}};
    for (const auto& [ziel, quelle] : werte)
        pos.setValue(n(ziel), d.artikel[quelle]);
    pos.setValue(n(P::adt_neinid), t.einheit);
    pos.setValue(n(P::adt_cartnr), artikelnummer(d.stamm, einstellungen.ohneRevision));
    pos.setValue(n(P::adt_nadrid), d.lieferant);

    if (kalkulationsBeleg(e.belegArt) && e.kalkulation) {
        e.kalkulation();
        pos.go(zeile);
    }
    // The price is written again because the calculation works on the same position; the position
    // thus ends with the price passed in, whatever the callback set.
    pos.setValue(n(P::adt_nvko), e.preis);
    if (const Decimal mindest = d.artikel[A::art_nmime].toDecimal(); mindest.sign() > 0)
        pos.setValue(n(P::adt_nmenge), mindest);

    QString dateien = d.artikel[A::art_mbild].toString();
    if (const QString datei = d.artikel.text(A::art_cdatei); !datei.isEmpty()) {
        dateien = angehaengt(dateien, datei);
        const QString anhang = e.beleg.value(n(AU::auf_manhang)).toString();
        // The document is written only when the list really grew, so a known file causes no change
        // to it.
        if (const QString neu = angehaengt(anhang, datei); neu != anhang)
            e.beleg.setValue(n(AU::auf_manhang), db::Value::memo(neu));
    }
    pos.setValue(n(P::adt_mdatei), db::Value::memo(dateien));
    if (!d.flaeche.isEmpty())
        pos.setValue(n(P::adt_cbeschichtung), d.flaeche);
    // Must stay after the value table and the article's surface: for kind 3 the laser row's
    // article id and, if it has one, its surface replace both.
    if (kalkulationsartDesArtikels(d.artikel) == 3 && d.laser) {
        pos.setValue(n(P::adt_nartid3), d.laser[F::masartikel::mar_nartid]);
        if (!d.laserFlaeche.isEmpty())
            pos.setValue(n(P::adt_cbeschichtung), d.laserFlaeche);
    }
    if (d.stammZusatz) {
        namespace R = F::artzusatz;
        const std::pair<const char*, const char*> param[] = {
            {Z::adz_cparam1, R::arz_cparam1}, {Z::adz_cparam2, R::arz_cparam2}, {Z::adz_cparam3, R::arz_cparam3},
            {Z::adz_cparam4, R::arz_cparam4}, {Z::adz_cparam5, R::arz_cparam5}, {Z::adz_cparam6, R::arz_cparam6},
            {Z::adz_lkeinrabatt, R::arz_lkeinrabatt}};
        for (const auto& [ziel, quelle] : param)
            zusatz(ziel, d.stammZusatz[quelle]);
    }
}

// The order of this list is a contract: a Zusatzfeldvorlage holds its values in the same order,
// and zusatzfelderKopieren assigns them by index.
const std::vector<const char*>& zusatzfeldSpalten() {
    namespace K = F::kdfelder;
    static const std::vector<const char*> spalten{K::kdf_nfelid, K::kdf_cvalue, K::kdf_nvalue, K::kdf_dvalue, K::kdf_lvalue, K::kdf_ntype};
    return spalten;
}

void zusatzfelderKopieren(db::DataSession& session, const std::vector<Zusatzfeldvorlage>& vorlage, qint64 adtid) {
    if (vorlage.empty())
        return;
    namespace K = F::kdfelder;
    const QString alias = QString::fromLatin1(kZusatzfelderAlias);
    // An open cursor is reused, so rows already buffered stay; otherwise the table is opened
    // without loading rows.
    db::Cursor& ziel = session.isOpen(alias) ? *session.cursor(alias) : session.openTable(n(K::kTable), alias, db::OpenSpec::none());
    const std::vector<const char*>& spalten = zusatzfeldSpalten();
    for (const Zusatzfeldvorlage& v : vorlage) {
        ziel.appendWithDefaults(true);
        for (std::size_t i = 0; i < spalten.size(); ++i)
            ziel.setValue(n(spalten[i]), v[i]);
        // The owner is set apart from the copied columns, which hold neither a position nor an
        // article id, so the copy belongs to this position.
        ziel.setValue(n(K::kdf_nadtid), adtid);
    }
}

bool artikelGewaehlt(PositionEdit& edit, qint64 artid, bool mitText) {
    // Choosing the current article again does nothing and reports no change, so its calculation is
    // not asked about or rebuilt.
    if (artid == edit.nartikel)
        return false;
    // A declined overwrite keeps the calculation; the choice still counts as made.
    if (mitText && artid != 0)
        artNeu(edit, artid, Decimal(0));
    edit.nartikel = artid;
    // Also reached for id 0 and without text; then the article id and these marks are all that
    // changes.
    edit.lkalkchanged = true;
    edit.staffel.marke = true;
    return true;
}

}  // namespace mivo::sales
