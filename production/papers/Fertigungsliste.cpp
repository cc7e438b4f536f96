/*
 * Builds the production list of one order position or, when no position is given, of one article.
 * A single builder object does the work: it reads the header, asks for or takes over the user's
 * choices, picks the costed article, turns its parts list and set times into rows, then sorts and
 * numbers them. The steps share state through the builder's members and through named cursors in
 * the session, so their order is fixed: each relies on what the ones before it left behind. The
 * result says which kind it is: a full list, a header alone, a details view, or a position handed
 * to the design program. An empty result means that nothing is to be printed, for example after a
 * cancelled dialog. The choices live in a run object owned by the caller, which lets several
 * positions share one answer.
 */
#include "production/papers/Fertigungsliste.h"

#include "articles/KalkDienste.h"
#include "articles/Rekursion.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "production/papers/Fertigungslistenzeilen.h"
#include "schema/Fields.h"

#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <iterator>
#include <tuple>

namespace mivo::production::papers {

namespace D = mivo::fields::auftragdetail;
namespace A = mivo::fields::auftrag;
namespace Ad = mivo::fields::adresse;
namespace Art = mivo::fields::artikel;
namespace S = mivo::fields::stueckliste;
namespace Sol = mivo::fields::sollzeit;
namespace Ar = mivo::fields::arbeitsschritte;
namespace Fe = mivo::fields::fertigungsstufe;
namespace G = mivo::fields::stugrp;
namespace Kat = mivo::fields::kategorien;
namespace Kz = mivo::fields::katzuordnung;
namespace P = mivo::fields::person;
namespace E = mivo::fields::mengeneinheit;
namespace Adz = mivo::fields::adtzusatz;
namespace Afz = mivo::fields::auftragzusatz;
namespace M = mivo::fields::masartikel;

namespace {

QString n(const char* s) { return QString::fromUtf8(s); }

const QString kSonstiges = QStringLiteral("sonstiges");
const QString kBaugruppen = QStringLiteral("Baugruppen");
const QString kKeineListe = QStringLiteral("Im Auftrag ist keine Stückliste hinterlegt!");

// The position fields a report never gets (parameters, further percentages and surfaces, stamps).
bool ohnePositionsfeld(const QString& feld) {
    // Filled once, on the first call, and then reused for each header column. The look-up is
    // exact, including case, so the cursor must report field names spelled as the constants are.
    static const QSet<QString> weg = [] {
        QSet<QString> s;
        for (const char* f : {D::adt_nparam1, D::adt_nparam2, D::adt_nparam3, D::adt_nparam4, D::adt_nparam5, D::adt_nparam6, D::adt_nproz2,
                              D::adt_nproz3, D::adt_nproz4, D::adt_nproz5, D::adt_nproz6, D::adt_nproz7, D::adt_nproz8, D::adt_nobfid2,
                              D::adt_nobfid3, D::adt_nobfid4, D::adt_nobfid5, D::adt_nobfid6, D::adt_nobfid7, D::adt_nobfid8, D::adt_nobfid9,
                              D::adt_dlaen, D::adt_derst, D::adt_nerstuser})
            s.insert(n(f));
        return s;
    }();
    return weg.contains(feld);
}

// The first existing files of a file list (one per line), as full paths cut to `breite`; a cut
// path names no file and is left out.
QStringList dateien(const QString& liste, int breite, int hoechstens) {
    QStringList out;
    for (const QString& zeile : liste.split(QLatin1Char('\n'))) {
        QString pfad = zeile.trimmed();
        // Forward slashes let QFileInfo split stored Windows paths the same way on every platform.
        // A relative path is resolved against the working directory of the process.
        pfad.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (pfad.isEmpty())
            continue;
        // The cut comes before the existence check, so a path returned from here is never longer
        // than `breite` and can still be opened as it stands.
        const QString voll = QFileInfo(pfad).absoluteFilePath().left(breite);
        if (QFileInfo(voll).isFile())
            out << voll;
        if (out.size() >= hoechstens)
            break;
    }
    return out;
}

// One build of one list. The object keeps references to the caller's session, request and run, so
// these must outlive it, and the finished list is moved out at the end, so `laufen` serves a
// single call.
class Bau {
    struct Unterposition {
        qint64 nid = 0, artid2 = 0;
        QString npos, text2, produkt, artnr, zgnr;
        Decimal menge, prodmenge, breit, hoch, dick, du, du2;
    };

public:
    Bau(db::DataSession& s, const FertiglisteAufruf& a, Fertiglistenlauf& lauf) : s_(s), db_(s.database()), a_(a), lauf_(lauf) {}

