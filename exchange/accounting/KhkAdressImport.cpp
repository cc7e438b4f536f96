/*
 * Imports addresses from a KHK export into the address tables. khkKundenImport picks the way by
 * file suffix; khkAdressImport runs the rows through AdressImport::zeileSchreiben in one
 * transaction, so a failure or a cancel imports nothing. Ziel loads the stored keys once and is
 * kept up to date with the rows written, which lets later rows find what earlier ones created. The
 * rows have to come in sheet order, because a row joins the main address of its firm written
 * before it. Filing, phone numbers, postal block and bank row follow the address row, as they need
 * its id.
 */
#include "exchange/accounting/KhkAdressImport.h"

#include "exchange/accounting/KhkTabelle.h"
#include "frame/data/HistorySwitches.h"
#include "frame/data/NumberRanges.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/errors/UserError.h"
#include "frame/text/DialNumber.h"
#include "masters/Postanschrift.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextMatch.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QVariantMap>

#include <optional>

namespace mivo::exchange::accounting {

namespace AD = mivo::fields::adresse;
namespace KZ = mivo::fields::katzuordnung;
namespace KO = mivo::fields::kommunikation;
namespace AN = mivo::fields::anschrift;
namespace BA = mivo::fields::bankvbg;
namespace SK = mivo::fields::skonto;
namespace WA = mivo::fields::waehrung;

// A static inside the function exists from the first call on, whatever the order in which other
// files initialise. While it is empty, khkKundenImport refuses DBF files.
DbfImport& importKorlix() {
    static DbfImport hook;
    return hook;
}

namespace {

const hooks::Declaration kHooks("exchange::accounting", {{"importKorlix", [] { return bool(importKorlix()); }}});

// The field names as strings, made once: every row of an import names the same fields.
const QString& n(const char* name) {
    // Keyed by the address of the name, not its text, so a name has to be a constant that lives as
    // long as the program. Each thread has its own table, so no lock is needed.
    static thread_local QHash<const char*, QString> namen;
    auto it = namen.constFind(name);
    if (it == namen.constEnd())
        it = namen.insert(name, QString::fromLatin1(name));
    return it.value();
}
// Key of an address and a kind of number: 812 and 3 give "812/3".
QString paar(qint64 a, qint64 b) { return QString::number(a) + u'/' + QString::number(b); }

// A percentage as the term's text shows it: "2", "2,5".
QString prozentText(const db::Decimal& d) {
    QString t = d.toString(2);
    // Zeros are cut only when there is a point: "2.50" becomes "2,5" and "10.00" becomes "10",
    // while a plain "100" would keep its zeros.
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t.replace(u'.', u',');
}

// The column of a title, found once; titles are the literals of the import's code, so their
// addresses are keys.
struct Spalten {
    // Keeps a reference, so the table has to outlive it. The same title at two places may have two
    // addresses; that costs one more search and gives the same column.
    explicit Spalten(const KhkTabelle& t) : t(t) {}
    const KhkTabelle& t;
    QHash<const char*, int> cache;
    int operator()(const char* titel) {
        auto it = cache.constFind(titel);
        if (it == cache.constEnd())
            it = cache.insert(titel, t.spalte(QString::fromUtf8(titel)));
        return it.value();
    }
};

// The rows of the tables an address gets, looked up once and kept while the import writes.
class Ziel {
public:
    // Reads the keys of the live addresses, currencies and payment terms. The rows come in id
    // order and the first of equal keys is kept, so the lowest id wins among duplicates. An
    // address with a number is found by its number only, one without by its match text.
    explicit Ziel(db::DataSession& s) : s_(s), db_(s.database()) {
        const QString live = QStringLiteral(" WHERE \"row_deleted\" = ") + db_.falseLiteral();
        QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {}, {} FROM {}", AD::adr_nid, AD::adr_ckdnr, AD::adr_cmatch, AD::kTable) + live +
                               db::sqlText(u" ORDER BY {}", AD::adr_nid));
        while (q.next()) {
            const QString nr = db::rightTrimmed(q.value(1).toString());
            if (!nr.isEmpty()) {
                if (!nachNummer.contains(nr))
                    nachNummer.insert(nr, q.value(0).toLongLong());
            } else {
                const QString match = db::rightTrimmed(q.value(2).toString());
                if (!ohneNummer.contains(match))
                    ohneNummer.insert(match, q.value(0).toLongLong());
            }
        }
        q = db_.exec(db::sqlText(u"SELECT {}, {}, {} FROM {}", WA::wae_nid, WA::wae_cbez, WA::wae_ckbez, WA::kTable) + live +
                     db::sqlText(u" ORDER BY {}", WA::wae_nid));
        while (q.next())
            for (int i : {1, 2}) {
                const QString k = db::rightTrimmed(q.value(i).toString());
                if (!k.isEmpty() && !waehrungen.contains(k))
                    waehrungen.insert(k, q.value(0).toLongLong());
            }
        q = db_.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {}", SK::sko_nid, SK::sko_ntag, SK::sko_nsko1, SK::sko_ntag1, SK::sko_nsko2,
                                 SK::sko_ntag2, SK::kTable) +
                     live + db::sqlText(u" ORDER BY {}", SK::sko_nid));
        while (q.next()) {
            const QString k = skontoSchluessel(q.value(1).toInt(), db::Decimal::parse(q.value(2).toString()).value_or(db::Decimal()),
                                               q.value(3).toInt(), db::Decimal::parse(q.value(4).toString()).value_or(db::Decimal()),
                                               q.value(5).toInt());
            if (!skonten.contains(k))
                skonten.insert(k, q.value(0).toLongLong());
        }
    }

    // Two decimals for each rate make equal terms equal texts: 30 days net with 2 % in 14 days is
    // "30/2.00/14/0.00/0", whether the rate came as 2 or 2.00.
    static QString skontoSchluessel(int netto, const db::Decimal& p1, int t1, const db::Decimal& p2, int t2) {
        return QStringLiteral("%1/%2/%3/%4/%5").arg(netto).arg(p1.toString(2)).arg(t1).arg(p2.toString(2)).arg(t2);
    }

    // The rows of one table for the addresses already stored, read on first use.
    void ladeNebenzeilen(qint64 ordner) {
        // A second call does nothing, also for another `ordner`, so one Ziel serves one folder.
        if (nebenGeladen_)
            return;
        nebenGeladen_ = true;
        const QString live = QStringLiteral(" AND \"row_deleted\" = ") + db_.falseLiteral();
        QSqlQuery q = db_.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", KZ::akt_nzuord, KZ::kTable, KZ::akt_nkatid) + live, {ordner});
        while (q.next())
            abgelegt.insert(q.value(0).toLongLong());
        // The conditions of this and the next two queries (kom_nartlfd 1, ans_nstans 0, ban_ntyp
        // 1) are the values the import itself writes. If they change on one side only, stored rows
        // are no longer found and get appended again.
        q = db_.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = 1", KO::kom_nid, KO::kom_nadrid, KO::kom_nart, KO::kTable, KO::kom_nartlfd) + live);
        while (q.next())
            kommunikation.insert(paar(q.value(1).toLongLong(), q.value(2).toLongLong()), q.value(0).toLongLong());
        q = db_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = 0", AN::ans_nid, AN::ans_nadrid, AN::kTable, AN::ans_nstans) + live);
        while (q.next())
            if (!anschriften.contains(q.value(1).toLongLong()))
                anschriften.insert(q.value(1).toLongLong(), q.value(0).toLongLong());
        q = db_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = 1", BA::ban_nid, BA::ban_nadrid, BA::kTable, BA::ban_ntyp) + live);
        while (q.next())
            if (!banken.contains(q.value(1).toLongLong()))
                banken.insert(q.value(1).toLongLong(), q.value(0).toLongLong());
    }

    // Updates the row of the key, or appends one; returns its id.
    qint64 schreibe(const char* table, const char* key, qint64 id, const QVariantMap& werte) {
        // Callers pass what a hash gives for their key, and that is 0 for an unknown one; hence 0
        // means append. Entering the new id in the hash is left to the caller.
        if (id == 0)
            return s_.insertRow(n(table), werte);
        s_.updateWhere(n(table), werte, db::sqlText(u"{} = ?", key), {id});
        return id;
    }

    // The hashes mirror the tables during the import. Code that writes a row also has to enter it
    // here, or the next row with the same key adds a second one.
    db::DataSession& s_;
    db::Database& db_;
    QHash<QString, qint64> nachNummer, ohneNummer, waehrungen, skonten, kommunikation;
    QHash<qint64, qint64> anschriften, banken;
    QSet<qint64> abgelegt;
    bool nebenGeladen_ = false;
};

