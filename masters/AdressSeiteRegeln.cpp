/*
 * Decides what the address page shows, proposes and accepts, from plain values, database lookups
 * and cursor rows. The first functions choose layout, labels and search term from the person flag.
 * The lookups for postcodes, countries and numbers trim their input first, and the number checks
 * also consult global settings. The last two functions work on a communication cursor:
 * kommPlatzWaehlen makes a row current, and kommStandardSetzen then acts on that current row.
 */
#include "masters/AdressSeiteRegeln.h"

#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

namespace mivo::masters {

namespace F = mivo::fields;

bool personenLayout(const QString& floskel) { return floskel.contains(QLatin1Char('%')); }

// The person layout puts the first name in name1 and the last name in name2; the search term
// functions below expect their arguments in that order.
NamenBeschriftung namenBeschriftung(bool person) {
    if (person)
        return {QStringLiteral("Vorname"), QStringLiteral("Nachname"), QStringLiteral("Namenszusatz")};
    return {QStringLiteral("Name 1"), QStringLiteral("Name 2"), QStringLiteral("Name 3")};
}

// A salutation of blanks only counts as none. For employees neither the layout nor the salutation
// matters.
bool personenBlockSichtbar(bool person, const QString& anrede, bool lpersonal) {
    return lpersonal || (person && !anrede.trimmed().isEmpty());
}

QString personenBlockEtikett(bool kontakt, bool lpersonal) {
    if (lpersonal)
        return QStringLiteral("Personal");
    return kontakt ? QStringLiteral("Ansprechpartner") : QString();
}

namespace {
QString nachnameVorname(const QString& vorname, const QString& nachname) {
    return nachname.trimmed() + QStringLiteral(", ") + vorname.trimmed();
}
}  // namespace

// Without the person layout the first name line becomes the search term unchanged, blanks
// included. With it, "Eva" alone gives "Eva", and "Eva" with "Muster" gives "Muster, Eva".
std::optional<QString> suchbegriffBeiVorname(bool person, const QString& vorname, const QString& nachname) {
    if (!person)
        return vorname;
    return nachname.trimmed().isEmpty() ? vorname.trimmed() : nachnameVorname(vorname, nachname);
}

// Without the person layout the second name line has no influence on the search term. The result
// is then nullopt and not an empty string, which would be a new, empty term.
std::optional<QString> suchbegriffBeiNachname(bool person, const QString& vorname, const QString& nachname) {
    if (!person)
        return std::nullopt;
    return vorname.trimmed().isEmpty() ? nachname.trimmed() : nachnameVorname(vorname, nachname);
}

QString plzLandKuerzel(const QString& eingabe) {
    const QString code = eingabe.trimmed();
    // Only these two codes are rewritten, in either case; any other input comes back trimmed with
    // its case kept.
    if (code.compare(QLatin1String("DE"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("D");
    if (code.compare(QLatin1String("AT"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("A");
    return code;
}

std::vector<PlzTreffer> plzSuchen(db::Database& db, const QString& land, const QString& plz) {
    std::vector<PlzTreffer> out;
    const QString prefix = plz.trimmed();
    // An empty prefix would match the whole table, since SUBSTR over zero characters equals the
    // empty string.
    if (prefix.isEmpty())
        return out;
    const QString code = land.trimmed().toUpper();
    // The query narrows by postcode prefix only; the country is compared row by row below.
    // DISTINCT covers the country column too, so one place can still come back once per country
    // spelling.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT DISTINCT {}, {}, {}, {}, {} FROM {} WHERE SUBSTR({}, 1, ?) = ? "
                                      u"AND \"row_deleted\" = ? ORDER BY 1, 2",
                                      F::plz::plz, F::plz::ort, F::plz::vorwahl, F::plz::bland, F::plz::land,
                                      F::plz::kTable, F::plz::plz),
                          {int(prefix.size()), prefix, false});
    QSet<QString> seen;
    const db::Row row(q);
    while (q.next()) {
        const QString rowLand = row.text(F::plz::land).trimmed().toUpper();
        // Comparing over the shorter length lets "D" match "DE" and "A" match "AT". A row without
        // a country has length 0 and therefore matches too.
        const qsizetype n = std::min(rowLand.size(), code.size());
        if (rowLand.left(n) != code.left(n))
            continue;
        PlzTreffer t{row.text(F::plz::plz).trimmed(), row.text(F::plz::ort).trimmed(), row.text(F::plz::vorwahl).trimmed(),
                     row.text(F::plz::bland).trimmed()};
        // The separator keeps field borders distinct: without it "12" followed by "3" and "1"
        // followed by "23" would give the same key. The country is left out on purpose of the key,
        // as the hit does not carry it.
        const QString key = t.plz + QChar(1) + t.ort + QChar(1) + t.vorwahl + QChar(1) + t.bland;
        if (seen.contains(key))
            continue;
        seen.insert(key);
        out.push_back(std::move(t));
    }
    return out;
}

namespace {
// Shared lookup by code or name, ignoring case and outer blanks. The field goes into the SQL text
// itself, so it must be a column constant as in both callers; only the value is bound. Among
// several matches the lowest iso_nid wins.
std::optional<IsoLand> landSuchen(db::Database& db, const char* field, const QString& wert) {
    const QString gesucht = wert.trimmed().toUpper();
    if (gesucht.isEmpty())
        return std::nullopt;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE UPPER(TRIM({})) = ? AND \"row_deleted\" = ? ORDER BY {}",
                                      F::isoland::iso_ckz, F::isoland::iso_cland, F::isoland::kTable, field,
                                      F::isoland::iso_nid),
                          {gesucht, false});
    const db::Row row(q);
    if (!q.next())
        return std::nullopt;
    return IsoLand{row.text(F::isoland::iso_ckz).trimmed(), row.text(F::isoland::iso_cland).trimmed()};
}
}  // namespace

std::optional<IsoLand> landNachKuerzel(db::Database& db, const QString& kuerzel) {
    return landSuchen(db, F::isoland::iso_ckz, kuerzel);
}

std::optional<IsoLand> landNachName(db::Database& db, const QString& name) {
    return landSuchen(db, F::isoland::iso_cland, name);
}

// The kind picks the column to search. Contacts are left out by adr_nadrid = 0, and eigeneId is
// excluded so that an address does not collide with its own stored number.
bool nummerVergeben(db::Database& db, Nummernart art, const QString& nummer, qint64 eigeneId) {
    const char* field = art == Nummernart::Kunde     ? F::adresse::adr_ckdnr
                        : art == Nummernart::Debitor ? F::adresse::adr_cdeb
                                                     : F::adresse::adr_ckred;
    const QVariant n = db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE TRIM({}) = ? AND {} = 0 AND {} <> ? "
                                             u"AND \"row_deleted\" = ?",
                                             F::adresse::kTable, field, F::adresse::adr_nadrid, F::adresse::adr_nid),
                                 {nummer.trimmed(), eigeneId, false});
    return n.toLongLong() > 0;
}

bool nummerAnnehmbar(db::Database& db, Nummernart art, const QString& nummer, qint64 eigeneId) {
    // Must come first: a blank number would otherwise be compared with the blank numbers of other
    // addresses and be reported as taken.
    if (nummer.trimmed().isEmpty())
        return true;
    // Each setting lifts the test for its own kind only; customer numbers have no such setting and
    // go on to the database check.
    if (art == Nummernart::Debitor && frame::getglobsetting(QStringLiteral("doppelteDebNrOk")).trimmed() == QLatin1String("1"))
        return true;
    if (art == Nummernart::Kreditor && frame::getglobsetting(QStringLiteral("doppeltekreNrOk")).trimmed() == QLatin1String("1"))
        return true;
    return !nummerVergeben(db, art, nummer, eigeneId);
}

KundennummerZiel kundennummerZiel(db::Database& db, qint64 nkat) {
    if (frame::getglobsetting(QStringLiteral("kundedeb")).trimmed() != QLatin1String("1"))
        return KundennummerZiel::Keins;
    // Without a folder, or when the id is not a live folder with kat_ntyp 1, the result falls
    // through to Debitor.
    if (nkat > 0) {
        const QVariant art = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = 1 AND \"row_deleted\" = ?",
                                                   F::kategorien::kat_nart, F::kategorien::kTable, F::kategorien::kat_nid,
                                                   F::kategorien::kat_ntyp),
                                       {nkat, false});
        if (art.isValid() && art.toInt() == 2)
            return KundennummerZiel::Kreditor;
    }
    return KundennummerZiel::Debitor;
}

