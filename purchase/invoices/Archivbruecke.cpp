/*
 * Hands an incoming invoice to the external archive bridge and attaches the file that comes back.
 * The invoice row and its related records are read into one value set, laid out as a positional
 * field list and written to a parameter file whose path is the bridge's argument. Scanning and
 * indexing both follow the same path: store the form, gather values, detach its buffer, start the
 * bridge, wait for the result file, take the buffer back, then attach. The result file is the sign
 * that the bridge has finished, so its path is chosen before the start and sent along in the
 * fields.
 */
#include "purchase/invoices/Archivbruecke.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "masters/ArchivAuftrag.h"
#include "masters/ArchivBruecke.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "platform/ini/Cp1252.h"
#include "purchase/invoices/Rechnungsdienste.h"
#include "sales/receivables/Zahlungskonten.h"
#include "schema/Fields.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlRecord>

namespace mivo::purchase::invoices {

namespace F = mivo::fields;
namespace E = F::eingangsrg;

namespace {

// Ends every field of the parameter file. It is one byte in cp1252, so the encoded text keeps a
// single-byte separator.
const QChar kTrenner(0x00B6);

// Missing dates become blanks around the dots, ten characters like a real date, so the field keeps
// its width. Year 1 counts as "no date" here and in `datumVon`.
QString datumText(const QDate& d) {
    return d.isValid() && d.year() > 1 ? d.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("  .  .    ");
}

// Accepts a date, a timestamp or text; of text only the first ten characters are parsed, so
// "2000-02-01 08:30:00" still gives the day.
QDate datumVon(const QVariant& v) {
    const QDate d = v.typeId() == QMetaType::QDate       ? v.toDate()
                    : v.typeId() == QMetaType::QDateTime ? v.toDateTime().date()
                                                         : QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() && d.year() > 1 ? d : QDate();
}

// Base for the attachment folders and for the `eloscan.ini` lookup; falls back to the working
// directory when no path is configured.
QString programmOrdner() {
    const QString p = frame::appContext().paths.cdefpath;
    return p.isEmpty() ? QDir::currentPath() : p;
}

// An invalid result and a NULL column both end as an empty string, so a failed lookup leaves its
// archive field blank.
QString textWert(db::Database& d, const QString& sql, const QVariantList& p) {
    const QVariant v = d.scalar(sql, p);
    return v.isValid() ? v.toString().trimmed() : QString();
}

QString dokumentart(int nart) { return nart == 1 ? QStringLiteral("Eingangsgutschrift") : QStringLiteral("Eingangsrechnung"); }

// Fields 2 to 20, shared by both templates.
QStringList kopf(const ArchivWerte& w) {
    // Two decimals with the default locale's decimal sign: 1234.5 goes out as "1234,50" under a
    // German locale.
    QString brutto = w.brutto.toString(2);
    brutto.replace(QLatin1Char('.'), QLocale().decimalPoint());
    // The position is the meaning: these 19 entries follow the template name as fields 2 to 20. A
    // value without content must stay as an empty entry, because dropping it would shift
    // everything behind it.
    return {dokumentart(w.nart),  QStringLiteral("1"),   QStringLiteral("1"),  w.cmatch.trimmed(),
            w.crgnr.trimmed(),    datumText(w.ddatum),   w.ckosttr.trimmed(),  w.ckred.trimmed(),
            dokumentart(w.nart),  w.bauvorhaben.trimmed(), QStringLiteral("L") + QString::number(w.nadrid),
            w.firmalogin.trimmed(), w.bestellnr.trimmed(), datumText(w.dueber), w.konto.trimmed(), w.ckostst.trimmed(),
            w.cbelegnr.trimmed(), brutto,                datumText(w.dbdatum)};
}

// The closing four fields of both templates: table, key column, key value and the name of the
// `erg_neloid` column, which together point at one cell of the invoice's row.
QStringList schluessel(const ArchivWerte& w) {
    return {QString::fromLatin1(E::kTable), QString::fromLatin1(E::erg_nid), QString::number(w.nid),
            QString::fromLatin1(E::erg_neloid)};
}

// Checks for the file before each round and gives up silently after `mal` rounds, so callers must
// test for the file again. With `w.einmal` set, that callback replaces the message box as the
// pause.
void warten(const QString& datei, int mal, const QString& text, const Archivwarten& w) {
    for (int i = 0; i < mal && !QFileInfo::exists(datei); ++i) {
        if (w.einmal)
            w.einmal(text, datei);
        else
            frame::basemsgbox(text, frame::ButtonsOk, {}, 1);
    }
}

// Writes the parameter file (unless `ohneDatei`) and starts the bridge with its path as the one
// argument; false when either fails.
bool starten(const QStringList& felder, const QString& parDatei, bool ohneDatei) {
    QString fehler;
    if (!ohneDatei && !parameterDateiSchreiben(parDatei, felder, &fehler))
        return false;
    return masters::archivBruecke().starten(ohneDatei ? QStringList() : QStringList{QDir::toNativeSeparators(parDatei)}, &fehler);
}

// Creates the folder if needed, since the parameter file is written into it.
QString tempOrdnerVon(const Archivwarten& w) {
    const QString t = w.tempOrdner.isEmpty() ? QDir::tempPath() : w.tempOrdner;
    QDir().mkpath(t);
    return t;
}

}  // namespace

ArchivWerte archivWerte(db::Database& d, qint64 ergId) {
    namespace A = F::adresse;
    ArchivWerte w;
    w.nid = ergId;
    // The `value(n)` indexes below follow the order of this column list; a column inserted in the
    // middle moves all later ones.
    const std::optional<QSqlRecord> r = d.firstRow(
        db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ?", E::erg_nart, E::erg_nadrid,
                    E::erg_crgnr, E::erg_ddatum, E::erg_ckosttr, E::erg_naufid, E::erg_nbesid, E::erg_dueber, E::erg_nkonid,
                    E::erg_ckostst, E::erg_cbelegnr, E::erg_nrgbrutto, E::erg_dbdatum, E::kTable, E::erg_nid),
        {ergId});
    // Set before the row is tested, so an unknown invoice still returns its id and the login
    // company, with the other values left at their defaults.
    w.firmalogin = frame::appContext().run.cfirmalogin;
    if (!r)
        return w;
    w.nart = r->value(0).toInt();
    w.nadrid = r->value(1).toLongLong();
    w.crgnr = r->value(2).toString().trimmed();
    w.ddatum = datumVon(r->value(3));
    w.ckosttr = r->value(4).toString().trimmed();
    const qint64 aufid = r->value(5).toLongLong(), besid = r->value(6).toLongLong(), konid = r->value(8).toLongLong();
    w.dueber = datumVon(r->value(7));
    w.ckostst = r->value(9).toString().trimmed();
    w.cbelegnr = r->value(10).toString().trimmed();
    w.brutto = db::storedDecimal(r->value(11));
    w.dbdatum = datumVon(r->value(12));
    if (const std::optional<QSqlRecord> a =
            d.firstRow(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", A::adr_cmatch, A::adr_ckred, A::kTable, A::adr_nid), {w.nadrid})) {
        w.cmatch = a->value(0).toString().trimmed();
        w.ckred = a->value(1).toString().trimmed();
    }
    if (aufid > 0) {
        namespace U = F::auftrag;
        // Only the first line of the text is used: "Halle 3\r\nTor 2" yields "Halle 3". A line
        // break would otherwise end up inside a single archive field.
        w.bauvorhaben = textWert(d, db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", U::auf_cbv, U::kTable, U::auf_nid), {aufid})
                            .section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0)
                            .trimmed();
    }
    if (besid > 0) {
        namespace S = F::bestell;
        w.bestellnr = textWert(d, db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", S::bes_nextid, S::kTable, S::bes_nid), {besid});
    }
    if (konid > 0) {
        namespace K = F::konten;
        w.konto = textWert(d, db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kon_ckonto, K::kTable, K::kon_nid), {konid});
    }
    return w;
}

// Several assignments can match; the ordering makes the one with the lowest `akt_nid` win. Without
// a match the result is empty.
QString rechnungsordner(db::Database& d, qint64 ergId) {
    namespace K = F::kategorien;
    namespace Z = F::katzuordnung;
    return textWert(d,
                db::sqlText(u"SELECT k.{} FROM {} z JOIN {} k ON k.{} = z.{} WHERE z.{} = ? AND z.{} = 32 AND z.\"row_deleted\" = ", K::kat_ctext,
                            Z::kTable, K::kTable, K::kat_nid, Z::akt_nkatid, Z::akt_nzuord, Z::akt_nstatus) +
                    d.falseLiteral() + db::sqlText(u" ORDER BY z.{}", Z::akt_nid),
                {ergId});
}

// 25 fields: the template name, the 19 shared ones, the return path as field 21 and the four key
// fields.
QStringList scanFelder(const ArchivWerte& w, const QString& rueckgabe) {
    QStringList f{QStringLiteral("Quickscan")};
    f << kopf(w) << QStringLiteral("RETURNTO:") + QDir::toNativeSeparators(rueckgabe) << schluessel(w);
    return f;
}

// 30 fields: after the shared 20 come due date, an empty field, `aktTyp`, another empty field,
// folder, return path and the four key fields. The two empty entries hold their positions.
QStringList verschlagwortFelder(const ArchivWerte& w, const QDate& faellig, int aktTyp, const QString& ordner, const QString& rueckgabe) {
    QStringList f{QStringLiteral("NoQuickscan")};
    f << kopf(w) << datumText(faellig) << QString() << QString::number(aktTyp) << QString() << ordner.trimmed()
      << QStringLiteral("RETURNTO:") + QDir::toNativeSeparators(rueckgabe) << schluessel(w);
    return f;
}

// The separator also follows the last field: "a" and "b" become "a¶b¶", and an empty field shows
// as two separators in a row.
QString parameterText(const QStringList& felder) {
    QString t;
    for (const QString& f : felder)
        t += f + kTrenner;
    return t;
}

// An existing file is overwritten. A short write counts as failure just like a failed open;
// `fehler` may be null.
bool parameterDateiSchreiben(const QString& pfad, const QStringList& felder, QString* fehler) {
    QByteArray bytes;
    ini::encodeCp1252(parameterText(felder), bytes);  // a character without a cp1252 byte cannot reach the archive anyway
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei %1 lässt sich nicht schreiben.").arg(QDir::toNativeSeparators(pfad));
        return false;
    }
    return true;
}