// One row of the sheet as the import reads it before writing the address.
struct Zeile {
    int z = 0;
    QString schluessel;  // the number key, right-trimmed
    QString kurz;
    qint64 id = 0;  // the stored address the key finds; 0: a new one
    QString name1, name2, firma;
    bool kontakt = false;  // a contact of the main address of the rows before
    QVariantMap werte;     // the address's fields
};

// What a stored address gives its postal block, or what a new one gives it, and the stored
// mobile number.
struct Gelesen {
    masters::PostanschriftAdresse pa;
    std::optional<masters::HauptadressNamen> haupt;
    QString mobil;
};

// The rows of one import written in order: the targets looked up once, and the main address
// that the following rows of its firm join as contacts.
class AdressImport {
public:
    // `t` and `ordner` are kept as references and have to outlive the import. The side rows are
    // loaded here, so zeileSchreiben finds the lookups filled from the first row on.
    AdressImport(db::DataSession& session, const KhkTabelle& t, const KhkAdressOrdner& ordner)
        : session_(session), db_(session.database()), t_(t), ordner_(ordner), ziel_(session), sp_(t),
          bloecke_(masters::anredenLesen(db_), masters::Laendertabelle::ausgeliefert(),
                   masters::PostanschriftEinstellungen::ausGlobalenEinstellungen()) {
        ziel_.ladeNebenzeilen(ordner.ordner);
        for (int i = 1; i <= 6; ++i)
            bemerkungen_.push_back(t.spalte(QStringLiteral("Bemerk%1").arg(i)));
    }

