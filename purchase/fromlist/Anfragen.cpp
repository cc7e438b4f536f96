/*
 * Turns the rows marked in a list into purchase documents, one order or price request per
 * supplier, with positions, folder entry and links back to planning or sales. A Lauf object
 * carries one run. laufen() first settles what needs an answer (quantities, suppliers, folder,
 * attachments) and collects it in belege_; schreiben() then stores all documents in one
 * transaction, and oeffnen() offers them for display. Questions must stay ahead of schreiben(),
 * which would otherwise hold its transaction open while the user thinks. Planning rows become
 * positions in ausPlanung(), article rows in ausArtikel(), which prices them with
 * positionspreis().
 */
#include "purchase/fromlist/Anfragen.h"

#include "articles/Abmessungen.h"
#include "articles/MengeBerechnen.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/NumberRanges.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "stock/Bestellmenge.h"
#include "purchase/BestellTexte.h"
#include "purchase/Lieferantenwechsel.h"
#include "schema/Fields.h"

#include <QDate>
#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>
#include <memory>
#include <optional>

namespace mivo::purchase::fromlist {

namespace F = mivo::fields;
namespace B = F::bestell;
namespace D = F::bestelldetails;
namespace P = F::auftragdetail;
namespace A = F::auftrag;
namespace R = F::artikel;
namespace AL = F::artlief;
namespace LA = F::artlager;
namespace ADR = F::adresse;
namespace ANS = F::anschrift;
namespace PL = F::planung;
namespace Z = F::katzuordnung;
namespace AB = F::auftragbestell;
using db::Decimal;
using db::Value;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// These helpers do not report failure: a product that cannot be formed becomes 0, a sum keeps its
// first operand, a division by zero returns the dividend, and a failed rounding returns the value
// as it was.
Decimal mal(const Decimal& a, const Decimal& b) { return Decimal::mul(a, b).value_or(Decimal()); }
Decimal plus(const Decimal& a, const Decimal& b) { return Decimal::add(a, b).value_or(a); }
Decimal durch(const Decimal& a, const Decimal& b) { return b.isZero() ? a : Decimal::div(a, b).value_or(Decimal()); }
Decimal runden(const Decimal& a, int stellen) { return a.rescaled(stellen).value_or(a); }
Decimal zahl(const QVariant& v) { return db::storedDecimal(v); }
// Invalid dates and those in year 1 or earlier become a null date, so isValid() is the one test
// needed later.
QDate datum(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() && d.year() > 1 ? d : QDate();
}
const QString kKeineAuswahl = QStringLiteral("keine Auswahl");

// The global folder key is the run's and goes back to its former value on every way out.
struct SchluesselZurueck {
    // Read when the object is made, so it has to exist before anything changes the key.
    QString vorher = frame::appContext().nav.akt_ckey;
    ~SchluesselZurueck() { frame::appContext().nav.akt_ckey = vorher; }
};

// One proposal row of the order-proposal dialog.
struct Vorschlag {
    qint64 artikel = 0;
    QString typ;
    Decimal menge;
    qint64 aufid = 0, adtid = 0;
};

struct Beleg {
    qint64 lieferant = 0;
    QDate lieferdatum;
    // Points into the caller's rows, which are not copied; they have to outlive the run.
    std::vector<const QVariantMap*> zeilen;
    QString anhang;  // the attachments collected before writing (questions answered)
};

bool enthaelt(const QString& liste, const QString& datei) { return liste.contains(datei, Qt::CaseInsensitive); }

QString angehaengt(QString liste, const QString& datei) {
    // A carriage return separates the files unless the list already ends in a line break.
    if (!liste.isEmpty() && !liste.endsWith(QLatin1Char('\r')) && !liste.endsWith(QLatin1Char('\n')))
        liste += QLatin1Char('\r');
    return liste + datei;
}

class Lauf {
public:
    // listentyp 40 stands for planning rows: there interne_id is the planning row and
    // interne_adtid the sales position. In other lists interne_id is the article and interne_adrid
    // the supplier.
    Lauf(db::DataSession& s, int ntyp, int listentyp, const std::vector<QVariantMap>& zeilen)
        : s_(s), db_(s.database()), ntyp_(ntyp), planliste_(listentyp == 40), zeilen_(zeilen) {}

