#pragma once
// The peak resident memory of this process since the last reset, so that a reader's test
// can show its memory stays bounded on a large file (Linux: clear_refs 5 resets the peak).
#include <QFile>
#include <QString>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace mivo::test {

// Memory freed before is given back first, so that a read cannot hide its peak in it.
inline void spitzeZuruecksetzen() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// In bytes; 0 where the system does not tell.
inline qint64 spitzenspeicher() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith("VmHWM:"))
            return zeile.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

}  // namespace mivo::test
