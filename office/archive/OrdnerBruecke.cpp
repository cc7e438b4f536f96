/*
 * Carries out archive commands on a plain folder tree whose root comes from a global setting.
 * starten takes the record from its argument or from a file named there, splits it into fields and
 * lets the first one choose between showing matching documents and filing a file the user picks.
 * Filing reports its result through a return file, while the user is reached through the callbacks
 * in brueckenfragen. The root is asked for on each call and not kept here.
 */
#include "office/archive/OrdnerBruecke.h"

#include "office/archive/Eloablage.h"
#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/archive/Ablage.h"
#include "platform/ini/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mivo::office::archive {

namespace {

const QString kFilestream = QStringLiteral("FILESTREAM:");
const QString kReturnTo = QStringLiteral("RETURNTO:");

bool schreiben(const QString& pfad, const QString& text, QString* fehler) {
    QByteArray bytes;
    ini::encodeCp1252(text, bytes);
    // Written aside and renamed, so the waiting form never reads half an answer.
    const QString vorlaeufig = pfad + QStringLiteral(".part");
    QFile f(vorlaeufig);
    // A short write counts as a failure too, and the partial file is removed again.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        f.remove();
        if (fehler)
            *fehler = QStringLiteral("Die Rückgabedatei %1 lässt sich nicht schreiben.").arg(QDir::toNativeSeparators(pfad));
        return false;
    }
    f.close();
    // QFile::rename does not overwrite, so an older answer has to go first.
    QFile::remove(pfad);
    return QFile::rename(vorlaeufig, pfad);
}

// An argument without the prefix is the record itself. nullopt means that the named file could not
// be read, which differs from an empty record.
std::optional<QString> satzLesen(const QString& argument, QString* fehler) {
    if (!argument.startsWith(kFilestream))
        return argument;
    QFile f(QDir::fromNativeSeparators(argument.mid(kFilestream.size()).trimmed()));
    if (!f.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = QStringLiteral("Die Übergabedatei %1 lässt sich nicht lesen.").arg(f.fileName());
        return std::nullopt;
    }
    return ini::decodeCp1252(f.readAll());
}

bool zeigen(const QStringList& f, QString* fehler) {
    QString suche;
    // The last field with an equals sign wins. Without one the search stays empty, its filter
    // matches nothing and the user is told that no documents were found.
    for (const QString& feld : f)
        if (feld.contains(QLatin1Char('=')))
            suche = feld;
    std::vector<Archivdokument> treffer;
    QStringList unlesbar;
    const std::shared_ptr<Ordnerarchiv> a = ordnerarchiv();
    if (!a) {
        if (fehler)
            *fehler = QStringLiteral("Das Ordnerarchiv ist nicht eingestellt (Einstellung „eloarchiv“).");
        return false;
    }
    treffer = archivdokumente({a->wurzel(), transferOrdner()}, &unlesbar,
                              indexFilter(suche));
    for (const QString& u : unlesbar)
        frame::setStatusText(u);
    // Finding nothing is an answer, not an error: the command was carried out, so the result is
    // true.
    if (treffer.empty()) {
        frame::basemsgbox(QStringLiteral("Im Archiv wurden keine Dokumente gefunden."), frame::IconInformation, QStringLiteral("ELO"));
        return true;
    }
    if (brueckenfragen().dokumenteZeigen)
        brueckenfragen().dokumenteZeigen(QStringLiteral("ELO-Dokumente"), treffer);
    return true;
}

// Fields are addressed by position, with the command itself at 0. QStringList::value gives an
// empty string past the end, so a short record files with empty values instead of failing.
bool verschlagworten(const QStringList& f, QString* fehler) {
    QString rueckgabe;
    for (const QString& feld : f)
        if (feld.startsWith(kReturnTo))
            rueckgabe = QDir::fromNativeSeparators(feld.mid(kReturnTo.size()).trimmed());
    // Tested before the user is asked for a file, because without a return file no outcome could
    // be reported, not even a cancellation.
    if (rueckgabe.isEmpty()) {
        if (fehler)
            *fehler = QStringLiteral("Der Auftrag an das Archiv nennt keine Rückgabedatei.");
        return false;
    }
    // A cancelled choice and a callback that is not set both end as "abbruch"; the result is true
    // once that answer is written.
    const QString datei = brueckenfragen().datei ? brueckenfragen().datei() : QString();
    if (datei.isEmpty())
        return schreiben(rueckgabe, QStringLiteral("abbruch\r\n"), fehler);
    // The key picks the folder: "K12" files under Kunden/K12. A key that strukturOrdner does not
    // know falls back to the root, so the document is still filed.
    const QString schluessel = f.value(11).trimmed();
    QString ziel = strukturOrdner(schluessel);
    if (ziel.isEmpty())
        ziel = ordnerarchivWurzel();
    if (ziel.isEmpty()) {
        if (fehler)
            *fehler = QStringLiteral("Das Ordnerarchiv ist nicht eingestellt (Einstellung „eloarchiv“).");
        return false;
    }
    const auto a = mivo::archive::ablegen(datei, ziel,
                                   [&](const QString& stamm) {
                                       return mivo::archive::Beschreibung{
                                           {QStringLiteral("Firma"), f.value(4).trimmed()},
                                           {QStringLiteral("Nummer"), f.value(5).trimmed()},
                                           {QStringLiteral("Auftrag"), f.value(7).trimmed()},
                                           {QStringLiteral("DebNr"), f.value(8).trimmed()},
                                           {QStringLiteral("Projektbezeichnung"), f.value(10).trimmed()},
                                           {QStringLiteral("Schluessel"), schluessel},
                                           {QStringLiteral("Mandant"), f.value(12).trimmed()},
                                           {QStringLiteral("Doktyp"), f.value(22).trimmed()},
                                           {QStringLiteral("DachID"), f.value(23).trimmed()},
                                           {QStringLiteral("Kategorie"), f.value(24).trimmed()},
                                           {QStringLiteral("Dateiname"), stamm},
                                       };
                                   },
                                   fehler);
    if (!a)
        return false;
    // Both values go into a single arg call, so a "%2" inside the stem is not taken for a
    // placeholder.
    return schreiben(rueckgabe, QStringLiteral("K=%1\r\nDatei=%2\r\n").arg(a->stamm, QDir::toNativeSeparators(a->kopie)), fehler);
}

}  // namespace

