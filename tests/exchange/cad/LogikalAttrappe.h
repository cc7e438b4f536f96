#pragma once
// A construction program that records what it is asked and answers as the case needs, and a
// small tenant per engine with the tables the sync and the report filing read and write.
#include "articles/costing/Konstruktionsprogramm.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace mivo::test {

// An Access file as the mdb-json stand-in of the fixtures reads it: the file with its header,
// the rows of table `articles` beside it.
inline void schreibeExport(const QString& datei, const QByteArray& zeilen = "{\"id\":1,\"nummer\":\"4711\"}\n") {
    QFile f(datei);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(QByteArray("\0\1\0\0Standard Jet DB\0", 20));
    f.close();
    QDir().mkpath(datei + QStringLiteral(".d"));
    QFile t(datei + QStringLiteral(".d/articles.jsonl"));
    t.open(QIODevice::WriteOnly | QIODevice::Truncate);
    t.write(zeilen);
}

class LogikalAttrappe : public articles::costing::Konstruktionsprogramm {
public:
    bool anmeldungGelingt = true;
    bool exportSchreibt = true;
    QString bericht;  // what getreport() names
    QStringList aufrufe;

    bool anmelden() override { return aufrufe << QStringLiteral("anmelden"), anmeldungGelingt; }
    qint64 poBegin(int art) override { return aufrufe << QStringLiteral("poBegin(%1)").arg(art), 7; }
    void poSetObjName(qint64, const QString&) override {}
    void poSetAdress(qint64, const QStringList&) override {}
    void poAddPosF(qint64, const QString&, const QString&, int, int) override {}
    void poSetStrParam(qint64, const QString&, const QString&) override {}
    void poExecute(qint64, int) override {}
    void poEnd(qint64 job) override { aufrufe << QStringLiteral("poEnd(%1)").arg(job); }
    void poSetObjDataF(qint64 job, const QString& datei) override {
        aufrufe << QStringLiteral("poSetObjDataF(%1, %2)").arg(job).arg(QFileInfo(datei).fileName());
    }
    void exportExecuteEx(qint64 job, int a, int b, const QString& datei) override {
        aufrufe << QStringLiteral("exportExecuteEx(%1, %2, %3, %4)").arg(job).arg(a).arg(b).arg(QFileInfo(datei).fileName());
        if (exportSchreibt)
            schreibeExport(datei, "{\"id\":2,\"nummer\":\"neu\"}\n");
    }
    QString getreport() override { return aufrufe << QStringLiteral("getreport"), bericht; }
};

// Registers the stand-in while it lives; `ohne` leaves the process without a program.
struct LogikalEingesetzt {
    explicit LogikalEingesetzt(bool mitProgramm = true) : programm(std::make_shared<LogikalAttrappe>()) {
        articles::costing::setKonstruktionsprogramm(mitProgramm ? programm : nullptr);
    }
    ~LogikalEingesetzt() { articles::costing::setKonstruktionsprogramm(nullptr); }
    std::shared_ptr<LogikalAttrappe> programm;
};


}  // namespace mivo::test
