/*
 * Turns the open positions of one purchase document into new documents of another kind. The offer
 * is read first with a proposed quantity per position, the caller edits those quantities, and the
 * take-over then asks all its questions before it opens a transaction. Inside it the source is
 * marked, one number is drawn for all documents, and each supplier gets a header, positions, links
 * and bill-of-material rows. The taken quantities are summed back onto the source last, because
 * the sums are queried from the tables and need the new positions saved.
 */
#include "purchase/takeover/Uebernahme.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/NumberRanges.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "frame/rights/Rights.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "platform/db/TextMatch.h"
#include "purchase/BestellArten.h"
#include "purchase/BestellTexte.h"
#include "purchase/Verknuepfungen.h"
#include "schema/Fields.h"

#include <QDate>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <map>

namespace mivo::purchase::takeover {

namespace B = mivo::fields::bestell;
namespace P = mivo::fields::bestelldetails;
namespace L = mivo::fields::auftragbestell;
namespace SB = mivo::fields::stubestell;
namespace S = mivo::fields::stueckliste;
namespace T = mivo::fields::teillieferungen;
namespace K = mivo::fields::kategorien;
namespace Z = mivo::fields::katzuordnung;
namespace Art = mivo::fields::artikel;
namespace An = mivo::fields::anschrift;
using db::Decimal;
using db::Value;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
// Starts with AND, so it can only follow a WHERE that already has a condition, and it must stand
// before any ORDER BY.
QString liveAnd(db::Database& db) { return QStringLiteral(" AND \"row_deleted\" = ") + db.falseLiteral(); }

// These are type codes, a different scale from the kind stored in `bes_nstatus`: zielart() maps
// 2012 to kind 2, 19 to kind 1 and 5012 to kind 5. The two scales must not be compared with each
// other.
constexpr int kRueckgabe = 2012;
constexpr int kPreisanfrage = 19;
constexpr int kAbruf = 5012;

// When the sum cannot be formed, the left operand is returned, so a running total keeps the value
// it had reached.
Decimal plus(const Decimal& a, const Decimal& b) { return Decimal::add(a, b).value_or(a); }
Decimal minus(const Decimal& a, const Decimal& b) { return Decimal::sub(a, b).value_or(a); }

int benutzer() { return frame::appContext().user.nuserlogin; }

void melden(const QString& text, int typ = frame::IconStop, const QString& titel = {}) { frame::basemsgbox(text, typ, titel); }
// Everything but an explicit Yes counts as No.
bool ja(const QString& text, const QString& titel) {
    return frame::basemsgbox(text, frame::ButtonsYesNo | frame::IconQuestion, titel) == frame::ResultYes;
}

// The question that marks the source done, by source kind and target; empty: none is asked.
QString erledigtFrage(int quellart, int zieltyp) {
    switch (quellart) {
    // The only question with reversed sense: Yes means the order is open again. quelleMarkieren()
    // therefore negates the answer for source kind 0.
    case 0: return zieltyp == kRueckgabe ? QStringLiteral("Ist die Bestellung wieder unvollständig ?") : QString();
    case 4: return QStringLiteral("Ist die Lageranforderung damit erledigt?");
    case 5: return QStringLiteral("Ist die Abrufbestellung damit erledigt?");
    case 1: return QStringLiteral("Ist die Preisanfrage damit erledigt?");
    case 11: return QStringLiteral("Ist die Materialanfrage damit erledigt?");
    // A material request is asked about only when it becomes an order or a price request; for
    // other targets its marks stay as they are.
    case 10: return zieltyp == 12 || zieltyp == kPreisanfrage ? QStringLiteral("Ist die Materialanforderung damit erledigt?") : QString();
    default: return {};
    }
}

// The field pairs a copy from one cursor's rows into another's takes: every field of `von`
// that `nach` has, but the ones named; the key of `nach` stays. Looked up once per pair of
// cursors, so that a row's copy only moves values.
class Feldpaare {
public:
    // Fields are matched by name but kept as index pairs, so the pairs fit only cursors with the
    // same field layout as the two given here.
    Feldpaare(const db::Cursor& von, const db::Cursor& nach, const QSet<QString>& ausser) {
        for (int f = 0; f < von.fieldCount(); ++f) {
            const QString feld = von.fields()[std::size_t(f)].name;
            const int ziel = nach.fieldIndex(feld);
            // A field that `nach` does not have gives a negative index and is left out, which lets
            // the two cursors differ in their fields.
            if (ziel >= 0 && !ausser.contains(feld))
                paare_.push_back({f, ziel});
        }
    }
    // The current row of `von` into the current row of `nach`.
    void kopieren(const db::Cursor& von, db::Cursor& nach) const {
        // Both cursors must stand on a row: the source row has to be made current and the new row
        // created before the copy.
        for (const auto& [quelle, ziel] : paare_)
            nach.setValue(nach.position(), ziel, von.value(von.position(), quelle));
    }

private:
    std::vector<std::pair<int, int>> paare_;
};

QSet<QString> menge(std::initializer_list<const char*> felder) {
    QSet<QString> s;
    for (const char* f : felder)
        s.insert(n(f));
    return s;
}

// Turns a failed commit into an exception, so the catch in uebernehmen() ends the whole take-over
// instead of going on with half the rows. Without pending changes nothing is sent.
void pruefeCommit(db::DataSession& s, db::Cursor& c) {
    if (!c.hasPendingChanges())
        return;
    const db::CommitResult r = s.commit(c);
    if (!r.ok)
        throw db::DbError(db::DbErrorKind::Other, r.error);
}

// The marks the source gets, decided before anything is written.
struct Quellmarke {
    // False when no question exists for this source and target; the source's marks are then not
    // written at all.
    bool setzen = false;
    bool komplett = false;  // bes_lbearb
    bool ergebnis = false;  // the answer: complete/done
};

// The number all documents of this take-over share: drawn and stored inside the transaction;
// a number a document of the kind already holds is passed over.
QString nummerZiehen(db::Database& db, const QString& schluessel, const QString& projekt, int art) {
    // Only live documents of the same kind block a number: order 1001 does not keep a price
    // request from getting 1001, and neither does a deleted request.
    const QString belegt =
        db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = ?", B::kTable, B::bes_nextid, B::bes_nstatus) + liveAnd(db);
    // The loop is bounded so that a number range that keeps returning used numbers cannot hold the
    // transaction forever.
    for (int versuch = 0; versuch < 100; ++versuch) {
        frame::NeueNummer args;
        args.ckey = schluessel;
        args.ddatum = QDate::currentDate();
        args.lentguelt = true;
        args.nzentrale = 0;
        args.cprojekt = projekt;
        const QString nummer = frame::neue_nummer(db, args);
        // An empty number ends the search at once, since drawing again would not help; the caller
        // tells the user.
        if (nummer.isEmpty() || db.scalar(belegt, {nummer, art}).toLongLong() == 0)
            return nummer;
    }
    // A hundred used numbers in a row look the same to the caller as a range without a number:
    // nothing is created.
    return {};
}

// 7. The VAT rate of the new documents: the newest rate valid today of the source rate's kind;
// when that is another rate, the newest valid today of the supplier's kind. A rate the tables
// cannot name keeps the source's.
qint64 mehrwertsteuer(db::Database& db, qint64 quellsatz, qint64 adrid) {
    namespace U = mivo::fields::umsatzsteuer;
    namespace A = mivo::fields::adresse;
    const QString live = db.falseLiteral();
    // Returns 0 for "no rate", both for a kind that is null and for one without a rate valid
    // today.
    const auto neuester = [&](const QVariant& art) -> qint64 {
        if (!art.isValid() || art.isNull())
            return 0;
        // Only the first row is taken, so the order decides: the latest start date that is not in
        // the future, then the highest id. With rates starting on 1 January and 1 July, a call in
        // March finds the January rate.
        return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} <= ? AND \"row_deleted\" = %1 ORDER BY {} DESC, {} DESC", U::ums_nid,
                                     U::kTable, U::ums_nart, U::ums_nguel, U::ums_nguel, U::ums_nid)
                             .arg(live),
                         {art, QDate::currentDate()})
            .toLongLong();
    };
    const qint64 gleicheArt =
        neuester(db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", U::ums_nart, U::kTable, U::ums_nid), {quellsatz}));
    // The source's rate is still the current one of its kind, so it is kept and the supplier's
    // kind is not consulted.
    if (gleicheArt == quellsatz)
        return quellsatz;
    const qint64 lieferant =
        neuester(db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::adr_numsart, A::kTable, A::adr_nid), {adrid}));
    // The order of preference is the supplier's current rate, then the current rate of the
    // source's kind, then the source's own rate. The result is 0 only if the source's rate is 0.
    return lieferant != 0 ? lieferant : (gleicheArt != 0 ? gleicheArt : quellsatz);
}

}  // namespace

