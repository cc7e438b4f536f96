/*
 * Keeps an entry's attachments as a list of paths that setText() reads from the memo and text()
 * writes back. add() and rename() work on the disk first and change the list only after that
 * succeeded, so a failure leaves the list as it was. The mark `present` is a snapshot, taken when
 * a path is listed and again by rescan(). The folder has to be set before add(), which refuses
 * without one.
 */
#include "ui/base/entryparts/Attachments.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace mivo::ui {

// Paths are trimmed and blank lines dropped, so a memo with the lines "a", "" and " b" comes back
// from text() as two lines.
void Attachments::setText(const QString& memo) {
    entries_.clear();
    for (const QString& line : memo.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        const QString path = line.trimmed();
        if (!path.isEmpty())
            entries_.push_back({path, QFileInfo::exists(path)});
    }
}

QString Attachments::text() const {
    QStringList lines;
    // Missing files are written too, so that an unreachable drive does not cost the entry its
    // paths.
    for (const Attachment& a : entries_)
        lines << a.path;
    return lines.join(QStringLiteral("\r\n"));
}

void Attachments::rescan() {
    for (Attachment& a : entries_)
        a.present = QFileInfo::exists(a.path);
}

bool Attachments::isSafeFileName(const QString& name) {
    const QString n = name.trimmed();
    // A name with blanks at either end is refused, not trimmed. Dots are barred only as the whole
    // name: "a..b" passes.
    if (n.isEmpty() || n == QLatin1String(".") || n == QLatin1String("..") || n != name)
        return false;
    static const QRegularExpression bad(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    return !n.contains(bad);
}

QString Attachments::add(const QString& source, QString* error) {
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return QString();
    };
    const QFileInfo src(source);
    if (!src.isFile())
        return fail(QStringLiteral("Die Datei \"%1\" wurde nicht gefunden.").arg(source));
    if (folder_.isEmpty())
        return fail(QStringLiteral("Für diesen Eintrag ist kein Ablageordner festgelegt."));
    QDir dir(folder_);
    if (!dir.exists() && !QDir().mkpath(folder_))
        return fail(QStringLiteral("Der Ordner \"%1\" konnte nicht angelegt werden.").arg(folder_));
    QString target;
    // The folders are compared by location, not by spelling. A source already in the folder is not
    // copied, and its name is not checked.
    if (QFileInfo(src.absolutePath()) == QFileInfo(dir.absolutePath())) {
        target = src.absoluteFilePath();
    } else {
        // Only the last part of the source's name is used, so no name leads out of the folder.
        const QString base = src.completeBaseName();
        // "bericht.tar.gz" splits into "bericht.tar" and ".gz", so the number goes before the last
        // suffix: "bericht.tar (2).gz".
        const QString suffix = src.suffix().isEmpty() ? QString() : QLatin1Char('.') + src.suffix();
        if (!isSafeFileName(src.fileName()))
            return fail(QStringLiteral("Der Dateiname \"%1\" ist nicht zulässig.").arg(src.fileName()));
        target = dir.absoluteFilePath(src.fileName());
        for (int n = 2; QFileInfo::exists(target); ++n)
            target = dir.absoluteFilePath(QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix));
        // QFile::copy does not overwrite: a file that took this name since the loop makes it fail.
        if (!QFile::copy(src.absoluteFilePath(), target))
            return fail(QStringLiteral("Die Datei \"%1\" konnte nicht nach \"%2\" kopiert werden.").arg(source, folder_));
    }
    // A file already on the list is not entered twice; the caller gets its path as on success.
    for (const Attachment& a : entries_)
        if (QFileInfo(a.path) == QFileInfo(target))
            return target;
    entries_.push_back({target, true});
    return target;
}

bool Attachments::rename(int index, const QString& newName, QString* error) {
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    // A wrong index returns false without a text in `error`.
    if (index < 0 || index >= int(entries_.size()))
        return false;
    Attachment& a = entries_[std::size_t(index)];
    if (!isSafeFileName(newName))
        return fail(QStringLiteral("Der Dateiname \"%1\" ist nicht zulässig.").arg(newName));
    const QFileInfo old(a.path);
    if (!old.isFile())
        return fail(QStringLiteral("Die Datei \"%1\" ist zurzeit nicht erreichbar.").arg(a.path));
    const QString target = old.dir().absoluteFilePath(newName);
    // This also refuses the file's present name, since that exists.
    if (QFileInfo::exists(target))
        return fail(QStringLiteral("Eine Datei \"%1\" gibt es dort schon.").arg(newName));
    if (!QFile::rename(old.absoluteFilePath(), target))
        return fail(QStringLiteral("Die Datei \"%1\" konnte nicht umbenannt werden.").arg(a.path));
    a.path = target;
    return true;
}

bool Attachments::remove(int index) {
    if (index < 0 || index >= int(entries_.size()))
        return false;
    entries_.erase(entries_.begin() + index);
    return true;
}

QString Attachments::displayName(const Attachment& a) {
    const QString name = QFileInfo(a.path).fileName();
    return a.present ? name : name + QStringLiteral(" (nicht erreichbar)");
}

}  // namespace mivo::ui
