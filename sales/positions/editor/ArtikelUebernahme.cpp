#include "sales/positions/editor/ArtikelUebernahme.h"

#include "articles/KalkDienste.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "sales/positions/Neukalk.h"
#include "sales/positions/PositionsSatz.h"
#include "sales/positions/Preisblock.h"
#include "sales/positions/editor/Kalkulationsartikel.h"
#include "sales/positions/editor/Puffer.h"
#include "schema/Fields.h"

#include <array>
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

// One stored row read whole: the first live row of `table` where `field` is `value`.
struct Satz {
    db::DataSession lese;
    db::Cursor* c = nullptr;
    Satz(db::Database& db, const char* table, const char* field, qint64 value, const char* order = nullptr) : lese(db) {
        c = &lese.select(QStringLiteral("satz"), db::sqlText(u"SELECT * FROM {} WHERE {} = ?", table, field) + lebend(db) +
                                                    db::sqlText(u" ORDER BY {}", order ? order : field),
                         {value});
        if (!c->first())
            c = nullptr;
    }
    explicit operator bool() const { return c != nullptr; }
    db::Value operator[](const char* f) const { return c->value(n(f)); }
    QString text(const char* f) const { return c->value(n(f)).toString().trimmed(); }
};

// A path list of one path per line: the path is added when a case-insensitive search does not find it.
QString angehaengt(const QString& liste, const QString& pfad) {
    if (liste.contains(pfad, Qt::CaseInsensitive))
        return liste;
    return liste.isEmpty() ? pfad : liste + QLatin1Char('\r') + pfad;
}

bool kalkulationsArt(int belegArt) {
    return belegArt <= 11 || belegArt == 13 || belegArt == 14 || belegArt == 77 || belegArt == 214;
}

// Offer with tiers: the article's nine tier quantities into the header when they differ and the user agrees.
void staffelmengen(PositionEdit& edit, const Satz& artikel) {
    db::Cursor& beleg = edit.beleg();
    if (schalter("Änderungen Staffelpreise") || edit.belegArt != 10 || !beleg.value(n(AU::auf_lstaffel)).toBool())
        return;
    static constexpr std::array<const char*, 9> kopf{AU::auf_nmenge1, AU::auf_nmenge2, AU::auf_nmenge3, AU::auf_nmenge4, AU::auf_nmenge5,
                                                     AU::auf_nmenge6, AU::auf_nmenge7, AU::auf_nmenge8, AU::auf_nmenge9};
    static constexpr std::array<const char*, 9> art{A::art_nmeng1, A::art_nmeng2, A::art_nmeng3, A::art_nmeng4, A::art_nmeng5,
                                                    A::art_nmeng6, A::art_nmeng7, A::art_nmeng8, A::art_nmeng9};
    bool gleich = true;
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

// Steps of the texts: the master article's, replaced by its text row in the document's language.
Texte texte(PositionEdit& edit, const Satz& stamm, qint64 stammId) {
    db::Database& db = edit.database();
    Texte t;
    const QString lang = stamm.text(A::art_cname);
    t.kurz = stamm.text(A::art_ckbez);
    t.lang = lang.isEmpty() && !global("Kurztext nicht als Langtext") ? t.kurz : lang;
    t.rtf = stamm.text(A::art_mtextrtf);
    if (const Satz zusatz(db, F::artzusatz::kTable, F::artzusatz::arz_nartid, stammId); zusatz)
        t.ohne = zusatz[F::artzusatz::arz_mposrtfohne].toString();
    t.einheit = stamm[A::art_neinid2].toInt();
    const qint64 sprache = edit.beleg().value(n(AU::auf_nsprid)).toInt();
    if (sprache == 0)
        return t;
    namespace L = F::artikellng;
    db::DataSession lese(db);
    db::Cursor& c = lese.select(QStringLiteral("lng"),
                                db::sqlText(u"SELECT * FROM {} WHERE {} = ? AND {} = ?", L::kTable, L::ars_nartid, L::ars_nsprid) +
                                    lebend(db) + db::sqlText(u" ORDER BY {}", L::ars_nid),
                                {stammId, sprache});
    if (!c.first())
        return t;
    const auto ersetzen = [&](QString& ziel, const char* feld) {
        if (const QString v = c.value(n(feld)).toString(); !v.trimmed().isEmpty())
            ziel = v.trimmed();
    };
    ersetzen(t.lang, L::ars_mbez);
    ersetzen(t.rtf, L::ars_mbezrtf);
    ersetzen(t.ohne, L::ars_mposrtfohne);
    ersetzen(t.kurz, L::ars_ckbez);
    namespace E = F::mengeneinheit;
    const QVariant einheit = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ?", E::ein_nid, E::kTable, E::ein_neinid,
                                                   E::ein_nsprid) +
                                           lebend(db) + db::sqlText(u" ORDER BY {} LIMIT 1", E::ein_nid),
                                       {t.einheit, sprache});
    if (einheit.isValid() && t.einheit != 0)
        t.einheit = einheit.toLongLong();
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

