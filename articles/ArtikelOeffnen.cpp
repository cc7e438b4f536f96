#include "articles/ArtikelOeffnen.h"

#include "articles/ArtikelKopie.h"
#include "articles/ArtikelSeiten.h"
#include "articles/ArtikelStamm.h"
#include "articles/Stuecklistenpruefen.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "frame/rights/Rights.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDate>
#include <QSqlQuery>

#include <stdexcept>

namespace mivo::articles {

namespace F = mivo::fields;
namespace A = mivo::fields::artikel;

namespace {

const QString kArtikel = QStringLiteral("artikel");
constexpr int kRechtLager = 44;
constexpr int kLagerliste = -2002;
constexpr int kLagerSeite = 5;
constexpr int kNummerRunden = 2000;  // a range whose numbers are all taken ends the search

QString n(const char* name) { return QString::fromUtf8(name); }

// A reason the form does not open, shown as a plain stop message.
class Meldung : public std::runtime_error {
public:
    explicit Meldung(const char* text) : std::runtime_error(text) {}
};

bool ist(const QString& key, const char* wert = "1", const char* fallback = "0") {
    return frame::getglobsetting(key, QString::fromUtf8(fallback)).trimmed() == QString::fromUtf8(wert);
}

QString lebend(db::Database& db) { return db::sqlText(u" AND {} = ", "row_deleted") + db.falseLiteral(); }

// One row of another table, read-only, in a cursor of its own; null when there is none.
class Zeile {
public:
    Zeile(db::DataSession& s, const char* table, const char* keyField, qint64 key)
        : s_(s), alias_(QStringLiteral("oeffnen_") + n(table)) {
        db::OpenSpec spec = db::OpenSpec::byKey(n(keyField), key);
        spec.readOnly = true;
        if (s_.isOpen(alias_))
            s_.close(alias_);
        c_ = &s_.openTable(n(table), alias_, spec);
        da_ = key != 0 && c_->first();
    }
    ~Zeile() { s_.close(alias_); }
    Zeile(const Zeile&) = delete;
    Zeile& operator=(const Zeile&) = delete;
    explicit operator bool() const { return da_; }
    db::Value operator[](const char* field) const { return c_->value(n(field)); }

private:
    db::DataSession& s_;
    QString alias_;
    db::Cursor* c_ = nullptr;
    bool da_ = false;
};

// The folder type code a kind is filed under.
int ordnerTyp(int kind) {
    switch (kind) {
    case ArtProdukt: return 62;
    case ArtBaugruppe: return 63;
    case ArtLaserteil: return 64;
    case ArtLaserKalkulation:
    case ArtKalkulation: return 0;
    default: return 2;
    }
}

// The folder defaults of a new article.
struct Ordner {
    QString langtext, kurztext;
    db::Value artikelgruppe;
    db::Value param[6];
    db::Value weitere[6];  // `ka2_cparam11` to 16, for `artzusatz`
    bool lpreis = true, lparam = true, labmess = true;
};

Ordner ordnerLesen(db::DataSession& s, qint64 nkat) {
    Ordner o;
    if (nkat <= 0)
        return o;
    namespace K = F::kategorien;
    namespace K2 = F::kategorie2;
    if (Zeile k{s, K::kTable, K::kat_nid, nkat}) {
        o.langtext = k[K::kat_mbez].toString();
        o.kurztext = k[K::kat_ckbez].toString();
        o.artikelgruppe = k[K::kat_nagrid];
    }
    if (Zeile k2{s, K2::kTable, K2::ka2_nkatid, nkat}) {
        o.lpreis = k2[K2::ka2_lpreis].toBool();
        o.lparam = k2[K2::ka2_lparam].toBool();
        o.labmess = k2[K2::ka2_labmess].toBool();
        const char* param[] = {K2::ka2_cparam1, K2::ka2_cparam2, K2::ka2_cparam3, K2::ka2_cparam4, K2::ka2_cparam5, K2::ka2_cparam6};
        const char* weitere[] = {K2::ka2_cparam11, K2::ka2_cparam12, K2::ka2_cparam13,
                                 K2::ka2_cparam14, K2::ka2_cparam15, K2::ka2_cparam16};
        for (int i = 0; i < 6; ++i) {
            o.param[i] = k2[param[i]];
            o.weitere[i] = k2[weitere[i]];
        }
    }
    return o;
}

// Take-over from the sales position a new article is made from: texts, units, raw material,
// price and the nine scale tiers of its document.
void ausVerkaufsposition(db::DataSession& s, db::Cursor& art, qint64 nadtid2) {
    namespace D = F::auftragdetail;
    namespace Au = F::auftrag;
    Zeile pos{s, D::kTable, D::adt_nid, nadtid2};
    if (!pos)
        return;
    art.setValue(n(A::art_ckbez), pos[D::adt_cprodukt].toString());
    art.setValue(n(A::art_cname), pos[D::adt_mpos].toString());
    art.setValue(n(A::art_neinid), pos[D::adt_neinid]);
    art.setValue(n(A::art_neinid2), pos[D::adt_neinid]);
    art.setValue(n(A::art_nrohid), pos[D::adt_nrohid]);
    art.setValue(n(A::art_nvk), pos[D::adt_nvk]);
    const char* vk[] = {A::art_nvk1, A::art_nvk2, A::art_nvk3, A::art_nvk4, A::art_nvk5,
                        A::art_nvk6, A::art_nvk7, A::art_nvk8, A::art_nvk9};
    const char* posVk[] = {D::adt_nvk1, D::adt_nvk2, D::adt_nvk3, D::adt_nvk4, D::adt_nvk5,
                           D::adt_nvk6, D::adt_nvk7, D::adt_nvk8, D::adt_nvk9};
    for (int i = 0; i < 9; ++i)
        art.setValue(n(vk[i]), pos[posVk[i]]);
    Zeile dok{s, Au::kTable, Au::auf_nid, pos[D::adt_naufid].toInt()};
    if (!dok)
        return;
    const char* menge[] = {A::art_nmeng1, A::art_nmeng2, A::art_nmeng3, A::art_nmeng4, A::art_nmeng5,
                           A::art_nmeng6, A::art_nmeng7, A::art_nmeng8, A::art_nmeng9};
    const char* dokMenge[] = {Au::auf_nmenge1, Au::auf_nmenge2, Au::auf_nmenge3, Au::auf_nmenge4, Au::auf_nmenge5,
                              Au::auf_nmenge6, Au::auf_nmenge7, Au::auf_nmenge8, Au::auf_nmenge9};
    for (int i = 0; i < 9; ++i)
        art.setValue(n(menge[i]), dok[dokMenge[i]]);
}

// Take-over from the purchase position: texts, units, price and attachment, and the supplier's
// price row of the article in the form's buffer "artlief" (saved with the article).
void ausBestellposition(db::DataSession& s, db::Cursor& art, qint64 nbdtid) {
    namespace B = F::bestelldetails;
    namespace Be = F::bestell;
    namespace L = F::artlief;
    Zeile pos{s, B::kTable, B::bdt_nid, nbdtid};
    if (!pos)
        return;
    Zeile dok{s, Be::kTable, Be::bes_nid, pos[B::bdt_nbesid].toInt()};
    const QString text = pos[B::bdt_mpos].toString();
    QString kurz = pos[B::bdt_cprodukt].toString();
    if (kurz.trimmed().isEmpty())
        kurz = text.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
    art.setValue(n(A::art_ckbez), kurz);
    art.setValue(n(A::art_cname), text);
    art.setValue(n(A::art_neinid), pos[B::bdt_neinid]);
    art.setValue(n(A::art_neinid2), pos[B::bdt_neinid2]);
    art.setValue(n(A::art_nek), pos[B::bdt_npreis]);
    if (dok)
        art.setValue(n(A::art_cdatei), dok[Be::bes_manhang].toString());
    const qint64 lieferant = dok ? dok[Be::bes_nadrid].toInt() : 0;
    if (lieferant == 0)
        return;
    const qint64 artikel = art.id();
    db::Cursor& arl = s.openTable(n(L::kTable), n(L::kTable), db::OpenSpec::byKey(n(L::arl_nartid), artikel));
    const bool ersterLieferant = arl.rowCount() == 0;
    if (!arl.locate([&](const db::Cursor& c) { return c.value(n(L::arl_nadrid)).toInt() == lieferant; })) {
        frame::neuer_datensatz(s, n(L::kTable), n(L::arl_nid));
        arl.setValue(n(L::arl_nartid), artikel);
        arl.setValue(n(L::arl_nadrid), lieferant);
        arl.setValue(n(L::arl_lkz), ersterLieferant);
    }
    // The previous values become the history.
    arl.setValue(n(L::arl_npreis3), arl.value(n(L::arl_npreis2)));
    arl.setValue(n(L::arl_npreis4), arl.value(n(L::arl_npreis)));
    arl.setValue(n(L::arl_nlz2), arl.value(n(L::arl_nlz)));
    arl.setValue(n(L::arl_nrab2), arl.value(n(L::arl_nrab)));
    arl.setValue(n(L::arl_cartnr), pos[B::bdt_cartnr]);
    arl.setValue(n(L::arl_npreis), pos[B::bdt_npreis]);
    arl.setValue(n(L::arl_npreis2), pos[B::bdt_npreis2]);
    arl.setValue(n(L::arl_nlz), 0);
    arl.setValue(n(L::arl_ntz), pos[B::bdt_ntz]);
    arl.setValue(n(L::arl_nrab), pos[B::bdt_nrab]);
    arl.setValue(n(L::arl_nvpe), pos[B::bdt_nvpe].toDecimal().isZero() ? db::Value(1) : pos[B::bdt_nvpe]);
    arl.setValue(n(L::arl_dpreis), QDate::currentDate());
}

// The folder filing of a new article, in the form's buffer "katzuordnung".
void ordnerZuweisen(db::DataSession& s, qint64 artikel, qint64 nkat, int ntype) {
    namespace K = F::katzuordnung;
    db::Database& db = s.database();
    if (db.scalar(db::sqlText(u"SELECT 1 FROM {} WHERE {} = ? AND {} = ?", K::kTable, K::akt_nkatid, K::akt_nzuord) + lebend(db),
                  {nkat, artikel})
            .isValid())
        return;
    db::Cursor& z = s.openTable(n(K::kTable), n(K::kTable), db::OpenSpec::byKey(n(K::akt_nzuord), artikel));
    if (z.locate([&](const db::Cursor& c) { return c.value(n(K::akt_nkatid)).toInt() == nkat; }))
        return;
    frame::neuer_datensatz(s, n(K::kTable), n(K::akt_nid));
    z.setValue(n(K::akt_nkatid), nkat);
    z.setValue(n(K::akt_nzuord), artikel);
    z.setValue(n(K::akt_nstatus), ntype);
}

bool nummerBeiGleicherArt(db::Database& db, const QString& nr, int kind, qint64 ausser) {
    return db.scalar(db::sqlText(u"SELECT 1 FROM {} WHERE {} = ? AND {} = ? AND {} <> ? AND {} = ", A::kTable, A::art_nnr,
                                 A::art_nfert, A::art_nid, A::art_lerledigt) +
                         db.falseLiteral() + lebend(db),
                     {nr, kind, ausser})
        .isValid();
}

// The provisional number: a proposal, and while another article of the kind holds it, the
// taken number is used up (final) and the next one proposed.
QString nummerVorschlagen(db::DataSession& s, db::Cursor& art, const QString& ckey) {
    QString nr = neuenummer(s, ckey, false);
    const int kind = int(art.value(n(A::art_nfert)).toInt());
    if (nr.isEmpty() || kind == ArtLaserKalkulation || kind == ArtKalkulation)
        return nr;
    QString vorher;
    for (int runde = 1; runde <= kNummerRunden && nummerBeiGleicherArt(s.database(), nr.trimmed(), kind, art.id()); ++runde) {
        const bool final = runde % 2 == 1;
        if (!final)
            vorher = nr;
        nr = neuenummer(s, ckey, final);
        if (nr.isEmpty() || (!final && nr == vorher))
            break;
    }
    return nr;
}

// The extension row in the form's buffer "artzusatz", created when the article has none.
db::Cursor& artzusatz(db::DataSession& s, qint64 artikel, const Ordner& ordner) {
    namespace R = F::artzusatz;
    db::Cursor& z = s.openTable(n(R::kTable), n(R::kTable), db::OpenSpec::byKey(n(R::arz_nartid), artikel));
    if (z.first())
        return z;
    z.appendWithDefaults(true);
    z.setValue(n(R::arz_nartid), artikel);
    const char* param[] = {R::arz_cparam1, R::arz_cparam2, R::arz_cparam3, R::arz_cparam4, R::arz_cparam5, R::arz_cparam6};
    for (int i = 0; i < 6; ++i)
        if (!ordner.weitere[i].isNull())
            z.setValue(n(param[i]), ordner.weitere[i]);
    return z;
}

// Texts and dimensions of the bound position.
void ausPosition(db::DataSession& s, db::Cursor& art, db::Cursor& zusatz, qint64 nadtid, int kind, ArtikelOeffnung& o) {
    namespace D = F::auftragdetail;
    namespace Z = F::adtzusatz;
    Zeile pos{s, D::kTable, D::adt_nid, nadtid};
    if (!pos)
        return;
    if (kind == ArtKalkulation)
        o.positionsText = pos[D::adt_mpos].toString();
    if (kind == ArtLaserKalkulation || kind == ArtLaserteil) {
        art.setValue(n(A::art_ckbez), pos[D::adt_cprodukt].toString());
        art.setValue(n(A::art_cname), pos[D::adt_mpos].toString());
        if (Zeile z{s, Z::kTable, Z::adz_nadtid, nadtid})
            zusatz.setValue(n(F::artzusatz::arz_cabmess), z[Z::adz_cabmess]);
    }
    const std::pair<const char*, const char*> masse[] = {
        {A::art_nbreit, D::adt_nbreit}, {A::art_nhoch, D::adt_nhoch},     {A::art_ntief, D::adt_ntief},
        {A::art_ngew, D::adt_ngew},     {A::art_nparam1, D::adt_nparam1}, {A::art_nparam2, D::adt_nparam2},
        {A::art_ndick, D::adt_ndick},   {A::art_ndu, D::adt_ndu}};
    for (const auto& [ziel, quelle] : masse)
        art.setValue(n(ziel), pos[quelle]);
}

// The bound position's document: quantity, master article, kind and the caption.
void gebunden(db::DataSession& s, db::Cursor& art, ArtikelOeffnung& o) {
    namespace D = F::auftragdetail;
    namespace Au = F::auftrag;
    art.setValue(n(A::art_nmenge), 1);
    Zeile pos{s, D::kTable, D::adt_nid, art.value(n(A::art_nadtid)).toInt()};
    if (!pos)
        return;
    o.naufid = pos[D::adt_naufid].toInt();
    o.nartid2 = pos[D::adt_nartid2].toInt();
    o.nmenge = pos[D::adt_nmenge].toDecimal();
    if (Zeile dok{s, Au::kTable, Au::auf_nid, o.naufid}) {
        o.nauftyp = int(dok[Au::auf_nstatus].toInt());
        o.caption = dok[Au::auf_cfaufnr].toString().trimmed() + QStringLiteral(" / Pos.") + pos[D::adt_npos].toString().trimmed();
    }
}

// `copy_artikel` onto the new article, which is stored first so that the copy keeps what the
// opening took over. Returns the copy's id, 0 when the copy failed (nothing is left then).
qint64 kopieren(db::DataSession& s, db::Cursor& art, const ArtikelAufruf& a, qint64 ncopy, int nsubtype) {
    db::Database& db = s.database();
    db::Transaction tx(db, db::Database::TxMode::Immediate);
    const db::CommitResult r = s.commit(art);
    if (!r.ok)
        throw db::DbError(r.errorKind, r.conflicts.empty() ? r.error : r.conflictText());
    KopieAufruf k;
    k.ncopy = ncopy;
    k.nartikel = art.id();
    if (a.nadtid != 0) {
        k.nsubtype = nsubtype;
        k.nadrid = a.nadrid;
        k.nadtid = a.nadtid;
    } else {
        k.lartikel = true;
    }
    const qint64 neu = copy_artikel(s, k);
    if (neu == 0)
        return 0;
    tx.commit();
    return neu;
}

void kopieTexte(db::DataSession& s, db::Cursor& art, qint64 quelle) {
    namespace D = F::auftragdetail;
    Zeile q{s, A::kTable, A::art_nid, quelle};
    if (!q)
        throw Meldung("Fehler beim Erstellen");
    const int kind = int(art.value(n(A::art_nfert)).toInt());
    const bool laser = kind == ArtLaserKalkulation || kind == ArtLaserteil;
    if (laser)
        art.setValue(n(A::art_nmenge), q[A::art_nmenge]);
    const qint64 position = q[A::art_nadtid].toInt();
    if (position == 0)
        return;
    Zeile pos{s, D::kTable, D::adt_nid, position};
    if (!pos)
        return;
    const QString kurz = q[A::art_ckbez].toString().trimmed();
    const QString lang = q[A::art_cname].toString().trimmed();
    art.setValue(n(A::art_ckbez), laser && !kurz.isEmpty() ? kurz : pos[D::adt_cprodukt].toString());
    art.setValue(n(A::art_cname), laser && !lang.isEmpty() ? lang : pos[D::adt_mpos].toString());
}

// A new article with the folder's defaults and the take-overs from a sales or purchase position.
Ordner neuerArtikel(db::DataSession& session, db::Cursor& art, const ArtikelAufruf& a, ArtikelOeffnung& o, ArtikelFormStand& stand) {
    db::Database& db = session.database();
    const Ordner ordner = ordnerLesen(session, a.nkat);
    o.lpreis = ordner.lpreis;
    o.lparam = ordner.lparam;
    o.labmess = ordner.labmess;
    o.artnid = frame::neuer_datensatz(session, kArtikel, n(A::art_nid));
    art.setValue(n(A::art_nfert), a.nsubtype);
    art.setValue(n(A::art_nadrid), a.nadrid);
    art.setValue(n(A::art_nadtid), a.nadtid);
    art.setValue(n(A::art_ngewart), 1);
    art.setValue(n(A::art_nlagart), 1);
    art.setValue(n(A::art_cname), a.cbez.isEmpty() ? ordner.langtext : a.cbez);
    art.setValue(n(A::art_ckbez), ordner.kurztext);
    if (!ordner.artikelgruppe.isNull())
        art.setValue(n(A::art_nagrid), ordner.artikelgruppe);
    const char* param[] = {A::art_cparam1, A::art_cparam2, A::art_cparam3, A::art_cparam4, A::art_cparam5, A::art_cparam6};
    for (int i = 0; i < 6; ++i)
        if (!ordner.param[i].isNull())
            art.setValue(n(param[i]), ordner.param[i]);
    art.setValue(n(A::art_cland), QStringLiteral("D"));
    stand.lneuerdatensatz = true;
    frame::appContext().refresh.lneuereintrag = true;
    if (a.nsubtype == ArtMaterial)
        art.setValue(n(A::art_cident), naechsteIdent(db));
    if (a.nadtid2 != 0)
        ausVerkaufsposition(session, art, a.nadtid2);
    if (a.nbdtid != 0)
        ausBestellposition(session, art, a.nbdtid);
    return ordner;
}

// The rules the page choice runs on; a calculation article remembers its lines for the save.
SeitenRegeln seitenRegeln(db::Database& db, const ArtikelOeffnenEinstellungen& e, int subtype, ArtikelOeffnung& o) {
    SeitenRegeln regeln;
    regeln.kind = subtype;
    regeln.materialWieProdukt = e.materialWieProdukt;
    regeln.keineStuecklisteBeiMaterial = e.keineStuecklisteBeiMaterial;
    regeln.rohmaterialFakturieren = e.rohmaterialFakturieren;
    regeln.staffelpreiseKalkulation = e.staffelpreiseKalkulation;
    regeln.fibu3 = e.fibu3;
    regeln.darfNichtPreis = e.darfNichtPreis;
    regeln.darfNichtEkPreis = e.darfNichtEkPreis;
    if (subtype == ArtKalkulation) {
        namespace Ma = F::masartikel;
        regeln.laserSatz =
            db.scalar(db::sqlText(u"SELECT 1 FROM {} WHERE {} = ?", Ma::kTable, Ma::mar_nid) + lebend(db), {o.artnid}).isValid();
        o.stueckBaum = e.stueckBaum;
        namespace S = F::stueckliste;
        QSqlQuery q = db.exec(db::sqlText(u"SELECT DISTINCT {} FROM {} WHERE {} = ?", S::stu_nuartid, S::kTable, S::stu_nartid) +
                                  lebend(db) + db::sqlText(u" ORDER BY {}", S::stu_nuartid),
                              {o.artnid});
        while (q.next())
            o.stuecklisteVorher << q.value(0).toLongLong();
    }
    return regeln;
}

// The supplier rows and the set times, opened once for the pages.
void lieferantenUndZeitenOeffnen(db::DataSession& session, qint64 artnid) {
    namespace L = F::artlief;
    db::Cursor& arl = session.isOpen(n(L::kTable)) ? *session.cursor(n(L::kTable))
                                                   : session.openTable(n(L::kTable), n(L::kTable),
                                                                       db::OpenSpec::byKey(n(L::arl_nartid), artnid));
    arl.first();
    namespace Sz = F::sollzeit;
    db::Cursor& zeiten = session.isOpen(n(Sz::kTable))
                             ? *session.cursor(n(Sz::kTable))
                             : session.openTable(n(Sz::kTable), n(Sz::kTable), db::OpenSpec::byKey(n(Sz::sol_nartid), artnid));
    zeiten.first();
}

}  // namespace

ArtikelOeffnenEinstellungen ArtikelOeffnenEinstellungen::lesen() {
    ArtikelOeffnenEinstellungen e;
    e.lohnkostenUebernehmen = ist(QStringLiteral("Lohnkosten übernehmen"), "1", "");
    e.neueNummer = ist(QStringLiteral("NeueNummer"));
    e.positionstextAus = !ist(QStringLiteral("pos_anzeigen"), "0");
    e.materialWieProdukt = !ist(QStringLiteral("aufteilung_artikel"), "0");
    e.keineStuecklisteBeiMaterial = ist(QStringLiteral("stckl_artikel"));
    e.rohmaterialFakturieren = !ist(QStringLiteral("rohmaterial"), "0");
    e.stueckBaum = !ist(QStringLiteral("Stueck_baum"), "0");
    e.fibu3 = ist(QStringLiteral("Fibu"), "3");
    bool ok = false;
    const int seite = frame::getsetting(QStringLiteral("artpage"), QStringLiteral("1")).toString().trimmed().toInt(&ok);
    e.artpage = ok && seite > 0 ? seite : 1;
    e.staffelpreiseKalkulation = frame::gettestsetting(QStringLiteral("Änderungen Staffelpreise vom 27.05.2015")).trimmed() == u"1";
    const frame::UserSession& u = frame::appContext().user;
    e.darfNichtPreis = u.ldarfnichtpreis;
    e.darfNichtEkPreis = u.ldarfnichtekpreis;
    return e;
}

ArtikelOeffnung artikelOeffnen(db::DataSession& session, const ArtikelAufruf& aufruf, ArtikelFormStand& stand,
                               const ArtikelOeffnenEinstellungen& e) {
    ArtikelOeffnung o;
    frame::AppContext& ctx = frame::appContext();
    db::Database& db = session.database();
    try {
        // Step 1: the parameters and the global state at opening.
        ArtikelAufruf a = aufruf;
        o.luebernehmen = e.lohnkostenUebernehmen;
        o.akt_nkategorie = a.nkat != 0 ? a.nkat : ctx.nav.akt_nkategorie;
        o.ngk = a.nGK;
        const QString ckey = ctx.nav.akt_ckey;
        qint64 formNid = a.nid;

        // Step 2: a position's calculation is opened where it exists; else the position gets
        // its own copy of the passed article.
        if (a.nadtid != 0) {
            const QVariant kalk = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::art_nid, A::kTable, A::art_nadtid) +
                                                lebend(db) + db::sqlText(u" ORDER BY {}", A::art_nid),
                                            {a.nadtid});
            if (kalk.isValid()) {
                a.nid = formNid = kalk.toLongLong();
            } else if (a.nid != 0) {
                a.ncopy = a.nid;
                a.nid = 0;
            }
        }
        // Step 3.
        o.artnid = a.nid;
        o.nadtid = a.nadtid;
        o.nadrid = a.nadrid;
        o.nkat = a.nkat;
        stand = ArtikelFormStand{};
        stand.nid = formNid;
        stand.ckey = ckey;
        stand.nstuid = a.nstuid;