// Translates a target type code into the kind stored in `bes_nstatus`. An unknown code becomes 0,
// an order.
int zielart(int zieltyp) {
    switch (zieltyp) {
    case 12: return 0;
    case kPreisanfrage: return 1;
    case kRueckgabe: return 2;
    case 4012: return 4;
    case kAbruf: return 5;
    case 112: return 10;
    case 119: return 11;
    default: return 0;
    }
}

// Names the field that holds what was already taken from a source position for this target. The
// counterpart is mengenNachziehen(), which refreshes the same three fields from the new positions;
// a change to one side needs the other.
const char* abzugsfeld(int zieltyp, int quelltyp) {
    if (zieltyp == kPreisanfrage)
        return P::bdt_nmenge5;
    if (zieltyp == 12 && quelltyp == kAbruf)
        return P::bdt_nabruf;
    return P::bdt_nmenge3;
}

std::optional<Angebot> angebotOeffnen(db::Database& db, qint64 besid, int zieltyp, int quelltyp) {
    // Only a live document has a kind here, so a deleted source and an unknown id end in the same
    // message.
    const QVariant art = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", B::bes_nstatus, B::kTable, B::bes_nid) + liveAnd(db), {besid});
    if (!art.isValid() || art.isNull()) {
        melden(QStringLiteral("interner Fehler"));
        return std::nullopt;
    }
    Angebot a;
    a.quelle = besid;
    a.quellart = art.toInt();
    a.zieltyp = zieltyp;
    a.quelltyp = quelltyp;
    const char* abzug = abzugsfeld(zieltyp, quelltyp);
    // The article is joined with its live condition inside ON. In WHERE that condition would drop
    // positions without an article from the offer.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT p.{}, p.{}, p.{}, p.{}, p.{}, p.{}, p.{}, a.{} FROM {} p LEFT JOIN {} a ON a.{} = p.{} "
                                      u"AND a.\"row_deleted\" = %1 WHERE p.{} = ? AND p.\"row_deleted\" = %1 ORDER BY p.{}, p.{}",
                                      P::bdt_nid, P::bdt_npos, P::bdt_cartnr, P::bdt_mpos, P::bdt_nmenge, abzug, P::bdt_nartid,
                                      Art::art_nbestand, P::kTable, Art::kTable, Art::art_nid, P::bdt_nartid,
                                      P::bdt_nbesid, P::bdt_npos, P::bdt_nid)
                              .arg(db.falseLiteral()),
                          {besid});
    while (q.next()) {
        Angebotszeile z;
        z.bdtid = q.value(0).toLongLong();
        z.position = db::rightTrimmed(q.value(1).toString());
        z.bestellnr = db::rightTrimmed(q.value(2).toString());
        z.text = q.value(3).toString().left(50);
        z.menge = db::storedDecimal(q.value(4));
        // Open is the ordered quantity less what was taken: 10 ordered and 4 taken leave 6. If 12
        // were taken the difference is -2, which the next line raises to 0.
        const Decimal offen = minus(z.menge, db::storedDecimal(q.value(5)));
        z.mengeOrg = offen < Decimal() ? Decimal() : offen;
        // The proposal is to take everything that is open. Later checks compare the edited
        // `menge2` with the unchanged `mengeOrg`.
        z.menge2 = z.mengeOrg;
        // Stock is set only when the position names an article and the join found a live row with
        // a value; otherwise the field keeps its default.
        if (q.value(6).toLongLong() > 0 && !q.value(7).isNull())
            z.bestand = db::storedDecimal(q.value(7));
        a.zeilen.push_back(z);
    }
    // An offer that is returned therefore has at least one line.
    if (a.zeilen.empty()) {
        melden(QStringLiteral("Keine Positionen"), frame::IconExclamation);
        return std::nullopt;
    }
    return a;
}

// Proposes the full quantity of the source, not the open rest. With 10 ordered and 4 taken
// `menge2` becomes 10, which is more than the open 6, so the take-over asks before it goes on,
// except for a return.
void allesUebernehmen(Angebot& angebot) {
    for (Angebotszeile& z : angebot.zeilen)
        z.menge2 = z.menge;
}

// Lines with quantity 0 are skipped by the write, so the user can start from nothing and fill in
// single positions.
void alleAufNull(Angebot& angebot) {
    for (Angebotszeile& z : angebot.zeilen)
        z.menge2 = Decimal();
}

