/*
 * Builds the postal block and the letter salutation of an address. The fields come either from a
 * stored row or from the session's cursor, a matching salutation is looked up, and one builder
 * function puts both texts together from fixed line slots, skipping the empty ones. That builder
 * reads no database and no settings itself, so a single address and a long list give the same
 * result for the same input. The country table is cached for the whole process and shared between
 * callers.
 */
#include "masters/Postanschrift.h"

#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/dbf/DbfTable.h"
#include "platform/dbf/ShippedData.h"
#include "schema/Fields.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMutex>
#include <QSqlQuery>

#include <algorithm>
#include <array>

namespace mivo::masters {

namespace F = mivo::fields;
namespace adr = mivo::fields::adresse;
namespace anr = mivo::fields::anrede;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Trimmed join of two parts with one blank between them.
QString join(const QString& a, const QString& b) { return (a + QLatin1Char(' ') + b).trimmed(); }

// The main address's columns beside the address's own of the same names.
constexpr const char kHauptId[] = "haupt_nid";
// These aliases are needed because the joined row holds the name columns of both addresses;
// without them a lookup by column name could not tell the two apart.
constexpr const char kHauptVorname[] = "haupt_cvname";
constexpr const char kHauptName[] = "haupt_cname";
constexpr const char kHauptZusatz[] = "haupt_czus1";

}  // namespace

PostanschriftEinstellungen PostanschriftEinstellungen::ausGlobalenEinstellungen() {
    const auto on = [](const QString& key) { return frame::getglobsetting(key, QStringLiteral("0")).trimmed() == QLatin1String("1"); };
    PostanschriftEinstellungen e;
    e.anrede = on(QStringLiteral("anrede"));
    e.leerzeile = on(QStringLiteral("leerzeile"));
    e.laenderkuerzel = on(QStringLiteral("Anschrift mit Länderkürzel"));
    return e;
}

// The cache holds one file, so a second path replaces the first. Callers share ownership of the
// table they got, which stays valid after the cache has moved on to a newer one. A failed read
// leaves the cache as it was.
std::shared_ptr<const Laendertabelle> Laendertabelle::aus(const QString& path) {
    // Read once per file and change time: the block is built for every address of a list.
    static QMutex mutex;
    static QString cachedPath;
    static QDateTime cachedTime;
    static std::shared_ptr<const Laendertabelle> cached;
    const QFileInfo info(path);
    if (!info.isFile())
        return nullptr;
    // Held during the read as well, so threads that ask at the same time wait for one read instead
    // of each doing their own.
    const QMutexLocker lock(&mutex);
    if (cached && cachedPath == path && cachedTime == info.lastModified())
        return cached;
    const std::optional<dbf::DbfTable> file = dbf::DbfTable::read(path);
    if (!file)
        return nullptr;
    auto table = std::make_shared<Laendertabelle>();
    for (int row = 0; row < file->count(); ++row) {
        if (file->deleted(row))
            continue;
        const QString code = file->value(row, F::laender::lan_lkz).toString().trimmed();
        // The first live row of a code wins; later duplicates are ignored.
        if (!code.isEmpty() && !table->names_.contains(code))
            table->names_.insert(code, file->value(row, F::laender::lan_cland).toString());
    }
    cachedPath = path;
    cachedTime = info.lastModified();
    cached = table;
    return table;
}

std::shared_ptr<const Laendertabelle> Laendertabelle::ausgeliefert() {
    return aus(dbf::shippedFile(QStringLiteral("laender.dbf")));
}

// Returns a pointer into `anreden`, so the vector must outlive its use and stay unchanged
// meanwhile. The first match wins, which is why both loaders deliver the list by id: of two
// entries with the same name, the lower id is taken. A blank canrede first looks for an entry with
// a blank name before the fallback applies.
const Anrede* anredeFuer(const std::vector<Anrede>& anreden, const QString& canrede, bool ansprechpartner) {
    const auto named = [&](const QString& name) -> const Anrede* {
        for (const Anrede& a : anreden)
            if (a.cbez.trimmed() == name)
                return &a;
        return nullptr;
    };
    if (const Anrede* a = named(canrede.trimmed()))
        return a;
    return named(ansprechpartner ? QStringLiteral("Herrn") : QStringLiteral("Firma"));
}

