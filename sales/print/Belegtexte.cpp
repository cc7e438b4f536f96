/*
 * Fills the named values a print layout draws on: user and clerk contact, the firm's own address
 * with footer, salutation, table of contents, cost position, marks of the positions and payment
 * terms. The functions read rows through the session or take data the caller already holds, and
 * store results through `setze` in `kontext.print.values`; `zahlkopf` instead returns the header
 * that `positionsmerkmale` and `zahlungsbedingungen` work from. `benutzertexte` has to run before
 * `bearbeitertexte`, because it sets the clerk values to the user's and supplies the mail and fax
 * the clerk falls back to. Only `zahlungsbedingungen` can tell the caller to stop, by returning
 * false.
 */
#include "sales/print/Belegtexte.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "output/BelegtexteFormat.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/SqlWerte.h"
#include "schema/Fields.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace mivo::sales::print {

namespace F = mivo::fields;
namespace P = F::person;
namespace R = F::adresse;
namespace N = F::anschrift;
namespace K = F::kommunikation;
namespace Z = F::kdzusatz;
namespace B = F::bankvbg;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace X = F::adtzusatz;
namespace U = F::umsatzsteuer;

using db::Decimal;
using expr::Value;

namespace {

// Whether a position is marked to get no discount.
constexpr const char kOhneRabatt[] = "ohne_rabatt";
// The nine custom fields of an address's additions, in their order.
constexpr const char* kZusatzfelder[] = {Z::kdz_feld1, Z::kdz_feld2, Z::kdz_feld3, Z::kdz_feld4, Z::kdz_feld5,
                                         Z::kdz_feld6, Z::kdz_feld7, Z::kdz_feld8, Z::kdz_feld9};

// Completes the queries that end in "AND ". It is appended at run time because the false literal
// comes from the connected database, while the rest of such a query is built once and kept static.
QString lebend(db::Database& database) { return QStringLiteral("\"row_deleted\" = ") + database.falseLiteral(); }

QString text(const QVariant& v) { return v.toString().trimmed(); }

expr::Variables& werte(DruckKontext& k) { return k.print.values; }

// A value that is not text comes back as an empty string, so the result can serve as a fallback
// without a further check.
QString wert(const DruckKontext& k, const char* name) {
    const Value v = k.print.values.get(QString::fromLatin1(name));
    return v.isText() ? v.asText() : QString();
}

void setze(DruckKontext& k, const char* name, const Value& v) { werte(k).set(QString::fromLatin1(name), v); }

// Name, phone, mail and fax of a person as a letter shows them; the mail and fax given stay
// when the person has no address.
struct Kontakt {
    QString name, tel, mail, fax;
};

// Empty when no undeleted person has the id, which lets callers keep what they had. The phone has
// no fallback parameter, so it is empty for a person without an address.
std::optional<Kontakt> kontaktVon(db::Database& database, qint64 personId, const QString& mail, const QString& fax) {
    static const QString sql = db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND ", P::per_cvorname, P::per_cnachname,
                                           P::per_nadrid, P::kTable, P::per_nid);
    qint64 adrid = 0;
    std::optional<Kontakt> c = database.read(sql + lebend(database), {personId}, [&](QSqlQuery& q) -> std::optional<Kontakt> {
        if (!q.next())
            return std::nullopt;
        const db::Row row(q);
        adrid = row.id(P::per_nadrid);
        return Kontakt{text(row.value(P::per_cvorname)) + QLatin1Char(' ') + text(row.value(P::per_cnachname)), QString(), mail, fax};
    });
    // An address row that is found replaces phone, mail and fax together, even with empty columns.
    // The mail and fax passed in survive only when the person has no address id or the address is
    // deleted or gone.
    if (c && adrid > 0) {
        static const QString adr = db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND ", R::adr_ctel1, R::adr_cmail,
                                               R::adr_cfax, R::adr_crechtf, R::kTable, R::adr_nid);
        database.read(adr + lebend(database), {adrid}, [&](QSqlQuery& a) {
            if (!a.next())
                return;
            const db::Row row(a);
            c->tel = row.text(R::adr_ctel1);
            c->mail = row.text(R::adr_cmail);
            c->fax = row.text(R::adr_cfax);
            // A filled `adr_crechtf` goes in front of the complete name: "X" and "A B" give "X A
            // B".
            if (const QString rechtsform = text(row.value(R::adr_crechtf)); !rechtsform.isEmpty())
                c->name = rechtsform + QLatin1Char(' ') + c->name;
        });
    }
    return c;
}

// The four clerk values are written together, empty ones included, so that details of two
// different people never mix in one letter.
void setzeBearbeiter(DruckKontext& k, const Kontakt& c) {
    setze(k, "cBUserName", c.name);
    setze(k, "cBUsertel", c.tel);
    setze(k, "cBUserMail", c.mail);
    setze(k, "cBUserFax", c.fax);
}

// The firm's own address as read from the database. The defaults, id 0 and empty texts, also stand
// for "none found", so the caller can fill the print values from it in both cases.
struct EigeneAdresse {
    qint64 id = 0;
    QString tel1, tel2, tel3, fax, mail, ust, stnr, vname, name, strasse, plz, ort, adresszeile;
    bool ladresszeile = false;
};