// Recounts for one position what other live positions have taken from it and stores the sums if
// they changed. `bdt_nmenge3` adds up the positions that name it in `bdt_nparent3`, `bdt_nmenge5`
// those that name it in `bdt_nparent2`. An id of 0 or less means there is no parent and is
// ignored.
void bdtposPruefen(db::DataSession& session, qint64 bdtid, std::optional<bool>) {
    if (bdtid <= 0)
        return;
    db::Database& db = session.database();
    const QString live = db.falseLiteral();
    const Decimal summe3 = db::storedDecimal(db.scalar(
        db::sqlText(u"SELECT COALESCE(SUM({}), 0) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", P::bdt_nmenge, P::kTable, P::bdt_nparent3).arg(live),
        {bdtid}));
    // A price request sent to several suppliers asks for the same quantity once.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT b.{}, p.{} FROM {} p JOIN {} b ON b.{} = p.{} WHERE p.{} = ? AND p.\"row_deleted\" = %1 "
                                      u"AND b.\"row_deleted\" = %1",
                                      B::bes_nextid, P::bdt_nmenge, P::kTable, B::kTable, B::bes_nid, P::bdt_nbesid, P::bdt_nparent2)
                              .arg(live),
                          {bdtid});
    // Keeps the largest quantity per document number and adds those up. Request 77 sent to three
    // suppliers for 10 each counts 10; with a second request 78 for 4 the sum is 14.
    std::map<QString, Decimal> jeNummer;
    int ohneNummer = 0;
    while (q.next()) {
        QString nummer = db::rightTrimmed(q.value(0).toString());
        // Rows without a number must not be taken for one request, so each gets a key of its own
        // from a control character and a counter.
        if (nummer.isEmpty())
            nummer = QStringLiteral("\x01%1").arg(++ohneNummer);
        const Decimal m = db::storedDecimal(q.value(1));
        // A new entry starts at 0, so a number whose quantities are all 0 or less adds 0.
        Decimal& groesste = jeNummer[nummer];
        if (groesste < m)
            groesste = m;
    }
    Decimal summe5;
    for (const auto& [nummer, m] : jeNummer)
        summe5 = plus(summe5, m);
    QSqlQuery alt = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", P::bdt_nmenge3, P::bdt_nmenge5, P::kTable, P::bdt_nid), {bdtid});
    if (!alt.next())
        return;
    QVariantMap werte;
    // Written only if the sum differs from the stored value and is not 0. A sum of 0 leaves the
    // stored quantity as it stands; the same rule holds for the field below.
    if (db::storedDecimal(alt.value(0)) != summe3 && summe3 != Decimal())
        werte.insert(n(P::bdt_nmenge3), summe3.toString());
    if (db::storedDecimal(alt.value(1)) != summe5 && summe5 != Decimal())
        werte.insert(n(P::bdt_nmenge5), summe5.toString());
    if (!werte.isEmpty())
        session.updateWhere(n(P::kTable), werte, db::sqlText(u"{} = ?", P::bdt_nid), {bdtid});
}

namespace {

// 1. Quantities: none negative; more than open is asked about (not for a return). `komplett`
// tells whether every open quantity is taken in full.
bool mengenPruefen(const Angebot& angebot, bool rueckgabe, bool& komplett) {
    // Negative quantities are refused in a pass of their own, so the user is not asked about
    // exceeded quantities in an offer that is refused anyway.
    for (const Angebotszeile& z : angebot.zeilen)
        if (z.menge2 < Decimal()) {
            melden(QStringLiteral("Pos. %1: Bitte geben Sie keine negative Menge ein.").arg(z.position.trimmed()), frame::IconExclamation);
            return false;
        }
    komplett = true;
    // A return is not measured against the open quantity, so it always counts as complete and its
    // question about the source is always put.
    if (rueckgabe)
        return true;
    QString zuViel;
    for (const Angebotszeile& z : angebot.zeilen) {
        // One line taken short is enough to make the take-over partial, even if another line
        // exceeds its open quantity.
        if (z.menge2 < z.mengeOrg)
            komplett = false;
        if (z.menge2 > z.mengeOrg)
            zuViel += QStringLiteral("Pos. ") + z.position.trimmed() + QStringLiteral(" Menge wird überschritten\r\n");
    }
    return zuViel.isEmpty() || ja(zuViel + QStringLiteral("Trotzdem fortsetzen ?"), QStringLiteral("Menge überschritten"));
}

// 2. The source's marks: asked now, written with the documents.
Quellmarke quellmarkeFragen(const Angebot& angebot, bool komplett) {
    Quellmarke marke;
    if (const QString frage = erledigtFrage(angebot.quellart, angebot.zieltyp); !frage.isEmpty()) {
        marke.setzen = true;
        marke.komplett = komplett;
        // The question appears only when everything open was taken. After a partial take-over the
        // marks are still written, as not done, without a box.
        marke.ergebnis = komplett && ja(frage, QStringLiteral("Erledigt"));
        // A No clears this mark too, so both end up equal: 10 of 10 taken and Yes gives true for
        // both, 6 of 10 gives false for both.
        if (!marke.ergebnis)
            marke.komplett = false;
    }
    return marke;
}

// 4. The folder and 5. the right on it: its key and id; none when refused (told).
std::optional<std::pair<QString, qint64>> ordnerWaehlen(db::Database& db, int zieltyp, const Dialoge& dialoge) {
    const std::optional<QString> schluessel = dialoge.ordner ? dialoge.ordner(zieltyp) : std::nullopt;
    if (!schluessel || schluessel->trimmed().isEmpty()) {
        melden(QStringLiteral("Sie haben keine Kategorie gewählt"));
        return std::nullopt;
    }
    // The caller's check replaces the logged-in user's right; without one, berechtigung() decides
    // for the same key and right.
    const bool darf = dialoge.recht ? dialoge.recht(*schluessel, 1) : frame::berechtigung(*schluessel, 1);
    if (!darf) {
        melden(QStringLiteral("Sie haben für diesen Vorgang keine Berechtigung"), frame::IconStop, QStringLiteral("Keine Berechtigung"));
        return std::nullopt;
    }
    // The id is 0 when no live folder has the key. The key still serves for drawing the number,
    // and kopfAnlegen() leaves out the folder assignment.
    const qint64 id =
        db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kat_nid, K::kTable, K::kat_ckey) + liveAnd(db), {*schluessel}).toLongLong();
    return std::pair{*schluessel, id};
}

// What the take-over settles before it writes: asked of the user, read from the source.
struct Vorgaben {
    Quellmarke marke;
    QString schluessel;
    qint64 ordnerId = 0;
    qint64 person = 0;
    QString projekt;  // the customer order number, for numbering only
    // The source's own supplier always comes first. The write relies on that order: index 0 gets
    // the bill-of-material lines, and later ones get an address block of their own.
    std::vector<qint64> lieferanten;
    // No value means the question was not put; the new header then keeps the mark copied from the
    // source.
    std::optional<bool> mangel;
    QString vortext, endtext;
    qint64 ust = 0;
};

