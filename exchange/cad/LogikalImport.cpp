/*
 * Turns a position read from the construction program's export into the parts list, labour times
 * and prices of an order position. `logikalimport` reads the input completely, then
 * `logikalPositionSchreiben` replaces the old lines in one transaction, driving a `LogikalLauf`
 * through profiles, fittings, accessories, glass and calculation. `vorbereiten` has to run first,
 * because the later steps use the units, cost types and folders it looks up. Within a run the
 * steps share the line counter `n_`, the article cache `gefunden_` and the map `zeilen_`, through
 * which equal parts are added up on one line. Articles made on the way are collected in
 * `neueArtikel` and offered as stock parts after the commit.
 */
#include "exchange/cad/LogikalImport.h"

#include "exchange/cad/LogikalLauf.h"
#include "frame/data/HistorySwitches.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/TableMeta.h"
#include "schema/Fields.h"
#include "ui/base/entryparts/FolderFiling.h"

#include <QFileInfo>
#include <QSqlQuery>

#include <cmath>
#include <stdexcept>

namespace mivo::exchange::cad {

namespace A = mivo::fields::artikel;
namespace S = mivo::fields::stueckliste;
namespace SL = mivo::fields::stueckliste_logikal;
namespace SZ = mivo::fields::sollzeit;
namespace D = mivo::fields::auftragdetail;
namespace E = mivo::fields::mengeneinheit;
namespace G = mivo::fields::stugrp;
namespace W = mivo::fields::arbeitsschritte;
namespace Z = mivo::fields::katzuordnung;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

// These numbers are stored in or compared with columns: `kProdukt` goes into the articles'
// `art_nfert`, `kFremdarbeit` is matched against `grp_nart`, and `kAbgelegt` is the `akt_nstatus`
// of a new folder entry.
constexpr int kProdukt = 1;
constexpr int kFremdarbeit = 3;
constexpr int kAbgelegt = 2;

// Returns 0 both for no row and for a null value, so callers treat 0 as "not found". The
// statements that may match several rows order by id, which makes the lowest id win.
qint64 ersteId(db::Database& db, const QString& sql, const QVariantList& werte) {
    const QVariant v = db.scalar(sql, werte);
    return v.isValid() && !v.isNull() ? v.toLongLong() : 0;
}

}  // namespace

