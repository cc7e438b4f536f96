// OK of the take-over: every question and input first, then one transaction for the target,
// its positions, the source's changes and the recomputation.
#include "sales/followup/TakeOver.h"

#include "articles/ArtikelDienste.h"
#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/core/NichtVerfuegbarImStatus.h"
#include "frame/data/NumberRanges.h"
#include "frame/dialogs/MessageService.h"
#include "frame/rights/Rights.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/Auftragsfamilie.h"
#include "sales/documents/Auftragswert.h"
#include "sales/documents/BelegJournal.h"
#include "sales/documents/Belegnummer.h"
#include "sales/documents/SqlWerte.h"
#include "sales/followup/Anhaenge.h"
#include "sales/followup/Erledigtmarke.h"
#include "sales/followup/Namen.h"
#include "sales/followup/PosPruefen.h"
#include "sales/followup/Regeln.h"
#include "sales/followup/Stammpositionen.h"
#include "sales/positions/PositionKopieren.h"
#include "schema/Fields.h"
#include "frame/nav/MenuBaum.h"

#include <algorithm>
#include <QDir>
#include <QSqlQuery>
#include <set>

namespace mivo::sales::followup {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace AZ = F::auftragzusatz;
namespace D = F::auftragdetail;
namespace Z = F::adtzusatz;
namespace G = F::posgruppen;

namespace {

// The quantity tiers of a document and the tier prices of its positions and of an article, tier 1 first.
constexpr const char* kStaffelmengen[] = {A::auf_nmenge1, A::auf_nmenge2, A::auf_nmenge3, A::auf_nmenge4, A::auf_nmenge5,
                                          A::auf_nmenge6, A::auf_nmenge7, A::auf_nmenge8, A::auf_nmenge9};
// The four tier arrays run in parallel: index 0 is tier 1 in each. positionen() takes the price at
// the index where it found the quantity, and preisWiederherstellen() compares document and article
// tiers at the same index, so an entry out of order would give a tier the wrong price.
constexpr const char* kPositionsStaffelpreise[] = {D::adt_nvk1, D::adt_nvk2, D::adt_nvk3, D::adt_nvk4, D::adt_nvk5,
                                                   D::adt_nvk6, D::adt_nvk7, D::adt_nvk8, D::adt_nvk9};
constexpr const char* kArtikelStaffelmengen[] = {F::artikel::art_nmeng1, F::artikel::art_nmeng2, F::artikel::art_nmeng3,
                                                 F::artikel::art_nmeng4, F::artikel::art_nmeng5, F::artikel::art_nmeng6,
                                                 F::artikel::art_nmeng7, F::artikel::art_nmeng8, F::artikel::art_nmeng9};
constexpr const char* kArtikelStaffelpreise[] = {F::artikel::art_nvk1, F::artikel::art_nvk2, F::artikel::art_nvk3,
                                                 F::artikel::art_nvk4, F::artikel::art_nvk5, F::artikel::art_nvk6,
                                                 F::artikel::art_nvk7, F::artikel::art_nvk8, F::artikel::art_nvk9};
// The down-payment invoices 1 to 6 of a document: whether each was made.
constexpr const char* kAbschlaege[] = {A::auf_lab1, A::auf_lab2, A::auf_lab3, A::auf_lab4, A::auf_lab5, A::auf_lab6};

// Only the text "1" counts as on, blanks around it ignored; another value, such as "2", is off
// like a missing setting.
bool global(const char* name, const char* vorgabe = "0") {
    return frame::getglobsetting(QString::fromUtf8(name), QString::fromUtf8(vorgabe)).trimmed() == u"1";
}
// True when the switch is "0" or not set. Any other text makes it false, so this is not simply the
// opposite of global(), which wants exactly "1".
bool schalterAus(const char* name) { return frame::gettestsetting(QString::fromUtf8(name), QStringLiteral("0")).trimmed() == u"0"; }

bool ja(const QString& text, const QString& titel, int icon = frame::IconQuestion) {
    return frame::basemsgbox(text, frame::ButtonsYesNo | icon, titel) == frame::ResultYes;
}

// A stop before anything is written: the message, and the dialog stays open.
struct Stopp {
    // The methods called inside the transaction throw this as well; they leave before the commit
    // is reached, and ausfuehren() reverts the buffers and shows the text.
    QString text, titel;
    int icon = frame::IconStop;
};

// The header fields a new target does not take from its source.
const char* const kNichtKopiert[] = {
    A::auf_nid, A::auf_ndach, A::auf_nstatus, A::auf_cfaufnr, A::auf_deing, A::auf_dbudat, A::auf_lber, A::auf_lkomplett,
    A::auf_lbestellt, A::auf_lkost, A::auf_lpruefk, A::auf_lprueft, A::auf_lplanok, A::auf_nangstat, A::auf_lkonst, A::auf_nsuser,
    A::auf_dsdatum, A::auf_tgebucht, A::auf_labruf, A::auf_nkalk, A::auf_nkalk2, A::auf_lsperre, A::auf_lsperre2, A::auf_lfrei,
    A::auf_nzahid, A::auf_dzdatum, A::auf_nrestwert, A::auf_nrestwert2, A::auf_nwert, A::auf_nwertv, A::auf_nrev, A::auf_lab,
    A::auf_lls, A::auf_nls, A::auf_lreg, A::auf_nreg, A::auf_nabsrg, A::auf_nuser, A::auf_derst};

// The links a position carries to its predecessors along the chain.
const char* const kQuellLinks[] = {D::adt_nadtid0, D::adt_nadtid1, D::adt_nadtid2, D::adt_nadtid3, D::adt_nadtid3a,
                                   D::adt_nadtid4,  D::adt_nadtid5, D::adt_nadtid6};

}  // namespace

// One run of the take-over. The methods before the transaction only fill the fields below with
// decisions; those inside it write by them and ask nothing more. They share rows through the
// session's named buffers: "quelle" and "ziel" for the two headers, "quellpos" and "zielpos" for
// the positions, "curgruppen" for the dialog's groups. A method that looks up a buffer by name
// therefore depends on the step that opened it.
struct TakeOver::Lauf {
    TakeOver& t;
    db::Database& db;
    db::DataSession& s;
    // The database's literal for false, put into the statements to compare row_deleted and other
    // flags.
    const QString lebend;
    // `ziel` keeps the kind the user asked for, production included, and steers questions, folders
    // and texts; whatever is stored or linked goes by `gespeichert`.
    const int ziel, quelleArt;
    int gespeichert;  // the stored target kind (a production order is an order)
    // False when the call names an existing target (nid2). Header, number and folder are then left
    // alone and the positions are added to that document.
    bool neu;
    // Zero for a new target until neuerKopf() has appended its header; the steps after that rely
    // on it.
    qint64 zielId = 0;
    // Decided before the transaction.
    int rgtyp = 0, unterart = 0, arnr = 0;
    // "AR" with the running number, or "SR", passed on to the numbering; empty for the other
    // invoice types.
    QString kennung;
    // `erledigt` starts as true and is only ever lowered, first by the quantities and then by the
    // answers. `quelleSetzen` says whether its final value is written to the source at all.
    bool erledigt = true, quelleSetzen = false, stornoErledigt = false, preisanfragen = false;
    // Keys of further documents to be marked as done; 0 means none.
    qint64 fall = 0, auftragDerRechnung = 0;
    std::vector<qint64> lieferscheine;
    QString ckey, ordnerText, sparte;
    qint64 katid = 0;
    int schritt = 1;
    // Names already reported by fehlt(), so that each gives one message per run.
    QStringList nichtVerfuegbar;

    Lauf(TakeOver& take)
        : t(take), db(take.db_), s(take.session_), lebend(take.db_.falseLiteral()), ziel(take.zielArt_), quelleArt(take.quellArt_),
          gespeichert(take.zielArt_ == art::kProduktion ? art::kAuftrag : take.zielArt_), neu(take.aufruf_.nid2 == 0),
          zielId(take.aufruf_.nid2) {}

    const Aufruf& aufruf() const { return t.aufruf_; }
    // Dereferenced without a test: valid only after ausfuehren() has opened the buffer "quelle".
    db::Cursor& quelle() { return *s.cursor(QStringLiteral("quelle")); }
    QString text(db::Cursor& c, const char* f) { return c.value(n(f)).toString(); }
    void fehlt(const QString& name) {
        if (!nichtVerfuegbar.contains(name)) {
            nichtVerfuegbar << name;
            frame::basemsgbox(articles::nichtVerfuegbar(name), frame::IconInformation);
        }
    }
    // A neighbour that only adds to the target (texts, calculation values): the take-over goes
    // on and the status line says it once.
    void nurBeigabeFehlt(const QString& name) {
        frame::nichtVerfuegbarImStatus(name, QStringLiteral("Bei der Übernahme ausgelassen: %1 nicht verfügbar").arg(name));
    }

    // The pointers lead into t.liste_ and become invalid when the list grows, as it may in
    // stammpositionen(). Callers therefore fetch the selection anew instead of keeping it. The
    // order is that of the list, which positionen() needs for its parents.
    std::vector<const Zeile*> genommen() const {
        std::vector<const Zeile*> out;
        for (const Zeile& z : t.liste_)
            if (z.auswahl && !z.gruppenzeile() && z.adtid > 0)
                out.push_back(&z);
        return out;
    }

    // --- before the transaction -------------------------------------------------------------
    void eingabenPruefen() {
        // Zero is accepted here; only a quantity below zero stops the run.
        for (const Zeile* z : genommen())
            if (z->menge2.sign() < 0)
                throw Stopp{QStringLiteral("Die zu übernehmende Menge der Position %1 darf nicht negativ sein.").arg(z->position.trimmed()),
                            QStringLiteral("Eingabefehler")};
        // An inquiry without any position (begun by its header) still becomes its offer or
        // order; every other take-over into a new document needs a position taken.
        const bool leereAnfrage = quelleArt == art::kAnfrage &&
                                  std::none_of(t.liste_.begin(), t.liste_.end(), [](const Zeile& z) { return !z.gruppenzeile() && z.adtid > 0; });
        // With an existing target an empty selection passes.
        if (genommen().empty() && neu && !leereAnfrage)
            throw Stopp{QStringLiteral("Es wurde keine Position zum Übernehmen ausgewählt."), QStringLiteral("Hinweis"),
                        frame::IconExclamation};
    }

