/*
 * Saves the article under the form's cursor "artikel" together with what hangs on it: its
 * position, the bill-of-material lines using it, group prices, stock, costing results and packing
 * units. speichern first runs its checks and asks its questions without writing to the database,
 * then does the writing in one transaction and in a fixed order. The helpers report failure by
 * throwing, which ends the transaction; the handlers then close the work cursors, restore the
 * number and show the error. The steps share the session's cursors, found by alias, and the form's
 * state.
 */
#include "articles/ArtikelSpeichern.h"

#include "articles/ArtikelStamm.h"
#include "articles/KalkDienste.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/NumberRanges.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "frame/procs/ArticlePrices.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

namespace mivo::articles {

namespace F = mivo::fields;
namespace A = mivo::fields::artikel;
namespace S = mivo::fields::stueckliste;

namespace {

const QString kArtikel = QStringLiteral("artikel");
// Treated like an empty number: an article carrying it gets a number drawn when it is saved.
const QString kNeu = QStringLiteral("*NEU*");
// The tier prices of a group price row, tier 1 first.
constexpr const char* kGruppenStaffelpreise[] = {F::artpreis::apr_nvk1, F::artpreis::apr_nvk2, F::artpreis::apr_nvk3,
                                                 F::artpreis::apr_nvk4, F::artpreis::apr_nvk5, F::artpreis::apr_nvk6,
                                                 F::artpreis::apr_nvk7, F::artpreis::apr_nvk8, F::artpreis::apr_nvk9};

// A reason to stop the save; what() is the German message.
class Abbruch : public std::runtime_error {
public:
    // The text travels as UTF-8 and is read back with fromStdString in speichern, so umlauts
    // survive the way through what().
    explicit Abbruch(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// The result starts with " AND ", so it can only follow an existing condition. In a join the alias
// is needed, since both tables carry row_deleted and the bare name would be ambiguous.
QString lebend(db::Database& db, const char* alias = nullptr) {
    const QString feld = alias ? QString::fromUtf8(alias) + QStringLiteral(".row_deleted") : QStringLiteral("row_deleted");
    return QStringLiteral(" AND ") + feld + QStringLiteral(" = ") + db.falseLiteral();
}

// Only "1", with or without blanks around it, counts as on; "true", "2" or an empty value count as
// off.
bool istEin(const QString& key, const char* fallback = "0") {
    return frame::getglobsetting(key, QString::fromUtf8(fallback)).trimmed() == u"1";
}

// Gives a reference that stands on a row, or throws. neuenummer and checkartnr rely on it, so a
// caller outside speichern has to expect Abbruch from them.
db::Cursor& artikelCursor(db::DataSession& session) {
    db::Cursor* c = session.cursor(kArtikel);
    if (!c || c->eof())
        throw Abbruch(QStringLiteral("Artikel nicht mehr vorhanden"));
    return *c;
}

// Turns a failed commit into an exception, so that no later step runs on half-written data and the
// surrounding transaction ends. When there are conflicts their text is used instead of the plain
// error.
void pruefen(const db::CommitResult& r) {
    if (!r.ok)
        throw db::DbError(r.errorKind, r.conflicts.empty() ? r.error : r.conflictText());
}

// Asks the database, not the form's buffer. A new article is therefore not found until its buffer
// has been committed, while one deleted at another workstation is noticed at once.
bool artikelVorhanden(db::Database& db, qint64 id) {
    return db.scalar(db::sqlText(u"SELECT 1 FROM {} WHERE {} = ?", A::kTable, A::art_nid) + lebend(db), {id}).isValid();
}

Decimal feld(const db::Cursor& c, const char* name) { return c.value(QString::fromUtf8(name)).toDecimal(); }

// One row of `table` whose `feld` is `wert` in a cursor of its own, appended when there is none.
db::Cursor& zeileFindenOderNeu(db::DataSession& session, const char* table, const QString& alias, const char* feld,
                               qint64 wert) {
    // The requery loads the rows for this key whatever state the cursor had. A fresh row gets just
    // its key; the caller fills in the rest and commits.
    db::Cursor& c = session.openTable(QString::fromUtf8(table), alias, db::OpenSpec::byKey(QString::fromUtf8(feld), wert));
    c.requery(db::OpenSpec::byKey(QString::fromUtf8(feld), wert));
    if (!c.first()) {
        c.appendWithDefaults(true);
        c.setValue(QString::fromUtf8(feld), wert);
    }
    return c;
}

// May be called for an alias that was never opened; nothing happens then.
void schliessen(db::DataSession& session, const QString& alias) {
    if (session.isOpen(alias))
        session.close(alias);
}

// The where-used lines: lines using the article whose owner is not bound to a position, not a
// calculation (kind 4) and not the article itself.
std::vector<std::pair<qint64, qint64>> verwendungen(db::Database& db, qint64 artikel) {
    // Each pair is the line's id and its owner's id. An owner that uses the article on three lines
    // appears in three pairs. The three bound values follow the order of the question marks:
    // article, kind, article.
    const QString sql =
        db::sqlText(u"SELECT DISTINCT s.{}, s.{} FROM {} s JOIN {} o ON o.{} = s.{} WHERE s.{} = ? AND o.{} = 0"
                    u" AND o.{} <> ? AND o.{} <> ?",
                    S::stu_nid, S::stu_nartid, S::kTable, A::kTable, A::art_nid, S::stu_nartid, S::stu_nuartid,
                    A::art_nadtid, A::art_nfert, A::art_nid) +
        lebend(db, "s") + lebend(db, "o") + db::sqlText(u" ORDER BY s.{}", S::stu_nid);
    std::vector<std::pair<qint64, qint64>> zeilen;
    QSqlQuery q = db.exec(sql, {artikel, int(ArtKalkulation), artikel});
    while (q.next())
        zeilen.emplace_back(q.value(0).toLongLong(), q.value(1).toLongLong());
    return zeilen;
}

using MatKalkFn = std::function<void(db::DataSession&, const MatKalkAufruf&)>;

// The settings mostly say what must not be updated; here they are turned round, so that true means
// the value is carried into the lines.
struct Schalter {
    bool ekPreis = false, stammdaten = false, zuschlag = false, anhaenge = false;
};

Schalter schalter(const SpeichernEinstellungen& e, int npstat) {
    Schalter s;
    // False in one case alone: the setting forbids the update and npstat is 3. With the setting on
    // and npstat 1 the price is still carried over, and with the setting off npstat does not
    // matter.
    s.ekPreis = !e.ekPreisNichtAktualisieren || npstat != 3;
    s.stammdaten = !e.stammdatenNichtAktualisieren;
    s.zuschlag = e.zuschlagAusKostenart;
    s.anhaenge = !e.anhaengeNichtAktualisieren;
    return s;
}

const QString kVerwendetFrage =
    QStringLiteral("Dieser Artikel wird in Stücklisten verwendet,\n möchten Sie diese Stücklisten ebenfalls aktualisieren ?\n\n"
                   "Wenn Sie diese Frage mit 'Ja' beantworten,\ngeht das Programm sämtliche Stücklisten durch \n"
                   "und ändert dort die Bestandteile dieses Artikels.");

// Step 17 after the question was answered Yes: the lines take the article's values, the owners
// are recalculated one after another.
void verwendungenAktualisieren(db::DataSession& session, const db::Cursor& art, qint64 artikel, const Schalter& sw,
                               const std::vector<std::pair<qint64, qint64>>& zeilen) {
    db::Database& db = session.database();
    // Runs first and commits through its own cursor, so the pages opened below read lines that
    // already hold the merged attachments.
    if (sw.anhaenge)
        artikelAnhaengeAktualisieren(session, artikel);
    // The values are the same for each line, so they are collected once and then set on line after
    // line.
    std::vector<std::pair<QString, db::Value>> werte;
    if (sw.ekPreis)
        werte.emplace_back(QString::fromUtf8(S::stu_nek), art.value(QString::fromUtf8(A::art_nek)));
    if (sw.stammdaten) {
        const qint64 grp = art.value(QString::fromUtf8(A::art_ngrpid)).toInt();
        werte.emplace_back(QString::fromUtf8(S::stu_ngrpid), grp);
        werte.emplace_back(QString::fromUtf8(S::stu_cteil), art.value(QString::fromUtf8(A::art_cteil)));
        werte.emplace_back(QString::fromUtf8(S::stu_nzeiid), art.value(QString::fromUtf8(A::art_nzeiid)));
        werte.emplace_back(QString::fromUtf8(S::stu_lneurev), true);
        // The surcharge is looked up with the article's cost group and so applies only together
        // with the master data.
        if (sw.zuschlag) {
            namespace G = F::stugrp;
            // The percentage becomes a factor: a rate of 15 gives 15 / 100 = 0.15, and 1 + 0.15 is
            // stored as 1.1500. If the division fails the factor is 1; if rounding to four
            // decimals fails the unrounded factor is stored.
            const Decimal satz = db::fromVariant(db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", G::grp_nsatz,
                                                                       G::kTable, G::grp_nid) + lebend(db),
                                                           {grp}))
                                     .toDecimal();
            const Decimal faktor = Decimal::add(Decimal(1), Decimal::div(satz, Decimal(100)).value_or(Decimal()))
                                       .value_or(Decimal(1));
            werte.emplace_back(QString::fromUtf8(S::stu_nkalk1), faktor.rescaled(4).value_or(faktor));
        }
    }
    // A null pointer means that the purchase price is not carried over. The lines then just take
    // the master data, and neither the costing routine nor the owners' prices run.
    const MatKalkFn* matKalkulieren = sw.ekPreis ? &dienst(kalkDienste().matKalkulieren, "mat_kalkulieren") : nullptr;
    const QString alias = QStringLiteral("verwendung_zeilen");
    // A page of lines in one buffer: edited, recalculated by the costing routine, committed at once;
    // then the owners' prices, one after another.
    constexpr std::size_t kSeite = 500;
    // Paging keeps the IN lists bounded. For 1200 lines the pages cover the indexes 0 to 499, 500
    // to 999 and 1000 to 1199; std::min cuts the last one short.
    for (std::size_t i = 0; i < zeilen.size(); i += kSeite) {
        const std::size_t ende = std::min(zeilen.size(), i + kSeite);
        QVariantList ids, owners;
        for (std::size_t j = i; j < ende; ++j) {
            ids << zeilen[j].first;
            owners << zeilen[j].second;
        }
        // Opened without rows and then filled with the page's ids. The number of placeholders
        // comes from the same list as the bound values, so the two cannot drift apart.
        db::Cursor& l = session.openTable(QString::fromUtf8(S::kTable), alias, db::OpenSpec::none());
        l.requery(db::OpenSpec{db::sqlText(u"{} IN (", S::stu_nid) + db::placeholders(ids.size()) + QStringLiteral(")"), ids});
        for (bool ok = l.first(); ok && !l.eof(); ok = l.next())
            for (const auto& [name, wert] : werte)
                l.setValue(name, wert);
        if (matKalkulieren) {
            // The owners' dimensions, read once for the page.
            QHash<qint64, KalkMasse> masse;
            QSqlQuery q = db.exec(
                db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} IN (", A::art_nid, A::art_nbreit,
                            A::art_nhoch, A::art_ntief, A::art_nparam1, A::art_nparam2, A::art_nparam3, A::art_nparam4,
                            A::art_nparam5, A::art_nparam6, A::kTable, A::art_nid) +
                    db::placeholders(owners.size()) + QStringLiteral(")"),
                owners);
            // Reads the query's current row. Column 0 is the owner's id, 1 to 3 are the dimensions
            // and 4 to 9 the parameters, so the SELECT list and these indexes must be changed
            // together.
            auto d = [&](int c) { return db::fromVariant(q.value(c)).toDecimal(); };
            while (q.next())
                masse.insert(q.value(0).toLongLong(), KalkMasse{d(1), d(2), d(3), {d(4), d(5), d(6), d(7), d(8), d(9)}});
            // A line whose owner was not found keeps the values just set but is not costed. The
            // alias is handed over so that the routine works on this buffer with its uncommitted
            // values.
            for (std::size_t j = i; j < ende; ++j)
                if (masse.contains(zeilen[j].second))
                    (*matKalkulieren)(session, MatKalkAufruf{zeilen[j].second, zeilen[j].first, true,
                                                             masse.value(zeilen[j].second), alias});
        }
        // Written before the loop over the owners, so their prices are computed when the changed
        // lines are already in the database. Closing the cursor frees the alias for the next page.
        pruefen(session.commit(l));
        session.close(alias);
        if (!matKalkulieren)
            continue;
        // Only owners that are components themselves have anything to carry further up.
        QSet<qint64> verwendet;
        // Finds the owners that appear as a component in a line not marked deleted. If owner 7 is
        // used in another article and owner 9 in none, only 7 needs the climb below.
        QSqlQuery v = db.exec(db::sqlText(u"SELECT DISTINCT {} FROM {} WHERE {} IN (", S::stu_nuartid, S::kTable, S::stu_nuartid) +
                                  db::placeholders(owners.size()) + QStringLiteral(")") + lebend(db),
                              owners);
        while (v.next())
            verwendet.insert(v.value(0).toLongLong());
        for (std::size_t j = i; j < ende; ++j) {
            const qint64 owner = zeilen[j].second;
            // The owner's own price comes first, because the recursion afterwards carries it to
            // the articles above.
            frame::artikelpreis_berechnen(session, owner, true);
            if (verwendet.contains(owner))
                frame::artikel_rekursion(session, owner, true);
        }
    }
}

// Step 6: a laser calculation or laser part bound to a position hands its texts over.
void positionTexte(db::DataSession& session, db::Cursor& art, db::Cursor& pos, const SpeichernEinstellungen& e) {
    namespace D = F::auftragdetail;
    db::Database& db = session.database();
    const qint64 artikel = art.id();
    // These values replace what the position held before, even when the article's field is empty.
    // They come from the form's cursor, so edits not yet committed are included.
    pos.setValue(QString::fromUtf8(D::adt_cprodukt), art.value(QString::fromUtf8(A::art_ckbez)));
    pos.setValue(QString::fromUtf8(D::adt_mpos), art.value(QString::fromUtf8(A::art_cname)).toString());
    pos.setValue(QString::fromUtf8(D::adt_czgnr), art.value(QString::fromUtf8(A::art_cteil)));
    pos.setValue(QString::fromUtf8(D::adt_cartnr), art.value(QString::fromUtf8(A::art_nnr)));
    if (!e.mengeNichtInPosition)
        pos.setValue(QString::fromUtf8(D::adt_nmenge), art.value(QString::fromUtf8(A::art_nmenge)));
    // The table is optional, so its presence is tested before the query names it. If the article
    // has no surface, the inner join yields no row and the position keeps its coating text.
    if (db.tableExists(QString::fromUtf8(F::masartikel::kTable))) {
        namespace M = F::masartikel;
        namespace O = F::oberflaeche;
        const QVariant flaeche = db.scalar(
            db::sqlText(u"SELECT o.{} FROM {} m JOIN {} o ON o.{} = m.{} WHERE m.{} = ? AND m.{} <> 0", O::obf_cbez,
                        M::kTable, O::kTable, O::obf_nid, M::mar_nobfid, M::mar_nartid, M::mar_nobfid) +
                lebend(db, "m") + lebend(db, "o"),
            {artikel});
        if (flaeche.isValid())
            pos.setValue(QString::fromUtf8(D::adt_cbeschichtung), flaeche.toString().trimmed());
    }
    // Committed ahead of the form's other buffers but inside the transaction of speichern, so a
    // later failure takes it back as well.
    pruefen(session.commit(pos));
    namespace Z = F::adtzusatz;
    db::Cursor& z = session.openTable(QString::fromUtf8(Z::kTable), QStringLiteral("speichern_adtzusatz"),
                                      db::OpenSpec::byKey(QString::fromUtf8(Z::adz_nadtid), pos.id()));
    z.requery(db::OpenSpec::byKey(QString::fromUtf8(Z::adz_nadtid), pos.id()));
    // An extension row is updated here but not created; kalkSeitensaetze adds a missing one when
    // there are costing results.
    if (z.first()) {
        // With several rows the one with the lowest id counts. If there is none, the text becomes
        // empty and overwrites the earlier one.
        const QVariant abmess = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", F::artzusatz::arz_cabmess,
                                                      F::artzusatz::kTable, F::artzusatz::arz_nartid) +
                                              lebend(db) + db::sqlText(u" ORDER BY {} LIMIT 1", F::artzusatz::arz_nid),
                                          {artikel});
        z.setValue(QString::fromUtf8(Z::adz_cabmess), abmess.toString());
        pruefen(session.commit(z));
    }
    schliessen(session, QStringLiteral("speichern_adtzusatz"));
}