    // Gives no value when the choices are not made, when no row of the wanted kinds exists or when
    // the sort number is not usable. In the other cases `art` tells the caller what it received.
    std::optional<Fertigliste> laufen() {
        artid_ = a_.artid > 0 ? a_.artid : -1;
        if (artid_ > 0)
            elternmarken(artid_);
        kopfLesen();
        // A position with text in this field belongs to the design program. The check needs the
        // header and comes before the dialogs, so the user is not asked about a list that is not
        // built. The result is `Abgegeben` even if the program is unavailable, and the message has
        // then already been shown.
        if (a_.adtid > 0 && !kopfText(D::adt_mlogi).trimmed().isEmpty()) {
            const Fertiglistendienste& d = fertiglistendienste();
            if (d.logi)
                d.logi(s_, a_.adtid);
            else
                frame::nichtVerfuegbar("logi", QStringLiteral("Konstruktionsprogramm nicht verfügbar"), frame::IconExclamation);
            Fertigliste f;
            f.art = Fertigliste::Art::Abgegeben;
            return f;
        }
        if (!waehlen())
            return std::nullopt;
        kalkartikelBestimmen();
        // Reached after the dialogs, so the choices are already stored in the run even if this
        // position yields only its header.
        if (!datenDa_)
            return nurKopf();
        zeitenUndStueckliste();
        return tabelle();
    }

private:
    // -1 on the lines of the article that other lines name as their parent, 0 on the others.
    void elternmarken(qint64 artikel) {
        const QString oben = db::sqlText(u"{} = ? AND ({} <= 0 OR {} IS NULL) AND ", S::stu_nartid, S::stu_nstuid2, S::stu_nstuid2) + db::liveRows(db_);
        const QString kinder = db::sqlText(u"EXISTS (SELECT 1 FROM {} k WHERE k.{} = {}.{} AND ", S::kTable, S::stu_nstuid2, S::kTable, S::stu_nid) +
                               db::liveRows(db_, "k") + QLatin1Char(')');
        // Both updates belong together: the first marks lines that have gained sub-lines, the
        // second clears marks of lines that have lost them. A line just set to -1 still matches
        // `oben` in the second update and is spared only by NOT EXISTS. `flachAufbauen` reads the
        // mark.
        db::Transaction t(db_);
        db_.exec(db::sqlText(u"UPDATE {} SET {} = -1 WHERE ", S::kTable, S::stu_nstuid2) + oben + QStringLiteral(" AND ") + kinder, {artikel});
        db_.exec(db::sqlText(u"UPDATE {} SET {} = 0 WHERE ", S::kTable, S::stu_nstuid2) + oben + QStringLiteral(" AND NOT ") + kinder, {artikel});
        t.commit();
    }

    // Empty both when the header lacks the column and when its value is not text, so callers need
    // no check for an absent header.
    QString kopfText(const char* feld) const {
        const int i = kopfSpalten_.indexOf(n(feld));
        return i < 0 || !kopf_[std::size_t(i)].isText() ? QString() : kopf_[std::size_t(i)].asText();
    }
    // Zero stands for a missing column as well as for a value that is not a number; callers
    // therefore test ids with `> 0` and quantities with `isZero`.
    Decimal kopfZahl(const char* feld) const {
        const int i = kopfSpalten_.indexOf(n(feld));
        return i < 0 || !kopf_[std::size_t(i)].isNumber() ? Decimal() : kopf_[std::size_t(i)].asDecimal();
    }
    qint64 kopfId(const char* feld) const { return kopfZahl(feld).toInt64().value_or(0); }
    // Replaces the value of a known column, else appends name and value together. `kopfSpalten_`
    // and `kopf_` must stay equally long, because a column's index in one is used to read the
    // other.
    void kopfSetzen(const QString& name, const expr::Value& v) {
        const int i = kopfSpalten_.indexOf(name);
        if (i >= 0) {
            kopf_[std::size_t(i)] = v;
            return;
        }
        kopfSpalten_ << name;
        kopf_.push_back(v);
    }

    // `curauftrag`: the order's head fields, customer, contact phone, sheet measures, the
    // position's fields and its dimension text.
    void kopfLesen() {
        // An article without a position leaves the header empty here; `kalkartikelBestimmen`
        // recognises that and fills in a small substitute.
        if (a_.adtid <= 0)
            return;
        const bool din = frame::getglobsetting(QStringLiteral("toblin_din"), QStringLiteral("0")).trimmed() == QLatin1String("1");
        QStringList auftrag;
        for (const char* f : {A::auf_nid, A::auf_cfaufnr, A::auf_cbetreff, A::auf_nbearb, A::auf_dldate, A::auf_nadrid, A::auf_cansprech,
                              A::auf_mans, A::auf_mrans, A::auf_dvon, A::auf_dfert})
            auftrag << db::sqlText(u"a.{}", f);
        QString sql = QStringLiteral("SELECT ") + auftrag.join(QStringLiteral(", ")) +
                      db::sqlText(u", ad.{}, ad.{}, t.{} AS telansprech, m.{}, m.{}, z.{}", Ad::adr_cmatch, Ad::adr_cort, Ad::adr_ctel1, M::mar_nh,
                                  M::mar_nb, Adz::adz_cabmess);
        if (din)
            sql += db::sqlText(u", x.{} AS din", Afz::afz_cdin);
        // The address table is joined twice: `ad` is the order's customer, `t` the address in
        // `auf_nadrid3`, of which only the phone number is taken. Customer, contact, sheet and
        // dimension rows may be missing, hence the left joins, while the order itself must exist.
        sql += db::sqlText(u", p.* FROM {} p JOIN {} a ON a.{} = p.{} LEFT JOIN {} ad ON ad.{} = a.{} LEFT JOIN {} t ON t.{} = a.{} "
                           u"LEFT JOIN {} m ON m.{} = p.{} LEFT JOIN {} z ON z.{} = p.{} ",
                           D::kTable, A::kTable, A::auf_nid, D::adt_naufid, Ad::kTable, Ad::adr_nid, A::auf_nadrid, Ad::kTable, Ad::adr_nid,
                           A::auf_nadrid3, M::kTable, M::mar_nid, D::adt_nartid, Adz::kTable, Adz::adz_nadtid, D::adt_nid);
        if (din)
            sql += db::sqlText(u"JOIN {} x ON x.{} = a.{} ", Afz::kTable, Afz::afz_naufid, A::auf_nid);
        sql += db::sqlText(u"WHERE p.{} = ?", D::adt_nid);
        const QString alias = QStringLiteral("curauftrag");
        db::Cursor& c = s_.select(alias, sql, {a_.adtid});
        if (c.first() && !c.eof())
            for (int f = 0; f < c.fieldCount(); ++f) {
                const QString name = c.fields()[std::size_t(f)].name;
                // The first column of a name wins. The position's `p.*` stands last in the select,
                // so a name it shares with an order or customer column does not replace that
                // value, and each header name stays unique for `indexOf`.
                if (ohnePositionsfeld(name) || kopfSpalten_.contains(name))
                    continue;
                kopfSpalten_ << name;
                kopf_.push_back(expr::Value::fromDb(c.value(c.position(), f)));
            }
        s_.close(alias);
        // No row was found for the position. The two steps below need the order id and the
        // position number from the header, so they are skipped.
        if (kopf_.empty())
            return;
        auftragsvariablen();
        positionsstruktur();
    }

