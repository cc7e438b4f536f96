/*
 * Takes an incoming mail or fax into the document that is current in the SalesDocument.
 * eingangUebernehmen sends a saved .eml file to outlook and any other text to tobit. Both ask
 * about an earlier take-over, save the document row, store the files in a folder of the document
 * and fill the header through kopfSetzen. Mails pass their files through the session cursor
 * curauswahl, which dateienWaehlen offers, reads and closes; fax pages are attached without a
 * choice. The take-over record is written last, so a run that is cancelled or fails earlier leaves
 * none.
 */
#include "sales/outside/MailUebernahme.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/SaveRoutine.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/SqlText.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/outside/Absendersuche.h"
#include "sales/outside/Anhangordner.h"
#include "sales/outside/Anhangliste.h"
#include "sales/outside/Auftragstext.h"
#include "schema/Fields.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlQuery>

namespace mivo::sales::outside {

namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;
namespace ATO = mivo::fields::auftobit;
namespace K = mivo::fields::kommunikation;
namespace ADR = mivo::fields::adresse;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }
const QString kAuswahl = QStringLiteral("curauswahl");

// The common start: whether the item was taken over before. nullopt: the user stops; true: the
// take-over record is to be written once the take-over succeeded.
std::optional<bool> erstmals(SalesDocument& doc, const QString& schluessel) {
    frame::setStatusText(QStringLiteral("Daten übernehmen"));
    // The value 1 switches the check off; returning false then also means that no record is
    // written for this item.
    if (frame::getglobsetting(QStringLiteral("outlook_importpruefen"), QStringLiteral("0")).trimmed() == u"1")
        return false;
    db::Database& database = doc.database();
    // The key is cut to 100 characters exactly as satzSchreiben stores it; with different cuts a
    // longer key would not be found again.
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", ATO::ato_nid, ATO::kTable,
                                            ATO::ato_cid) +
                                    database.falseLiteral(),
                                {schluessel.left(100)});
    if (!q.next())
        return true;
    if (frame::basemsgbox(QStringLiteral("Auftrag wurde bereits übernommen, trotzdem übernehmen ?"),
                          frame::ButtonsOkCancel + frame::IconExclamation, QStringLiteral("Bereits vorhanden")) != frame::ResultOk)
        return std::nullopt;
    // A confirmed repeat already has its record, so false prevents a second one.
    return false;
}

// Ties the item's key to the id of the current row, so the document cursor must still stand on the
// document taken over.
void satzSchreiben(SalesDocument& doc, const QString& schluessel) {
    doc.session().insertRow(n(ATO::kTable), {{n(ATO::ato_naufid), doc.auftrag().value(n(A::auf_nid)).toInt()},
                                             {n(ATO::ato_cid), schluessel.left(100)}});
}

db::FieldMeta feld(const char* name, db::FieldType typ, int breite = 0) {
    db::FieldMeta f;
    f.name = n(name);
    f.type = typ;
    f.width = breite;
    return f;
}

// Must run before zeile and dateienWaehlen, which work on this cursor; dateienWaehlen closes it on
// both of its ways out.
db::Cursor& auswahlListe(SalesDocument& doc) {
    return doc.session().createCursor(kAuswahl, {feld("auswahl", db::FieldType::Logical), feld("dateiname", db::FieldType::Character, 200)});
}

void zeile(db::Cursor& c, const QString& datei) {
    c.append();
    c.setValue(QStringLiteral("auswahl"), db::Value(true));
    c.setValue(QStringLiteral("dateiname"), db::Value(datei));
}

// The ticked files as full paths, one a line; nullopt when the user cancelled. Without files
// there is nothing to choose and the commercial list takes the (empty) result.
std::optional<std::pair<int, QStringList>> dateienWaehlen(SalesDocument& doc, const QString& ordner, const Dateiauswahl& auswahl) {
    db::Cursor& c = *doc.session().cursor(kAuswahl);
    int liste = 1;
    if (c.rowCount() > 0) {
        c.first();
        // Without a dialog function a list that has files counts as cancelled.
        const std::optional<int> gewaehlt = auswahl ? auswahl(doc.session(), ordner) : std::nullopt;
        if (!gewaehlt) {
            doc.session().close(kAuswahl);
            return std::nullopt;
        }
        liste = *gewaehlt == 2 ? 2 : 1;
    }
    QStringList pfade;
    for (int r = 0; r < c.rowCount(); ++r)
        if (c.isVisible(r) && c.value(r, c.fieldIndex(QStringLiteral("auswahl"))).toBool())
            pfade << QDir(ordner).filePath(c.value(r, c.fieldIndex(QStringLiteral("dateiname"))).toString().trimmed());
    doc.session().close(kAuswahl);
    return std::make_pair(liste, pfade);
}