// Own addresses count only when they are undeleted and have at least one undeleted `anschrift`
// row. The result is empty when there is none, or when several exist and none belongs to `werk`.
std::optional<EigeneAdresse> eigeneAdresseLesen(db::Database& database, qint64 werk) {
    // The braces take the column and table names first; %1 and %2 remain in the text for `arg`,
    // which puts the false literal into both deletion tests.
    const QString sql =
        db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{} FROM {} a"
                    u" WHERE a.{} = %1 AND a.\"row_deleted\" = %2 AND EXISTS (SELECT 1 FROM {} n WHERE n.{} = a.{}"
                    u" AND n.\"row_deleted\" = %2) ORDER BY a.{}",
                    R::adr_nid, R::adr_nwerid, R::adr_ctel1, R::adr_ctel2, R::adr_ctel3, R::adr_cfax, R::adr_cmail, R::adr_cust,
                    R::adr_cstnr, R::adr_cvname, R::adr_cname, R::adr_cstrasse, R::adr_cplz, R::adr_cort, R::adr_cadresszeile,
                    R::adr_ladresszeile, R::kTable, R::adr_leigen, N::kTable, N::ans_nadrid, R::adr_nid, R::adr_nid)
            .arg(database.trueLiteral(), database.falseLiteral());
    // Each address is kept with its `adr_nwerid`, which is needed only for the choice below and is
    // not part of the result.
    std::vector<std::pair<qint64, EigeneAdresse>> alle;
    database.read(sql, {}, [&](QSqlQuery& q) {
    // One `Row` serves the whole loop: it reads from the query at whatever record `next` has
    // reached.
    const db::Row row(q);
    while (q.next()) {
        EigeneAdresse e;
        e.id = row.id(R::adr_nid);
        e.tel1 = row.text(R::adr_ctel1);
        e.tel2 = row.text(R::adr_ctel2);
        e.tel3 = row.text(R::adr_ctel3);
        e.fax = row.text(R::adr_cfax);
        e.mail = row.text(R::adr_cmail);
        e.ust = row.text(R::adr_cust);
        e.stnr = row.text(R::adr_cstnr);
        e.vname = text(row.value(R::adr_cvname));
        e.name = text(row.value(R::adr_cname));
        e.strasse = text(row.value(R::adr_cstrasse));
        e.plz = text(row.value(R::adr_cplz));
        e.ort = text(row.value(R::adr_cort));
        e.adresszeile = text(row.value(R::adr_cadresszeile));
        e.ladresszeile = db::storedBool(row.value(R::adr_ladresszeile));
        alle.emplace_back(row.id(R::adr_nwerid), std::move(e));
    }
    });
    // A single own address is taken whatever its `adr_nwerid` is. With ids 3 (werk 1) and 8 (werk
    // 2), `werk` 2 leaves 8, `werk` 0 filters nothing and so gives 3, and `werk` 5 leaves nothing.
    if (alle.size() > 1 && werk > 0)
        std::erase_if(alle, [werk](const auto& e) { return e.first != werk; });
    if (alle.empty())
        return std::nullopt;
    // The query sorts by `adr_nid`, so the lowest id wins among those left.
    return alle.front().second;
}

QString postanschrift(db::Database& database, qint64 adrid) {
    // The postal block (kind 0) when there is one, else the first block of the address.
    static const QString sql = db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", N::ans_mans, N::kTable, N::ans_nadrid);
    // The id decides within each group: blocks with id 4 (kind 1), id 7 (kind 0) and id 9 (kind 0)
    // give the text of 7. Without any block the text is empty.
    return database.read(
        sql + lebend(database) + db::sqlText(u" ORDER BY CASE WHEN {} = 0 THEN 0 ELSE 1 END, {}", N::ans_nstans, N::ans_nid),
        {adrid}, [](QSqlQuery& q) { return q.next() ? q.value(0).toString() : QString(); });
}

// Takes the undeleted `kommunikation` entry of kind 6 with the lowest id. Later entries are not
// tried when that one is blank.
QString webseite(db::Database& database, qint64 adrid) {
    static const QString sql = db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = 6 AND ", K::kom_cwert, K::kTable,
                                           K::kom_nadrid, K::kom_nart);
    return database.read(sql + lebend(database) + db::sqlText(u" ORDER BY {}", K::kom_nid), {adrid},
                         [](QSqlQuery& q) { return q.next() ? text(q.value(0)) : QString(); });
}

// The result has nine entries in every case, empty ones where there is no row or no value.
// `zusatzzeile` depends on this when it pairs titles and values by index.
std::vector<QString> zusatzfelder(db::Database& database, qint64 adrid) {
    static const QString sql =
        db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? ORDER BY {}", Z::kdz_feld1, Z::kdz_feld2,
                    Z::kdz_feld3, Z::kdz_feld4, Z::kdz_feld5, Z::kdz_feld6, Z::kdz_feld7, Z::kdz_feld8, Z::kdz_feld9, Z::kTable,
                    Z::kdz_nadrid, Z::kdz_nid);
    std::vector<QString> felder(9);
    database.read(sql, {adrid}, [&](QSqlQuery& q) {
        const db::Row row(q);
        if (q.next())
            for (std::size_t i = 0; i < felder.size(); ++i)
                felder[i] = text(row.value(kZusatzfelder[i]));
    });
    return felder;
}