    // The order record's fields except its memo fields, as the layout's variables.
    void auftragsvariablen() {
        const QString alias = QStringLiteral("fl_auftrag");
        db::Cursor& c = s_.select(alias, db::sqlText(u"SELECT * FROM {} WHERE {} = ?", A::kTable, A::auf_nid), {kopfId(A::auf_nid)});
        if (c.first() && !c.eof())
            for (int f = 0; f < c.fieldCount(); ++f)
                if (c.fields()[std::size_t(f)].type != db::FieldType::Memo)
                    liste_.variablen.emplace_back(c.fields()[std::size_t(f)].name, expr::Value::fromDb(c.value(c.position(), f)));
        s_.close(alias);
    }

    // Scans all live positions of the order once, to collect the direct sub-positions in `unter_`
    // and four layout variables. For position "001", the number "001.002" is counted and
    // collected, "001.002.001" is only counted because it lies two levels down, and "001.000" is
    // counted but not collected.
    void positionsstruktur() {
        const QString p = kopfText(D::adt_npos).trimmed();
        const qint64 auftrag = kopfId(A::auf_nid);
        int punkte = int(p.count(QLatin1Char('.')));
        QString hoechste;
        qint64 anzahl = 0;
        const QString haupt = p.section(QLatin1Char('.'), 0, 0);
        qint64 hauptId = 0;
        QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND ", D::adt_nid,
                                           D::adt_npos, D::adt_nmenge, D::adt_nprodmenge, D::adt_mtext2, D::adt_cprodukt, D::adt_cartnr,
                                           D::adt_nartid2, D::adt_czgnr, D::adt_nbreit, D::adt_nhoch, D::adt_ndick, D::adt_ndu, D::adt_ndu2,
                                           D::kTable, D::adt_naufid) +
                                   db::liveRows(db_),
                               {auftrag});
        // Created before the loop, but read only after `next()` has moved the query on to a
        // record.
        const db::Row row(q);
        const auto zahl = [&](const char* feld) { return db::fromVariant(row.value(feld)).toDecimal(); };
        while (q.next()) {
            // Numbers are compared as text, which matches their numeric order only at equal width:
            // "010" follows "009", but "10" comes before "9". The highest number is taken over the
            // whole order, not just below this position.
            const QString nr = row.text(D::adt_npos).trimmed();
            if (nr > hoechste)
                hoechste = nr;
            if (nr == haupt)
                hauptId = row.id(D::adt_nid);
            // The added dot keeps neighbours out: "0010" begins with "001" but not with "001.".
            // Without a position number nothing counts as a sub-position.
            if (p.isEmpty() || !nr.startsWith(p + QLatin1Char('.')))
                continue;
            ++anzahl;
            if (nr.count(QLatin1Char('.')) != punkte + 1 || nr == p + QStringLiteral(".000"))
                continue;
            Unterposition u;
            u.nid = row.id(D::adt_nid);
            u.npos = nr;
            u.menge = zahl(D::adt_nmenge);
            u.prodmenge = zahl(D::adt_nprodmenge);
            u.text2 = row.text(D::adt_mtext2).trimmed();
            u.produkt = row.text(D::adt_cprodukt);
            u.artnr = row.text(D::adt_cartnr);
            u.artid2 = row.id(D::adt_nartid2);
            u.zgnr = row.text(D::adt_czgnr);
            u.breit = zahl(D::adt_nbreit);
            u.hoch = zahl(D::adt_nhoch);
            u.dick = zahl(D::adt_ndick);
            u.du = zahl(D::adt_ndu);
            u.du2 = zahl(D::adt_ndu2);
            unter_.push_back(std::move(u));
        }
        std::sort(unter_.begin(), unter_.end(), [](const Unterposition& x, const Unterposition& y) { return x.npos < y.npos; });
        liste_.variablen.emplace_back(QStringLiteral("nposcount"), expr::Value(anzahl));
        liste_.variablen.emplace_back(QStringLiteral("cmaxpos"), expr::Value(hoechste));
        // Falls back to the position itself when no live row carries the main number, so the
        // layout gets an id either way.
        liste_.variablen.emplace_back(QStringLiteral("nmainadtid"), expr::Value(hauptId > 0 ? hauptId : a_.adtid));
        liste_.variablen.emplace_back(QStringLiteral("cmainposnumber"), expr::Value(haupt));
    }

