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

class LogisyncTenant {
public:
    static db::Database& fuer(db::Engine engine) {
        auto& slot = alle()[engine];
        if (!slot)
            slot.reset(new LogisyncTenant(engine));
        for (const char* name : tabellen())
            slot->db_->exec(QStringLiteral("DELETE FROM %1").arg(db::Database::quote(QString::fromLatin1(name))));
        return *slot->db_;
    }

private:
    static std::map<db::Engine, std::unique_ptr<LogisyncTenant>>& alle() {
        static std::map<db::Engine, std::unique_ptr<LogisyncTenant>> t;
        return t;
    }
    struct Ende : ::testing::Environment {
        void TearDown() override { alle().clear(); }
    };
    static inline const bool registriert = (::testing::AddGlobalTestEnvironment(new Ende), true);
    static std::vector<const char*> tabellen() { return {"stugrp", "auftrag", "aufgaben", "preisklassen", "ntabelle", "histuser", "loeschprotokoll", "columnsort"}; }
    explicit LogisyncTenant(db::Engine engine) : scratch_(engine) {
        (void)registriert;
        db_ = scratch_.connect();
        QStringList namen;
        for (const char* name : tabellen())
            namen << QString::fromLatin1(name);
        createSchemaTables(*db_, namen);
    }
    ScratchDatabase scratch_;
    std::unique_ptr<db::Database> db_;
};

}  // namespace mivo::test