// The filled values, each trimmed, with a separator between two of them.
QString getrennt(const QStringList& werte) {
    QStringList gefuellt;
    for (const QString& w : werte)
        if (!w.trimmed().isEmpty())
            gefuellt << w.trimmed();
    return gefuellt.join(output::kTrenner);
}

// "Telefon: 0711 …", or nothing without a value.
QString mitTitel(const QString& titel, const QString& wert) { return wert.trimmed().isEmpty() ? QString() : titel + wert.trimmed(); }

// The custom-field line with VAT id and tax number; `mitFeld` tells whether a field had a value.
QString zusatzzeile(db::Database& database, const EigeneAdresse& e, bool& mitFeld) {
    // The titles are stored in the same table as the values, under the address id -1. Title and
    // value of a custom field therefore share the index: `titel[2]` names what `felder[2]` holds.
    const std::vector<QString> titel = zusatzfelder(database, -1);
    const std::vector<QString> felder = zusatzfelder(database, e.id);
    QStringList teile;
    for (std::size_t i = 0; i < felder.size(); ++i)
        if (!felder[i].isEmpty())
            teile << titel[i] + QStringLiteral(": ") + felder[i] + QLatin1Char(' ');
    // Set before the VAT id and tax number are added, so those two alone leave it false.
    // `eigeneAdresse` then keeps the line out of the footer but still offers it as `fusstext2`.
    mitFeld = !teile.isEmpty();
    if (!e.ust.trimmed().isEmpty())
        teile << QStringLiteral("UST-IDNr.: ") + e.ust.trimmed();
    if (!e.stnr.trimmed().isEmpty())
        teile << QStringLiteral("Steuer-Nr.: ") + e.stnr.trimmed();
    return teile.join(output::kTrenner);
}

// The bank lines; `hatBanken` tells whether the address has bank rows at all.
QString bankzeilen(db::Database& database, qint64 adrid, bool& hatBanken) {
    static const QString sql = db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND ", B::ban_cbank, B::ban_nblz,
                                           B::ban_ckonto, B::ban_ciban, B::ban_cbic, B::kTable, B::ban_nadrid);
    hatBanken = false;
    QString zeilen;
    database.read(sql + lebend(database) + db::sqlText(u" ORDER BY {}, {}", B::ban_ntyp, B::ban_nid), {adrid}, [&](QSqlQuery& q) {
    const db::Row row(q);
    while (q.next()) {
        // Set before the row is checked, so an address whose bank rows are all skipped still
        // reports true, with an empty result.
        hatBanken = true;
        const qint64 blz = row.id(B::ban_nblz);
        const QString konto = text(row.value(B::ban_ckonto));
        // A line is built only from a bank code and an account number together; a row that has
        // just an IBAN adds nothing.
        if (blz == 0 || konto.isEmpty())
            continue;
        const QString iban = text(row.value(B::ban_ciban));
        const QString bic = text(row.value(B::ban_cbic));
        // `getrennt` drops the empty parts, so a missing bank name, IBAN or BIC leaves no double
        // separator. The BIC is printed only next to an IBAN.
        zeilen += getrennt({text(row.value(B::ban_cbank)), QStringLiteral("BLZ ") + output::blzText(blz), QStringLiteral("Konto: ") + konto,
                            iban.isEmpty() ? QString() : QStringLiteral("IBAN: ") + iban,
                            iban.isEmpty() || bic.isEmpty() ? QString() : QStringLiteral("BIC: ") + bic});
        zeilen += output::kZeilenumbruch;
    }
    });
    return zeilen;
}

// The column of `name` in `rows`, -1 when absent.
int spalte(const report::Rows& rows, const char* name) { return rows.columns().indexOf(QString::fromLatin1(name)); }

// The values of `auf_nstatus` for which `positionsmerkmale` and `zahlungsbedingungen` do their
// work. For others the first leaves its values at false and empty, and the second leaves the
// context untouched.
bool istBelegart(int art) { return art == 9 || art == 10 || art == 11 || art == 13 || art == 14 || art == 51; }

// Every occurrence of `phrase`, found without regard to case, becomes `ersatz`. Only whole
// words match: "30 Tage" is not the end of "130 Tage", nor "14 Tage" the start of "14 Tagen".
void ersetzeOhneFall(QString& text, const QString& phrase, const QString& ersatz) {
    // The phrase is escaped so that its characters match literally. The Unicode option makes \w
    // cover umlauts and other non-ASCII letters, so a word ending in one still counts as a whole
    // word.
    const QRegularExpression muster(QStringLiteral("(?<![\\w])") + QRegularExpression::escape(phrase) + QStringLiteral("(?![\\w])"),
                                    QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QString ersatzText = ersatz;
    // In a regular expression replacement a backslash followed by a digit inserts a captured
    // group. Doubling each backslash makes the new text go in exactly as given.
    text.replace(muster, ersatzText.replace(QLatin1Char('\\'), QStringLiteral("\\\\")));
}

}  // namespace

