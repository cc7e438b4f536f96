/*
 * Opens an address for editing: it loads or appends the address with its side rows into named
 * cursors of the session and derives the form state from them. adresseOeffnen wraps oeffnen, whose
 * steps build on each other: first the address row and its id, then postal block, firm line and
 * salutation, then the employee check that settles stand.ntyp, and after it the captions, pages
 * and filings that depend on that type. Missing side rows are appended to the buffers and wait
 * there for the save; the shared caption rows are committed on the spot. An exception ends in one
 * message and the result false.
 */
#include "masters/AdresseOeffnen.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "masters/AdressSatz.h"
#include "masters/Freifelder.h"
#include "masters/LetzterUmsatz.h"
#include "masters/VcardUebernahme.h"
#include "masters/VorlaeufigeNummer.h"
#include "masters/Zahlungsziel.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/expr/Functions.h"
#include "schema/Fields.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace mivo::masters {

namespace F = mivo::fields;
namespace AD = mivo::fields::adresse;
namespace KO = mivo::fields::kommunikation;
namespace KZ = mivo::fields::kdzusatz;
namespace AN = mivo::fields::anschrift;
namespace AK = mivo::fields::katzuordnung;
namespace KA = mivo::fields::kategorien;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

// The condition comes without a leading AND, so a query has to place it in its own WHERE clause,
// here through an arg() marker.
QString live(db::Database& db) { return QStringLiteral("\"row_deleted\" = ") + db.falseLiteral(); }

QString text(const db::Cursor& c, const char* feld) { return c.value(n(feld)).toString().trimmed(); }

// Writes to the cursor's current row without comparing first, so the row that was just appended or
// located must still be current.
void setze(db::Cursor& c, const char* feld, const db::Value& v) { c.setValue(n(feld), v); }

// Fields and values pair up by position: {akt_nzuord, akt_nstatus} with {nadrid, ntyp} selects the
// filings of one address and one type.
db::OpenSpec nachFeldern(QStringList felder, QVariantList werte) {
    db::OpenSpec spec;
    spec.keyFields = std::move(felder);
    spec.params = std::move(werte);
    return spec;
}

// Rows of a buffered cursor that are not marked deleted.
std::vector<int> lebendeZeilen(const db::Cursor& c) {
    // The result holds row positions in buffer order, not ids; they fit only as long as the
    // cursor's rows are not rearranged.
    std::vector<int> rows;
    for (int r = 0; r < c.rowCount(); ++r)
        if (!c.rowAt(r).deleted)
            rows.push_back(r);
    return rows;
}

// One stored address, as far as the opening reads other addresses.
struct Fremdadresse {
    // Stays false for an id of 0 or below and for an address that is not stored or marked deleted;
    // the texts are then empty.
    bool gefunden = false;
    QString vname, name, ckdnr;
    QVariantMap postfelder;  // the fields a new contact copies
    QString tel1, tel2, fax;
};

// One list serves both the SELECT and the reading back in leseAdresse, and
// ansprechpartnerVorbelegen copies whatever it finds there. A field added here therefore reaches
// new contacts without another change.
const std::vector<const char*>& postfeldNamen() {
    static const std::vector<const char*> felder = {AD::adr_cstrasse, AD::adr_cort,  AD::adr_cplz,  AD::adr_cland,
                                                    AD::adr_clandlang, AD::adr_cbland, AD::adr_cpplz, AD::adr_cpostf};
    return felder;
}

