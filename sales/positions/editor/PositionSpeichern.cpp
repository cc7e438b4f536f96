/*
 * Writes positions to the database in three ways. The editor's OK runs `Speichern`, which does its
 * checks, its question and the record locks first and then writes the position, its document and
 * everything depending on them in one transaction. The plain save runs the registered steps and
 * writes the buffers, without the follow-up work. A batch completes each position in its buffer
 * first and writes all of them together in one closing transaction. Steps inside a transaction
 * give up by throwing, often a `Speicherabbruch` with the text for the user, while the checks
 * before it simply return false.
 */
#include "sales/positions/editor/PositionSpeichern.h"

#include "sales/positions/editor/Mengenaenderung.h"

#include "articles/KalkDienste.h"
#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/errors/UserError.h"
#include "masters/LetzterUmsatz.h"
#include "platform/db/CommitPipeline.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "stock/Auftragsbestand.h"
#include "stock/StockSettings.h"
#include "sales/documents/Auftragswert.h"
#include "sales/documents/Kugeln.h"
#include "sales/documents/VerwandtePreise.h"
#include "sales/documents/VerwandteSperren.h"
#include "sales/positions/PositionsSatz.h"
#include "sales/positions/Rabattfaehigkeit.h"
#include "sales/positions/Stueckpreis.h"
#include "sales/positions/editor/AnhangListe.h"
#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/editor/Speicherlauf.h"
#include "sales/positions/editor/UnterpositionsTermine.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <stdexcept>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace Z = F::adtzusatz;
namespace R = F::artikel;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// `kBeschichtungsLs` and `kRechnung` take part in the check of delivered quantities, but not in
// the order stock or the related positions, which ask for `kAuftrag` and `kLieferschein` alone.
constexpr int kAngebot = 10, kAuftrag = 11, kRechnung = 13, kLieferschein = 14, kBeschichtungsLs = 114;

const Speichertexte kSpeichertexte{
    QStringLiteral("Die Position konnte nicht gespeichert werden."),
    QStringLiteral("Die Daten wurden inzwischen von einem anderen Benutzer geändert. Bitte laden Sie sie neu; Ihre "
                   "Änderungen bleiben erhalten."),
    QStringLiteral("Speichern"), QString(), QStringLiteral("positionOk")};

// Sets a field only when its value differs. The save relies on this: untouched fields stay out of
// the write, and repeated steps do not produce changes of their own.
void setze(db::Cursor& c, const char* feld, const db::Value& wert) {
    if (!(c.value(n(feld)) == wert))
        c.setValue(n(feld), wert);
}

bool eine(int art, std::initializer_list<int> arten) { return std::find(arten.begin(), arten.end(), art) != arten.end(); }

// The discount's range, told when outside.
bool rabattImBereich(const db::Cursor& pos) {
    // The result holds the text to show when the discount is out of range, and is empty when it is
    // fine.
    const std::optional<QString> fehler = rabattFehler(pos.value(n(D::adt_nrab)).toDecimal());
    if (!fehler)
        return true;
    frame::basemsgbox(*fehler, frame::IconExclamation, QStringLiteral("mivo"));
    return false;
}

void vorDemSpeichern(PositionEdit& edit) {
    // The steps run in the order they were registered, and empty ones are passed over.
    for (const auto& schritt : edit.vorDemSpeichern)
        if (schritt)
            schritt();
}

// The save's progress in the status line, cleared on every way out.
struct Statuszeile {
    Statuszeile() = default;
    // Not copyable, because the end of a copy would clear the status line while the save is still
    // running.
    Statuszeile(const Statuszeile&) = delete;
    Statuszeile& operator=(const Statuszeile&) = delete;
    ~Statuszeile() { frame::setStatusText({}); }
    void zeige(const QString& text) const { frame::setStatusText(text); }
};