// Starts from the values of the login session and replaces them when the person row of
// `nuserlogin` can be read. The result goes to the session, to the user values and to the clerk
// values, so a document without its own clerk shows the user.
void benutzertexte(db::DataSession& session, DruckKontext& kontext) {
    db::Database& database = session.database();
    frame::UserSession& login = frame::appContext().user;
    Kontakt c{login.cusername, login.cusertel, login.cusermail, login.cuserfax};
    if (auto gelesen = kontaktVon(database, kontext.nuserlogin, c.mail, c.fax))
        c = *gelesen;
    // The session's shared user values take the display values, as every later text reads them.
    login.cusername = c.name;
    // For a person without an address this empties the session's phone too, while mail and fax
    // keep their earlier session values.
    login.cusertel = c.tel;
    login.cusermail = c.mail;
    login.cuserfax = c.fax;
    setze(kontext, "cusername", c.name);
    setze(kontext, "cUsertel", c.tel);
    setze(kontext, "cUserMail", c.mail);
    setze(kontext, "cUserFax", c.fax);
    setzeBearbeiter(kontext, c);
}

// Leaves the clerk values as they are when the document names no clerk or the clerk's person row
// is deleted or gone.
void bearbeitertexte(db::DataSession& session, DruckKontext& kontext) {
    if (kontext.nbearb <= 0)
        return;
    if (auto c = kontaktVon(session.database(), kontext.nbearb, wert(kontext, "cUserMail"), wert(kontext, "cUserFax")))
        setzeBearbeiter(kontext, *c);
}

// Loads the firm's own address for `akt_nwerid` and builds sender line and footer from it. Without
// such an address the names still exist with empty values and `neigid` is 0, so a layout that uses
// them finds them.
void eigeneAdresse(db::DataSession& session, DruckKontext& kontext) {
    db::Database& database = session.database();
    // Everything is emptied first because some values are set only on certain paths: `fusstext3`,
    // for one, is written only when bank rows exist and would otherwise keep the text of an
    // earlier print.
    for (const char* name : {"cfirma_ctel1", "cfirma_ctel2", "cfirma_ctel3", "cfirma_cfax", "cfirma_cmail", "cfirma_cust",
                             "cfirma_cstnr", "cinternet", "eigene_anschrift", "eigene_firma", "adresszeile", "fusstext",
                             "fusstext2", "fusstext3"})
        setze(kontext, name, QString());
    setze(kontext, "neigid", 0);
    kontext.print.fusstext.clear();
    const std::optional<EigeneAdresse> gefunden = eigeneAdresseLesen(database, kontext.akt_nwerid);
    // With no address found the default object takes its place, so the assignments below need no
    // branch. The lookups by id are guarded by `gefunden` instead.
    const EigeneAdresse e = gefunden.value_or(EigeneAdresse{});
    setze(kontext, "neigid", e.id);
    setze(kontext, "cfirma_ctel1", e.tel1);
    setze(kontext, "cfirma_ctel2", e.tel2);
    setze(kontext, "cfirma_ctel3", e.tel3);
    setze(kontext, "cfirma_cfax", e.fax);
    setze(kontext, "cfirma_cmail", e.mail);
    setze(kontext, "cfirma_cust", e.ust);
    setze(kontext, "cfirma_cstnr", e.stnr);
    const QString internet = gefunden ? webseite(database, e.id) : QString();
    setze(kontext, "cinternet", internet);
    setze(kontext, "eigene_anschrift", gefunden ? postanschrift(database, e.id) : QString());
    const QString firma = (e.vname + QLatin1Char(' ') + e.name).trimmed();  // no leading blank without a first line
    setze(kontext, "eigene_firma", firma);
    // With `ladresszeile` set the stored line is used as it is, even when empty. Otherwise the
    // line is put together from firm, street and town; a missing street simply drops out, leaving
    // firm and town with one separator.
    const QString zeile = e.ladresszeile ? e.adresszeile : getrennt({firma, e.strasse, (e.plz + QLatin1Char(' ') + e.ort).trimmed()});
    setze(kontext, "adresszeile", zeile);

    // A separator stands only between two filled values, so an empty firm prints no stray bullets.
    QString fuss = getrennt({zeile, mitTitel(QStringLiteral("Telefon: "), e.tel1), internet.trimmed(),
                             mitTitel(QStringLiteral("Fax: "), e.fax)});
    // The lines below the first are added only for a real address, so without one the footer stays
    // completely empty, with no line break in it.
    if (gefunden) {
        fuss += output::kZeilenumbruch;
        bool mitFeld = false;
        const QString zusatz = zusatzzeile(database, e, mitFeld);
        setze(kontext, "fusstext2", zusatz);
        if (mitFeld)
            fuss += zusatz + output::kZeilenumbruch;
        bool hatBanken = false;
        const QString banken = bankzeilen(database, e.id, hatBanken);
        if (hatBanken) {
            setze(kontext, "fusstext3", banken);
            fuss += QStringLiteral("Banken: ") + banken + output::kZeilenumbruch;
        }
    }
    setze(kontext, "fusstext", fuss);
    // The footer is held twice, as the named value and as a member of the print context, and both
    // have to carry the same text.
    kontext.print.fusstext = fuss;
}