QString webAdresse(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return t;
    // The "//" is part of the pattern, so a host followed by a colon and a port is not taken for a
    // scheme. Empty input has already returned above and gets no prefix.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    return scheme.match(t).hasMatch() ? t : QStringLiteral("http://") + t;
}

bool nurZiffern(const QString& text) {
    // An empty text passes because the loop finds nothing to reject. " 12345 " passes after
    // trimming, "12 345" fails on the inner blank, and digits of other scripts fail the range
    // test.
    for (const QChar c : text.trimmed())
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

void kommPlatzWaehlen(db::Cursor& komm, int art, int platz) {
    const QString lfd = QString::fromUtf8(F::kommunikation::kom_nartlfd);
    if (komm.locate([&](const db::Cursor& c) { return c.value(lfd).toInt() == platz; }))
        return;
    // A new place belongs to the same address as the kind's other places.
    const QString nadrid = QString::fromUtf8(F::kommunikation::kom_nadrid);
    // Read before the append, because afterwards row 0 of an empty cursor would be the new row
    // itself. A kind without rows gives no address to copy, so 0 is used.
    const db::Value adresse = komm.rowCount() > 0 ? komm.value(0, komm.fieldIndex(nadrid)) : db::Value(qint64(0));
    komm.appendWithDefaults();
    komm.setValue(nadrid, adresse);
    komm.setValue(QString::fromUtf8(F::kommunikation::kom_nart), db::Value(art));
    komm.setValue(lfd, db::Value(platz));
    // Kind 5 is KommArt::EMail.
    if (art == 5)
        komm.setValue(QString::fromUtf8(F::kommunikation::kom_lsemail), db::Value(true));
}

void kommStandardSetzen(db::Cursor& komm, bool standard) {
    const int stan = komm.fieldIndex(QString::fromUtf8(F::kommunikation::kom_nstan));
    const int current = komm.position();
    // Without a current row there is no place to mark, and the other rows stay untouched.
    if (current < 0)
        return;
    // Rows are addressed by index, so the loop does not need to move the cursor. Other rows are
    // written only when visible and still marked, which spares needless changes.
    for (int row = 0; row < komm.rowCount(); ++row) {
        if (row == current)
            komm.setValue(row, stan, db::Value(standard ? 1 : 0));
        else if (komm.isVisible(row) && komm.value(row, stan).toInt() != 0)
            komm.setValue(row, stan, db::Value(0));
    }
}

}  // namespace mivo::masters