// The position's files join the document's list; only the fields that really change are written,
// so a header edited meanwhile in the document form keeps its other fields.
void anhaengeUebernehmen(db::Cursor& beleg, db::Cursor& pos) {
    // Both cursors must already stand on their rows: the text is merged into whatever document
    // `beleg` points to.
    const QString datei = pos.value(n(D::adt_mdatei)).toString();
    if (datei.trimmed().isEmpty())
        return;
    // The comparison returns both lists, so the position's own list can be rewritten as well as
    // the document's.
    const AnhangAbgleich a = anhaengeAbgleichen(beleg.value(n(A::auf_manhang)).toString(), datei);
    setze(beleg, A::auf_manhang, db::Value::memo(a.beleg));
    setze(pos, D::adt_mdatei, db::Value::memo(a.position));
}

int gespeicherterGruppenstatus(db::Database& db, qint64 gruppe) {
    namespace G = F::posgruppen;
    // A group that is not stored yields no value and so 0, which is not the status 2 that makes a
    // position internal.
    return int(db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", G::pog_nstatus, G::kTable, G::pog_nid), {gruppe}).toInt());
}

// A cancelled position is internal and done; a position of a technical group is not priced; an
// empty article number is the master's (`stammnummer`, with its revision).
void positionsfelderVervollstaendigen(db::Cursor& pos, const std::function<QString()>& stammnummer,
                                      const std::function<int(qint64)>& gruppenstatus) {
    // The flags are only ever set here. Taking back the cancellation or leaving the technical
    // group does not clear them.
    if (pos.value(n(D::adt_lstorno)).toBool()) {
        setze(pos, D::adt_lintpos, true);
        setze(pos, D::adt_lkfert, true);
    }
    // The status is asked for only when the position has a group, and the master's number only
    // when its own is blank. Both may cost a query, which is why they arrive as functions.
    if (const qint64 gruppe = pos.value(n(D::adt_npogid)).toInt(); gruppe != 0 && gruppenstatus(gruppe) == 2)
        setze(pos, D::adt_lintpos, true);
    if (pos.value(n(D::adt_cartnr)).toString().trimmed().isEmpty())
        setze(pos, D::adt_cartnr, stammnummer());
}

// The order stock of a stock article after its positions changed.
void auftragsbestandAktualisieren(db::Database& db, int benutzer, const stock::OpenOrderSettings& einstellungen, qint64 artikel) {
    if (artikel <= 0)
        return;
    const QVariant lager = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", R::art_llager, R::kTable,
                                                 R::art_nid) +
                                         db.falseLiteral(),
                                     {artikel});
    // The result is invalid when the article is missing or deleted; like an article not kept in
    // stock, it is then left out without a message.
    if (lager.isValid() && db::storedBool(lager))
        stock::auftragsbestand(db, benutzer, einstellungen, artikel);
}

// The save's checks of the position: its discount in range, and the discountability against its
// neighbours. A position without a number yet (a list import's, numbered after its save)
// compares equal to every other one and so has no neighbour to agree with: nothing to read.
bool positionPruefen(db::Database& db, const db::Cursor& pos, qint64 aufid, bool keinRabatt) {
    // The range comes first because it needs no query, and a discount refused there is not
    // compared with the neighbours any more.
    if (!rabattImBereich(pos))
        return false;
    const QString nummer = pos.value(n(D::adt_npos)).toString();
    return nummer.trimmed().isEmpty() || rabattfaehigkeitpruefen(db, aufid, pos.id(), nummer, keinRabatt);
}

// The OK command's state between its steps.
class Speichern {
public:
    explicit Speichern(PositionEdit& edit)
        : edit_(edit), session_(edit.session()), db_(session_.database()), pos_(edit.position()) {}

    bool ausfuehren();
    // What the save left out for want of a neighbouring subsystem, told after the save.
    const QStringList& ausgelassen() const { return ausgelassen_; }

private:
    // Reads the row the cursor stands on at that moment, so the steps depend on `pos_` remaining
    // on the edited position.
    db::Value wert(const char* feld) const { return pos_.value(n(feld)); }
    int benutzer() const {
        return session_.userId() != 0 ? session_.userId() : frame::appContext().user.nuserlogin;
    }
    void belegPruefen();
    void anhaenge();
    void positionsfelder();
    void sollzeiten();
    void auftragsbestand();
    void kosten();
    void motor();
    void belegWerte();
    void verwandteSperren();
    void verwandte();