// An id of 0 or below means "no such link" and returns the empty record without a query, so
// callers can pass an unset parent or head office.
Fremdadresse leseAdresse(db::Database& db, qint64 id) {
    Fremdadresse a;
    if (id <= 0)
        return a;
    QStringList spalten;
    for (const char* f : {AD::adr_cvname, AD::adr_cname, AD::adr_ckdnr, AD::adr_ctel1, AD::adr_ctel2, AD::adr_cfax})
        spalten << db::Database::quote(n(f));
    for (const char* f : postfeldNamen())
        spalten << db::Database::quote(n(f));
    // Two fillings follow each other: sqlText puts names into the {} places, then arg() puts the
    // column list into %1 and the deletion test into %2. The id itself is bound to the question
    // mark.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT %1 FROM {} WHERE {} = ? AND %2", AD::kTable, AD::adr_nid)
                              .arg(spalten.join(QStringLiteral(", ")), live(db)),
                          {id});
    const db::Row row(q);
    if (!q.next())
        return a;
    a.gefunden = true;
    a.vname = row.text(AD::adr_cvname);
    a.name = row.text(AD::adr_cname);
    // The number and the phone fields are trimmed because they are tested or copied as values;
    // names and postal fields stay as stored.
    a.ckdnr = row.text(AD::adr_ckdnr).trimmed();
    a.tel1 = row.text(AD::adr_ctel1).trimmed();
    a.tel2 = row.text(AD::adr_ctel2).trimmed();
    a.fax = row.text(AD::adr_cfax).trimmed();
    for (const char* f : postfeldNamen())
        a.postfelder.insert(n(f), row.text(f));
    return a;
}

// Appends one communication row of the address to the cursor.
void kommZeile(db::DataSession& session, db::Cursor& komm, qint64 adrId, int art, const QString& wert, bool semail) {
    // The new row becomes the current one, which the setze calls below rely on.
    frame::neuer_datensatz(session, komm.alias(), n(KO::kom_nid));
    setze(komm, KO::kom_nadrid, db::Value(adrId));
    setze(komm, KO::kom_nart, db::Value(art));
    // Callers append one row per kind, so that row is both place 1 and the standard row of its
    // kind.
    setze(komm, KO::kom_nartlfd, db::Value(1));
    setze(komm, KO::kom_nstan, db::Value(1));
    setze(komm, KO::kom_cwert, db::Value(wert));
    setze(komm, KO::kom_lsemail, db::Value(semail));
    setze(komm, KO::kom_csuch, db::Value(telefonSuchform(wert)));
}

// The copy field standing for kinds 1 to 3 when no row of the kind exists.
QString kopiefeld(const Fremdadresse& a, int art) {
    // Fremdadresse carries three copies, so kinds 4 to 6 give an empty text and their rows start
    // blank.
    switch (art) {
    case 1: return a.tel1;
    case 2: return a.tel2;
    case 3: return a.fax;
    default: return {};
    }
}

// A new contact: the first salutation holding "Herr", the main address's postal fields and
// one row per kind from the main address's standard rows or its copy fields.
void ansprechpartnerVorbelegen(db::DataSession& session, db::Cursor& adresse, db::Cursor& anrede, db::Cursor& komm,
                               qint64 adrId, qint64 parent) {
    db::Database& db = session.database();
    QString herr;
    // The comparison ignores case and looks for the word anywhere, so "Herrn" matches too, and the
    // first live row wins. Without a match adr_canrede stays empty, and anredeStellen later shows
    // "Herrn" for a contact.
    for (int r : lebendeZeilen(anrede)) {
        const QString bez = anrede.value(r, anrede.fieldIndex(n(F::anrede::anr_cbez))).toString().trimmed();
        if (bez.contains(QStringLiteral("herr"), Qt::CaseInsensitive)) {
            herr = bez;
            break;
        }
    }
    setze(adresse, AD::adr_canrede, db::Value(herr));
    const Fremdadresse haupt = leseAdresse(db, parent);
    // If the main address was not found the map is empty and the contact keeps its own postal
    // fields.
    for (auto it = haupt.postfelder.cbegin(); it != haupt.postfelder.cend(); ++it)
        adresse.setValue(it.key(), db::Value(it.value().toString()));

    struct Standard {
        QString wert;
        bool semail = true;
    };
    QHash<int, Standard> standard;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND {} = 1 AND %1 ORDER BY {}, {}, {}",
                                      KO::kom_nart, KO::kom_cwert, KO::kom_lsemail, KO::kTable, KO::kom_nadrid,
                                      KO::kom_nstan, KO::kom_nart, KO::kom_nartlfd, KO::kom_nid)
                              .arg(live(db)),
                          {parent});
    // The row object is tied to the query once and then reads whichever record next() has moved
    // to.
    const db::Row row(q);
    while (q.next()) {
        const int art = row.value(KO::kom_nart).toInt();
        // The query sorts by kind, place and id, so the first row seen of a kind is the one to
        // keep. With two standard rows of kind 1 at places 1 and 2, the one at place 1 stays.
        if (!standard.contains(art))
            standard.insert(art, {row.text(KO::kom_cwert).trimmed(), row.value(KO::kom_lsemail).toBool()});
    }
    // Each of the six kinds gets a row, even when neither a standard row nor a copy field has a
    // value for it.
    for (int art = 1; art <= 6; ++art) {
        const auto it = standard.constFind(art);
        if (it != standard.constEnd())
            kommZeile(session, komm, adrId, art, it->wert, it->semail);
        else
            kommZeile(session, komm, adrId, art, kopiefeld(haupt, art), true);
    }
}

