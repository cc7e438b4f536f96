/*
 * Takes an entry of the intake source over into the opened project. Files are written first, then
 * the sender is looked up, the buffers are filled and everything is committed in one transaction.
 * `Geschrieben` ties the files to that outcome: unless the commit went through, they are deleted
 * on the way out. Mails and faxes bring files and a sender; an entry of another type contributes
 * its subject and the link row.
 */
#include "office/projects/ProjektUebernahme.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "office/projects/Projekt.h"
#include "office/projects/ProjektAnschrift.h"
#include "office/projects/ProjektIni.h"
#include "office/projects/ProjektOeffnen.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "sales/outside/Absendersuche.h"
#include "sales/outside/Anhangliste.h"
#include "sales/outside/Anhangordner.h"
#include "sales/outside/Auftragstext.h"
#include "sales/outside/Eingangsquelle.h"
#include "sales/outside/MailUebernahme.h"
#include "schema/Fields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mivo::office::projects {

namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;
namespace ATO = mivo::fields::auftobit;
namespace K = mivo::fields::kommunikation;
namespace so = mivo::sales::outside;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

const QString kTitel = QStringLiteral("Übernahme");

// The id is trimmed and cut to 100 characters exactly as it is when the link row is inserted, so a
// longer id is still found again. The link counts only if its order has the status `kProjekt` and
// both rows pass `liveRows`.
bool bereitsUebernommen(db::Database& database, const QString& entryId) {
    const QString sql = db::sqlText(u"SELECT COUNT(*) FROM {} t JOIN {} a ON a.{} = t.{} WHERE RTRIM(t.{}) = ? AND a.{} = ? AND ",
                                    ATO::kTable, A::kTable, A::auf_nid, ATO::ato_naufid, ATO::ato_cid, A::auf_nstatus) +
                        db::liveRows(database, "t") + QStringLiteral(" AND ") + db::liveRows(database, "a");
    return database.scalar(sql, {entryId.trimmed().left(100), kProjekt}).toInt() > 0;
}

// The files this take-over wrote, removed again when it fails.
class Geschrieben {
public:
    // Runs on each early return and on exceptions, and deletes the files in reverse order of
    // writing. Folders that were created stay.
    ~Geschrieben() {
        if (!behalten_)
            for (auto it = dateien_.rbegin(); it != dateien_.rend(); ++it)
                QFile::remove(*it);
    }
    void merken(const QString& datei) { dateien_ << datei; }
    // To be called once the database commit is through; before that a failure would leave files
    // behind without a stored link.
    void behalten() { behalten_ = true; }

private:
    QStringList dateien_;
    bool behalten_ = false;
};

// Returns false so that a caller can report and leave in one statement.
bool scheitern(const QString& text) {
    frame::basemsgbox(text, frame::IconStop, kTitel);
    return false;
}

// A fax page the viewer can show: a readable file with a TIFF header.
bool tiffLesbar(const QString& datei) {
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The lengths are given explicitly because both signatures contain a zero byte. A file shorter
    // than four bytes yields a shorter array and fails the comparison.
    const QByteArray kopf = f.read(4);
    return kopf == QByteArray("II*\0", 4) || kopf == QByteArray("MM\0*", 4);
}

// Uses the number that `fuehrendeZahl` finds in the text; if that cannot be parsed, a default
// `Decimal` is stored instead of failing.
db::Value zahl(const QString& text) { return db::Value(db::Decimal::parse(so::fuehrendeZahl(text)).value_or(db::Decimal())); }

// Holds the texts as they stand in the mail; numbers are converted when the buffers are filled.
struct Bestellung {
    std::vector<so::AuftragstextPosition> positionen;
    QString bestellwert;
    QString anschrift;
};