// Takes the text after the first "K=" in the answer, in either case, up to the line end, and adds
// a time stamp. "K=Rechnung 4/7" becomes "Rechnung 47_", 14 digits and ".ecd"; without "K=" the
// name starts at the underscore.
QString anhangName(const QString& ergebnis, const QDateTime& jetzt) {
    QString name;
    const int k = ergebnis.indexOf(QStringLiteral("K="), 0, Qt::CaseInsensitive);
    if (k >= 0) {
        name = ergebnis.mid(k + 2);
        const int ende = name.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
        if (ende >= 0)
            name.truncate(ende);
    }
    name += QLatin1Char('_') + jetzt.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".ecd");
    // Path separators are among the dropped characters, so text from the answer cannot move the
    // file into another folder. Control characters go as well; the dot stays for the extension.
    static const QString weg = QStringLiteral("[]:?*/\\;|<>§=\"");
    QString sauber;
    for (QChar c : name)
        if (!weg.contains(c) && c.unicode() >= 0x20)
            sauber += c;
    return sauber;
}

// With an empty `datei` this is the invoice's folder itself, e.g. "Anhänge/ERG57"; otherwise the
// file within it.
QString rechnungsAnhangRelativ(qint64 ergId, const QString& datei) {
    QString p = QStringLiteral("Anhänge/ERG") + QString::number(ergId);
    if (!datei.isEmpty())
        p += QLatin1Char('/') + datei;
    return p;
}