// Puts the salutation of `nadrid` into `briefanrede`, or that of `nadrid3` when it has a non-blank
// one. `gelesen`, if given, belongs to the caller and carries salutations from one call to the
// next, so a run over many documents reads each address once.
void briefanrede(db::DataSession& session, DruckKontext& kontext, std::map<qint64, QString>* gelesen) {
    db::Database& database = session.database();
    static const QString sql =
        db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = 0 AND ", N::ans_cbranrede, N::kTable, N::ans_nadrid, N::ans_nstans);
    const auto anrede = [&](qint64 adrid) {
        if (adrid <= 0)
            return QString();
        if (gelesen)
            if (auto it = gelesen->find(adrid); it != gelesen->end())
                return it->second;
        QString text = database.read(sql + lebend(database) + db::sqlText(u" ORDER BY {}", N::ans_nid), {adrid},
                                     [](QSqlQuery& q) { return q.next() ? q.value(0).toString() : QString(); });
        // An empty result is remembered as well, so an address without a salutation is not queried
        // again. A text changed in the database meanwhile is not seen while the same map is used.
        if (gelesen)
            gelesen->emplace(adrid, text);
        return text;
    };
    QString text = anrede(kontext.nadrid);
    // When both ids are the same the first result is reused, which saves a second query even
    // without a map.
    const QString kontakt = kontext.nadrid3 == kontext.nadrid ? text : anrede(kontext.nadrid3);
    if (!kontakt.trimmed().isEmpty())
        text = kontakt;
    setze(kontext, "briefanrede", text);
}

// Fills the document header through `belegkopf`, then goes through the positions once, both to
// count them and to build the table of contents. `positionen` spares the query and has to contain
// the six columns looked up below, since their indexes are used unchecked.
Positionszahl inhaltsverzeichnis(db::DataSession& session, DruckKontext& kontext, qint64 naufid, const report::Rows* gelesen,
                                 const report::Rows* positionen) {
    belegkopf(session, kontext, naufid, gelesen);
    QString inhalt;
    Positionszahl zahl;
    // Shared by both sources, so loaded rows and queried rows give the same result. Cancelled
    // positions are not counted: of three positions, one cancelled and one internal, `positionen`
    // becomes 2 and `interne` 1.
    const auto eine = [&](bool storno, bool intern, bool imInhalt, const QString& poslv, const QString& npos, const QString& produkt) {
        if (!storno) {
            ++zahl.positionen;
            if (intern)
                ++zahl.interne;
        }
        // A set `adt_linhalt` keeps the position out of the list. The test comes after the
        // counting, so the position still counts; a cancelled one without the mark is listed
        // although it was not counted.
        if (imInhalt)
            return;
        // `adt_cposlv` takes precedence over `adt_npos`. An empty `poslv`, `npos` "10" and product
        // "X" give "10", a tab, "X" and a line break.
        inhalt += (poslv.isEmpty() ? npos : poslv) + QLatin1Char('\t') + produkt + output::kZeilenumbruch;
    };
    if (positionen) {
        const report::Rows& p = *positionen;
        const int storno = spalte(p, D::adt_lstorno), intern = spalte(p, D::adt_lintpos), imInhalt = spalte(p, D::adt_linhalt),
                  poslv = spalte(p, D::adt_cposlv), npos = spalte(p, D::adt_npos), produkt = spalte(p, D::adt_cprodukt);
        for (int r = 0; r < p.count(); ++r) {
            const auto& z = p.row(r);
            eine(z[std::size_t(storno)].asBool(), z[std::size_t(intern)].asBool(), z[std::size_t(imInhalt)].asBool(),
                 Belegdaten::text(z[std::size_t(poslv)]), Belegdaten::text(z[std::size_t(npos)]),
                 Belegdaten::text(z[std::size_t(produkt)]));
        }
    } else {
        db::Database& database = session.database();
        static const QString sql = db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND ", D::adt_cposlv, D::adt_npos,
                                               D::adt_cprodukt, D::adt_linhalt, D::adt_lstorno, D::adt_lintpos, D::kTable,
                                               D::adt_naufid);
        database.read(sql + lebend(database) + db::sqlText(u" ORDER BY {}", D::adt_nid), {naufid}, [&](QSqlQuery& q) {
            const db::Row row(q);
            while (q.next())
                eine(db::storedBool(row.value(D::adt_lstorno)), db::storedBool(row.value(D::adt_lintpos)),
                     db::storedBool(row.value(D::adt_linhalt)), text(row.value(D::adt_cposlv)), text(row.value(D::adt_npos)),
                     text(row.value(D::adt_cprodukt)));
        });
    }
    setze(kontext, "inhaltsverzeichnis", inhalt);
    return zahl;
}