    PositionEdit& edit_;
    db::DataSession& session_;
    db::Database& db_;
    db::Cursor& pos_;
    qint64 adtid_ = 0;
    qint64 aufid_ = 0;
    // Holds the kind known to the editor until `belegPruefen` replaces it with the stored one.
    // `kunde_` has no value before that step.
    int art_ = 0;
    qint64 kunde_ = 0;
    // Filled by the question before the transaction and written inside it; it stays empty when
    // nothing was asked.
    UnterpositionsTermine termine_;
    // Belongs to the object, so the locks gathered before the transaction are still at hand when
    // `verwandte` asks for them.
    VerwandteSperren sperren_;
    QStringList uebersprungen_;
    QStringList ausgelassen_;
    Statuszeile status_;
};

// The document as stored now, deleted rows included: one deleted meanwhile takes nothing of the
// position (refused); none when it is gone altogether.
struct BelegKopf {
    int art = 0;
    qint64 kunde = 0;
};
std::optional<BelegKopf> gespeicherterBeleg(db::Database& database, qint64 aufid) {
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, \"row_deleted\" FROM {} WHERE {} = ?", A::auf_nstatus,
                                            A::auf_nadrid, A::kTable, A::auf_nid),
                                {aufid});
    if (!q.next())
        return std::nullopt;
    if (db::storedBool(q.value(2)))
        throw Speicherabbruch{QStringLiteral("Der Auftrag wurde zwischenzeitlich gelöscht!"), frame::IconStop,
                      QStringLiteral("Gelöscht!"), {}};
    return BelegKopf{q.value(0).toInt(), q.value(1).toLongLong()};
}

qint64 belegDerPosition(PositionEdit& edit) {
    // The document the editor was opened for goes before the one named in the buffer.
    return edit.naufid != 0 ? edit.naufid : edit.position().value(n(D::adt_naufid)).toInt();
}

void Speichern::belegPruefen() {
    const std::optional<BelegKopf> kopf = gespeicherterBeleg(db_, aufid_);
    if (!kopf) {
        // A position with files gets a message that names the missing document; without files the
        // general error is raised. Either way the transaction does not go on.
        if (!wert(D::adt_mdatei).toString().trimmed().isEmpty())
            throw Speicherabbruch{QStringLiteral("Auftrag wurde nicht gefunden!"), frame::IconExclamation, QStringLiteral("mivo"), {}};
        throw std::runtime_error("interner fehler");
    }
    // From here on the steps follow the document's kind and customer as stored, even if they
    // changed while the editor was open.
    art_ = kopf->art;
    kunde_ = kopf->kunde;
}

void Speichern::anhaenge() {
    if (wert(D::adt_mdatei).toString().trimmed().isEmpty())
        return;
    db::Cursor& beleg = edit_.beleg();
    // The merge writes into the current row of the document cursor, so that row has to be the
    // right one first.
    if (!beleg.locateById(aufid_))
        throw Speicherabbruch{QStringLiteral("Auftrag wurde nicht gefunden!"), frame::IconExclamation, QStringLiteral("mivo"), {}};
    anhaengeUebernehmen(beleg, pos_);
}

void Speichern::positionsfelder() {
    const auto stammnummer = [this] {
        QString artnr = wert(D::adt_cartnr).toString().trimmed();
        // The master's number "4711" with revision "B" gives "4711-B"; without a revision it is
        // "4711", with no trailing dash. Without a master article, or when its row is gone, the
        // position's own number comes back.
        if (const qint64 stamm = wert(D::adt_nartid2).toInt(); stamm > 0) {
            QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", R::art_nnr, R::art_crev, R::kTable, R::art_nid),
                                   {stamm});
            if (q.next()) {
                artnr = q.value(0).toString().trimmed();
                if (const QString rev = q.value(1).toString().trimmed(); !rev.isEmpty())
                    artnr += QLatin1Char('-') + rev;
            }
        }
        return artnr;
    };
    const auto gruppenstatus = [this](qint64 gruppe) {
        namespace G = F::posgruppen;
        // The buffered groups go first, since they may hold a status not yet saved. The table is
        // asked only when they are not open or lack the status field; a group missing from an open
        // buffer counts as 0.
        if (db::Cursor* g = session_.cursor(n(PositionEdit::kGruppen)); g && g->hasField(n(G::pog_nstatus)))
            return g->locate([&](const db::Cursor& c) { return c.value(n(G::pog_nid)).toInt() == gruppe; })
                       ? int(g->value(n(G::pog_nstatus)).toInt())
                       : 0;
        return gespeicherterGruppenstatus(db_, gruppe);
    };
    positionsfelderVervollstaendigen(pos_, stammnummer, gruppenstatus);
}