    // Writes the address of row `z` with its filing, numbers, postal block and bank; counts it
    // in `r`, or names it there when it only gets its number.
    void zeileSchreiben(int z, KhkImportErgebnis& r) {
        // The steps build on each other: term and number complete `werte` before the address is
        // written, and the rows after it need the id which that write returns.
        Zeile zeile = zeileLesen(z);
        if (nurNummer(zeile, r))
            return;
        // Noted before the write, since a new address takes its postal data from the sheet and a
        // stored one from the table.
        const bool neu = zeile.id == 0;
        zeile.werte = adresswerte(zeile);
        skontoZuordnen(z, zeile.werte);
        nummerZuordnen(zeile);
        const qint64 id = ziel_.schreibe(AD::kTable, AD::adr_nid, zeile.id, zeile.werte);
        // A later row with the same number then updates this address instead of adding another. A
        // contact without a number has no such field.
        if (zeile.werte.contains(n(AD::adr_ckdnr)))
            ziel_.nachNummer.insert(db::rightTrimmed(zeile.werte.value(n(AD::adr_ckdnr)).toString()), id);
        // A contact leaves these values alone, so a third row of the firm still joins the same
        // main address.
        if (!zeile.kontakt) {
            hauptId_ = id;
            hauptFirma_ = db::rightTrimmed(zeile.firma);
            hauptNamen_ = {zeile.name1, zeile.name2, zeile.werte.value(n(AD::adr_czus1)).toString()};
        }
        // A row that only got its number has returned before this point, so it does not become the
        // main address of the rows after it.
        ersteZeile_ = false;
        ablegen(id);
        const Gelesen g = neu ? neuePostanschrift(id, zeile) : gespeichertePostanschrift(id);
        kommunikationSchreiben(id, zeile.werte, g.mobil);
        const masters::PostanschriftErgebnis block = bloecke_.bauen(g.pa, g.haupt ? &*g.haupt : nullptr);
        ziel_.anschriften.insert(id, ziel_.schreibe(AN::kTable, AN::ans_nid, ziel_.anschriften.value(id),
                                                    {{n(AN::ans_nadrid), id}, {n(AN::ans_nstans), 0}, {n(AN::ans_mans), block.anschrift},
                                                     {n(AN::ans_cbranrede), block.anrede}}));
        bankSchreiben(z, id);
        ++r.zeilen;
    }

private:
    QString feld(int z, const char* titel) { return t_.text(z, sp_(titel)); }
    // A cell without a readable number counts as 0; ganz() then cuts decimals off and does not
    // round.
    db::Decimal zahl(int z, const char* titel) { return t_.zahl(z, sp_(titel)).value_or(db::Decimal()); }
    int ganz(int z, const char* titel) { return int(zahl(z, titel).toDouble()); }