// Steps of a new address: provisional number, the row with its defaults, a vCard's fields,
// a contact's copies. Leaves the new row current in "adresse". False: the vCard could not be
// read (its message was shown), and no form opens on an empty address.
bool neueAdresse(db::DataSession& session, const AdresseAufruf& aufruf, AdresseFormStand& stand, db::Cursor& anrede) {
    db::Database& db = session.database();
    QString nummer;
    // A contact gets no customer number: nummer stays empty and is written that way below.
    if (stand.nparent == 0) {
        const Fremdadresse zentrale = leseAdresse(db, stand.nzentrale);
        // The head office's customer number is passed on as an integer; 0 stands for no head
        // office as well as for a number that cannot be read as one.
        const qint64 zweig = stand.nzentrale > 0 ? expr::fn::val(zentrale.ckdnr).toInt64().value_or(0) : 0;
        nummer = vorlaeufigeKundenNummer(db, stand.akt_ckey, QVariant(zweig));
    }
    // The id returned here is the key that links the side rows to the address, so it has to exist
    // before the communication cursor is opened on it.
    stand.nadrid = frame::neuer_datensatz(session, n(AD::kTable), n(AD::adr_nid));
    db::Cursor& adresse = *session.cursor(n(AD::kTable));
    db::Cursor& komm = session.openTable(n(KO::kTable), n(KO::kTable), db::OpenSpec::byKey(n(KO::kom_nadrid), stand.nadrid));
    if (!aufruf.vcfPfad.isEmpty() && appendFromVcfFile(session, aufruf.vcfPfad) == 0)
        return false;
    // The import works on the whole session and may leave the cursor on another row, so the new
    // address is located again before the setze calls.
    adresse.locateById(stand.nadrid);
    // These values come after the vCard, so they win over anything the import put into the same
    // fields.
    setze(adresse, AD::adr_nadrid, db::Value(stand.nparent));
    setze(adresse, AD::adr_nzentrale, db::Value(stand.nzentrale));
    setze(adresse, AD::adr_dekont, db::Value(frame::calculateservertime(db).date()));
    setze(adresse, AD::adr_lpersonal, db::Value(stand.lpersonal));
    setze(adresse, AD::adr_ckdnr, db::Value(nummer));
    setze(adresse, AD::adr_lmahn, db::Value(true));
    setze(adresse, AD::adr_numsart, db::Value(1));
    setze(adresse, AD::adr_leigen, db::Value(stand.ntyp == kTypEigeneFirma));
    if (stand.nparent > 0)
        ansprechpartnerVorbelegen(session, adresse, anrede, komm, stand.nadrid, stand.nparent);
    return true;
}

