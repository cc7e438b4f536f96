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
QString liveAnd(db::Database& db) { return QStringLiteral(" AND \"row_deleted\" = ") + db.falseLiteral(); }

constexpr int kRueckgabe = 2012;
constexpr int kPreisanfrage = 19;
constexpr int kAbruf = 5012;

Decimal plus(const Decimal& a, const Decimal& b) { return Decimal::add(a, b).value_or(a); }
Decimal minus(const Decimal& a, const Decimal& b) { return Decimal::sub(a, b).value_or(a); }

int benutzer() { return frame::appContext().user.nuserlogin; }

void melden(const QString& text, int typ = frame::IconStop, const QString& titel = {}) { frame::basemsgbox(text, typ, titel); }
bool ja(const QString& text, const QString& titel) {
    return frame::basemsgbox(text, frame::ButtonsYesNo | frame::IconQuestion, titel) == frame::ResultYes;
}

// The question that marks the source done, by source kind and target; empty: none is asked.
QString erledigtFrage(int quellart, int zieltyp) {
    switch (quellart) {
    case 0: return zieltyp == kRueckgabe ? QStringLiteral("Ist die Bestellung wieder unvollständig ?") : QString();
    case 4: return QStringLiteral("Ist die Lageranforderung damit erledigt?");
    case 5: return QStringLiteral("Ist die Abrufbestellung damit erledigt?");
    case 1: return QStringLiteral("Ist die Preisanfrage damit erledigt?");
    case 11: return QStringLiteral("Ist die Materialanfrage damit erledigt?");
    case 10: return zieltyp == 12 || zieltyp == kPreisanfrage ? QStringLiteral("Ist die Materialanforderung damit erledigt?") : QString();
    default: return {};
    }
}

// Copies every field of the current row of `von` into the current row of `nach` but the ones
// named; the key of `nach` stays.
void feldweiseKopieren(const db::Cursor& von, db::Cursor& nach, const QSet<QString>& ausser) {
    for (int f = 0; f < von.fieldCount(); ++f) {
        const QString feld = von.fields()[std::size_t(f)].name;
        const int ziel = nach.fieldIndex(feld);
        if (ziel >= 0 && !ausser.contains(feld))
            nach.setValue(nach.position(), ziel, von.value(von.position(), f));
    }
}

QSet<QString> menge(std::initializer_list<const char*> felder) {
    QSet<QString> s;
    for (const char* f : felder)
        s.insert(n(f));
    return s;
}

void pruefeCommit(db::DataSession& s, db::Cursor& c) {
    if (!c.hasPendingChanges())
        return;
    const db::CommitResult r = s.commit(c);
    if (!r.ok)
        throw db::DbError(db::DbErrorKind::Other, r.error);
}

// The marks the source gets, decided before anything is written.
struct Quellmarke {
    bool setzen = false;
    bool komplett = false;  // bes_lbearb
    bool ergebnis = false;  // the answer: complete/done
};

// The number all documents of this take-over share: drawn and stored inside the transaction;
// a number a document of the kind already holds is passed over.
QString nummerZiehen(db::Database& db, const QString& schluessel, const QString& projekt, int art) {
    const QString belegt =
        db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = ?", B::kTable, B::bes_nextid, B::bes_nstatus) + liveAnd(db);
    for (int versuch = 0; versuch < 100; ++versuch) {
        frame::NeueNummer args;
        args.ckey = schluessel;
        args.ddatum = QDate::currentDate();
        args.lentguelt = true;
        args.nzentrale = 0;
        args.cprojekt = projekt;
        const QString nummer = frame::neue_nummer(db, args);
        if (nummer.isEmpty() || db.scalar(belegt, {nummer, art}).toLongLong() == 0)
            return nummer;
    }
    return {};
}