// Step 11: the article's attachment text, when the position's list lacks it, on a line of its own.
void positionAnhaenge(db::Cursor& art, db::Cursor* pos) {
    const QString datei = art.value(QString::fromUtf8(A::art_cdatei)).toString();
    // A text made up of nothing but blanks and line breaks, such as "\r\n", is replaced by an
    // empty memo and not handed to the position.
    if (!datei.isEmpty() && datei.trimmed().remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).isEmpty()) {
        art.setValue(QString::fromUtf8(A::art_cdatei), db::Value::memo(QString()));
        return;
    }
    if (!pos || datei.trimmed().isEmpty())
        return;
    const QString liste = pos->value(QString::fromUtf8(F::auftragdetail::adt_mdatei)).toString();
    // The article's text is searched for as one block, ignoring case. With the list "A.pdf" the
    // text "a.PDF" adds nothing, while "B.pdf" gives "A.pdf", a line break and "B.pdf".
    if (liste.contains(datei, Qt::CaseInsensitive))
        return;
    // Changes the buffer only; speichern calls this before commitAll, which then writes both the
    // article and the position.
    pos->setValue(QString::fromUtf8(F::auftragdetail::adt_mdatei),
                  db::Value::memo(liste.isEmpty() ? datei : liste + QStringLiteral("\r\n") + datei));
}