// The firm box: a contact shows its main address's full name (and keeps it in adr_cfirma), a
// branch its head office's under the label "Zentrale".
void firmenzeile(db::DataSession& session, db::Cursor& adresse, AdresseFormStand& stand) {
    // The main address goes before the head office: a row with both links is shown as a contact. A
    // branch only displays its head office, whereas a contact also stores the name in adr_cfirma.
    const qint64 haupt = adresse.value(n(AD::adr_nadrid)).toInt();
    const qint64 zentrale = adresse.value(n(AD::adr_nzentrale)).toInt();
    stand.firma.clear();
    stand.firmaIstZentrale = false;
    if (haupt != 0) {
        const Fremdadresse a = leseAdresse(session.database(), haupt);
        // A main address that is not found gives an empty box, and adr_cfirma is emptied in the
        // buffer along with it.
        stand.firma = a.gefunden ? vollerName(a.vname, a.name) : QString();
        setze(adresse, AD::adr_cfirma, db::Value(stand.firma));
    } else if (zentrale != 0) {
        const Fremdadresse a = leseAdresse(session.database(), zentrale);
        stand.firma = a.gefunden ? vollerName(a.vname, a.name) : QString();
        stand.firmaIstZentrale = true;
    }
    stand.firmaBeschriftung = stand.firmaIstZentrale ? QStringLiteral("Zentrale") : QStringLiteral("Firma:");
}

// Picks the salutation to show. The fallback goes into the state only, so adr_canrede itself stays
// empty until something else sets it.
void anredeStellen(db::Cursor& anrede, const db::Cursor& adresse, AdresseFormStand& stand) {
    QString ziel = text(adresse, AD::adr_canrede);
    if (ziel.isEmpty())
        ziel = adresse.value(n(AD::adr_nadrid)).toInt() != 0 ? QStringLiteral("Herrn") : QStringLiteral("Firma");
    stand.anrede = ziel;
    const bool gefunden = anrede.locate([&](const db::Cursor& c) { return text(c, F::anrede::anr_cbez) == ziel; });
    // locate has left the cursor on the matching row, and the phrase is read from there; that is
    // why gefunden is tested first. A percent sign in the phrase marks a salutation for a person.
    stand.anredePerson = gefunden && text(anrede, F::anrede::anr_cfloskel).contains(QLatin1Char('%'));
}

// The list starts with field 1 and may be shorter than nine: the six employee captions fill fields
// 1 to 6, and fields 7 to 9 keep what the row holds.
void freifeldTitel(db::Cursor& zeile, const QStringList& titel) {
    for (int i = 0; i < titel.size(); ++i)
        zeile.setValue(freifeldName(i + 1), db::Value(titel.at(i)));
}

// Caption rows -1 (free fields) and -2 (employees) are masters shared by every address: they
// are committed at once, not with the address.
void titelZeileSichern(db::DataSession& session, db::Cursor& zeile) {
    if (!zeile.hasPendingChanges())
        return;
    // A failed commit is shown but does not stop the opening.
    const db::CommitResult r = session.commit(zeile);
    if (!r.ok)
        frame::basemsgbox(r.error, frame::IconStop);
}

// Captions live in the same table as the free fields of real addresses and are told apart by
// negative address ids. The alias "kdzusatz1" ends on row -1, or on row -2 for an employee; row -1
// is made in either case if it is absent.
db::Cursor& titelzeilen(db::DataSession& session, bool personal) {
    db::Cursor& k1 = session.openTable(n(KZ::kTable), QStringLiteral("kdzusatz1"), nachFeldern({n(KZ::kdz_nadrid)}, {-1}));
    if (!k1.first()) {
        frame::neuer_datensatz(session, k1.alias(), n(KZ::kdz_nid));
        setze(k1, KZ::kdz_nadrid, db::Value(-1));
        QStringList titel;
        // The default captions "Freifeld1" to "Freifeld9" are written only for a new row, so
        // captions already kept there survive.
        for (int i = 1; i <= 9; ++i)
            titel << QStringLiteral("Freifeld%1").arg(i);
        freifeldTitel(k1, titel);
        titelZeileSichern(session, k1);
    }
    // Leaving on a failed requery keeps the employee captions from being written without row -2
    // loaded.
    if (!personal || !k1.requery(QVariantList{-2}))
        return k1;
    if (!k1.first()) {
        frame::neuer_datensatz(session, k1.alias(), n(KZ::kdz_nid));
        setze(k1, KZ::kdz_nadrid, db::Value(-2));
    }
    // Unlike row -1, these captions are set at each opening of an employee address, whether the
    // row is new or not.
    freifeldTitel(k1, {QStringLiteral("Steuerklasse"), QStringLiteral("Konfession"), QStringLiteral("Gemeinde"),
                       QStringLiteral("Finanzamt"), QStringLiteral("Krankenkasse/Ort"),
                       QStringLiteral("Versicherungsnummer")});
    titelZeileSichern(session, k1);
    return k1;
}