// The position's extra-field values replaced by the article's, when it has none or the user agrees.
void zusatzfelder(PositionEdit& edit, qint64 artid, qint64 adtid) {
    namespace K = F::kdfelder;
    db::DataSession& s = edit.session();
    const std::vector<qint64> eigene = puffer::mitWert(s, K::kTable, K::kdf_nadtid, adtid);
    if (!eigene.empty() &&
        frame::basemsgbox(QStringLiteral("Sollen die Zusatzfelder von dem Artikel übernommen werden?"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Zusatzfelder")) != frame::ResultYes)
        return;
    puffer::loeschen(s, K::kTable, eigene);
    const std::vector<qint64> vorlage = puffer::mitWert(s, K::kTable, K::kdf_nartid, artid);
    if (vorlage.empty())
        return;
    const QString alias = QStringLiteral("zusatzfelder_position");
    db::Cursor& ziel = s.isOpen(alias) ? *s.cursor(alias) : s.openTable(n(K::kTable), alias, db::OpenSpec::none());
    for (const qint64 id : vorlage) {
        ziel.appendWithDefaults(true);
        for (const char* f : {K::kdf_nfelid, K::kdf_cvalue, K::kdf_nvalue, K::kdf_dvalue, K::kdf_lvalue, K::kdf_ntype})
            ziel.setValue(n(f), puffer::wert(s, K::kTable, id, f));
        ziel.setValue(n(K::kdf_nadtid), adtid);
    }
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
    try {
        // The formula price of `kalkulieren` only adds to the take-over; it is not asked for here.
        if (!edit.limport)
            vkpreis = articles::dienst(vkPreisDienst(), "vkpreis");
    } catch (const articles::DienstFehlt& f) {
        frame::basemsgbox(f.text(), frame::IconExclamation, QStringLiteral("mivo"));
        return false;
    }
    if (hatKalkulation(edit, adtid) &&
        frame::basemsgbox(QStringLiteral("Diese Position hat bereits eine Kalkulation, überschreiben ?"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Überschreiben")) != frame::ResultYes)
        return false;

    const int artArt = int(artikel[A::art_nfert].toInt());
    const int kalkArt = artArt == 3 || artArt == 5 ? 3 : 4;
    if (pos.value(n(P::adt_nartid2)).toInt() == 0)
        pos.setValue(n(P::adt_nartid2), stammId);
    pos.setValue(n(P::adt_nartid), artid);
    if (menge.sign() > 0)
        pos.setValue(n(P::adt_nmenge), menge);
    const QString flaeche = oberflaeche(db, artikel[A::art_nobfid].toInt());

    Decimal preis(0);
    if (!edit.limport) {
        kalkloeschen(edit, adtid, false,
                     optionen.unterpositionenBehalten ? UnterposModus::ZeilenBehalten : UnterposModus::Loeschen);
        staffelmengen(edit, artikel);
        preis = (*vkpreis)(s, artid, pos.value(n(P::adt_nmenge)).toDecimal(), pos.value(n(P::adt_naufid)).toInt());
    }

    QString nummer = stamm.text(A::art_nnr);
    if (const QString rev = stamm.text(A::art_crev); !rev.isEmpty() && !schalter("neuste_revision_hostrup"))
        nummer += QLatin1Char('-') + rev;
    const Texte t = texte(edit, stamm, stammId);
    db::Cursor& zus = seitensatz(s, QString::fromLatin1(PositionEdit::kZusatz), adtid);

    const bool textUeberschreiben =
        pos.value(n(P::adt_mpos)).toString().trimmed().isEmpty() || edit.lneukalk ||
        frame::basemsgbox(QStringLiteral("Bisherigen Positionstext überschreiben"), frame::ButtonsYesNo | frame::IconQuestion,
                          QStringLiteral("mivo")) != frame::ResultNo;
    if (textUeberschreiben) {
        pos.setValue(n(P::adt_mpos), db::Value::memo(t.lang));
        pos.setValue(n(P::adt_mposrtf), db::Value::memo(t.rtf));
        if (!t.kurz.isEmpty())
            pos.setValue(n(P::adt_cprodukt), t.kurz);
        zus.setValue(n(Z::adz_mposrtfohne), db::Value::memo(t.ohne));
    }
    if (!pos.value(n(P::adt_lmatman)).toBool())
        pos.setValue(n(P::adt_cmaterial), stamm[A::art_cwerks]);
    pos.setValue(n(P::adt_mbezkunde), stamm[A::art_mbezkunde]);

    namespace L = F::artlief;
    const QVariant lieferant =
        db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ", L::arl_nadrid, L::kTable, L::arl_nartid, L::arl_lkz) +
                      db.trueLiteral() + lebend(db) + db::sqlText(u" ORDER BY {} LIMIT 1", L::arl_nid),
                  {stammId});
    const Satz stammZusatz(db, F::artzusatz::kTable, F::artzusatz::arz_nartid, stammId, F::artzusatz::arz_nid);
    zus.setValue(n(Z::adz_cabmess), stammZusatz ? stammZusatz[F::artzusatz::arz_cabmess] : db::Value(QString()));

    pos.setValue(n(P::adt_nvko), preis);
    const std::pair<const char*, const char*> werte[] = {
        {P::adt_nbreit, A::art_nbreit}, {P::adt_nhoch, A::art_nhoch},     {P::adt_ntief, A::art_ntief},
        {P::adt_ngew, A::art_ngew},     {P::adt_ndu, A::art_ndu},         {P::adt_ndu2, A::art_ndu2},
        {P::adt_ndick, A::art_ndick},   {P::adt_nparam1, A::art_nparam1}, {P::adt_nparam2, A::art_nparam2},
        {P::adt_nparam3, A::art_nparam3}, {P::adt_nparam4, A::art_nparam4}, {P::adt_nparam5, A::art_nparam5},
        {P::adt_nparam6, A::art_nparam6}, {P::adt_czgnr, A::art_cteil},   {P::adt_nvpe, A::art_nvpe},
        {P::adt_nrohid, A::art_nrohid},   {P::adt_nzeiid, A::art_nzeiid}, {P::adt_nartid3, A::art_nartid3}};
    for (const auto& [ziel, quelle] : werte)
        pos.setValue(n(ziel), artikel[quelle]);
    pos.setValue(n(P::adt_neinid), t.einheit);
    pos.setValue(n(P::adt_cartnr), nummer);
    pos.setValue(n(P::adt_nadrid), lieferant.isValid() ? lieferant.toLongLong() : qint64(0));

    // The copy finds the position's drawing number and the values just written. A failure is
    // told by the calculation and does not stop the take-over.
    if (kalkulationsArt(edit.belegArt))
        kalkulation(edit, kalkArt, true);
    pos.setValue(n(P::adt_nvko), preis);
    if (const Decimal mindest = artikel[A::art_nmime].toDecimal(); mindest.sign() > 0)
        pos.setValue(n(P::adt_nmenge), mindest);

    QString dateien = artikel[A::art_mbild].toString();
    if (const QString datei = artikel.text(A::art_cdatei); !datei.isEmpty()) {
        dateien = angehaengt(dateien, datei);
        db::Cursor& beleg = edit.beleg();
        const QString anhang = beleg.value(n(AU::auf_manhang)).toString();
        if (const QString neu = angehaengt(anhang, datei); neu != anhang)
            beleg.setValue(n(AU::auf_manhang), db::Value::memo(neu));
    }
    pos.setValue(n(P::adt_mdatei), db::Value::memo(dateien));
    if (!flaeche.isEmpty())
        pos.setValue(n(P::adt_cbeschichtung), flaeche);
    if (kalkArt == 3) {
        namespace M = F::masartikel;
        if (const Satz laser(db, M::kTable, M::mar_nid, artid); laser) {
            pos.setValue(n(P::adt_nartid3), laser[M::mar_nartid]);
            if (const QString f = oberflaeche(db, laser[M::mar_nobfid].toInt()); !f.isEmpty())
                pos.setValue(n(P::adt_cbeschichtung), f);
        }
    }
    if (stammZusatz) {
        namespace R = F::artzusatz;
        const std::pair<const char*, const char*> param[] = {
            {Z::adz_cparam1, R::arz_cparam1}, {Z::adz_cparam2, R::arz_cparam2}, {Z::adz_cparam3, R::arz_cparam3},
            {Z::adz_cparam4, R::arz_cparam4}, {Z::adz_cparam5, R::arz_cparam5}, {Z::adz_cparam6, R::arz_cparam6},
            {Z::adz_lkeinrabatt, R::arz_lkeinrabatt}};
        db::Cursor& z = seitensatz(s, QString::fromLatin1(PositionEdit::kZusatz), adtid);
        for (const auto& [ziel, quelle] : param)
            z.setValue(n(ziel), stammZusatz[quelle]);
    }
    zusatzfelder(edit, artid, adtid);
    if (!edit.limport) {
        NeukalkOptionen o;
        o.ohneRevision = schalter("neuste_revision_hostrup");
        o.nurErgaenzend = true;
        neukalk(s, pos, pos.position(), o);
    }
    return true;
}

bool artikelGewaehlt(PositionEdit& edit, qint64 artid, bool mitText) {
    if (artid == edit.nartikel)
        return false;
    // A declined overwrite keeps the calculation; the choice still counts as made.
    if (mitText && artid != 0)
        artNeu(edit, artid, Decimal(0));
    edit.nartikel = artid;
    edit.lkalkchanged = true;
    edit.staffel.marke = true;
    return true;
}

}  // namespace mivo::sales