    AnfragenErgebnis laufen() {
        AnfragenErgebnis e;
        // Stays true until schreiben() has succeeded, so each early return reports a cancelled
        // run.
        e.abgebrochen = true;
        frame::appContext().refresh.laktualisieren = true;
        // The proposal dialog is asked only with this setting at "1", and refusing it ends the
        // run. Without it vorschlag_ stays unset and article rows keep their own quantities.
        if (frame::gettestsetting(QStringLiteral("Änderungen Produktion")).trimmed() == u"1" && !vorschlagHolen())
            return e;
        // Type 12 makes orders and starts from key B1; other types are treated as price requests
        // and start from P1.
        frame::appContext().nav.akt_ckey = ntyp_ == 12 ? QStringLiteral("B1") : QStringLiteral("P1");
        if (zeilen_.empty()) {
            frame::basemsgbox(QStringLiteral("Sie haben nichts ausgewählt"), frame::IconStop, kKeineAuswahl);
            return e;
        }
        // A single article without a positive quantity stops the whole run. Planning rows are
        // exempt, since their quantity comes from the sales position.
        if (!planliste_) {
            const auto ohne = std::count_if(zeilen_.begin(), zeilen_.end(), [](const QVariantMap& z) {
                return zahl(z.value(n(R::art_nbmenge))).sign() <= 0;
            });
            if (ohne > 0) {
                frame::basemsgbox(QStringLiteral("Es gibt %1 Artikel mit Bestellmenge 0").arg(ohne), frame::IconStop, kKeineAuswahl);
                return e;
            }
        }
        lieferanten();
        // Offered only while the rows name at most one supplier: mehrere_ gives each document all
        // rows, which would not fit rows already divided between suppliers.
        if (belege_.size() <= 1 && ntyp_ == 19 &&
            frame::basemsgbox(QStringLiteral("Möchten Sie die Preisanfrage an weitere Lieferanten stellen"),
                              frame::ButtonsYesNo | frame::IconQuestion) == frame::ResultYes) {
            if (!weitereLieferanten())
                return e;
            mehrere_ = true;
        }
        // One document with supplier 0 is made when no supplier is known, which is the normal case
        // for a planning list, as lieferanten() collects none there.
        if (belege_.empty())
            belege_.push_back({0, vorgabeDatum_, {}, {}});
        QVariantMap antwort;
        if (!nav::runSubsystem(QStringLiteral("ordner"),
                               {{QStringLiteral("typ"), ntyp_}, {QStringLiteral("lnocheck"), true}, {QStringLiteral("lnummer"), true},
                                {QStringLiteral("ckey"), frame::appContext().nav.akt_ckey}},
                               antwort) ||
            antwort.value(QStringLiteral("labort")).toBool())
            return e;
        ordner_ = antwort.value(QStringLiteral("nwohin")).toLongLong();
        schluessel_ = antwort.value(QStringLiteral("ckey")).toString().trimmed();
        // get_maske() gets a copy, so the chosen key itself stays as it is. An empty key or one
        // without a mask gives way to the B1 or P1 set above.
        QString probe = schluessel_;
        if (schluessel_.isEmpty() || frame::get_maske(db_, probe).isEmpty())
            schluessel_ = frame::appContext().nav.akt_ckey;
        frame::appContext().nav.akt_ckey = schluessel_;
        // Rows are assigned first, because the attachment questions go through b.zeilen. Both
        // steps wait until here, since the supplier list and mehrere_ must be final.
        for (Beleg& b : belege_) {
            b.zeilen = zeilenVon(b);
            anhaengeErfragen(b);
        }
        if (!schreiben())
            return e;
        e.abgebrochen = false;
        e.belege = ids_;
        oeffnen();
        return e;
    }

private:
    bool vorschlagHolen() {
        // The dialog proposes for the marked rows: their articles and proposed quantities.
        QVariantList markiert;
        for (const QVariantMap& z : zeilen_)
            markiert << QVariantMap{{QStringLiteral("artikel"), z.value(QStringLiteral("interne_id"))},
                                    {QStringLiteral("menge"), zahl(z.value(n(R::art_nbmenge))).toString()}};
        QVariantMap antwort;
        if (!nav::runSubsystem(QStringLiteral("bestellvorschlag"), {{QStringLiteral("zeilen"), markiert}}, antwort) ||
            !antwort.value(QStringLiteral("ok")).toBool())
            return false;
        std::vector<Vorschlag> werte;
        for (const QVariant& v : antwort.value(QStringLiteral("curValues")).toList()) {
            const QVariantMap m = v.toMap();
            // The type is put in lower case here so that ausArtikel() can compare it with
            // "artikel" directly.
            werte.push_back({m.value(QStringLiteral("cur_nartid")).toLongLong(), m.value(QStringLiteral("typ")).toString().trimmed().toLower(),
                             zahl(m.value(QStringLiteral("menge"))), m.value(QStringLiteral("cur_naufid")).toLongLong(),
                             m.value(QStringLiteral("cur_nadtid")).toLongLong()});
        }
        // Set even when the answer holds no rows: an empty list makes the article quantities 0,
        // while an unset one keeps the quantities of the marked rows.
        vorschlag_ = std::move(werte);
        return true;
    }