// The person table decides who is an employee, not the flag on the address: one live row pointing
// to the address is enough.
bool istPersonal(db::Database& db, qint64 adrId) {
    namespace PE = mivo::fields::person;
    return db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND %1", PE::kTable, PE::per_nadrid).arg(live(db)),
                     {adrId})
               .toLongLong() > 0;
}

// The six communication cursors, one per kind, with the kind's rows ordered by place; a kind
// without rows gets one blank row without id.
void kommCursor(db::DataSession& session, db::Cursor& komm) {
    const int art = komm.fieldIndex(n(KO::kom_nart));
    const int lfd = komm.fieldIndex(n(KO::kom_nartlfd));
    std::vector<int> zeilen = lebendeZeilen(komm);
    // The sort is stable, so rows sharing a place keep their buffer order: places 2, 1, 1 in rows
    // 0, 1, 2 come out as rows 1, 2, 0.
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [&](int a, int b) { return komm.value(a, lfd).toInt() < komm.value(b, lfd).toInt(); });
    for (int k = 1; k <= 6; ++k) {
        db::Cursor& cur = session.createCursor(kommCursorName(k), komm.fields());
        for (int r : zeilen) {
            if (komm.value(r, art).toInt() != k)
                continue;
            cur.append();
            // The copy goes by field index, which works because the new cursor was created from
            // komm's own field list. The id travels along, and the save uses it to find the stored
            // row again.
            for (int f = 0; f < komm.fieldCount(); ++f)
                cur.setValue(cur.position(), f, komm.value(r, f));
        }
        if (cur.rowCount() == 0) {
            cur.append();
            setze(cur, KO::kom_nart, db::Value(k));
            setze(cur, KO::kom_nartlfd, db::Value(1));
            setze(cur, KO::kom_lsemail, db::Value(true));
            setze(cur, KO::kom_nstan, db::Value(1));
        }
        cur.first();
    }
}

// Derives view and removed pages from the address row and stand.lpersonal, so it must run after
// the employee check.
void seiten(const db::Cursor& adresse, AdresseFormStand& stand) {
    const bool kontakt = adresse.value(n(AD::adr_nadrid)).toInt() != 0;
    stand.kundenNrVerborgen = kontakt;
    // The contact test comes first: a contact that also carries the head office flag is still
    // shown as a contact.
    stand.ansicht = kontakt                                     ? AdressAnsicht::Ansprechpartner
                    : adresse.value(n(AD::adr_lzentrale)).toBool() ? AdressAnsicht::Zentrale
                                                                   : AdressAnsicht::Normal;
    QStringList weg;
    if (!stand.flexSeite)
        weg << QStringLiteral("Flex-Zusatz");
    if (kontakt)
        weg << QStringLiteral("Konditionen") << QStringLiteral("Dokumente") << QStringLiteral("Reklamationen");
    // Both lists can name the same page, hence the contains test below. An employee who is also a
    // contact loses Konditionen and Reklamationen once each, not twice.
    const QStringList byKind = stand.lpersonal ? QStringList{QStringLiteral("Reklamationen"), QStringLiteral("Werbematerial"),
                                                             QStringLiteral("Frachtkosten"), QStringLiteral("Historie"),
                                                             QStringLiteral("Konditionen")}
                                               : QStringList{QStringLiteral("Stellenbeschreibung")};
    for (const QString& s : byKind)
        if (!weg.contains(s))
            weg << s;
    stand.entfernteSeiten = weg;
}

