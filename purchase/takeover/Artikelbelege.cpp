/*
 * Lists the purchase documents that hold an article and makes a new document with one position for
 * it. The listing is a plain read. Making a document settles the article, the folder, the right on
 * it and the price first, with messages to the user, and only then opens a transaction in which
 * the number, the header, the folder assignment and the position are written. The position's
 * dimensions have to be in its row before the quantity calculation reads them, and price and
 * weight are set from the result. The chosen folder's key also goes into the application's
 * navigation context.
 */
#include "purchase/takeover/Artikelbelege.h"

#include "articles/Abmessungen.h"
#include "articles/MengeBerechnen.h"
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
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::purchase::takeover {

namespace B = mivo::fields::bestell;
namespace P = mivo::fields::bestelldetails;
namespace A = mivo::fields::adresse;
namespace Art = mivo::fields::artikel;
namespace AL = mivo::fields::artlief;
namespace K = mivo::fields::kategorien;
namespace Z = mivo::fields::katzuordnung;
using db::Decimal;
using db::Value;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// The stored empty date (0001-01-01) is no date.
QDate datum(const QVariant& v) {
    // A null or unreadable value converts to an invalid QDate, so callers need a single isValid()
    // test for "no date". The whole year 1 counts as empty, not just its first day.
    const QDate d = v.toDate();
    return d.isValid() && d.year() > 1 ? d : QDate();
}

// A product that cannot be formed becomes 0, so a price calculation ends in a price of 0 here and
// does not stop the document.
Decimal mal(const Decimal& a, const Decimal& b) { return Decimal::mul(a, b).value_or(Decimal()); }
// A divisor of 0 returns the dividend unchanged: durch(25, 0) is 25, while durch(25, 100) is 0.25.
// Only a division that yields no value gives 0.
Decimal durch(const Decimal& a, const Decimal& b) { return b == Decimal() ? a : Decimal::div(a, b).value_or(Decimal()); }

// The id stays 0 when no live folder row has the key; the document is then written without a
// folder assignment.
struct Ordner {
    QString schluessel;
    qint64 id = 0;
};

// The folder of the business unit whose text is the navigator's current folder, when exactly
// one; else the picker's.
std::optional<Ordner> ordnerWaehlen(db::Database& db, int typ, const ArtikelbelegDialoge& dialoge) {
    const frame::NavContext& nav = frame::appContext().nav;
    if (nav.akt_nwerid != 0) {
        // The navigator holds the folder's text, not its key, so the search runs over type,
        // business unit and text. The text is right-trimmed before it is compared.
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} = ? AND {} = ? AND \"row_deleted\" = %1", K::kat_ckey,
                                          K::kat_nid, K::kTable, K::kat_ntyp, K::kat_nwerid, K::kat_ctext)
                                  .arg(db.falseLiteral()),
                              {typ, nav.akt_nwerid, db::rightTrimmed(nav.akt_ckategorie)});
        std::vector<Ordner> treffer;
        while (q.next())
            treffer.push_back({q.value(0).toString().trimmed(), q.value(1).toLongLong()});
        // Folder texts need not be unique. With two folders of the same text the choice would be
        // arbitrary, so two hits are treated like none and the picker decides.
        if (treffer.size() == 1)
            return treffer.front();
    }
    // An unset picker counts as "nothing chosen", which the caller reports and refuses.
    const std::optional<QString> key = dialoge.ordner ? dialoge.ordner(typ) : std::nullopt;
    if (!key || key->trimmed().isEmpty())
        return std::nullopt;
    const qint64 id = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", K::kat_nid, K::kTable, K::kat_ckey)
                                    .arg(db.falseLiteral()),
                                {*key})
                          .toLongLong();
    return Ordner{key->trimmed(), id};
}

}  // namespace

// Every kind other than 1 gets the order caption, so 10 and 11 do as well.
QString artikelbelegTitel(int art) { return art == 1 ? QStringLiteral("Preisanfrage") : QStringLiteral("Bestellung"); }

std::vector<Artikelbeleg> artikelbelege(db::Database& db, qint64 artid, int art) {
    const QString live = db.falseLiteral();
    // EXISTS keeps a document with three positions of the article as one row, where a join on the
    // positions would return it three times. The LEFT JOIN keeps documents whose address is not
    // found; their supplier name is empty.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT b.{}, b.{}, a.{}, b.{}, b.{}, b.{}, b.{} FROM {} b LEFT JOIN {} a ON a.{} = b.{} "
                                      u"WHERE b.{} = ? AND b.\"row_deleted\" = %1 AND EXISTS (SELECT 1 FROM {} p WHERE p.{} = b.{} "
                                      u"AND p.{} = ? AND p.\"row_deleted\" = %1) ORDER BY b.{}, b.{}",
                                      B::bes_nid, B::bes_nextid, A::adr_cmatch, B::bes_dbdate, B::bes_dldate, B::bes_lbestellt,
                                      B::bes_lerledigt, B::kTable, A::kTable, A::adr_nid, B::bes_nadrid, B::bes_nstatus, P::kTable,
                                      P::bdt_nbesid, B::bes_nid, P::bdt_nartid, B::bes_nextid, B::bes_nid)
                              .arg(live),
                          {art, artid});
    std::vector<Artikelbeleg> liste;
    while (q.next()) {
        Artikelbeleg b;
        b.besid = q.value(0).toLongLong();
        b.nummer = db::rightTrimmed(q.value(1).toString());
        b.lieferant = db::rightTrimmed(q.value(2).toString());
        b.datum = datum(q.value(3));
        b.lieferdatum = datum(q.value(4));
        b.gesendet = db::storedBool(q.value(5));
        b.erledigt = db::storedBool(q.value(6));
        liste.push_back(b);
    }
    return liste;
}