    // Article lists: one document per supplier of the rows, with the group's earliest date.
    void lieferanten() {
        // Tomorrow is the fallback; the first supplier's earliest date replaces it below and then
        // serves the suppliers added later.
        vorgabeDatum_ = QDate::currentDate().addDays(1);
        if (planliste_)
            return;
        for (const QVariantMap& z : zeilen_) {
            const qint64 adr = z.value(QStringLiteral("interne_adrid")).toLongLong();
            const QDate d = datum(z.value(QStringLiteral("lieferdatum")));
            // Documents keep the order in which their suppliers first appear. Rows for supplier 7
            // on the 12th, supplier 9 on the 11th and 7 again on the 10th give two documents: 7
            // for the 10th and 9 for the 11th.
            auto it = std::find_if(belege_.begin(), belege_.end(), [&](const Beleg& b) { return b.lieferant == adr; });
            if (it == belege_.end())
                belege_.push_back({adr, d, {}, {}});
            else if (d.isValid() && (!it->lieferdatum.isValid() || d < it->lieferdatum))
                it->lieferdatum = d;
        }
        if (!belege_.empty() && belege_.front().lieferdatum.isValid())
            vorgabeDatum_ = belege_.front().lieferdatum;
    }

    bool weitereLieferanten() {
        frame::NavContext& nav = frame::appContext().nav;
        const QString key = nav.akt_ckey;
        const qint64 werk = nav.akt_nwerid;
        QVariantMap antwort;
        const bool gewaehlt = nav::runSubsystem(
            QStringLiteral("lieferantenauswahl"),
            {{QStringLiteral("typ"), 1}, {QStringLiteral("subtyp"), 2}, {QStringLiteral("mehrfach"), true}}, antwort);
        // Key and akt_nwerid are put back before the answer is looked at, so a refused selection
        // leaves the shared navigation context as it was, too.
        nav.akt_ckey = key;
        nav.akt_nwerid = werk;
        const QVariantList ids = antwort.value(QStringLiteral("gaauswahl")).toList();
        if (!gewaehlt || antwort.value(QStringLiteral("labort")).toBool() || ids.isEmpty())
            return false;
        // Suppliers already present are skipped, so the one taken from the rows keeps its document
        // and its date.
        for (const QVariant& v : ids) {
            const qint64 adr = v.toLongLong();
            if (adr > 0 && std::none_of(belege_.begin(), belege_.end(), [&](const Beleg& b) { return b.lieferant == adr; }))
                belege_.push_back({adr, vorgabeDatum_, {}, {}});
        }
        return true;
    }

    std::vector<const QVariantMap*> zeilenVon(const Beleg& b) const {
        std::vector<const QVariantMap*> out;
        // For a planning list or a request to several suppliers each document gets all rows;
        // otherwise a row goes only to the document of its own supplier.
        for (const QVariantMap& z : zeilen_)
            if (planliste_ || mehrere_ || z.value(QStringLiteral("interne_adrid")).toLongLong() == b.lieferant)
                out.push_back(&z);
        return out;
    }

    // The attachment lists: the sales positions' files join without asking; an article's file
    // is asked for, per document, before anything is written.
    void anhaengeErfragen(Beleg& b) {
        for (const QVariantMap* z : b.zeilen) {
            if (planliste_) {
                const QString dateien = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", P::adt_mdatei, P::kTable, P::adt_nid) +
                                                       db::liveRows(db_),
                                                   {z->value(QStringLiteral("interne_adtid")).toLongLong()})
                                            .toString();
                // The sales position may name several files, one per line, whereas the article's
                // field below is taken as a single name.
                for (const QString& zeile : dateien.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
                    const QString datei = zeile.trimmed();
                    if (!datei.isEmpty() && !enthaelt(b.anhang, datei))
                        b.anhang = b.anhang.isEmpty() ? datei : b.anhang + QLatin1Char('\r') + datei;
                }
                continue;
            }
            const QString datei = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", R::art_cdatei, R::kTable, R::art_nid) +
                                                 db::liveRows(db_),
                                             {z->value(QStringLiteral("interne_id")).toLongLong()})
                                      .toString()
                                      .trimmed();
            // A file already in the list is not asked about again, so two rows with the same file
            // bring one question once the first was answered with Yes.
            if (datei.isEmpty() || enthaelt(b.anhang, datei))
                continue;
            if (frame::basemsgbox(QStringLiteral("Es sind Anhänge bei diesem Artikel vorhanden, möchten Sie diese auch hier hinzufügen?"),
                                  frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Anhänge")) == frame::ResultYes)
                b.anhang = angehaengt(b.anhang, datei);
        }
    }