// A new address in a folder of its type takes the folder's priority and is filed there; the
// filing stays in the buffer with the address, so Cancel leaves none behind.
void ablegen(db::DataSession& session, db::Cursor& adresse, db::Cursor& ablage, const AdresseFormStand& stand) {
    if (stand.nid != 0 || stand.nkat <= 0)
        return;
    db::Database& db = session.database();
    // The folder must have the form's type. For a folder of another type the method ends here,
    // with neither priority nor filing.
    QSqlQuery q = db.exec(
        db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND %1", KA::kat_nprio, KA::kTable, KA::kat_nid, KA::kat_ntyp)
            .arg(live(db)),
        {stand.nkat, stand.ntyp});
    if (!q.next())
        return;
    setze(adresse, AD::adr_nprio, db::Value(q.value(0).toInt()));
    const int kat = ablage.fieldIndex(n(AK::akt_nkatid));
    // If the address is already filed in the folder, the priority set above stands and no second
    // filing is added.
    for (int r : lebendeZeilen(ablage))
        if (ablage.value(r, kat).toInt() == stand.nkat)
            return;
    frame::neuer_datensatz(session, ablage.alias(), n(AK::akt_nid));
    setze(ablage, AK::akt_nzuord, db::Value(stand.nadrid));
    setze(ablage, AK::akt_nkatid, db::Value(stand.nkat));
    setze(ablage, AK::akt_nstatus, db::Value(stand.ntyp));
}

// Kinds of the address folders (type 1) the address is filed in: the buffered filings of the
// form and the stored ones of other types.
QVector<int> ordnerArten(db::DataSession& session, const db::Cursor& ablage, const AdresseFormStand& stand) {
    db::Database& db = session.database();
    // Two sources that do not overlap: the cursor holds filings of the form's type, including
    // unsaved ones, and the query reads those of other types. The set drops a folder that turns up
    // in both.
    QSet<qint64> ordner;
    const int kat = ablage.fieldIndex(n(AK::akt_nkatid));
    for (int r : lebendeZeilen(ablage))
        ordner.insert(ablage.value(r, kat).toInt());
    QSqlQuery s = db.exec(
        db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} <> ? AND %1", AK::akt_nkatid, AK::kTable, AK::akt_nzuord, AK::akt_nstatus)
            .arg(live(db)),
        {stand.nadrid, stand.ntyp});
    while (s.next())
        ordner.insert(s.value(0).toLongLong());
    QVector<int> arten;
    // Without folders there would be no placeholder to put into IN (), so the query is skipped.
    if (ordner.isEmpty())
        return arten;
    QVariantList p;
    for (qint64 id : ordner)
        p << id;
    // The type goes last because its question mark follows the IN list in the statement.
    p << 1;
    QSqlQuery k = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} IN (%1) AND {} = ? AND %2", KA::kat_nart, KA::kTable,
                                      KA::kat_nid, KA::kat_ntyp)
                              .arg(db::placeholders(ordner.size()), live(db)),
                          p);
    // One entry per folder, not per kind: two supplier folders give two entries, and debKred then
    // treats the case as undecided.
    while (k.next())
        arten << k.value(0).toInt();
    return arten;
}

void debKred(db::DataSession& session, db::Cursor& adresse, const db::Cursor& ablage, AdresseFormStand& stand) {
    stand.lautodebkred = frame::getglobsetting(QStringLiteral("kundedeb"), QStringLiteral("0")).trimmed() == QLatin1String("1");
    const QString kdnr = text(adresse, AD::adr_ckdnr);
    if (!stand.lautodebkred || kdnr.isEmpty())
        return;
    const QVector<int> arten = ordnerArten(session, ablage, stand);
    // With several folders the kind is not clear, so the automatic is switched off in the state,
    // where the save reads it too.
    if (arten.size() > 1) {
        stand.lautodebkred = false;
        return;
    }
    if (arten.size() == 1) {
        // Both fields are emptied first so the number ends up in just one of them. Customer number
        // 10045 in a supplier folder gives creditor 10045 and no debtor.
        setze(adresse, AD::adr_cdeb, db::Value(QString()));
        setze(adresse, AD::adr_ckred, db::Value(QString()));
        setze(adresse, arten.first() == int(OrdnerArt::Lieferanten) ? AD::adr_ckred : AD::adr_cdeb, db::Value(kdnr));
        return;
    }
    // Filed nowhere, the address counts as a debtor; a creditor number it already has is left
    // alone.
    setze(adresse, AD::adr_cdeb, db::Value(kdnr));
}

