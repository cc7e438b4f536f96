#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace mivo::test {

// The archive bridge played by a script under the program's name in `ordner`: it keeps its
// argument in "argument.txt" and, when the test left an "antwort.txt" beside it, writes that
// answer as the return file the record names (whole, so that no half-written file is seen).
inline bool archivSchleifeAnlegen(const QString& ordner) {
    static const char* const skript = R"(#!/bin/sh
d=$(dirname "$0")
printf '%s' "$1" > "$d/argument.txt"
case "$1" in
  FILESTREAM:*) satz=$(cat "${1#FILESTREAM:}") ;;
  *) satz=$1 ;;
esac
ziel=$(printf '%s' "$satz" | LC_ALL=C tr '\302\266' '\n\n' | sed -n 's/^RETURNTO://p' | head -n 1)
if [ -f "$d/antwort.txt" ] && [ -n "$ziel" ]; then
  cp "$d/antwort.txt" "$ziel.teil" && mv "$ziel.teil" "$ziel"
fi
exit 0
)";
    QFile f(QDir(ordner).filePath(QStringLiteral("trovik2.exe")));
    if (!f.open(QIODevice::WriteOnly) || f.write(skript) < 0)
        return false;
    f.close();
    return f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

inline bool archivAntwort(const QString& ordner, const QByteArray& text) {
    QFile f(QDir(ordner).filePath(QStringLiteral("antwort.txt")));
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// What the bridge was started with; empty when it never ran.
inline QString archivArgument(const QString& ordner) {
    QFile f(QDir(ordner).filePath(QStringLiteral("argument.txt")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace mivo::test