// The order body of a mail, read from its stored text file; nullopt without "Anzahl Pos.".
// `fehler` names the broken lines and missing position sections.
std::optional<Bestellung> bestellungLesen(const QString& datei, const QString& text, QStringList& fehler) {
    // `getini` works on a file, so the mail text must be on disk before this is called. The
    // missing count is what tells an ordinary mail from an order.
    const QString anzahl = getini(QStringLiteral("Summen"), QStringLiteral("Anzahl Pos."), datei);
    if (anzahl.trimmed().isEmpty())
        return std::nullopt;
    fehler = fehlerhafteBestellzeilen(text);
    Bestellung b;
    // A negative count is treated as 0. With "3" the sections Pos1 to Pos3 are read.
    const int anzahlPos = qMax(0, int(so::fuehrendeZahl(anzahl).toDouble()));
    for (int i = 1; i <= anzahlPos; ++i) {
        const QString abschnitt = QStringLiteral("Pos%1").arg(i);
        const QString name = getini(abschnitt, QStringLiteral("Artikel-Name"), datei);
        const QString menge = getini(abschnitt, QStringLiteral("Menge"), datei);
        const QString preis = getini(abschnitt, QStringLiteral("Preis"), datei);
        // A section counts as missing when all three entries are empty; one with just a quantity
        // is accepted and its other texts stay blank.
        if (name.isEmpty() && menge.isEmpty() && preis.isEmpty())
            fehler << QStringLiteral("Abschnitt [%1] fehlt").arg(abschnitt);
        b.positionen.push_back({name, menge, preis});
    }
    b.bestellwert = getini(QStringLiteral("Summen"), QStringLiteral("Bestellwert"), datei);
    const QString an = QStringLiteral("Anschrift");
    // Builds three lines: name, street, then postcode and town. A missing part leaves its line
    // blank, so the others keep their place.
    b.anschrift = getini(an, QStringLiteral("Name"), datei).trimmed() + QStringLiteral("\r\n") +
                  getini(an, QStringLiteral("Strasse"), datei).trimmed() + QStringLiteral("\r\n") +
                  getini(an, QStringLiteral("PLZ"), datei).trimmed() + QLatin1Char(' ') + getini(an, QStringLiteral("Ort"), datei).trimmed();
    return b;
}

// Appends one buffered position per order line and then fills the order row; nothing reaches the
// database until the caller commits.
void bestellungUebernehmen(Projekt& p, const Bestellung& b) {
    db::Cursor& pos = positionenOeffnen(p);
    int nummer = 0;
    for (const so::AuftragstextPosition& z : b.positionen) {
        pos.appendWithDefaults();
        pos.setValue(n(D::adt_naufid), db::Value(p.aufnid));
        // Padded to three digits because the number is stored as text: "010" sorts after "009",
        // whereas "10" would sort before "9".
        pos.setValue(n(D::adt_npos), db::Value(QStringLiteral("%1").arg(++nummer, 3, 10, QLatin1Char('0'))));
        pos.setValue(n(D::adt_nmenge), zahl(z.menge));
        pos.setValue(n(D::adt_mpos), db::Value::memo(z.text));
        // The mail's price goes into both price fields, so the positions start without a discount.
        pos.setValue(n(D::adt_nvko), zahl(z.preis));
        pos.setValue(n(D::adt_nvk), zahl(z.preis));
    }
    db::Cursor& a = p.auftrag();
    // The order value is the one stated in the mail, not a sum over the positions.
    a.setValue(n(A::auf_nwert), zahl(b.bestellwert));
    a.setValue(n(A::auf_mrans), db::Value::memo(b.anschrift));
}

// `write` may only fill the buffer; `flush` brings a disk error to light while it can still be
// returned.
bool textSchreiben(const QString& datei, const QString& text) {
    QFile f(datei);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0 && f.flush();
}

}  // namespace

