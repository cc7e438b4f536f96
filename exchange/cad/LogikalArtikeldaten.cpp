#include "exchange/cad/LogikalArtikeldaten.h"

#include "exchange/cad/MdbTabelle.h"
#include "frame/core/AppContext.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

namespace mivo::exchange::cad {

namespace A = mivo::fields::artikel;
namespace L = mivo::fields::artlief;
namespace ADR = mivo::fields::adresse;
namespace O = mivo::fields::oberflaeche;
namespace P = mivo::fields::preisklassen;
namespace KF = mivo::fields::kdfelder;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

constexpr int kZweiteEinheit = 26;  // the unit of profiles sold in bundles
constexpr int kGewichtProMeter = 2;

QString text(const QVariantMap& z, const char* spalte) { return z.value(QString::fromLatin1(spalte)).toString(); }
double zahl(const QVariantMap& z, const char* spalte) { return z.value(QString::fromLatin1(spalte)).toDouble(); }
qint64 id(const QVariantMap& z, const char* spalte) { return z.value(QString::fromLatin1(spalte)).toLongLong(); }
QString ersteZeile(const QString& t, int breite) { return t.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0).trimmed().left(breite); }

std::vector<LogikalTeil> teile(const std::vector<QVariantMap>& zeilen) {
    std::vector<LogikalTeil> r;
    r.reserve(zeilen.size());
    for (const QVariantMap& z : zeilen)
        r.push_back({id(z, "id"), text(z, "nummer").trimmed(), int(id(z, "typeno")), zahl(z, "length1"), zahl(z, "surfacearea"),
                     zahl(z, "visiblesurface"), zahl(z, "weight"), id(z, "supplier")});
    return r;
}

std::vector<LogikalFarbe> farben(const std::vector<QVariantMap>& zeilen, const char* teilspalte) {
    std::vector<LogikalFarbe> r;
    r.reserve(zeilen.size());
    for (const QVariantMap& z : zeilen)
        r.push_back({id(z, "id"), id(z, teilspalte), id(z, "colorcode"), id(z, "priceclass"), text(z, "nummer").trimmed(), zahl(z, "price"),
                     zahl(z, "pusize")});
    return r;
}

QHash<qint64, QString> namen(const std::vector<QVariantMap>& zeilen, const char* spalte, int breite) {
    QHash<qint64, QString> r;
    for (const QVariantMap& z : zeilen)
        r.insert(id(z, "id"), ersteZeile(text(z, spalte), breite));
    return r;
}

bool istProfiltyp(int typ) { return typ == 1 || typ == 2 || typ == 3 || typ == 4 || typ == 31; }

// Exact agreement first: a prefix match (either way) only counts when no number is equal, so
// that K12 does not take the price of K120.
template <class Nummer>
std::vector<LogikalKandidat> kandidaten(const LogikalArtikeldaten& d, bool profil, Nummer&& nummerVon, const QString& gesucht,
                                        Qt::CaseSensitivity cs) {
    const auto& ts = profil ? d.profile : d.artikel;
    const auto& fs = profil ? d.profilfarben : d.artikelfarben;
    QMultiHash<qint64, const LogikalFarbe*> zuTeil;
    for (auto it = fs.rbegin(); it != fs.rend(); ++it)
        zuTeil.insert(it->teil, &*it);
    std::vector<LogikalKandidat> genau, anfang;
    for (const LogikalTeil& t : ts) {
        QList<const LogikalFarbe*> fl = zuTeil.values(t.id);
        if (fl.isEmpty())
            fl.append(nullptr);
        for (const LogikalFarbe* f : fl) {
            const QString nr = nummerVon(t, f);
            if (nr.isEmpty())
                continue;
            if (nr.compare(gesucht, cs) == 0)
                genau.push_back({&t, f});
            else if (nr.startsWith(gesucht, cs) || gesucht.startsWith(nr, cs))
                anfang.push_back({&t, f});
        }
    }
    return genau.empty() ? anfang : genau;
}

}  // namespace

std::optional<LogikalArtikeldaten> logikalArtikeldatenLesen(const QString& datei, QString& fehler) {
    std::vector<std::vector<QVariantMap>> t;
    for (const char* tabelle : {"articles", "profiles", "articlecolors", "profilecolors", "ColorCodes", "supplier", "priceClasses"}) {
        QString grund;
        auto zeilen = mdbTabelle(datei, QString::fromLatin1(tabelle), grund);
        if (!zeilen) {
            fehler = QStringLiteral("Die Artikeldaten des Konstruktionsprogramms (%1) können nicht gelesen werden.\n%2").arg(datei, grund);
            return std::nullopt;
        }
        t.push_back(std::move(*zeilen));
    }
    LogikalArtikeldaten d;
    d.profile = teile(t[1]);
    d.profilfarben = farben(t[3], "profileid");
    QSet<qint64> profilArtikel;
    for (const LogikalTeil& a : teile(t[0])) {
        if (istProfiltyp(a.typ)) {
            d.profile.push_back(a);
            profilArtikel.insert(a.id);
        } else {
            d.artikel.push_back(a);
        }
    }
    for (const LogikalFarbe& f : farben(t[2], "articleid"))
        (profilArtikel.contains(f.teil) ? d.profilfarben : d.artikelfarben).push_back(f);
    d.farben = namen(t[4], "descriptionshort", 40);
    d.lieferanten = namen(t[5], "name", 30);
    d.preisklassen = namen(t[6], "name", 50);
    return d;
}