// Pads to three digits, so that the texts sort like the numbers: 7 gives "007", 42 gives "042".
// From 1000 on the number is written in full.
QString logikalPos(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

LogikalLauf::LogikalLauf(db::DataSession& s, qint64 nartid, const LogikalArtikeldaten& daten, const LogikalFortschritt& fortschritt)
    : s_(s), db_(s.database()), nartid_(nartid), daten_(daten), fortschritt_(fortschritt) {}

// Fills the ids that the other steps put into articles and lines. It may insert missing cost types
// and the work step, so it belongs inside the transaction that writes the position.
void LogikalLauf::vorbereiten() {
    for (QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE ", E::ein_nid, E::ein_cbez, E::kTable) + db::liveRows(db_) +
                                db::sqlText(u" ORDER BY {}", E::ein_nid));
         q.next();) {
        const QString name = q.value(1).toString();
        // The test for 0 keeps the first match in id order; later units with a similar name do not
        // replace it. Pieces match by beginning, so "Stk." counts too.
        if (stk_ == 0 && (name.startsWith(QLatin1String("Stk")) || name.startsWith(QStringLiteral("Stück"))))
            stk_ = q.value(0).toLongLong();
        // Metres need the whole name, since a mere beginning of "m" would also match "mm" or "m2".
        // Without such a unit `m_` stays as it was.
        if (m_ == 0 && name.trimmed().toLower() == QLatin1String("m"))
            m_ = q.value(0).toLongLong();
    }
    // Finds a cost type by the beginning of its name and makes one with exactly that name when
    // there is none, so the result is a usable id either way.
    auto kostenart = [&](const QString& name) {
        const qint64 id = ersteId(db_,
                                  db::sqlText(u"SELECT {} FROM {} WHERE {} LIKE ? AND ", G::grp_nid, G::kTable, G::grp_cbez) +
                                      db::liveRows(db_) + db::sqlText(u" ORDER BY {}", G::grp_nid),
                                  {name + QLatin1Char('%')});
        return id != 0 ? id : s_.insertRow(n(G::kTable), {{n(G::grp_cbez), name}});
    };
    grpProfile_ = kostenart(QStringLiteral("Profile"));
    grpZubehoer_ = kostenart(QStringLiteral("Zubehör"));
    grpGlas_ = kostenart(QStringLiteral("Glas"));
    grpBeschlag_ = kostenart(QStringLiteral("Beschlag"));
    grpDichtungen_ = kostenart(QStringLiteral("Dichtungen"));
    // Looked up by kind rather than by name, and not created: without such a cost type the id is
    // 0.
    grpFremd_ = ersteId(db_,
                        db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", G::grp_nid, G::kTable, G::grp_nart) + db::liveRows(db_) +
                            db::sqlText(u" ORDER BY {}", G::grp_nid),
                        {kFremdarbeit});
    fertigung_ = ersteId(db_,
                         db::sqlText(u"SELECT {} FROM {} WHERE {} LIKE ? AND ", W::arb_nid, W::kTable, W::arb_cbez) + db::liveRows(db_) +
                             db::sqlText(u" ORDER BY {}", W::arb_nid),
                         {QStringLiteral("Fertigung%")});
    // The labour times of `kalkulation` need a work step to point to, so a missing one is added
    // here.
    if (fertigung_ == 0)
        fertigung_ = s_.insertRow(n(W::kTable), {{n(W::arb_cbez), QStringLiteral("Fertigung")}, {n(W::arb_ckbez), QStringLiteral("Fertigung")}});
    const ui::Kategorie ordner(s_);
    ordnerProfile_ = ordner.getkeykategorie(QStringLiteral("Profile"));
    ordnerBeschlag_ = ordner.getkeykategorie(QStringLiteral("Beschlag"));
    ordnerZubehoer_ = ordner.getkeykategorie(QStringLiteral("Zubehör"));
    ordnerGlas_ = ordner.getkeykategorie(QStringLiteral("Glas"));
}

// Counts from 0 to `anzahl` - 1: the second of three profiles is reported as "1 von 2 Profilen".
// The loops call it before they skip an entry, so progress also advances over entries without a
// number. The text is UTF-8 because of the umlauts in words such as "Beschlägen".
void LogikalLauf::melden(int index, int anzahl, const char* was) {
    if (fortschritt_)
        fortschritt_(index, anzahl - 1, QStringLiteral("%1 von %2 %3").arg(index).arg(anzahl - 1).arg(QString::fromUtf8(was)));
}

// Looks up an article by one column, asking the database once for a text that is found. Misses are
// not kept, because `artikel` may create the article right afterwards and then enters it itself.
std::optional<qint64> LogikalLauf::suchen(const char* feld, const QString& text) {
    // The unit separator keeps column and text apart, so that an article number and a glass name
    // with the same text remain different entries.
    const QString schluessel = QString::fromLatin1(feld) + QLatin1Char('\x1f') + text;
    if (const auto it = gefunden_.constFind(schluessel); it != gefunden_.constEnd())
        return *it;
    const qint64 id = ersteId(db_,
                              db::sqlText(u"SELECT {} FROM {} WHERE RTRIM(", A::art_nid, A::kTable) + QString::fromLatin1(feld) +
                                  QStringLiteral(") = ? AND ") + db::liveRows(db_) + db::sqlText(u" ORDER BY {}", A::art_nid),
                              {text});
    if (id == 0)
        return std::nullopt;
    gefunden_.insert(schluessel, id);
    return id;
}

