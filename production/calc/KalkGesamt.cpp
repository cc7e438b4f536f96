#include "production/calc/KalkGesamt.h"

#include "articles/KalkDienste.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "production/calc/Rechnen.h"
#include "production/costing/NachkalkLesen.h"
#include "schema/Fields.h"

#include <map>

namespace mivo::production::calc {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace P = F::auftragdetail;
namespace Ar = F::artikel;
namespace St = F::stueckliste;
namespace K = F::kalkpara;

namespace {

QString n(const char* s) { return QString::fromUtf8(s); }

const Decimal kSechzig(60);

// The article's dimensions and parameters as stored.
articles::KalkMasse masseVon(db::DataSession& session, qint64 artid) {
    articles::KalkMasse m;
    const QString alias = QStringLiteral("curkalkgesamt_masse");
    const db::Cursor& c = session.select(alias,
                                         db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ?", Ar::art_nbreit, Ar::art_nhoch,
                                                     Ar::art_ntief, Ar::art_nparam1, Ar::art_nparam2, Ar::art_nparam3, Ar::art_nparam4,
                                                     Ar::art_nparam5, Ar::art_nparam6, Ar::kTable, Ar::art_nid),
                                         {artid});
    if (c.rowCount() > 0) {
        m.breit = c.value(0, 0).toDecimal();
        m.hoch = c.value(0, 1).toDecimal();
        m.tief = c.value(0, 2).toDecimal();
        for (int i = 0; i < 6; ++i)
            m.param[std::size_t(i)] = c.value(0, 3 + i).toDecimal();
    }
    session.close(alias);
    return m;
}

void commitOderWerfen(db::DataSession& session, db::Cursor& c) {
    if (!c.hasPendingChanges())
        return;
    const db::CommitResult r = session.commit(c);
    if (!r.ok)
        throw db::DbError(r.errorKind, r.conflicts.empty() ? r.error : r.conflictText());
}

}  // namespace

KalkGesamt::KalkGesamt(db::DataSession& session) : session_(session) {}

db::Cursor& KalkGesamt::auftragszeile() { return *session_.cursor(n(kAuftrag)); }

db::Cursor* KalkGesamt::zuschlagszeile() {
    db::Cursor* c = session_.cursor(n(kZuschlaege));
    if (!c || zuschlagsZeile_ < 0)
        return nullptr;
    c->go(zuschlagsZeile_);
    return c;
}

bool KalkGesamt::oeffnen(qint64 auftrag) {
    auftrag_ = auftrag;
    db::Cursor& kopf = session_.openTable(n(A::kTable), n(kAuftrag), db::OpenSpec::byKey(n(A::auf_nid), auftrag));
    if (auftrag <= 0 || kopf.rowCount() == 0) {
        frame::basemsgbox(QStringLiteral("Auftrag nicht gefunden"), frame::IconStop);
        return false;
    }
    kopf.first();
    db::Database& d = session_.database();
    const QString alias = QStringLiteral("curart");
    const db::Cursor& c = session_.select(alias,
                                          db::sqlText(u"SELECT p.{}, a.{}, p.{}, p.{}, p.{} FROM {} a JOIN {} p ON p.{} = a.{} AND ", P::adt_nid,
                                                      Ar::art_nid, P::adt_npos, P::adt_cposlv, P::adt_nmenge, Ar::kTable, P::kTable, P::adt_nid,
                                                      Ar::art_nadtid) +
                                              db::liveRows(d, "p") + QStringLiteral(" WHERE ") + db::liveRows(d, "a") +
                                              db::sqlText(u" AND p.{} = ? ORDER BY p.{}, a.{}", P::adt_naufid, P::adt_nid, Ar::art_nid),
                                          {auftrag});
    positionen_.clear();
    for (int r = 0; r < c.rowCount(); ++r)
        positionen_.push_back({c.value(r, 0).toInt(), c.value(r, 1).toInt(), c.value(r, 2).toString().trimmed(), c.value(r, 3).toString().trimmed(),
                               c.value(r, 4).toDecimal()});
    session_.close(alias);

    std::vector<qint64> artikel;
    for (std::size_t i = 0; i < positionen_.size(); ++i) {
        const QString a = QStringLiteral("curkalk%1").arg(i + 1);
        session_.openTable(n(St::kTable), a, db::OpenSpec::byKey(n(St::stu_nartid), positionen_[i].artid));
        linienAliase_.push_back(a);
        artikel.push_back(positionen_[i].artid);
    }
    stunden = frame::getsetting(QStringLiteral("minstd"), QStringLiteral("1")).toString().trimmed() == u"2";
    if (artikel.empty())
        return true;
    // One cursor over the surcharge rows of every calculation article: the first article's is
    // edited, OK copies it into the others.
    db::OpenSpec spec;
    spec.where = n(K::kal_nartid) + QStringLiteral(" IN ") + costing::inListe(artikel, spec.params);
    db::Cursor& z = session_.openTable(n(K::kTable), n(kZuschlaege), spec);
    const int iArt = z.fieldIndex(n(K::kal_nartid));
    for (int r = 0; r < z.rowCount() && zuschlagsZeile_ < 0; ++r)
        if (z.value(r, iArt).toInt() == artikel.front())
            zuschlagsZeile_ = r;
    if (zuschlagsZeile_ < 0) {
        z.appendWithDefaults(true);
        z.setValue(n(K::kal_nartid), db::Value(artikel.front()));
        zuschlagsZeile_ = z.position();
    }
    return true;
}

