/*
 * Splits an order's attachment text into paths, reports those that name no file, and copies the
 * others to up to two destinations. Both entry points read the text through the same line
 * splitter, so they agree on what counts as an entry. Folders are made and the order's header
 * values read once, before the loop over the files. A failure inside the loop becomes a message
 * and the next file still gets its turn; the messages are shown together in one box at the end and
 * also returned.
 */
#include "sales/followup/Anhaenge.h"

#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Database.h"
#include "sales/documents/BelegOrdner.h"
#include "sales/followup/Namen.h"
#include "schema/Fields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlQuery>

namespace mivo::sales::followup {

namespace F = mivo::fields;
namespace A = F::auftrag;

namespace {

// Blank lines and outer blanks are dropped: "a.pdf \r\n\r\nb.pdf" gives the entries "a.pdf" and
// "b.pdf", since trimming takes the \r away too.
QStringList zeilen(const QString& liste) {
    QStringList out;
    for (const QString& z : liste.split(u'\n'))
        if (const QString t = z.trimmed(); !t.isEmpty())
            out << t;
    return out;
}

QString einzeilig(QString wert) {
    // The pair goes first so that a Windows line end becomes one blank; replacing the single
    // characters first would leave two.
    wert.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    wert.replace(u'\r', u' ');
    wert.replace(u'\n', u' ');
    return wert.trimmed();
}

bool kopieren(const QString& von, const QString& nach) {
    // QFile::copy does not overwrite, so an existing target has to be removed before the copy.
    if (QFile::exists(nach) && !QFile::remove(nach))
        return false;
    return QFile::copy(von, nach);
}

}  // namespace

QStringList fehlendeAnhaenge(const QString& liste) {
    QStringList out;
    for (const QString& z : zeilen(liste))
        if (!QFileInfo(z).isFile())
            out << z;
    return out;
}

QStringList anhaengeAblegen(db::Database& database, qint64 auftrag, const QString& nummer, const QString& liste) {
    QStringList fehler;
    const QStringList dateien = zeilen(liste);
    if (dateien.isEmpty())
        return fehler;
    // An empty setting switches its destination off: the folder variable stays empty and the loop
    // skips that copy.
    const QString dokumente = frame::getglobsetting(QStringLiteral("documentpath")).trimmed();
    const QString elo = frame::getglobsetting(QStringLiteral("elopath")).trimmed();
    const QString ordner = dokumente.isEmpty() ? QString() : belegOrdner(QString(), nummer, QString(), dokumente);
    if (!ordner.isEmpty())
        QDir().mkpath(ordner);
    const QString transfer = elo.isEmpty() ? QString() : QDir(elo).filePath(QStringLiteral("elo-transfer"));
    if (!transfer.isEmpty())
        QDir().mkpath(transfer);
    QSqlQuery k = database.exec(QStringLiteral("SELECT COALESCE(r.%1, ''), a.%2, a.%3 FROM %4 a LEFT JOIN %5 r ON r.%6 = a.%7 WHERE a.%8 = ?")
                                    .arg(q(F::adresse::adr_cmatch), q(A::auf_ckonr), q(A::auf_cbetreff), q(A::kTable),
                                         q(F::adresse::kTable), q(F::adresse::adr_nid), q(A::auf_nadrid), q(A::auf_nid)),
                                {auftrag});
    // When the order is not found the three values stay empty and the sidecar is written all the
    // same.
    const bool gelesen = k.next();
    const QString firma = gelesen ? k.value(0).toString() : QString();
    const QString extern_ = gelesen ? k.value(1).toString() : QString();
    const QString betreff = gelesen ? k.value(2).toString() : QString();
    for (const QString& datei : dateien) {
        const QFileInfo info(datei);
        // Entries without a file are passed over without a message here; fehlendeAnhaenge() is
        // what lists them.
        if (!info.isFile())
            continue;
        if (!ordner.isEmpty() && !kopieren(datei, QDir(ordner).filePath(info.fileName())))
            fehler << QStringLiteral("Der Anhang „%1“ konnte nicht in den Dokumentenordner kopiert werden.").arg(datei);
        if (transfer.isEmpty())
            continue;
        if (!kopieren(datei, QDir(transfer).filePath(info.fileName()))) {
            fehler << QStringLiteral("Der Anhang „%1“ konnte nicht an das Archiv übergeben werden.").arg(datei);
            continue;
        }
        // QSaveFile puts the content in place only at commit(), so no half-written sidecar appears
        // under the final name. Only the last extension is replaced: "plan.v2.pdf" gets
        // "plan.v2.EID".
        QSaveFile eid(QDir(transfer).filePath(info.completeBaseName() + QStringLiteral(".EID")));
        if (!eid.open(QIODevice::WriteOnly)) {
            fehler << QStringLiteral("Die Archivdaten zu „%1“ konnten nicht geschrieben werden.").arg(datei);
            continue;
        }
        const QStringList werte{QStringLiteral("Firma=") + einzeilig(firma), QStringLiteral("Nummer=") + einzeilig(nummer),
                                QStringLiteral("Auftrag_extern=") + einzeilig(extern_),
                                QStringLiteral("Projektbezeichnung=") + einzeilig(betreff), QStringLiteral("Zeichnungsnummer="),
                                QStringLiteral("Artikelnummer="), QStringLiteral("Dateiname=") + einzeilig(info.completeBaseName()),
                                QStringLiteral("#")};
        eid.write((werte.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        if (!eid.commit())
            fehler << QStringLiteral("Die Archivdaten zu „%1“ konnten nicht geschrieben werden.").arg(datei);
    }
    if (!fehler.isEmpty())
        frame::basemsgbox(fehler.join(u'\n'), frame::IconExclamation, QStringLiteral("Anhänge"));
    return fehler;
}

}  // namespace mivo::sales::followup