    Zeile zeileLesen(int z) {
        Zeile zeile;
        zeile.z = z;
        QString schluessel = feld(z, "Kundennummer");
        // The first of the three columns that is not blank gives the key, so a row with only a
        // supplier number can find its stored address too.
        if (schluessel.trimmed().isEmpty())
            schluessel = feld(z, "Debitoren Nr.");
        if (schluessel.trimmed().isEmpty())
            schluessel = feld(z, "Kreditoren Nr.");
        zeile.schluessel = db::rightTrimmed(schluessel);
        zeile.kurz = feld(z, "Kurzbezeichnung");
        if (!zeile.schluessel.trimmed().isEmpty())
            zeile.id = ziel_.nachNummer.value(zeile.schluessel);
        zeile.name1 = feld(z, "Name1");
        zeile.name2 = feld(z, "Name2");
        if (zeile.name1.isEmpty())
            zeile.name1 = zeile.name2;
        zeile.firma = feld(z, "Firma");
        // Rows of one firm follow each other; a row without firm is an address of its own.
        zeile.kontakt = !ersteZeile_ && !db::rightTrimmed(zeile.firma).isEmpty() && db::rightTrimmed(zeile.firma) == hauptFirma_;
        // Only a main address borrows the firm as its name; a contact without a name stays without
        // one.
        if (!zeile.kontakt && zeile.name1.isEmpty())
            zeile.name1 = zeile.firma;
        return zeile;
    }

    // An address entered before it had a number gets the number only.
    bool nurNummer(const Zeile& zeile, KhkImportErgebnis& r) {
        // Goes on only when the row has a number that no address carries yet, and a short name to
        // look for among the addresses without a number. On a match the row's other fields are not
        // written.
        if (zeile.schluessel.trimmed().isEmpty() || zeile.id != 0 || zeile.kurz.trimmed().isEmpty())
            return false;
        const qint64 ohne = ziel_.ohneNummer.value(db::rightTrimmed(zeile.kurz));
        if (ohne == 0)
            return false;
        session_.updateWhere(n(AD::kTable), {{n(AD::adr_ckdnr), zeile.schluessel}}, db::sqlText(u"{} = ?", AD::adr_nid), {ohne});
        // Moved from one index to the other, so that a second row with this number updates the
        // address in full.
        ziel_.ohneNummer.remove(db::rightTrimmed(zeile.kurz));
        ziel_.nachNummer.insert(zeile.schluessel, ohne);
        // The two texts go in with one arg() call, so a "%3" inside the short name is not taken
        // for a place to fill.
        r.uebersprungen << QStringLiteral("Zeile %1: „%2“ erhält nur die Nummer %3")
                               .arg(t_.blatt.zeilenNummer(zeile.z) + 1)
                               .arg(zeile.kurz, zeile.schluessel);
        return true;
    }

    // Only a number cell 0, 1 or 2 names a kind; a text "0" in a workbook is the domestic kind.
    int ustArt(int z) {
        const int ustSpalte = sp_("USt_Schluessel");
        const bool ustZahl = t_.csv || t_.blatt.zelle(z, ustSpalte).typeId() == QMetaType::Double;
        // Six decimals make 0 and 0.00 the same text. 0 gives 5, 2 gives 3, and anything else,
        // also a cell without a number, gives 1.
        if (const auto u = t_.zahl(z, ustSpalte); u && ustZahl) {
            const QString k = u->toString(6);
            return k == u"0.000000" ? 5 : k == u"2.000000" ? 3 : 1;
        }
        return 1;
    }