bool textSchreiben(const QString& datei, const QString& text) {
    QFile f(datei);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0;
}

// A copy that failed is told, and the file stays in the list all the same.
void kopieFehler(const QString& ordner, const QString& name, const QString& fehler) {
    frame::basemsgbox(QDir::toNativeSeparators(ordner) + QDir::separator() + name + QStringLiteral(" konnte nicht erstellt werden"),
                      frame::IconExclamation, fehler.isEmpty() ? QStringLiteral("Fehler") : fehler);
}

// Text that does not parse as a number gives zero instead of stopping the take-over.
db::Value zahl(const QString& text) {
    return db::Value(db::Decimal::parse(fuehrendeZahl(text)).value_or(db::Decimal()));
}

// Text that auftragstextLesen does not recognise changes nothing. anschriftNurLeer decides about
// the address block: outlook passes true and keeps one already filled in, tobit passes false and
// replaces it.
void auftragstextUebernehmen(SalesDocument& doc, const QString& text, bool anschriftNurLeer) {
    const std::optional<Auftragstext> t = auftragstextLesen(text);
    if (!t)
        return;
    db::Cursor& a = doc.auftrag();
    const qint64 id = a.value(n(A::auf_nid)).toInt();
    if (db::Cursor* p = doc.findCursor(SalesDocument::kPositionen); p && !t->positionen.empty()) {
        int nummer = 0;
        for (const AuftragstextPosition& pos : t->positionen) {
            p->appendWithDefaults();
            p->setValue(n(D::adt_naufid), db::Value(id));
            // At least three digits with leading zeros, counted from 1 within this text: the first
            // position gets 001, the twelfth 012.
            p->setValue(n(D::adt_npos), db::Value(QStringLiteral("%1").arg(++nummer, 3, 10, QLatin1Char('0'))));
            p->setValue(n(D::adt_nmenge), zahl(pos.menge));
            p->setValue(n(D::adt_mpos), db::Value::memo(pos.text));
            p->setValue(n(D::adt_nvko), zahl(pos.preis));
            p->setValue(n(D::adt_nvk), zahl(pos.preis));
        }
        frame::mivo_tblupdate(doc.session(), n(SalesDocument::kPositionen), true);
    }
    a.setValue(n(A::auf_nwert), zahl(t->bestellwert));
    if (!anschriftNurLeer || a.value(n(A::auf_mrans)).toString().trimmed().isEmpty())
        a.setValue(n(A::auf_mrans), db::Value::memo(t->anschrift));
}

// Sender and header, after the kind's own steps.
void kopfSetzen(SalesDocument& doc, std::optional<qint64> gefunden, Absender absender, int liste, const QStringList& pfade,
                const QString& betreff) {
    db::Database& database = doc.database();
    // An address found through the communication data outranks the sender passed in, whose contact
    // is used only when that address has none. If the address cannot be read, the sender is
    // emptied and neither contact nor address is set below.
    if (gefunden) {
        Absender neu;
        absender = absenderAdresse(database, *gefunden, neu) ? Absender{neu.adresse, neu.kontakt.isEmpty() ? absender.kontakt : neu.kontakt}
                                                        : Absender{};
    }
    db::Cursor& a = doc.auftrag();
    const QString feldname = n(liste == 2 ? A::auf_manhang2 : A::auf_manhang);
    QString text = a.value(feldname).toString();
    for (const QString& p : pfade)
        text = zeileAnhaengen(text, p);
    if (text != a.value(feldname).toString())
        a.setValue(feldname, db::Value::memo(text));
    // Subject, contact and address only fill gaps: what the document already holds stays. The two
    // texts are cut to 50 characters.
    if (a.value(n(A::auf_cbetreff)).toString().trimmed().isEmpty() && !betreff.trimmed().isEmpty())
        a.setValue(n(A::auf_cbetreff), db::Value(betreff.trimmed().left(50)));
    if (a.value(n(A::auf_cansprech)).toString().trimmed().isEmpty() && !absender.kontakt.trimmed().isEmpty())
        a.setValue(n(A::auf_cansprech), db::Value(absender.kontakt.trimmed().left(50)));
    if (a.value(n(A::auf_nadrid)).toInt() == 0 && absender.adresse != 0) {
        a.setValue(n(A::auf_nadrid), db::Value(absender.adresse));
        // The customer's postal blocks replace one taken from an order text.
        if (const auto& anschrift = belegformDienste().anschrift) {
            // The service may move the document cursor, so the id is noted first and the row found
            // again afterwards; satzSchreiben relies on standing on it.
            const qint64 id = a.value(n(A::auf_nid)).toInt();
            anschrift(doc);
            doc.auftrag().locateById(id);
        } else if (!doc.nichtVerfuegbar.contains(QStringLiteral("Anschrift"))) {
            doc.nichtVerfuegbar << QStringLiteral("Anschrift");
        }
    }
}

