#include "platform/os/ProcessList.h"

#include <QDir>
#include <QFile>

#ifdef _WIN32
#include <windows.h>
#include <tlhelp32.h>
#endif

namespace mivo::os {

namespace {
// The last part of a path written with either separator.
QString fileNameOf(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1).trimmed();
}
}  // namespace

QStringList runningProgramNames() {
    QStringList out;
#ifdef _WIN32
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return out;
    PROCESSENTRY32W entry;
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        out << QString::fromWCharArray(entry.szExeFile);
    CloseHandle(snapshot);
#else
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        pid.toLongLong(&number);
        if (!number)
            continue;
        QFile comm(proc.filePath(pid + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly))
            out << QString::fromUtf8(comm.readAll()).trimmed();
        // The first argument names the program file (under a compatibility layer the one it runs).
        QFile cmdline(proc.filePath(pid + QStringLiteral("/cmdline")));
        if (cmdline.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> args = cmdline.readAll().split('\0');
            for (int i = 0; i < std::min<qsizetype>(args.size(), 2); ++i)
                if (const QString name = fileNameOf(QString::fromLocal8Bit(args.at(i))); !name.isEmpty())
                    out << name;
        }
    }
#endif
    out.removeDuplicates();
    return out;
}

bool programRunning(const QString& fileName) {
    const QString wanted = fileName.trimmed();
    for (const QString& name : runningProgramNames())
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace mivo::os
