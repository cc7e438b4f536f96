#include "purchase/fromsales/Bestell3Lauf.h"

#include "articles/Abmessungen.h"
#include "articles/MengeBerechnen.h"
#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "purchase/BestellTexte.h"
#include "purchase/fromsales/Bestell3Arten.h"
#include "purchase/fromsales/Umfang.h"
#include "schema/Fields.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

namespace mivo::purchase::fromsales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace P = F::auftragdetail;
namespace S = F::bestell;
namespace D = F::bestelldetails;
namespace L = F::stueckliste;
namespace R = F::artikel;
namespace AL = F::artlief;
namespace ADR = F::adresse;
namespace SK = F::skonto;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

// A document that could not be saved: its transaction is rolled back and the run stops.
struct Fehlschlag {
    QString text;
};

QString posNummer(int i) { return QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')); }

// Numbers as the engines hand them over: PostgreSQL's numerics as text, SQLite's as numbers.
db::Decimal dec(const QVariant& v) { return db::Decimal::parse(v.toString()).value_or(db::Decimal()); }

db::Decimal mal(const db::Decimal& a, const db::Decimal& b) { return db::Decimal::mul(a, b).value_or(db::Decimal()); }

bool ja(const QString& text) {
    return frame::basemsgbox(text, frame::ButtonsYesNo | frame::IconQuestion) == frame::ResultYes;
}

QString frage(const QString& was, const QString& titel, const QString& verb) {
    return QStringLiteral("Es %1 für %2 noch keine ").arg(verb == u"erstellt" ? QStringLiteral("wurden") : QStringLiteral("sind"), was) + titel +
           QStringLiteral(" ") + verb + QStringLiteral(".\r\nMöchten Sie die ") + titel + QStringLiteral(" erstellen lassen ?");
}

// One BOM line marked for purchase, with what its position needs of its owner and component.
struct Zeile {
    qint64 nid = 0;
    qint64 adtid = 0;  // the sales position whose calculation article owns the line
    db::Decimal positionsMenge;
    qint64 lieferant = 0;
    qint64 bauteil = 0;  // component article
    QString bauteilName, bauteilWerkstoff;
    qint64 einheit = 0, einheit2 = 0;
    QVariantList werte;  // the line's fields of kZeilenfelder, in that order
};

// The line's fields the documents take over.
const char* const kZeilenfelder[] = {L::stu_nid,    L::stu_nadrid, L::stu_manhang, L::stu_nbmenge, L::stu_nbbreit, L::stu_nbhoch,
                                     L::stu_nbtief, L::stu_nbdick, L::stu_ndu,     L::stu_ndu2,    L::stu_mtext,   L::stu_nform,
                                     L::stu_nek,    L::stu_ngew,   L::stu_cdin,    L::stu_cwerks,  L::stu_cartbez, L::stu_cteil};
constexpr int kZeilenfeldzahl = int(std::size(kZeilenfelder));

int zeilenfeld(const char* name) {
    for (int i = 0; i < kZeilenfeldzahl; ++i)
        if (kZeilenfelder[i] == name || std::strcmp(kZeilenfelder[i], name) == 0)
            return i;
    return -1;
}

class Lauf {
public:
    Lauf(db::DataSession& session, const Bestell3Aufruf& aufruf, const Bestell3Art& art)
        : s_(session), db_(session.database()), a_(aufruf), art_(art), titel_(QString::fromUtf8(art.titel)) {}

    Bestell3Ergebnis laufen() {
        if (a_.artikel())
            return artikelLaufen();
        QSqlQuery kopf = db_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND ", A::auf_cfaufnr, A::auf_nbearb, A::kTable,
                                              A::auf_nid) +
                                      db::liveRows(db_),
                                  {a_.aufid});
        if (!kopf.next()) {
            frame::basemsgbox(QStringLiteral("interner Fehler"), frame::IconStop);
            return e_;
        }
        e_.gefunden = true;
        aufnr_ = kopf.value(0).toString();
        bearb_ = kopf.value(1).toLongLong();
        const Umfang u = umfang(a_);
        positionen_ = u.bedingung;
        params_ = u.params;
        status(QStringLiteral("Suche Positionen"));
        kalkArtikel_ = db::sqlText(u"SELECT a.{} FROM {} a JOIN {} p ON p.{} = a.{} WHERE ", R::art_nid, R::kTable, P::kTable, P::adt_nid,
                                   R::art_nadtid) +
                       positionen_ + QStringLiteral(" AND ") + db::liveRows(db_, "a") + QStringLiteral(" AND ") + db::liveRows(db_, "p");
        return geschuetzt([this] {
            status(QStringLiteral("Prüfe Stückliste"));
            verweiseBereinigen();
            if (istBrennArt(art_.nart)) {
                brennbeleg();
            } else {
                status(QStringLiteral("Prüfe Direktbestellungen"));
                direktbestellungen();
                status(QStringLiteral("Suche Teile aus Stückliste"));
                stuecklistenbestellungen();
            }
        });
    }