    QString nummer(const QString& schluessel) {
        frame::NeueNummer args;
        args.ckey = schluessel;
        args.ddatum = QDate::currentDate();
        args.lentguelt = true;
        const QString nr = frame::neue_nummer(db_, args);
        // An empty number must not reach a document; the exception ends the whole run in
        // schreiben().
        if (nr.isEmpty())
            throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Der Nummernkreis liefert keine Nummer."));
        return nr;
    }

    void speichern(db::Cursor& c) {
        // A refused commit becomes an exception, because that is the way out of the nested calls
        // to the rollback in schreiben().
        if (const db::CommitResult r = s_.commit(c); !r.ok)
            throw db::DbError(db::DbErrorKind::Other, r.conflicts.empty() ? r.error : r.conflictText());
    }

    // Everything of the run in one transaction: an error takes every document back.
    bool schreiben() {
        try {
            db::Transaction tx(db_, db::Database::TxMode::Immediate);
            // The copies of a request to several suppliers share one number of the request range.
            const QString gemeinsam = mehrere_ ? nummer(QStringLiteral("P1")) : QString();
            for (const Beleg& b : belege_)
                beleg(b, gemeinsam);
            // Sorting brings equal ids together for unique(), so an article found in several
            // documents is handled once, and only after all positions are written.
            std::sort(artikel_.begin(), artikel_.end());
            artikel_.erase(std::unique(artikel_.begin(), artikel_.end()), artikel_.end());
            for (qint64 art : artikel_)
                stock::bestellmengeAktualisieren(s_, art);
            tx.commit();
        } catch (const std::exception&) {
            // The session may still hold rows of the failed run, and ids_ names documents that no
            // longer exist; both are emptied so nothing later builds on them.
            s_.revertAll();
            ids_.clear();
            nummern_.clear();
            // Needs the exception while it is still being handled, so the call has to stay inside
            // the handler.
            frame::reportError(QStringLiteral("Die Belege konnten nicht angelegt werden; es wurde nichts gespeichert."),
                               std::current_exception(), QStringLiteral("anfragen"));
            return false;
        }
        s_.revertAll();
        return true;
    }

    db::Cursor& cursor(const char* table) {
        // One cursor per table is opened on first use and then shared by all documents and
        // positions of the run.
        if (db::Cursor* c = s_.cursor(n(table)))
            return *c;
        return s_.openTable(n(table), n(table), db::OpenSpec::none());
    }