    // The categories offered and the two pick lists, unless the run holds its choices.
    bool waehlen() {
        // The groups of the parts list are offered first. If there are none, the categories of
        // type 2 take their place and the suggested sort order changes from 2 to 1.
        QStringList namen;
        QSqlQuery g = db_.exec(db::sqlText(u"SELECT {} FROM {} WHERE ", G::grp_cbez, G::kTable) + db::liveRows(db_));
        while (g.next())
            namen << g.value(0).toString().trimmed();
        int vorgabe = 2;
        if (namen.isEmpty()) {
            vorgabe = 1;
            QSqlQuery k = db_.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = 2 AND ", Kat::kat_ctext, Kat::kTable, Kat::kat_ntyp) + db::liveRows(db_));
            while (k.next())
                namen << k.value(0).toString().trimmed();
        }
        // These two are offered even if the tables lack them. `unterpositionszeile` gives
        // "Baugruppen" to sub-positions without a text of their own, so the user must be able to
        // untick it.
        for (const QString& x : {kBaugruppen, kSonstiges})
            if (!namen.contains(x))
                namen << x;
        // A null string equals an empty one in Qt, so this drops blank names. Rows with a blank
        // category therefore cannot be unticked in the dialog.
        namen.removeAll(QString());
        namen.removeDuplicates();
        std::sort(namen.begin(), namen.end());
        const Fertiglistendienste& d = fertiglistendienste();
        zeitenAmEnde_ = true;
        // The dialog service is needed only while a choice is still open. A run that already holds
        // both choices works without it.
        if (!lauf_.arten || !lauf_.ohneKategorien) {
            if (!d.frage) {
                frame::nichtVerfuegbar("frage", QStringLiteral("Auswahl nicht verfügbar"), frame::IconExclamation);
                return false;
            }
        }
        if (!lauf_.arten) {
            Wahlliste w;
            w.titel = QStringLiteral("Fertigungsliste");
            w.zeilen = {{QStringLiteral("Material"), true}, {QStringLiteral("Zeiten"), true}};
            w.sortierung = vorgabe;
            if (!d.frage(s_, w))
                return false;
            Artenwahl a;
            // The answers are read by place, 0 for material and 1 for times, so the dialog must
            // keep the order of the rows. A row that is missing from the answer counts as not
            // ticked.
            a.material = w.zeilen.size() > 0 && w.zeilen[0].second;
            a.zeiten = w.zeilen.size() > 1 && w.zeilen[1].second;
            a.sortierung = w.sortierung;
            // Stored before the second dialog opens, so a cancel there ends this list but leaves
            // this choice in the run.
            lauf_.arten = a;
            zeitenAmEnde_ = w.zeitenAmEnde;
        }
        if (!lauf_.ohneKategorien) {
            Wahlliste w;
            w.titel = QStringLiteral("Kategorien");
            for (const QString& x : namen)
                w.zeilen.emplace_back(x, true);
            w.sortierung = lauf_.arten->sortierung;
            if (!d.frage(s_, w))
                return false;
            // The unticked names are kept, not the ticked ones. A category that was never offered,
            // such as a sub-position's own text, thus stays in the list.
            QSet<QString> ohne;
            for (const auto& [name, an] : w.zeilen)
                if (!an)
                    ohne.insert(name.trimmed());
            lauf_.ohneKategorien = ohne;
            zeitenAmEnde_ = w.zeitenAmEnde;  // the second dialog's answer holds
        }
        return true;
    }