private:
    // An article's own bill of material: no header, no positions; the lines the article owns.
    Bestell3Ergebnis artikelLaufen() {
        if (istBrennArt(art_.nart) ||
            !db_.scalar(db::sqlText(u"SELECT 1 FROM {} WHERE {} = ? AND ", R::kTable, R::art_nid) + db::liveRows(db_), {a_.artid})
                 .isValid()) {
            frame::basemsgbox(QStringLiteral("interner Fehler"), frame::IconStop);
            return e_;
        }
        e_.gefunden = true;
        bearb_ = s_.userId() != 0 ? s_.userId() : frame::appContext().user.nuserlogin;
        kalkArtikel_ = QString::number(a_.artid);
        return geschuetzt([this] {
            status(QStringLiteral("Prüfe Stückliste"));
            verweiseBereinigen();
            status(QStringLiteral("Suche Teile aus Stückliste"));
            stuecklistenbestellungen();
        });
    }

    // Runs the run's steps; a refusal or a failed search undoes everything of the session, so no
    // document is half made, and says why.
    template <class Schritte>
    Bestell3Ergebnis geschuetzt(Schritte schritte) {
        try {
            schritte();
        } catch (const Fehlschlag& f) {
            s_.revertAll();
            e_.abgebrochen = true;
            frame::basemsgbox(f.text, frame::IconStop);
        } catch (const db::DbError& err) {
            s_.revertAll();
            e_.abgebrochen = true;
            frame::basemsgbox(db::leadSentence(err.kind()) + QStringLiteral("\r\n") + err.message(), frame::IconStop);
        }
        status({});
        neuSindMelden(titel_, e_.neu);
        return e_;
    }

    void status(const QString& text) { frame::setStatusText(text); }

    QString wahr() const { return db_.trueLiteral(); }

    // Lines owned by the calculation articles in scope, marked for purchase, in the given states.
    QString zeilenBedingung(const QString& zustaende) const {
        return db::sqlText(u"{} IN (", L::stu_nartid) + kalkArtikel_ + db::sqlText(u") AND {} = ", L::stu_lbeskz) + wahr() +
               db::sqlText(u" AND {} IN (", L::stu_nbeskz) + zustaende + QStringLiteral(")");
    }

    // Step 2: links to positions or documents deleted meanwhile are dropped, so that the source
    // is offered again.
    void verweiseBereinigen() {
        const QString zustaende = QStringLiteral("0, %1").arg(art_.stuecklistenStatus);
        const QString bestellposLebt =
            db::sqlText(u"EXISTS (SELECT 1 FROM {} d JOIN {} b ON b.{} = d.{} WHERE d.{} = ", D::kTable, S::kTable, S::bes_nid, D::bdt_nbesid,
                        D::bdt_nid) +
            QStringLiteral("%1 AND ") + db::liveRows(db_, "d") + QStringLiteral(" AND ") + db::liveRows(db_, "b") + QStringLiteral(")");
        const QString brennposLebt =
            db::sqlText(u"EXISTS (SELECT 1 FROM {} q JOIN {} k ON k.{} = q.{} WHERE q.{} = ", P::kTable, A::kTable, A::auf_nid, P::adt_naufid,
                        P::adt_nid) +
            QStringLiteral("%1 AND ") + db::liveRows(db_, "q") + QStringLiteral(" AND ") + db::liveRows(db_, "k") + QStringLiteral(")");
        const QString q = db::Database::quote(n(L::stu_nbdtid));
        const QString q2 = db::Database::quote(n(L::stu_nadtid2));
        const QString qp = db::Database::quote(n(P::adt_nbdtid));
        db::Transaction t(db_);
        s_.updateWhere(n(L::kTable), {{n(L::stu_nbdtid), 0}},
                       zeilenBedingung(zustaende) + QStringLiteral(" AND %1 <> 0 AND NOT ").arg(q) + bestellposLebt.arg(q), params_);
        s_.updateWhere(n(L::kTable), {{n(L::stu_nadtid2), 0}},
                       zeilenBedingung(zustaende) + QStringLiteral(" AND %1 <> 0 AND NOT ").arg(q2) + brennposLebt.arg(q2), params_);
        if (!a_.artikel()) {
            QString direkt = db::sqlText(u"{} IN (SELECT p.{} FROM {} p WHERE ", P::adt_nid, P::adt_nid, P::kTable) + positionen_ +
                             QStringLiteral(") AND ") + db::sqlText(u"{} = ", P::adt_ldirekt) + wahr() +
                             QStringLiteral(" AND %1 <> 0 AND NOT ").arg(qp) + bestellposLebt.arg(qp);
            s_.updateWhere(n(P::kTable), {{n(P::adt_nbdtid), 0}}, direkt, params_);
        }
        t.commit();
    }

    // A new purchase document of the kind in the session's cursor, stored; `lieferant` 0 = none.
    db::Cursor& neueBestellung(qint64 lieferant, bool mitAuftrag, const QString& anhaenge = {}) {
        db::Cursor& b = cursor(S::kTable, db::OpenSpec::none());
        b.appendWithDefaults(true);
        b.setValue(n(S::bes_nstatus), art_.nart);
        b.setValue(n(S::bes_nextid), QString());
        b.setValue(n(S::bes_nadrid), lieferant);
        b.setValue(n(S::bes_nbearb), bearb_);
        b.setValue(n(S::bes_dbdate), QDate::currentDate());
        b.setValue(n(S::bes_caufnr), aufnr_);
        if (mitAuftrag) {
            b.setValue(n(S::bes_naufid), a_.aufid);
            QSqlQuery adr = db_.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND ", ADR::adr_nvsdid, ADR::adr_nlbdid,
                                                 ADR::adr_nskoid1, ADR::kTable, ADR::adr_nid) +
                                         db::liveRows(db_),
                                     {lieferant});
            if (lieferant != 0 && adr.next()) {
                b.setValue(n(S::bes_nvsdid), adr.value(0).toLongLong());
                b.setValue(n(S::bes_nlbdid), adr.value(1).toLongLong());
                const QVariant text = db_.scalar(
                    db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", SK::sko_mbem, SK::kTable, SK::sko_nid) + db::liveRows(db_),
                    {adr.value(2).toLongLong()});
                b.setValue(n(S::bes_mzahltxt), db::Value::memo(text.toString()));
            }
        }
        if (!anhaenge.isEmpty())
            b.setValue(n(S::bes_manhang), db::Value::memo(anhaenge));
        bestellTexte(db_, b, art_.typ);
        speichern(b);
        // The number goes into the stored row; the buffer keeps the row as it was written.
        merken(b.id(), bestellungAblegen(s_, art_.typ, b.id(), QDate::currentDate()));
        return b;
    }

    db::Cursor& cursor(const char* table, const db::OpenSpec& spec) {
        const QString alias = n(table);
        if (db::Cursor* c = s_.cursor(alias)) {
            c->requery(spec);
            return *c;
        }
        return s_.openTable(alias, alias, spec);
    }

    void speichern(db::Cursor& c) {
        const db::CommitResult r = s_.commit(c);
        if (!r.ok)
            throw Fehlschlag{QStringLiteral("Der Beleg ließ sich nicht speichern; er wurde nicht angelegt und der Lauf endet hier.\r\n") +
                             (r.conflicts.empty() ? r.error : r.conflictText())};
    }

    void merken(qint64 id, const QString& nummer) {
        neu_.push_back({nummer, art_.nart});
        ids_.push_back(id);
    }

    // Runs one document's making in a transaction; only a document whose transaction committed
    // is listed as made.
    template <class Fn>
    void inTransaktion(Fn fn, db::Database::TxMode modus = db::Database::TxMode::Deferred) {
        neu_.clear();
        ids_.clear();
        try {
            db::Transaction t(db_, modus);
            fn();
            t.commit();
        } catch (const db::DbError& err) {
            throw Fehlschlag{QStringLiteral("Der Beleg ließ sich nicht speichern; er wurde nicht angelegt und der Lauf endet hier.\r\n") +
                             err.message()};
        }
        e_.neu.insert(e_.neu.end(), neu_.begin(), neu_.end());
        e_.belege.insert(e_.belege.end(), ids_.begin(), ids_.end());
        // What the transaction wrote is stored: the cursors start afresh for the next document.
        s_.revertAll();
    }

    // Step 3.
    void direktbestellungen() {
        status(QStringLiteral("Prüfe Positionen für Direktbestellung"));
        QSqlQuery q = db_.exec(db::sqlText(u"SELECT p.{} FROM {} p WHERE ", P::adt_nid, P::kTable) + positionen_ +
                                   db::sqlText(u" AND p.{} = ", P::adt_ldirekt) + wahr() + db::sqlText(u" AND p.{} = 0 AND ", P::adt_nbdtid) +
                                   db::liveRows(db_, "p") + db::sqlText(u" ORDER BY p.{}, p.{}", P::adt_nadrid, P::adt_nid),
                               params_);
        std::vector<qint64> ids;
        while (q.next())
            ids.push_back(q.value(0).toLongLong());
        if (ids.empty() || !ja(frage(QStringLiteral("Positionen"), titel_, QStringLiteral("erfolgt"))))
            return;
        status(QStringLiteral("Erstelle Direktbestellungen "));
        db::OpenSpec spec;
        spec.where = db::sqlText(u"{} IN (", P::adt_nid) + db::placeholders(qsizetype(ids.size())) + QStringLiteral(")");
        for (qint64 id : ids)
            spec.params << id;
        db::Cursor& pos = cursor(P::kTable, spec);
        // Groups by supplier in the order of the search.
        std::vector<std::pair<qint64, std::vector<int>>> gruppen;
        for (int r = 0; r < pos.rowCount(); ++r) {
            const qint64 lieferant = pos.value(r, pos.fieldIndex(n(P::adt_nadrid))).toInt();
            auto it = std::find_if(gruppen.begin(), gruppen.end(), [&](const auto& g) { return g.first == lieferant; });
            if (it == gruppen.end())
                gruppen.push_back({lieferant, {r}});
            else
                it->second.push_back(r);
        }
        for (const auto& [lieferant, zeilen] : gruppen) {
            inTransaktion([&, lieferant = lieferant, zeilen = zeilen] {
                db::Cursor& p = cursor(P::kTable, spec);
                db::Cursor& b = neueBestellung(lieferant, true);
                db::Cursor& d = cursor(D::kTable, db::OpenSpec::none());
                int i = 0;
                for (int r : zeilen) {
                    p.go(r);
                    d.appendWithDefaults(true);
                    d.setValue(n(D::bdt_nadtid), p.id());
                    d.setValue(n(D::bdt_nbesid), b.id());
                    d.setValue(n(D::bdt_npos), posNummer(++i));
                    d.setValue(n(D::bdt_mpos), db::Value::memo(p.value(n(P::adt_mpos)).toString()));
                    d.setValue(n(D::bdt_nartid), p.value(n(P::adt_nartid2)).toInt());
                    d.setValue(n(D::bdt_nmenge), p.value(n(P::adt_nmenge)).toDecimal());
                    for (const auto& [ziel, quelle] : {std::pair{D::bdt_nbreit, P::adt_nbreit}, std::pair{D::bdt_nhoch, P::adt_nhoch},
                                                       std::pair{D::bdt_ntief, P::adt_ntief}, std::pair{D::bdt_ndu, P::adt_ndu},
                                                       std::pair{D::bdt_ndu2, P::adt_ndu2}})
                        d.setValue(n(ziel), p.value(n(quelle)).toDecimal());
                    d.setValue(n(D::bdt_npreis), p.value(n(P::adt_nvk)).toDecimal());
                    d.setValue(n(D::bdt_npreis2), p.value(n(P::adt_nvk)).toDecimal());
                    d.setValue(n(D::bdt_caufnr), aufnr_);
                    d.setValue(n(D::bdt_cwerks), p.value(n(P::adt_cmaterial)).toString());
                    p.setValue(n(P::adt_nbdtid), d.id());
                }
                speichern(d);
                speichern(p);
            });
        }
    }

    // The lines of the kind's search with what their positions need.
    std::vector<Zeile> zeilenLesen(const QString& bedingung) {
        QString spalten;
        for (const char* f : kZeilenfelder)
            spalten += QStringLiteral("s.") + db::Database::quote(n(f)) + QStringLiteral(", ");
        const QString sql =
            QStringLiteral("SELECT ") + spalten +
            // An article's own lines have no position: they count once, for none.
            db::sqlText(u"COALESCE(p.{}, 0), COALESCE(p.{}, 1), u.{}, u.{}, u.{}, u.{}, u.{} FROM {} s JOIN {} a ON a.{} = s.{} "
                        u"LEFT JOIN {} p ON p.{} = a.{} AND p.{} <> 0 AND ",
                        P::adt_nid, P::adt_nmenge, R::art_cname, R::art_cwerks, R::art_neinid, R::art_neinid2, R::art_nid, L::kTable,
                        R::kTable, R::art_nid, L::stu_nartid, P::kTable, P::adt_nid, R::art_nadtid, P::adt_nid) +
            db::liveRows(db_, "p") + db::sqlText(u" LEFT JOIN {} u ON u.{} = s.{} AND ", R::kTable, R::art_nid, L::stu_nuartid) +
            db::liveRows(db_, "u") + QStringLiteral(" WHERE ") + bedingung + QStringLiteral(" AND ") + db::liveRows(db_, "s") +
            db::sqlText(u" ORDER BY s.{}, p.{}, s.{}, s.{}", L::stu_nadrid, P::adt_nid, L::stu_nsort, L::stu_nid);
        QSqlQuery q = db_.exec(sql, params_);
        std::vector<Zeile> out;
        constexpr int k = kZeilenfeldzahl;
        while (q.next()) {
            Zeile z;
            z.werte.reserve(k);
            for (int i = 0; i < k; ++i)
                z.werte << q.value(i);
            z.nid = z.werte.at(0).toLongLong();
            z.lieferant = z.werte.at(1).toLongLong();
            z.adtid = q.value(k).toLongLong();
            z.positionsMenge = dec(q.value(k + 1));
            z.bauteilName = q.value(k + 2).toString().trimmed();
            z.bauteilWerkstoff = q.value(k + 3).toString();
            z.einheit = q.value(k + 4).toLongLong();
            z.einheit2 = q.value(k + 5).toLongLong();
            z.bauteil = q.value(k + 6).toLongLong();
            out.push_back(std::move(z));
        }
        return out;
    }

    // The conditions of the search of a line, with the alias "s" of the line, for the SQL above.
    QString zeilenSuche(const char* verweis, const QString& zustaende) const {
        const QString eigene = db::sqlText(u"s.{} = 0 AND s.{} = ", verweis, L::stu_lbeskz) + wahr() +
                               db::sqlText(u" AND s.{} IN (", L::stu_nbeskz) + zustaende + QStringLiteral(") AND ") +
                               db::liveRows(db_, "a");
        if (a_.artikel())
            return eigene + db::sqlText(u" AND s.{} = ", L::stu_nartid) + kalkArtikel_;
        return eigene + QStringLiteral(" AND ") + positionen_ + QStringLiteral(" AND p.") + db::Database::quote(n(P::adt_nid)) +
               QStringLiteral(" IS NOT NULL");
    }

    QVariant feld(const Zeile& z, const char* name) const { return z.werte.value(zeilenfeld(name)); }

    // Step 4.
    void stuecklistenbestellungen() {
        const std::vector<Zeile> zeilen = zeilenLesen(zeilenSuche(L::stu_nbdtid, QStringLiteral("0, %1").arg(art_.stuecklistenStatus)));
        if (zeilen.empty() ||
            !ja(frage(QStringLiteral("Artikel aus der Stückliste"), titel_, QStringLiteral("erfolgt"))))
            return;
        status(QStringLiteral("Erstelle ") + titel_);
        std::size_t von = 0;
        while (von < zeilen.size()) {
            std::size_t bis = von;
            while (bis < zeilen.size() && zeilen[bis].lieferant == zeilen[von].lieferant)
                ++bis;
            inTransaktion([&] { stuecklistenbeleg(zeilen, von, bis); });
            von = bis;
        }
    }

    void stuecklistenbeleg(const std::vector<Zeile>& zeilen, std::size_t von, std::size_t bis) {
        const qint64 lieferant = zeilen[von].lieferant;
        db::OpenSpec spec;
        spec.where = db::sqlText(u"{} IN (", L::stu_nid) + db::placeholders(qsizetype(bis - von)) + QStringLiteral(")");
        for (std::size_t k = von; k < bis; ++k)
            spec.params << zeilen[k].nid;
        QString anhaenge;
        for (std::size_t k = von; k < bis; ++k)
            anhaenge = anhaengeSammeln(anhaenge, feld(zeilen[k], L::stu_manhang).toString());
        db::Cursor& linien = cursor(L::kTable, spec);
        db::Cursor& b = neueBestellung(lieferant, false, anhaenge);
        db::Cursor& d = cursor(D::kTable, db::OpenSpec::none());
        const qint64 besid = b.id();
        const QString preisSql = db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} = ? AND ", AL::arl_cartnr, AL::arl_mzinfo,
                                             AL::kTable, AL::arl_nartid, AL::arl_nadrid) +
                                 db::liveRows(db_) + db::sqlText(u" ORDER BY {}", AL::arl_nid);
        int i = 0;
        for (std::size_t k = von; k < bis; ++k) {
            const Zeile& z = zeilen[k];
            QString artnr, zinfo;
            if (z.bauteil != 0) {
                // One component recurs on many lines; its supplier record is read once per run.
                auto it = preise_.find({z.bauteil, lieferant});
                if (it == preise_.end()) {
                    QSqlQuery& pr = db_.execCached(preisSql, {z.bauteil, lieferant});
                    std::pair<QString, QString> w;
                    if (pr.next())
                        w = {pr.value(0).toString(), pr.value(1).toString()};
                    pr.finish();
                    it = preise_.insert({z.bauteil, lieferant}, w);
                }
                artnr = it->first;
                zinfo = it->second;
            }
            d.appendWithDefaults(true);
            d.setValue(n(D::bdt_nadtid), z.adtid);
            d.setValue(n(D::bdt_nbesid), besid);
            d.setValue(n(D::bdt_npos), posNummer(++i));
            d.setValue(n(D::bdt_nartid), z.bauteil);
            d.setValue(n(D::bdt_nmenge), mal(dec(feld(z, L::stu_nbmenge)), z.positionsMenge));
            for (const auto& [ziel, quelle] : {std::pair{D::bdt_nbreit, L::stu_nbbreit}, std::pair{D::bdt_nhoch, L::stu_nbhoch},
                                               std::pair{D::bdt_ntief, L::stu_nbtief}, std::pair{D::bdt_ndick, L::stu_nbdick},
                                               std::pair{D::bdt_ndu, L::stu_ndu}, std::pair{D::bdt_ndu2, L::stu_ndu2}})
                d.setValue(n(ziel), dec(feld(z, quelle)));
            d.setValue(n(D::bdt_mtext), db::Value::memo(feld(z, L::stu_mtext).toString()));
            d.setValue(n(D::bdt_nform), feld(z, L::stu_nform).toLongLong());
            d.setValue(n(D::bdt_nstuid), z.nid);
            d.setValue(n(D::bdt_neinid), z.einheit);
            d.setValue(n(D::bdt_neinid2), z.einheit2);
            d.setValue(n(D::bdt_caufnr), aufnr_);
            d.setValue(n(D::bdt_npreis2), dec(feld(z, L::stu_nek)));
            d.setValue(n(D::bdt_ngew), dec(feld(z, L::stu_ngew)));
            d.setValue(n(D::bdt_cdin), feld(z, L::stu_cdin).toString());
            const QString werks = feld(z, L::stu_cwerks).toString().trimmed();
            d.setValue(n(D::bdt_cwerks), werks.isEmpty() ? z.bauteilWerkstoff : werks);
            d.setValue(n(D::bdt_cartnr), artnr);
            d.setValue(n(D::bdt_mzinfo), db::Value::memo(zinfo));
            d.setValue(n(D::bdt_mpos), db::Value::memo(z.bauteil != 0 ? z.bauteilName + QStringLiteral("\r\n") : QString()));
            articles::abmessungen(s_, {}, {}, true);
            QString text = d.value(n(D::bdt_mpos)).toString();
            const QString bez = feld(z, L::stu_cartbez).toString().trimmed();
            if (!bez.isEmpty())
                text += bez + QStringLiteral("\r\n");
            const QString teil = feld(z, L::stu_cteil).toString().trimmed();
            if (!teil.isEmpty())
                text += QStringLiteral("Zeichnung-Nr.:") + teil + QStringLiteral("\r\n");
            d.setValue(n(D::bdt_mpos), db::Value::memo(text));
            d.setValue(n(D::bdt_npreis), stueckpreis(d));
            // The line's link back.
            linien.locateById(z.nid);
            linien.setValue(n(L::stu_nbdtid), d.id());
            if (art_.nart == 1) {
                const QString alt = linien.value(n(L::stu_manfragen)).toString();
                linien.setValue(n(L::stu_manfragen),
                                db::Value::memo(alt.isEmpty() ? QString::number(d.id()) : alt + QLatin1Char('\\') + QString::number(d.id())));
            }
        }
        speichern(d);
        speichern(linien);
    }

    // The price of one piece: the price per price unit times the price units of one piece, per
    // packing unit, in the two-decimal price field.
    db::Value stueckpreis(const db::Cursor& d) {
        db::Decimal menge(1);
        const qint64 artikel = d.value(n(D::bdt_nartid)).toInt();
        if (artikel != 0) {
            articles::MengeEingabe e;
            e.nartid = artikel;
            e.nbreit = d.value(n(D::bdt_nbreit)).toDecimal();
            e.nhoch = d.value(n(D::bdt_nhoch)).toDecimal();
            e.ntief = d.value(n(D::bdt_ntief)).toDecimal();
            e.ndick = d.value(n(D::bdt_ndick)).toDecimal();
            e.ndu = d.value(n(D::bdt_ndu)).toDecimal();
            e.ndu2 = d.value(n(D::bdt_ndu2)).toDecimal();
            e.nform = d.value(n(D::bdt_nform)).toInt();
            e.ngew = d.value(n(D::bdt_ngew)).toDecimal();
            e.neinid = d.value(n(D::bdt_neinid)).toInt();
            e.neinid2 = d.value(n(D::bdt_neinid2)).toInt();
            e.larteinheit = true;
            // The calculator is a function of its inputs: equal lines are computed once.
            const QString schluessel = QStringList{QString::number(e.nartid), e.nbreit.toString(), e.nhoch.toString(), e.ntief.toString(),
                                                   e.ndick.toString(), e.ndu.toString(), e.ndu2.toString(), QString::number(e.nform),
                                                   e.ngew.toString(), QString::number(e.neinid), QString::number(e.neinid2)}
                                           .join(QLatin1Char('|'));
            auto it = mengen_.find(schluessel);
            if (it == mengen_.end()) {
                // Made at the first line with a component: it reads the units and material forms.
                if (!kalkulation_)
                    kalkulation_ = std::make_unique<articles::Kalkulation>(s_);
                it = mengen_.insert(schluessel, kalkulation_->menge_berechnen(e).nmenge);
            }
            menge = *it;
        }
        const qint64 vpe = d.value(n(D::bdt_nvpe)).toInt();
        const db::Decimal preis = mal(d.value(n(D::bdt_npreis2)).toDecimal(), menge);
        const db::Decimal stueck = vpe > 1 ? db::Decimal::div(preis, db::Decimal(vpe)).value_or(preis) : preis;
        return db::Value::numeric(stueck, 2);
    }

    // Step 5: one burn document for every line not yet sent to the burning shop.
    void brennbeleg() {
        status(QStringLiteral("Suche Teile aus Stückliste für Brennerei"));
        const std::vector<Zeile> zeilen = zeilenLesen(zeilenSuche(L::stu_nadtid2, QString::number(art_.stuecklistenStatus)));
        if (zeilen.empty() || !ja(frage(QStringLiteral("Artikel aus der Stückliste"), titel_, QStringLiteral("erstellt"))))
            return;
        status(QStringLiteral("Erstelle Brennauftrag"));
        // SQLite: the write lock from the start, so that the number's search and the document
        // are one step for every other workstation.
        inTransaktion([&] { brennbelegSchreiben(zeilen); }, db::Database::TxMode::Immediate);
    }

    void brennbelegSchreiben(const std::vector<Zeile>& zeilen) {
        const QString nummer = brennNummer(db_, art_.nart, aufnr_);
        db::Cursor& quelle = cursor(A::kTable, db::OpenSpec::byKey(n(A::auf_nid), a_.aufid));
        const QString alias = QStringLiteral("brennbeleg");
        db::Cursor& beleg =
            s_.cursor(alias) ? *s_.cursor(alias) : s_.openTable(n(A::kTable), alias, db::OpenSpec::none());
        beleg.appendWithDefaults(true);
        const int id = beleg.fieldIndex(n(A::auf_nid));
        for (int f = 0; f < quelle.fieldCount(); ++f)
            if (f != id)
                beleg.setValue(beleg.position(), f, quelle.value(0, f));
        beleg.setValue(n(A::auf_nstatus), art_.nart);
        beleg.setValue(n(A::auf_deing), QDate::currentDate());
        beleg.setValue(n(A::auf_cfaufnr), nummer);
        speichern(beleg);
        merken(beleg.id(), nummer);
        db::OpenSpec spec;
        spec.where = db::sqlText(u"{} IN (", L::stu_nid) + db::placeholders(qsizetype(zeilen.size())) + QStringLiteral(")");
        for (const Zeile& z : zeilen)
            spec.params << z.nid;
        db::Cursor& linien = cursor(L::kTable, spec);
        db::Cursor& p = cursor(P::kTable, db::OpenSpec::none());
        int i = 0;
        for (const Zeile& z : zeilen) {
            QString text = z.bauteil != 0 ? z.bauteilName + QStringLiteral("\r\n") : QString();
            text += feld(z, L::stu_cartbez).toString().trimmed();
            p.appendWithDefaults(true);
            p.setValue(n(P::adt_naufid), beleg.id());
            p.setValue(n(P::adt_npos), posNummer(++i));
            p.setValue(n(P::adt_mpos), db::Value::memo(text));
            p.setValue(n(P::adt_nartid), z.bauteil);
            p.setValue(n(P::adt_nmenge), dec(feld(z, L::stu_nbmenge)));
            for (const auto& [ziel, quelleFeld] : {std::pair{P::adt_nbreit, L::stu_nbbreit}, std::pair{P::adt_nhoch, L::stu_nbhoch},
                                                   std::pair{P::adt_ntief, L::stu_nbtief}, std::pair{P::adt_ndick, L::stu_nbdick}})
                p.setValue(n(ziel), dec(feld(z, quelleFeld)));
            p.setValue(n(P::adt_mtext2), db::Value::memo(feld(z, L::stu_mtext).toString()));
            p.setValue(n(P::adt_cprodukt), text.section(QLatin1Char('\r'), 0, 0).section(QLatin1Char('\n'), 0, 0));
            linien.locateById(z.nid);
            linien.setValue(n(L::stu_nadtid2), p.id());
        }
        speichern(p);
        speichern(linien);
    }

    db::DataSession& s_;
    db::Database& db_;
    Bestell3Aufruf a_;
    const Bestell3Art& art_;
    QString titel_;
    QString aufnr_;
    qint64 bearb_ = 0;
    QString positionen_;  // the positions in scope, alias "p"
    QVariantList params_;
    QString kalkArtikel_;  // the calculation articles of the positions in scope
    std::unique_ptr<articles::Kalkulation> kalkulation_;
    QHash<QString, db::Decimal> mengen_;
    QHash<std::pair<qint64, qint64>, std::pair<QString, QString>> preise_;
    std::vector<NeuerBeleg> neu_;  // of the document at hand
    std::vector<qint64> ids_;
    Bestell3Ergebnis e_;
};

}  // namespace

QString anhaengeSammeln(const QString& liste, const QString& memo) {
    QString out = liste;
    for (const QString& zeile : memo.split(QLatin1Char('\n'))) {
        const QString datei = zeile.trimmed();
        if (datei.isEmpty() || out.contains(datei, Qt::CaseInsensitive))
            continue;
        out += datei + QStringLiteral("\r\n");
    }
    return out;
}

Bestell3Ergebnis bestell3Erstellen(db::DataSession& session, const Bestell3Aufruf& aufruf) {
    const Bestell3Art* art = bestell3Art(aufruf.nart);
    if (!art) {
        frame::basemsgbox(QStringLiteral("interner Fehler"), frame::IconStop);
        return {};
    }
    return Lauf(session, aufruf, *art).laufen();
}

}  // namespace mivo::purchase::fromsales