// Looks for the position whose undeleted `adtzusatz` row has `adz_lkostenpos` set. With several
// the lowest `adt_nid` is taken, and with none `nKostenpos` is 0, so no value of an earlier
// document remains.
void kostenposition(db::DataSession& session, DruckKontext& kontext, qint64 naufid) {
    db::Database& database = session.database();
    static const QString sql =
        db::sqlText(u"SELECT d.{} FROM {} d JOIN {} z ON z.{} = d.{} AND z.\"row_deleted\" = %1 WHERE d.{} = ? AND z.{} = %2"
                    u" AND d.\"row_deleted\" = %1 ORDER BY d.{}",
                    D::adt_nid, D::kTable, X::kTable, X::adz_nadtid, D::adt_nid, D::adt_naufid, X::adz_lkostenpos, D::adt_nid);
    const qint64 kostenpos = database.read(sql.arg(database.falseLiteral(), database.trueLiteral()), {naufid},
                                           [](QSqlQuery& q) { return q.next() ? q.value(0).toLongLong() : qint64(0); });
    setze(kontext, "nAufKostenid", naufid);
    setze(kontext, "nKostenpos", kostenpos);
}

std::optional<Zahlkopf> zahlkopf(db::DataSession& session, qint64 naufid) {
    db::Database& database = session.database();
    // The left join keeps the header when its VAT row is missing or deleted. An inner join would
    // make that case look like a document that does not exist, and `zahlungsbedingungen` would
    // then return true without a message.
    static const QString sql =
        db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, u.{}, a.{}, a.{}, a.{}, a.{}, a.{} FROM {} a LEFT JOIN {} u"
                    u" ON u.{} = a.{} AND u.\"row_deleted\" = %1 WHERE a.{} = ?",
                    A::auf_ckonr, A::auf_dldate, A::auf_dversand, A::auf_nrab2, A::auf_nstatus, A::auf_mzahltxt, U::ums_nsatz,
                    A::auf_nwert, A::auf_nsko, A::auf_nsktag, A::auf_nnetto, A::auf_deing, A::kTable, U::kTable, U::ums_nid,
                    A::auf_nust, A::auf_nid);
    return database.read(sql.arg(database.falseLiteral()), {naufid}, [](QSqlQuery& q) -> std::optional<Zahlkopf> {
        if (!q.next())
            return std::nullopt;
        const db::Row row(q);
        Zahlkopf k;
        k.ckonr = text(row.value(A::auf_ckonr));
        k.dldate = output::gespeichertesDatum(row.value(A::auf_dldate));
        k.dversand = output::gespeichertesDatum(row.value(A::auf_dversand));
        k.nrab2 = db::storedDecimal(row.value(A::auf_nrab2));
        k.nstatus = row.value(A::auf_nstatus).toInt();
        k.mzahltxt = row.text(A::auf_mzahltxt).trimmed();
        // `satz` stays empty for a missing rate, while a stored rate of 0 is a valid one.
        // `zahlungsbedingungen` relies on this difference.
        if (const QVariant satz = row.value(U::ums_nsatz); !satz.isNull())
            k.satz = db::storedDecimal(satz);
        k.nwert = db::storedDecimal(row.value(A::auf_nwert));
        k.nsko = db::storedDecimal(row.value(A::auf_nsko));
        k.nsktag = row.value(A::auf_nsktag).toInt();
        k.nnetto = row.value(A::auf_nnetto).toInt();
        k.deing = output::gespeichertesDatum(row.value(A::auf_deing));
        return k;
    });
}

// Builds the same header from rows already loaded, with no query. It has to fill the same fields
// as the reading variant, since the functions that use the header cannot tell the two apart.
std::optional<Zahlkopf> zahlkopf(const Belegdaten& d) {
    if (d.kopf.count() == 0)
        return std::nullopt;
    const auto zahl = [&](const char* name) { return int(d.feld(name).asDecimal().toInt64().value_or(0)); };
    Zahlkopf k;
    k.ckonr = Belegdaten::text(d.feld(A::auf_ckonr));
    k.dldate = Belegdaten::datum(d.feld(A::auf_dldate));
    k.dversand = Belegdaten::datum(d.feld(A::auf_dversand));
    k.nrab2 = d.feld(A::auf_nrab2).asDecimal();
    k.nstatus = zahl(A::auf_nstatus);
    k.mzahltxt = Belegdaten::text(d.feld(A::auf_mzahltxt));
    // Does what the join condition does in the query: a rate counts only when its VAT row is
    // undeleted.
    if (d.ustLebend)
        k.satz = d.ustSatz;
    k.nwert = d.feld(A::auf_nwert).asDecimal();
    k.nsko = d.feld(A::auf_nsko).asDecimal();
    k.nsktag = zahl(A::auf_nsktag);
    k.nnetto = zahl(A::auf_nnetto);
    k.deing = Belegdaten::datum(d.feld(A::auf_deing));
    return k;
}

void positionsmerkmale(db::DataSession& session, DruckKontext& kontext, qint64 naufid) {
    positionsmerkmale(session, kontext, naufid, zahlkopf(session, naufid));
}