// Step 22: one `artpreis` row per row of the price-group page.
void preisgruppen(db::DataSession& session, qint64 artikel) {
    // Without the page's buffer there is nothing to take over, and the stored group prices stay as
    // they are.
    db::Cursor* preise = session.cursor(QStringLiteral("curpreise"));
    if (!preise)
        return;
    namespace P = F::artpreis;
    db::Cursor& apr = session.openTable(QString::fromUtf8(P::kTable), QStringLiteral("speichern_artpreis"),
                                        db::OpenSpec::byKey(QString::fromUtf8(P::apr_nartid), artikel));
    apr.requery(db::OpenSpec::byKey(QString::fromUtf8(P::apr_nartid), artikel));
    for (bool ok = preise->first(); ok && !preise->eof(); ok = preise->next()) {
        const qint64 gruppe = preise->value(F::preisgrp::pgp_nid).toInt();
        const std::function<bool(const db::Cursor&)> gleicheGruppe = [&](const db::Cursor& c) {
            return c.value(QString::fromUtf8(P::apr_npgpid)).toInt() == gruppe;
        };
        // Found rows are updated and missing ones added, so saving again does not create a second
        // row for a group. Stored rows of groups that the page does not list are left alone.
        if (!apr.locate(gleicheGruppe)) {
            apr.appendWithDefaults(true);
            apr.setValue(QString::fromUtf8(P::apr_nartid), artikel);
            apr.setValue(QString::fromUtf8(P::apr_npgpid), gruppe);
        }
        apr.setValue(QString::fromUtf8(P::apr_nvk), preise->value(QStringLiteral("preis")));
        // The page's columns count from 1 and the array from 0, so "preis1" goes to index 0, which
        // is apr_nvk1. A tier without a column on the page keeps its stored price.
        for (int i = 1; i <= 9; ++i)
            if (preise->hasField(QStringLiteral("preis%1").arg(i)))
                apr.setValue(QString::fromUtf8(kGruppenStaffelpreise[i - 1]), preise->value(QStringLiteral("preis%1").arg(i)));
    }
    pruefen(session.commit(apr));
    schliessen(session, QStringLiteral("speichern_artpreis"));
}

