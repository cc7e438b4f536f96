/*
 * Saves a mail's attachments and body into a folder named after the document and records the files
 * the user picks in the document row. mailUebernehmen goes through the stages in order: create the
 * folder, write the files, report failures, ask the user, commit. Files already written stay on
 * disk when a later stage is cancelled or fails, and only a successful commit sets erfasst.
 */
#include "purchase/MailUebernahme.h"

#include "frame/dialogs/MessageService.h"
#include "masters/ArchivBruecke.h"
#include "masters/MailElement.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace mivo::purchase {

namespace S = mivo::fields::bestell;

namespace {
QString n(const char* name) { return QString::fromLatin1(name); }

const QString kTitel = QStringLiteral("Dateianhänge speichern");

// A dot in first place does not start an extension: "a.tar.gz" gives ".gz", while ".profile" gives
// nothing.
QString endungVon(const QString& name) {
    const int punkt = int(name.lastIndexOf(QLatin1Char('.')));
    return punkt > 0 ? name.mid(punkt) : QString();
}
}  // namespace

// For example "A/7:1" becomes "A_7_1", ".." becomes "__" and an empty number becomes "_", so the
// result is one non-empty folder name below "Anhänge".
QString mailOrdner(const QString& basis, const QString& nummer) {
    static const QString verboten = QStringLiteral("<>:\"/\\|?*");
    QString name;
    for (QChar c : nummer.trimmed())
        name += verboten.contains(c) || c.unicode() < 0x20 ? QLatin1Char('_') : c;
    // A name of dots only would name the folder itself or its parent.
    if (name.isEmpty() || name.count(QLatin1Char('.')) == name.size())
        name = QString(qMax<qsizetype>(name.size(), 1), QLatin1Char('_'));
    return QDir(QDir(basis).filePath(QStringLiteral("Anhänge"))).filePath(name);
}

// Draws names at random until one is not yet in the folder. The name is only tested, not reserved:
// the file has to be written before another name is drawn.
QString freierName(const QString& ordner, const QString& endung) {
    static const QString zeichen = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    const QDir dir(ordner);
    for (;;) {
        QString name;
        for (int i = 0; i < 8; ++i)
            name += zeichen.at(QRandomGenerator::global()->bounded(int(zeichen.size())));
        if (!dir.exists(name + endung))
            return name + endung;
    }
}

MailErgebnis mailUebernehmen(db::Cursor& bestell, const masters::MailElement& mail, const QString& basis, const DateiAuswahl& auswahl) {
    MailErgebnis e;
    e.ordner = mailOrdner(basis, bestell.value(n(S::bes_nextid)).toString());
    if (!QDir().mkpath(e.ordner)) {
        frame::basemsgbox(QStringLiteral("Der Ordner %1 lässt sich nicht anlegen; es wurde nichts übernommen.")
                              .arg(QDir::toNativeSeparators(e.ordner)),
                          frame::IconStop, kTitel);
        return e;
    }
    const QDir dir(e.ordner);
    for (const auto& anhang : mail.anhaenge()) {
        // Only the last part of the attachment's name is kept, so a path inside it cannot lead out
        // of the folder.
        QString name = QFileInfo(QDir::fromNativeSeparators(anhang->dateiname())).fileName();
        const QString endung = endungVon(name);
        // Skipped attachments appear neither among the saved nor among the failed files.
        if (endung.startsWith(QStringLiteral(".$")))
            continue;
        // An existing file is not overwritten. A name of exactly 50 characters is kept; one of 51
        // is replaced, with its extension preserved.
        if (name.isEmpty() || dir.exists(name) || name.size() > 50)
            name = freierName(e.ordner, endung);
        QString fehler;
        if (anhang->speichernUnter(dir.filePath(name), &fehler))
            e.gespeichert << name;
        else
            e.fehlgeschlagen << anhang->dateiname();
    }
    if (!mail.text().isEmpty()) {
        const QString name = freierName(e.ordner, QStringLiteral(".txt"));
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::WriteOnly) && f.write(mail.text().toUtf8()) >= 0)
            e.gespeichert << name;
        else
            e.fehlgeschlagen << QStringLiteral("Nachrichtentext");
    }
    if (!e.fehlgeschlagen.isEmpty())
        frame::basemsgbox(QStringLiteral("Diese Anhänge ließen sich nicht speichern:\n") + e.fehlgeschlagen.join(QLatin1Char('\n')),
                          frame::IconExclamation, kTitel);
    if (e.gespeichert.isEmpty())
        return e;
    // A missing callback counts as a cancelled dialog: the files remain in the folder but the
    // document is not changed.
    const std::optional<QStringList> gewaehlt = auswahl ? auswahl(e.ordner, e.gespeichert) : std::nullopt;
    if (!gewaehlt)
        return e;
    // Starts from the memo already stored, so that attachments recorded earlier are passed along
    // when new lines are added.
    QString memo = bestell.value(n(S::bes_manhang)).toString();
    for (const QString& name : *gewaehlt)
        memo = masters::anhangZeileHinzufuegen(memo, QDir::toNativeSeparators(dir.filePath(name)));
    bestell.setValue(n(S::bes_manhang), memo);
    bestell.setValue(n(S::bes_lanhang), true);
    const db::CommitResult r = bestell.session().commit(bestell, db::CommitScope::CurrentRow);
    // On failure the new memo and flag are still in the row's buffer, though erfasst stays false.
    if (!r.ok) {
        frame::basemsgbox(QStringLiteral("Speichern fehlgeschlagen\n") + r.error, frame::IconStop, kTitel);
        return e;
    }
    e.erfasst = true;
    return e;
}

}  // namespace mivo::purchase