// Finds or creates the article for a part and refreshes its values. A `datennummer` asks for the
// export's article data as well; null, as for glass, leaves `daten_` out of it. The result tells
// the caller whether the article is new and which purchase price to put on the line.
LogikalLauf::Artikel LogikalLauf::artikel(const char* suchfeld, const QString& schluessel, QVariantMap werte, const QString* datennummer,
                                          bool profil, qint64 kostenart) {
    // Texts longer than their fields are cut, as the entry form would.
    const db::TableMeta& meta = s_.tableMeta(n(A::kTable));
    for (auto it = werte.begin(); it != werte.end(); ++it)
        if (const db::FieldMeta* f = meta.field(it.key()); f && f->type == db::FieldType::Character && f->width > 0)
            it.value() = it.value().toString().left(f->width);
    // The key as stored: a number longer than its field is found again by its stored part.
    QString gespeichert = schluessel;
    // With a field of 20 characters, a number of 25 is stored as its first 20. Searching for all
    // 25 would miss it, and every further import would create the article again.
    if (const db::FieldMeta* f = meta.field(QString::fromLatin1(suchfeld)); f && f->width > 0)
        gespeichert = gespeichert.left(f->width).trimmed();
    Artikel a;
    const std::optional<qint64> vorhanden = suchen(suchfeld, gespeichert);
    a.neu = !vorhanden;
    std::optional<LogikalEinkauf> einkauf;
    if (datennummer) {
        LogikalArtikelwerte d = logikalArtikelwerte(db_, daten_, *datennummer, profil, kostenart, grpDichtungen_);
        // Export values replace those of the caller under the same column, for instance the cost
        // type.
        for (auto it = d.werte.cbegin(); it != d.werte.cend(); ++it)
            werte.insert(it.key(), it.value());
        einkauf = d.einkauf;
    }
    a.id = logikalArtikelSchreiben(s_, vorhanden.value_or(0), werte, einkauf ? &*einkauf : nullptr, profil);
    // Entered under the same shortened key that `suchen` uses, so the next part with this number
    // finds the new article and is no longer counted as new.
    if (a.neu)
        gefunden_.insert(QString::fromLatin1(suchfeld) + QLatin1Char('\x1f') + gespeichert, a.id);
    // The export's price goes first. An existing article without a row there supplies its stored
    // purchase price instead.
    if (einkauf)
        a.ek = einkauf->preis;
    else if (!a.neu)
        a.ek = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::art_nek, A::kTable, A::art_nid), {a.id}).toDouble();
    return a;
}

// Files the article in the folder of its kind, at most once per folder.
void LogikalLauf::ablegen(const Artikel& a, std::optional<qint64> ordner) {
    // Without a folder of the kind's name the article stays where it is filed.
    if (!ordner)
        return;
    // A new article cannot have an entry yet, so the query is spared. For an existing one it
    // prevents a duplicate entry on repeated imports, or when the part occurs again in this
    // position.
    if (!a.neu && ersteId(db_,
                          db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND ", Z::akt_nid, Z::kTable, Z::akt_nzuord, Z::akt_nkatid) +
                              db::liveRows(db_),
                          {a.id, *ordner}) != 0)
        return;
    s_.insertRow(n(Z::kTable), {{n(Z::akt_nzuord), a.id}, {n(Z::akt_nkatid), *ordner}, {n(Z::akt_nstatus), kAbgelegt}});
}

// Adds the quantity to a line already written in this run for the same article and length, and
// tells the caller to write no line of its own. Two profiles of one number and length with
// quantities 2 and 3 end as one line with 5. Parts without a length use 0.
bool LogikalLauf::stksuchen(qint64 artikel, double menge, double laenge) {
    const auto it = zeilen_.constFind({artikel, logikalLaenge(laenge)});
    if (it == zeilen_.constEnd())
        return false;
    s_.incrementWhere(n(S::kTable), {{n(S::stu_nmenge), menge}}, db::sqlText(u"{} = ?", S::stu_nid), {*it});
    return true;
}

// The columns common to all kinds of lines: `stu_nartid` is the article that owns the parts list,
// `stu_nuartid` the part used in it. Length, price and position are added by the callers.
QVariantMap LogikalLauf::grundzeile(qint64 uartid, double menge, qint64 einheit, qint64 einheit2, qint64 kostenart) const {
    return {{n(S::stu_nartid), nartid_}, {n(S::stu_nuartid), uartid},   {n(S::stu_nmenge), menge}, {n(S::stu_neinid), einheit},
            {n(S::stu_neinid2), einheit2}, {n(S::stu_ngrpid), kostenart}, {n(S::stu_nkalk1), 1}};
}