QString rechnungsAnhangOrdner(qint64 ergId) { return QDir(programmOrdner()).filePath(rechnungsAnhangRelativ(ergId, {})); }

// Writes the milliseconds since 1970 as eight base-36 digits, padded with zeros: 37 would give
// "00000011". Eight digits hold about 2.8 trillion values, and higher digits would be cut off.
// Only a ".par" file of that name in `tempOrdner` counts as taken, in which case the next number
// is tried. The name is not reserved until that file is written.
QString eindeutigerName(const QString& tempOrdner, const QDateTime& jetzt) {
    static const QString zeichen = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    quint64 wert = quint64(jetzt.toMSecsSinceEpoch());
    const QDir dir(tempOrdner);
    for (;;) {
        QString name;
        quint64 v = wert;
        for (int i = 0; i < 8; ++i) {
            name.prepend(zeichen.at(int(v % 36)));
            v /= 36;
        }
        if (!dir.exists(name + QStringLiteral(".par")))
            return name;
        ++wert;
    }
}

// For document 123 this gives "Gotoeloid¶123¶¶", with an empty last field.
QString dokumentArgument(qint64 eloid) {
    return QStringLiteral("Gotoeloid") + kTrenner + QString::number(eloid) + kTrenner + kTrenner;
}

// The two flags are independent: scanning depends on the `elopath` setting having content, the
// bridge on its own presence check.
Archivzustand archivzustandLesen() {
    Archivzustand z;
    z.scannen = !frame::getglobsetting(QStringLiteral("elopath")).trimmed().isEmpty();
    z.bruecke = masters::archivBruecke().vorhanden();
    return z;
}