bool zeileSpeichern(SalesDocument& doc) { return frame::mivo_tblupdate(doc.session(), n(SalesDocument::kAuftrag)); }

}  // namespace

// An underscore and nine random characters out of 36, such as _7KQ2M0ZB4.pdf, drawn again until
// the folder has no entry of that name. The name is only tested, not reserved: the caller has to
// create the file before the next call can take account of it.
QString eindeutigerName(const QString& ordner, const QString& endung) {
    static const QString zeichen = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    const QDir dir(ordner);
    for (;;) {
        QString name = QStringLiteral("_");
        for (int i = 0; i < 9; ++i)
            name += zeichen.at(QRandomGenerator::global()->bounded(int(zeichen.size())));
        if (!endung.isEmpty())
            name += QLatin1Char('.') + endung;
        if (!dir.exists(name))
            return name;
    }
}

bool tobit(SalesDocument& doc, const QString& entryId, Eingangsquelle& quelle, const Dateiauswahl& auswahl) {
    if (entryId.trimmed().isEmpty())
        return true;
    const std::optional<bool> neu = erstmals(doc, entryId);
    if (!neu)
        return false;
    QString fehler;
    const std::optional<Eingangseintrag> e = quelle.eintrag(entryId, &fehler);
    if (!e) {
        // The form opens with nothing taken over; the item can be taken over again later.
        frame::basemsgbox(fehler, frame::IconStop, QStringLiteral("Fehler"));
        return true;
    }
    db::Cursor& a = doc.auftrag();
    const qint64 id = a.value(n(A::auf_nid)).toInt();
    const int art = a.value(n(A::auf_nstatus)).toInt();
    db::Database& database = doc.database();
    std::optional<qint64> gefunden;
    int liste = 1;
    QStringList pfade;
    QDir().mkpath(QDir(programmOrdner()).filePath(QStringLiteral("Fax")));
    if (e->typ == Eingangseintrag::kMail) {
        const QString ordner = eigenerAnhangOrdner(id);
        QDir().mkpath(ordner);
        // Saved before the files are copied, because the folder and the take-over record refer to
        // this document's id; a failed save ends here with nothing copied.
        if (!zeileSpeichern(doc))
            return false;
        db::Cursor& c = auswahlListe(doc);
        QString inhalt;
        for (const EingangsAnhang& anhang : e->anhaenge) {
            if (anhang.dateityp.startsWith(QLatin1Char('$')))
                continue;
            QString name = anhang.dateiname;
            // A name already in the folder or longer than 50 characters gives way to a generated
            // one with the same extension. Of two attachments called plan.pdf the second becomes
            // something like _7KQ2M0ZB4.pdf once the first is stored, so neither overwrites the
            // other.
            if (QFileInfo::exists(QDir(ordner).filePath(name)) || name.size() > 50)
                name = eindeutigerName(ordner, QFileInfo(anhang.dateiname).suffix());
            QString f;
            if (!anhang.kopieren || !anhang.kopieren(QDir(ordner).filePath(name), &f))
                kopieFehler(ordner, name, f);
            zeile(c, name);
            if (art == belegart::kAuftrag)
                doc.lanhanguebernehmen = true;
        }
        // The mail text becomes a file of its own in the list and is also searched for an order
        // below, whether or not that file stays ticked.
        if (!e->inhalt.isEmpty()) {
            const QString name = eindeutigerName(ordner, QStringLiteral("txt"));
            if (!textSchreiben(QDir(ordner).filePath(name), e->inhalt))
                kopieFehler(ordner, name, {});
            zeile(c, name);
            inhalt = e->inhalt;
        }
        const auto wahl = dateienWaehlen(doc, ordner, auswahl);
        if (!wahl)
            return false;
        liste = wahl->first;
        pfade = wahl->second;
        auftragstextUebernehmen(doc, inhalt, false);
        gefunden = kommunikationsAdresse(database, K::kom_cwert, e->absender, true);
    } else if (e->typ == Eingangseintrag::kFax) {
        const QString ordner = faxOrdner(id);
        QDir().mkpath(ordner);
        // As for a mail: the record names a stored document.
        if (!zeileSpeichern(doc))
            return false;
        for (const QString& seite : e->seiten) {
            // Only the last extension is exchanged: page.001.tif keeps its name, scan.pcx becomes
            // scan.tif.
            const QString ziel = QDir(ordner).filePath(QFileInfo(seite).completeBaseName() + QStringLiteral(".tif"));
            // QFile::copy refuses to overwrite, so a page left from an earlier take-over has to go
            // first.
            QFile::remove(ziel);
            if (!QFile::copy(seite, ziel))
                kopieFehler(ordner, QFileInfo(ziel).fileName(), {});
            // A page whose copy failed is attached too, and liste keeps its 1 for the commercial
            // list.
            pfade << ziel;
        }
        if (art == belegart::kAuftrag)
            doc.lanhanguebernehmen = true;
        gefunden = kommunikationsAdresse(database, K::kom_csuch, faxSuchnummer(e->absender), false);
    }
    // The sender is passed empty, so the contact can only come from the address found. An entry
    // that is neither mail nor fax arrives here without files and gives at most its subject.
    kopfSetzen(doc, gefunden, {}, liste, pfade, e->betreff);
    if (*neu)
        satzSchreiben(doc, entryId);
    frame::appContext().refresh.laktualisieren = true;
    return true;
}