// Step 23: with one stock place, the article's stock and price on that place.
void einflager(db::DataSession& session, const db::Cursor& art) {
    db::Database& db = session.database();
    namespace L = F::artlager;
    // Takes the stock place with the lowest id. The condition 1 = 1 is there because lebend adds a
    // text that begins with AND.
    const QVariant platz = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE 1 = 1", F::lagerplatz::lpl_nid, F::lagerplatz::kTable) +
                                     lebend(db) + db::sqlText(u" ORDER BY {} LIMIT 1", F::lagerplatz::lpl_nid));
    if (!platz.isValid())
        return;
    const QString alias = QStringLiteral("speichern_artlager");
    db::Cursor& ala = session.openTable(QString::fromUtf8(L::kTable), alias,
                                        db::OpenSpec{db::sqlText(u"{} = ? AND {} = ?", L::ala_nartid, L::ala_nlagid),
                                                     {art.id(), platz}});
    // The row is sought by article and place together, so stock rows of the article on other
    // places are not touched.
    if (!ala.first()) {
        ala.appendWithDefaults(true);
        ala.setValue(QString::fromUtf8(L::ala_nartid), art.id());
        ala.setValue(QString::fromUtf8(L::ala_nlagid), platz.toLongLong());
    }
    ala.setValue(QString::fromUtf8(L::ala_nbestand), art.value(QString::fromUtf8(A::art_nbestand)));
    // Both price fields of the stock row receive the same article value, art_nek.
    ala.setValue(QString::fromUtf8(L::ala_nek), art.value(QString::fromUtf8(A::art_nek)));
    ala.setValue(QString::fromUtf8(L::ala_nep), art.value(QString::fromUtf8(A::art_nek)));
    pruefen(session.commit(ala));
    schliessen(session, alias);
}

// Step 25: the costing results in the article's extension row and the bound position's.
void kalkSeitensaetze(db::DataSession& session, const db::Cursor& art, const KalkWerte& k) {
    // The lot's figures win over the plain ones when the calculation supplies them; the choice is
    // made separately for production cost and wages.
    const Decimal herst = k.losHerstellkosten.value_or(k.herstellkosten);
    const Decimal lohn = k.losLohnSumme.value_or(k.lohnSumme);
    const qint64 adtid = art.value(QString::fromUtf8(A::art_nadtid)).toInt();
    namespace R = F::artzusatz;
    // The returned key limits the update to exactly one extension row of the article.
    const qint64 arz = artzusatzSichern(session, art.id());
    session.updateWhere(QString::fromUtf8(R::kTable),
                        {{QString::fromUtf8(R::arz_nherkost), db::Value(herst).toVariant()},
                         {QString::fromUtf8(R::arz_nlohnkost), db::Value(lohn).toVariant()},
                         {QString::fromUtf8(R::arz_nmatkost), db::Value(k.materialkosten).toVariant()},
                         {QString::fromUtf8(R::arz_nkalkvk), db::Value(k.kalkVk).toVariant()},
                         {QString::fromUtf8(R::arz_nadtid), adtid}},
                        db::sqlText(u"{} = ?", R::arz_nid), {arz});
    // An article without a position has no second row to fill, so the work ends here.
    if (adtid == 0)
        return;
    namespace Z = F::adtzusatz;
    db::Cursor& z = zeileFindenOderNeu(session, Z::kTable, QStringLiteral("speichern_adtzusatz"), Z::adz_nadtid, adtid);
    z.setValue(QString::fromUtf8(Z::adz_nherkost), herst);
    z.setValue(QString::fromUtf8(Z::adz_nlohnkost), lohn);
    z.setValue(QString::fromUtf8(Z::adz_nmatkost), k.materialkosten);
    z.setValue(QString::fromUtf8(Z::adz_nkalkvk), k.kalkVk);
    // The margin is the calculated sales price less the production cost: 150 and 120 give 30. If
    // the subtraction fails, a default Decimal is stored.
    z.setValue(QString::fromUtf8(Z::adz_ndeck), Decimal::sub(k.kalkVk, herst).value_or(Decimal()));
    pruefen(session.commit(z));
    schliessen(session, QStringLiteral("speichern_adtzusatz"));
}

const QString kVpeFehlt = QStringLiteral("Bitte wählen Sie auf der Seite \"VPE\" für jede Zeile eine Verpackungseinheit aus.");

// Step 27: the packing-unit page's rows written, removed or updated.
using NeueVpe = std::vector<std::pair<int, qint64>>;  // page row -> new key