void scannen(Archivform& form, const Archivwarten& w) {
    // The values are read back from the database, so the form must be stored first; if that does
    // not succeed, nothing is started.
    if (!form.zwischenspeichern())
        return;
    const qint64 id = form.rechnungsId();
    db::Database& d = form.sitzung().database();
    // With `eloscan.ini` in the program folder no fields are gathered, no parameter file is
    // written and the bridge starts without an argument. The wait below still looks for the file
    // name formed here.
    const bool ohneDatei = QFileInfo::exists(QDir(programmOrdner()).filePath(QStringLiteral("eloscan.ini")));
    const QString temp = tempOrdnerVon(w);
    const QString name = eindeutigerName(temp, QDateTime::currentDateTime());
    const QString ordner = rechnungsAnhangOrdner(id);
    QDir().mkpath(ordner);
    const QString ergebnis = QDir(ordner).filePath(QStringLiteral("ER") + name + QStringLiteral(".tif"));
    const QStringList felder = ohneDatei ? QStringList() : scanFelder(archivWerte(d, id), ergebnis);
    // From here on each way out has to pass `pufferAufnehmen` again, including the failed start.
    // The archive values are read before this point.
    form.pufferLoesen();
    if (!starten(felder, QDir(temp).filePath(name + QStringLiteral(".par")), ohneDatei)) {
        form.pufferAufnehmen();
        return;
    }
    warten(ergebnis, w.scanMal, QStringLiteral("Warte auf ") + QDir::toNativeSeparators(ergebnis), w);
    form.pufferAufnehmen();
    // The wait may have run out, so the file itself decides between the error message and the
    // attachment.
    if (!QFileInfo::exists(ergebnis)) {
        frame::basemsgbox(QDir::toNativeSeparators(ergebnis) + QStringLiteral(" konnte nicht erstellt werden!"), frame::IconStop);
        return;
    }
    // Passed with its folder path and `false`, whereas `verschlagworten` passes the path relative
    // to the program folder and `true`.
    form.anhangAnfuegen(QDir::toNativeSeparators(ergebnis), false);
    frame::basemsgbox(QStringLiteral("Scan erfolgreich"), frame::IconInformation);
}

void verschlagworten(Archivform& form, const Archivwarten& w) {
    if (!form.zwischenspeichern())
        return;
    const qint64 id = form.rechnungsId();
    db::Database& d = form.sitzung().database();
    const frame::AppContext& app = frame::appContext();
    // The first valid date wins: discount date 1, then 2, then the final due date. If none is
    // valid, the field goes out as a blank date.
    QDate faellig = form.skontodatum(1);
    if (!faellig.isValid())
        faellig = form.skontodatum(2);
    if (!faellig.isValid())
        faellig = form.faelligkeit();
    // The category currently chosen in the navigation takes precedence; the one assigned in the
    // database is read only when that is empty.
    QString ordnerText = app.nav.akt_ckategorie.trimmed();
    if (ordnerText.isEmpty())
        ordnerText = rechnungsordner(d, id);
    const QString temp = tempOrdnerVon(w);
    const QString name = eindeutigerName(temp, QDateTime::currentDateTime());
    const QString ordner = rechnungsAnhangOrdner(id);
    QDir().mkpath(ordner);
    const QString ergebnis = QDir(ordner).filePath(QStringLiteral("ER_") + name + QStringLiteral(".ecd"));
    const QStringList felder = verschlagwortFelder(archivWerte(d, id), faellig, app.nav.akt_ntyp, ordnerText, ergebnis);
    form.pufferLoesen();
    if (!starten(felder, QDir(temp).filePath(name + QStringLiteral(".par")), false)) {
        form.pufferAufnehmen();
        return;
    }
    warten(ergebnis, w.verschlagwortMal, QStringLiteral("Warte auf Datei ") + QDir::toNativeSeparators(ergebnis), w);
    form.pufferAufnehmen();
    // Unlike a scan, a missing result ends without a message.
    if (!QFileInfo::exists(ergebnis))
        return;
    const QString inhalt = masters::archivAntwortLesen(ergebnis);
    // An answer beginning with "abbruch", in lower case, ends the run before anything is copied or
    // attached.
    if (inhalt.startsWith(QStringLiteral("abbruch")))
        return;
    const QString datei = anhangName(inhalt, QDateTime::currentDateTime());
    const QString kopie = QDir(ordner).filePath(datei);
    // `QFile::copy` refuses to overwrite. The time stamp in the name has only full seconds, so the
    // same answer within one second would meet its own earlier copy.
    QFile::remove(kopie);
    if (!QFile::copy(ergebnis, kopie)) {
        frame::basemsgbox(QStringLiteral("Die Datei %1 lässt sich nicht anlegen; es wurde nichts angehängt.").arg(QDir::toNativeSeparators(kopie)),
                          frame::IconStop);
        return;
    }
    form.anhangAnfuegen(QDir::toNativeSeparators(rechnungsAnhangRelativ(id, datei)), true);
    // Deleted only once the copy exists and is attached; when copying fails, the bridge's answer
    // stays in the folder.
    QFile::remove(ergebnis);
}

void dokumentAnzeigen(qint64 eloid) { masters::archivAnzeigen(dokumentArgument(eloid)); }

void kontoauszugAnzeigen(const QString& kontoauszug) { masters::archivAnzeigen(sales::kontoauszugArgument(kontoauszug)); }

}  // namespace mivo::purchase::invoices