bool eintragUebernehmen(Projekt& p, const QString& entryId) {
    db::Database& database = p.database();
    // The question appears only for an entry already taken over, and anything but OK ends the
    // take-over without a further message.
    if (bereitsUebernommen(database, entryId) &&
        frame::basemsgbox(QStringLiteral("Projekt wurde bereits übernommen, trotzdem übernehmen ?"),
                          frame::ButtonsOkCancel | frame::IconExclamation, QStringLiteral("Bereits vorhanden")) != frame::ResultOk)
        return false;
    QString fehler;
    const std::optional<so::Eingangseintrag> e = so::eingangsquelle().eintrag(entryId, &fehler);
    if (!e)
        return scheitern(fehler.isEmpty() ? QStringLiteral("Der Eintrag %1 kann nicht gelesen werden.").arg(entryId.trimmed()) : fehler);

    db::Cursor& a = p.auftrag();
    // Kept so that the row can be found again after the positions are added and after the commit.
    const qint64 id = a.id();
    const QString ordner =
        projektOrdner(a.value(n(A::auf_cfaufnr)).toString(), QDir(so::programmOrdner()).filePath(QStringLiteral("auftragsordner")));
    // Only mails and faxes store documents, so other entries may go on without a folder.
    if (ordner.isEmpty() && (e->typ == so::Eingangseintrag::kMail || e->typ == so::Eingangseintrag::kFax))
        return scheitern(QStringLiteral("Das Projekt hat keine Nummer, für seine Dokumente gibt es keinen Ordner."));
    // From here on an early return also removes the files recorded so far.
    Geschrieben geschrieben;
    // Starts from the list already in the project, so new files are added to it.
    QString liste = a.value(n(A::auf_manhang)).toString().trimmed();
    std::optional<Bestellung> bestellung;
    std::optional<qint64> gefunden;

    if (e->typ == so::Eingangseintrag::kMail) {
        const QString mails = QDir(ordner).filePath(QStringLiteral("Mails"));
        if (!QDir().mkpath(mails))
            return scheitern(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(QDir::toNativeSeparators(mails)));
        for (const so::EingangsAnhang& anhang : e->anhaenge) {
            if (anhang.dateityp.startsWith(QLatin1Char('$')))
                continue;
            // Only the last path component is kept: "a/b.pdf" is stored as "b.pdf" inside the
            // Mails folder.
            QString name = QFileInfo(anhang.dateiname).fileName();
            // A name already in use is replaced by a unique one with the same suffix. Existing
            // files are therefore not overwritten, nor deleted if the take-over fails.
            if (name.isEmpty() || QFileInfo::exists(QDir(mails).filePath(name)))
                name = so::eindeutigerName(mails, QFileInfo(anhang.dateiname).suffix());
            const QString ziel = QDir(mails).filePath(name);
            QString f;
            if (!anhang.kopieren || !anhang.kopieren(ziel, &f)) {
                // The target is not recorded yet, so a partly written file has to be removed by
                // hand.
                QFile::remove(ziel);
                return scheitern(QStringLiteral("Der Anhang %1 kann nicht gespeichert werden.%2")
                                     .arg(anhang.dateiname, f.isEmpty() ? QString() : QStringLiteral("\n") + f));
            }
            geschrieben.merken(ziel);
            liste = so::zeileAnhaengen(liste, QDir::toNativeSeparators(ziel));
        }
        if (!e->inhalt.isEmpty()) {
            const QString ziel = QDir(mails).filePath(so::eindeutigerName(mails, QStringLiteral("txt")));
            if (!textSchreiben(ziel, e->inhalt)) {
                QFile::remove(ziel);
                return scheitern(QStringLiteral("Der Text der Mail kann nicht gespeichert werden."));
            }
            geschrieben.merken(ziel);
            liste = so::zeileAnhaengen(liste, QDir::toNativeSeparators(ziel));
            QStringList kaputt;
            // Reads the file written just above, which is why the text is stored before it is
            // known whether it holds an order.
            bestellung = bestellungLesen(ziel, e->inhalt, kaputt);
            // One broken line or missing section stops the whole take-over, and the attachments
            // already stored are deleted with it.
            if (bestellung && !kaputt.isEmpty())
                return scheitern(QStringLiteral("Die Bestellung in der Mail ist fehlerhaft, es wurde nichts übernommen:\n") +
                                 kaputt.join(QLatin1Char('\n')));
        }
        // A mail sender is searched by the address in `kom_cwert`, a fax sender further down by a
        // prepared search number in `kom_csuch`.
        gefunden = so::kommunikationsAdresse(database, K::kom_cwert, e->absender, true);
    } else if (e->typ == so::Eingangseintrag::kFax) {
        const QString fax = QDir(ordner).filePath(QStringLiteral("Fax"));
        if (!QDir().mkpath(fax))
            return scheitern(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(QDir::toNativeSeparators(fax)));
        for (const QString& seite : e->seiten) {
            // Checked before copying, so a page that is not a TIFF ends the take-over instead of
            // entering the list.
            if (!tiffLesbar(seite))
                return scheitern(QStringLiteral("Das Faxbild %1 kann nicht gelesen werden.").arg(QDir::toNativeSeparators(seite)));
            // The last suffix is replaced: "seite.1.tiff" becomes "seite.1.tif".
            const QString ziel = QDir(fax).filePath(QFileInfo(seite).completeBaseName() + QStringLiteral(".tif"));
            // `QFile::copy` refuses an existing target, so an older file of that name has to go
            // first.
            QFile::remove(ziel);
            if (!QFile::copy(seite, ziel))
                return scheitern(QStringLiteral("Das Faxbild %1 kann nicht gespeichert werden.").arg(QDir::toNativeSeparators(ziel)));
            geschrieben.merken(ziel);
            liste = so::zeileAnhaengen(liste, QDir::toNativeSeparators(ziel));
        }
        gefunden = so::kommunikationsAdresse(database, K::kom_csuch, so::faxSuchnummer(e->absender), false);
    }

    so::Absender absender;
    // Reset in full, so a failed lookup leaves no partly filled sender for the fields below.
    if (gefunden && !so::absenderAdresse(database, *gefunden, absender))
        absender = {};
    // The project's buffers are first changed here, after the file steps and checks, so a failure
    // up to this point leaves them untouched.
    if (bestellung)
        bestellungUebernehmen(p, *bestellung);
    a.locateById(id);
    a.setValue(n(A::auf_manhang), db::Value::memo(liste));
    a.setValue(n(A::auf_lanhang), db::Value(!liste.trimmed().isEmpty()));
    // Subject and contact are cut to 50 characters.
    a.setValue(n(A::auf_cbetreff), db::Value(e->betreff.trimmed().left(50)));
    a.setValue(n(A::auf_cansprech), db::Value(absender.kontakt.trimmed().left(50)));
    // A customer already chosen is kept; the sender's address is taken only where none is set and
    // one was found.
    if (a.value(n(A::auf_nadrid)).toInt() == 0 && absender.adresse != 0) {
        a.setValue(n(A::auf_nadrid), db::Value(absender.adresse));
        anschrift(p);
    }
    // The row, its positions and the link to the entry are stored together, the number still
    // provisional: the first confirmed save draws the final one.
    try {
        db::Transaction t(database, db::Database::TxMode::Immediate);
        // Inserted ahead of `commitAll`, so the link is written together with the project and its
        // positions.
        p.session().insertRow(n(ATO::kTable), {{n(ATO::ato_naufid), id}, {n(ATO::ato_cid), entryId.trimmed().left(100)}});
        db::CommitOptions optionen;
        optionen.userId = frame::appContext().user.nuserlogin;
        optionen.changedReally = true;
        const db::CommitResult r = p.session().commitAll(optionen);
        if (!r.ok)
            return scheitern(QStringLiteral("Das Projekt konnte nicht gespeichert werden.\n") + (r.conflicts.empty() ? r.error : r.conflictText()));
        t.commit();
    } catch (const std::exception& ex) {
        return scheitern(QStringLiteral("Das Projekt konnte nicht gespeichert werden.\n") + QString::fromUtf8(ex.what()));
    }
    // The commit is through, so the files now belong to a stored project and must outlive this
    // function.
    geschrieben.behalten();
    a.locateById(id);
    frame::appContext().refresh.laktualisieren = true;
    return true;
}

}  // namespace mivo::office::projects