QString logikalArtikeldatei() { return QDir(frame::appContext().paths.cdefpath).filePath(QStringLiteral("articles.mdb")); }

std::vector<LogikalKandidat> logikalKandidatenNachTeil(const LogikalArtikeldaten& d, const QString& nummer, bool profil) {
    return kandidaten(
        d, profil, [](const LogikalTeil& t, const LogikalFarbe*) { return t.nummer; }, nummer.trimmed(), Qt::CaseSensitive);
}

std::vector<LogikalKandidat> logikalKandidatenNachFarbe(const LogikalArtikeldaten& d, const QString& nummer, bool profil) {
    if (nummer.trimmed().isEmpty())
        return {};
    return kandidaten(
        d, profil, [](const LogikalTeil&, const LogikalFarbe* f) { return f ? f->nummer : QString(); }, nummer.trimmed(),
        Qt::CaseInsensitive);
}

const LogikalKandidat* logikalWahl(const std::vector<LogikalKandidat>& k) {
    for (const LogikalKandidat& c : k)
        if (c.farbe && c.farbe->preis > 0)
            return &c;
    return k.empty() ? nullptr : &k.front();
}

LogikalEinkauf logikalEinkauf(db::Database& db, const LogikalArtikeldaten& d, const LogikalKandidat& k, qint64 lieferant) {
    LogikalEinkauf e;
    e.laenge1 = k.teil->laenge1;
    e.gewicht = k.teil->gewicht;
    e.sichtflaeche = k.teil->sichtflaeche;
    e.abwicklung = k.teil->abwicklung;
    e.typ = k.teil->typ;
    e.lieferant = lieferant;
    if (!k.farbe)
        return e;
    e.preis = k.farbe->preis;
    e.pusize = k.farbe->pusize;
    const QString farbe = d.farben.value(k.farbe->farbcode);
    if (!farbe.isEmpty())
        e.oberflaeche = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE RTRIM({}) = ? AND ", O::obf_nid, O::kTable, O::obf_cbez) +
                                      db::liveRows(db) + db::sqlText(u" ORDER BY {}", O::obf_nid),
                                  {farbe})
                            .toLongLong();
    const QString klasse = d.preisklassen.value(k.farbe->preisklasse);
    if (!klasse.isEmpty()) {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE RTRIM({}) = ? AND ", P::prk_nid, P::prk_nrab, P::kTable, P::prk_cbez) +
                                  db::liveRows(db) + db::sqlText(u" ORDER BY {}", P::prk_nid),
                              {klasse});
        if (q.next()) {
            e.preisklasse = q.value(0).toLongLong();
            e.rabatt = q.value(1).toDouble();
        }
    }
    return e;
}

qint64 logikalLieferantNachKurzname(db::Database& db, const QString& name) {
    if (name.trimmed().isEmpty())
        return 0;
    return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE RTRIM({}) = ? AND ", ADR::adr_nid, ADR::kTable, ADR::adr_cmatch) + db::liveRows(db) +
                         db::sqlText(u" ORDER BY {}", ADR::adr_nid),
                     {name.trimmed()})
        .toLongLong();
}

bool logikalDichtung(int typ) { return typ == 5 || typ == 21; }