// 6. The person responsible: the type's contact person, else the source's; the logged-in user
// when so set (not for material requests and inquiries).
qint64 verantwortlicher(const db::Cursor& quelle, int zieltyp) {
    // The setting's name carries the type code, for example `ansprech19` for a price request. Text
    // that is not a number converts to 0 and falls through to the source's person.
    qint64 person = frame::getglobsetting(QStringLiteral("ansprech%1").arg(zieltyp), QStringLiteral("0"), QStringLiteral("Ansprechpartner"))
                        .trimmed()
                        .toLongLong();
    if (person == 0)
        person = quelle.value(n(B::bes_nbearb)).toInt();
    // Comes last on purpose: the logged-in user replaces a configured contact person as well.
    if (frame::getglobsetting(QStringLiteral("user"), QStringLiteral("0")).trimmed() == QLatin1String("1") && zieltyp != 112 && zieltyp != 119)
        person = benutzer();
    return person;
}

// 8. The customer order number an order is numbered with: only that of a customer order.
QString projektnummer(db::Database& db, const db::Cursor& quelle, int art) {
    QString projekt = quelle.value(n(B::bes_caufnr)).toString().trimmed();
    // Only for an order is the origin of the number checked; the other kinds pass the source's
    // number on as it is.
    if (art != 0 || projekt.isEmpty())
        return projekt;
    namespace A = mivo::fields::auftrag;
    const qint64 auf = quelle.value(n(B::bes_naufid)).toInt();
    const QVariant aufArt = auf > 0 ? db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::auf_nstatus, A::kTable, A::auf_nid), {auf}) : QVariant();
    // An order without a linked customer document gets an invalid value here, so its number is
    // cleared just like that of a document of another kind.
    if (!aufArt.isValid() || aufArt.toInt() != 11)
        projekt.clear();
    return projekt;
}

// 6.–12. Person, number, suppliers, the defect question and the source's texts and VAT. None
// when the choice of further suppliers was cancelled.
std::optional<Vorgaben> vorgabenLesen(db::Database& db, const db::Cursor& quelle, const Angebot& angebot, const Dialoge& dialoge) {
    const int zieltyp = angebot.zieltyp;
    Vorgaben v;
    v.person = verantwortlicher(quelle, zieltyp);
    v.projekt = projektnummer(db, quelle, zielart(zieltyp));
    // 10. Suppliers.
    v.lieferanten = {quelle.value(n(B::bes_nadrid)).toInt()};
    if (zieltyp == kPreisanfrage && ja(QStringLiteral("Möchten Sie die Preisanfrage an mehrere Lieferanten stellen"), QString())) {
        // Cancelling, or choosing nobody after answering Yes, ends the whole take-over. It does
        // not fall back to the source's supplier alone.
        const std::optional<std::vector<qint64>> weitere = dialoge.lieferanten ? dialoge.lieferanten() : std::nullopt;
        if (!weitere || weitere->empty())
            return std::nullopt;
        v.lieferanten.insert(v.lieferanten.end(), weitere->begin(), weitere->end());
    }
    // 12. Asked before the write, so that no box waits while rows are held.
    if (zieltyp != kPreisanfrage &&
        frame::getglobsetting(QStringLiteral("Bestellung in Folge von Mangel"), QStringLiteral("0")).trimmed() == QLatin1String("1"))
        v.mangel = frame::basemsgbox(QStringLiteral("Handelt es sich um eine Nachbestellung in Folge von Mangel?"), frame::ButtonsYesNo | frame::IconQuestion,
                                     QStringLiteral("mivo")) == frame::ResultYes;
    v.vortext = quelle.value(n(B::bes_mvort)).toString();
    v.endtext = quelle.value(n(B::bes_mendt)).toString();
    // The source's rate and supplier are the basis; the one result serves all documents, those for
    // further suppliers too.
    v.ust = mehrwertsteuer(db, quelle.value(n(B::bes_nust)).toInt(), quelle.value(n(B::bes_nadrid)).toInt());
    return v;
}

// The writes of the take-over inside its transaction: the source's marks, one document per
// supplier with its folder, positions, links and bill-of-material rows, the sources' taken
// quantities, a return's claim over the partial deliveries. A stop is told and gives false;
// a failed write throws.
class Lauf {
public:
    // Offer, options, settled values and result are kept as references, so they must outlive the
    // run. The result is filled step by step and is of use only after the transaction was
    // committed.
    Lauf(db::DataSession& s, const Angebot& angebot, const Optionen& optionen, const Vorgaben& v, Ergebnis& e);
    bool schreiben();

private:
    void quelleMarkieren(db::Cursor& q);
    void beilagenLesen();
    bool quellposition(qint64 bdtid);
    qint64 kopfAnlegen(db::Cursor& q, std::size_t li);
    int positionenAnlegen(qint64 besid, std::vector<std::pair<qint64, qint64>>& neu);
    void linksKopieren(const Angebotszeile& z, qint64 besid, qint64 bdtid);
    void beilagenKopieren(std::size_t li, const std::vector<std::pair<qint64, qint64>>& neu);
    void mengenNachziehen();
    void weiterePruefen();
    void rueckgabeVerteilen();

    db::DataSession& s_;
    db::Database& db_;
    const Angebot& angebot_;
    const Optionen& optionen_;
    const Vorgaben& v_;
    Ergebnis& e_;
    const int art_;
    const bool rueckgabe_;
    const QDate heute_ = QDate::currentDate();
    // The cursors belong to the session. They are null until schreiben() opens them, so the other
    // methods may run only from there.
    db::Cursor* kopf_ = nullptr;
    db::Cursor* pos_ = nullptr;
    db::Cursor* qpos_ = nullptr;
    db::Cursor* neueLinks_ = nullptr;
    db::Cursor* quellLinks_ = nullptr;
    std::map<qint64, int> quellZeile_;  // the source positions' rows by key
    // Row numbers in `quellLinks_` by source position; they hold as long as that cursor is not
    // read again.
    std::map<qint64, std::vector<int>> linksJePos_;
    // Pairs of `stb_nstuid` and the quantity as text, by source position.
    std::map<qint64, std::vector<std::pair<QVariant, QString>>> stbJePos_;
    std::map<qint64, std::vector<qint64>> linienJePos_;
    std::vector<qint64> genommen_;  // the source positions taken over, in offer order
    // Set at the first link copied, because the pairs need both link cursors open.
    std::optional<Feldpaare> linkPaare_;
};

Lauf::Lauf(db::DataSession& s, const Angebot& angebot, const Optionen& optionen, const Vorgaben& v, Ergebnis& e)
    : s_(s), db_(s.database()), angebot_(angebot), optionen_(optionen), v_(v), e_(e), art_(zielart(angebot.zieltyp)),
      rueckgabe_(angebot.zieltyp == kRueckgabe) {
    // Lines with quantity 0 are left out, so the later recount touches just the positions that
    // were really taken.
    for (const Angebotszeile& z : angebot.zeilen)
        if (z.menge2 != Decimal())
            genommen_.push_back(z.bdtid);
}