NeueVpe verpackungseinheiten(db::DataSession& session, qint64 artikel) {
    db::Cursor* vpe = session.cursor(QStringLiteral("curVPEArtikel"));
    if (!vpe)
        return {};
    namespace V = F::artikel_vpe;
    const QString alias = QStringLiteral("speichern_vpe");
    db::Cursor& avp = session.openTable(QString::fromUtf8(V::kTable), alias,
                                        db::OpenSpec::byKey(QString::fromUtf8(V::avp_nartid), artikel));
    avp.requery(db::OpenSpec::byKey(QString::fromUtf8(V::avp_nartid), artikel));
    NeueVpe neu;
    // Goes by row number so that rows deleted on the page are visited too, and so that a new row's
    // place can be remembered for vpeSchluessel.
    for (int row = 0; row < vpe->rowCount(); ++row) {
        vpe->go(row);
        const qint64 curid = vpe->value(QStringLiteral("curid")).toInt();
        if (vpe->isDeleted()) {
            // A deleted row with a key is removed from the table. One that was added and deleted
            // without ever being stored has no key and needs no action.
            if (curid > 0 && avp.locateById(curid))
                avp.markDeleted();
            continue;
        }
        // A key below 1 marks a page row that has not been stored yet. Its new key is noted in the
        // returned list but not written to the page here.
        if (curid < 1) {
            avp.appendWithDefaults(true);
            avp.setValue(QString::fromUtf8(V::avp_nartid), artikel);
            neu.emplace_back(row, avp.id());
        } else if (!avp.locateById(curid)) {
            // The stored row has gone in the meantime; the page row is passed over and not created
            // anew.
            continue;
        }
        avp.setValue(QString::fromUtf8(V::avp_nmenge), vpe->value(QStringLiteral("menge")));
        avp.setValue(QString::fromUtf8(V::avp_nvpeid), vpe->value(QStringLiteral("suchen")));
    }
    pruefen(session.commit(avp));
    schliessen(session, alias);
    return neu;
}

// The new rows' keys reach the page only once the save is committed, so that a later save
// updates them.
void vpeSchluessel(db::DataSession& session, const NeueVpe& neu) {
    db::Cursor* vpe = session.cursor(QStringLiteral("curVPEArtikel"));
    // Uses the row numbers noted while saving, so the page's rows must not be reordered between
    // the two calls.
    for (const auto& [row, id] : neu)
        if (vpe && vpe->go(row))
            vpe->setValue(QStringLiteral("curid"), id);
}

// Work cursors of the save and of the routines it calls; after a rollback their rows would
// come back as pending.
void arbeitsCursorSchliessen(db::DataSession& session) {
    // Cursors are recognised by the beginning of their alias. A new work cursor in the save or its
    // routines has to use one of these prefixes, or it stays open after a failure. The break ends
    // the search once the alias is closed.
    for (const QString& alias : session.aliases())
        for (const char* prefix : {"speichern_", "verwendung_", "anhaenge_", "rekursion_", "artzusatz_"})
            if (alias.startsWith(QString::fromUtf8(prefix), Qt::CaseInsensitive)) {
                session.close(alias);
                break;
            }
}

// Step 28: of the flagged supplier rows only the newest stays the standard supplier.
void einStandardlieferant(db::DataSession& session, qint64 artikel) {
    db::Database& db = session.database();
    namespace L = F::artlief;
    // The same condition serves the search and the update, so both see the same flagged rows. Its
    // one placeholder is the article, which must therefore be bound first.
    const QString flag = db::sqlText(u"{} = ? AND {} = ", L::arl_nartid, L::arl_lkz) + db.trueLiteral();
    const QVariant neuester = db.scalar(db::sqlText(u"SELECT MAX({}) FROM {} WHERE ", L::arl_nid, L::kTable) + flag + lebend(db),
                                        {artikel});
    // MAX over no rows returns a row holding NULL, so a test for validity alone would not notice
    // that no supplier is flagged.
    if (neuester.isNull() || !neuester.isValid())
        return;
    // If the rows 4, 9 and 12 are flagged, 12 keeps the flag while 4 and 9 lose it. A single
    // flagged row is left as it is.
    session.updateWhere(QString::fromUtf8(L::kTable), {{QString::fromUtf8(L::arl_lkz), false}},
                        flag + db::sqlText(u" AND {} <> ?", L::arl_nid), {artikel, neuester});
}

void zeigen(const QString& text) { frame::basemsgbox(text, frame::IconStop, QStringLiteral("Speichern")); }

}  // namespace

// Reads the switches into one value, so that a save works with the same settings from start to end
// even if they are changed meanwhile.
SpeichernEinstellungen SpeichernEinstellungen::lesen() {
    SpeichernEinstellungen e;
    e.artikelnrAlsZgnr = istEin(QStringLiteral("artikelnralszgnr"));
    e.basismatAusStueckliste = istEin(QStringLiteral("basismat2"));
    e.mengeNichtInPosition = istEin(QStringLiteral("menge_übernehmen"));
    e.keinePreisfrage = istEin(QStringLiteral("kalku"));
    // A "1" under this key suppresses the update, as the field's name says; the keys for
    // attachments and master data below work the same way.
    e.ekPreisNichtAktualisieren = istEin(QStringLiteral("EkPreis aktualisieren"));
    e.zuschlagAusKostenart = istEin(QStringLiteral("Zuschlag aus Kostenart"));
    e.anhaengeNichtAktualisieren = istEin(QStringLiteral("Anhänge in Stücklisten aktualisieren"));
    // This switch is read through gettestsetting, not getglobsetting, which is why istEin is not
    // used for it.
    e.stammdatenNichtAktualisieren =
        frame::gettestsetting(QStringLiteral("Kostenart und Zeichnungsnummer aktualisieren")).trimmed() == u"1";
    e.einflager = istEin(QStringLiteral("einflager"));
    e.abbruchLoescht = istEin(QStringLiteral("ArtikelAbbruchDelete"));
    e.doppelteVerboten = istEin(QStringLiteral("Doppelte Artikelnummer verbieten"));
    return e;
}

QString neuenummer(db::DataSession& session, const QString& ckey, bool final) {
    db::Cursor& art = artikelCursor(session);
    const int kind = art.value(QString::fromUtf8(A::art_nfert)).toInt();
    // Other kinds, calculations and laser calculations among them, get an empty result and their
    // number field is left untouched.
    if (kind != ArtMaterial && kind != ArtProdukt && kind != ArtBaugruppe && kind != ArtLaserteil && kind != ArtUnterart6)
        return {};
    frame::NeueNummer args;
    args.ckey = ckey;
    args.ddatum = QDate::currentDate();
    // Decides whether the number is drawn for good or merely proposed; speichern passes true,
    // inside its transaction.
    args.lentguelt = final;
    const QString nr = frame::neue_nummer(session.database(), args);
    art.setValue(QString::fromUtf8(A::art_nnr), nr);
    return nr;
}

// True means that the number may be used. Without the setting, or when lvalid is false, this is
// answered before the cursor is touched, so a missing article does not throw then.
bool checkartnr(db::DataSession& session, bool lvalid, const SpeichernEinstellungen& e) {
    if (!e.doppelteVerboten || !lvalid)
        return true;
    const db::Cursor& art = artikelCursor(session);
    // A result of 0 means that no other article holds this number with this revision.
    return nummerVergebenAn(session.database(), art.value(QString::fromUtf8(A::art_nnr)).toString().trimmed(),
                            art.value(QString::fromUtf8(A::art_crev)).toString().trimmed(), art.id()) == 0;
}

