#include "ui/main/lists/AddressVcard.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

namespace mivo::lists {

namespace A = mivo::fields::adresse;

namespace {
// Text values escape the characters vCard gives a meaning of their own.
QString esc(const QVariant& v) {
    QString s = v.toString().trimmed();
    s.replace(u'\\', QStringLiteral("\\\\")).replace(u',', QStringLiteral("\\,")).replace(u';', QStringLiteral("\\;"));
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\\n")).replace(u'\n', QStringLiteral("\\n"));
    return s;
}
}

QString addressVcard(db::Database& db, qint64 addressId) {
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", A::adr_cname,
                                      A::adr_cvname, A::adr_ctitel, A::adr_cfirma, A::adr_cstrasse, A::adr_cplz, A::adr_cort,
                                      A::adr_cland, A::adr_ctel1, A::adr_ctel2, A::adr_ctel3, A::adr_cmail, A::kTable, A::adr_nid)
                              .arg(db.falseLiteral()),
                          {addressId});
    if (!q.next())
        return {};
    const QString name = esc(q.value(0)), first = esc(q.value(1)), firm = esc(q.value(3));
    QString full = (first + u' ' + name).trimmed();
    if (full.isEmpty())
        full = firm;
    QStringList lines{QStringLiteral("BEGIN:VCARD"), QStringLiteral("VERSION:3.0"),
                      QStringLiteral("N:%1;%2;;%3;").arg(name, first, esc(q.value(2))), QStringLiteral("FN:") + full};
    if (!firm.isEmpty())
        lines << QStringLiteral("ORG:") + firm;
    lines << QStringLiteral("ADR;TYPE=WORK:;;%1;%2;;%3;%4").arg(esc(q.value(4)), esc(q.value(6)), esc(q.value(5)), esc(q.value(7)));
    const char* phoneKinds[] = {"WORK,VOICE", "HOME,VOICE", "CELL"};
    for (int i = 0; i < 3; ++i)
        if (const QString tel = esc(q.value(8 + i)); !tel.isEmpty())
            lines << QStringLiteral("TEL;TYPE=%1:%2").arg(QString::fromLatin1(phoneKinds[i]), tel);
    if (const QString mail = esc(q.value(11)); !mail.isEmpty())
        lines << QStringLiteral("EMAIL;TYPE=INTERNET:") + mail;
    lines << QStringLiteral("END:VCARD");
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QStringList writeAddressVcards(db::Database& db, const std::vector<qint64>& ids, const QString& folder) {
    QStringList paths;
    QDir().mkpath(folder);
    for (qint64 id : ids) {
        const QString card = addressVcard(db, id);
        if (card.isEmpty())
            continue;
        const QString path = QDir(folder).filePath(QStringLiteral("%1.vcf").arg(id));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            continue;
        f.write(card.toUtf8());
        paths << path;
    }
    return paths;
}

}  // namespace mivo::lists