// Slots 0 to 3 hold the names, 4 the street or P.O. box, 5 the empty line, 6 postcode and city, 7
// the country. A firm "Muster GmbH" in "Hauptstr. 1", "50667 Köln", with leerzeile set and no
// country, gives "Muster GmbH\rHauptstr. 1\r\r50667 Köln\r".
PostanschriftErgebnis postanschriftBauen(const PostanschriftAdresse& a, const HauptadressNamen* haupt,
                                         const Anrede* anrede, const Laendertabelle* laender,
                                         const PostanschriftEinstellungen& e) {
    // A slot that is merely empty is skipped when the lines are joined, so a wanted empty line
    // needs a text of its own.
    static const QString kLeerzeile = QStringLiteral("\x01");  // marker of the empty line
    std::array<QString, 10> slot;
    PostanschriftErgebnis out;
    const QString floskel = anrede ? anrede->cfloskel : QString();
    const QString titel = join(a.cakgr.trimmed(), a.ctitel.trimmed());
    // Leaves out cakgr and the first name, which appear in the block but not in the letter
    // salutation.
    const QString person = join(a.ctitel.trimmed(), a.cname.trimmed());  // stands for "%"
    const bool ansprechpartner = a.nadrid != 0;

    if (!ansprechpartner) {
        if (e.anrede)
            slot[0] = a.canrede;
        // Without "%" the salutation is not one for a person: the three name fields keep a line
        // each and the phrase is used unchanged.
        if (!floskel.contains(QLatin1Char('%'))) {
            slot[1] = a.cvname;
            slot[2] = a.cname;
            slot[3] = a.czus1;
            out.anrede = floskel;
        } else {
            // A person's name parts share one line, so slot 2 stays empty and drops out.
            slot[1] = titel + QLatin1Char(' ') + a.cvname.trimmed() + QLatin1Char(' ') + a.cname;
            slot[3] = a.czus1;
            // With the title "Dr." and the name "Muster", "Sehr geehrter Herr %" becomes "Sehr
            // geehrter Herr Dr. Muster". The copy is needed because replace() changes the string
            // it is called on.
            out.anrede = QString(floskel).replace(QLatin1Char('%'), person);
        }
    } else {
        // A contact's block begins with the main address's names. When that address is gone, these
        // slots stay empty and the block starts with the contact.
        if (haupt) {
            slot[0] = haupt->cvname;
            slot[1] = haupt->cname;
            slot[2] = haupt->czus1;
        }
        // With a first name the salutation is left out of the line; without one it leads, as in
        // "Frau Dr. Muster". An empty title leaves two blanks in a row, which the joining loop
        // reduces to one.
        if (!a.cvname.trimmed().isEmpty())
            slot[3] = titel + QLatin1Char(' ') + a.cvname.trimmed() + QLatin1Char(' ') + a.cname;
        else
            slot[3] = a.canrede.trimmed() + QLatin1Char(' ') + titel + QLatin1Char(' ') + a.cname;
        out.anrede = QString(floskel).replace(QLatin1Char('%'), person);
    }

    QString plz;
    // A street wins even when there is a P.O. box as well. The postcode is chosen together with
    // the line, since a P.O. box has its own: no street, box "1234" and cpplz "50001" give
    // "Postfach 1234" and a city line that starts with 50001.
    if (!a.cstrasse.trimmed().isEmpty() || (a.cpostf.trimmed().isEmpty() && a.cpplz.trimmed().isEmpty())) {
        slot[4] = a.cstrasse;
        plz = a.cplz.trimmed();
    } else {
        slot[4] = QStringLiteral("Postfach ") + a.cpostf;
        plz = a.cpplz.trimmed();
    }
    slot[6] = join(plz, a.cort);
    if (e.leerzeile)
        slot[5] = kLeerzeile;

    const QString code = a.cland.trimmed();
    if (e.laenderkuerzel) {
        // Both parts must be there, so that no lone dash is printed: "A" and "1010 Wien" give "A -
        // 1010 Wien". In this mode there is no separate country line.
        if (!slot[6].trimmed().isEmpty() && !code.isEmpty())
            slot[6] = (code + QStringLiteral(" - ") + slot[6]).trimmed();
    } else if (!a.clandlang.trimmed().isEmpty()) {
        // A filled clandlang decides alone: for "Deutschland" the line is left out and the code is
        // not looked at any more.
        if (a.clandlang.trimmed().toLower() != QLatin1String("deutschland"))
            slot[7] = a.clandlang.trimmed();
    } else if (!code.isEmpty() && code != QLatin1String("D") && laender) {
        // A code that is not in the table gives an empty text, and the line drops out below.
        slot[7] = laender->land(code.toUpper());
    }

    for (const QString& s : slot) {
        // Tested before the blank check and written without the marker, so that only the line end
        // reaches the block.
        if (s == kLeerzeile) {
            out.anschrift += QLatin1Char('\r');
            continue;
        }
        if (s.trimmed().isEmpty())
            continue;
        // One pass from the left: three blanks become two.
        out.anschrift += s.trimmed().replace(QStringLiteral("  "), QStringLiteral(" ")) + QLatin1Char('\r');
    }
    // Stored as they are: an empty text, never a null one.
    if (out.anschrift.isNull())
        out.anschrift = QLatin1String("");
    if (out.anrede.isNull())
        out.anrede = QLatin1String("");
    return out;
}