qint64 logikalArtikelSchreiben(db::DataSession& s, qint64 artid, QVariantMap w, const LogikalEinkauf* e, bool profil) {
    if (e) {
        w.insert(n(A::art_nek), e->preis);
        w.insert(n(A::art_nobfid), e->oberflaeche);
        w.insert(n(A::art_ngew), e->gewicht);
        w.insert(n(A::art_ngewart), kGewichtProMeter);
        w.insert(n(A::art_lhoch), e->laenge1 > 0);
        w.insert(n(A::art_nprkid), e->preisklasse);
        w.insert(n(A::art_nhoch), e->laenge1);
        w.insert(n(A::art_nbhoch), e->laenge1);
        w.insert(n(A::art_nsichtfl), e->sichtflaeche);
        w.insert(n(A::art_nabwlng), e->abwicklung);
        if (profil && e->pusize > 1)
            w.insert(n(A::art_neinid2), kZweiteEinheit);
    }
    if (artid == 0)
        artid = s.insertRow(n(A::kTable), w);
    else if (!w.isEmpty())
        s.updateWhere(n(A::kTable), w, db::sqlText(u"{} = ?", A::art_nid), {artid});
    if (!e || e->lieferant <= 0)
        return artid;
    db::Database& db = s.database();
    // A profile is bought by the bar; a packing unit of 0 would zero the price, so it counts as 1.
    double faktor = profil ? e->laenge1 / 1000.0 : e->pusize;
    if (faktor == 0)
        faktor = 1;
    const QVariantMap preis{{n(L::arl_npreis), e->preis},
                            {n(L::arl_nrab), e->rabatt},
                            {n(L::arl_nvpe), faktor},
                            {n(L::arl_npreis2), e->preis * faktor}};
    const QString wo = db::sqlText(u"{} = ? AND {} = ?", L::arl_nadrid, L::arl_nartid);
    const QVariant vorhanden = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE ", L::arl_nid, L::kTable) + wo + QStringLiteral(" AND ") +
                                             db::liveRows(db) + db::sqlText(u" ORDER BY {}", L::arl_nid),
                                         {e->lieferant, artid});
    if (vorhanden.isValid() && !vorhanden.isNull()) {
        s.updateWhere(n(L::kTable), preis, db::sqlText(u"{} = ?", L::arl_nid), {vorhanden});
        return artid;
    }
    QVariantMap neu = preis;
    neu.insert(n(L::arl_nadrid), e->lieferant);
    neu.insert(n(L::arl_nartid), artid);
    neu.insert(n(L::arl_cartnr), w.contains(n(A::art_nnr))
                                     ? w.value(n(A::art_nnr))
                                     : db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::art_nnr, A::kTable, A::art_nid), {artid}));
    s.insertRow(n(L::kTable), neu);
    return artid;
}

LogikalArtikelwerte logikalArtikelwerte(db::Database& db, const LogikalArtikeldaten& d, const QString& nummer, bool profil, qint64 kostenart,
                                        qint64 dichtungen) {
    LogikalArtikelwerte r;
    const std::vector<LogikalKandidat> k = logikalKandidatenNachTeil(d, nummer, profil);
    if (const LogikalKandidat* c = logikalWahl(k)) {
        r.einkauf = logikalEinkauf(db, d, *c, logikalLieferantNachKurzname(db, d.lieferanten.value(c->teil->lieferant)));
        if (logikalDichtung(c->teil->typ))
            kostenart = dichtungen;
    }
    r.werte.insert(n(A::art_ngrpid), kostenart);
    return r;
}

std::optional<LogikalEinkauf> logikalSyncEinkauf(db::Database& db, const LogikalArtikeldaten& d, const QString& nummer, bool profil) {
    // The article's own number leads with a word of this system (a prefix); the rest is the
    // construction program's colour number.
    const QString reduziert = nummer.trimmed().toLower().section(QLatin1Char(' '), 1).trimmed();
    const std::vector<LogikalKandidat> k = logikalKandidatenNachFarbe(d, reduziert, profil);
    const LogikalKandidat* c = logikalWahl(k);
    if (!c)
        return std::nullopt;
    const QString lieferant = d.lieferanten.value(c->teil->lieferant);
    const qint64 adresse =
        lieferant.isEmpty() ? 0
                            : db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE RTRIM({}) = ? AND ", KF::kdf_nadrid, KF::kTable, KF::kdf_cvalue) +
                                            db::liveRows(db) + db::sqlText(u" ORDER BY {}", KF::kdf_nadrid),
                                        {lieferant})
                                  .toLongLong();
    return logikalEinkauf(db, d, *c, adresse);
}

bool setArtikelData(db::DataSession& s, const QString& datei, qint64 artid, const QString& nummer, bool profil, QString& fehler) {
    const std::optional<LogikalArtikeldaten> d = logikalArtikeldatenLesen(datei, fehler);
    if (!d)
        return false;
    db::Database& db = s.database();
    const std::optional<LogikalEinkauf> e = logikalSyncEinkauf(db, *d, nummer, profil);
    if (!e) {
        fehler = QStringLiteral("Für die Nummer %1 gibt es keine Artikeldaten des Konstruktionsprogramms.").arg(nummer.trimmed());
        return false;
    }
    try {
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        logikalArtikelSchreiben(s, artid, {}, &*e, profil);
        tx.commit();
    } catch (const std::exception& x) {
        s.revertAll();
        fehler = QString::fromUtf8(x.what());
        return false;
    }
    return true;
}

}  // namespace mivo::exchange::cad