bool Lauf::schreiben() {
    // The source is held for the whole take-over: a second workstation taking over from it
    // waits and then counts what this one wrote.
    db_.holdRow(n(B::kTable), n(B::bes_nid), angebot_.quelle);
    db::Cursor& q = s_.openTable(n(B::kTable), QStringLiteral("quelle"), db::OpenSpec::byKey(n(B::bes_nid), angebot_.quelle));
    if (!q.first()) {
        melden(QStringLiteral("interner Fehler"));
        return false;
    }
    // The marks are written before the number is drawn. If no number is found, leaving without a
    // commit takes them back.
    quelleMarkieren(q);
    // 9. One number for every document of this take-over.
    e_.nummer = nummerZiehen(db_, v_.schluessel, v_.projekt, art_);
    if (e_.nummer.isEmpty()) {
        melden(QStringLiteral("Der Nummernkreis des gewählten Ordners liefert keine Nummer; es wurde kein Beleg angelegt."));
        return false;  // rolls back the marks with it
    }
    // The names given here, `neu`, `neupos` and `neulinks`, are the ones neuer_datensatz() is
    // later called with, so they have to stay the same in both places.
    kopf_ = &s_.openTable(n(B::kTable), QStringLiteral("neu"), db::OpenSpec::none());
    pos_ = &s_.openTable(n(P::kTable), QStringLiteral("neupos"), db::OpenSpec::none());
    // The key is the document id, not the position id, so this loads all positions of the source
    // at once and saves a query per taken line.
    qpos_ = &s_.openTable(n(P::kTable), QStringLiteral("quellpos"), db::OpenSpec::byKey(n(P::bdt_nbesid), angebot_.quelle));
    neueLinks_ = &s_.openTable(n(L::kTable), QStringLiteral("neulinks"), db::OpenSpec::none());
    const int schluessel = qpos_->fieldIndex(n(P::bdt_nid));
    for (int r = 0; r < qpos_->rowCount(); ++r)
        if (qpos_->isVisible(r))
            quellZeile_.emplace(qpos_->value(r, schluessel).toInt(), r);
    // Read before the loop, because the first supplier's pass moves the bill-of-material lines to
    // the new positions and a later read by source position would no longer find them.
    beilagenLesen();
    for (std::size_t li = 0; li < v_.lieferanten.size(); ++li) {
        const qint64 besid = kopfAnlegen(q, li);
        std::vector<std::pair<qint64, qint64>> neu;  // (source, new)
        // Overwritten in each pass, so it counts the positions of one document, not the total:
        // three suppliers with five positions give 5, with three ids in `belege`.
        e_.anzahl = positionenAnlegen(besid, neu);
        beilagenKopieren(li, neu);
        e_.belege.push_back(besid);
        e_.nbestell = besid;
    }
    // Must follow the loop, since the sums are queried from the saved positions. The return's
    // spread comes later still, because it starts from the `bdt_nmenge3` written here.
    mengenNachziehen();
    weiterePruefen();
    if (rueckgabe_)
        rueckgabeVerteilen();
    return true;
}

// 2. The source's marks; a price request done ends the requests of its number to the other
// suppliers as well.
void Lauf::quelleMarkieren(db::Cursor& q) {
    const Quellmarke& marke = v_.marke;
    if (!marke.setzen)
        return;
    // Both marks are equal at this point, so for most kinds the source is either processed and
    // done or neither.
    q.setValue(n(B::bes_lbearb), Value(marke.komplett));
    if (angebot_.quellart == 4) {
        q.setValue(n(B::bes_lohne), Value(marke.ergebnis));
    } else if (angebot_.quellart == 0) {
        // Yes to "incomplete again" means not done, hence the negation.
        q.setValue(n(B::bes_lerledigt), Value(!marke.ergebnis));
    } else {
        q.setValue(n(B::bes_lerledigt), Value(marke.ergebnis));
        q.setValue(n(B::bes_dldate2), Value(heute_));
        q.setValue(n(B::bes_nbearb3), Value(qint64(benutzer())));
    }
    pruefeCommit(s_, q);
    const QString nr = q.value(n(B::bes_nextid)).toString().trimmed();
    // An empty number is excluded because the update finds the sister requests by number alone; it
    // would otherwise mark every unfinished document without a number.
    if (angebot_.quellart == 1 && marke.ergebnis && !nr.isEmpty())
        s_.updateWhere(n(B::kTable),
                       {{n(B::bes_lbearb), true}, {n(B::bes_lerledigt), true}, {n(B::bes_dldate2), heute_}, {n(B::bes_nbearb3), benutzer()}},
                       db::sqlText(u"{} = ? AND {} = ? AND {} <> ?", B::bes_nextid, B::bes_lerledigt, B::bes_nid),
                       {q.value(n(B::bes_nextid)).toString(), false, angebot_.quelle});
}

// What the positions bring along, read once for all of them: their purchase links, their
// bill-of-material quantities and lines.
void Lauf::beilagenLesen() {
    // Used as a subquery in all three reads, so each of them binds just the source's id, however
    // many positions it has.
    const QString quellpositionen = db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::bdt_nid, P::kTable, P::bdt_nbesid);
    db::OpenSpec linkSpec;
    linkSpec.where = db::sqlText(u"{} IN (", L::aub_nbdtid) + quellpositionen + QStringLiteral(")");
    linkSpec.params = {angebot_.quelle};
    quellLinks_ = &s_.openTable(n(L::kTable), QStringLiteral("quelllinks"), linkSpec);
    for (int r = 0; r < quellLinks_->rowCount(); ++r)
        if (quellLinks_->isVisible(r))
            linksJePos_[quellLinks_->value(r, quellLinks_->fieldIndex(n(L::aub_nbdtid))).toInt()].push_back(r);
    // Sorted by key so that the copies are inserted in the order of the originals.
    QSqlQuery stb = db_.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} IN (", SB::stb_nbdtid, SB::stb_nstuid, SB::stb_nmenge, SB::kTable,
                                         SB::stb_nbdtid) + quellpositionen + QStringLiteral(") ORDER BY ") + n(SB::stb_nid),
                             {angebot_.quelle});
    while (stb.next())
        stbJePos_[stb.value(0).toLongLong()].push_back({stb.value(1), db::storedDecimal(stb.value(2)).toString()});
    // Only live lines are collected, since these rows are not copied but moved to the new
    // position.
    QSqlQuery stu = db_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} IN (", S::stu_nbdtid, S::stu_nid, S::kTable, S::stu_nbdtid) + quellpositionen +
                                 QStringLiteral(") AND \"row_deleted\" = ") + db_.falseLiteral(),
                             {angebot_.quelle});
    while (stu.next())
        linienJePos_[stu.value(0).toLongLong()].push_back(stu.value(1).toLongLong());
}