// With `merken` the line becomes a target for `stksuchen`. The key is built from the values being
// stored, through the same `logikalLaenge`, so both methods agree on which lengths are equal; a
// line without `stu_nhoch` is kept under 0.
qint64 LogikalLauf::zeile(QVariantMap werte, bool merken) {
    const qint64 id = s_.insertRow(n(S::kTable), werte);
    if (merken)
        zeilen_.insert({werte.value(n(S::stu_nuartid)).toLongLong(), logikalLaenge(werte.value(n(S::stu_nhoch)).toDouble())}, id);
    return id;
}

void LogikalLauf::profile(const std::vector<LogikalProfil>& profile) {
    const int anzahl = int(profile.size());
    for (int i = 0; i < anzahl; ++i) {
        melden(i, anzahl, "Profilen");
        const LogikalProfil& p = profile[std::size_t(i)];
        // A profile is identified by its number, so an entry without one can be matched to no
        // article and is passed over.
        if (p.nummer.isEmpty())
            continue;
        const Artikel a = artikel(A::art_nnr, p.nummer,
                                  {{n(A::art_nnr), p.nummer},
                                   {n(A::art_ckbez), p.name},
                                   {n(A::art_cname), p.name},
                                   {n(A::art_nfert), kProdukt},
                                   {n(A::art_neinid), m_},
                                   {n(A::art_neinid2), stk_}},
                                  &p.nummer, true, grpProfile_);
        if (a.neu)
            neueArtikel.push_back(a.id);
        // Filing precedes the merge test, so it does not depend on whether the profile gets its
        // own line.
        ablegen(a, ordnerProfile_);
        // A merged profile adds its quantity and nothing else: it takes no position number, and
        // the side row, sub-profiles and coating below are skipped.
        if (stksuchen(a.id, p.menge, p.laenge))
            continue;
        // Counted just for lines really written, so merged parts leave no gaps. The counter runs
        // on through fittings, accessories and glass: after 12 profile lines, the first fitting
        // line is "013".
        ++n_;
        QVariantMap w = grundzeile(a.id, p.menge, m_, stk_, grpProfile_);
        w.insert(n(S::stu_nhoch), p.laenge);
        w.insert(n(S::stu_npreis), a.ek);
        w.insert(n(S::stu_nek), a.ek);
        w.insert(n(S::stu_cteil), p.teil);
        w.insert(n(S::stu_nsort), n_);
        w.insert(n(S::stu_cpos), logikalPos(n_));
        // A profile of sub-profiles heads its sub-lines.
        const bool kopf = p.mitKindern && !p.subprofile.empty();
        // The mark has to be set before the insert, as `zeile` writes the values as they stand.
        if (kopf)
            w.insert(n(S::stu_nstuid2), -1);
        // The line goes in first because the following calls need its id; the result of
        // `subprofile` is in turn passed to `beschichtung`.
        const qint64 stuid = zeile(w, true);
        setzusatz(&p, stuid, 0);
        const int k = subprofile(p, a.id, n_, stuid);
        beschichtung(p, n_, stuid, k);
    }
}