    QVariantMap adresswerte(const Zeile& zeile) {
        const int z = zeile.z;
        // Short name, else the two names, else the firm, so the address can be found by a text
        // even when the sheet has no short name.
        QString match = zeile.kurz;
        if (match.isEmpty())
            match = (zeile.name1 + u' ' + zeile.name2).trimmed();
        if (match.isEmpty())
            match = zeile.firma;
        QString bem;
        // An empty remark still adds its line end, so the six remarks keep their places.
        for (int spalte : bemerkungen_)
            bem += t_.text(z, spalte) + u'\r';
        // All these fields are written for a stored address too, so an empty cell empties the
        // stored value. A currency that is not found gives 0, and a contact points to the main
        // address written last.
        return {{n(AD::adr_cvname), zeile.name1},
                {n(AD::adr_cname), zeile.name2},
                {n(AD::adr_czus1), feld(z, "Name3")},
                {n(AD::adr_cfirma), zeile.firma},
                {n(AD::adr_cmatch), match},
                {n(AD::adr_canrede), feld(z, "Anrede")},
                {n(AD::adr_cstrasse), feld(z, "Strasse")},
                {n(AD::adr_cplz), feld(z, "PLZ")},
                {n(AD::adr_cort), feld(z, "Ort")},
                {n(AD::adr_cpostf), feld(z, "Postfach")},
                {n(AD::adr_cpplz), feld(z, "PostfPLZ")},
                {n(AD::adr_cland), feld(z, "Land")},
                {n(AD::adr_ctel1), feld(z, "Tel1")},
                {n(AD::adr_ctel2), feld(z, "Tel2")},
                {n(AD::adr_cfax), feld(z, "Fax")},
                {n(AD::adr_cmail), feld(z, "Email")},
                {n(AD::adr_cdeb), feld(z, "Debitoren Nr.")},
                {n(AD::adr_ckred), feld(z, "Kreditoren Nr.")},
                {n(AD::adr_ckdkund), feld(z, "b.Lief")},
                {n(AD::adr_cust), feld(z, "Ust-Id")},
                {n(AD::adr_numsart), ustArt(z)},
                {n(AD::adr_nwaeid), ziel_.waehrungen.value(db::rightTrimmed(feld(z, "Währung")))},
                {n(AD::adr_nnetto), ganz(z, "Zahlungskond_1_TageNetto")},
                {n(AD::adr_mbem), bem},
                {n(AD::adr_nadrid), zeile.kontakt ? hauptId_ : 0}};
    }

    // The payment term first, so that the address is written once with it.
    void skontoZuordnen(int z, QVariantMap& a) {
        // Without net days the field stays out of the map, so a stored address keeps the term it
        // has.
        const int netto = ganz(z, "Zahlungskond_1_TageNetto");
        if (netto == 0)
            return;
        const db::Decimal p1 = zahl(z, "Zahlungskond_1_Prozent1"), p2 = zahl(z, "Zahlungskond_1_Prozent2");
        const int t1 = ganz(z, "Zahlungskond_1_TageSkonto1"), t2 = ganz(z, "Zahlungskond_1_TageSkonto2");
        const QString sk = Ziel::skontoSchluessel(netto, p1, t1, p2, t2);
        // A term the table lacks is created once and entered under its key, so following rows with
        // the same conditions share it.
        qint64 skonto = ziel_.skonten.value(sk);
        if (skonto == 0) {
            const QString text = skontoText(netto, p1.toString(), t1, p2.toString(), t2);
            skonto = session_.insertRow(n(SK::kTable), {{n(SK::sko_ntag), netto},
                                                        {n(SK::sko_nsko1), p1.toString()},
                                                        {n(SK::sko_ntag1), t1},
                                                        {n(SK::sko_nsko2), p2.toString()},
                                                        {n(SK::sko_ntag2), t2},
                                                        {n(SK::sko_cbez), text},
                                                        {n(SK::sko_mbem), text}});
            ziel_.skonten.insert(sk, skonto);
        }
        a.insert(n(AD::adr_nskoid1), skonto);
    }

    // The row's number is kept; a main address without one draws the next of the folder's range.
    void nummerZuordnen(Zeile& zeile) {
        if (!zeile.schluessel.isEmpty()) {
            zeile.werte.insert(n(AD::adr_ckdnr), zeile.schluessel);
        } else if (!zeile.kontakt) {
            // Reached only by new addresses, since a stored one was found by its number; an update
            // therefore uses up no number of the range. An empty answer leaves the field out.
            frame::NeueNummer args;
            args.ckey = ordner_.schluessel;
            args.ddatum = QDate::currentDate();
            args.lentguelt = true;
            const QString nummer = frame::neue_nummer(db_, args);
            if (!nummer.isEmpty())
                zeile.werte.insert(n(AD::adr_ckdnr), nummer);
        }
    }