// The source position made current; one not read with the source is looked up by key.
bool Lauf::quellposition(qint64 bdtid) {
    // Returns false if the position cannot be found. positionenAnlegen() treats that as an error
    // and throws, while the later recounts just skip the position.
    if (const auto it = quellZeile_.find(bdtid); it != quellZeile_.end())
        return qpos_->go(it->second);
    return qpos_->locateById(bdtid);
}

// 11.1 - 11.5: the header of the supplier's document.
qint64 Lauf::kopfAnlegen(db::Cursor& q, std::size_t li) {
    db::Cursor& kopf = *kopf_;
    const qint64 adrid = v_.lieferanten[li];
    // Creates the row and makes it current. It has to come before the copy, which writes into the
    // current row.
    const qint64 besid = frame::neuer_datensatz(s_, QStringLiteral("neu"), n(B::bes_nid), false, n(B::kTable));
    // These fields do not come over from the source: its key and kind, its marks of completion,
    // and the texts, which are set separately.
    const QSet<QString> ausser = menge({B::bes_nid, B::bes_lohne, B::bes_lerledigt, B::bes_nbearb3, B::bes_dldate2, B::bes_nstatus,
                                               B::bes_mvort, B::bes_mendt, B::bes_lgeprueft, B::bes_lueber});
    Feldpaare(q, kopf, ausser).kopieren(q, kopf);
    // Runs before the two options, so the source's opening and closing texts win when the user
    // wants to keep them.
    bestellTexte(db_, kopf, angebot_.zieltyp);
    if (optionen_.vortext)
        kopf.setValue(n(B::bes_mvort), Value::memo(v_.vortext));
    if (optionen_.endtext)
        kopf.setValue(n(B::bes_mendt), Value::memo(v_.endtext));
    kopf.setValue(n(B::bes_nstatus), Value(qint64(art_)));
    kopf.setValue(n(B::bes_nbearb), Value(v_.person));
    kopf.setValue(n(B::bes_nust), Value(v_.ust));
    kopf.setValue(n(B::bes_nadrid), Value(adrid));
    kopf.setValue(n(B::bes_dldate2), Value(QDate()));
    // This mark was copied from the source with the other fields, so it must be reset after the
    // copy; a new document has not been sent yet.
    kopf.setValue(n(B::bes_lbestellt), Value(false));
    kopf.setValue(n(B::bes_lerledigt), Value(false));
    kopf.setValue(n(B::bes_lohne), Value(false));
    kopf.setValue(n(B::bes_dbdate), Value(heute_));
    kopf.setValue(n(B::bes_nextid), Value(e_.nummer));
    kopf.setValue(n(B::bes_ndach), Value(angebot_.quelle));
    // The first supplier is the source's own, so the copied address block is right for it. Further
    // suppliers get their own block from the address table, and an empty one if no live row is
    // found.
    if (li > 0) {
        const QString block = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = 0", An::ans_mans, An::kTable, An::ans_nadrid, An::ans_nstans) +
                                             liveAnd(db_),
                                         {adrid})
                                  .toString();
        kopf.setValue(n(B::bes_mans), Value::memo(block));
    }
    // The question is not put for price requests, and only these go to several suppliers, so the
    // last supplier is also the only one whenever there is an answer.
    if (v_.mangel && li + 1 == v_.lieferanten.size())
        kopf.setValue(n(B::bes_lmangel), Value(*v_.mangel));
    // The header is saved before the folder assignment and the positions that carry its id.
    pruefeCommit(s_, kopf);
    if (v_.ordnerId != 0)
        s_.insertRow(n(Z::kTable), {{n(Z::akt_nkatid), v_.ordnerId}, {n(Z::akt_nstatus), angebot_.zieltyp}, {n(Z::akt_nzuord), besid}});
    return besid;
}

// 11.7: the positions, in offer order, with their own copies of the links. Returns how many.
int Lauf::positionenAnlegen(qint64 besid, std::vector<std::pair<qint64, qint64>>& neu) {
    db::Cursor& pos = *pos_;
    const Feldpaare paare(*qpos_, pos, menge({P::bdt_nid, P::bdt_nbesid}));
    // The field that points back to the source depends on the kind, and the recount reads the same
    // field: `bdt_nparent` for a call-off source, `bdt_nparent2` for a price request, else
    // `bdt_nparent3`.
    const char* eltern = angebot_.quelltyp == kAbruf ? P::bdt_nparent : (art_ == 1 ? P::bdt_nparent2 : P::bdt_nparent3);
    int zaehler = 0;
    for (const Angebotszeile& z : angebot_.zeilen) {
        if (z.menge2 == Decimal())
            continue;
        // An unknown position stops everything by exception. Skipping it would create a document
        // with fewer positions than the user confirmed.
        if (!quellposition(z.bdtid))
            throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Die Position %1 ist nicht mehr vorhanden.").arg(z.position));
        ++zaehler;
        const qint64 bdtid = frame::neuer_datensatz(s_, QStringLiteral("neupos"), n(P::bdt_nid), false, n(P::kTable));
        paare.kopieren(*qpos_, pos);
        for (const char* f : {P::bdt_dldate2, P::bdt_cgunr})
            pos.setValue(n(f), Value::empty(pos.fields()[std::size_t(pos.fieldIndex(n(f)))].type));
        // The copy brought over the source's counters. `bdt_nmenge3` holds what was taken from a
        // position, so without the reset a new position would be offered as partly used.
        for (const char* f : {P::bdt_nmenge2, P::bdt_nmenge3, P::bdt_nueber, P::bdt_nmenge4})
            pos.setValue(n(f), Value(Decimal()));
        pos.setValue(n(P::bdt_lgeprueft), Value(false));
        pos.setValue(n(P::bdt_lalternativ), Value(false));
        // A return keeps the two numbers copied from the source position; every other kind starts
        // with them blank.
        if (!rueckgabe_) {
            pos.setValue(n(P::bdt_clsnr), Value(QString()));
            pos.setValue(n(P::bdt_crgnr), Value(QString()));
        }
        pos.setValue(n(P::bdt_nbesid), Value(besid));
        pos.setValue(n(P::bdt_nmenge), Value(z.menge2));
        // Set after the copy, which also brings the source's own parent fields. The two parent
        // fields not overwritten here go on pointing to the source's parents, and weiterePruefen()
        // counts on that.
        pos.setValue(n(eltern), Value(z.bdtid));
        // Numbers run over the taken lines only: if the second of three lines has quantity 0, the
        // third becomes 002. Otherwise the copied number stays.
        if (!optionen_.posnummernBehalten)
            pos.setValue(n(P::bdt_npos), Value(QString::number(zaehler).rightJustified(3, u'0')));
        neu.push_back({z.bdtid, bdtid});
        linksKopieren(z, besid, bdtid);
    }
    // All positions go out in one commit after the loop, and the links that name them follow.
    pruefeCommit(s_, pos);
    pruefeCommit(s_, *neueLinks_);
    return zaehler;
}