// `bdtpos_prüfen` for every taken source position at once: the sums over the positions naming
// them, grouped in one query each, written into the source cursor and saved in one go. A call-off
// source's `bdt_nabruf` is the sum over the orders (kind 0) naming it in `bdt_nparent`.
void mengenNachziehen(db::DataSession& s, db::Cursor& qpos, const std::vector<qint64>& genommen, bool abruf) {
    if (genommen.empty())
        return;
    db::Database& db = s.database();
    const QString live = db.falseLiteral();
    const QString ids = db::placeholders(qsizetype(genommen.size()));
    QVariantList params;
    for (const qint64 id : genommen)
        params << id;
    std::map<qint64, Decimal> summe3, summe5, abrufe;
    QSqlQuery q3 = db.exec(db::sqlText(u"SELECT {}, SUM({}) FROM {} WHERE {} IN (%1) AND \"row_deleted\" = %2 GROUP BY {}", P::bdt_nparent3,
                                       P::bdt_nmenge, P::kTable, P::bdt_nparent3, P::bdt_nparent3)
                               .arg(ids, live),
                           params);
    while (q3.next())
        summe3[q3.value(0).toLongLong()] = db::storedDecimal(q3.value(1));
    // A price request sent to several suppliers asks for the same quantity once.
    QSqlQuery q5 = db.exec(db::sqlText(u"SELECT p.{}, b.{}, MAX(p.{}) FROM {} p JOIN {} b ON b.{} = p.{} WHERE p.{} IN (%1) "
                                       u"AND p.\"row_deleted\" = %2 AND b.\"row_deleted\" = %2 GROUP BY p.{}, b.{}",
                                       P::bdt_nparent2, B::bes_nextid, P::bdt_nmenge, P::kTable, B::kTable, B::bes_nid, P::bdt_nbesid, P::bdt_nparent2,
                                       P::bdt_nparent2, B::bes_nextid)
                               .arg(ids, live),
                           params);
    while (q5.next())
        summe5[q5.value(0).toLongLong()] = plus(summe5[q5.value(0).toLongLong()], db::storedDecimal(q5.value(2)));
    if (abruf) {
        QSqlQuery qa = db.exec(db::sqlText(u"SELECT p.{}, SUM(p.{}) FROM {} p JOIN {} b ON b.{} = p.{} WHERE p.{} IN (%1) AND b.{} = 0 "
                                           u"AND p.\"row_deleted\" = %2 AND b.\"row_deleted\" = %2 GROUP BY p.{}",
                                           P::bdt_nparent, P::bdt_nmenge, P::kTable, B::kTable, B::bes_nid, P::bdt_nbesid, P::bdt_nparent,
                                           B::bes_nstatus, P::bdt_nparent)
                                   .arg(ids, live),
                               params);
        while (qa.next())
            abrufe[qa.value(0).toLongLong()] = db::storedDecimal(qa.value(1));
    }
    const auto setzen = [&qpos](const char* feld, const std::map<qint64, Decimal>& werte, qint64 id) {
        const auto w = werte.find(id);
        if (w != werte.end() && w->second != Decimal() && qpos.value(n(feld)).toDecimal() != w->second)
            qpos.setValue(n(feld), Value(w->second));
    };
    for (const qint64 id : genommen) {
        if (!qpos.locateById(id))
            continue;
        setzen(P::bdt_nmenge3, summe3, id);
        setzen(P::bdt_nmenge5, summe5, id);
        if (abruf) {
            const auto a = abrufe.find(id);
            const Decimal wert = a == abrufe.end() ? Decimal() : a->second;
            if (qpos.value(n(P::bdt_nabruf)).toDecimal() != wert)
                qpos.setValue(n(P::bdt_nabruf), Value(wert));
        }
    }
    pruefeCommit(s, qpos);
}