// Finds out whether positions differ from the header in `ckonr`, `dldate` or `dversand`, so that a
// layout can print these per position. With `daten` the loaded positions are used, else they are
// queried; both go through `eine`.
void positionsmerkmale(db::DataSession& session, DruckKontext& kontext, qint64 naufid, const std::optional<Zahlkopf>& kopf,
                       const Belegdaten* daten) {
    // Set before the early return, so that the names exist for every document and hold nothing
    // from the previous one.
    setze(kontext, "lKommissionProPosition", false);
    setze(kontext, "lLieferterminProPosition", false);
    setze(kontext, "lVersandterminProPosition", false);
    setze(kontext, "cLetztePositionMitRabatt", QString());
    if (!kopf || !istBelegart(kopf->nstatus))
        return;
    const Zahlkopf& k = *kopf;
    bool kommission = false, liefertermin = false, versandtermin = false, ohneRabatt = false;
    QString letzte;
    bool mitRabatt = false;
    const auto eine = [&](const QString& npos, const QString& pkonr, const QDate& pl, const QDate& pv, bool keinRabatt) {
        // An empty value at the position is no deviation. With the header date 5 May, a position
        // without a date or with 5 May changes nothing, while one with 7 May sets the mark for the
        // whole document.
        kommission = kommission || (!pkonr.isEmpty() && pkonr != k.ckonr);
        liefertermin = liefertermin || (pl.isValid() && pl != k.dldate);
        versandtermin = versandtermin || (pv.isValid() && pv != k.dversand);
        if (keinRabatt) {
            ohneRabatt = true;
        } else {
            // Keeps the greatest `npos` by string comparison, whatever order the rows come in.
            // `mitRabatt` makes the first discounted position count even when its `npos` is empty.
            if (!mitRabatt || npos > letzte)
                letzte = npos;
            mitRabatt = true;
        }
    };
    if (daten) {
        const report::Rows& p = daten->positionen;
        const int npos = spalte(p, D::adt_npos), konr = spalte(p, D::adt_ckonr), dl = spalte(p, D::adt_dldate),
                  dv = spalte(p, D::adt_dversand);
        for (int r = 0; r < p.count(); ++r) {
            const auto& z = p.row(r);
            // `ohneRabatt` runs parallel to `positionen`: entry r belongs to row r, so the two
            // must not be sorted or filtered separately.
            eine(Belegdaten::text(z[std::size_t(npos)]), Belegdaten::text(z[std::size_t(konr)]), Belegdaten::datum(z[std::size_t(dl)]),
                 Belegdaten::datum(z[std::size_t(dv)]), daten->ohneRabatt[std::size_t(r)]);
        }
    } else {
        db::Database& database = session.database();
        // EXISTS yields one row per position however many `adtzusatz` rows it has; a join could
        // repeat positions. The alias is the name under which the flag is read back below.
        static const QString sql =
            db::sqlText(u"SELECT d.{}, d.{}, d.{}, d.{}, EXISTS (SELECT 1 FROM {} z WHERE z.{} = d.{} AND z.{} = %2"
                        u" AND z.\"row_deleted\" = %1) AS {} FROM {} d WHERE d.{} = ? AND d.\"row_deleted\" = %1 ORDER BY d.{}",
                        D::adt_npos, D::adt_ckonr, D::adt_dldate, D::adt_dversand, X::kTable, X::adz_nadtid, D::adt_nid,
                        X::adz_lkeinrabatt, kOhneRabatt, D::kTable, D::adt_naufid, D::adt_nid);
        database.read(sql.arg(database.falseLiteral(), database.trueLiteral()), {naufid}, [&](QSqlQuery& q) {
            const db::Row row(q);
            while (q.next())
                eine(text(row.value(D::adt_npos)), text(row.value(D::adt_ckonr)), output::gespeichertesDatum(row.value(D::adt_dldate)),
                     output::gespeichertesDatum(row.value(D::adt_dversand)), db::storedBool(row.value(kOhneRabatt)));
        });
    }
    setze(kontext, "lKommissionProPosition", kommission);
    setze(kontext, "lLieferterminProPosition", liefertermin);
    setze(kontext, "lVersandterminProPosition", versandtermin);
    // The position is named only when the header has a discount and at least one position is
    // exempt from it. With 10 and 20 discounted and 30 exempt the value is "20"; if 30 were
    // discounted too, it would be empty.
    setze(kontext, "cLetztePositionMitRabatt", !k.nrab2.isZero() && ohneRabatt ? letzte : QString());
}

bool zahlungsbedingungen(db::DataSession& session, DruckKontext& kontext, qint64 naufid) {
    return zahlungsbedingungen(kontext, zahlkopf(session, naufid));
}