    void ablegen(qint64 id) {
        // Folder 0 means no filing. The set holds stored and new filings, so an address that comes
        // twice is filed once.
        if (ordner_.ordner == 0 || ziel_.abgelegt.contains(id))
            return;
        session_.insertRow(n(KZ::kTable), {{n(KZ::akt_nkatid), ordner_.ordner}, {n(KZ::akt_nzuord), id}, {n(KZ::akt_nstatus), ordner_.typ}});
        ziel_.abgelegt.insert(id);
    }

    Gelesen neuePostanschrift(qint64 id, const Zeile& zeile) const {
        // Taken from the row itself, without reading the address back. The names of the main
        // address go along only for a contact, and `mobil` stays empty.
        const QVariantMap& a = zeile.werte;
        Gelesen g;
        g.pa.nid = id;
        g.pa.nadrid = zeile.kontakt ? hauptId_ : 0;
        g.pa.canrede = a.value(n(AD::adr_canrede)).toString();
        g.pa.cvname = zeile.name1;
        g.pa.cname = zeile.name2;
        g.pa.czus1 = a.value(n(AD::adr_czus1)).toString();
        g.pa.cstrasse = a.value(n(AD::adr_cstrasse)).toString();
        g.pa.cplz = a.value(n(AD::adr_cplz)).toString();
        g.pa.cort = a.value(n(AD::adr_cort)).toString();
        g.pa.cpostf = a.value(n(AD::adr_cpostf)).toString();
        g.pa.cpplz = a.value(n(AD::adr_cpplz)).toString();
        g.pa.cland = a.value(n(AD::adr_cland)).toString();
        if (zeile.kontakt)
            g.haupt = hauptNamen_;
        return g;
    }

    // The mobile number is no column of the export: a stored one is kept and listed.
    Gelesen gespeichertePostanschrift(qint64 id) {
        Gelesen g;
        // Runs after the address was updated, so the block is built from the new values together
        // with stored ones the sheet does not carry.
        QSqlQuery q = db_.exec(masters::postanschriftSelect(db_) + db::sqlText(u" WHERE a.{} = ?", AD::adr_nid), {id});
        if (q.next())
            masters::leseAdresse(db::Row(q), g.pa, g.haupt);
        g.mobil = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", AD::adr_ctel3, AD::kTable, AD::adr_nid), {id}).toString();
        return g;
    }

    void kommunikationSchreiben(qint64 id, const QVariantMap& a, const QString& mobil) {
        // The kinds are 1 and 2 for the two phones, 3 for fax, 4 for mobile and 5 for mail. They
        // are part of the lookup key, so they have to match the stored rows.
        const struct {
            QString wert;
            int art;
        } nummern[] = {{a.value(n(AD::adr_ctel1)).toString(), 1}, {a.value(n(AD::adr_ctel2)).toString(), 2}, {mobil, 4},
                       {a.value(n(AD::adr_cfax)).toString(), 3}, {a.value(n(AD::adr_cmail)).toString(), 5}};
        for (const auto& k : nummern) {
            // A blank value is skipped, so a number stored earlier stays in this table even when
            // the sheet's cell is empty.
            if (k.wert.trimmed().isEmpty())
                continue;
            const QString kk = paar(id, k.art);
            const qint64 kid = ziel_.schreibe(KO::kTable, KO::kom_nid, ziel_.kommunikation.value(kk),
                                              {{n(KO::kom_nadrid), id},
                                               {n(KO::kom_nart), k.art},
                                               {n(KO::kom_nartlfd), 1},
                                               {n(KO::kom_cwert), k.wert},
                                               {n(KO::kom_csuch), frame::ctrim(k.wert)},
                                               {n(KO::kom_lsemail), true},
                                               {n(KO::kom_nstan), k.art == 5 ? 0 : 1}});
            ziel_.kommunikation.insert(kk, kid);
        }
    }

    void bankSchreiben(int z, qint64 id) {
        // Each address gets one bank row, also when the three cells are empty. The bank code is
        // written as a whole number, and a cell without a number gives 0.
        ziel_.banken.insert(id, ziel_.schreibe(BA::kTable, BA::ban_nid, ziel_.banken.value(id),
                                               {{n(BA::ban_nadrid), id},
                                                {n(BA::ban_ntyp), 1},
                                                {n(BA::ban_nblz), zahl(z, "BLZ").toString(0)},
                                                {n(BA::ban_cbank), feld(z, "Bankinstitut")},
                                                {n(BA::ban_ckonto), feld(z, "Konto Nr.")}}));
    }