Zeilenpuffer KalkGesamt::puffer() const {
    Zeilenpuffer p;
    for (const QString& a : linienAliase_)
        if (const db::Cursor* c = session_.cursor(a))
            p.push_back(c);
    return p;
}

void KalkGesamt::linienNeuRechnen() {
    const auto& mat = articles::kalkDienste().matKalkulieren;
    if (!mat) {
        if (!matGemeldet_)
            frame::nichtVerfuegbar("matKalkulieren", QStringLiteral("Materialkalkulation nicht verfügbar"), frame::IconExclamation);
        matGemeldet_ = true;
        return;
    }
    for (std::size_t i = 0; i < positionen_.size(); ++i)
        mat(session_, articles::MatKalkAufruf{positionen_[i].artid, 0, true, masseVon(session_, positionen_[i].artid), linienAliase_[i]});
}

std::vector<Lohnrasterzeile> KalkGesamt::druckLohnzeilen() {
    std::vector<Lohnrasterzeile> out;
    const auto& zeit = articles::kalkDienste().zeitKalkulieren;
    if (!zeit)
        return out;
    for (const Kalkposition& p : positionen_) {
        articles::ZeitKalkAufruf a;
        a.artnid = p.artid;
        a.masse = masseVon(session_, p.artid);
        a.menge = p.menge;
        a.gruppiert = false;
        for (const articles::LohnZeile& z : zeit(session_, a).liste)
            out.push_back({z.name, z.te, z.tr, z.satz, z.kosten, z.satz});
    }
    return out;
}

void KalkGesamt::lohnRechnen() {
    lohnraster.clear();
    Decimal lohn, minuten;
    const auto& zeit = articles::kalkDienste().zeitKalkulieren;
    if (!zeit && !positionen_.empty()) {
        if (!zeitGemeldet_)
            frame::nichtVerfuegbar("zeitKalkulieren", QStringLiteral("Zeitkalkulation nicht verfügbar"), frame::IconExclamation);
        zeitGemeldet_ = true;
    }
    std::map<std::pair<QString, Decimal>, std::size_t> stelle;
    for (const Kalkposition& p : positionen_) {
        if (!zeit)
            break;
        articles::ZeitKalkAufruf a;
        a.artnid = p.artid;
        a.masse = masseVon(session_, p.artid);
        a.menge = p.menge;
        a.gruppiert = !details;
        a.stunden = stunden;
        const articles::ZeitErgebnis e = zeit(session_, a);
        lohn = plus(lohn, e.lohn);
        minuten = plus(minuten, plus(e.sumZeitTe, e.sumZeitTr));
        for (const articles::LohnZeile& z : e.liste) {
            const auto [it, neu] = stelle.try_emplace({z.name, z.satz}, lohnraster.size());
            if (neu)
                lohnraster.push_back({z.name, {}, {}, z.satz, {}, z.satz});
            Lohnrasterzeile& g = lohnraster[it->second];
            g.te = plus(g.te, z.te);
            g.tr = plus(g.tr, z.tr);
            g.lohn = plus(g.lohn, z.kosten);
        }
    }
    summeLohn = r2(lohn);
    summeStunden = r2(geteilt(minuten, kSechzig));
}

void KalkGesamt::neuRechnen(bool imDetail) {
    details = imDetail;
    linienNeuRechnen();
    material_ = materialRechnen(session_, auftrag_, puffer());
    materialraster.clear();
    for (const Materialzeile& z : details ? material_.zeilen : gruppiert(material_.zeilen))
        materialraster.push_back({z, z.zuschlag, false});
    db::Database& d = session_.database();
    if (frame::getglobsetting(QStringLiteral("artohnestukalk"), QStringLiteral("0")).trimmed() == u"1") {
        for (const Kalkposition& p : positionen_) {
            const QString alias = QStringLiteral("curkalkgesamt_pos");
            const db::Cursor& c = session_.select(
                alias,
                db::sqlText(u"SELECT p.{}, p.{}, p.{}, a.{} FROM {} p LEFT JOIN {} a ON a.{} = p.{} AND ", P::adt_nvk, P::adt_ngew, P::adt_cprodukt,
                            Ar::art_nek, P::kTable, Ar::kTable, Ar::art_nid, P::adt_nartid) +
                    db::liveRows(d, "a") + db::sqlText(u" WHERE p.{} = ?", P::adt_nid),
                {p.adtid});
            if (c.rowCount() > 0) {
                Materialrasterzeile z;
                z.position = true;
                z.werte.adtid = p.adtid;
                z.werte.vkpreis = c.value(0, 0).toDecimal();
                z.werte.gewicht = c.value(0, 1).toDecimal();
                z.werte.ekpreis = c.value(0, 3).toDecimal();
                if (details)
                    z.werte.artikel = c.value(0, 2).toString().trimmed();
                materialraster.push_back(std::move(z));
            }
            session_.close(alias);
        }
    }
    summen = {};
    for (const Materialrasterzeile& r : materialraster) {
        summen.ekpreis = plus(summen.ekpreis, r.werte.ekpreis);
        summen.vkpreis = plus(summen.vkpreis, r.werte.vkpreis);
        summen.gewicht = plus(summen.gewicht, r.werte.gewicht);
        summen.beschichtung = plus(summen.beschichtung, r.werte.beschichtung);
        summen.lohnkosten = plus(summen.lohnkosten, r.werte.lohnkosten);
        summen.gewpreis = plus(summen.gewpreis, r.werte.gewpreis);
    }
    lohnRechnen();
    preisSichtbar = preisGesperrt = false;
    if (!positionen_.empty()) {
        const QString alias = QStringLiteral("curkalkgesamt_letzter");
        const db::Cursor& c = session_.select(alias, db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", Ar::art_nfert, Ar::art_lvk, Ar::kTable, Ar::art_nid),
                                              {positionen_.back().artid});
        if (c.rowCount() > 0) {
            preisSichtbar = c.value(0, 0).toInt() > 0;
            preisGesperrt = c.value(0, 1).toBool();
        }
        session_.close(alias);
    }
    ketteRechnen();
}

