#include "office/mail/MailNachricht.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTextDocument>

namespace mivo::office::mail {

bool istHtml(const QString& text) { return text.contains(QLatin1String("<html"), Qt::CaseInsensitive); }

QString htmlAlsText(const QString& html) {
    QTextDocument d;
    d.setHtml(html);
    return d.toPlainText();
}

QStringList adressen(const QString& empfaenger) {
    static const QRegularExpression trenner(QStringLiteral("[;,]"));
    QStringList out;
    for (const QString& a : empfaenger.split(trenner, Qt::SkipEmptyParts))
        if (!a.trimmed().isEmpty())
            out << a.trimmed();
    return out;
}

QString adressFehler(const QString& empfaenger) {
    if (empfaenger.contains(QLatin1Char('\r')) || empfaenger.contains(QLatin1Char('\n')))
        return QStringLiteral("Die Empfängeradresse enthält einen Zeilenumbruch; die Mail wird nicht versandt.");
    const QStringList liste = adressen(empfaenger);
    if (liste.isEmpty())
        return QStringLiteral("Keine Empfängeradresse angegeben.");
    // local@domain without blanks, angle brackets or quotes: what the server receives as it stands
    static const QRegularExpression form(QStringLiteral(R"(^[^\s<>"@]+@[^\s<>"@]+$)"));
    for (const QString& a : liste)
        if (!form.match(a).hasMatch())
            return QStringLiteral("Die Empfängeradresse \"%1\" ist ungültig.").arg(a);
    return {};
}

QStringList vorhandeneAnhaenge(const QStringList& anhaenge, QStringList& hinweise) {
    QStringList out;
    for (const QString& roh : anhaenge) {
        const QString pfad = roh.trimmed();
        if (pfad.isEmpty())
            continue;
        if (QFileInfo(pfad).isFile())
            out << pfad;
        else
            hinweise << QStringLiteral("Datei %1 nicht gefunden").arg(pfad);
    }
    return out;
}

}  // namespace mivo::office::mail