    void beleg(const Beleg& b, const QString& gemeinsam) {
        db::Cursor& k = cursor(B::kTable);
        k.appendWithDefaults(true);
        const QDate heute = QDate::currentDate();
        k.setValue(n(B::bes_dbdate), Value(heute));
        // The shared number is also how oeffnen() recognises copies; without one, each document
        // draws its own from the chosen key.
        k.setValue(n(B::bes_nextid), Value(gemeinsam.isEmpty() ? nummer(schluessel_) : gemeinsam));
        k.setValue(n(B::bes_nadrid), Value(b.lieferant));
        // The condition groups as (valid or planning list) ? given date : tomorrow. Planning
        // documents therefore take their date as it stands, and article documents without a date
        // get tomorrow.
        k.setValue(n(B::bes_dldate), Value(b.lieferdatum.isValid() || planliste_ ? b.lieferdatum : heute.addDays(1)));
        k.setValue(n(B::bes_nbearb), Value(qint64(frame::appContext().user.nuserlogin)));
        k.setValue(n(B::bes_nstatus), Value(qint64(ntyp_ == 12 ? 0 : 1)));
        if (planliste_)
            k.setValue(n(B::bes_mans), Value::memo(db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = 0 AND ", ANS::ans_mans,
                                                                          ANS::kTable, ANS::ans_nadrid, ANS::ans_nstans) +
                                                                  db::liveRows(db_) + db::sqlText(u" ORDER BY {}", ANS::ans_nid),
                                                              {b.lieferant})
                                                        .toString()));
        QSqlQuery adr = db_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND ", ADR::adr_nskoid2, ADR::adr_nsprid, ADR::kTable,
                                             ADR::adr_nid) +
                                     db::liveRows(db_),
                                 {b.lieferant});
        // Skipped for supplier 0 and when the address is not among the live rows.
        if (b.lieferant != 0 && adr.next())
            bestellZahlb(db_, k, adr.value(0).toLongLong(), adr.value(1).toLongLong());
        bestellTexte(db_, k, ntyp_);
        k.setValue(n(B::bes_manhang), Value::memo(b.anhang));
        // The head is stored before anything else, since the folder entry and each position refer
        // to its id.
        speichern(k);
        const qint64 besid = k.id();
        ids_.push_back(besid);
        if (ordner_ != 0)
            s_.insertRow(n(Z::kTable), {{n(Z::akt_nkatid), ordner_}, {n(Z::akt_nstatus), ntyp_}, {n(Z::akt_nzuord), besid}});
        // ausPlanung() takes pos by reference and counts only the rows it writes, so a skipped row
        // leaves no gap in the numbering; article rows are all written and are counted here.
        int pos = 0;
        for (const QVariantMap* z : b.zeilen) {
            if (planliste_)
                ausPlanung(*z, besid, pos);
            else
                ausArtikel(*z, b.lieferant, besid, ++pos);
        }
    }

    // A position copied from the sales position of a planning row.
    void ausPlanung(const QVariantMap& z, qint64 besid, int& pos) {
        const qint64 adtid = z.value(QStringLiteral("interne_adtid")).toLongLong();
        // The source is read in a session of its own, so its row does not mix with those s_ is
        // about to write.
        db::DataSession lesen(db_);
        db::Cursor& q = lesen.openTable(n(P::kTable), QStringLiteral("quelle"), db::OpenSpec::byKey(n(P::adt_nid), adtid));
        // A row without a readable sales position yields no position and leaves its planning row
        // untouched.
        if (adtid == 0 || !q.first())
            return;
        const QString aufnr = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::auf_cfaufnr, A::kTable, A::auf_nid),
                                         {q.value(n(P::adt_naufid)).toInt()})
                                  .toString();
        db::Cursor& d = cursor(D::kTable);
        // The new row is requested by table name from s_, so cursor() has to come first to make
        // sure the table is open there.
        frame::neuer_datensatz(s_, n(D::kTable), n(D::bdt_nid));
        d.setValue(n(D::bdt_nadtid), Value(adtid));
        d.setValue(n(D::bdt_nbesid), Value(besid));
        // Three digits here, so the seventh position is "007"; article positions use two and would
        // show "07".
        d.setValue(n(D::bdt_npos), Value(QStringLiteral("%1").arg(++pos, 3, 10, QLatin1Char('0'))));
        QString text = q.value(n(P::adt_mpos)).toString();
        // "Blech" with drawing Z-12 becomes "Blech" followed by "Zeichnung-Nr.:Z-12" on a line of
        // its own.
        if (const QString zg = q.value(n(P::adt_czgnr)).toString().trimmed(); !zg.isEmpty())
            text += QStringLiteral("\rZeichnung-Nr.:") + zg + QLatin1Char('\r');
        d.setValue(n(D::bdt_mpos), Value::memo(text));
        const qint64 art = q.value(n(P::adt_nartid)).toInt();
        d.setValue(n(D::bdt_nartid), Value(art));
        // adt_neinid appears twice as a source because it fills both bdt_neinid and bdt_neinid2.
        for (const auto& [ziel, quelle] : {std::pair{D::bdt_nmenge, P::adt_nmenge}, std::pair{D::bdt_nbreit, P::adt_nbreit},
                                           std::pair{D::bdt_nhoch, P::adt_nhoch}, std::pair{D::bdt_ntief, P::adt_ntief},
                                           std::pair{D::bdt_ndu, P::adt_ndu}, std::pair{D::bdt_ndu2, P::adt_ndu2},
                                           std::pair{D::bdt_ngew, P::adt_ngew}, std::pair{D::bdt_neinid, P::adt_neinid},
                                           std::pair{D::bdt_neinid2, P::adt_neinid}, std::pair{D::bdt_cwerks, P::adt_cmaterial}})
            d.setValue(n(ziel), q.value(n(quelle)));
        d.setValue(n(D::bdt_caufnr), Value(aufnr));
        // Gets the session and not the row, so the copied dimensions must already be set, and
        // speichern() must follow for anything it changes to be stored.
        articles::abmessungen(s_, {}, {}, true);
        speichern(d);
        if (art != 0)
            artikel_.push_back(art);
        // Ties the planning row to the document. The update runs inside the transaction of
        // schreiben(), so a failed run leaves the planning row as it was.
        const QVariant plan = z.value(QStringLiteral("interne_id"));
        if (!plan.isNull() && plan.toLongLong() != 0)
            s_.updateWhere(n(PL::kTable), {{n(PL::pla_nbesid), besid}}, db::sqlText(u"{} = ?", PL::pla_nid), {plan.toLongLong()});
    }

    // The stock place of the article: its batch with the largest positive stock, else the one
    // place all its batches lie on, else none.
    qint64 lagerort(qint64 art) {
        QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND ", LA::ala_nlagid, LA::ala_nbestand, LA::kTable,
                                           LA::ala_nartid) +
                                   db::liveRows(db_) + db::sqlText(u" ORDER BY {} DESC, {}", LA::ala_nbestand, LA::ala_nid),
                               {art});
        std::vector<qint64> orte;
        bool erste = true;
        while (q.next()) {
            // Only the first row, the one with the largest stock, can win by quantity. Otherwise
            // the places decide: stocks 0 and -2 both at place 7 give 7, but at places 7 and 9
            // they give 0.
            if (erste && zahl(q.value(1)).sign() > 0)
                return q.value(0).toLongLong();
            erste = false;
            orte.push_back(q.value(0).toLongLong());
        }
        std::sort(orte.begin(), orte.end());
        orte.erase(std::unique(orte.begin(), orte.end()), orte.end());
        return orte.size() == 1 ? orte.front() : 0;
    }

    // A position of an article row, priced from the document supplier's row of the article.
    void ausArtikel(const QVariantMap& z, qint64 lieferant, qint64 besid, int pos) {
        const qint64 art = z.value(QStringLiteral("interne_id")).toLongLong();
        db::DataSession lesen(db_);
        db::Cursor& a = lesen.openTable(n(R::kTable), QStringLiteral("art"), db::OpenSpec::byKey(n(R::art_nid), art));
        const bool mitArtikel = art != 0 && a.first();
        // Gives an empty value when there is no article, so its callers need no check of their
        // own.
        const auto artWert = [&](const char* f) { return mitArtikel ? a.value(n(f)) : Value(); };
        const QString live = db::liveRows(db_);
        // The quantity the list price stands for. It starts at 1, is replaced by the row flagged
        // with arl_lkz, and then by the supplier's own row. Zero is kept out because the price is
        // divided by it.
        Decimal vpe(1);
        QSqlQuery haupt = db_.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ", AL::arl_nvpe, AL::kTable, AL::arl_nartid,
                                               AL::arl_lkz) +
                                       db_.trueLiteral() + QStringLiteral(" AND ") + live,
                                   {art});
        if (haupt.next() && !zahl(haupt.value(0)).isZero())
            vpe = zahl(haupt.value(0));
        Decimal listenpreis, rabatt, zuschlag, lz, sz;
        QString artnr;
        QSqlQuery eigen = db_.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND {} = ? AND ", AL::arl_nvpe,
                                               AL::arl_npreis2, AL::arl_nrab, AL::arl_ntz, AL::arl_cartnr, AL::arl_nlz, AL::arl_nsz,
                                               AL::kTable, AL::arl_nartid, AL::arl_nadrid) +
                                       live + db::sqlText(u" ORDER BY {}", AL::arl_nid),
                                   {art, lieferant});
        // The supplier's own row, the one with the lowest id, wins completely: even a zero vpe in
        // it becomes 1 and does not fall back to the flagged row.
        if (art != 0 && eigen.next()) {
            vpe = zahl(eigen.value(0)).isZero() ? Decimal(1) : zahl(eigen.value(0));
            listenpreis = zahl(eigen.value(1));
            rabatt = zahl(eigen.value(2));
            zuschlag = zahl(eigen.value(3));
            artnr = eigen.value(4).toString().trimmed();
            lz = zahl(eigen.value(5));
            sz = zahl(eigen.value(6));
        } else {
            artnr = artWert(R::art_nnr).toString().trimmed();
            // art_nek is treated as the price of one unit. positionspreis() divides by vpe again,
            // so it is scaled up first: 2.50 with vpe 10 gives a list price of 25.
            if (frame::getglobsetting(QStringLiteral("standardpreis"), QStringLiteral("0")).trimmed() == u"1")
                listenpreis = mal(artWert(R::art_nek).toDecimal(), vpe);
        }
        Decimal menge = zahl(z.value(n(R::art_nbmenge)));
        // The dialog's rows replace the quantity of the marked row. Rows of type "artikel" are
        // left out, as they hold the total of the others: a head of 8 with rows 5 and 3 gives 8,
        // not 16.
        if (vorschlag_) {
            menge = Decimal();
            for (const Vorschlag& v : *vorschlag_)
                if (v.artikel == art && v.typ != u"artikel")
                    menge = plus(menge, v.menge);
        }
        db::Cursor& d = cursor(D::kTable);
        frame::neuer_datensatz(s_, n(D::kTable), n(D::bdt_nid));
        d.setValue(n(D::bdt_nbesid), Value(besid));
        d.setValue(n(D::bdt_npos), Value(QStringLiteral("%1").arg(pos, 2, 10, QLatin1Char('0'))));
        d.setValue(n(D::bdt_nmenge), Value(menge));
        d.setValue(n(D::bdt_nartid), Value(art));
        d.setValue(n(D::bdt_mpos), Value::memo(z.value(QStringLiteral("interne_mpos")).toString()));
        d.setValue(n(D::bdt_nform), Value(qint64(0)));
        for (const auto& [ziel, quelle] :
             {std::pair{D::bdt_nbreit, R::art_nbreit}, std::pair{D::bdt_nhoch, R::art_nhoch}, std::pair{D::bdt_ntief, R::art_ntief},
              std::pair{D::bdt_ndick, R::art_ndick}, std::pair{D::bdt_ndu, R::art_ndu}, std::pair{D::bdt_ndu2, R::art_ndu2},
              std::pair{D::bdt_neinid, R::art_neinid}, std::pair{D::bdt_neinid2, R::art_neinid2}, std::pair{D::bdt_cwerks, R::art_cwerks},
              std::pair{D::bdt_cdin, R::art_cdin}})
            if (mitArtikel)
                d.setValue(n(ziel), a.value(n(quelle)));
        if (mitArtikel)
            d.setValue(n(D::bdt_mtext), Value::memo(a.value(n(R::art_mzusatz)).toString()));
        d.setValue(n(D::bdt_cprodukt), Value(z.value(n(R::art_ckbez)).toString()));
        // Without an article nothing is calculated: the list price stands as the gross price and
        // the net price stays 0.
        Positionspreis preis{listenpreis, Decimal()};
        Decimal gewicht;
        if (mitArtikel) {
            // Made on first need and kept for the run, so later positions share it.
            if (!kalkulation_)
                kalkulation_ = std::make_unique<articles::Kalkulation>(s_);
            articles::MengeEingabe e;
            e.nartid = art;
            // Dimensions are read back from the new position and not from the article, so the
            // calculation works on the values that will be stored.
            e.nbreit = d.value(n(D::bdt_nbreit)).toDecimal();
            e.nhoch = d.value(n(D::bdt_nhoch)).toDecimal();
            e.ntief = d.value(n(D::bdt_ntief)).toDecimal();
            e.ndick = d.value(n(D::bdt_ndick)).toDecimal();
            e.ndu = d.value(n(D::bdt_ndu)).toDecimal();
            e.ndu2 = d.value(n(D::bdt_ndu2)).toDecimal();
            e.nform = 0;
            e.neinid = d.value(n(D::bdt_neinid)).toInt();
            e.neinid2 = d.value(n(D::bdt_neinid2)).toInt();
            e.larteinheit = true;
            const articles::MengeErgebnis m = kalkulation_->menge_berechnen(e);
            gewicht = runden(m.ngew, 3);
            // The quantity passed in is the calculated one, not the ordered menge, so the prices
            // do not depend on how much is ordered.
            preis = positionspreis(listenpreis, runden(m.nmenge, 3), vpe, lz, sz, rabatt, zuschlag);
        }
        d.setValue(n(D::bdt_npreis2), Value(listenpreis));
        d.setValue(n(D::bdt_npreiso), Value(preis.brutto));
        d.setValue(n(D::bdt_npreis), Value(preis.preis));
        d.setValue(n(D::bdt_nrab), Value(rabatt));
        d.setValue(n(D::bdt_ntz), Value(zuschlag));
        d.setValue(n(D::bdt_nlplid), Value(art != 0 ? lagerort(art) : qint64(0)));
        // Stored as a whole number, or as 1 where the conversion gives none; the price above used
        // vpe as it was read.
        d.setValue(n(D::bdt_nvpe), Value(vpe.toInt64().value_or(1)));
        d.setValue(n(D::bdt_cartnr), Value(artnr));
        d.setValue(n(D::bdt_ngew), Value(gewicht));
        speichern(d);
        // Records which sales rows the position covers and in what quantity. It needs the id of
        // the position and so follows speichern(); rows set to 0 get no link.
        if (vorschlag_)
            for (const Vorschlag& v : *vorschlag_)
                if (v.artikel == art && v.typ != u"artikel" && v.menge.sign() > 0)
                    s_.insertRow(n(AB::kTable), {{n(AB::aub_nbdtid), d.id()},
                                                 {n(AB::aub_nbesid), besid},
                                                 {n(AB::aub_naufid), v.aufid},
                                                 {n(AB::aub_nadtid), v.adtid},
                                                 {n(AB::aub_nmenge), v.menge.toString()}});
        if (art != 0)
            artikel_.push_back(art);
    }

    // The closing question: the copies of one multi-supplier request open once.
    void oeffnen() {
        std::vector<qint64> einzeln;
        std::vector<QString> gesehen;
        for (qint64 id : ids_) {
            const QString nr = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", B::bes_nextid, B::kTable, B::bes_nid), {id})
                                   .toString()
                                   .trimmed();
            // Only the first id of each number is kept: documents 11, 12 and 13 with one common
            // number open as 11 alone.
            if (std::find(gesehen.begin(), gesehen.end(), nr) == gesehen.end()) {
                gesehen.push_back(nr);
                einzeln.push_back(id);
            }
        }
        const QString name = ntyp_ == 12 ? QStringLiteral("Bestellungen") : QStringLiteral("Preisanfragen");
        if (einzeln.empty() || frame::basemsgbox(QStringLiteral("Möchten Sie die %1 öffnen ?").arg(name),
                                                 frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Öffnen")) != frame::ResultYes)
            return;
        for (qint64 id : einzeln)
            nav::openEntryForm({QStringLiteral("bestell"), {id}});
    }

    db::DataSession& s_;
    db::Database& db_;
    int ntyp_;
    bool planliste_;
    const std::vector<QVariantMap>& zeilen_;
    std::vector<Beleg> belege_;
    QDate vorgabeDatum_;
    bool mehrere_ = false;
    qint64 ordner_ = 0;
    QString schluessel_;
    std::optional<std::vector<Vorschlag>> vorschlag_;
    std::unique_ptr<articles::Kalkulation> kalkulation_;
    // Ids of the documents written so far, in the order of belege_; they become the result of the
    // run.
    std::vector<qint64> ids_;
    std::vector<QString> nummern_;
    // Articles of the written positions, repeats included until schreiben() removes them.
    std::vector<qint64> artikel_;
};

}  // namespace