// Serves fittings and accessories alike; `beschlag` chooses the cost type, the folder and the
// progress text.
void LogikalLauf::teile(const std::vector<LogikalTeilzeile>& teile, bool beschlag) {
    const int anzahl = int(teile.size());
    const qint64 kostenart = beschlag ? grpBeschlag_ : grpZubehoer_;
    for (int i = 0; i < anzahl; ++i) {
        melden(i, anzahl, beschlag ? "Beschlägen" : "Zubehörteilen");
        const LogikalTeilzeile& t = teile[std::size_t(i)];
        if (t.nummer.isEmpty())
            continue;
        using Art = LogikalTeilzeile::Art;
        // `Stueck` gives pieces for both units, `Laenge` metres with pieces as the second unit,
        // and `Ohne` leaves both at 0.
        const qint64 einheit = t.art == Art::Stueck ? stk_ : t.art == Art::Laenge ? m_ : 0;
        const qint64 einheit2 = t.art == Art::Ohne ? 0 : stk_;
        const Artikel a = artikel(A::art_nnr, t.nummer,
                                  {{n(A::art_nnr), t.nummer},
                                   {n(A::art_ckbez), t.name},
                                   {n(A::art_cname), t.name},
                                   {n(A::art_nfert), kProdukt},
                                   {n(A::art_neinid), einheit},
                                   {n(A::art_neinid2), einheit2}},
                                  &t.nummer, false, kostenart);
        if (a.neu)
            neueArtikel.push_back(a.id);
        ablegen(a, beschlag ? ordnerBeschlag_ : ordnerZubehoer_);
        // The length is 0 to match the lines written below, which have no `stu_nhoch`. A part
        // listed as both fitting and accessory therefore ends on one line, under the cost type of
        // the first.
        if (stksuchen(a.id, t.menge, 0))
            continue;
        ++n_;
        QVariantMap w = grundzeile(a.id, t.menge, einheit, einheit2, kostenart);
        w.insert(n(S::stu_npreis), a.ek);
        w.insert(n(S::stu_nek), a.ek);
        w.insert(n(S::stu_nsort), n_);
        w.insert(n(S::stu_cpos), logikalPos(n_));
        zeile(w, true);
    }
}

// Glass has no article number here: it is found by its name in `art_ckbez`, and without a number
// no export data is looked up.
void LogikalLauf::glaeser(const std::vector<LogikalGlas>& glaeser) {
    const int anzahl = int(glaeser.size());
    for (int i = 0; i < anzahl; ++i) {
        melden(i, anzahl, "Gläsern");
        const LogikalGlas& g = glaeser[std::size_t(i)];
        if (g.name.isEmpty())
            continue;
        const Artikel a = artikel(A::art_ckbez, g.name,
                                  {{n(A::art_ckbez), g.name},
                                   {n(A::art_cname), g.name},
                                   {n(A::art_nfert), kProdukt},
                                   {n(A::art_neinid), stk_},
                                   {n(A::art_neinid2), stk_},
                                   {n(A::art_ndick), g.dicke}},
                                  nullptr, false, grpGlas_);
        if (a.neu)
            neueArtikel.push_back(a.id);
        ablegen(a, ordnerGlas_);
        // Same glass and height: the first line keeps its width and takes the quantity.
        if (stksuchen(a.id, g.menge, g.hoehe))
            continue;
        ++n_;
        QVariantMap w = grundzeile(a.id, g.menge, stk_, stk_, grpGlas_);
        w.insert(n(S::stu_nhoch), g.hoehe);
        w.insert(n(S::stu_nbreit), g.breite);
        w.insert(n(S::stu_ndick), g.dicke);
        w.insert(n(S::stu_nsort), n_);
        w.insert(n(S::stu_cpos), logikalPos(n_));
        zeile(w, true);
    }
}

// Writes the labour times of the owning article and then the position's price and target hours in
// a single update.
void LogikalLauf::kalkulation(qint64 nid, const LogikalPosition& p) {
    QVariantMap position{{n(D::adt_nvk), p.preis}, {n(D::adt_nvko), p.preis}};
    const int anzahl = int(p.zeiten.size());
    for (int i = 0; i < anzahl; ++i) {
        melden(i, anzahl, "Zeiten");
        const std::optional<std::vector<double>>& lohn = p.zeiten[std::size_t(i)];
        // No value means there is nothing to book. An existing but empty list still counts and
        // sets the target hours to 0.
        if (!lohn)
            continue;
        double stunden = 0;
        for (double minuten : *lohn) {
            // Zero minutes would add an empty labour row without changing the sum.
            if (minuten == 0)
                continue;
            s_.insertRow(n(SZ::kTable),
                         {{n(SZ::sol_nartid), nartid_}, {n(SZ::sol_nte), minuten}, {n(SZ::sol_narbid), fertigung_}, {n(SZ::sol_nmenge), 1}});
            stunden += minuten / 60.0;
        }
        // Minutes become hours with two decimals: 90 and 45 minutes give 1.5 + 0.75 = 2.25, and a
        // single 50 gives 0.83.
        position.insert(n(D::adt_nsoll_te), std::round(stunden * 100.0) / 100.0);
    }
    s_.updateWhere(n(D::kTable), position, db::sqlText(u"{} = ?", D::adt_nid), {nid});
}