// 11.7.7 and 11.7.9: the position's purchase links copied, their shares fitted to the new quantity.
void Lauf::linksKopieren(const Angebotszeile& z, qint64 besid, qint64 bdtid) {
    const auto links = linksJePos_.find(z.bdtid);
    if (links == linksJePos_.end())
        return;
    db::Cursor& quelle = *quellLinks_;
    db::Cursor& ziel = *neueLinks_;
    std::vector<Decimal> anteile;
    const int mengenfeld = quelle.fieldIndex(n(L::aub_nmenge));
    for (const int r : links->second)
        anteile.push_back(quelle.value(r, mengenfeld).toDecimal());
    // The old shares are only the weights; the new ones are made for the quantity taken, so the
    // links of the new position do not go on claiming the source's quantity.
    const std::vector<Decimal> neu = purchase::anteileVerteilen(anteile, z.menge2);
    // Both link cursors stay open for the whole run, so the pairs are looked up once and serve all
    // positions and suppliers.
    if (!linkPaare_)
        linkPaare_.emplace(quelle, ziel, menge({L::aub_nid}));
    for (std::size_t k = 0; k < links->second.size(); ++k) {
        // The copy reads the current row, so the source link is selected before each one.
        quelle.go(links->second[k]);
        frame::neuer_datensatz(s_, QStringLiteral("neulinks"), n(L::aub_nid), false, n(L::kTable));
        linkPaare_->kopieren(quelle, ziel);
        ziel.setValue(n(L::aub_nbesid), Value(besid));
        ziel.setValue(n(L::aub_nbdtid), Value(bdtid));
        // A link for which no new share came back keeps the quantity copied from its original.
        if (k < neu.size())
            ziel.setValue(n(L::aub_nmenge), Value(neu[k]));
    }
}

// The new positions' bill-of-material quantities; 11.7.4: the bill-of-material lines follow
// the first supplier's position.
void Lauf::beilagenKopieren(std::size_t li, const std::vector<std::pair<qint64, qint64>>& neu) {
    for (const auto& [quelle, position] : neu) {
        for (const auto& [stuid, m] : stbJePos_[quelle])
            s_.insertRow(n(SB::kTable), {{n(SB::stb_nstuid), stuid}, {n(SB::stb_nmenge), m}, {n(SB::stb_nbdtid), position}});
        // A bill-of-material line holds one position id and can follow only one document. With
        // three suppliers the lines go to the first one's positions; the quantities above are
        // copied for all three.
        if (li == 0)
            for (const qint64 linie : linienJePos_[quelle])
                s_.updateWhere(n(S::kTable), {{n(S::stu_nbdtid), position}}, db::sqlText(u"{} = ?", S::stu_nid), {linie});
    }
}

// 11.7.5 and 11.7.6, `bdtpos_prüfen` for every taken source position at once: the sums over
// the positions naming them, grouped in one query each, written into the source cursor and
// saved in one go. A call-off source's `bdt_nabruf` is the sum over the orders (kind 0) naming
// it in `bdt_nparent`.
void Lauf::mengenNachziehen() {
    // Without taken positions there is nothing to recount, and the placeholder list below would be
    // empty.
    if (genommen_.empty())
        return;
    const bool abruf = angebot_.quelltyp == kAbruf;
    const QString live = db_.falseLiteral();
    // The parents are the source's positions, named by one subquery; should a taken position
    // stand outside the source, the taken ones are named by key.
    QString ids;
    QVariantList params;
    // Usually all taken positions belong to the source, and a subquery with one parameter names
    // them. The other branch binds one parameter per position. `ids` and `params` must match,
    // since all the queries below use both.
    if (std::all_of(genommen_.begin(), genommen_.end(), [this](qint64 id) { return quellZeile_.count(id) > 0; })) {
        ids = db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::bdt_nid, P::kTable, P::bdt_nbesid);
        params << angebot_.quelle;
    } else {
        ids = db::placeholders(qsizetype(genommen_.size()));
        for (const qint64 id : genommen_)
            params << id;
    }
    std::map<qint64, Decimal> summe3, summe5, abrufe;
    // Deleted positions do not count, so a parent with only deleted children has no entry in the
    // map.
    QSqlQuery q3 = db_.exec(db::sqlText(u"SELECT {}, SUM({}) FROM {} WHERE {} IN (%1) AND \"row_deleted\" = %2 GROUP BY {}", P::bdt_nparent3,
                                        P::bdt_nmenge, P::kTable, P::bdt_nparent3, P::bdt_nparent3)
                                .arg(ids, live),
                            params);
    while (q3.next())
        summe3[q3.value(0).toLongLong()] = db::storedDecimal(q3.value(1));
    // A price request sent to several suppliers asks for the same quantity once.
    QSqlQuery q5 = db_.exec(db::sqlText(u"SELECT p.{}, b.{}, MAX(p.{}) FROM {} p JOIN {} b ON b.{} = p.{} WHERE p.{} IN (%1) "
                                        u"AND p.\"row_deleted\" = %2 AND b.\"row_deleted\" = %2 GROUP BY p.{}, b.{}",
                                        P::bdt_nparent2, B::bes_nextid, P::bdt_nmenge, P::kTable, B::kTable, B::bes_nid, P::bdt_nbesid,
                                        P::bdt_nparent2, P::bdt_nparent2, B::bes_nextid)
                                .arg(ids, live),
                            params);
    // The query gives one row per parent and document number with the largest quantity; the rows
    // of a parent are added here. Two numbers with 10 and 4 make 14.
    while (q5.next())
        summe5[q5.value(0).toLongLong()] = plus(summe5[q5.value(0).toLongLong()], db::storedDecimal(q5.value(2)));
    if (abruf) {
        QSqlQuery qa = db_.exec(db::sqlText(u"SELECT p.{}, SUM(p.{}) FROM {} p JOIN {} b ON b.{} = p.{} WHERE p.{} IN (%1) AND b.{} = 0 "
                                            u"AND p.\"row_deleted\" = %2 AND b.\"row_deleted\" = %2 GROUP BY p.{}",
                                            P::bdt_nparent, P::bdt_nmenge, P::kTable, B::kTable, B::bes_nid, P::bdt_nbesid, P::bdt_nparent,
                                            B::bes_nstatus, P::bdt_nparent)
                                    .arg(ids, live),
                                params);
        while (qa.next())
            abrufe[qa.value(0).toLongLong()] = db::storedDecimal(qa.value(1));
    }
    db::Cursor& qpos = *qpos_;
    const auto setzen = [&qpos](const char* feld, const std::map<qint64, Decimal>& werte, qint64 id) {
        const auto w = werte.find(id);
        // Like in bdtposPruefen(), a missing or zero sum leaves the stored quantity alone, and an
        // equal value is not written again.
        if (w != werte.end() && w->second != Decimal() && qpos.value(n(feld)).toDecimal() != w->second)
            qpos.setValue(n(feld), Value(w->second));
    };
    for (const qint64 id : genommen_) {
        if (!quellposition(id))
            continue;
        setzen(P::bdt_nmenge3, summe3, id);
        setzen(P::bdt_nmenge5, summe5, id);
        if (abruf) {
            const auto a = abrufe.find(id);
            // Unlike the two sums above, the called-off quantity is also set back to 0 when no
            // live order names the position.
            const Decimal wert = a == abrufe.end() ? Decimal() : a->second;
            if (qpos.value(n(P::bdt_nabruf)).toDecimal() != wert)
                qpos.setValue(n(P::bdt_nabruf), Value(wert));
        }
    }
    // The loop only changes the cursor; one commit saves all positions together.
    pruefeCommit(s_, qpos);
}