Positionspreis positionspreis(const Decimal& listenpreis, const Decimal& q, const Decimal& vpe, const Decimal& lzProKg,
                              const Decimal& szProTonne, const Decimal& rabatt, const Decimal& zuschlag) {
    // Example: list price 50 for vpe 10, q 2, lzProKg 0.5, szProTonne 100, rabatt 10, zuschlag 5.
    // The share of the list price is 10, legierung 1 and schrott 0.2, so gross is 11.2. Less 10
    // percent that is 10.08, and 5 percent on top of the reduced price gives a net of 10.584.
    const Decimal legierung = runden(mal(q, lzProKg), 2);
    const Decimal schrott = runden(durch(mal(q, szProTonne), Decimal(1000)), 3);
    const Decimal brutto = plus(plus(durch(mal(listenpreis, q), vpe.isZero() ? Decimal(1) : vpe), legierung), schrott);
    const Decimal hundert(100);
    const Decimal netto = durch(mal(durch(mal(brutto, Decimal::sub(hundert, rabatt).value_or(hundert)), hundert),
                                    plus(hundert, zuschlag)),
                                hundert);
    // Net is derived from the gross before rounding, so the two results are rounded to three
    // places independently of each other.
    return {runden(brutto, 3), runden(netto, 3)};
}

AnfragenErgebnis anfragen(db::DataSession& session, int ntyp, int listentyp, const std::vector<QVariantMap>& markiert) {
    // Declared before the run, so its destructor restores the key after all of it, and also when
    // an exception passes through.
    SchluesselZurueck zurueck;
    return Lauf(session, ntyp, listentyp, markiert).laufen();
}

}  // namespace mivo::purchase::fromlist
