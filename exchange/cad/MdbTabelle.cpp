/*
 * Reads an Access table by running `mdb-json` and parsing its output, one JSON object per line.
 * The call blocks until the program has ended or the time-out has passed. A failure at any step
 * gives nullopt and a message, not the rows read so far, while an empty table gives an empty list.
 */
#include "exchange/cad/MdbTabelle.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace mivo::exchange::cad {

namespace {

constexpr int kZeitlimitMs = 80'000;  // the command time-out of an Access database

}  // namespace

std::optional<std::vector<QVariantMap>> mdbTabelle(const QString& datei, const QString& tabelle, QString& fehler) {
    if (!QFile::exists(datei)) {
        fehler = QStringLiteral("Die Datei %1 gibt es nicht.").arg(datei);
        return std::nullopt;
    }
    // Each argument apart and no shell: a file or table name cannot change the command.
    QProcess p;
    p.start(QStringLiteral("mdb-json"), {datei, tabelle});
    if (!p.waitForStarted()) {
        fehler = QStringLiteral("Das Programm mdb-json (mdbtools) kann nicht gestartet werden.");
        return std::nullopt;
    }
    if (!p.waitForFinished(kZeitlimitMs)) {
        // The second wait lets the killed process end before `p` is destroyed.
        p.kill();
        p.waitForFinished();
        fehler = QStringLiteral("mdb-json hat die Tabelle %1 nicht in %2 Sekunden gelesen.").arg(tabelle).arg(kZeitlimitMs / 1000);
        return std::nullopt;
    }
    // A crash and an exit code other than 0 are both failures; the program's own error text goes
    // into the message.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        fehler = QStringLiteral("mdb-json kann die Tabelle %1 nicht lesen: %2")
                     .arg(tabelle, QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
        return std::nullopt;
    }
    std::vector<QVariantMap> zeilen;
    const QList<QByteArray> ausgabe = p.readAllStandardOutput().split('\n');
    for (const QByteArray& zeile : ausgabe) {
        // The line feed after the last row leaves an empty piece when splitting: two rows give
        // three pieces.
        if (zeile.trimmed().isEmpty())
            continue;
        QJsonParseError f;
        const QJsonDocument d = QJsonDocument::fromJson(zeile, &f);
        if (!d.isObject()) {
            fehler = QStringLiteral("mdb-json lieferte für %1 eine unlesbare Zeile: %2").arg(tabelle, f.errorString());
            return std::nullopt;
        }
        QVariantMap z;
        const QJsonObject o = d.object();
        // With lower-cased keys callers can ask for "fieldname" however the database spells the
        // column.
        for (auto it = o.begin(); it != o.end(); ++it)
            z.insert(it.key().toLower(), it.value().toVariant());
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

}  // namespace mivo::exchange::cad
