#pragma once

// A tenant for the vCard exchange: the address tables with the number list and the country
// table, the address form's state before a take-over, and files written as other programs do.
#include "frame/data/RecordAccess.h"
#include "platform/db/Cursor.h"
#include "tests/masters/MastersTenant.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace mivo::test {

class Vcards : public MastersTenant {
protected:
    void SetUp() override {
        MastersTenant::SetUp();
        createSchemaTables(*db, {"kommunikation", "isoland"});
        context->context().paths.cdefpath = programm.path();
    }
    // The address form's state before the take-over: a new address row and its empty numbers.
    std::unique_ptr<db::DataSession> neueAdresse() {
        auto s = session();
        s->openTable(QStringLiteral("adresse"), QStringLiteral("adresse"), db::OpenSpec::byKey(QStringLiteral("adr_nid"), -1));
        s->openTable(QStringLiteral("kommunikation"), QStringLiteral("kommunikation"),
                     db::OpenSpec::byKey(QStringLiteral("kom_nadrid"), -1));
        frame::neuer_datensatz(*s, QStringLiteral("adresse"), QStringLiteral("adr_nid"));
        return s;
    }
    QString datei(const QByteArray& inhalt, const QString& name = QStringLiteral("karte.vcf")) {
        const QString pfad = dateien.filePath(name);
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write(inhalt);
        return pfad;
    }
    void land(const QString& kuerzel, const QString& name) {
        insert(QStringLiteral("isoland"), QStringLiteral("iso_nid"), {{QStringLiteral("iso_ckz"), kuerzel}, {QStringLiteral("iso_cland"), name}});
    }
    static QString feld(db::DataSession& s, const char* name) {
        return s.cursor(QStringLiteral("adresse"))->value(QString::fromLatin1(name)).toString();
    }
    // The numbers taken over as "kind:value", in the order made.
    static QStringList nummern(db::DataSession& s) {
        QStringList out;
        db::Cursor& k = *s.cursor(QStringLiteral("kommunikation"));
        for (int r = 0; r < k.rowCount(); ++r)
            out << k.value(r, k.fieldIndex(QStringLiteral("kom_nart"))).toString() + u':' +
                       k.value(r, k.fieldIndex(QStringLiteral("kom_cwert"))).toString();
        return out;
    }
    static QByteArray lines(const QList<QByteArray>& l, const QByteArray& ende) { return l.join(ende); }
    // One card of the given version around the lines, CR LF as the versions have it.
    static QByteArray karte(const QByteArray& version, const QByteArray& zeilen) {
        return "BEGIN:VCARD\r\nVERSION:" + version + "\r\n" + zeilen + "\r\nEND:VCARD\r\n";
    }
    QStringList neueMeldungen(int vorher) const { return messages.shownTexts().mid(vorher); }

    QTemporaryDir programm, dateien;
};

}  // namespace mivo::test