// Target times of an order position from its calculation article (an import keeps its own).
// They only add to the save: without `zeit_kalkulieren` the position keeps the times it has.
void Speichern::sollzeiten() {
    if (art_ != kAuftrag || edit_.limport)
        return;
    const auto& zeitKalkulieren = articles::kalkDienste().zeitKalkulieren;
    if (!zeitKalkulieren) {
        // The note is only collected here. `positionOk` shows it once the save has gone through.
        ausgelassen_ << frame::nichtVerfuegbarText("zeitKalkulieren",
                                                   QStringLiteral("Sollzeiten nicht berechnet: Die Zeitkalkulation ist nicht verfügbar."));
        return;
    }
    qint64 kalk = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", R::art_nid, R::kTable,
                                         R::art_nadtid) +
                                 db_.falseLiteral() + db::sqlText(u" ORDER BY {}", R::art_nid),
                             {adtid_})
                      .toLongLong();
    // The calculation bound to the position goes first, the lowest id when there are several: of
    // 80 and 92 it is 80. The query reads the table, which works because the buffers have been
    // written before this step. Without a bound one the position's article is used.
    if (kalk == 0)
        kalk = wert(D::adt_nartid).toInt();
    articles::ZeitKalkAufruf aufruf;
    aufruf.artnid = kalk;
    aufruf.masse.breit = wert(D::adt_nbreit).toDecimal();
    aufruf.masse.hoch = wert(D::adt_nhoch).toDecimal();
    aufruf.masse.tief = wert(D::adt_ntief).toDecimal();
    const char* const parameter[] = {D::adt_nparam1, D::adt_nparam2, D::adt_nparam3,
                                     D::adt_nparam4, D::adt_nparam5, D::adt_nparam6};
    for (std::size_t i = 0; i < 6; ++i)
        aufruf.masse.param[i] = wert(parameter[i]).toDecimal();
    aufruf.menge = wert(D::adt_nmenge).toDecimal();
    // The target times are opened for this calculation alone, read-only and limited to the one
    // article. The routine finds them through `sollzeitAlias`, and the alias is closed again right
    // after the call.
    const QString alias = QStringLiteral("positionok_sollzeit");
    db::OpenSpec spec;
    spec.keyFields = {n(F::sollzeit::sol_nartid)};
    spec.params = {kalk};
    spec.readOnly = true;
    session_.openTable(n(F::sollzeit::kTable), alias, spec);
    aufruf.sollzeitAlias = alias;
    const articles::ZeitErgebnis e = zeitKalkulieren(session_, aufruf);
    session_.close(alias);
    // The value is built with the column's own number of decimals before `setze` compares it, so
    // the comparison is made in the form the column keeps.
    auto feld = [&](const char* f, const db::Decimal& d) {
        setze(pos_, f, db::Value::numeric(d, pos_.fields()[std::size_t(pos_.fieldIndex(n(f)))].decimals));
    };
    feld(D::adt_nsoll_te, e.sumZeitTe);
    feld(D::adt_nsoll_tr, e.sumZeitTr);
    feld(D::adt_ntvf, e.tvf);
    feld(D::adt_nthf, e.thf);
    feld(D::adt_ntef, e.tef);
    feld(D::adt_nqm, e.qm);
    // Written at once, because the order stock that follows is worked out through the database and
    // not from the session's buffers.
    alleSchreiben(session_, kSpeichertexte);
}