Decimal KalkGesamt::summeMaterial() const { return plus(plus(summen.vkpreis, summen.beschichtung), material_.fracht); }

void KalkGesamt::ketteRechnen() {
    herstellkosten = plus(summeLohn, summeMaterial());
    kette = zuschlagkette(herstellkosten, zuschlaege());
}

std::array<Zuschlag, 6> KalkGesamt::zuschlaege() const {
    const db::Cursor* c = const_cast<KalkGesamt*>(this)->zuschlagszeile();
    return c ? zuschlaegeAus(*c) : std::array<Zuschlag, 6>{};
}

std::optional<int> KalkGesamt::ungueltigerZuschlag() const {
    const auto z = zuschlaege();
    for (std::size_t i = 0; i < z.size(); ++i)
        if (z[i].art == 2 && Decimal::compare(z[i].prozent, Decimal(100)) >= 0)
            return int(i) + 1;
    return std::nullopt;
}

void KalkGesamt::zeilenSpeichern() {
    for (const QString& a : linienAliase_)
        if (db::Cursor* c = session_.cursor(a))
            commitOderWerfen(session_, *c);
}

int KalkGesamt::faktorenAnwenden() {
    int geaendert = 0;
    bool gespeichert = false;
    for (Materialrasterzeile& r : materialraster) {
        if (r.position || r.werte.zuschlag == r.zuschlagalt)
            continue;
        if (!gespeichert)
            zeilenSpeichern();
        gespeichert = true;
        geaendert += zuschlagAendern(session_, auftrag_, r.werte.gruppe, r.zuschlagalt, r.werte.zuschlag);
        r.zuschlagalt = r.werte.zuschlag;
    }
    if (gespeichert)
        for (const QString& a : linienAliase_)
            if (db::Cursor* c = session_.cursor(a))
                c->requery();
    return geaendert;
}

int KalkGesamt::saetzeAnwenden() {
    int geaendert = 0;
    for (Lohnrasterzeile& r : lohnraster) {
        if (r.satz == r.satzalt)
            continue;
        geaendert += satzAendern(session_, auftrag_, r.satzalt, r.satz);
        r.satzalt = r.satz;
    }
    return geaendert;
}

void KalkGesamt::uebernehmen() {
    db::Cursor& c = auftragszeile();
    c.first();
    c.setValue(n(A::auf_lfestpreis), db::Value(true));
    c.setValue(n(A::auf_nwert), db::Value(kette.verkaufspreis));
}

void KalkGesamt::zuschlaegeVerteilen() {
    db::Cursor* z = zuschlagszeile();
    if (!z)
        return;
    const std::vector<db::Value> quelle = z->rowAt(zuschlagsZeile_).values;
    const int iArt = z->fieldIndex(n(K::kal_nartid)), iId = z->fieldIndex(n(K::kal_nid));
    for (const Kalkposition& p : positionen_) {
        int ziel = -1;
        for (int r = 0; r < z->rowCount() && ziel < 0; ++r)
            if (z->isVisible(r) && z->value(r, iArt).toInt() == p.artid)
                ziel = r;
        if (ziel == zuschlagsZeile_)
            continue;
        if (ziel < 0) {
            z->appendWithDefaults(true);
            z->setValue(n(K::kal_nartid), db::Value(p.artid));
            ziel = z->position();
        }
        // The row's own fields only: the engine's bookkeeping columns stay the target's.
        for (int f = 0; f < z->fieldCount(); ++f)
            if (f != iArt && f != iId && z->fields()[std::size_t(f)].name.startsWith(QStringLiteral("kal_")) &&
                !(z->value(ziel, f) == quelle[std::size_t(f)]))
                z->setValue(ziel, f, quelle[std::size_t(f)]);
    }
    z->go(zuschlagsZeile_);
}

}  // namespace mivo::production::calc