bool oeffnen(db::DataSession& session, const AdresseAufruf& aufruf, AdresseFormStand& stand) {
    db::Database& db = session.database();
    const frame::AppContext& ctx = frame::appContext();
    const bool eigeneFirma = ctx.nav.akt_ntyp == kTypEigeneFirma;
    // A request for an employee wins over the own-firm area of the navigation. The type is
    // provisional here and is corrected further down from the stored data.
    stand.ntyp = aufruf.lpersonal ? kTypPersonal : eigeneFirma ? kTypEigeneFirma : kTypAdresse;

    stand.flexSeite =
        db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE %1", F::zfelder::kTable).arg(live(db))).toLongLong() > 0;
    stand.flexSeiteText = frame::getglobsetting(QStringLiteral("Flex-Zusatz"), QStringLiteral("Flex-Zusatz"));

    // A vCard path means a new address even if an id was passed along. Negative ids are raised to
    // 0, so the later steps need to test for one "none" value only.
    stand.nid = aufruf.vcfPfad.isEmpty() ? std::max<qint64>(aufruf.nadrid, 0) : 0;
    stand.nkat = std::max<qint64>(aufruf.nkat, 0);
    stand.nparent = std::max<qint64>(aufruf.nparent, 0);
    stand.nzentrale = std::max<qint64>(aufruf.nzentrale, 0);
    stand.lpersonal = aufruf.lpersonal;
    stand.nMotorId = aufruf.nMotorId;
    stand.akt_ckey = ctx.nav.akt_ckey;

    // Opened before the address because the prefill of a new contact already searches the
    // salutations.
    db::Cursor& anrede = session.openTable(n(F::anrede::kTable), n(F::anrede::kTable));
    if (stand.nid == 0) {
        if (!neueAdresse(session, aufruf, stand, anrede))
            return false;
    } else {
        db::Cursor& c = session.openTable(n(AD::kTable), n(AD::kTable), db::OpenSpec::byKey(n(AD::adr_nid), stand.nid));
        if (!c.first()) {
            frame::basemsgbox(QStringLiteral("Adresse nicht gefunden"), frame::IconStop);
            return false;
        }
        stand.nadrid = stand.nid;
        // The address as loaded is kept so the save can see a move and find contacts that still
        // carry the old street, postcode or city.
        stand.strasseAlt = text(c, AD::adr_cstrasse);
        stand.plzAlt = text(c, AD::adr_cplz);
        stand.ortAlt = text(c, AD::adr_cort);
        // An own-firm address stays one wherever it is opened from.
        if (!stand.lpersonal && c.value(n(AD::adr_leigen)).toBool())
            stand.ntyp = kTypEigeneFirma;
    }
    db::Cursor& adresse = *session.cursor(n(AD::kTable));

    db::Cursor& anschrift =
        session.openTable(n(AN::kTable), n(AN::kTable), db::OpenSpec::byKey(n(AN::ans_nadrid), stand.nadrid));
    const int stans = anschrift.fieldIndex(n(AN::ans_nstans));
    const std::vector<int> bloecke = lebendeZeilen(anschrift);
    // The form needs a block of kind 0 to work on; if no live row has it, an empty one is appended
    // to the buffer.
    if (std::none_of(bloecke.begin(), bloecke.end(), [&](int r) { return anschrift.value(r, stans).toInt() == 0; })) {
        frame::neuer_datensatz(session, anschrift.alias(), n(AN::ans_nid));
        setze(anschrift, AN::ans_nadrid, db::Value(stand.nadrid));
        setze(anschrift, AN::ans_nstans, db::Value(0));
        setze(anschrift, AN::ans_lsbrief, db::Value(true));
    }

    firmenzeile(session, adresse, stand);
    anredeStellen(anrede, adresse, stand);

    // The caller's lpersonal was only a request; from here the person table's answer counts.
    // Captions, pages and filings below read the type, so it has to be settled before them.
    stand.lpersonal = istPersonal(db, stand.nadrid);
    setze(adresse, AD::adr_lpersonal, db::Value(stand.lpersonal));
    stand.freifeldAuswahlVerborgen = stand.lpersonal;
    if (stand.lpersonal)
        stand.ntyp = kTypPersonal;
    else if (stand.ntyp == kTypPersonal)  // asked for, but no employee points to the address
        stand.ntyp = adresse.value(n(AD::adr_leigen)).toBool() ? kTypEigeneFirma : kTypAdresse;
    titelzeilen(session, stand.lpersonal);

    db::Cursor& zusatz = session.openTable(n(KZ::kTable), n(KZ::kTable), db::OpenSpec::byKey(n(KZ::kdz_nadrid), stand.nadrid));
    // The save needs to know that the row is new: first entries in the free fields then do not
    // count as changes to pass on to related addresses.
    stand.kdzusatzNeu = !zusatz.first();
    if (stand.kdzusatzNeu) {
        frame::neuer_datensatz(session, zusatz.alias(), n(KZ::kdz_nid));
        setze(zusatz, KZ::kdz_nadrid, db::Value(stand.nadrid));
    }
    // Index 0 holds field 1, and nine entries are written, which the save compares with the form's
    // values.
    stand.freifelderAlt.clear();
    for (int i = 1; i <= 9; ++i)
        stand.freifelderAlt << zusatz.value(freifeldName(i)).toString().trimmed();

    db::Cursor& komm = session.openTable(n(KO::kTable), n(KO::kTable), db::OpenSpec::byKey(n(KO::kom_nadrid), stand.nadrid));
    // An address that has phone copies but no communication rows gets its rows from those copies.
    // The record is filled by hand just to reuse kopiefeld.
    if (lebendeZeilen(komm).empty()) {
        Fremdadresse kopie;
        kopie.tel1 = text(adresse, AD::adr_ctel1);
        kopie.tel2 = text(adresse, AD::adr_ctel2);
        kopie.fax = text(adresse, AD::adr_cfax);
        for (int art = 1; art <= 6; ++art)
            kommZeile(session, komm, stand.nadrid, art, kopiefeld(kopie, art), true);
    }
    // The per-kind cursors are copies, so they are made after the rows above have been added.
    kommCursor(session, komm);

    seiten(adresse, stand);

    // Opened with the final type; ablegen writes the same type into a new filing, so that row
    // belongs to this cursor's selection.
    db::Cursor& ablage = session.openTable(n(AK::kTable), n(AK::kTable),
                                           nachFeldern({n(AK::akt_nzuord), n(AK::akt_nstatus)}, {stand.nadrid, stand.ntyp}));
    ablegen(session, adresse, ablage, stand);

    const Zahlungsverhalten z = durchschnittlichesZahlungsziel(db, stand.nadrid);
    stand.zahlungstage = z.tage;
    stand.zahlungstageRot = z.ueberZiel;

    stand.caption = text(adresse, AD::adr_cmatch) + QStringLiteral(" - ") + text(adresse, AD::adr_cstrasse) +
                    QStringLiteral(" - ") + text(adresse, AD::adr_cplz) + QLatin1Char(' ') + text(adresse, AD::adr_cort);

    // Must follow ablegen, because the filing just buffered there counts when the folder kind is
    // looked up.
    debKred(session, adresse, ablage, stand);
    letztenUmsatzAktualisieren(adresse);
    return true;
}

}  // namespace

// Catches whatever oeffnen throws, so the caller sees only the result. After false, session and
// state may be half filled and do not describe an open address.
bool adresseOeffnen(db::DataSession& session, const AdresseAufruf& aufruf, AdresseFormStand& stand) {
    try {
        return oeffnen(session, aufruf, stand);
    } catch (...) {
        frame::reportError(QStringLiteral("Die Adresse konnte nicht geöffnet werden."), std::current_exception(),
                           QStringLiteral("adresseOeffnen"));
        return false;
    }
}

}  // namespace mivo::masters