QString ordnerarchivWurzel() { return QDir::fromNativeSeparators(frame::getglobsetting(kOrdnerarchivSetting).trimmed()); }

// Each call makes a new session with its own index, search and postbox file; a caller that needs
// several steps must hold on to one.
std::shared_ptr<Ordnerarchiv> ordnerarchiv() {
    const QString w = ordnerarchivWurzel();
    return w.isEmpty() ? nullptr : std::make_shared<Ordnerarchiv>(w, transferOrdner());
}

// Only builds the path and creates nothing. "k12" gives Kunden/K12 because the letter is raised to
// upper case; "K" is too short, "Kab" has no number and "X5" no known letter, so all three give an
// empty string.
QString strukturOrdner(const QString& schluessel) {
    const QString w = ordnerarchivWurzel();
    if (w.isEmpty() || schluessel.size() < 2)
        return {};
    bool zahl = false;
    schluessel.mid(1).toLongLong(&zahl);
    if (!zahl)
        return {};
    const QChar b = schluessel.at(0).toUpper();
    const QString art = b == u'K' ? QStringLiteral("Kunden") : b == u'L' ? QStringLiteral("Lieferanten") : b == u'A' ? QStringLiteral("Auftraege") : QString();
    return art.isEmpty() ? QString() : QDir(w).filePath(art + QLatin1Char('/') + b + schluessel.mid(1));
}

bool elostrukturAnlegen(qint64 id, int art, QString* fehler) {
    const QString buchstabe = art == 1 ? QStringLiteral("K") : art == 2 ? QStringLiteral("L") : art == 4 ? QStringLiteral("A") : QString();
    const QString ordner = buchstabe.isEmpty() ? QString() : strukturOrdner(buchstabe + QString::number(id));
    // Tested before the folder, since strukturOrdner is also empty without a root and the user
    // would otherwise read that the kind is wrong.
    if (ordnerarchivWurzel().isEmpty()) {
        if (fehler)
            *fehler = QStringLiteral("Das Ordnerarchiv ist nicht eingestellt (Einstellung „eloarchiv“).");
        return false;
    }
    // Kind 3 has no letter and ends here. The id needs its own test because "K-5" would pass as a
    // number in strukturOrdner.
    if (ordner.isEmpty() || id <= 0) {
        if (fehler)
            *fehler = QStringLiteral("Für diese Art (%1) gibt es keine Archivstruktur.").arg(art);
        return false;
    }
    // mkpath also succeeds when the folder is already there, so the call can be repeated.
    if (!QDir().mkpath(ordner)) {
        if (fehler)
            *fehler = QStringLiteral("Der Ordner %1 lässt sich nicht anlegen.").arg(QDir::toNativeSeparators(ordner));
        return false;
    }
    return true;
}

// One set of callbacks for the whole process. They are empty until someone fills them, so they
// must be tested before a call.
Brueckenfragen& brueckenfragen() {
    static Brueckenfragen f;
    return f;
}

QString OrdnerBruecke::ordner() const { return QDir::fromNativeSeparators(frame::getglobsetting(QStringLiteral("elopath")).trimmed()); }

bool OrdnerBruecke::starten(const QStringList& argumente, QString* fehler) {
    const std::optional<QString> satz = satzLesen(argumente.value(0), fehler);
    if (!satz)
        return false;
    // The separator is the one the masters module defines for its records; both sides have to use
    // the same.
    const QStringList f = satz->split(masters::kSatzTrenner);
    if (f.value(0).trimmed().compare(QStringLiteral("Gotoeloid"), Qt::CaseInsensitive) == 0)
        return zeigen(f, fehler);
    if (f.value(0).trimmed().compare(QStringLiteral("NoQuickscan"), Qt::CaseInsensitive) == 0)
        return verschlagworten(f, fehler);
    // The command is cut to 40 characters, so a record without separators does not flood the
    // message.
    if (fehler)
        *fehler = QStringLiteral("Das Archiv kennt den Befehl %1 nicht.").arg(f.value(0).left(40));
    return false;
}

}  // namespace mivo::office::archive