    // The costed article: the position's calculation, else its master article (unless job
    // tickets are printed); without a position the article passed.
    void kalkartikelBestimmen() {
        const bool lohnschein = frame::getglobsetting(QStringLiteral("Lohnschein verwenden"), QStringLiteral("0")).trimmed() == QLatin1String("1");
        if (a_.adtid > 0) {
            // If several live articles point to the position, the one with the lowest id is used.
            // No match gives 0, which opens the way to the master article below.
            kalk_ = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", Art::art_nid, Art::kTable, Art::art_nadtid) + db::liveRows(db_) +
                                   db::sqlText(u" ORDER BY {}", Art::art_nid),
                               {a_.adtid})
                        .toLongLong();
            if (kalk_ <= 0 && kopfId(D::adt_nartid2) > 0 && !lohnschein)
                kalk_ = kopfId(D::adt_nartid2);
        } else {
            kalk_ = artid_ > 0 ? artid_ : 0;
        }
        // Records the article as chosen here. `zeitenUndStueckliste` may later set `kalk_` back to
        // 0 if the explosion fails, without changing this value.
        liste_.kalkartikel = kalk_;
        QString name;
        qint64 adresse = 0;
        bool artikelDa = false;
        if (kalk_ > 0) {
            QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND ", Art::art_cname, Art::art_nadrid, Art::art_nmenge,
                                               Art::kTable, Art::art_nid) +
                                       db::liveRows(db_),
                                   {kalk_});
            const db::Row row(q);
            if (q.next()) {
                artikelDa = true;
                name = row.text(Art::art_cname);
                adresse = row.id(Art::art_nadrid);
                losgroesse_ = db::fromVariant(row.value(Art::art_nmenge)).toDecimal();
            }
        }
        // Substitute header: the article's name stands in for the position text. Customer name and
        // town come from the article's address, but only if no position was asked for.
        if (kopf_.empty()) {
            kopfSetzen(n(D::adt_mpos), expr::Value(name));
            if (a_.adtid <= 0 && adresse > 0) {
                QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", Ad::adr_cmatch, Ad::adr_cort, Ad::kTable, Ad::adr_nid), {adresse});
                const db::Row row(q);
                if (q.next()) {
                    kopfSetzen(n(Ad::adr_cmatch), expr::Value(row.text(Ad::adr_cmatch)));
                    kopfSetzen(n(Ad::adr_cort), expr::Value(row.text(Ad::adr_cort)));
                }
            }
        }
        // For a position, one parts-list line or one set time is enough. The second count runs
        // only when the first finds nothing.
        bool listeOderZeiten = false;
        if (kalk_ > 0 && a_.adtid > 0)
            listeOderZeiten = db_.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND ", S::kTable, S::stu_nartid) + db::liveRows(db_), {kalk_})
                                      .toInt() > 0 ||
                              db_.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND ", Sol::kTable, Sol::sol_nartid) + db::liveRows(db_),
                                         {kalk_})
                                      .toInt() > 0;
        // A position needs sub-positions, a parts list or set times to get a full list. An article
        // on its own only has to exist, and may still end in the message that no parts list is
        // stored.
        datenDa_ = !unter_.empty() || listeOderZeiten || (a_.adtid <= 0 && artikelDa);
    }

    // The order matters: the explosion supplies the cursors, `flachAufbauen` may swap `curStckl`,
    // `listenzeilen` reads them, and only then are they closed. The session outlives this build,
    // so cursors left open would still be there for the next position.
    void zeitenUndStueckliste() {
        // Exploded for a quantity of 1. On failure the build goes on without a costed article,
        // since sub-positions can still supply rows.
        if (kalk_ > 0 && !articles::rekursion(s_, 0, kalk_, Decimal(1)))
            kalk_ = 0;
        if (kalk_ > 0 && a_.kalkulation)
            flachAufbauen();
        zeilen_ = listenzeilen(s_, kalk_ > 0);
        s_.close(QStringLiteral("curStckl"));
        s_.close(QStringLiteral("curSollzeit"));
        // The wage sum and lot-size values of the time costing, when it is there.
        Decimal summe;
        // Starting value from the listed time rows; it stands when the costing service is absent
        // or no article is costed.
        for (const Listenzeile& z : zeilen_.zeiten)
            summe = plus(summe, z.lohn);
        Decimal proStueck = summe, ruesten;
        const Decimal los = losgroesse_;
        const articles::KalkDienste& k = articles::kalkDienste();
        if (k.zeitKalkulieren && kalk_ > 0) {
            articles::ZeitKalkAufruf z;
            z.artnid = kalk_;
            z.laserzeiten = true;
            z.gruppiert = false;
            const articles::ZeitErgebnis e = k.zeitKalkulieren(s_, z);
            summe = r2(e.lohn);
            proStueck = summe;
            // Above a lot size of 1, piece wage and setup share are kept apart. Each entry's
            // `elohn2` is spread over the larger of its own lot size and the article's: with
            // `elohn2` 30, own lot 20 and article lot 10, the share is 30 / 20 = 1.5. At a lot
            // size of 1 or less, the whole wage counts per piece and the setup share stays 0.
            if (los > Decimal(1)) {
                proStueck = Decimal();
                for (const articles::LohnZeit& l : e.lohnzeit) {
                    proStueck = plus(proStueck, l.elohn1);
                    ruesten = plus(ruesten, durch(l.elohn2, std::max(l.losgroesse, los)));
                }
            }
        }
        Decimal ruestlohn;
        // Setup wage taken straight from the rows, not spread over the lot: `tr` 30 at a `satz` of
        // 50 adds 30 / 60 * 50 = 25.
        for (const Listenzeile& z : zeilen_.zeiten)
            ruestlohn = plus(ruestlohn, mal(durch(z.tr, Decimal(60)), z.satz));
        liste_.variablen.emplace_back(QStringLiteral("sum_lohn"), expr::Value(r2(summe)));
        liste_.variablen.emplace_back(QStringLiteral("nloßgrößex"), expr::Value(los));
        liste_.variablen.emplace_back(QStringLiteral("nsummelohnzeitx"), expr::Value(proStueck));
        liste_.variablen.emplace_back(QStringLiteral("nsummerüstenx"), expr::Value(ruesten));
        liste_.aruestlohn = {expr::Value(ruestlohn), expr::Value(ruesten)};
    }

    // The calculation print lists the costed article's own lines at level 0 instead of the
    // explosion; a line with sub-lines (-1) gives way to its sub-lines. The explosion's set times
    // stay the time rows.
    void flachAufbauen() {
        db::Cursor* stckl = s_.cursor(QStringLiteral("curStckl"));
        if (!stckl)
            return;
        // Copied by value, because the cursor that owns the layout is closed further down. The
        // replacement gets the same columns, so `listenzeilen` can read either one.
        const std::vector<db::FieldMeta> felder = stckl->fields();
        const QString alias = QStringLiteral("fl_flach");
        const db::Cursor& q = s_.select(alias,
                                        db::sqlText(u"SELECT * FROM {} WHERE {} = ? AND ({} IS NULL OR {} <> -1) AND ", S::kTable, S::stu_nartid,
                                                    S::stu_nstuid2, S::stu_nstuid2) +
                                            db::liveRows(db_) + db::sqlText(u" ORDER BY {}, {}, {}", S::stu_nsort, S::stu_cpos, S::stu_nid),
                                        {kalk_});
        std::vector<int> quelle;
        for (const db::FieldMeta& f : felder)
            quelle.push_back(q.fieldIndex(f.name));
        std::vector<std::vector<db::Value>> zeilen;
        for (int r = 0; r < q.rowCount(); ++r) {
            std::vector<db::Value> w;
            // Columns that exist only in the explosion have no source in the table and receive an
            // empty value of their type.
            for (std::size_t f = 0; f < felder.size(); ++f)
                w.push_back(quelle[f] >= 0 ? q.value(r, quelle[f]) : db::Value::empty(felder[f].type));
            zeilen.push_back(std::move(w));
        }
        s_.close(alias);
        // The old cursor has to go before a new one is created under the same name. The rows were
        // copied beforehand, so closing `fl_flach` loses nothing.
        s_.close(QStringLiteral("curStckl"));
        db::Cursor& flach = s_.createCursor(QStringLiteral("curStckl"), felder);
        for (const std::vector<db::Value>& w : zeilen)
            flach.appendAsRead(w);
    }

    // Material and time rows side by side, filtered, placed, sorted and numbered.
    std::optional<Fertigliste> tabelle() {
        // The position quantity divides the sub-positions' quantities in `unterpositionszeile`, so
        // 0 is replaced by 1. This is the stored quantity, not the one passed for production.
        const Decimal posmenge = kopfZahl(D::adt_nmenge).isZero() ? Decimal(1) : kopfZahl(D::adt_nmenge);
        liste_.variablen.emplace_back(QStringLiteral("nposmenge"), expr::Value(posmenge));
        std::vector<Listenzeile> material = std::move(zeilen_.material);
        if (frame::getglobsetting(QStringLiteral("subpos"), QStringLiteral("0")).trimmed() == QLatin1String("1")) {
            const bool prod = frame::gettestsetting(QStringLiteral("Änderungen Produktion"), QStringLiteral("0")) == QLatin1String("1");
            for (const Unterposition& u : unter_)
                material.push_back(unterpositionszeile(u, posmenge, prod));
        }
        // Summed before the kinds and categories are filtered, so the total covers all material
        // even if the user hides part or all of it.
        Decimal gesamt;
        for (const Listenzeile& z : material)
            gesamt = plus(gesamt, z.gesamt);
        liste_.variablen.emplace_back(QStringLiteral("nsummegesamtx"), expr::Value(gesamt));
        const Artenwahl& arten = *lauf_.arten;
        std::vector<Listenzeile> zeilen;
        if (arten.material)
            zeilen = std::move(material);
        if (arten.zeiten)
            zeilen.insert(zeilen.end(), std::make_move_iterator(zeilen_.zeiten.begin()), std::make_move_iterator(zeilen_.zeiten.end()));
        if (zeilen.empty()) {
            frame::basemsgbox(kKeineListe, frame::IconExclamation);
            return std::nullopt;
        }
        // Times are placed before the category filter, so a time row finds its line's sort number
        // even if that line is about to be removed.
        zeitenPlatzieren(zeilen);
        const QSet<QString>& ohne = *lauf_.ohneKategorien;
        std::erase_if(zeilen, [&](const Listenzeile& z) { return ohne.contains(z.kategorie.trimmed()); });
        const int sort = arten.sortierung;
        // Sort 4 is not an order but a request for the details view, which replaces the list. The
        // result is `Details` whether or not that service is available.
        if (sort == 4) {
            const Fertiglistendienste& d = fertiglistendienste();
            if (d.details)
                d.details(s_, kalk_, a_.adtid, kopfText(A::auf_cfaufnr));
            else
                frame::nichtVerfuegbar("details", QStringLiteral("Stücklistendetails nicht verfügbar"), frame::IconExclamation);
            Fertigliste f;
            f.art = Fertigliste::Art::Details;
            return f;
        }
        if (sort < 1 || sort > 5) {
            frame::basemsgbox(QStringLiteral("Sortierung nicht ok"), frame::IconExclamation);
            return std::nullopt;
        }
        if (sort == 3 && a_.kalkulation) {
            // The calculation print keeps the categories: by kind, line and category.
            std::stable_sort(zeilen.begin(), zeilen.end(), [](const Listenzeile& x, const Listenzeile& y) {
                // `typ` leads, so material (1) stands before times (2). `pos` is still the value
                // supplied with the rows here, as numbering follows later. Rows equal in all four
                // keep their earlier order.
                return std::tie(x.typ, x.sort, x.pos, x.kategorie) < std::tie(y.typ, y.sort, y.pos, y.kategorie);
            });
        } else {
            // Must come after the category filter: once the name is cleared, an unticked category
            // could no longer be recognised.
            if (sort == 3)
                for (Listenzeile& z : zeilen)
                    if (z.typ == 1 && z.stufe == 0)
                        z.kategorie.clear();
            sortieren(zeilen, sort);
        }
        // Numbers are taken from the final row order, so nothing may be moved after this step.
        nummerieren(zeilen);
        return ausgeben(zeilen, kListenbericht);
    }

    Listenzeile unterpositionszeile(const Unterposition& u, const Decimal& posmenge, bool prod) const {
        Listenzeile z;
        z.typ = 1;
        z.kategorie = u.text2.isEmpty() ? kBaugruppen : u.text2;
        // Quantity per piece of the parent position: 6 sub-parts for a position quantity of 2 are
        // listed as 3. The setting passed as `prod` decides whether the production quantity or the
        // ordered one is divided.
        z.menge = durch(prod ? u.prodmenge : u.menge, posmenge);
        z.cartbez = u.produkt;
        z.ckbez = u.produkt;
        z.artnr = u.artnr;
        z.uartid = u.artid2;
        z.cteil = u.zgnr;
        z.breit = u.breit;
        z.hoch = u.hoch;
        z.dick = u.dick;
        z.du = u.du;
        z.du2 = u.du2;
        z.cpos = u.npos;
        return z;
    }

    // A time row of a listed line stands with it; of an unlisted line at the very end; the
    // article's own follow the last line in turn.
    void zeitenPlatzieren(std::vector<Listenzeile>& zeilen) const {
        qint64 z = 0;
        QHash<qint64, qint64> sortDerZeile;
        for (const Listenzeile& r : zeilen)
            if (r.typ == 1) {
                z = std::max(z, r.sort);
                if (r.stuid != 0)
                    sortDerZeile.insert(r.stuid, r.sort);
            }
        for (Listenzeile& r : zeilen) {
            if (r.typ != 2)
                continue;
            if (r.solstuid != 0) {
                if (auto it = sortDerZeile.constFind(r.solstuid); it != sortDerZeile.cend()) {
                    r.sort = *it;
                    r.stufe = 99999;
                } else {
                    r.sort = 9999999999LL;
                }
            } else {
                r.sort = ++z;
            }
        }
    }

    // A material row's number is its place in the whole list, time rows included: material, time,
    // material gives 1 and 3. If a line id occurs twice, its first row supplies the number for the
    // time rows.
    void nummerieren(std::vector<Listenzeile>& zeilen) const {
        QHash<qint64, qint64> posDerZeile;
        for (std::size_t i = 0; i < zeilen.size(); ++i)
            if (zeilen[i].typ == 1) {
                zeilen[i].pos = qint64(i) + 1;
                if (zeilen[i].stuid != 0 && !posDerZeile.contains(zeilen[i].stuid))
                    posDerZeile.insert(zeilen[i].stuid, zeilen[i].pos);
            }
        // With the times at the end, they keep the number they came with and are not tied to a
        // line.
        if (zeitenAmEnde_)
            return;
        QHash<qint64, QString> katDerZeile;
        for (const Listenzeile& r : zeilen)
            if (r.typ == 1 && r.stuid != 0)
                katDerZeile.insert(r.stuid, r.kategorie);
        for (Listenzeile& r : zeilen) {
            if (r.typ != 2 || r.solstuid == 0)
                continue;
            if (auto it = posDerZeile.constFind(r.solstuid); it != posDerZeile.cend()) {
                r.pos = *it;
                continue;
            }
            // The listed line above the unlisted one.
            qint64 oben = zeilen_.eltern.value(r.solstuid);
            while (oben != 0 && !posDerZeile.contains(oben))
                oben = zeilen_.eltern.value(oben);
            if (oben != 0) {
                r.pos = posDerZeile.value(oben);
                r.kategorie = katDerZeile.value(oben);
            } else {
                // No listed line anywhere above, so the row gets a number far beyond any real
                // place in the list.
                r.pos = 99999999;
            }
        }
    }

    // Fills the result and moves it out, so the builder's list must not be used afterwards.
    // Columns and cell values come from two separate functions, whose order has to agree.
    Fertigliste ausgeben(const std::vector<Listenzeile>& zeilen, const char* bericht) {
        liste_.bericht = n(bericht);
        liste_.spalten = listenspalten();
        liste_.zeilen.reserve(zeilen.size());
        for (const Listenzeile& z : zeilen)
            liste_.zeilen.push_back(listenwerte(z));
        leerwerteFuellen(liste_.zeilen, std::size_t(liste_.spalten.size()));
        // The header, once for every row, with the quantity to produce.
        liste_.kopfspalten = kopfSpalten_;
        // These nine names match the nine slots of `zusatzwerte` one by one. A column added or
        // moved here needs the same change there, otherwise values appear under the wrong name.
        liste_.kopfspalten << n(Art::art_nnr) << n(Art::art_nfert) << n(Art::art_mbild) << QStringLiteral("bearbeiter") << n(P::per_cvorname)
                           << n(P::per_cnachname) << QStringLiteral("crevwert") << QStringLiteral("id") << QStringLiteral("cfile");
        std::vector<expr::Value> kopf = kopf_;
        const std::vector<expr::Value> mehr = zusatzwerte();
        kopf.insert(kopf.end(), mehr.begin(), mehr.end());
        // The quantity to produce replaces the stored one in the header only; 0 means that none
        // was given. The variable `nposmenge` was set earlier and keeps the stored quantity.
        if (const int iMenge = liste_.kopfspalten.indexOf(n(D::adt_nmenge)); !a_.menge.isZero() && iMenge >= 0)
            kopf[std::size_t(iMenge)] = expr::Value(a_.menge);
        // The fill function works on a list of rows, so the single header is wrapped as a list of
        // one and taken out again.
        std::vector<std::vector<expr::Value>> einzeln{std::move(kopf)};
        leerwerteFuellen(einzeln, std::size_t(liste_.kopfspalten.size()));
        liste_.kopf = std::move(einzeln.front());
        liste_.art = Fertigliste::Art::Liste;
        liste_.sortierung = lauf_.arten->sortierung;
        liste_.zeitenAmEnde = zeitenAmEnde_;
        return std::move(liste_);
    }

    // The master article's number, kind and picture, the handler, the revision and the CAD file.
    std::vector<expr::Value> zusatzwerte() {
        // Fixed slots: 0 to 2 for the master article, 3 to 5 for the handler, 6 revision, 7
        // position id, 8 CAD file. `nurKopf` picks from them by number. A slot whose record is not
        // found keeps its default value.
        std::vector<expr::Value> w(9);
        const qint64 meister = kopfId(D::adt_nartid2);
        if (meister > 0) {
            QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ?", Art::art_nnr, Art::art_nfert, Art::art_mbild, Art::kTable,
                                               Art::art_nid),
                                   {meister});
            const db::Row row(q);
            if (q.next()) {
                w[0] = expr::Value(row.text(Art::art_nnr));
                w[1] = expr::Value::fromDb(db::fromVariant(row.value(Art::art_nfert)));
                w[2] = expr::Value(row.text(Art::art_mbild));
            }
        }
        // The position's own handler comes first; the order's handler steps in when the position
        // names none.
        qint64 bearbeiter = kopfId(D::adt_nbearb);
        if (bearbeiter <= 0)
            bearbeiter = kopfId(A::auf_nbearb);
        if (bearbeiter > 0) {
            QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ?", P::per_cname, P::per_cvorname, P::per_cnachname, P::kTable,
                                               P::per_nid),
                                   {bearbeiter});
            const db::Row row(q);
            const char* const namen[] = {P::per_cname, P::per_cvorname, P::per_cnachname};
            if (q.next())
                for (std::size_t i = 0; i < std::size(namen); ++i)
                    w[3 + i] = expr::Value(row.text(namen[i]));
        }
        w[6] = expr::Value(a_.revision.left(50));
        w[7] = expr::Value(a_.adtid);
        const QStringList cad = dateien(kopfText(D::adt_mdatei), 50, 1);
        w[8] = expr::Value(cad.isEmpty() ? QString() : cad.first());
        return w;
    }

    // Without data: the header with the handler, the quantity and the master article, one row
    // per existing CAD file of the position (or one without).
    Fertigliste nurKopf() {
        liste_.bericht = n(kKopfbericht);
        liste_.spalten = kopfSpalten_;
        // Only slots 0 and 3 to 6 are used here. The position id and the file are set per row, and
        // the master article's kind and picture have no column in this report.
        const std::vector<expr::Value> mehr = zusatzwerte();
        liste_.spalten << QStringLiteral("bearbeiter") << n(P::per_cvorname) << n(P::per_cnachname) << QStringLiteral("gesamt") << n(Art::art_nnr)
                       << QStringLiteral("crevwert") << QStringLiteral("id") << QStringLiteral("cfile");
        // The columns begin with the header's own, so this index also fits each row, which starts
        // as a copy of `kopf_`.
        const int iMenge = liste_.spalten.indexOf(n(D::adt_nmenge));
        QStringList cad = dateien(kopfText(D::adt_mdatei), 50, 1000);
        // The blank entry ensures one row, so the header is printed even without a CAD file.
        if (cad.isEmpty())
            cad << QString();
        for (const QString& datei : cad) {
            std::vector<expr::Value> w = kopf_;
            w.push_back(mehr[3]);
            w.push_back(mehr[4]);
            w.push_back(mehr[5]);
            // `gesamt` always carries the stored quantity, while the quantity column may be
            // replaced below: stored 10 with 4 to produce shows 4 there and 10 here.
            w.push_back(expr::Value(kopfZahl(D::adt_nmenge)));
            w.push_back(mehr[0]);
            w.push_back(mehr[6]);
            w.push_back(expr::Value(a_.adtid));
            w.push_back(expr::Value(datei));
            if (!a_.menge.isZero() && iMenge >= 0)
                w[std::size_t(iMenge)] = expr::Value(a_.menge);
            liste_.zeilen.push_back(std::move(w));
        }
        leerwerteFuellen(liste_.zeilen, std::size_t(liste_.spalten.size()));
        liste_.art = Fertigliste::Art::Kopf;
        return std::move(liste_);
    }

    db::DataSession& s_;
    db::Database& db_;
    const FertiglisteAufruf& a_;
    // Belongs to the caller and is written by `waehlen`; this is how the choices reach the next
    // position.
    Fertiglistenlauf& lauf_;
    // -1 means that no article was passed, 0 that no article is costed. Both are tested with `>
    // 0`.
    qint64 artid_ = -1, kalk_ = 0;
    Decimal losgroesse_;
    bool datenDa_ = false, zeitenAmEnde_ = true;
    // Names and values of the header, matched by index; extend them together, as `kopfSetzen`
    // does.
    QStringList kopfSpalten_;
    std::vector<expr::Value> kopf_;
    std::vector<Unterposition> unter_;
    // `tabelle` moves the material and time rows out, but the parent map must remain, because
    // `nummerieren` still climbs it.
    Listenzeilen zeilen_;
    Fertigliste liste_;
};

}  // namespace

// The temporary builder lives until the end of this statement, which keeps its references to the
// arguments valid. Passing the same `lauf` again reuses the answers, so the dialogs appear only
// for choices still open.
std::optional<Fertigliste> fertiglisteBauen(db::DataSession& session, const FertiglisteAufruf& aufruf, Fertiglistenlauf& lauf) {
    return Bau(session, aufruf, lauf).laufen();
}

}  // namespace mivo::production::papers