    // Members are built in the order they are declared. `bloecke_` is made from `db_`, so `db_`
    // has to stay above it.
    db::DataSession& session_;
    db::Database& db_;
    const KhkTabelle& t_;
    const KhkAdressOrdner& ordner_;
    Ziel ziel_;
    Spalten sp_;
    const masters::Postanschriften bloecke_;
    std::vector<int> bemerkungen_;
    // The main address that the next rows may join. zeileSchreiben replaces id, firm and names
    // together, so they belong to the same address.
    qint64 hauptId_ = 0;
    QString hauptFirma_;
    masters::HauptadressNamen hauptNamen_;
    bool ersteZeile_ = true;
};

}  // namespace

QString skontoText(int netto, const QString& prozent1, int tage1, const QString& prozent2, int tage2) {
    // 30, "2", 14, "0", 0 gives "30 Tage netto, 2 % 14 Tage"; a step whose rate is 0 or unreadable
    // is left out.
    QString t = QStringLiteral("%1 Tage netto").arg(netto);
    const auto stufe = [&](const QString& p, int tage) {
        const db::Decimal d = db::Decimal::parse(p).value_or(db::Decimal());
        if (!d.isZero())
            t += QStringLiteral(", %1 % %2 Tage").arg(prozentText(d)).arg(tage);
    };
    stufe(prozent1, tage1);
    stufe(prozent2, tage2);
    return t;
}

KhkImportErgebnis khkAdressImport(db::DataSession& session, const KhkTabelle& t, const KhkAdressOrdner& ordner, const KhkFortschritt& fortschritt) {
    KhkImportErgebnis r;
    db::Database& db = session.database();
    // Opened first and so the last to end: on an early return or an exception, the scopes and the
    // batch below are gone before the transaction is left without a commit.
    db::Transaction tx(db);
    const frame::HistorySwitchScope ohneHistorie(session, frame::HistorySwitch::NoHistory);
    const db::DataSession::ServerTimeScope eineZeit(session);
    // Any failure gives the whole import up, so its rows may reach the engine many at a time.
    std::optional<db::Database::InsertBatch> reihen(std::in_place, db);
    AdressImport import(session, t, ordner);
    const std::vector<int> zeilen = t.datenZeilen();
    int fertig = 0;
    for (int z : zeilen) {
        import.zeileSchreiben(z, r);
        // Called after each row with the rows done and the total, such as 3 and 200. False
        // cancels, and the return skips the commit.
        if (fortschritt && !fortschritt(++fertig, int(zeilen.size())))
            return {false, QStringLiteral("Der Import wurde abgebrochen; es wurde nichts importiert.")};
    }
    // The batch ends first, then waiting rows are written, then the commit follows, so a failing
    // insert surfaces before `ok` is set.
    reihen.reset();
    db.flushInserts();  // written before the import reports them, also inside a caller's transaction
    tx.commit();
    r.ok = true;
    return r;
}

KhkImportErgebnis khkKundenImport(db::DataSession& session, const QString& datei, const KhkAdressOrdner& ordner, const KhkFortschritt& fortschritt) {
    const QString art = QFileInfo(datei).suffix().toUpper();
    if (art == u"DBF") {
        if (!importKorlix())
            return {false, frame::nichtVerfuegbarText("importKorlix", QStringLiteral("DBF-Import nicht verfügbar"))};
        // The hook gets neither the folder nor the progress callback. History is switched off for
        // it here, as khkAdressImport does for its own rows.
        const frame::HistorySwitchScope ohneHistorie(session, frame::HistorySwitch::NoHistory);
        return importKorlix()(session, datei);
    }
    KhkTabelleLesen gelesen = leseKhkTabelle(datei);
    if (!gelesen.tabelle)
        return {false, gelesen.fehler};
    // When the handler runs, khkAdressImport has been left without completing its commit, which is
    // what the message tells the user. The DBF path lies outside this block, so exceptions of the
    // hook reach the caller.
    try {
        return khkAdressImport(session, *gelesen.tabelle, ordner, fortschritt);
    } catch (const std::exception& e) {
        return {false, QStringLiteral("Der Import ist fehlgeschlagen; es wurde nichts importiert: %1").arg(frame::userErrorMessage(e))};
    }
}

}  // namespace mivo::exchange::accounting