void basismat(db::DataSession& session, qint64 artikel) {
    db::Database& db = session.database();
    // Of the article's lines that have a component, the one with the lowest id decides. If there
    // is none, the field keeps its value.
    const QVariant erste = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} <> 0", S::stu_nuartid, S::kTable,
                                                 S::stu_nartid, S::stu_nuartid) +
                                         lebend(db) + db::sqlText(u" ORDER BY {} LIMIT 1", S::stu_nid),
                                     {artikel});
    db::Cursor* art = session.cursor(kArtikel);
    // The value is set only if the form's cursor stands on this very article, so a call for
    // another id cannot change the wrong row.
    if (erste.isValid() && art && !art->eof() && art->id() == artikel)
        art->setValue(QString::fromUtf8(A::art_nartid3), erste.toLongLong());
}

int artikelAnhaengeAktualisieren(db::DataSession& session, qint64 artikel) {
    db::Database& db = session.database();
    // The list is read from the database, so the article must have been committed first; in
    // speichern this runs after commitAll. Splitting at runs of line breaks drops empty entries.
    const QStringList eigene =
        db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::art_cdatei, A::kTable, A::art_nid) + lebend(db), {artikel})
            .toString()
            .split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    if (eigene.isEmpty())
        return 0;
    const QString alias = QStringLiteral("anhaenge_zeilen");
    db::Cursor& zeilen = session.openTable(QString::fromUtf8(S::kTable), alias,
                                           db::OpenSpec::byKey(QString::fromUtf8(S::stu_nuartid), artikel));
    zeilen.requery(db::OpenSpec::byKey(QString::fromUtf8(S::stu_nuartid), artikel));
    for (bool ok = zeilen.first(); ok && !zeilen.eof(); ok = zeilen.next()) {
        QString liste = zeilen.value(QString::fromUtf8(S::stu_manhang)).toString();
        const QStringList vorhanden = liste.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
        for (const QString& datei : eigene) {
            const QString d = datei.trimmed();
            // Entries are compared one by one, trimmed and without regard to case. A line holding
            // "a.pdf" and an article holding "A.PDF" and "b.pdf" result in "a.pdf" and "b.pdf".
            if (d.isEmpty() || std::any_of(vorhanden.begin(), vorhanden.end(), [&](const QString& v) {
                    return v.trimmed().compare(d, Qt::CaseInsensitive) == 0;
                }))
                continue;
            // A line break is put in only when the list has text that does not already end with
            // one, which avoids blank lines.
            liste = liste.isEmpty() || liste.endsWith(u'\n') ? liste + d : liste + QStringLiteral("\r\n") + d;
        }
        // Lines that gain nothing are not set, so they are neither written nor counted.
        if (liste != zeilen.value(QString::fromUtf8(S::stu_manhang)).toString())
            zeilen.setValue(QString::fromUtf8(S::stu_manhang), db::Value::memo(liste));
    }
    // Counted while the changes are still pending, ahead of the commit.
    const int geaendert = int(zeilen.modifiedRows().size());
    pruefen(session.commit(zeilen));
    session.close(alias);
    return geaendert;
}

bool abbruchNeuerArtikel(db::DataSession& session, const ArtikelFormStand& stand, qint64 artikel,
                         const SpeichernEinstellungen& e) {
    // Deleting is offered only for a new article that was saved in this form, and only with the
    // setting on. False means that nothing was deleted.
    if (!stand.lneuerdatensatz || !stand.lsaved || !e.abbruchLoescht || artikel == 0)
        return false;
    if (frame::basemsgbox(QStringLiteral("Der neue Artikel wurde bereits gespeichert. Wollen Sie den gespeicherten Datensatz löschen?"),
                          frame::ButtonsYesNo) != frame::ResultYes)
        return false;
    // Pending edits are dropped first, so that they are not left waiting on a row that is about to
    // be deleted.
    if (db::Cursor* art = session.cursor(kArtikel))
        art->revert();
    return artikelLoeschen(session, artikel);
}

QString naechsteIdent(db::Database& db) {
    // Compared as numbers: a value outside the pattern ("99-1", no leading zeros) would win as text.
    qint64 hoechste = 0;
    const QRegularExpression keineZiffer(QStringLiteral("[^0-9]"));
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = 0", A::art_cident, A::kTable, A::art_nfert) + lebend(db));
    while (q.next()) {
        QString ziffern = q.value(0).toString();
        ziffern.remove(keineZiffer);
        bool ok = false;
        // Eighteen digits always fit into a qint64; longer values are passed over. A value without
        // any digit fails the conversion and is ignored as well.
        const qint64 wert = ziffern.size() <= 18 ? ziffern.toLongLong(&ok) : 0;
        if (ok && wert > hoechste)
            hoechste = wert;
    }
    // If "001-00000041" is the highest, its digits give 100000041. One more, padded to eleven
    // digits, is 00100000042, and splitting off the last eight yields "001-00000042". With no
    // usable value the result is "000-00000001".
    const QString z = QStringLiteral("%1").arg(hoechste + 1, 11, 10, QLatin1Char('0'));
    return z.left(z.size() - 8) + QLatin1Char('-') + z.right(8);
}