// Calculates the amounts to pay and puts them, and for kind 13 the due dates, into the payment
// text. A missing header or another kind of document returns true and sets nothing; only a missing
// VAT rate returns false, after the message.
bool zahlungsbedingungen(DruckKontext& kontext, const std::optional<Zahlkopf>& kopf) {
    if (!kopf)
        return true;
    const Zahlkopf& q = *kopf;
    const int art = q.nstatus;
    if (!istBelegart(art))
        return true;
    QString text = q.mzahltxt;
    // Stored once before the rate is checked, so the value holds the raw text even when the
    // function ends with false. The finished text replaces it at the end.
    setze(kontext, "cZahlungsbedingungen", text);
    if (!q.satz) {
        frame::basemsgbox(QStringLiteral("Umsatzsteuer ist falsch eingegeben!"), frame::IconStop);
        return false;
    }
    const Decimal satz = *q.satz;
    setze(kontext, "numssatz", satz);
    const Decimal netto = q.nwert;
    // VAT is rounded before it is added, so that net and VAT as printed add up to the gross. For
    // example, net 100.00 at 19 percent gives VAT 19.00 and gross 119.00; a cash discount of 2
    // percent takes off 2.38 and leaves 116.62.
    const Decimal mwst = sales::rounded(sales::percentOf(netto, satz));
    const Decimal brutto = sales::plus(netto, mwst);
    const Decimal skonto = sales::rounded(sales::minus(brutto, sales::percentOf(brutto, q.nsko)));
    setze(kontext, "nzahlbetrag_netto2", netto);
    setze(kontext, "nzahlbetrag_mwst2", mwst);
    setze(kontext, "nzahlbetrag_brutto2", brutto);
    setze(kontext, "nzahlbetrag_skonto", skonto);

    // The placeholders have to match exactly, including case. Text without them passes through
    // unchanged.
    text.replace(QStringLiteral("<<SkontoBetrag>>"), output::betragEuro(skonto), Qt::CaseSensitive);
    text.replace(QStringLiteral("<<BruttoBetrag>>"), output::betragEuro(brutto), Qt::CaseSensitive);

    // Only kind 13 has its day counts turned into dates, counted from `auf_deing`. If that date is
    // invalid or a count is 0, the wording for that count stays as entered.
    if (art == 13) {
        const QDate d = q.deing;
        const int s = q.nsktag;
        const int n = q.nnetto;
        const auto datum = [&d](int tage) { return output::datumText(d.addDays(tage)); };
        if (n != 0 && d.isValid()) {
            const QString nn = QString::number(n);
            // The net phrases come before the discount phrases, which are shorter: if both periods
            // were 30 days, "30 Tage" would otherwise be replaced inside "30 Tage netto" and the
            // net phrase would no longer be found. With n = 30 and 1 March, "30 Tage netto"
            // becomes "bis zum", the date of 31 March and "netto".
            ersetzeOhneFall(text, QStringLiteral("innerhalb %1 Tagen netto").arg(nn), QStringLiteral("bis zum %1 netto").arg(datum(n)));
            ersetzeOhneFall(text, QStringLiteral("%1 %2 netto").arg(nn, n == 1 ? QStringLiteral("Tag") : QStringLiteral("Tage")),
                            QStringLiteral("bis zum %1 netto").arg(datum(n)));
            // The form with "within" goes first. Replacing "30 days net cash" first would leave
            // "within until" in the sentence.
            ersetzeOhneFall(text, QStringLiteral("within %1 days net cash").arg(nn), QStringLiteral("until %1 net cash").arg(datum(n)));
            ersetzeOhneFall(text, QStringLiteral("%1 days net cash").arg(nn), QStringLiteral("until %1 net cash").arg(datum(n)));
            ersetzeOhneFall(text, QStringLiteral("%1 jours net").arg(nn), QStringLiteral("jusqu'au %1 net").arg(datum(n)));
            ersetzeOhneFall(text, QStringLiteral("%1 Tage nach Rechnungsstellung").arg(nn), QStringLiteral("am ") + datum(n));
        }
        if (s != 0 && d.isValid()) {
            const QString ss = QString::number(s);
            ersetzeOhneFall(text, QStringLiteral("in %1 Tagen").arg(ss), QStringLiteral("bis zum ") + datum(s));
            // Has to precede the plain "Tage" phrase below, which would also match the start of
            // this one and leave "nach Rechnungsstellung" behind a date.
            ersetzeOhneFall(text, QStringLiteral("%1 Tage nach Rechnungsstellung").arg(ss), QStringLiteral("am ") + datum(s));
            ersetzeOhneFall(text, QStringLiteral("%1 %2").arg(ss, s == 1 ? QStringLiteral("Tag") : QStringLiteral("Tage")),
                            QStringLiteral("bis zum ") + datum(s));
            // As with the net phrases, the longer "within" form is replaced before the bare day
            // count it contains.
            ersetzeOhneFall(text, QStringLiteral("within %1 days").arg(ss), QStringLiteral("until ") + datum(s));
            ersetzeOhneFall(text, QStringLiteral("%1 days").arg(ss), QStringLiteral("until ") + datum(s));
            ersetzeOhneFall(text, QStringLiteral("%1 jours").arg(ss), QStringLiteral("jusqu'au ") + datum(s));
        }
    }
    setze(kontext, "cZahlungsbedingungen", text);
    // Receives the same finished text under a second name. It is set only here, so it is not
    // written when the function returns early.
    setze(kontext, "czahltext_lastschrift", text);
    return true;
}

}  // namespace mivo::sales::print