std::vector<Anrede> anredenLesen(db::Database& db) {
    std::vector<Anrede> out;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE \"row_deleted\" = ? ORDER BY {}", anr::anr_nid,
                                      anr::anr_cbez, anr::anr_cfloskel, anr::kTable, anr::anr_nid),
                          {false});
    // Made before the first next(): the row reads from the query at its current position, so one
    // object serves the whole loop.
    const db::Row row(q);
    while (q.next())
        out.push_back({row.id(anr::anr_nid), row.text(anr::anr_cbez), row.text(anr::anr_cfloskel)});
    return out;
}

Postanschriften::Postanschriften(std::vector<Anrede> anreden, std::shared_ptr<const Laendertabelle> laender,
                                 PostanschriftEinstellungen einstellungen)
    : anreden_(std::move(anreden)), laender_(std::move(laender)), einstellungen_(einstellungen) {}

// Finds the salutation for each address anew, while countries and settings stay those given at
// construction. Without a country table the block is still built, just without names looked up by
// code.
PostanschriftErgebnis Postanschriften::bauen(const PostanschriftAdresse& adresse, const HauptadressNamen* haupt) const {
    const Anrede* a = anredeFuer(anreden_, adresse.canrede, adresse.nadrid != 0);
    return postanschriftBauen(adresse, haupt, a, laender_.get(), einstellungen_);
}

// The main address's deleted flag is tested in the join and not in a WHERE, so a contact whose
// main address was deleted still gives a row, with null in the haupt columns. The address's own
// flag is not tested here; that is left to the caller's WHERE. The false value is written as a
// literal, so the caller's placeholders are the only ones to bind.
QString postanschriftSelect(const db::Database& db) {
    return db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, "
                       u"m.{} AS {}, m.{} AS {}, m.{} AS {}, m.{} AS {}, a.{} FROM {} a "
                       u"LEFT JOIN {} m ON a.{} <> 0 AND m.{} = a.{} AND m.\"row_deleted\" = ",
                       adr::adr_nadrid, adr::adr_canrede, adr::adr_cakgr, adr::adr_ctitel, adr::adr_cvname, adr::adr_cname,
                       adr::adr_czus1, adr::adr_cstrasse, adr::adr_cplz, adr::adr_cort, adr::adr_cpostf, adr::adr_cpplz,
                       adr::adr_cland, adr::adr_clandlang, adr::adr_nid, kHauptId, adr::adr_cvname, kHauptVorname, adr::adr_cname,
                       kHauptName, adr::adr_czus1, kHauptZusatz, adr::adr_nid, adr::kTable, adr::kTable, adr::adr_nadrid, adr::adr_nid,
                       adr::adr_nadrid) +
           db.falseLiteral();
}

void leseAdresse(const db::Row& row, PostanschriftAdresse& a, std::optional<HauptadressNamen>& haupt) {
    a.nadrid = row.id(adr::adr_nadrid);
    a.canrede = row.text(adr::adr_canrede);
    a.cakgr = row.text(adr::adr_cakgr);
    a.ctitel = row.text(adr::adr_ctitel);
    a.cvname = row.text(adr::adr_cvname);
    a.cname = row.text(adr::adr_cname);
    a.czus1 = row.text(adr::adr_czus1);
    a.cstrasse = row.text(adr::adr_cstrasse);
    a.cplz = row.text(adr::adr_cplz);
    a.cort = row.text(adr::adr_cort);
    a.cpostf = row.text(adr::adr_cpostf);
    a.cpplz = row.text(adr::adr_cpplz);
    a.cland = row.text(adr::adr_cland);
    a.clandlang = row.text(adr::adr_clandlang);
    a.nid = row.id(adr::adr_nid);
    const QVariant hauptId = row.value(kHauptId);
    // The reset matters when one optional is reused over many rows: otherwise a main address would
    // show the names of the contact row before it.
    if (hauptId.isNull() || hauptId.toLongLong() == 0)
        haupt.reset();
    else
        haupt = HauptadressNamen{row.text(kHauptVorname), row.text(kHauptName), row.text(kHauptZusatz)};
}