void Speichern::auftragsbestand() {
    if (!eine(art_, {kAuftrag, kLieferschein}))
        return;
    status_.zeige(QStringLiteral("Auftragsbestände aktualisieren"));
    const qint64 stamm = wert(D::adt_nartid2).toInt();
    // The stock is kept on the master article: with `adt_nartid2` 500 and `adt_nartid` 731 it is
    // 500 that is brought up to date, and 731 only if there is no master.
    auftragsbestandAktualisieren(db_, benutzer(), stock::readOpenOrderSettings(), stamm != 0 ? stamm : wert(D::adt_nartid).toInt());
}

// Costs from the costing of the master article found at opening, unless the post-costing page
// showed the position's own.
void Speichern::kosten() {
    // `nartikel` 0 means that there is no costing to take from.
    if (!eine(art_, {kAngebot, kAuftrag, kRechnung}) || edit_.nachkalkGezeigt || edit_.nartikel == 0)
        return;
    namespace AZ = F::artzusatz;
    QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", AZ::arz_nherkost,
                                       AZ::arz_nmatkost, AZ::arz_nlohnkost, AZ::arz_nkalkvk, AZ::kTable, AZ::arz_nartid) +
                               db_.falseLiteral() + db::sqlText(u" ORDER BY {}", AZ::arz_nid),
                           {edit_.nartikel});
    if (!q.next())
        return;
    const db::Decimal herk = db::storedDecimal(q.value(0)), mat = db::storedDecimal(q.value(1)),
                      lohn = db::storedDecimal(q.value(2)), kalkvk = db::storedDecimal(q.value(3));
    // All four values are already copied, so the query can be ended before the session starts
    // writing.
    q.finish();
    db::Cursor& z = seitensatz(session_, n(PositionEdit::kZusatz), adtid_);
    // The side row may not be the current one, so it is looked up by the position's id; without it
    // there is nowhere to put the costs.
    if (!z.locate([&](const db::Cursor& c) { return c.value(n(Z::adz_nadtid)).toInt() == adtid_; }))
        return;
    const bool neu = z.rowAt(z.position()).appended;
    // Costs already stored win. A stored production cost of 120 keeps the whole row as it is,
    // while a stored 0 is filled from the costing.
    if (!neu && !z.value(n(Z::adz_nherkost)).toDecimal().isZero())
        return;
    auto feld = [&](const char* f, const db::Decimal& d) {
        setze(z, f, db::Value::numeric(d, z.fields()[std::size_t(z.fieldIndex(n(f)))].decimals));
    };
    feld(Z::adz_nherkost, herk);
    feld(Z::adz_nmatkost, mat);
    feld(Z::adz_nlohnkost, lohn);
    // Only a row new in the buffer also gets the calculated price and the margin. With a price of
    // 150 and production costs of 110 the margin is 40. A stored row keeps its own two values even
    // when its costs are filled in.
    if (neu) {
        feld(Z::adz_nkalkvk, kalkvk);
        const std::optional<db::Decimal> deck = db::Decimal::sub(kalkvk, herk);
        // The subtraction yields nothing when the result does not fit, and the save is then given
        // up rather than storing a wrong margin.
        if (!deck)
            throw Speicherabbruch{QStringLiteral("Der Deckungsbeitrag der Position ist zu groß."), frame::IconStop, QStringLiteral("mivo"), {}};
        feld(Z::adz_ndeck, *deck);
    }
    alleSchreiben(session_, kSpeichertexte);
}

void Speichern::motor() {
    // A negative choice means that nothing was selected; 0 is written like any other value. If the
    // page is not active, the stored motor stays.
    if (!edit_.motorSeiteAktiv || edit_.motorAuswahl < 0)
        return;
    db::Cursor& z = seitensatz(session_, n(PositionEdit::kZusatz), adtid_);
    if (!z.locate([&](const db::Cursor& c) { return c.value(n(Z::adz_nadtid)).toInt() == adtid_; }))
        return;
    setze(z, Z::adz_nmotorid, db::Value(edit_.motorAuswahl));
    alleSchreiben(session_, kSpeichertexte);
}