std::optional<qint64> artikelbelegAnlegen(db::Database& db, qint64 artid, int art, qint64 adrid, const ArtikelbelegDialoge& dialoge) {
    // The sign of the id is dropped, so -42 and 42 mean the same article in every query below and
    // in the stored position.
    artid = artid < 0 ? -artid : artid;
    const int typ = typVonStatus(art);
    db::DataSession lesen(db);
    // This session must live until the end of the function: the article cursor is still read
    // inside the transaction, when the position is filled through the other session.
    db::Cursor& artikel = lesen.openTable(n(Art::kTable), QStringLiteral("artikel"), db::OpenSpec::byKey(n(Art::art_nid), artid));
    if (!artikel.first()) {
        frame::basemsgbox(QStringLiteral("Der Artikel ist nicht mehr vorhanden."), frame::IconStop);
        return std::nullopt;
    }
    const std::optional<Ordner> ordner = ordnerWaehlen(db, typ, dialoge);
    if (!ordner) {
        frame::basemsgbox(QStringLiteral("Sie haben keine Kategorie gewählt"), frame::IconStop);
        return std::nullopt;
    }
    // Set before the right is checked, so the context holds the chosen key even when the check
    // then refuses.
    frame::appContext().nav.akt_ckey = ordner->schluessel;
    if (!(dialoge.recht ? dialoge.recht(ordner->schluessel, 1) : frame::berechtigung(ordner->schluessel, 1))) {
        frame::basemsgbox(QStringLiteral("Sie haben für diesen Vorgang keine Berechtigung"), frame::IconStop, QStringLiteral("Keine Berechtigung"));
        return std::nullopt;
    }

    // The price: the supplier's row, else 0 or the article's purchase price.
    Decimal vpe(1);
    QString artnr = artikel.value(n(Art::art_nnr)).toString();
    Decimal preis;
    const QString live = db.falseLiteral();
    // The row flagged `arl_lkz` gives only a default for the price unit. The chosen supplier's own
    // row, read next, replaces it and also brings price and article number.
    QSqlQuery haupt = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = %2 AND \"row_deleted\" = %1", AL::arl_nvpe, AL::kTable,
                                          AL::arl_nartid, AL::arl_lkz)
                                  .arg(live, db.trueLiteral()),
                              {artid});
    if (haupt.next())
        vpe = db::storedDecimal(haupt.value(0));
    QSqlQuery eigen = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = %1", AL::arl_nvpe,
                                          AL::arl_npreis, AL::arl_cartnr, AL::kTable, AL::arl_nartid, AL::arl_nadrid)
                                  .arg(live),
                              {artid, adrid});
    // Without a supplier id the second query's result is not looked at, so a price row stored
    // under address 0 cannot count as the supplier's.
    const bool mitZeile = adrid > 0 && eigen.next();
    if (mitZeile)
        vpe = db::storedDecimal(eigen.value(0));
    // The price unit is stored in the position and divides the price further down, so 0 is turned
    // into 1.
    if (vpe == Decimal())
        vpe = Decimal(1);
    if (mitZeile) {
        // The price is held per price unit from here on: 0.25 each with a price unit of 100 gives
        // 25.
        preis = mal(db::storedDecimal(eigen.value(1)), vpe);
        // The supplier's number replaces the article's own number even when it is empty.
        artnr = eigen.value(2).toString();
    } else if (frame::getglobsetting(QStringLiteral("standardpreis"), QStringLiteral("0")).trimmed() == QLatin1String("1")) {
        // Reached only without a supplier row; under any other setting the price stays 0.
        preis = mal(artikel.value(n(Art::art_nek)).toDecimal(), vpe);
    }

    try {
        // Number, header, folder assignment and position belong together. Each way out before the
        // commit, the missing number included, leaves the transaction uncommitted, so no header
        // can remain without its position.
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        db::DataSession s(db);
        frame::NeueNummer args;
        args.ckey = ordner->schluessel;
        args.ddatum = QDate::currentDate();
        args.lentguelt = true;
        const QString nummer = frame::neue_nummer(db, args);
        if (nummer.isEmpty()) {
            frame::basemsgbox(QStringLiteral("Der Nummernkreis des gewählten Ordners liefert keine Nummer; es wurde kein Beleg angelegt."),
                              frame::IconStop);
            return std::nullopt;
        }
        // The header goes in first because its new id is the key that both the folder assignment
        // and the position refer to.
        const qint64 besid = s.insertRow(n(B::kTable), {{n(B::bes_nstatus), art},
                                                        {n(B::bes_nadrid), adrid},
                                                        {n(B::bes_nbearb), frame::appContext().user.nuserlogin},
                                                        {n(B::bes_dbdate), QDate::currentDate()},
                                                        {n(B::bes_nextid), nummer}});
        if (ordner->id != 0)
            s.insertRow(n(Z::kTable), {{n(Z::akt_nkatid), ordner->id}, {n(Z::akt_nstatus), typ}, {n(Z::akt_nzuord), besid}});
        db::Cursor& pos = s.openTable(n(P::kTable), n(P::kTable), db::OpenSpec::none());
        frame::neuer_datensatz(s, n(P::kTable), n(P::bdt_nid));
        pos.setValue(n(P::bdt_nbesid), Value(besid));
        pos.setValue(n(P::bdt_npos), Value(QStringLiteral("001")));
        pos.setValue(n(P::bdt_mpos), Value::memo(artikel.value(n(Art::art_cname)).toString().trimmed()));
        pos.setValue(n(P::bdt_nartid), Value(artid));
        // A position raised for an article serves no sales position.
        pos.setValue(n(P::bdt_nadtid), Value(qint64(0)));
        pos.setValue(n(P::bdt_nmenge), Value(Decimal(1)));
        // Dimensions and unit ids are copied under the position's own field names. The calculation
        // below takes them from the position, not from the article, so a pair left out here would
        // be missing there too.
        for (const auto& [von, nach] : {std::pair{Art::art_nbreit, P::bdt_nbreit}, std::pair{Art::art_nhoch, P::bdt_nhoch},
                                        std::pair{Art::art_ntief, P::bdt_ntief}, std::pair{Art::art_ndick, P::bdt_ndick},
                                        std::pair{Art::art_ndu, P::bdt_ndu}, std::pair{Art::art_ndu2, P::bdt_ndu2},
                                        std::pair{Art::art_neinid, P::bdt_neinid}, std::pair{Art::art_neinid2, P::bdt_neinid2}})
            pos.setValue(n(nach), artikel.value(n(von)));
        pos.setValue(n(P::bdt_npreis2), Value(preis));
        pos.setValue(n(P::bdt_nvpe), Value(vpe));
        pos.setValue(n(P::bdt_cartnr), Value(artnr.trimmed()));
        // Gets the session and not the cursor. It runs before the dimensions are read back, so
        // what it changes in the position enters the quantity.
        articles::abmessungen(s, QString(), QString(), true);

        articles::Kalkulation kalkulation(s);
        articles::MengeEingabe e;
        e.nartid = artid;
        e.nbreit = pos.value(n(P::bdt_nbreit)).toDecimal();
        e.nhoch = pos.value(n(P::bdt_nhoch)).toDecimal();
        e.ntief = pos.value(n(P::bdt_ntief)).toDecimal();
        e.ndick = pos.value(n(P::bdt_ndick)).toDecimal();
        e.ndu = pos.value(n(P::bdt_ndu)).toDecimal();
        e.ndu2 = pos.value(n(P::bdt_ndu2)).toDecimal();
        e.nform = artikel.value(n(Art::art_nform)).toInt();
        e.ngew = artikel.value(n(Art::art_ngew)).toDecimal();
        e.neinid = pos.value(n(P::bdt_neinid)).toInt();
        e.neinid2 = pos.value(n(P::bdt_neinid2)).toInt();
        e.larteinheit = true;
        const articles::MengeErgebnis m = kalkulation.menge_berechnen(e);
        // Turns the price per price unit into the price for the calculated quantity, kept to four
        // decimals. With a price of 25, a price unit of 100 and a calculated quantity of 2 the
        // result is 25 * 2 / 100 = 0.5.
        pos.setValue(n(P::bdt_npreis), Value::numeric(durch(mal(preis, m.nmenge), vpe), 4));
        pos.setValue(n(P::bdt_ngew), Value(m.ngew));
        // A failed commit comes back as a result, not as an exception. Throwing here leads it to
        // the same message as any other failure and skips the transaction's commit.
        if (const db::CommitResult r = s.commit(pos); !r.ok)
            throw db::DbError(db::DbErrorKind::Other, r.error);
        tx.commit();
        return besid;
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("Der Beleg konnte nicht gespeichert werden; es wurde nichts angelegt."), std::current_exception(),
                           QStringLiteral("bestell2"));
        return std::nullopt;
    }
}

}  // namespace mivo::purchase::takeover