bool outlook(SalesDocument& doc, const MailNachricht& mail, const Dateiauswahl& auswahl) {
    const std::optional<bool> neu = erstmals(doc, mail.betreff);
    if (!neu)
        return false;
    const QString absender = mail.absenderAdresse.isEmpty() ? mail.absenderName : mail.absenderAdresse;
    db::Cursor& a = doc.auftrag();
    const qint64 id = a.value(n(A::auf_nid)).toInt();
    const int art = a.value(n(A::auf_nstatus)).toInt();
    // With 1, names over 50 characters are replaced and the text file gets a generated name;
    // otherwise long names stay and the text file is named after subject and time of receipt.
    const bool vollerName =
        frame::gettestsetting(QStringLiteral("Vollständiger_Anhang_Name"), QStringLiteral("0")).trimmed() == u"1";
    const QString ordner = eigenerAnhangOrdner(id);
    QDir().mkpath(ordner);
    if (!zeileSpeichern(doc))
        return false;
    db::Cursor& c = auswahlListe(doc);
    for (const MailAnhang& anhang : mail.anhaenge) {
        if (QFileInfo(anhang.dateiname).suffix().startsWith(QLatin1Char('$')))
            continue;
        // fileName drops any folder part, so an attachment named x/y.pdf is stored as y.pdf inside
        // the document's folder.
        QString name = QFileInfo(anhang.dateiname).fileName();
        if (name.isEmpty() || QFileInfo::exists(QDir(ordner).filePath(name)) || (vollerName && name.size() > 50))
            name = eindeutigerName(ordner, QFileInfo(anhang.dateiname).suffix());
        QFile out(QDir(ordner).filePath(name));
        // A file written only in part counts as failed too, hence the comparison of sizes.
        if (!out.open(QIODevice::WriteOnly) || out.write(anhang.inhalt) != anhang.inhalt.size())
            kopieFehler(ordner, name, out.errorString());
        zeile(c, name);
        if (art == belegart::kAnfrage || art == belegart::kAngebot || art == belegart::kAuftrag)
            doc.lanhanguebernehmen = true;
    }
    if (!mail.text.isEmpty()) {
        QString name;
        if (vollerName) {
            name = eindeutigerName(ordner, QStringLiteral("txt"));
        } else {
            // Replaces characters that Windows does not allow in file names: "AW: Angebot 3/4?"
            // becomes "AW# Angebot 3-4(Fragezeichen)". The time of receipt goes through it as
            // well, since it may contain colons.
            auto sauber = [](QString t) {
                for (QChar c : {u':', u'*', u'"', u'|'})
                    t.replace(c, QLatin1Char('#'));
                t.replace(QLatin1Char('?'), QStringLiteral("(Fragezeichen)"));
                for (QChar c : {u'>', u'<', u'/', u'\\'})
                    t.replace(c, QLatin1Char('-'));
                return t;
            };
            name = sauber(mail.betreff) + QLatin1Char('_') +
                   sauber(mail.empfangen.toString(frame::appContext().session.dateTimeFormat)) + QStringLiteral(".txt");
        }
        if (!textSchreiben(QDir(ordner).filePath(name), mail.text))
            kopieFehler(ordner, name, {});
        zeile(c, name);
    }
    const auto wahl = dateienWaehlen(doc, ordner, auswahl);
    if (!wahl)
        return false;
    auftragstextUebernehmen(doc, mail.text, true);

    db::Database& database = doc.database();
    Absender von;
    if (!absender.trimmed().isEmpty()) {
        // The first address whose match code begins with the sender.
        QString muster = absender.trimmed();
        // The backslash has to be doubled first; done last, it would also double the escapes just
        // added. The sender a_b thus searches for a\_b% and its underscore matches only itself.
        muster.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('%'), QStringLiteral("\\%")).replace(QLatin1Char('_'), QStringLiteral("\\_"));
        QSqlQuery q = database.exec(adressSpalten() + db::sqlText(u"WHERE {} LIKE ? ESCAPE '\\' AND \"row_deleted\" = ", ADR::adr_cmatch) +
                                        database.falseLiteral() + db::sqlText(u" ORDER BY {}", ADR::adr_nid),
                                    {muster + QLatin1Char('%')});
        while (q.next()) {
            // LIKE may ignore case, depending on the database, so the sixth column is compared
            // again exactly and rows that differ are passed over.
            if (!q.value(5).toString().trimmed().startsWith(absender.trimmed()))
                continue;
            // A non-zero second column is taken as the address, and the row itself supplies the
            // contact. Otherwise the row is the address, and the contact comes from the first row
            // that points to it through adr_nadrid.
            if (q.value(1).toLongLong() != 0) {
                von = {q.value(1).toLongLong(), kontaktText(q)};
            } else {
                von.adresse = q.value(0).toLongLong();
                QSqlQuery k = database.exec(adressSpalten() + db::sqlText(u"WHERE {} = ? AND \"row_deleted\" = ", ADR::adr_nadrid) +
                                                database.falseLiteral() + db::sqlText(u" ORDER BY {}", ADR::adr_nid),
                                            {von.adresse});
                if (k.next())
                    von.kontakt = kontaktText(k);
            }
            break;
        }
    }
    // von gives the address only when the communication data know no match; otherwise it can still
    // lend its contact.
    kopfSetzen(doc, kommunikationsAdresse(database, K::kom_cwert, absender, true), von, wahl->first, wahl->second, mail.betreff);
    // The header changes are saved before the record is written, so a failed save leaves the mail
    // unrecorded.
    if (!zeileSpeichern(doc))
        return false;
    if (*neu)
        satzSchreiben(doc, mail.betreff);
    frame::appContext().refresh.laktualisieren = true;
    return true;
}

bool eingangUebernehmen(SalesDocument& doc, const QString& eintrag, const Dateiauswahl& auswahl) {
    const QString pfad = QDir::fromNativeSeparators(eintrag.trimmed());
    // Both conditions are needed: a text ending in .eml that names no existing file goes to tobit
    // as an entry id.
    if (pfad.endsWith(QStringLiteral(".eml"), Qt::CaseInsensitive) && QFileInfo(pfad).isFile()) {
        QString fehler;
        const std::optional<MailNachricht> mail = mailLesen(pfad, &fehler);
        if (!mail) {
            frame::basemsgbox(fehler, frame::IconStop, QStringLiteral("Fehler"));
            return true;
        }
        return outlook(doc, *mail, auswahl);
    }
    // The archive gets the text as it came, without the trimming and changed separators of pfad.
    return tobit(doc, eintrag, eingangsquelle(), auswahl);
}

}  // namespace mivo::sales::outside
