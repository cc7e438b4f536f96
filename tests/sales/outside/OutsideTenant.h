#pragma once

#include "frame/core/GlobalSettings.h"
#include "tests/sales/documents/editor/DocumentTenant.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTextStream>

namespace mivo::test {

// The sales document tenant with the tables the outside data reach (take-over records, tasks,
// communication rows) and a program folder of its own.
class OutsideTenant : public DocumentTenant {
protected:
    void SetUp() override {
        DocumentTenant::SetUp();
        createSchemaTables(*db, {"auftobit"});
    }

public:
    QString pfad(const QString& relativ) const { return QDir(folder.path()).filePath(relativ); }
    // A file with the text, its folders made.
    QString datei(const QString& relativ, const QByteArray& inhalt = "x") {
        const QString p = pfad(relativ);
        QDir().mkpath(QFileInfo(p).path());
        QFile f(p);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(inhalt);
        return p;
    }
    QString lesen(const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QString text(sales::SalesDocument& doc, const char* feld) { return doc.auftrag().value(s(feld)).toString(); }
};

}  // namespace mivo::test