namespace {

// The current row of the session's address cursor, as the session sees it.
bool ausCursor(const db::DataSession& session, PostanschriftAdresse& a) {
    const db::Cursor* c = session.cursor(n(adr::kTable));
    // No open cursor or no current row: `a` is left untouched, so the caller goes on with an empty
    // address.
    if (!c || c->eof() || c->bof())
        return false;
    const auto t = [&](const char* field) { return c->value(n(field)).toString(); };
    a.nid = c->id();
    a.nadrid = c->value(n(adr::adr_nadrid)).toInt();
    a.canrede = t(adr::adr_canrede);
    a.cakgr = t(adr::adr_cakgr);
    a.ctitel = t(adr::adr_ctitel);
    a.cvname = t(adr::adr_cvname);
    a.cname = t(adr::adr_cname);
    a.czus1 = t(adr::adr_czus1);
    a.cstrasse = t(adr::adr_cstrasse);
    a.cplz = t(adr::adr_cplz);
    a.cort = t(adr::adr_cort);
    a.cpostf = t(adr::adr_cpostf);
    a.cpplz = t(adr::adr_cpplz);
    a.cland = t(adr::adr_cland);
    a.clandlang = t(adr::adr_clandlang);
    return true;
}

// Reads the stored row, so unsaved edits to the main address do not show, unlike those to the
// address itself. A deleted main address counts as none.
std::optional<HauptadressNamen> hauptadresse(db::Database& db, qint64 id) {
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = ?", adr::adr_cvname,
                                      adr::adr_cname, adr::adr_czus1, adr::kTable, adr::adr_nid),
                          {id, false});
    const db::Row row(q);
    if (!q.next())
        return std::nullopt;
    return HauptadressNamen{row.text(adr::adr_cvname), row.text(adr::adr_cname), row.text(adr::adr_czus1)};
}

// The salutations as the session sees them, the session's cursor opened when it is not.
std::vector<Anrede> anredenDerSitzung(db::Cursor& c) {
    std::vector<Anrede> out;
    const int id = c.fieldIndex(n(anr::anr_nid));
    const int bez = c.fieldIndex(n(anr::anr_cbez));
    const int floskel = c.fieldIndex(n(anr::anr_cfloskel));
    for (int row = 0; row < c.rowCount(); ++row)
        if (c.isVisible(row))
            out.push_back({c.value(row, id).toInt(), c.value(row, bez).toString(), c.value(row, floskel).toString()});
    // The same order as anredenLesen(), so that anredeFuer() picks the same one among equal names.
    // Rows with equal ids keep the cursor's order.
    std::stable_sort(out.begin(), out.end(), [](const Anrede& x, const Anrede& y) { return x.nid < y.nid; });
    return out;
}

}  // namespace

// Both output texts are overwritten in every case; with no address found, the block comes back
// empty rather than keeping its old content.
void postanschrift(db::DataSession& session, QString& canschrift, QString& canrede, qint64 nliefadr) {
    db::Database& db = session.database();
    PostanschriftAdresse adresse;
    std::optional<HauptadressNamen> haupt;
    if (nliefadr != 0) {
        QSqlQuery q = db.exec(postanschriftSelect(db) +
                                  db::sqlText(u" WHERE a.{} = ? AND a.\"row_deleted\" = ?", adr::adr_nid),
                              {nliefadr, false});
        if (q.next())
            leseAdresse(db::Row(q), adresse, haupt);
    } else if (ausCursor(session, adresse) && adresse.nadrid != 0) {
        // Only a contact needs this second read; on the other path the join has already delivered
        // the main address.
        haupt = hauptadresse(db, adresse.nadrid);
    }

    db::Cursor& anreden = session.openTable(n(anr::kTable));
    const std::vector<Anrede> liste = anredenDerSitzung(anreden);
    // Points into `liste`, which therefore has to live until the block is built.
    const Anrede* anrede = anredeFuer(liste, adresse.canrede, adresse.nadrid != 0);
    // When no salutation is found, not even the fallback, the cursor is not moved here.
    if (anrede)
        anreden.locateById(anrede->nid);

    // Held in a local so that the raw pointer passed below stays valid even if another thread
    // replaces the cached table.
    const std::shared_ptr<const Laendertabelle> laender = Laendertabelle::ausgeliefert();
    const PostanschriftErgebnis r =
        postanschriftBauen(adresse, haupt ? &*haupt : nullptr, anrede, laender.get(),
                           PostanschriftEinstellungen::ausGlobalenEinstellungen());
    canschrift = r.anschrift;
    canrede = r.anrede;
}

}  // namespace mivo::masters