// 7. The VAT rate of the new documents: the newest rate valid today of the source rate's kind;
// when that is another rate, the newest valid today of the supplier's kind. A rate the tables
// cannot name keeps the source's.
qint64 mehrwertsteuer(db::Database& db, qint64 quellsatz, qint64 adrid) {
    namespace U = mivo::fields::umsatzsteuer;
    namespace A = mivo::fields::adresse;
    const QString live = db.falseLiteral();
    const auto neuester = [&](const QVariant& art) -> qint64 {
        if (!art.isValid() || art.isNull())
            return 0;
        return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} <= ? AND \"row_deleted\" = %1 ORDER BY {} DESC, {} DESC", U::ums_nid,
                                     U::kTable, U::ums_nart, U::ums_nguel, U::ums_nguel, U::ums_nid)
                             .arg(live),
                         {art, QDate::currentDate()})
            .toLongLong();
    };
    const qint64 gleicheArt =
        neuester(db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", U::ums_nart, U::kTable, U::ums_nid), {quellsatz}));
    if (gleicheArt == quellsatz)
        return quellsatz;
    const qint64 lieferant =
        neuester(db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::adr_numsart, A::kTable, A::adr_nid), {adrid}));
    return lieferant != 0 ? lieferant : (gleicheArt != 0 ? gleicheArt : quellsatz);
}

}  // namespace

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

const char* abzugsfeld(int zieltyp, int quelltyp) {
    if (zieltyp == kPreisanfrage)
        return P::bdt_nmenge5;
    if (zieltyp == 12 && quelltyp == kAbruf)
        return P::bdt_nabruf;
    return P::bdt_nmenge3;
}

std::optional<Angebot> angebotOeffnen(db::Database& db, qint64 besid, int zieltyp, int quelltyp) {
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
        const Decimal offen = minus(z.menge, db::storedDecimal(q.value(5)));
        z.mengeOrg = offen < Decimal() ? Decimal() : offen;
        z.menge2 = z.mengeOrg;
        if (q.value(6).toLongLong() > 0 && !q.value(7).isNull())
            z.bestand = db::storedDecimal(q.value(7));
        a.zeilen.push_back(z);
    }
    if (a.zeilen.empty()) {
        melden(QStringLiteral("Keine Positionen"), frame::IconExclamation);
        return std::nullopt;
    }
    return a;
}

void allesUebernehmen(Angebot& angebot) {
    for (Angebotszeile& z : angebot.zeilen)
        z.menge2 = z.menge;
}

void alleAufNull(Angebot& angebot) {
    for (Angebotszeile& z : angebot.zeilen)
        z.menge2 = Decimal();
}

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
    std::map<QString, Decimal> jeNummer;
    int ohneNummer = 0;
    while (q.next()) {
        QString nummer = db::rightTrimmed(q.value(0).toString());
        if (nummer.isEmpty())
            nummer = QStringLiteral("\x01%1").arg(++ohneNummer);
        const Decimal m = db::storedDecimal(q.value(1));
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
    if (db::storedDecimal(alt.value(0)) != summe3 && summe3 != Decimal())
        werte.insert(n(P::bdt_nmenge3), summe3.toString());
    if (db::storedDecimal(alt.value(1)) != summe5 && summe5 != Decimal())
        werte.insert(n(P::bdt_nmenge5), summe5.toString());
    if (!werte.isEmpty())
        session.updateWhere(n(P::kTable), werte, db::sqlText(u"{} = ?", P::bdt_nid), {bdtid});
}