void Speichern::belegWerte() {
    db::Cursor& beleg = edit_.beleg();
    if (!beleg.locateById(aufid_))
        throw Speicherabbruch{QStringLiteral("Auftrag wurde nicht gefunden!"), frame::IconExclamation, QStringLiteral("mivo"), {}};
    // The flag is derived from the file list itself, after `anhaenge` has merged the position's
    // files into it, so the two cannot drift apart.
    setze(beleg, A::auf_lanhang, !beleg.value(n(A::auf_manhang)).toString().trimmed().isEmpty());
    // The buffers go out before the document's value is recalculated, so that the calculation does
    // not meet unsaved changes.
    alleSchreiben(session_, kSpeichertexte);
    sales::auftragswert(session_, aufid_, true);
}

// Date and prices of this position go to its related order and delivery-note positions. A
// position whose document is locked, done or invoiced, or that another user has open, is left
// as it is and named afterwards; the others are written under their record lock.
void Speichern::verwandte() {
    if (!eine(art_, {kAuftrag, kLieferschein}))
        return;
    const db::Value liefertermin = wert(D::adt_dldate);
    std::set<qint64> belege;
    status_.zeige(QStringLiteral("verwandte Positionen suchen"));
    // The list is read afresh inside the transaction, so it reflects what the steps before have
    // written.
    const std::vector<VerwandtePosition> verwandte = verwandtePositionen(session_, aufid_, adtid_);
    if (!verwandte.empty())
        status_.zeige(QStringLiteral("verwandte Positionen werden aktualisiert"));
    for (const VerwandtePosition& v : verwandte) {
        if (v.belegGeschlossen) {
            uebersprungen_ << v.geschlossenVermerk();
            continue;
        }
        // Relies on the locks that `verwandteSperren` took before the transaction; without that
        // step there would be nothing to ask.
        if (!sperren_.frei(v.id)) {
            uebersprungen_ << v.belegtVermerk();
            continue;
        }
        QVariantMap werte;
        // The delivery date of this position goes into `adt_dldate2` of a related order position.
        // A delivery-note position gets prices only.
        if (v.art == kAuftrag)
            werte.insert(n(D::adt_dldate2), liefertermin.toVariant());
        // A position with a fixed price keeps its prices. If only its document has a fixed price,
        // the position's prices are written but the document's value is not recalculated.
        if (!v.fixpreis) {
            for (auto it = v.preise.begin(); it != v.preise.end(); ++it)
                werte.insert(it.key(), it.value());
            if (!v.belegFestpreis)
                belege.insert(v.beleg);
        }
        // A delivery-note position with a fixed price ends up with nothing to write, so no update
        // is sent for it.
        if (!werte.isEmpty())
            session_.updateWhere(n(D::kTable), werte, db::sqlText(u"{} = ?", D::adt_nid), {v.id});
    }
    // The documents are collected in a set and recalculated after the loop: three changed
    // positions of one document cause one calculation, which sees all three new prices.
    for (const qint64 beleg : belege)
        sales::auftragswert(session_, beleg, true);
}

// The positions related as stored, and the sources the buffer names now.
void Speichern::verwandteSperren() {
    if (!eine(art_, {kAuftrag, kLieferschein}))
        return;
    // Positions of closed documents are left out, since `verwandte` will not write them anyway.
    for (const VerwandtePosition& v : verwandtePositionen(session_, aufid_, adtid_))
        if (!v.belegGeschlossen)
            sperren_.nehmen(v.id, benutzer());
    // A source chosen in this editing session is not among the stored relations yet, so it is
    // taken from the buffer.
    for (const char* quelle : {D::adt_nadtid2, D::adt_nadtid3})
        sperren_.nehmen(wert(quelle).toInt(), benutzer());
}