// Replaces whatever the article's parts list held. With a null `position` the old lines and times
// are removed, nothing new is written, prices in the order position stay, and the result is still
// ok.
LogikalImportErgebnis logikalPositionSchreiben(db::DataSession& s, qint64 nid, qint64 nartid, const LogikalPosition* position,
                                               const LogikalArtikeldaten& daten, const LogikalFortschritt& fortschritt) {
    LogikalImportErgebnis e;
    db::Database& db = s.database();
    // Checked before anything is deleted, so an unknown or deleted position leaves the parts list
    // as it is.
    if (ersteId(db, db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", D::adt_nid, D::kTable, D::adt_nid) + db::liveRows(db), {nid}) == 0) {
        e.fehler = QStringLiteral("position nicht gefunden");
        return e;
    }
    try {
        const frame::HistorySwitchScope ohneHistorie(s, frame::HistorySwitch::NoHistory);
        const db::DataSession::ServerTimeScope zeit(s);
        // Deleting and rewriting share one transaction, which also covers articles and cost types
        // created on the way.
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        // The side rows go with their lines; the profile articles' own lines stay.
        s.deleteWhere(n(SL::kTable),
                      db::sqlText(u"{} IN (SELECT {} FROM {} WHERE {} = ?)", SL::stl_nstuid, S::stu_nid, S::kTable, S::stu_nartid), {nartid});
        // Must follow the deletion above, whose subquery finds the side rows through these very
        // lines.
        s.deleteWhere(n(S::kTable), db::sqlText(u"{} = ?", S::stu_nartid), {nartid});
        s.deleteWhere(n(SZ::kTable), db::sqlText(u"{} = ?", SZ::sol_nartid), {nartid});
        if (position) {
            LogikalLauf lauf(s, nartid, daten, fortschritt);
            lauf.vorbereiten();
            lauf.profile(position->profile);
            lauf.teile(position->beschlaege, true);
            lauf.teile(position->zubehoer, false);
            lauf.glaeser(position->glaeser);
            lauf.kalkulation(nid, *position);
            e.neueArtikel = std::move(lauf.neueArtikel);
        }
        tx.commit();
        e.ok = true;
    } catch (const std::exception& x) {
        // By now the scopes and the transaction of the try block have been left. The list of new
        // articles is emptied because it may already be filled when the commit fails, and its ids
        // would then name articles that were not kept.
        s.revertAll();
        e.neueArtikel.clear();
        e.fehler = QStringLiteral("Die Position konnte nicht übernommen werden: %1").arg(QString::fromUtf8(x.what()));
    }
    return e;
}

// Lets the user mark newly created articles as stock parts. It runs after the import is committed
// and in a transaction of its own, so declining, cancelling or failing here leaves the imported
// position untouched.
void logikalLagerteileSetzen(db::DataSession& s, const std::vector<qint64>& neueArtikel) {
    if (neueArtikel.empty())
        return;
    if (frame::basemsgbox(QStringLiteral("Wollen sie Lagerteile setzen?"), frame::ButtonsYesNo | frame::IconInformation,
                          QStringLiteral("mivo")) != frame::ResultYes)
        return;
    db::Database& db = s.database();
    QVariantList zeilen;
    for (const qint64 id : neueArtikel) {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", A::art_nnr, A::art_ckbez, A::kTable, A::art_nid), {id});
        // An id whose article row is not found is left out of the list.
        if (q.next())
            zeilen << QVariantMap{{QStringLiteral("Auswahl"), false},
                                  {QStringLiteral("ArtikelNr"), q.value(0).toString()},
                                  {QStringLiteral("Bezeichnung"), q.value(1).toString()},
                                  {QStringLiteral("nartid"), id}};
    }
    QVariantMap antwort;
    const QVariantMap args{{QStringLiteral("modus"), -1003},
                           {QStringLiteral("titel"), QStringLiteral("Lagerteile setzen")},
                           {QStringLiteral("text"), QStringLiteral("Lagerteile setzen")},
                           {QStringLiteral("spalten"), QStringList{QStringLiteral("ArtikelNr"), QStringLiteral("Bezeichnung")}},
                           {QStringLiteral("schluessel"), QStringLiteral("nartid")},
                           {QStringLiteral("zeilen"), zeilen}};
    // The dialog returns its choice in `antwort`; `schluessel` names the row value, here the
    // article id, that identifies a selected row.
    if (!nav::runSubsystem(QStringLiteral("auswahl"), args, antwort) || antwort.value(QStringLiteral("abbruch")).toBool())
        return;
    const QVariantList gewaehlt = antwort.value(QStringLiteral("gewaehlt")).toList();
    if (gewaehlt.isEmpty())
        return;
    try {
        const frame::HistorySwitchScope ohneHistorie(s, frame::HistorySwitch::NoHistory);
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        // Ids are compared with the offered ones, so an answer cannot change an article outside
        // this import.
        for (const QVariant& id : gewaehlt)
            if (std::find(neueArtikel.begin(), neueArtikel.end(), id.toLongLong()) != neueArtikel.end())
                s.updateWhere(n(A::kTable), {{n(A::art_llager), true}}, db::sqlText(u"{} = ?", A::art_nid), {id.toLongLong()});
        tx.commit();
    } catch (const std::exception& x) {
        s.revertAll();
        frame::basemsgbox(QStringLiteral("Die Lagerteile konnten nicht gesetzt werden: %1").arg(QString::fromUtf8(x.what())),
                          frame::IconExclamation);
    }
}

// Finds the XML that belongs to a data file: `x/pos.1.mdb` leads to `x/pos.1.xml`, since just the
// last suffix is exchanged. A file already ending in xml, in any case, is taken as it is. The
// result is empty for a blank name or when no such file exists.
QString logikalPositionsexport(const QString& datendatei) {
    if (datendatei.trimmed().isEmpty())
        return {};
    const QFileInfo d(datendatei);
    const QString xml = d.suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0
                            ? d.filePath()
                            : d.path() + QLatin1Char('/') + d.completeBaseName() + QStringLiteral(".xml");
    return QFileInfo(xml).isFile() ? xml : QString();
}

// An empty `cfile` is no error but clears the parts list, as it leads to a null position. True
// means that the position was written, regardless of what happens in the stock part question
// afterwards.
bool logikalimport(db::DataSession& s, qint64 nid, qint64 nartid, const QString& cfile, const LogikalFortschritt& fortschritt) {
    QString fehler;
    std::optional<LogikalPosition> position;
    std::optional<LogikalArtikeldaten> daten;
    // Both sources are read before the first write, so an unreadable file ends the import with the
    // old parts list intact.
    if (!cfile.isEmpty()) {
        position = logikalPositionLesen(cfile, fehler);
        if (position)
            daten = logikalArtikeldatenLesen(logikalArtikeldatei(), fehler);
        if (!position || !daten) {
            frame::basemsgbox(fehler + QStringLiteral("\nDie Stückliste bleibt unverändert."), frame::IconExclamation);
            return false;
        }
    }
    // Serves as the article data when there is no position and nothing was read.
    const LogikalArtikeldaten leer;
    const LogikalImportErgebnis e = logikalPositionSchreiben(s, nid, nartid, position ? &*position : nullptr, daten ? *daten : leer, fortschritt);
    if (!e.ok) {
        // Shown and written to the error log, as every caught fault.
        frame::reportError({}, std::make_exception_ptr(std::runtime_error(e.fehler.toStdString())), QStringLiteral("logikalimport"));
        return false;
    }
    logikalLagerteileSetzen(s, e.neueArtikel);
    return true;
}

}  // namespace mivo::exchange::cad