std::optional<Ergebnis> uebernehmen(db::Database& db, const Angebot& angebot, const Optionen& optionen, const Dialoge& dialoge) {
    const int zieltyp = angebot.zieltyp;
    const int art = zielart(zieltyp);
    const bool rueckgabe = zieltyp == kRueckgabe;

    // 1. Quantities.
    for (const Angebotszeile& z : angebot.zeilen)
        if (z.menge2 < Decimal()) {
            melden(QStringLiteral("Pos. %1: Bitte geben Sie keine negative Menge ein.").arg(z.position.trimmed()), frame::IconExclamation);
            return std::nullopt;
        }
    bool komplett = true;
    if (!rueckgabe) {
        QString zuViel;
        for (const Angebotszeile& z : angebot.zeilen) {
            if (z.menge2 < z.mengeOrg)
                komplett = false;
            if (z.menge2 > z.mengeOrg)
                zuViel += QStringLiteral("Pos. ") + z.position.trimmed() + QStringLiteral(" Menge wird überschritten\r\n");
        }
        if (!zuViel.isEmpty() && !ja(zuViel + QStringLiteral("Trotzdem fortsetzen ?"), QStringLiteral("Menge überschritten")))
            return std::nullopt;
    }

    // 2. The source's marks: asked now, written with the documents.
    Quellmarke marke;
    if (const QString frage = erledigtFrage(angebot.quellart, zieltyp); !frage.isEmpty()) {
        marke.setzen = true;
        marke.komplett = komplett;
        marke.ergebnis = komplett && ja(frage, QStringLiteral("Erledigt"));
        if (!marke.ergebnis)
            marke.komplett = false;
    }

    // 4. Folder and 5. right.
    const std::optional<QString> schluessel = dialoge.ordner ? dialoge.ordner(zieltyp) : std::nullopt;
    if (!schluessel || schluessel->trimmed().isEmpty()) {
        melden(QStringLiteral("Sie haben keine Kategorie gewählt"));
        return std::nullopt;
    }
    const bool darf = dialoge.recht ? dialoge.recht(*schluessel, 1) : frame::berechtigung(*schluessel, 1);
    if (!darf) {
        melden(QStringLiteral("Sie haben für diesen Vorgang keine Berechtigung"), frame::IconStop, QStringLiteral("Keine Berechtigung"));
        return std::nullopt;
    }
    const qint64 ordnerId =
        db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kat_nid, K::kTable, K::kat_ckey) + liveAnd(db), {*schluessel}).toLongLong();

    // The source header, read once for the person, the order number and the supplier.
    db::DataSession w(db);
    db::Cursor& quelle = w.openTable(n(B::kTable), QStringLiteral("quelle"), db::OpenSpec::byKey(n(B::bes_nid), angebot.quelle));
    if (!quelle.first()) {
        melden(QStringLiteral("interner Fehler"));
        return std::nullopt;
    }

    // 6. Person responsible.
    qint64 person = frame::getglobsetting(QStringLiteral("ansprech%1").arg(zieltyp), QStringLiteral("0"), QStringLiteral("Ansprechpartner"))
                        .trimmed()
                        .toLongLong();
    if (person == 0)
        person = quelle.value(n(B::bes_nbearb)).toInt();
    if (frame::getglobsetting(QStringLiteral("user"), QStringLiteral("0")).trimmed() == QLatin1String("1") && zieltyp != 112 && zieltyp != 119)
        person = benutzer();

    // 8. The customer order number, for numbering only.
    QString projekt = quelle.value(n(B::bes_caufnr)).toString().trimmed();
    if (art == 0 && !projekt.isEmpty()) {
        const qint64 auf = quelle.value(n(B::bes_naufid)).toInt();
        const QVariant aufArt = auf > 0 ? db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", mivo::fields::auftrag::auf_nstatus,
                                                                mivo::fields::auftrag::kTable, mivo::fields::auftrag::auf_nid),
                                                    {auf})
                                        : QVariant();
        if (!aufArt.isValid() || aufArt.toInt() != 11)
            projekt.clear();
    }

    // 10. Suppliers.
    std::vector<qint64> lieferanten{quelle.value(n(B::bes_nadrid)).toInt()};
    if (zieltyp == kPreisanfrage && ja(QStringLiteral("Möchten Sie die Preisanfrage an mehrere Lieferanten stellen"), QString())) {
        const std::optional<std::vector<qint64>> weitere = dialoge.lieferanten ? dialoge.lieferanten() : std::nullopt;
        if (!weitere || weitere->empty())
            return std::nullopt;
        lieferanten.insert(lieferanten.end(), weitere->begin(), weitere->end());
    }

    // 12. Asked before the write, so that no box waits while rows are held.
    std::optional<bool> mangel;
    if (zieltyp != kPreisanfrage && frame::getglobsetting(QStringLiteral("Bestellung in Folge von Mangel"), QStringLiteral("0")).trimmed() == QLatin1String("1"))
        mangel = frame::basemsgbox(QStringLiteral("Handelt es sich um eine Nachbestellung in Folge von Mangel?"), frame::ButtonsYesNo | frame::IconQuestion,
                                   QStringLiteral("mivo")) == frame::ResultYes;

    Ergebnis e;
    e.ckey = *schluessel;
    const QSet<QString> kopfAusser =
        menge({B::bes_nid, B::bes_lohne, B::bes_lerledigt, B::bes_nbearb3, B::bes_dldate2, B::bes_nstatus, B::bes_mvort, B::bes_mendt,
               B::bes_lgeprueft, B::bes_lueber});
    const QSet<QString> posAusser = menge({P::bdt_nid, P::bdt_nbesid});
    const QString vortext = quelle.value(n(B::bes_mvort)).toString();
    const QString endtext = quelle.value(n(B::bes_mendt)).toString();
    const qint64 ust = mehrwertsteuer(db, quelle.value(n(B::bes_nust)).toInt(), quelle.value(n(B::bes_nadrid)).toInt());
    const QDate heute = QDate::currentDate();

    try {
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        db::DataSession s(db);
        db::DataSession::ServerTimeScope zeit(s);
        // The source is held for the whole take-over: a second workstation taking over from it
        // waits and then counts what this one wrote.
        db.holdRow(n(B::kTable), n(B::bes_nid), angebot.quelle);
        db::Cursor& q = s.openTable(n(B::kTable), QStringLiteral("quelle"), db::OpenSpec::byKey(n(B::bes_nid), angebot.quelle));
        if (!q.first()) {
            melden(QStringLiteral("interner Fehler"));
            return std::nullopt;
        }

        // 2. Marks of the source.
        if (marke.setzen) {
            q.setValue(n(B::bes_lbearb), Value(marke.komplett));
            if (angebot.quellart == 4) {
                q.setValue(n(B::bes_lohne), Value(marke.ergebnis));
            } else if (angebot.quellart == 0) {
                q.setValue(n(B::bes_lerledigt), Value(!marke.ergebnis));
            } else {
                q.setValue(n(B::bes_lerledigt), Value(marke.ergebnis));
                q.setValue(n(B::bes_dldate2), Value(heute));
                q.setValue(n(B::bes_nbearb3), Value(qint64(benutzer())));
            }
            pruefeCommit(s, q);
            const QString nr = q.value(n(B::bes_nextid)).toString().trimmed();
            if (angebot.quellart == 1 && marke.ergebnis && !nr.isEmpty())
                s.updateWhere(n(B::kTable),
                              {{n(B::bes_lbearb), true}, {n(B::bes_lerledigt), true}, {n(B::bes_dldate2), heute}, {n(B::bes_nbearb3), benutzer()}},
                              db::sqlText(u"{} = ? AND {} = ? AND {} <> ?", B::bes_nextid, B::bes_lerledigt, B::bes_nid),
                              {q.value(n(B::bes_nextid)).toString(), false, angebot.quelle});
        }

        // 9. One number for every document of this take-over.
        e.nummer = nummerZiehen(db, *schluessel, projekt, art);
        if (e.nummer.isEmpty()) {
            melden(QStringLiteral("Der Nummernkreis des gewählten Ordners liefert keine Nummer; es wurde kein Beleg angelegt."));
            return std::nullopt;  // rolls back the marks with it
        }

        db::Cursor& kopf = s.openTable(n(B::kTable), QStringLiteral("neu"), db::OpenSpec::none());
        db::Cursor& pos = s.openTable(n(P::kTable), QStringLiteral("neupos"), db::OpenSpec::none());
        db::Cursor& qpos = s.openTable(n(P::kTable), QStringLiteral("quellpos"), db::OpenSpec::byKey(n(P::bdt_nbesid), angebot.quelle));
        db::Cursor& neueLinks = s.openTable(n(L::kTable), QStringLiteral("neulinks"), db::OpenSpec::none());
        const QString live = db.falseLiteral();
        const QString quellpositionen = db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::bdt_nid, P::kTable, P::bdt_nbesid);
        // What the positions bring along, read once for all of them.
        db::OpenSpec linkSpec;
        linkSpec.where = db::sqlText(u"{} IN (", L::aub_nbdtid) + quellpositionen + QStringLiteral(")");
        linkSpec.params = {angebot.quelle};
        db::Cursor& quellLinks = s.openTable(n(L::kTable), QStringLiteral("quelllinks"), linkSpec);
        std::map<qint64, std::vector<int>> linksJePos;
        for (int r = 0; r < quellLinks.rowCount(); ++r)
            if (quellLinks.isVisible(r))
                linksJePos[quellLinks.value(r, quellLinks.fieldIndex(n(L::aub_nbdtid))).toInt()].push_back(r);
        std::map<qint64, std::vector<std::pair<QVariant, QString>>> stbJePos;
        {
            QSqlQuery stb = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} IN (", SB::stb_nbdtid, SB::stb_nstuid, SB::stb_nmenge, SB::kTable,
                                                SB::stb_nbdtid) + quellpositionen + QStringLiteral(") ORDER BY ") + n(SB::stb_nid),
                                    {angebot.quelle});
            while (stb.next())
                stbJePos[stb.value(0).toLongLong()].push_back({stb.value(1), db::storedDecimal(stb.value(2)).toString()});
        }
        std::map<qint64, std::vector<qint64>> linienJePos;
        {
            QSqlQuery stu = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} IN (", S::stu_nbdtid, S::stu_nid, S::kTable, S::stu_nbdtid) +
                                        quellpositionen + QStringLiteral(") AND \"row_deleted\" = ") + live,
                                    {angebot.quelle});
            while (stu.next())
                linienJePos[stu.value(0).toLongLong()].push_back(stu.value(1).toLongLong());
        }
        const char* eltern = angebot.quelltyp == kAbruf ? P::bdt_nparent : (art == 1 ? P::bdt_nparent2 : P::bdt_nparent3);
        std::vector<qint64> genommen;  // the source positions taken over, in offer order
        for (const Angebotszeile& z : angebot.zeilen)
            if (z.menge2 != Decimal())
                genommen.push_back(z.bdtid);

        for (std::size_t li = 0; li < lieferanten.size(); ++li) {
            const qint64 adrid = lieferanten[li];
            // 11.1 - 11.5: the header.
            const qint64 besid = frame::neuer_datensatz(s, QStringLiteral("neu"), n(B::bes_nid), false, n(B::kTable));
            feldweiseKopieren(q, kopf, kopfAusser);
            bestellTexte(db, kopf, zieltyp);
            if (optionen.vortext)
                kopf.setValue(n(B::bes_mvort), Value::memo(vortext));
            if (optionen.endtext)
                kopf.setValue(n(B::bes_mendt), Value::memo(endtext));
            kopf.setValue(n(B::bes_nstatus), Value(qint64(art)));
            kopf.setValue(n(B::bes_nbearb), Value(person));
            kopf.setValue(n(B::bes_nust), Value(ust));
            kopf.setValue(n(B::bes_nadrid), Value(adrid));
            kopf.setValue(n(B::bes_dldate2), Value(QDate()));
            kopf.setValue(n(B::bes_lbestellt), Value(false));
            kopf.setValue(n(B::bes_lerledigt), Value(false));
            kopf.setValue(n(B::bes_lohne), Value(false));
            kopf.setValue(n(B::bes_dbdate), Value(heute));
            kopf.setValue(n(B::bes_nextid), Value(e.nummer));
            kopf.setValue(n(B::bes_ndach), Value(angebot.quelle));
            if (li > 0) {
                const QString block = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = 0", An::ans_mans, An::kTable, An::ans_nadrid,
                                                            An::ans_nstans) + liveAnd(db),
                                                {adrid})
                                          .toString();
                kopf.setValue(n(B::bes_mans), Value::memo(block));
            }
            if (mangel && li + 1 == lieferanten.size())
                kopf.setValue(n(B::bes_lmangel), Value(*mangel));
            pruefeCommit(s, kopf);
            if (ordnerId != 0)
                s.insertRow(n(Z::kTable), {{n(Z::akt_nkatid), ordnerId}, {n(Z::akt_nstatus), zieltyp}, {n(Z::akt_nzuord), besid}});

            // 11.7: the positions, in offer order, with their own copies of the links.
            int zaehler = 0;
            std::vector<std::pair<qint64, qint64>> neuePositionen;  // (source, new)
            for (const Angebotszeile& z : angebot.zeilen) {
                if (z.menge2 == Decimal())
                    continue;
                if (!qpos.locateById(z.bdtid))
                    throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Die Position %1 ist nicht mehr vorhanden.").arg(z.position));
                ++zaehler;
                const qint64 bdtid = frame::neuer_datensatz(s, QStringLiteral("neupos"), n(P::bdt_nid), false, n(P::kTable));
                feldweiseKopieren(qpos, pos, posAusser);
                for (const char* f : {P::bdt_dldate2, P::bdt_cgunr})
                    pos.setValue(n(f), Value::empty(pos.fields()[std::size_t(pos.fieldIndex(n(f)))].type));
                for (const char* f : {P::bdt_nmenge2, P::bdt_nmenge3, P::bdt_nueber, P::bdt_nmenge4})
                    pos.setValue(n(f), Value(Decimal()));
                pos.setValue(n(P::bdt_lgeprueft), Value(false));
                pos.setValue(n(P::bdt_lalternativ), Value(false));
                if (!rueckgabe) {
                    pos.setValue(n(P::bdt_clsnr), Value(QString()));
                    pos.setValue(n(P::bdt_crgnr), Value(QString()));
                }
                pos.setValue(n(P::bdt_nbesid), Value(besid));
                pos.setValue(n(P::bdt_nmenge), Value(z.menge2));
                pos.setValue(n(eltern), Value(z.bdtid));
                if (!optionen.posnummernBehalten)
                    pos.setValue(n(P::bdt_npos), Value(QString::number(zaehler).rightJustified(3, u'0')));
                neuePositionen.push_back({z.bdtid, bdtid});

                // 11.7.7 and 11.7.9: the purchase links copied, their shares fitted to the new quantity.
                const auto links = linksJePos.find(z.bdtid);
                if (links != linksJePos.end()) {
                    std::vector<Decimal> anteile;
                    for (const int r : links->second)
                        anteile.push_back(quellLinks.value(r, quellLinks.fieldIndex(n(L::aub_nmenge))).toDecimal());
                    const std::vector<Decimal> neu = purchase::anteileVerteilen(anteile, z.menge2);
                    for (std::size_t k = 0; k < links->second.size(); ++k) {
                        quellLinks.go(links->second[k]);
                        frame::neuer_datensatz(s, QStringLiteral("neulinks"), n(L::aub_nid), false, n(L::kTable));
                        feldweiseKopieren(quellLinks, neueLinks, menge({L::aub_nid}));
                        neueLinks.setValue(n(L::aub_nbesid), Value(besid));
                        neueLinks.setValue(n(L::aub_nbdtid), Value(bdtid));
                        if (k < neu.size())
                            neueLinks.setValue(n(L::aub_nmenge), Value(neu[k]));
                    }
                }
            }
            pruefeCommit(s, pos);
            pruefeCommit(s, neueLinks);
            for (const auto& [quelle, neu] : neuePositionen) {
                for (const auto& [stuid, m] : stbJePos[quelle])
                    s.insertRow(n(SB::kTable), {{n(SB::stb_nstuid), stuid}, {n(SB::stb_nmenge), m}, {n(SB::stb_nbdtid), neu}});
                // 11.7.4: the bill-of-material lines follow the first supplier's position.
                if (li == 0)
                    for (const qint64 linie : linienJePos[quelle])
                        s.updateWhere(n(S::kTable), {{n(S::stu_nbdtid), neu}}, db::sqlText(u"{} = ?", S::stu_nid), {linie});
            }
            e.belege.push_back(besid);
            e.nbestell = besid;
            e.anzahl = zaehler;
        }

        // 11.7.5 and 11.7.6: the sources' taken-over and called-off quantities from what now names them.
        mengenNachziehen(s, qpos, genommen, angebot.quelltyp == kAbruf);
        QSet<qint64> weiter;
        for (const qint64 bdt : genommen)
            if (qpos.locateById(bdt))
                for (const char* f : {P::bdt_nparent2, P::bdt_nparent3})
                    if (const qint64 w = qpos.value(n(f)).toInt(); w > 0)
                        weiter.insert(w);
        for (const qint64 w : weiter)
            bdtposPruefen(s, w, marke.komplett);

        // 11.7.8: a return spreads the claimed quantity over the source's partial deliveries.
        if (rueckgabe) {
            for (const qint64 bdt : genommen) {
                if (!qpos.locateById(bdt))
                    continue;
                Decimal rest = qpos.value(n(P::bdt_nmenge3)).toDecimal();
                db::Cursor& teile = s.openTable(n(T::kTable), QStringLiteral("teile"), db::OpenSpec::byKey(n(T::tei_nbdtid), bdt));
                teile.requery({bdt});
                if (!teile.first()) {
                    s.insertRow(n(T::kTable), {{n(T::tei_nbdtid), bdt},
                                               {n(T::tei_clsnr), qpos.value(n(P::bdt_clsnr)).toString()},
                                               {n(T::tei_nmenge), qpos.value(n(P::bdt_nmenge2)).toDecimal().toString()},
                                               {n(T::tei_nmenge3), rest.toString()},
                                               {n(T::tei_ddatum), qpos.value(n(P::bdt_dldate2)).toVariant()},
                                               {n(T::tei_crgnr), qpos.value(n(P::bdt_crgnr)).toString()},
                                               {n(T::tei_ccharge), qpos.value(n(P::bdt_ccharge)).toString()},
                                               {n(T::tei_lgeprueft), qpos.value(n(P::bdt_lgeprueft)).toBool()},
                                               {n(T::tei_nlplid), qpos.value(n(P::bdt_nlplid)).toInt()},
                                               {n(T::tei_nperid), benutzer()}});
                } else {
                    do {
                        const Decimal m = teile.value(n(T::tei_nmenge)).toDecimal();
                        const Decimal teil = m < rest ? m : rest;
                        teile.setValue(n(T::tei_nmenge3), Value(teil));
                        rest = minus(rest, teil);
                    } while (teile.next());
                    pruefeCommit(s, teile);
                }
            }
        }
        tx.commit();
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("Die Übernahme konnte nicht gespeichert werden; es wurde nichts angelegt."), std::current_exception(),
                           QStringLiteral("posueber2"));
        return std::nullopt;
    }
    return e;
}

}  // namespace mivo::purchase::takeover