bool Speichern::ausfuehren() {
    adtid_ = pos_.id();
    aufid_ = belegDerPosition(edit_);
    // Comes before the checks so that they judge the values these steps leave in the buffer.
    vorDemSpeichern(edit_);
    // Stays false when the side table is not open or has no row for this position.
    bool keinRabatt = false;
    if (db::Cursor* z = session_.cursor(n(PositionEdit::kZusatz)))
        if (z->locate([&](const db::Cursor& c) { return c.value(n(Z::adz_nadtid)).toInt() == adtid_; }))
            keinRabatt = z->value(n(Z::adz_lkeinrabatt)).toBool();
    if (!positionPruefen(db_, pos_, aufid_, keinRabatt))
        return false;
    // The one question comes before the transaction.
    art_ = edit_.belegArt != 0 ? edit_.belegArt : int(edit_.beleg().value(n(A::auf_nstatus)).toInt());
    // Only an order whose date was changed leads to the question. Asking here keeps the
    // transaction from staying open while the user decides.
    if (art_ == kAuftrag && edit_.ldatechanged)
        termine_ = unterpositionsTermineFragen(session_, pos_, aufid_, edit_.geaenderteTermine);
    // The locks must be there before the transaction, because `verwandte` decides by them which
    // positions it may write.
    verwandteSperren();

    // The articles a quantity change scaled; kept for the next OK when this one fails.
    const QSet<qint64> bestandsArtikel = edit_.bestandsArtikel;
    const bool ok = inEinerTransaktion(db_, kSpeichertexte, [&] {
        // Has to be the first step: it stops the save for a missing or deleted document and
        // supplies the kind and customer used by the steps below.
        belegPruefen();
        for (const auto& schritt : edit_.imSpeichern)
            schritt();
        masters::letztenUmsatzSpeichern(session_, kunde_);
        anhaenge();
        alleSchreiben(session_, kSpeichertexte);
        // Completes fields after the first write, which is why a second write follows directly.
        // The quantity check and the target times then find the finished position in the table.
        positionsfelder();
        alleSchreiben(session_, kSpeichertexte);
        if (eine(art_, {kAuftrag, kLieferschein, kBeschichtungsLs, kRechnung})) {
            status_.zeige(QStringLiteral("Liefermengen aktualisieren"));
            // Unlike the time calculation this routine is required: if it is missing, `dienst`
            // raises an error instead of leaving a note.
            articles::dienst(positionDienste().posPruefen, "pos_pruefen")(session_, aufid_, adtid_, art_, edit_.lstat);
        }
        sollzeiten();
        auftragsbestand();
        mengenBestaendeAktualisieren(edit_);
        if (art_ == kAuftrag)
            unterpositionsTermineSchreiben(session_, pos_, termine_);
        // Runs before `kosten`, which fills only empty costs of a stored row, so a cost entered
        // through these containers is kept.
        zusatzspeichern(edit_);
        alleSchreiben(session_, kSpeichertexte);
        kosten();
        motor();
        // Stands behind the steps that change the position, because the document's value is worked
        // out from its positions.
        belegWerte();
        verwandte();
        for (int kugel = 1; kugel <= 6; ++kugel)
            KugelAktualisieren(session_, aufid_, kugel);
    });
    // A failed transaction takes back the tables but not the members of `edit_`, so the set is put
    // back by hand. Skipped positions are named only after success, when the others have really
    // been written.
    if (ok)
        verwandteNichtAngepasstMelden(uebersprungen_);
    else
        edit_.bestandsArtikel = bestandsArtikel;
    return ok;
}

// A read-only editor (locked or booked document, or read-only at the lock dialog) writes nothing:
// its OK is disabled, and an explicit save has nothing to commit unless a routine changed a buffer.
bool schreibgeschuetzt(PositionEdit& edit, bool ok) {
    // An editable position passes. In a read-only one, OK is refused in every case, while the
    // plain save is refused only if changes are pending; with none it passes silently.
    if (!edit.lreadonly || (!ok && !edit.session().hasPendingChanges()))
        return false;
    frame::basemsgbox(QStringLiteral("Die Position ist schreibgeschützt und kann nicht gespeichert werden."),
                      frame::IconExclamation, QStringLiteral("mivo"));
    return true;
}

}  // namespace

bool positionSpeichern(PositionEdit& edit) {
    // Read-only with nothing pending counts as saved and returns true; with pending changes the
    // message appears and the result is false.
    if (edit.lreadonly)
        return !schreibgeschuetzt(edit, false);
    vorDemSpeichern(edit);
    // The plain save checks the discount's range only. The comparison with the neighbours, the
    // article number, the stocks and the related positions are left to OK.
    if (!rabattImBereich(edit.position()))
        return false;
    return inEinerTransaktion(edit.database(), kSpeichertexte, [&] {
        // Only the document's existence matters here, so the header read is dropped. A deleted
        // document already throws inside the call.
        if (!gespeicherterBeleg(edit.database(), belegDerPosition(edit)))
            throw std::runtime_error("interner fehler");
        for (const auto& schritt : edit.imSpeichern)
            schritt();
        alleSchreiben(edit.session(), kSpeichertexte);
    });
}