// The sources' own parents count what names them anew.
void Lauf::weiterePruefen() {
    // The new positions carry the source's parent fields, so the source's parents gain quantity as
    // well. The set makes sure that a parent shared by several positions is recounted once.
    QSet<qint64> weiter;
    for (const qint64 bdt : genommen_)
        if (quellposition(bdt))
            for (const char* f : {P::bdt_nparent2, P::bdt_nparent3})
                if (const qint64 w = qpos_->value(n(f)).toInt(); w > 0)
                    weiter.insert(w);
    for (const qint64 w : weiter)
        bdtposPruefen(s_, w, v_.marke.komplett);
}

// 11.7.8: a return spreads the claimed quantity over the source's partial deliveries.
void Lauf::rueckgabeVerteilen() {
    for (const qint64 bdt : genommen_) {
        if (!quellposition(bdt))
            continue;
        db::Cursor& qpos = *qpos_;
        // This is the whole sum taken from the position, earlier returns included, so each run
        // spreads it anew over all partial deliveries and overwrites the old shares.
        Decimal rest = qpos.value(n(P::bdt_nmenge3)).toDecimal();
        db::Cursor& teile = s_.openTable(n(T::kTable), QStringLiteral("teile"), db::OpenSpec::byKey(n(T::tei_nbdtid), bdt));
        // The same cursor name serves every position, so the rows are read again for the present
        // one.
        teile.requery({bdt});
        // A position without partial deliveries gets a single row built from its own delivery
        // data, which carries the full claim.
        if (!teile.first()) {
            s_.insertRow(n(T::kTable), {{n(T::tei_nbdtid), bdt},
                                        {n(T::tei_clsnr), qpos.value(n(P::bdt_clsnr)).toString()},
                                        {n(T::tei_nmenge), qpos.value(n(P::bdt_nmenge2)).toDecimal().toString()},
                                        {n(T::tei_nmenge3), rest.toString()},
                                        {n(T::tei_ddatum), qpos.value(n(P::bdt_dldate2)).toVariant()},
                                        {n(T::tei_crgnr), qpos.value(n(P::bdt_crgnr)).toString()},
                                        {n(T::tei_ccharge), qpos.value(n(P::bdt_ccharge)).toString()},
                                        {n(T::tei_lgeprueft), qpos.value(n(P::bdt_lgeprueft)).toBool()},
                                        {n(T::tei_nlplid), qpos.value(n(P::bdt_nlplid)).toInt()},
                                        {n(T::tei_nperid), benutzer()}});
            continue;
        }
        do {
            const Decimal m = teile.value(n(T::tei_nmenge)).toDecimal();
            // Each delivery takes at most its own quantity and passes on the rest: a claim of 7
            // over deliveries of 4 and 6 gives 4 and 3. Once nothing is left, later deliveries are
            // set to 0, which clears an older share.
            const Decimal teil = m < rest ? m : rest;
            teile.setValue(n(T::tei_nmenge3), Value(teil));
            rest = minus(rest, teil);
        } while (teile.next());
        pruefeCommit(s_, teile);
    }
}

}  // namespace

std::optional<Ergebnis> uebernehmen(db::Database& db, const Angebot& angebot, const Optionen& optionen, const Dialoge& dialoge) {
    bool komplett = true;
    // Everything up to the transaction only asks and reads. The user can therefore stop at any box
    // without a trace in the database.
    if (!mengenPruefen(angebot, angebot.zieltyp == kRueckgabe, komplett))
        return std::nullopt;
    // The answer is only remembered here. If the folder or the suppliers are refused later, the
    // source stays unmarked.
    const Quellmarke marke = quellmarkeFragen(angebot, komplett);
    const std::optional<std::pair<QString, qint64>> ordner = ordnerWaehlen(db, angebot.zieltyp, dialoge);
    if (!ordner)
        return std::nullopt;
    // The source header, read once for the person, the order number and the supplier.
    db::DataSession w(db);
    // This reading serves the questions only. Lauf opens the header again in its own session after
    // it has taken hold of the row.
    db::Cursor& quelle = w.openTable(n(B::kTable), QStringLiteral("quelle"), db::OpenSpec::byKey(n(B::bes_nid), angebot.quelle));
    if (!quelle.first()) {
        melden(QStringLiteral("interner Fehler"));
        return std::nullopt;
    }
    std::optional<Vorgaben> v = vorgabenLesen(db, quelle, angebot, dialoge);
    if (!v)
        return std::nullopt;
    v->marke = marke;
    v->schluessel = ordner->first;
    v->ordnerId = ordner->second;
    Ergebnis e;
    e.ckey = ordner->first;
    try {
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        db::DataSession s(db);
        db::DataSession::ServerTimeScope zeit(s);
        // False means the reason was already told. Leaving without a commit undoes the marks and
        // whatever else was written.
        if (!Lauf(s, angebot, optionen, *v, e).schreiben())
            return std::nullopt;
        tx.commit();
    } catch (const std::exception&) {
        // The active exception is handed on from inside the handler, because
        // std::current_exception() is empty outside it.
        frame::reportError(QStringLiteral("Die Übernahme konnte nicht gespeichert werden; es wurde nichts angelegt."), std::current_exception(),
                           QStringLiteral("posueber2"));
        return std::nullopt;
    }
    // Reached only after the commit. On every other way out the result is dropped, so the caller
    // never sees ids of documents that were rolled back.
    return e;
}
}  // namespace mivo::purchase::takeover
