/*
 * Pure string conversions around one reduced number: waehlbar produces it, and calltoAdresse and
 * geraetNummer take it and put the trimmed outside-line prefix in front.
 */
#include "office/documents/Waehlnummer.h"

#include "frame/text/DialNumber.h"

namespace mivo::office::documents {

QString waehlbar(const QString& nummer) { return frame::ctrim(nummer).trimmed(); }

std::optional<QString> calltoAdresse(const QString& n, const QString& vornummer) {
    QString international;
    if (n.startsWith(u'+'))
        international = n;
    else if (n.startsWith(QStringLiteral("00")))
        international = u'+' + n.mid(2);
    else if (n.startsWith(u'0'))
        international = QStringLiteral("+49") + n.mid(1);
    else
        return std::nullopt;
    return QStringLiteral("callto:") + vornummer.trimmed() + international;
}

QString geraetNummer(const QString& reduziert, const QString& vornummer) {
    QString n = reduziert;
    n.replace(u'+', QStringLiteral("00"));
    // "+4930123" is "004930123" here and becomes "030123"; a number with another country code
    // keeps its "00".
    if (n.startsWith(QStringLiteral("0049")))
        n = u'0' + n.mid(4);
    return vornummer.trimmed() + n;
}

}  // namespace mivo::office::documents