bool positionOk(PositionEdit& edit) {
    if (schreibgeschuetzt(edit, true))
        return false;
    QStringList ausgelassen;
    bool ok = false;
    {
        // The object lives in its own block because its end clears the status line; the notes are
        // therefore copied out before the block closes.
        Speichern speichern(edit);
        ok = speichern.ausfuehren();
        ausgelassen = speichern.ausgelassen();
    }
    // After the save's own status line is cleared, so that the note stays.
    if (ok)
        for (const QString& text : ausgelassen)
            frame::setStatusTextOnce(text);
    return ok;
}

bool stapelpositionSpeichern(db::Database& db, db::Cursor& pos, bool keinRabatt, db::Cursor& beleg,
                             const std::function<QString()>& stammnummer) {
    // Must come before the changes below, so that a refused position leaves no files behind in the
    // document's list.
    if (!positionPruefen(db, pos, beleg.id(), keinRabatt))
        return false;
    anhaengeUebernehmen(beleg, pos);
    // Works on the buffers alone; `stapelOk` writes them later. The group's status comes from the
    // table, as there is no editor with buffered groups here.
    positionsfelderVervollstaendigen(pos, stammnummer, [&db](qint64 gruppe) { return gespeicherterGruppenstatus(db, gruppe); });
    return true;
}

bool stapelOk(const Stapelabschluss& a) {
    db::DataSession& session = a.session;
    db::Database& db = session.database();
    const qint64 aufid = a.beleg.id();
    const int benutzer = session.userId() != 0 ? session.userId() : frame::appContext().user.nuserlogin;
    const Statuszeile status;
    return inEinerTransaktion(db, kSpeichertexte, [&] {
        const std::optional<BelegKopf> kopf = gespeicherterBeleg(db, aufid);
        // The document must already be stored when the batch closes; its kind and customer as
        // stored steer the steps below.
        if (!kopf)
            throw std::runtime_error("interner fehler");
        masters::letztenUmsatzSpeichern(session, kopf->kunde);
        // All positions of the batch go out here together, ahead of the quantity check and the
        // order stock, both of which need them in the tables.
        alleSchreiben(session, kSpeichertexte);
        // New positions have neither successors nor sources: the check of each brings only the
        // document's header along, which the last one's check does for all of them.
        if (eine(kopf->art, {kAuftrag, kLieferschein, kBeschichtungsLs, kRechnung}) && a.letztePosition != 0) {
            status.zeige(QStringLiteral("Liefermengen aktualisieren"));
            articles::dienst(positionDienste().posPruefen, "pos_pruefen")(session, aufid, a.letztePosition, kopf->art, false);
        }
        if (eine(kopf->art, {kAuftrag, kLieferschein})) {
            status.zeige(QStringLiteral("Auftragsbestände aktualisieren"));
            // The settings are read once for the whole batch instead of for each article.
            const stock::OpenOrderSettings einstellungen = stock::readOpenOrderSettings();
            for (const qint64 artikel : a.artikel)
                auftragsbestandAktualisieren(db, benutzer, einstellungen, artikel);
        }
        // The files of all positions have been merged into the document by now, so the flag is
        // derived once from the final list and goes out with the write that follows.
        setze(a.beleg, A::auf_lanhang, !a.beleg.value(n(A::auf_manhang)).toString().trimmed().isEmpty());
        alleSchreiben(session, kSpeichertexte);
    });
}

void zusatzspeichern(PositionEdit& edit) {
    // Runs the containers in their order and skips empty ones. Nothing is written out here;
    // `ausfuehren` writes the buffers right after this call.
    for (const auto& container : edit.zusatzfelder)
        if (container)
            container();
}

}  // namespace mivo::sales