    // Sets type, sub-kind, running number and number mark of an invoice. For other targets all of
    // them keep their defaults, which switches off the progress handling and the down-payment
    // marks later on.
    void rechnungsart() {
        if (ziel != art::kRechnung)
            return;
        if (!t.rgart_.empty()) {
            // While the choice is not visible the first entry counts, whatever rgwahl_ holds.
            const Rechnungsart& r = t.rgart_[std::size_t(t.rechnungsartSichtbar() ? t.rgwahl_ : 0)];
            rgtyp = r.art;
            unterart = r.unterart;
        }
        // Comes after the choice on purpose: an invoice made from an invoice is type 6 regardless
        // of the entry chosen.
        if (quelleArt == art::kRechnung)
            rgtyp = 6;
        if (rgtyp == 3) {
            // Counts the type 3 invoices already made from this source with the same sub-kind. Two
            // existing ones give 3 and the mark "AR3". An invoice without a side record counts as
            // sub-kind 0.
            arnr = 1 + db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 a LEFT JOIN %2 z ON z.%3 = a.%4 AND z.\"row_deleted\" = %5 "
                                                "WHERE a.%6 = ? AND a.%7 = 13 AND a.%8 = 3 AND a.\"row_deleted\" = %5 AND "
                                                "COALESCE(z.%9, 0) = ?")
                                     .arg(q(A::kTable), q(AZ::kTable), q(AZ::afz_naufid), q(A::auf_nid), lebend, q(A::auf_ndach),
                                          q(A::auf_nstatus), q(A::auf_nrgtyp), q(AZ::afz_nrgtyp2)),
                                 {aufruf().nid, unterart})
                           .toInt();
            kennung = QStringLiteral("AR") + QString::number(arnr);
        } else if (rgtyp == 2) {
            kennung = QStringLiteral("SR");
        }
    }

    // A first judgement from the quantities alone: the source can be done only if no row has
    // anything left open. What is taken is weighed by its progress, so 10 pieces at 50 percent
    // count as 5 and leave a row of 10 open. Unticked rows count as nothing taken.
    void erledigtBeurteilen() {
        for (const Zeile& z : t.liste_) {
            if (z.gruppenzeile())
                continue;
            if (!z.auswahl && z.menge.sign() > 0)
                erledigt = false;
            const Decimal genommen = z.auswahl ? percentOf(z.menge2, z.leistungsstand) : Decimal();
            if (genommen < z.menge)
                erledigt = false;
        }
    }

    // --- inside the transaction -------------------------------------------------------------
    // With the source held, what its successors of the target kind hold now against what they
    // held when the list was built: another workstation may have taken from it meanwhile. Where
    // a row's quantity no longer fits it is reduced by that (untaken when nothing is left);
    // returns the numbers of the rows reduced.
    QStringList offeneMengenNachlesen() {
        // The hold has to come before the reading; otherwise another take-over could change the
        // sums between the two.
        db.holdRow(n(A::kTable), n(A::auf_nid), aufruf().nid);
        const QHash<qint64, Decimal> jetzt = uebernommeneMengen(db, aufruf().nid, quelleArt, ziel);
        QStringList verringert;
        for (Zeile& z : t.liste_) {
            // Rows of the master order and rows without a positive quantity are not measured
            // against successors and stay as they are.
            if (!z.auswahl || z.gruppenzeile() || z.adtid <= 0 || z.stammpos || z.menge2.sign() <= 0)
                continue;
            // A position missing from both maps gives a difference of zero. A negative one means
            // that successors gave something back; the row is left as listed then as well.
            const Decimal inzwischen = minus(jetzt.value(z.adtid), t.uebernommen_.value(z.adtid));
            if (inzwischen.sign() <= 0)
                continue;
            // Say 10 were listed as open and 5 have been taken since, so 5 are open now. A wish
            // for 8 becomes 5, a wish for 3 stays 3, and a wish for 12, beyond the listed
            // quantity, becomes 12 - 5 = 7.
            const Decimal offen = minus(z.menge, inzwischen);
            // Within the open quantity as listed: at most what is open now; beyond it (more
            // delivered than ordered, as entered): less what was taken meanwhile.
            Decimal rest = z.menge < z.menge2 ? minus(z.menge2, inzwischen) : (offen < z.menge2 ? offen : z.menge2);
            // A wish for 12 of 10 with 15 taken meanwhile would give -3; it is raised to nothing.
            if (rest.sign() < 0)
                rest = Decimal();
            if (rest == z.menge2)
                continue;
            z.menge = offen.sign() < 0 ? Decimal() : offen;
            z.menge2 = rest;
            // Unticking keeps genommen() from returning the row, so no position with quantity zero
            // is made.
            if (rest.isZero())
                z.auswahl = false;
            verringert << z.position.trimmed();
        }
        // Thrown only when the reduction itself emptied the selection. A selection that was empty
        // from the start was allowed by eingabenPruefen() and goes on.
        if (!verringert.isEmpty() && genommen().empty())
            throw Stopp{QStringLiteral("Die gewählten Positionen wurden inzwischen an einem anderen Arbeitsplatz vollständig "
                                       "übernommen. Es wurde nichts gespeichert."),
                        QStringLiteral("Übernahme"), frame::IconExclamation};
        return verringert;
    }

    std::vector<qint64> ids(const QString& sql, const QVariantList& p) {
        std::vector<qint64> out;
        QSqlQuery r = db.exec(sql, p);
        while (r.next())
            out.push_back(r.value(0).toLongLong());
        return out;
    }

    // Asks everything that decides which documents get a done mark and whether purchase documents
    // move. It writes nothing: the answers wait in the fields until quelleAendern() and
    // preisanfragenVerschieben(), so no question keeps a transaction open.
    void fragen() {
        db::Cursor& qu = quelle();
        const bool teilfertig = global("Teilfertige Arbeiten nach erledigt");
        // This pair has a question of its own. quelleSetzen stays false, so the source is marked
        // through stornoErledigt alone, without a done date.
        if (quelleArt == art::kRechnung && ziel == art::kRechnung) {
            stornoErledigt = ja(QStringLiteral("Ist die Rechnung damit erledigt ?"), QStringLiteral("Erledigt"));
        } else if (quelleArt != art::kProjekt && quelleArt != art::kVorlage && ziel != art::kProduktion) {
            QString frage;
            switch (quelleArt) {
            case art::kAnfrage: frage = QStringLiteral("Ist die Anfrage damit erledigt?"); break;
            case art::kAngebot: frage = QStringLiteral("Ist das Angebot damit erledigt?"); break;
            case art::kAuftrag:
                if (ziel != art::kPackzettel && ziel != art::kAngebot)
                    frage = QStringLiteral("Ist der Auftrag damit erledigt?");
                break;
            case art::kLieferschein: frage = QStringLiteral("Ist der Lieferschein damit erledigt?"); break;
            case art::kBeschichtung: frage = QStringLiteral("Ist der Beschichtungs-Lieferschein damit erledigt?"); break;
            case art::kFall:
                if (ziel == art::kRechnung)
                    frage = QStringLiteral("Ist der Vorgang damit erledigt?");
                break;
            default: break;
            }
            // No question for a pair of kinds means that the source does not count as done, even
            // when all its quantities were taken.
            if (frage.isEmpty())
                erledigt = false;
            // With the setting on, a delivery note made from an order neither asks the general
            // question nor touches the order's done mark.
            const bool lieferscheinAusAuftrag = teilfertig && ziel == art::kLieferschein && quelleArt == art::kAuftrag;
            // When erledigtBeurteilen() found something open, nothing is asked and the answer
            // stays no. With lalle the judgement from the quantities stands without questions.
            if (erledigt && !aufruf().lalle) {
                const QString vorgang = text(qu, A::auf_cvorgang).trimmed();
                if ((quelleArt == art::kAuftrag || quelleArt == art::kLieferschein) && !vorgang.isEmpty()) {
                    // Looks for the open process document whose number equals the source's process
                    // number. RTRIM makes numbers padded with blanks match too, and of several
                    // hits the one with the lowest key is used.
                    QSqlQuery f = db.exec(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = 1111 AND %5 = %6 AND RTRIM(%2) = ? AND "
                                                         "\"row_deleted\" = %6 ORDER BY %1")
                                              .arg(q(A::auf_nid), q(A::auf_cfaufnr), q(A::kTable), q(A::auf_nstatus), q(A::auf_lber), lebend),
                                          {vorgang});
                    if (f.next() &&
                        ja(QStringLiteral("Ist der Vorgang %1 damit erledigt?").arg(f.value(1).toString().trimmed()), QStringLiteral("mivo")))
                        fall = f.value(0).toLongLong();
                }
                // The box comes last in the condition, so it appears only when the other two allow
                // it. Under lnoshow it is skipped and the source stays judged as done.
                if (!lieferscheinAusAuftrag && !aufruf().lnoshow && !ja(frage, QStringLiteral("Erledigt")))
                    erledigt = false;
            }
            // Independent of the answer about the source itself: the order behind the invoice is
            // asked about even if the source stays open. If no order is found the user is told and
            // nothing is marked for it.
            if (teilfertig && quelleArt != art::kAuftrag && ziel == art::kRechnung &&
                ja(QStringLiteral("Ist der Auftrag damit erledigt?"), QStringLiteral("mivo"))) {
                auftragDerRechnung = getvalue(s, aufruf().nid, art::kAuftrag, n(A::auf_nid)).toInt();
                if (auftragDerRechnung == 0)
                    frame::basemsgbox(QStringLiteral("Der Auftrag konnte nicht gefunden werden!"), frame::IconExclamation, QStringLiteral("mivo"));
            }
            if (ziel == art::kRechnung && quelleArt == art::kAuftrag && !global("keinabfrechnungauftrag")) {
                // Collects the delivery notes made from this order that are not yet done, oldest
                // key first.
                QSqlQuery l = db.exec(QStringLiteral("SELECT a.%1, a.%2, COALESCE(r.%3, '') FROM %4 a LEFT JOIN %5 r ON r.%6 = a.%7 "
                                                     "WHERE a.%8 = ? AND a.%9 = 14 AND a.%10 = %11 AND a.\"row_deleted\" = %11 ORDER BY a.%1")
                                          .arg(q(A::auf_nid), q(A::auf_cfaufnr), q(F::adresse::adr_cmatch), q(A::kTable),
                                               q(F::adresse::kTable), q(F::adresse::adr_nid), q(A::auf_nadrid), q(A::auf_ndach),
                                               q(A::auf_nstatus))
                                          .arg(q(A::auf_lber), lebend),
                                      {aufruf().nid});
                std::vector<qint64> offen;
                QStringList zeilen;
                while (l.next()) {
                    // `offen` and `zeilen` are filled in step, because the selection returns row
                    // numbers of the displayed list that are used as indexes into the keys.
                    offen.push_back(l.value(0).toLongLong());
                    zeilen << l.value(1).toString().leftJustified(20, u' ') + l.value(2).toString();
                }
                if (!offen.empty() &&
                    ja(QStringLiteral("Zu diesem Auftrag sind Lieferscheine Vorhanden, sollen diese auf erledigt gesetzt werden ?"),
                       QStringLiteral("mivo"), frame::IconInformation)) {
                    const auto& auswahl = takeOverDienste().auswahl;
                    // A single note needs no choice. With several the selection service decides,
                    // and row numbers outside the list are ignored; without that service none of
                    // the notes is marked.
                    if (offen.size() == 1) {
                        lieferscheine = offen;
                    } else if (auswahl) {
                        for (int i : auswahl(QStringLiteral("Auswahl der Lieferscheine"), zeilen))
                            if (i >= 0 && i < int(offen.size()))
                                lieferscheine.push_back(offen[std::size_t(i)]);
                    } else {
                        fehlt(QStringLiteral("Auswahl der Lieferscheine"));
                    }
                }
            }
            // A packing slip or an offer made from an order leaves the order's done mark alone.
            const bool ohneWirkung = quelleArt == art::kAuftrag && (ziel == art::kPackzettel || ziel == art::kAngebot);
            // When this is true, an `erledigt` of false is written too: a partial take-over
            // removes a done mark the source had.
            quelleSetzen = !lieferscheinAusAuftrag && !ohneWirkung;
        }
        if (ziel == art::kAuftrag && quelleArt == art::kAngebot && global("Preisanfragen in den Auftrag übernehmen")) {
            // Both tables are counted so that the question appears only if there is something to
            // move.
            const qint64 belege = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND \"row_deleted\" = %3")
                                                .arg(q(F::bestell::kTable), q(F::bestell::bes_naufid), lebend),
                                            {aufruf().nid})
                                      .toLongLong() +
                                  db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND \"row_deleted\" = %3")
                                                .arg(q(F::auftragbestell::kTable), q(F::auftragbestell::aub_naufid), lebend),
                                            {aufruf().nid})
                                      .toLongLong();
            preisanfragen = belege > 0 &&
                            ja(QStringLiteral("Möchten Sie die Preisanfragen und Bestellungen vom Angebot in den Auftrag übernehmen?") +
                                   QStringLiteral("\n\nDie Preisanfragen und Bestellungen sind anschließend nicht mehr dem Angebot zugeordnet!"),
                               QStringLiteral("mivo"));
        }
    }

    // The key of the menu row that belongs to the target kind, or empty when the menu has none;
    // ordnerUndRecht() then asks for a folder.
    QString registerSchluessel() {
        const QString datei = QDir(frame::appContext().paths.cdefpath).filePath(QStringLiteral("menu/menubaum.csv"));
        const std::vector<nav::MenuBaumRow> rows = nav::readMenuBaum(datei).rows;
        const nav::MenuBaumRow* row = nav::findType(rows, ziel);
        return row ? row->key : QString();
    }

    // Finds folder and register key of a new target, checks the right to it, compares payment
    // terms and settles the division. The key starts as the menu's. It is replaced when the source
    // lies in exactly one folder that has a single counterpart for the target kind, and emptied
    // when this cannot be decided, which leads to the question.
    void ordnerUndRecht() {
        db::Cursor& qu = quelle();
        ckey = registerSchluessel();
        if (aufruf().lnoshow) {
            katid = 0;
        } else {
            // For a production order made from a source that carries auf_lprod itself, the folder
            // is looked up under the production kind, not under the source kind.
            const int ordnerArt = ziel == art::kProduktion && qu.value(n(A::auf_lprod)).toBool() ? art::kProduktion : quelleArt;
            QSqlQuery o = db.exec(QStringLiteral("SELECT DISTINCT k.%1, k.%2 FROM %3 z JOIN %4 k ON k.%5 = z.%6 WHERE z.%7 = ? AND "
                                                 "k.%8 = ? AND z.\"row_deleted\" = %9 AND k.\"row_deleted\" = %9")
                                      .arg(q(F::kategorien::kat_nwerid), q(F::kategorien::kat_ctext), q(F::katzuordnung::kTable),
                                           q(F::kategorien::kTable), q(F::kategorien::kat_nid), q(F::katzuordnung::akt_nkatid),
                                           q(F::katzuordnung::akt_nzuord), q(F::kategorien::kat_ntyp), lebend),
                                  {aufruf().nid, ordnerArt});
            int paare = 0;
            // ordnerText ends up with the last row's text, which matters only when there is
            // exactly one row.
            while (o.next()) {
                ++paare;
                ordnerText = o.value(1).toString();
            }
            // Several folders give no clear counterpart; the emptied key makes the user choose
            // below. With no folder at all the menu's key stays and nothing is asked.
            if (paare > 1) {
                ckey.clear();
                ordnerText.clear();
            } else if (paare == 1) {
                ckey.clear();
                // Searches for the folder of the same name among those of the target kind.
                QSqlQuery k = db.exec(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? AND %5 = ? AND \"row_deleted\" = %6")
                                          .arg(q(F::kategorien::kat_nid), q(F::kategorien::kat_ckey), q(F::kategorien::kTable),
                                               q(F::kategorien::kat_ntyp), q(F::kategorien::kat_ctext), lebend),
                                      {ziel, ordnerText});
                int gefunden = 0;
                while (k.next()) {
                    if (++gefunden == 1) {
                        katid = k.value(0).toLongLong();
                        ckey = k.value(1).toString().trimmed();
                    }
                }
                // None or several of that name decide nothing, so the key taken from the first hit
                // is dropped again.
                if (gefunden != 1) {
                    katid = 0;
                    ckey.clear();
                }
            }
            // The last resort is the folder service. Without it, or when its answer is blank, the
            // run stops here, before anything has been written.
            if (ckey.isEmpty()) {
                std::optional<std::pair<QString, qint64>> wahl;
                if (const auto& ordner = takeOverDienste().ordner)
                    wahl = ordner(ziel);
                else
                    fehlt(QStringLiteral("ordner"));
                if (!wahl || wahl->first.trimmed().isEmpty())
                    throw Stopp{QStringLiteral("Sie haben keine Kategorie gewählt"), QStringLiteral("mivo")};
                ckey = wahl->first.trimmed();
                katid = wahl->second;
            }
        }
        frame::appContext().nav.akt_ckey = ckey;
        if (!aufruf().lnoshow && !frame::berechtigung(ckey, 1))
            throw Stopp{QStringLiteral("Sie haben für diesen Vorgang keine Berechtigung"), QStringLiteral("Keine Berechtigung")};
        const qint64 adresse = qu.value(n(A::auf_nadrid)).toInt();
        // The numbering step goes by the source's address and is used by positionen() for the new
        // position numbers.
        schritt = adressSchritt(db, adresse);
        // The comparison only informs; whatever it finds, the run continues with the source's
        // terms. First the key of the terms is compared, and if that is equal the days stored in
        // the source are compared with the current ones, since the terms may have changed under
        // the same key.
        if (global("konditionenvergleich") && adresse != 0) {
            namespace S = F::skonto;
            const qint64 term = db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(q(F::adresse::adr_nskoid1), q(F::adresse::kTable),
                                                                                               q(F::adresse::adr_nid)),
                                          {adresse})
                                    .toLongLong();
            const QString hinweis = QStringLiteral("Hinweis");
            if (term != qu.value(n(A::auf_nskonid)).toInt()) {
                frame::basemsgbox(QStringLiteral("Die Zahlungskonditionen der Adresse wurden zwischenzeitlich geändert, bitte überprüfen Sie diese!"),
                                  frame::IconInformation, hinweis);
            } else {
                // Within this block `t` is the query and hides the reference to the dialog object.
                QSqlQuery t = db.exec(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ?")
                                          .arg(q(S::sko_ntag), q(S::sko_ntag1), q(S::sko_ntag2), q(S::kTable), q(S::sko_nid)),
                                      {term});
                if (t.next() && (t.value(0).toInt() != qu.value(n(A::auf_nnetto)).toInt() || t.value(1).toInt() != qu.value(n(A::auf_nsktag)).toInt() ||
                                 t.value(2).toInt() != qu.value(n(A::auf_nsktag2)).toInt()))
                    frame::basemsgbox(QStringLiteral("Die Zahlungskonditionen der Adresse unterscheidenen sich von denen des aktuellen Vorgangs, bitte "
                                                     "überprüfen!"),
                                      frame::IconInformation, hinweis);
            }
        }
        // Division: asked when the number mask wants one and the source has none.
        sparte = text(qu, A::auf_csparte).trimmed();
        // get_maske() receives a copy, so the chosen ckey stays untouched by the lookup.
        QString key = ckey;
        if (neu && frame::get_maske(db, key).contains(u'x') && sparte.isEmpty() && !aufruf().lnoshow) {
            const QVariant antwort = frame::input(QStringLiteral("Sparte"), QStringLiteral("Sparte-Nr."));
            sparte = antwort.toString().trimmed();
        }
    }

    // --- inside the transaction ---------------------------------------------------------------
    db::Cursor& tabelle(const char* table, const QString& alias, const db::OpenSpec& spec) {
        return s.openTable(n(table), alias, spec);
    }
    db::OpenSpec wo(const QString& where, const QVariantList& p) {
        db::OpenSpec spec;
        spec.where = where;
        spec.params = p;
        return spec;
    }

    // The document side record (made when missing) of a document in a buffer of its own.
    db::Cursor& belegZusatz(qint64 beleg) { return followup::belegZusatz(s, beleg); }

    // The source is changed through the buffer already open, together with its other changes; a
    // second buffer on the same row would hold a competing version at the commit. Other documents
    // get a buffer named after their key. A key without a row changes nothing.
    void erledigtSetzen(qint64 beleg, bool wert, bool mitDatum) {
        db::Cursor& c = beleg == aufruf().nid ? quelle() : tabelle(A::kTable, QStringLiteral("erledigt_%1").arg(beleg),
                                                                     db::OpenSpec::byKey(n(A::auf_nid), beleg));
        if (c.first())
            erledigtMarkieren(s, c, wert, mitDatum);
    }

    // Carries out what rechnungsart() and fragen() decided, in the buffers only; schreiben()
    // stores it later.
    void quelleAendern() {
        db::Cursor& qu = quelle();
        // Number 1 belongs to index 0, hence the -1. There are fields for six down payments, so a
        // seventh invoice sets none.
        if (arnr >= 1 && arnr <= 6)
            qu.setValue(n(kAbschlaege[arnr - 1]), db::Value(true));
        if (stornoErledigt)
            erledigtSetzen(aufruf().nid, true, false);
        if (fall != 0)
            erledigtSetzen(fall, true, false);
        // The order behind an invoice gets the done date as well; process documents and delivery
        // notes get the mark alone.
        if (auftragDerRechnung != 0)
            erledigtSetzen(auftragDerRechnung, true, true);
        for (qint64 l : lieferscheine)
            erledigtSetzen(l, true, false);
        if (quelleSetzen)
            erledigtSetzen(aufruf().nid, erledigt, true);
        // A template used as source records the day of this run.
        if (quelleArt == art::kVorlage)
            qu.setValue(n(A::auf_drdate), db::Value(QDate::currentDate()));
    }

    // The first rule that fits decides: taking over the source's number, a call-off number, a
    // reversal number, and last a number from the range. Besides returning it, the method may set
    // the process number in `k`, so the header has to be the current row.
    QString nummer(db::Cursor& k) {
        db::Cursor& qu = quelle();
        const QString quellNr = text(qu, A::auf_cfaufnr).trimmed();
        const bool wieAngebot = global("auftragwieangebot") && ziel == art::kAuftrag;
        if (quelleArt == art::kProjekt && (ziel == art::kAnfrage || ziel == art::kAngebot || ziel == art::kAuftrag))
            return quellNr;
        if (quelleArt == art::kAuftrag && ziel == art::kAuftrag)
            return abrufNummer(db, quellNr);
        if (wieAngebot) {
            k.setValue(n(A::auf_cvorgang), db::Value(quellNr));
            return quellNr;
        }
        // A result beginning with "RRRR" is not used as a number; the ordinary numbering below
        // takes over then.
        if (quelleArt == art::kRechnung && ziel == art::kRechnung) {
            const QString storno = frame::storno_nummer(db, ckey, quellNr);
            if (!storno.startsWith(QStringLiteral("RRRR")))
                return storno;
        }
        BelegNummer b;
        b.ckey = ckey;
        b.datum = aufruf().dbuch;
        b.nstatus = gespeichert;
        // The header was appended before this call, so the new document's key is known to the
        // numbering.
        b.naufid = zielId;
        b.kdnr = db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(q(F::adresse::adr_ckdnr), q(F::adresse::kTable), q(F::adresse::adr_nid)),
                           {qu.value(n(A::auf_nadrid)).toInt()})
                     .toString()
                     .trimmed();
        const QString vorgang = text(qu, A::auf_cvorgang).trimmed();
        // The source's process number goes before its project number, which is used only when the
        // first is blank.
        b.projekt = vorgang.isEmpty() ? text(qu, A::auf_cprojnr).trimmed() : vorgang;
        b.sparte = sparte;
        b.kennung = kennung;
        const Ziehung z = endgueltigeNummer(db, b);
        // Thrown inside the transaction, so the header begun in the buffer is dropped with
        // everything else.
        if (!z.ok())
            throw Stopp{z.fehler, QStringLiteral("Nummer")};
        return z.nummer;
    }

    // Fetches the text block of a kind and language that is flagged for the target's document
    // kind. Kinds without a flag field give an empty text, and so does a missing text service,
    // which is only mentioned in the status line. The lookup uses the stored kind, so a production
    // order gets the order texts.
    QString standardtext(int textArt, int sprache) {
        static const QHash<int, const char*> flags{{art::kAngebot, F::texte::txt_lang}, {art::kAuftrag, F::texte::txt_lauf}, {art::kLieferschein, F::texte::txt_llie},
                                                   {art::kRechnung, F::texte::txt_lreg}, {art::kGutschrift, F::texte::txt_lgut}};
        if (!flags.contains(gespeichert))
            return {};
        const auto& gettext = takeOverDienste().gettext;
        if (!gettext) {
            nurBeigabeFehlt(QStringLiteral("Textbausteine"));
            return {};
        }
        return gettext(textArt, QString::fromUtf8(flags.value(gespeichert)), sprache, rgtyp, unterart);
    }

    // Builds the header in three layers: fields copied from the source, values set for the new
    // document, then texts. Later layers overwrite earlier ones, so a line moved above the copy
    // loop would lose its effect.
    void neuerKopf() {
        db::Cursor& qu = quelle();
        // Opened without rows, just for appending. zielKopf() finds the new header under this name
        // later.
        db::Cursor& k = tabelle(A::kTable, QStringLiteral("ziel"), db::OpenSpec::none());
        zielId = k.appendWithDefaults(true);
        // Collects the names of fields to leave out; the options and settings below add to the
        // fixed list.
        std::set<QString> aus;
        for (const char* f : kNichtKopiert)
            aus.insert(n(f));
        // Excluded because the standard text is put in its place further down.
        if (!t.optionen.vortext)
            aus.insert(n(A::auf_mvort));
        if (!t.optionen.endtext)
            aus.insert(n(A::auf_mendt));
        if (frame::getglobsetting(QStringLiteral("copyStatusOhneBerechnung"), QStringLiteral("0")).trimmed() == u"0")
            aus.insert(n(A::auf_lohne));
        // auf_mordner is copied if the switch is on or if one folder serves all documents; only
        // when neither holds does it stay out.
        if (schalterAus("Änderungen für Ordner") && !global("Ein Ordner für alle Vorgänge"))
            aus.insert(n(A::auf_mordner));
        const QString key = k.table()->keyField;
        // Matched by name, so a field the source buffer lacks is passed over, and the key given by
        // the append is kept.
        for (const db::FieldMeta& f : k.fields())
            if (f.name != key && !aus.contains(f.name) && qu.hasField(f.name))
                k.setValue(f.name, qu.value(f.name));
        QDate datum = aufruf().ddatum;
        // With the setting on, a planned date in the future replaces the date of the call; a past,
        // present or missing one does not.
        if (global("PlanlieferterminalsIsttermin")) {
            const QDate plan = qu.value(n(A::auf_dldate)).toDate();
            if (plan.isValid() && plan > QDate::currentDate())
                datum = plan;
        }
        k.setValue(n(A::auf_narnr), db::Value(arnr));
        k.setValue(n(A::auf_deing), db::Value(datum));
        k.setValue(n(A::auf_dbudat), db::Value(aufruf().dbuch));
        k.setValue(n(A::auf_csparte), db::Value(sparte));
        k.setValue(n(A::auf_nsparte), db::Value(qint64(sparte.toLongLong())));
        k.setValue(n(A::auf_nstatus), db::Value(gespeichert));
        // The link back to the source. The counting of partial invoices, the search for open
        // delivery notes and the supplement number all find successors by this field.
        k.setValue(n(A::auf_ndach), db::Value(aufruf().nid));
        const bool vorlage = quelleArt == art::kVorlage;
        k.setValue(n(A::auf_crnr), db::Value(vorlage ? QString() : text(qu, A::auf_cfaufnr)));
        // Templates leave no reference date. Otherwise it is the planned date if that replaced the
        // date of the call, else the source's date of receipt.
        k.setValue(n(A::auf_drdate), db::Value(vorlage ? QDate() : (datum != aufruf().ddatum ? datum : qu.value(n(A::auf_deing)).toDate())));
        const int bearbeiter =
            frame::getglobsetting(QStringLiteral("ansprech") + QString::number(ziel), QStringLiteral("0"), QStringLiteral("Ansprechpartner")).toInt();
        // The logged-in user goes before the person set for the target kind; if neither applies,
        // the value copied from the source remains.
        if (global("user"))
            k.setValue(n(A::auf_nbearb), db::Value(frame::appContext().user.nuserlogin));
        else if (bearbeiter != 0)
            k.setValue(n(A::auf_nbearb), db::Value(bearbeiter));
        k.setValue(n(A::auf_derst), db::Value(s.serverTime()));
        k.setValue(n(A::auf_nerstuser), db::Value(frame::appContext().user.nuserlogin));
        k.setValue(n(A::auf_dvon), db::Value(QDate::currentDate()));
        k.setValue(n(A::auf_lprod), db::Value(ziel == art::kProduktion));
        if (ziel == art::kRechnung)
            k.setValue(n(A::auf_nrgtyp), db::Value(rgtyp));
        // These two were copied from the offer and are emptied for the order; positionen() does
        // the same for each position.
        if (ziel == art::kAuftrag && quelleArt == art::kAngebot) {
            k.setValue(n(A::auf_ckonr), db::Value(QString()));
            k.setValue(n(A::auf_dbdate), db::Value(QDate()));
        }
        if (quelleArt == art::kProjekt)
            k.setValue(n(A::auf_nprojekt), db::Value(aufruf().nid));
        if (global("auftragwieangebot") && ziel == art::kAuftrag)
            k.setValue(n(A::auf_cvorgang), db::Value(text(qu, A::auf_cfaufnr)));
        // Called only now because the numbering relies on the key, the division and the invoice
        // mark. With the setting `anfragenr` an offer carries its source's number instead.
        QString nr = nummer(k);
        if (ziel == art::kAngebot && global("anfragenr"))
            nr = text(qu, A::auf_cfaufnr);
        k.setValue(n(A::auf_cfaufnr), db::Value(nr));
        // Kept outside the run's own fields: the purchase documents moved later and the final
        // result take the number from here.
        t.ergebnis_.nummer = nr.trimmed();
        // The tax key was copied with the other fields and is determined anew for the date of the
        // call and the folder. A credit note keeps the key of its source.
        if (ziel != art::kGutschrift) {
            const int kundenArt = db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                                .arg(q(F::adresse::adr_numsart), q(F::adresse::kTable), q(F::adresse::adr_nid)),
                                            {qu.value(n(A::auf_nadrid)).toInt()})
                                      .toInt();
            k.setValue(n(A::auf_nust),
                       db::Value(aktuellerSteuerschluessel(db, qu.value(n(A::auf_nust)).toInt(), kundenArt, aufruf().ddatum, ordnerText)));
        }
        if (ziel == art::kRechnung && schalterAus("rechnungsadresseposueber")) {
            // The separate invoice address is used when the source names one, else the main
            // address.
            const qint64 adresse = qu.value(n(A::auf_nadrid3)).toInt() != 0 ? qu.value(n(A::auf_nadrid3)).toInt() : qu.value(n(A::auf_nadrid)).toInt();
            QSqlQuery a = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = 1 AND \"row_deleted\" = %5 ORDER BY %6")
                                      .arg(q(F::anschrift::ans_mans), q(F::anschrift::kTable), q(F::anschrift::ans_nadrid),
                                           q(F::anschrift::ans_nstans), lebend, q(F::anschrift::ans_nid)),
                                  {adresse});
            // The first address text that is not blank replaces the copied one; if there is none,
            // the copied text stays.
            while (a.next())
                if (!a.value(0).toString().trimmed().isEmpty()) {
                    k.setValue(n(A::auf_mrans), db::Value::memo(a.value(0).toString()));
                    break;
                }
        }
        const int sprache = qu.value(n(A::auf_nsprid)).toInt();
        if (!t.optionen.vortext)
            k.setValue(n(A::auf_mvort), db::Value::memo(standardtext(1, sprache)));
        if (!t.optionen.endtext)
            k.setValue(n(A::auf_mendt), db::Value::memo(standardtext(2, sprache)));
        // Comes after the standard text so that a text given by the caller wins over both the
        // copied and the standard one.
        if (!aufruf().mvortext.isEmpty())
            k.setValue(n(A::auf_mvort), db::Value::memo(aufruf().mvortext));
        if (schalterAus("Posueber Texte übernehmen") && !aufruf().lnoshow) {
            // With this setting the blocks are replaced in any case, otherwise only those that
            // arrived blank from the source.
            const bool immer = global("auftragstexte_nicht_übernehmen");
            const std::pair<const char*, int> bloecke[] = {{A::auf_mpreist, 8},  {A::auf_mpreisb, 10}, {A::auf_mgrusst, 11}, {A::auf_mglobal, 12},
                                                           {A::auf_mbautxt, 13}, {A::auf_msonst1, 14}, {A::auf_msonst2, 15}};
            for (const auto& [feld, textArt] : bloecke)
                if (immer || k.value(n(feld)).toString().trimmed().isEmpty())
                    k.setValue(n(feld), db::Value::memo(standardtext(textArt, sprache)));
        }
        // Files the new document in the folder found or chosen. Without a folder key no assignment
        // is made.
        if (katid != 0) {
            db::Cursor& kz = tabelle(F::katzuordnung::kTable, QStringLiteral("zielordner"), db::OpenSpec::none());
            kz.appendWithDefaults(true);
            kz.setValue(n(F::katzuordnung::akt_nzuord), db::Value(zielId));
            kz.setValue(n(F::katzuordnung::akt_nkatid), db::Value(katid));
            kz.setValue(n(F::katzuordnung::akt_nstatus), db::Value(gespeichert));
        }
        // Called here with 0 for both positions; positionen() calls the service again for each
        // position pair.
        if (const auto& kopie = takeOverDienste().copycalculation)
            kopie(s, aufruf().nid, 0, zielId, 0, true);
        else
            nurBeigabeFehlt(QStringLiteral("Kalkulation"));
    }

    // Every row of `table` linked to `von` copied as a row linked to `nach` (all fields but key and link).
    void zeilenKopieren(const char* table, const char* link, qint64 von, qint64 nach, const QVariantMap& setzen = {}) {
        // The buffers are named after the table. nebensaetze() looks up one of the "nach_" buffers
        // afterwards, so the prefix is part of the contract.
        db::Cursor& quelle = s.select(QStringLiteral("von_") + n(table),
                                      QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND \"row_deleted\" = %3").arg(q(table), q(link), lebend), {von});
        // Nothing to copy: the "nach_" buffer is not opened then, so its absence does not mean an
        // error.
        if (quelle.rowCount() == 0)
            return;
        db::Cursor& z = tabelle(table, QStringLiteral("nach_") + n(table), db::OpenSpec::none());
        const QString key = z.table()->keyField;
        for (bool ok = quelle.first(); ok; ok = quelle.next()) {
            z.appendWithDefaults(true);
            for (const db::FieldMeta& f : z.fields())
                if (f.name != key && f.name != n(link) && quelle.hasField(f.name))
                    z.setValue(f.name, quelle.value(f.name));
            // The new link is set after the copied fields, and the extra values come last, so they
            // replace what was copied.
            z.setValue(n(link), db::Value(nach));
            for (auto it = setzen.cbegin(); it != setzen.cend(); ++it)
                z.setValue(it.key(), db::fromVariant(it.value()));
        }
    }
    // Counts stored rows only; rows that are merely appended in a buffer are not seen.
    bool hat(const char* table, const char* link, qint64 id) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND \"row_deleted\" = %3").arg(q(table), q(link), lebend), {id}).toInt() > 0;
    }

    // Copies the records that hang on the document rather than on its positions. It also runs for
    // an existing target, which is why side record and GAEB data are copied only when the target
    // has none.
    void nebensaetze() {
        zeilenKopieren(F::preisklasse_auftrag::kTable, F::preisklasse_auftrag::pka_naufid, aufruf().nid, zielId);
        if (hat(AZ::kTable, AZ::afz_naufid, aufruf().nid) && !hat(AZ::kTable, AZ::afz_naufid, zielId)) {
            // The progress is stored as a whole number; if the conversion fails, 0 is stored.
            QVariantMap setzen{{n(AZ::afz_nlsstand), t.leistungsstand_.rescaled(0).value_or(Decimal()).toInt64().value_or(0)}};
            // An offer made from an order is a supplement and gets the next number: if other
            // documents from this order go up to 2, it becomes 3, and the first one gets 1. The
            // target itself is left out of the search.
            if (ziel == art::kAngebot && quelleArt == art::kAuftrag)
                setzen.insert(n(AZ::afz_nna),
                              1 + db.scalar(QStringLiteral("SELECT COALESCE(MAX(z.%1), 0) FROM %2 z JOIN %3 a ON a.%4 = z.%5 WHERE a.%6 = ? AND "
                                                           "a.%4 <> ? AND z.\"row_deleted\" = %7 AND a.\"row_deleted\" = %7")
                                                .arg(q(AZ::afz_nna), q(AZ::kTable), q(A::kTable), q(A::auf_nid), q(AZ::afz_naufid), q(A::auf_ndach), lebend),
                                            {aufruf().nid, zielId})
                                      .toInt());
            zeilenKopieren(AZ::kTable, AZ::afz_naufid, aufruf().nid, zielId, setzen);
        }
        if (hat(F::aufgaeb::kTable, F::aufgaeb::agb_naufid, aufruf().nid) && !hat(F::aufgaeb::kTable, F::aufgaeb::agb_naufid, zielId))
            zeilenKopieren(F::aufgaeb::kTable, F::aufgaeb::agb_naufid, aufruf().nid, zielId);
        // The target's side record takes the invoice sub-kind (first row's for other targets).
        db::Cursor* afz = s.cursor(QStringLiteral("nach_") + n(AZ::kTable));
        // The record copied above exists only in its buffer. It has to be used from there, because
        // belegZusatz() opens a buffer of its own, would not find it in the table and would append
        // a second one.
        if (!afz || !afz->first())
            afz = &belegZusatz(zielId);
        int sub = unterart;
        if (ziel != art::kRechnung && !t.rgart_.empty())
            sub = t.rgart_.front().unterart;
        afz->setValue(n(AZ::afz_nrgtyp2), db::Value(sub));
        if (ziel == art::kRechnung || ziel == art::kLieferschein) {
            QSqlQuery v = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND \"row_deleted\" = %4")
                                      .arg(q(F::versand::ver_nid), q(F::versand::kTable), q(F::versand::ver_naufid), lebend),
                                  {aufruf().nid});
            // Shipments are copied one at a time because the detail rows need the key of the new
            // shipment. Copying them all at once would lose which details belong to which
            // shipment.
            while (v.next()) {
                const qint64 alt = v.value(0).toLongLong();
                db::Cursor& ver = tabelle(F::versand::kTable, QStringLiteral("zielversand"), db::OpenSpec::byKey(n(F::versand::ver_nid), alt));
                ver.first();
                db::Cursor& neuV = tabelle(F::versand::kTable, QStringLiteral("neuversand"), db::OpenSpec::none());
                const qint64 nv = neuV.appendWithDefaults(true);
                for (const db::FieldMeta& f : neuV.fields())
                    if (f.name != n(F::versand::ver_nid) && ver.hasField(f.name))
                        neuV.setValue(f.name, ver.value(f.name));
                neuV.setValue(n(F::versand::ver_naufid), db::Value(zielId));
                zeilenKopieren(F::versanddetail::kTable, F::versanddetail::vdt_nverid, alt, nv, {{n(F::versanddetail::vdt_naufid), zielId}});
                // Closed after each round so that the next shipment is opened fresh under the same
                // name.
                s.close(QStringLiteral("zielversand"));
            }
        }
        // With a fixed price the header's value is the amount chosen in the dialog.
        if (t.festpreis_)
            zielKopf().setValue(n(A::auf_nwert), db::Value(t.zuUebernehmenderWert));
    }

    // Returns the target header as the current row, either from the buffer neuerKopf() left or,
    // for an existing target, opened here. It is located on every call because the cursor may have
    // moved. A target that cannot be found stops the run.
    db::Cursor& zielKopf() {
        db::Cursor* k = s.cursor(QStringLiteral("ziel"));
        if (!k)
            k = &tabelle(A::kTable, QStringLiteral("ziel"), db::OpenSpec::byKey(n(A::auf_nid), zielId));
        if (!k->locateById(zielId))
            throw Stopp{QStringLiteral("Fehler"), QStringLiteral("mivo")};
        return *k;
    }

    // --- positions ------------------------------------------------------------------------------
    QHash<qint64, qint64> neueIds;  // source position -> new position
    // Set by positionen() when a position has a group, read by gruppen(), which otherwise does
    // nothing.
    bool mitGruppen = false;
    qint64 stammId = 0;  // the master order whose rows joined the work list

    // May append rows to the work list, so it has to run before positionen() reads the selection.
    // It needs the dialog's "curgruppen" buffer, which ausfuehren() deliberately leaves open.
    void stammpositionen() {
        if (t.optionen.stammpositionen && ziel == art::kAuftrag && quelleArt == art::kAngebot)
            stammId = stammpositionenEinfuegen(db, *s.cursor(QStringLiteral("curgruppen")), t.liste_);
    }

    // Makes one target row for each row taken, with price, number, links, work steps and side
    // record. Source rows are loaded in bulk and indexed by key first, so the loop runs no query
    // per row to find them. The map from old to new keys grows along the way and serves children,
    // outside-work links and purchase documents.
    void positionen() {
        db::Cursor& kopf = zielKopf();
        const QString quellNr = text(quelle(), A::auf_cfaufnr).trimmed();
        // The source's positions and those of the master order, if its rows joined the list.
        const QVariantList belege{aufruf().nid, stammId != 0 ? stammId : aufruf().nid};
        // The statement always has two placeholders; without a master order the source's own key
        // fills both.
        db::Cursor& qp = s.select(QStringLiteral("quellpos"),
                                  QStringLiteral("SELECT * FROM %1 WHERE %2 IN (?, ?) AND \"row_deleted\" = %3").arg(q(D::kTable), q(D::adt_naufid), lebend),
                                  belege);
        QHash<qint64, int> zeileVon;
        for (int i = 0; i < qp.rowCount(); ++i)
            zeileVon.insert(qp.value(i, qp.fieldIndex(n(D::adt_nid))).toInt(), i);
        // Holds the rows an existing target already has as well: the merging below searches them
        // and gruppen() walks through them.
        db::Cursor& zp = tabelle(D::kTable, QStringLiteral("zielpos"), db::OpenSpec::byKey(n(D::adt_naufid), zielId));
        const QString unter = QStringLiteral("(SELECT %1 FROM %2 WHERE %3 IN (?, ?) AND \"row_deleted\" = %4)").arg(q(D::adt_nid), q(D::kTable), q(D::adt_naufid), lebend);
        // Opened as a table rather than selected, since source side records are changed here:
        // missing ones are appended and packed quantities are added.
        db::Cursor& qz = tabelle(Z::kTable, QStringLiteral("quellzusatz"), wo(QStringLiteral("%1 IN %2").arg(q(Z::adz_nadtid), unter), belege));
        db::Cursor& zz = tabelle(Z::kTable, QStringLiteral("zielzusatz"), db::OpenSpec::none());
        db::Cursor& qs = s.select(QStringLiteral("quellschritte"),
                                  QStringLiteral("SELECT * FROM %1 WHERE %2 IN %3 AND \"row_deleted\" = %4")
                                      .arg(q(F::posschritte::kTable), q(F::posschritte::pos_nadtid), unter, lebend),
                                  belege);
        // Several work steps may belong to one position, hence a multi-hash from position key to
        // row index.
        QMultiHash<qint64, int> schritteVon;
        for (int i = 0; i < qs.rowCount(); ++i)
            schritteVon.insert(qs.value(i, qs.fieldIndex(n(F::posschritte::pos_nadtid))).toInt(), i);
        db::Cursor& zs = tabelle(F::posschritte::kTable, QStringLiteral("zielschritte"), db::OpenSpec::none());
        db::Cursor& pz = tabelle(F::poszuordnung::kTable, QStringLiteral("zuordnung"), db::OpenSpec::none());
        // If a position has more than one side record, the first one counts.
        QHash<qint64, int> zusatzVon;
        for (bool ok = qz.first(); ok; ok = qz.next())
            if (!zusatzVon.contains(qz.value(n(Z::adz_nadtid)).toInt()))
                zusatzVon.insert(qz.value(n(Z::adz_nadtid)).toInt(), qz.position());

        Nummerierung nummern(schritt);
        // Types 2 and 3 bill by progress; for them the prices are scaled per row.
        const bool fortschritt = rgtyp == 2 || rgtyp == 3;
        const bool staffel = kopf.value(n(A::auf_lstaffel)).toBool();
        const bool preisBehalten = global("Preis nicht wiederherstellen");
        const bool lieferterminAusAuftrag = global("Liefertermin aus Auftrag");
        // Kinds from delivery note to stock document take no calculation with them. Two of them,
        // invoice and delivery note, can be allowed by a setting each.
        const bool kalkErlaubt = !(gespeichert == art::kLieferschein || gespeichert == art::kBeschichtung || gespeichert == art::kPackzettel ||
                                   gespeichert == art::kRechnung || gespeichert == art::kGutschrift || gespeichert == art::kVorlage ||
                                   gespeichert == art::kLager) ||
                                 (gespeichert == art::kRechnung && global("kalkrechnung")) ||
                                 (gespeichert == art::kLieferschein && global("kalklieferschein"));
        // The same lookup as in uebernommenAbfrage(): the link written here is the one by which
        // the taken quantities are counted next time. Null means that this pair has no link field.
        const char* link = linkFeld(quelleArt, gespeichert);
        const QDate quellDatum = quelle().value(n(A::auf_deing)).toDate();
        const QDate zielDatum = kopf.value(n(A::auf_deing)).toDate();
        // Key and document are set separately, and the other two flags start anew in the target.
        const QStringList ausgelassen{n(D::adt_nid), n(D::adt_naufid), n(D::adt_lkomplett), n(D::adt_lbestellt)};
        // Which target field takes which source field, worked out once for all rows.
        std::vector<std::pair<int, int>> posFelder, zusatzFelder;
        for (int i = 0; i < zp.fieldCount(); ++i)
            if (const QString& name = zp.fields()[std::size_t(i)].name; !ausgelassen.contains(name))
                if (const int quelle = qp.fieldIndex(name); quelle >= 0)
                    posFelder.emplace_back(i, quelle);
        for (int i = 0; i < zz.fieldCount(); ++i)
            if (const QString& name = zz.fields()[std::size_t(i)].name; name != zz.table()->keyField && name != n(Z::adz_nausschuss))
                if (const int quelle = qz.fieldIndex(name); quelle >= 0)
                    zusatzFelder.emplace_back(i, quelle);
        for (const Zeile* z : genommen()) {
            // The list was built earlier; a position that is gone since then stops the whole run
            // instead of being left out.
            if (!zeileVon.contains(z->adtid))
                throw Stopp{QStringLiteral("interner Fehler"), QStringLiteral("mivo")};
            qp.go(zeileVon.value(z->adtid));
            // The row's group counts too: an ungrouped offer position may have been put under the
            // master order's commercial group.
            if (qp.value(n(D::adt_npogid)).toInt() != 0 || z->pogid != 0)
                mitGruppen = true;
            qint64 neuId = 0;
            Decimal vorher;
            bool neu = false;
            // Under lnoshow a target row already linked to the same source position is reused, and
            // its quantity is kept for adding. A target row of 4 and a new quantity of 3 give one
            // row of 7.
            if (aufruf().lnoshow && zp.locate([&](const db::Cursor& c) { return c.value(n(D::adt_nadtid2)).toInt() == z->adtid; })) {
                neuId = zp.id();
                vorher = zp.value(n(D::adt_nmenge)).toDecimal();
            } else {
                neuId = zp.appendWithDefaults(true);
                neu = true;
            }
            // Remembered because the row has to be current again at the end of the round.
            const int neueZeile = zp.position();
            // In this loop `ziel` and `quelle` are column indexes and hide the members of the same
            // name.
            for (const auto& [ziel, quelle] : posFelder)
                zp.setValue(neueZeile, ziel, qp.value(qp.position(), quelle));
            // A new position has no successors yet: its completion quantities are the ones the
            // recomputation gives it (none), not its source's; written once instead of twice.
            if (neu)
                for (const char* f : {D::adt_ngeliefert, D::adt_nberechnet, D::adt_nbeschichtet, D::adt_nabruf})
                    zp.setValue(n(f), db::Value(Decimal()));
            if (ziel == art::kGutschrift && quelleArt == art::kRechnung && t.optionen.reduziert)
                zp.setValue(n(D::adt_lgs), db::Value(true));
            // The order starts without the offer's values in these two fields, as in the header.
            if (ziel == art::kAuftrag && quelleArt == art::kAngebot) {
                zp.setValue(n(D::adt_ckonr), db::Value(QString()));
                zp.setValue(n(D::adt_dbdate), db::Value(QDate()));
            }
            // A parent is translated to its copy, which must have been made earlier in the loop.
            // If the parent was not taken, the position stands at the top level.
            const qint64 eltern = qp.value(n(D::adt_nadtid)).toInt();
            zp.setValue(n(D::adt_nadtid), db::Value(eltern != 0 ? neueIds.value(eltern, 0) : qint64(0)));
            // Stays zero except for credit notes from invoices, which keep the source's progress,
            // and for invoices billed by progress.
            Decimal fort;
            if (ziel == art::kGutschrift && quelleArt == art::kRechnung)
                fort = qp.value(n(D::adt_nfort)).toDecimal();
            if (fortschritt) {
                fort = z->leistungsstand;
                // Scales the source's price, not the one in the target row: 200.00 at 30 percent
                // gives 60.00, rounded to two places.
                zp.setValue(n(D::adt_nvk), db::Value(rounded(percentOf(qp.value(n(D::adt_nvk)).toDecimal(), fort), 2)));
                if (global("akontovorschlagen") && !z->bemerkung.trimmed().isEmpty())
                    zp.setValue(n(D::adt_mbem), db::Value::memo(z->bemerkung));
            }
            zp.setValue(n(D::adt_naufid), db::Value(zielId));
            Decimal menge = neuId != 0 && !vorher.isZero() ? plus(vorher, z->menge2) : z->menge2;
            // An invoice made from an invoice takes its quantities back: 5 becomes -5.
            if (quelleArt == art::kRechnung && ziel == art::kRechnung)
                menge = -menge;
            zp.setValue(n(D::adt_nmenge), db::Value(menge));
            zp.setValue(n(D::adt_nfort), db::Value(fort));
            zp.setValue(n(D::adt_ncpyid), db::Value(z->adtid));
            const QString altNr = qp.value(n(D::adt_npos)).toString();
            // The reference to the source has the form number, "/", position, such as "4711/3";
            // without a source number the copied reference stays.
            if (!quellNr.isEmpty())
                zp.setValue(n(D::adt_crnr), db::Value(quellNr + u'/' + altNr.trimmed()));
            // Searches from tier 9 down, so the highest tier reached wins: with tiers at 10, 50
            // and 100, a quantity of 60 takes the price of the 50 tier. Unset tiers are skipped,
            // and below the lowest tier the price stays as it was.
            if (staffel)
                for (int i = 9; i >= 1; --i) {
                    const Decimal grenze = kopf.value(n(kStaffelmengen[i - 1])).toDecimal();
                    // The absolute quantity is compared so that a reversal of -60 finds the same
                    // tier as the 60 it takes back.
                    if (!grenze.isZero() && grenze <= menge.abs()) {
                        const db::Value preis = zp.value(n(kPositionsStaffelpreise[i - 1]));
                        zp.setValue(n(D::adt_nvk), preis);
                        zp.setValue(n(D::adt_nvko), preis);
                        // The tier price stands without a discount, so a copied one is cleared.
                        zp.setValue(n(D::adt_nrab), db::Value(Decimal()));
                        break;
                    }
                }
            // Only a price of zero is looked up again, and neither for rows with adt_lober nor
            // when the setting forbids it.
            if (zp.value(n(D::adt_nvk)).toDecimal().isZero() && !zp.value(n(D::adt_lober)).toBool() && !preisBehalten)
                preisWiederherstellen(zp, kopf);
            // The target's date is used if it differs from the date of the call; otherwise the
            // date of the source delivery note is entered.
            if (quelleArt == art::kLieferschein)
                zp.setValue(n(D::adt_dldate), db::Value(zielDatum != aufruf().ddatum ? zielDatum : quellDatum));
            // Placed after the rule above, so for a delivery note as target it has the last word
            // unless the setting keeps the order's date.
            if (!lieferterminAusAuftrag && gespeichert == art::kLieferschein)
                zp.setValue(n(D::adt_dldate), db::Value(zielDatum));
            // The parent is passed only if it was copied; otherwise the position is numbered as
            // one of the top level. With the option on, the copied number stays.
            if (!t.optionen.posnummern)
                zp.setValue(n(D::adt_npos), db::Value(nummern.nummer(z->adtid, altNr, eltern != 0 && neueIds.contains(eltern) ? eltern : 0)));
            if (kalkErlaubt) {
                // The calculation of a master order row is taken from the master order, not from
                // the source document.
                if (const auto& kopie = takeOverDienste().copycalculation)
                    kopie(s, z->stammpos ? stammId : aufruf().nid, z->adtid, zielId, neuId, false);
                else
                    nurBeigabeFehlt(QStringLiteral("Kalkulation"));
            }
            if (z->stammpos) {
                // A copy of the template is no successor of anything.
                for (const char* f : kQuellLinks)
                    zp.setValue(n(f), db::Value(qint64(0)));
            } else {
                // The links copied from the source stay beside the new one, so the row still names
                // its earlier predecessors in the chain.
                if (link)
                    zp.setValue(n(link), db::Value(z->adtid));
                // An order made from an order carries this link in addition to the one from
                // linkFeld().
                if (quelleArt == art::kAuftrag && gespeichert == art::kAuftrag)
                    zp.setValue(n(D::adt_nadtid2), db::Value(z->adtid));
                // Still the old group's key; gruppen() replaces it by the new one once the groups
                // exist.
                zp.setValue(n(D::adt_npogid), db::Value(z->pogid));
                pz.appendWithDefaults(true);
                pz.setValue(n(F::poszuordnung::poz_nstatus), db::Value(quelleArt));
                pz.setValue(n(F::poszuordnung::poz_nposid), db::Value(neuId));
                pz.setValue(n(F::poszuordnung::poz_nposid2), db::Value(z->adtid));
            }
            // Entered before the next round so that children further down the list find their
            // parent.
            neueIds.insert(z->adtid, neuId);
            // Equal keys stand next to each other in the multi-hash, so the loop ends at the first
            // other key.
            for (auto it = schritteVon.find(z->adtid); it != schritteVon.end() && it.key() == z->adtid; ++it) {
                zs.appendWithDefaults(true);
                qs.go(it.value());
                for (const db::FieldMeta& f : zs.fields())
                    if (f.name != zs.table()->keyField && qs.hasField(f.name))
                        zs.setValue(f.name, qs.value(f.name));
                zs.setValue(n(F::posschritte::pos_nadtid), db::Value(neuId));
                zs.setValue(n(F::posschritte::pos_naufid), db::Value(zielId));
            }
            // The source's side record (made when missing), copied but for the scrap quantity. The
            // master order is only read: its position without one gives an empty side record.
            if (!zusatzVon.contains(z->adtid) && !z->stammpos) {
                // Appended to the source's own records, and its place is indexed, so the steps
                // below treat it like one that was there before.
                qz.appendWithDefaults(true);
                qz.setValue(n(Z::adz_nadtid), db::Value(z->adtid));
                zusatzVon.insert(z->adtid, qz.position());
            }
            const bool mitZusatz = zusatzVon.contains(z->adtid);
            zz.appendWithDefaults(true);
            if (mitZusatz) {
                // Also makes this record current for the packed quantity written further down.
                qz.go(zusatzVon.value(z->adtid));
                for (const auto& [ziel, quelle] : zusatzFelder)
                    zz.setValue(zz.position(), ziel, qz.value(qz.position(), quelle));
            }
            zz.setValue(n(Z::adz_nadtid), db::Value(neuId));
            // The quantity is added to the source's side record, where erledigtAbfrage() reads it:
            // 4 packed before and 3 now give 7.
            if (ziel == art::kPackzettel && mitZusatz)
                qz.setValue(n(Z::adz_ngepackt), db::Value(plus(qz.value(n(Z::adz_ngepackt)).toDecimal(), z->menge2)));
            zp.go(neueZeile);  // the row's place stays: rows are only appended
        }
        // Outside-work links name the copies.
        for (bool ok = zz.first(); ok; ok = zz.next())
            if (const qint64 fremd = zz.value(n(Z::adz_nadtid2)).toInt(); fremd != 0)
                zz.setValue(n(Z::adz_nadtid2), db::Value(neueIds.value(fremd, 0)));
    }

    // Refills a missing price from the article master. The article is found by its key or, without
    // one, by the drawing number, and if that is blank too, by the first line of the position
    // text.
    void preisWiederherstellen(db::Cursor& zp, db::Cursor& kopf) {
        namespace R = F::artikel;
        const qint64 artikel = zp.value(n(D::adt_nartid2)).toInt();
        QString zeichnung = zp.value(n(D::adt_czgnr)).toString().trimmed();
        if (zeichnung.isEmpty())
            zeichnung = zp.value(n(D::adt_mpos)).toString().section(u'\n', 0, 0).trimmed();
        // Both branches fill the same buffer; in the search by number the article with the lowest
        // key is used.
        db::Cursor& a = artikel != 0 ? s.select(QStringLiteral("preisartikel"),
                                                QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND \"row_deleted\" = %3").arg(q(R::kTable), q(R::art_nid), lebend),
                                                {artikel})
                                     : s.select(QStringLiteral("preisartikel"),
                                                QStringLiteral("SELECT * FROM %1 WHERE RTRIM(%2) = ? AND \"row_deleted\" = %3 ORDER BY %4")
                                                    .arg(q(R::kTable), q(R::art_cteil), lebend, q(R::art_nid)),
                                                {zeichnung});
        // Without an article the price stays zero.
        if (!a.first())
            return;
        zp.setValue(n(D::adt_nvk), a.value(n(R::art_nvk)));
        // An article's tier price is taken only where the document and the article have the same
        // quantity in the same tier: 50 against 50 copies it, 50 against 100 leaves the position's
        // own. Unset quantities and prices of zero are skipped.
        for (int i = 1; i <= 9; ++i) {
            const Decimal menge = kopf.value(n(kStaffelmengen[i - 1])).toDecimal();
            const Decimal preis = a.value(n(kArtikelStaffelpreise[i - 1])).toDecimal();
            if (!menge.isZero() && menge == a.value(n(kArtikelStaffelmengen[i - 1])).toDecimal() && !preis.isZero())
                zp.setValue(n(kPositionsStaffelpreise[i - 1]), db::Value(preis));
        }
    }

    // --- groups ----------------------------------------------------------------------------------
    void gruppen() {
        // No position taken has a group, so none is copied, even if group rows are ticked.
        if (!mitGruppen)
            return;
        // The dialog's own buffer with the source groups; the run only reads it.
        db::Cursor& qg = *s.cursor(QStringLiteral("curgruppen"));
        // Every group of the target: the nesting weighs the ones it has already.
        db::Cursor& zg = tabelle(G::kTable, QStringLiteral("zielgruppen"), db::OpenSpec::byKey(n(G::pog_naufid), zielId));
        // Pairs of old and new key. A vector rather than a map, since the nesting needs the order
        // in which they were entered.
        std::vector<std::pair<qint64, qint64>> altneu;  // in list order
        std::set<qint64> inListe, bekannt;
        for (const Zeile& z : t.liste_)
            if (z.gruppenzeile())
                inListe.insert(z.gruppe);
        // The first entry for a group stands; a second one for the same key is ignored.
        auto eintragen = [&](qint64 alt, qint64 neuG) {
            if (bekannt.insert(alt).second)
                altneu.emplace_back(alt, neuG);
        };
        // Copies a group unless it is already entered or missing from the dialog's groups. Key and
        // document are not copied, since they belong to the new row.
        auto kopieren = [&](qint64 alt) {
            if (bekannt.contains(alt) || !qg.locate([&](const db::Cursor& c) { return c.value(n(G::pog_nid)).toInt() == alt; }))
                return;
            const qint64 neuG = zg.appendWithDefaults(true);
            for (const db::FieldMeta& f : zg.fields())
                if (f.name != n(G::pog_nid) && f.name != n(G::pog_naufid) && qg.hasField(f.name))
                    zg.setValue(f.name, qg.value(f.name));
            zg.setValue(n(G::pog_naufid), db::Value(zielId));
            eintragen(alt, neuG);
        };
        for (const Zeile& z : t.liste_)
            if (z.gruppenzeile()) {
                // An unticked group is entered with 0 instead of being left out, so it counts as
                // known and no later step copies it.
                if (z.auswahl)
                    kopieren(z.gruppe);
                else
                    eintragen(z.gruppe, 0);
            }
        // A group whose row was hidden ("Nullmengen ausblenden") counts as ticked.
        for (const Zeile* z : genommen())
            if (z->pogid != 0 && !inListe.contains(z->pogid))
                kopieren(z->pogid);
        // Runs before the lookup map is built and after all groups are entered, as it works on the
        // complete list of pairs.
        gruppenVerschachteln(zg, altneu, t.optionen.stammpositionen);
        QHash<qint64, qint64> karte;
        for (const auto& [alt, neuG] : altneu)
            karte.insert(alt, neuG);
        // Gathered after the copying, so new groups count as the target's as well as those it had
        // before.
        std::set<qint64> imZiel;
        for (bool ok = zg.first(); ok; ok = zg.next())
            imZiel.insert(zg.value(n(G::pog_nid)).toInt());
        // A new position whose group is neither mapped nor the target's (a group of another
        // document) stands ungrouped rather than name it.
        db::Cursor& zp = *s.cursor(QStringLiteral("zielpos"));
        // Positions still carry the old keys here. Mapped ones get the new key; the reset to 0
        // applies only to rows appended in this run, so a row that stood in the target before is
        // not ungrouped.
        for (bool ok = zp.first(); ok; ok = zp.next()) {
            const qint64 alt = zp.value(n(D::adt_npogid)).toInt();
            if (alt != 0 && karte.contains(alt))
                zp.setValue(n(D::adt_npogid), db::Value(karte.value(alt)));
            else if (alt != 0 && !imZiel.contains(alt) && zp.rowAt(zp.position()).appended)
                zp.setValue(n(D::adt_npogid), db::Value(qint64(0)));
        }
    }

    // Price requests and purchase orders of the offer move to the new order.
    void preisanfragenVerschieben() {
        if (!preisanfragen)
            return;
        namespace B = F::bestell;
        namespace BD = F::bestelldetails;
        namespace AB = F::auftragbestell;
        // Runs after schreiben(), so the order and its positions are stored when the purchase rows
        // begin to name them.
        const qint64 angebot = aufruf().nid;
        s.updateWhere(n(B::kTable), {{n(B::bes_naufid), zielId}, {n(B::bes_caufnr), t.ergebnis_.nummer}},
                      QStringLiteral("%1 = ?").arg(q(B::bes_naufid)), {angebot});
        // Rows tied to a position follow that position to its copy, using the key map from
        // positionen().
        for (auto it = neueIds.cbegin(); it != neueIds.cend(); ++it) {
            s.updateWhere(n(BD::kTable), {{n(BD::bdt_nadtid), it.value()}, {n(BD::bdt_naufid), zielId}, {n(BD::bdt_nstuid), 0}},
                          QStringLiteral("%1 = ?").arg(q(BD::bdt_nadtid)), {it.key()});
            s.updateWhere(n(AB::kTable), {{n(AB::aub_nadtid), it.value()}, {n(AB::aub_naufid), zielId}, {n(AB::aub_nstuid), 0}},
                          QStringLiteral("%1 = ?").arg(q(AB::aub_nadtid)), {it.key()});
        }
        // Rows of the offer that name no position would be missed by the loop above; here and in
        // the next statement they move as well.
        s.updateWhere(n(BD::kTable), {{n(BD::bdt_naufid), zielId}, {n(BD::bdt_nstuid), 0}},
                      QStringLiteral("%1 = ? AND %2 = 0").arg(q(BD::bdt_naufid), q(BD::bdt_nadtid)), {angebot});
        s.updateWhere(n(AB::kTable), {{n(AB::aub_naufid), zielId}, {n(AB::aub_nstuid), 0}},
                      QStringLiteral("%1 = ? AND %2 = 0").arg(q(AB::aub_naufid), q(AB::aub_nadtid)), {angebot});
    }

    // A failed commit is turned into an exception, so the transaction is left before its own
    // commit. If rows were changed by someone else, the text of the conflicts is shown instead of
    // the plain error.
    void schreiben() {
        const db::CommitResult r = s.commitAll();
        if (!r)
            throw db::DbError(r.errorKind, r.conflicts.empty() ? r.error : r.conflictText());
    }

    // Recomputes the two documents and their predecessors after the rows have been stored. With
    // lalle the whole step is left out.
    void neuBerechnen() {
        if (aufruf().lalle)
            return;
        const qint64 quellEltern = quelle().value(n(A::auf_ndach)).toInt();
        const qint64 zielEltern = zielKopf().value(n(A::auf_ndach)).toInt();
        // A document may be both source and parent: for an offer turned into an order the target's
        // parent is the source itself. The test keeps each key in the list once and drops parents
        // that no longer exist.
        std::vector<qint64> belege{aufruf().nid, zielId};
        for (qint64 e : {quellEltern, zielEltern})
            if (e != 0 && e != aufruf().nid && e != zielId && std::find(belege.begin(), belege.end(), e) == belege.end() &&
                hat(A::kTable, A::auf_nid, e))
                belege.push_back(e);
        // The totals do not read the recomputed quantities: all documents' positions first.
        pos_pruefen(s, belege);
        for (qint64 b : belege)
            auftragswert(s, b, true);
        restwert(s, zielId, true);
        if ((rgtyp == 2 || rgtyp == 3) && global("eigenwert_display")) {
            // The own value of every ticked position row, at its progress.
            Decimal summe;
            // Adds up the ticked rows at their progress: 4 pieces at 25.00 and 50 percent give
            // 50.00. Each row is rounded before adding, so the sum can differ by cents from a
            // total rounded once.
            db::Cursor& qp = *s.cursor(QStringLiteral("quellpos"));
            for (const Zeile* z : genommen())
                if (qp.locate([&](const db::Cursor& c) { return c.value(n(D::adt_nid)).toInt() == z->adtid; }))
                    summe = plus(summe, rounded(percentOf(times(z->menge2, qp.value(n(D::adt_nvk)).toDecimal()), z->leistungsstand), 2));
            db::Cursor& afz = belegZusatz(zielId);
            afz.setValue(n(AZ::afz_neigenwert), db::Value(summe));
            // The general commit is already over, so this late change has to be stored separately.
            const db::CommitResult r = s.commit(afz);
            if (!r)
                throw db::DbError(r.errorKind, r.error);
        }
    }

    // Runs all steps in their fixed order: checks and questions, then the transaction, then
    // messages and attachments. Success returns from inside the try block; every caught failure
    // reverts the buffers, shows its message and goes on to the clean-up at the end, which returns
    // a result without `ok`.
    Ergebnis ausfuehren() {
        Ergebnis e;
        // Buffers left by an earlier run would be found again under the same names, so all are
        // closed except the dialog's groups, which are still needed.
        for (const QString& alias : s.aliases())
            if (alias.compare(QStringLiteral("curgruppen"), Qt::CaseInsensitive) != 0)
                s.close(alias);
        db::Cursor& qu = tabelle(A::kTable, QStringLiteral("quelle"), db::OpenSpec::byKey(n(A::auf_nid), aufruf().nid));
        // The run may add the master order's rows; a stopped run gives the dialog its list back.
        std::vector<Zeile> liste = t.liste_;
        try {
            if (!qu.first())
                throw Stopp{QStringLiteral("interner Fehler"), QStringLiteral("mivo")};
            eingabenPruefen();
            rechnungsart();
            // Has to come before the questions, which are asked only while the source still looks
            // done.
            erledigtBeurteilen();
            fragen();
            if (neu)
                ordnerUndRecht();
            QStringList fehlend;
            // Read before the transaction and kept, since the same text is used for filing after
            // the commit.
            const QString anhang = qu.value(n(A::auf_manhang)).toString();
            if (neu && gespeichert == art::kAuftrag)
                fehlend = fehlendeAnhaenge(anhang);
            if (!fehlend.isEmpty())
                frame::basemsgbox(QStringLiteral("Diese Anhänge wurden nicht gefunden und werden nicht abgelegt:\n") + fehlend.join(u'\n'),
                                  frame::IconExclamation, QStringLiteral("Anhänge"));
            // Declared outside the block because the message about it is shown only after the
            // commit; a box inside would hold the locks until the user answers.
            QStringList verringert;
            {
                db::DataSession::ServerTimeScope zeit(s);
                // The write lock from the start on SQLite: the quantities read next stay as read.
                db::Transaction tx(db, db::Database::TxMode::Immediate);
                // First in the transaction, since the later steps work with the reduced
                // quantities.
                verringert = offeneMengenNachlesen();
                quelleAendern();
                if (neu)
                    neuerKopf();
                nebensaetze();
                stammpositionen();
                positionen();
                gruppen();
                // Up to here most changes sit in buffers. The two steps that follow work on stored
                // rows, so the order cannot be turned round, and the commit comes last so that a
                // failure in either undoes everything.
                schreiben();
                preisanfragenVerschieben();
                neuBerechnen();
                tx.commit();
            }
            if (!verringert.isEmpty())
                frame::basemsgbox(QStringLiteral("Von diesen Positionen wurde inzwischen an einem anderen Arbeitsplatz übernommen; "
                                                 "übernommen wurde nur die noch offene Menge:\n") +
                                      verringert.join(u'\n'),
                                  frame::IconInformation, QStringLiteral("Übernahme"));
            e.ok = true;
            e.nauftrag = zielId;
            e.nkat = katid;
            e.ckey = ckey;
            e.nummer = t.ergebnis_.nummer;
            // Files cannot be rolled back, so they are copied only once the order is certain to
            // exist; a failed copy gives a message and leaves the order in place.
            if (neu && gespeichert == art::kAuftrag)
                anhaengeAblegen(db, zielId, e.nummer, anhang);
            return e;
        } catch (const Stopp& stopp) {
            // Drops the buffered changes before the box opens, so nothing of the stopped run can
            // be stored by a later commit.
            s.revertAll();
            frame::basemsgbox(stopp.text, stopp.icon, stopp.titel);
        } catch (const db::DbError& f) {
            s.revertAll();
            frame::detailmsgbox(QStringLiteral("Die Positionen konnten nicht übernommen werden; es wurde nichts gespeichert."), f.message(),
                                frame::IconStop, QStringLiteral("mivo"));
        } catch (const std::exception& f) {
            s.revertAll();
            frame::detailmsgbox(QStringLiteral("Die Positionen konnten nicht übernommen werden; es wurde nichts gespeichert."),
                                QString::fromUtf8(f.what()), frame::IconStop, QStringLiteral("mivo"));
        }
        // Reached only after a failure. It undoes reduced quantities, removed ticks and added
        // master rows, so the dialog shows the user's own entries again.
        t.liste_ = std::move(liste);
        if (neu)
            zielId = 0;
        return e;
    }
};

// Each press of OK gets a fresh run object, so no decision or key from a stopped attempt carries
// over. The stored result is replaced after a failure too.
Ergebnis TakeOver::ok() {
    Lauf lauf(*this);
    ergebnis_ = lauf.ausfuehren();
    return ergebnis_;
}

}  // namespace mivo::sales::followup
