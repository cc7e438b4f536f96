#pragma once

// The built program in a scratch program folder with its own home, as a user would start it.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace mivo::test {


inline QString binaryDir() {
    const QString fromEnvironment = qEnvironmentVariable("MIVO_TEST_BINARY_DIR");
    return fromEnvironment.isEmpty() ? QStringLiteral(MIVO_DEFAULT_BINARY_DIR) : fromEnvironment;
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

struct Outcome {
    bool finished = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QString errors;  // standard error
};

// A program folder with the built program and its menu table, a tenant `daten` in it, and a home
// of its own (settings, logs, temporary files), so that no case sees another's traces.
class Installation {
public:
    Installation() : root_(QDir(binaryDir()).filePath(QStringLiteral("tests/app/lauf-XXXXXX"))) {}

    bool setUp() {
        if (!root_.isValid())
            return false;
        for (const char* folder : {"programm/menu", "home", "tmp", "run"})
            QDir().mkpath(root_.filePath(QString::fromLatin1(folder)));
        QFile::setPermissions(root_.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString built = QDir(binaryDir()).filePath(QStringLiteral("app/mivo"));
        // The program finds its folder from its own file: a link would lead back to the build.
        bool placed = false;
#ifdef Q_OS_UNIX
        placed = ::link(QFile::encodeName(built).constData(), QFile::encodeName(program()).constData()) == 0;
#endif
        if (!placed && !QFile::copy(built, program()))
            return false;
        for (const char* table : {"menu/tb_menu.csv", "menu/menubaum.csv", "menu/ausdrucke.csv"})
            if (!QFile::copy(QDir(binaryDir()).filePath(QStringLiteral("app/") + QLatin1String(table)),
                             programFolder().filePath(QLatin1String(table))))
                return false;
        return true;
    }

    QDir programFolder() const { return QDir(root_.filePath(QStringLiteral("programm"))); }
    QString program() const { return programFolder().filePath(QStringLiteral("mivo")); }
    QDir tenant() const { return QDir(programFolder().filePath(QStringLiteral("daten"))); }
    QDir home() const { return QDir(root_.filePath(QStringLiteral("home"))); }
    QString scratch(const QString& name) const { return root_.filePath(name); }

    Outcome run(const QStringList& arguments = {}) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home().path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home().filePath(QStringLiteral(".local/share")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home().filePath(QStringLiteral(".config")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home().filePath(QStringLiteral(".cache")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root_.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("TMPDIR"), root_.filePath(QStringLiteral("tmp")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("MIVO_NONINTERACTIVE"), QStringLiteral("1"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(root_.path());
        process.start(program(), arguments);
        Outcome result;
        result.finished = process.waitForFinished(60000);
        if (!result.finished) {
            process.kill();
            process.waitForFinished(5000);
        }
        result.status = process.exitStatus();
        result.code = process.exitCode();
        result.errors = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    // Name and checksum of every file of the tenant folder.
    QMap<QString, QByteArray> tenantChecksums() const {
        QMap<QString, QByteArray> sums;
        for (const QString& name : tenant().entryList(QDir::Files | QDir::Hidden)) {
            QFile f(tenant().filePath(name));
            QCryptographicHash hash(QCryptographicHash::Sha256);
            if (f.open(QIODevice::ReadOnly) && hash.addData(&f))
                sums.insert(name, hash.result().toHex());
        }
        return sums;
    }

private:
    QTemporaryDir root_;
};

// A message as the program without dialogs prints it ("Meldung (<title>): <text>"), in German.
inline bool hasGermanMessage(const QString& errors) {
    static const QRegularExpression message(
        QStringLiteral("^Meldung \\([^)\\n]*\\): .*\\b(der|die|das|nicht|kann|wird|ist|bitte|keine)\\b"),
        QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    return message.match(errors).hasMatch();
}

}  // namespace mivo::test