// gespeichert is set after the transaction has been committed and nowhere else. A refused check, a
// No to the duplicate question or an error returns before that, so callers can rely on this flag.
SpeicherErgebnis speichern(db::DataSession& session, ArtikelFormStand& stand, const SpeichernEinstellungen& e) {
    SpeicherErgebnis out;
    db::Database& db = session.database();
    db::Cursor* artPtr = session.cursor(kArtikel);
    if (!artPtr || artPtr->eof()) {
        zeigen(QStringLiteral("Artikel nicht mehr vorhanden"));
        return out;
    }
    db::Cursor& art = *artPtr;
    const qint64 artikel = art.id();
    const int kind = art.value(QString::fromUtf8(A::art_nfert)).toInt();
    const qint64 adtid = art.value(QString::fromUtf8(A::art_nadtid)).toInt();
    const QString rev = art.value(QString::fromUtf8(A::art_crev)).toString().trimmed();
    const bool laser = kind == ArtLaserKalkulation || kind == ArtLaserteil;

    // An article stored before and deleted meanwhile is not written again.
    if ((!stand.lneuerdatensatz || stand.lsaved) && !artikelVorhanden(db, artikel)) {
        zeigen(QStringLiteral("Artikel nicht mehr vorhanden"));
        return out;
    }

    // A packing-unit row without its unit would be stored with 0 and never be listed again.
    if (db::Cursor* vpe = session.cursor(QStringLiteral("curVPEArtikel")))
        for (int row = 0; row < vpe->rowCount(); ++row)
            if (!vpe->rowAt(row).deleted && vpe->value(row, vpe->fieldIndex(QStringLiteral("suchen"))).toInt() <= 0) {
                zeigen(kVpeFehlt);
                return out;
            }

    // The questions, before anything is written.
    const QString nr = art.value(QString::fromUtf8(A::art_nnr)).toString().trimmed();
    // The untouched proposal of a new article that another workstation has stored meanwhile is
    // drawn afresh instead of being offered as a duplicate.
    const bool vorschlagVergeben = !nr.isEmpty() && nr != kNeu && !stand.nummerGetippt && stand.nid == 0 &&
                                   !stand.nummerFinal && nr == stand.cnumberbefore.trimmed() && zaehltFuerNummer(kind) &&
                                   nummerVergebenAn(db, nr, rev, artikel) != 0;
    // A number is drawn if there is none, if the placeholder stands there, or if the untouched
    // proposal has been taken by another article.
    const bool ziehen = nr.isEmpty() || nr == kNeu || vorschlagVergeben;
    // Not asked when a new number is drawn anyway, nor for calculations and laser kinds. Because
    // of the order of the tests the message appears only if the number is really in use; any
    // answer but Yes ends the save.
    if (!ziehen && kind != ArtLaserKalkulation && kind != ArtKalkulation && kind != ArtLaserteil &&
        nummerVergebenAn(db, nr, rev, artikel) != 0 &&
        frame::basemsgbox(QStringLiteral("Artikel-Nr. ist bereits vorhanden,trotzdem speichern"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Bereits vorhanden")) != frame::ResultYes)
        return out;

    // Starts with the price in the form and is replaced only if a calculation is present and the
    // article is not of a laser kind.
    Decimal preis = feld(art, A::art_nvk);
    Decimal materialSumme;
    if (stand.kalk && kind != ArtLaserKalkulation && kind != ArtLaserteil) {
        const KalkWerte& k = *stand.kalk;
        materialSumme = k.materialSumme;
        // The lot's price counts only if lots are shown, the quantity is not zero and the lot
        // price exists; otherwise the plain calculated price is used.
        const Decimal basis = k.losAnzeige && !feld(art, A::art_nmenge).isZero() && k.losKalkVk ? *k.losKalkVk : k.kalkVk;
        // Brings the price to the price unit: a basis of 500 with a divisor of 100 gives 5.
        preis = Decimal::div(basis, preiseinheit(feld(art, A::art_nvpe))).value_or(Decimal());
    }

    namespace D = F::auftragdetail;
    // Stays null unless the article is bound to a position, is a laser kind or a calculation, and
    // that position is found. The steps below test the pointer before using it.
    db::Cursor* pos = nullptr;
    if (adtid != 0 && (laser || kind == ArtKalkulation)) {
        pos = &session.openTable(QString::fromUtf8(D::kTable), QStringLiteral("auftragdetail"),
                                 db::OpenSpec::byKey(QString::fromUtf8(D::adt_nid), adtid));
        if (!pos->locateById(adtid))
            pos = nullptr;
    }
    // Asked only if the new price differs from both the form's earlier price and the position's.
    // With 80 in both and 95 calculated the question comes; if the position already holds 95 it
    // does not.
    bool preisEintragen = false;
    if (pos && kind == ArtKalkulation && !e.keinePreisfrage && preis != stand.kalkchanged &&
        preis != feld(*pos, D::adt_nvk))
        preisEintragen = frame::basemsgbox(QStringLiteral("Sie haben die Kalkulation geändert,\nmöchten Sie den neuen Preis in die Pos. eintragen"),
                                           frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Preis anpassen")) ==
                         frame::ResultYes;

    const Schalter sw = schalter(e, art.value(QString::fromUtf8(A::art_npstat)).toInt());
    std::vector<std::pair<qint64, qint64>> zeilen;
    bool verwendungJa = false;
    // Laser kinds are left out, and attachments alone do not raise the question. The lines found
    // here are the ones updated later, so they are not searched for again after the answer. No is
    // the default button.
    if (!laser && (sw.ekPreis || sw.stammdaten)) {
        zeilen = verwendungen(db, artikel);
        verwendungJa = !zeilen.empty() &&
                       frame::basemsgbox(kVerwendetFrage, frame::ButtonsYesNo | frame::IconQuestion | frame::DefaultButton2,
                                         QStringLiteral("Aktualisieren")) == frame::ResultYes;
    }

    // Kept because the flag and the number live in the form's memory, where a rollback of the
    // database does not reach them.
    const bool warFinal = stand.nummerFinal;
    const db::Value nummerVorher = art.value(QString::fromUtf8(A::art_nnr));
    // A stopped save leaves no drawn number behind: the range gives it back with the rollback.
    auto zuruecksetzen = [&] {
        stand.nummerFinal = warFinal;
        // Written only if the number has changed, so a failed save does not mark the field as
        // edited without need.
        if (art.value(QString::fromUtf8(A::art_nnr)).toString() != nummerVorher.toString())
            art.setValue(QString::fromUtf8(A::art_nnr), nummerVorher);
    };
    try {
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        // Step 2: the number.
        if (ziehen) {
            // neuenummer also puts the number into the article's cursor, so there is no separate
            // assignment here or in the loop below.
            QString gezogen = neuenummer(session, stand.ckey, true);
            if (!gezogen.isEmpty() && gezogen != kNeu && zaehltFuerNummer(kind)) {
                // Numbers other articles carry are skipped; a draw giving nothing new ends the search.
                while (nummerVergebenAn(db, gezogen, rev, artikel) != 0) {
                    // If 1001 and 1002 are taken, the loop draws on to 1003. The test for an
                    // unchanged or empty result prevents an endless loop when the range does not
                    // advance.
                    const QString weiter = neuenummer(session, stand.ckey, true);
                    if (weiter.isEmpty() || weiter == gezogen)
                        break;
                    gezogen = weiter;
                }
            }
        } else if (!stand.nummerGetippt && nr == stand.cnumberbefore.trimmed() && stand.nid == 0 && !stand.nummerFinal &&
                   nummerVergebenAn(db, nr, rev, artikel) == 0) {
            // The proposal is still free and is now drawn for good. The draw may return another
            // number than the one proposed, in which case the article takes the new one; an empty
            // result leaves the proposal standing.
            frame::NeueNummer args;
            args.ckey = stand.ckey;
            args.ddatum = QDate::currentDate();
            args.lentguelt = true;
            const QString gezogen = frame::neue_nummer(db, args);
            if (!gezogen.isEmpty())
                art.setValue(QString::fromUtf8(A::art_nnr), gezogen);
            stand.nummerFinal = true;
        }
        // Steps 3 and 4.
        if (e.artikelnrAlsZgnr && art.value(QString::fromUtf8(A::art_cteil)).toString().trimmed().isEmpty())
            art.setValue(QString::fromUtf8(A::art_cteil), art.value(QString::fromUtf8(A::art_nnr)));
        // Set on the cursor before commitAll, so that it is written together with the article.
        if (e.basismatAusStueckliste)
            basismat(session, artikel);
        // Steps 6 and 7: laser kinds.
        if (laser && pos)
            positionTexte(session, art, *pos, e);
        // Only time rows whose laser reference is still 0 are assigned to the article; existing
        // references stay.
        if (laser)
            session.updateWhere(QString::fromUtf8(F::sollzeit::kTable), {{QString::fromUtf8(F::sollzeit::sol_nlasid), artikel}},
                                db::sqlText(u"{} = ? AND {} = 0", F::sollzeit::sol_nartid, F::sollzeit::sol_nlasid), {artikel});
        // Steps 8 to 10: costing totals and the calculation's price in its position.
        art.setValue(QString::fromUtf8(A::art_nmat), materialSumme);
        if (pos && kind == ArtKalkulation) {
            pos->setValue(QString::fromUtf8(D::adt_nek), materialSumme);
            // After a Yes the article and the position take the same price; otherwise both keep
            // theirs.
            if (preisEintragen) {
                art.setValue(QString::fromUtf8(A::art_nvk), preis);
                pos->setValue(QString::fromUtf8(D::adt_nvk), preis);
            }
        }
        // Step 11 and 12: attachments, then every buffer of the form.
        positionAnhaenge(art, pos);
        // Writes every pending buffer, so from here on a new article exists in the database too.
        // The queries and price routines below depend on that.
        pruefen(session.commitAll());
        // Step 15: an article removed by someone else meanwhile stops the save.
        if (!artikelVorhanden(db, artikel))
            throw Abbruch(QStringLiteral("Artikel nicht mehr vorhanden"));
        // The article's price as just saved is the default result; a price for the document's
        // price group may replace it further down.
        out.neuPreis = feld(art, A::art_nvk);
        out.neuArtikel = artikel;
        // Steps 16 and 17.
        frame::artikelpreis_berechnen(session, artikel);
        if (verwendungJa)
            verwendungenAktualisieren(session, art, artikel, sw, zeilen);
        // Step 20: the price of the document's price group.
        if (stand.naufid != 0) {
            namespace Au = F::auftrag;
            namespace P = F::artpreis;
            const qint64 gruppe =
                db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", Au::auf_npgpid, Au::kTable, Au::auf_nid) + lebend(db),
                          {stand.naufid})
                    .toLongLong();
            // With a document of group 3 and a price of 92 for that group, 92 is returned even if
            // the article's own price is 100. Without a group or without a price row the article's
            // price stands.
            if (gruppe != 0) {
                const QVariant vk = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ?", P::apr_nvk, P::kTable,
                                                          P::apr_nartid, P::apr_npgpid) + lebend(db),
                                              {artikel, gruppe});
                if (vk.isValid())
                    out.neuPreis = db::fromVariant(vk).toDecimal();
            }
        }
        // Step 21: the calling line takes the laser article as its component.
        if (stand.nstuid != 0 && laser)
            session.updateWhere(QString::fromUtf8(S::kTable), {{QString::fromUtf8(S::stu_nuartid), artikel}},
                                db::sqlText(u"{} = ?", S::stu_nid), {stand.nstuid});
        // Steps 22 to 28.
        preisgruppen(session, artikel);
        if (e.einflager)
            einflager(session, art);
        if (pos && kind == ArtKalkulation) {
            // Set after commitAll has already written the position, so it needs a commit of its
            // own.
            pos->setValue(QString::fromUtf8(D::adt_ngew), art.value(QString::fromUtf8(A::art_ngew2)));
            pruefen(session.commit(*pos));
        }
        if (stand.kalk)
            kalkSeitensaetze(session, art, *stand.kalk);
        // The new keys are held back in this list, because the transaction can still fail after
        // this step.
        const NeueVpe neueVpe = verpackungseinheiten(session, artikel);
        einStandardlieferant(session, artikel);
        if (!artikelVorhanden(db, artikel))
            throw Abbruch(QStringLiteral("Artikel nicht mehr vorhanden"));
        tx.commit();
        vpeSchluessel(session, neueVpe);
    } catch (const Abbruch& a) {
        // The transaction object is already destroyed when a handler runs, so the rollback comes
        // before the cursors are closed and the number is restored. The message is shown last,
        // when the form is consistent again.
        arbeitsCursorSchliessen(session);
        zuruecksetzen();
        zeigen(QString::fromStdString(a.what()));
        return SpeicherErgebnis{};
    } catch (const DienstFehlt& f) {
        // Reached when a costing service needed for the update is not available; its own text is
        // shown in place of a general error.
        arbeitsCursorSchliessen(session);
        zuruecksetzen();
        zeigen(f.text());
        return SpeicherErgebnis{};
    } catch (const std::exception&) {
        // Catches the rest, failed commits included. It must stay behind the handler for Abbruch,
        // which also derives from std::exception and would otherwise be reported as a program
        // error.
        arbeitsCursorSchliessen(session);
        zuruecksetzen();
        frame::reportError(QStringLiteral("SPEICHERN"), std::current_exception(), QStringLiteral("speichern"));
        return SpeicherErgebnis{};
    }
    // The form's state moves on only after the commit. From now on a further save treats the
    // number as final and expects to find the article in the database.
    if (ziehen)
        stand.nummerFinal = true;
    stand.lsaved = true;
    out.gespeichert = true;
    return out;
}

}  // namespace mivo::articles