        // Step 4.
        o.lagerSeitenAktiv = e.lagerRecht ? *e.lagerRecht : frame::berechtigung(ckey, kRechtLager);

        db::Cursor& art =
            session.openTable(kArtikel, kArtikel, o.artnid ? db::OpenSpec::byKey(n(A::art_nid), o.artnid) : db::OpenSpec::none());
        int subtype = a.nsubtype;
        Ordner ordner;
        if (o.artnid == 0) {
            // Step 5: a new article with the folder's defaults and the take-overs.
            ordner = neuerArtikel(session, art, a, o, stand);
        } else {
            // Step 6.
            if (!art.first()) {
                session.close(kArtikel);
                frame::basemsgbox(QStringLiteral("Artikel nicht gefunden"), frame::IconStop);
                return ArtikelOeffnung{};
            }
            o.ersatzFuer = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::art_ckbez, A::kTable, A::art_nersatz) +
                                         lebend(db) + db::sqlText(u" ORDER BY {}", A::art_nid),
                                     {o.artnid})
                               .toString()
                               .trimmed();
            if (subtype == 0)
                subtype = int(art.value(n(A::art_nfert)).toInt());
        }
        // Step 7.
        if (art.value(n(A::art_npstat)).toInt() == 0)
            art.setValue(n(A::art_npstat), 1);
        o.subtype = subtype;
        o.ntype = ordnerTyp(subtype);
        // Step 10: filed in the folder with the article (buffered).
        if (formNid == 0 && a.nkat > 0 && o.ntype > 0)
            ordnerZuweisen(session, o.artnid, a.nkat, o.ntype);
        // Step 11.
        if (art.value(n(A::art_neinid)).toInt() == 0) {
            namespace M = F::mengeneinheit;
            const QVariant stueck = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = 4", M::ein_nid, M::kTable, M::ein_ntyp) +
                                                  lebend(db) + db::sqlText(u" ORDER BY {}", M::ein_nid));
            if (stueck.isValid()) {
                art.setValue(n(A::art_neinid), stueck.toLongLong());
                art.setValue(n(A::art_neinid2), stueck.toLongLong());
            }
        }
        // Step 12: the copy, which cannot be cancelled afterwards.
        if (a.ncopy != 0) {
            o.abbrechenGesperrt = true;
            const qint64 neu = kopieren(session, art, a, a.ncopy, a.nsubtype);
            if (neu == 0)
                throw std::runtime_error("Fehler beim Kopieren");
            o.artnid = neu;
            art.requery(db::OpenSpec::byKey(n(A::art_nid), neu));
            if (!art.first())
                throw Meldung("Fehler beim Erstellen");
            kopieTexte(session, art, a.ncopy);
        }
        // Step 13.
        if (!art.locateById(o.artnid)) {
            frame::basemsgbox(QStringLiteral("interner Fehler"));
            return ArtikelOeffnung{};
        }
        o.oldek = art.value(n(A::art_nek)).toDecimal();
        // Step 14: the provisional number of a new article.
        if (formNid == 0) {
            if (e.neueNummer) {
                nummerVorschlagen(session, art, ckey);
            } else {
                art.setValue(n(A::art_nnr), QStringLiteral("*NEU*"));
            }
        }
        stand.cnumberbefore = art.value(n(A::art_nnr)).toString().trimmed();
        // Steps 15 and 16.
        db::Cursor& zusatz = artzusatz(session, o.artnid, ordner);
        o.lreadonly = ctx.nav.lreadonly;
        o.lsperre = zusatz.value(n(F::artzusatz::arz_lsperre)).toBool() || o.lreadonly;
        // Step 17.
        const qint64 gebundeneId = art.value(n(A::art_nadtid)).toInt();
        if (gebundeneId != 0 && !e.positionstextAus)
            ausPosition(session, art, zusatz, gebundeneId, subtype, o);
        // Step 18.
        o.npage = a.npage;
        // Steps 19 to 21, 27, 28: the pages.
        const SeitenRegeln regeln = seitenRegeln(db, e, subtype, o);
        const Seitenwahl seiten = seitenWaehlen(regeln);
        o.entfernteSeiten = seiten.entfernt;
        o.startSeite = seiten.startSeite;
        // Step 9: the stored kind of the article.
        const int gespeicherteArt = int(art.value(n(A::art_nfert)).toInt());
        if (gespeicherteArt == ArtLaserKalkulation || gespeicherteArt == ArtKalkulation)
            for (const QString& seite : {QStringLiteral("Umsätze"), QStringLiteral("VPE")})
                if (!o.entfernteSeiten.contains(seite))
                    o.entfernteSeiten << seite;
        // Step 22.
        if (gebundeneId != 0)
            gebunden(session, art, o);
        stand.naufid = o.naufid;
        // Step 23: only stored lines can be left over.
        if (!stand.lneuerdatensatz || o.abbrechenGesperrt)
            stuecklistenpruefen(session, o.artnid);
        // Step 24.
        lieferantenUndZeitenOeffnen(session, o.artnid);
        // Step 26.
        o.akt_ntyp = ctx.nav.akt_ntyp;
        o.innenSeite = o.akt_ntyp == kLagerliste ? kLagerSeite : e.artpage;
        art.locateById(o.artnid);
        o.offen = true;
        return o;
    } catch (const Meldung& m) {
        frame::basemsgbox(QString::fromUtf8(m.what()), frame::IconStop);
        return ArtikelOeffnung{};
    } catch (const std::exception&) {
        // "Fehler beim Kopieren" and failed reads or writes go to the error handler.
        frame::reportError(QStringLiteral("Der Artikel konnte nicht geöffnet werden."), std::current_exception(),
                           QStringLiteral("artikel.init"));
        return ArtikelOeffnung{};
    }
}

}  // namespace mivo::articles
