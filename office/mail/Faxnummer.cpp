#include "office/mail/Faxnummer.h"

#include "frame/core/GlobalSettings.h"
#include "frame/text/DialNumber.h"

#include <QRegularExpression>

namespace mivo::office::mail {

namespace {

// Only digits, "*" and "+".
QString reduziert(const QString& s) { return frame::ctrim(s).trimmed(); }

int ersteTrennung(const QString& s) {
    static const QRegularExpression trenner(QStringLiteral("[/)\\-]"));
    return int(s.indexOf(trenner));
}

}  // namespace

QString faxnummer(const QString& eingabe, bool mitNull) {
    const QString s = eingabe.trimmed();
    if (s.isEmpty())
        return {};
    QString land, vorwahl, nummer;
    if (s.startsWith(QLatin1Char('+')) || s.startsWith(QLatin1String("00"))) {
        // The country word ends at the first blank or "(": "+49(511)123456" is three parts.
        static const QRegularExpression landEnde(QStringLiteral("[ (]"));
        const int ende = int(s.indexOf(landEnde));
        land = ende < 0 ? s : s.left(ende);
        QString rest = ende < 0 ? QString() : s.mid(ende);
        rest.remove(QLatin1Char(' '));
        if (rest.isEmpty())
            return s;  // nothing to split: the number as typed
        const int t = ersteTrennung(rest);
        vorwahl = reduziert(t < 0 ? rest : rest.left(t));
        nummer = t < 0 ? QString() : rest.mid(t);
    } else {
        land = QStringLiteral("+49");
        static const QRegularExpression woerter(QStringLiteral("[ /)\\-]+"));
        QString text = s;
        if (s.split(woerter, Qt::SkipEmptyParts).size() <= 3) {
            vorwahl = s.split(woerter, Qt::SkipEmptyParts).value(0);
        } else {
            text.remove(QLatin1Char(' '));
            const int t = ersteTrennung(text);
            vorwahl = t < 0 ? text : text.left(t);
        }
        nummer = text.mid(vorwahl.size());
        vorwahl = reduziert(vorwahl);
        if (vorwahl.startsWith(QLatin1Char('0')))
            vorwahl.remove(0, 1);
    }
    if (mitNull)
        vorwahl.prepend(QLatin1Char('0'));
    return land + QStringLiteral(" (") + vorwahl + QStringLiteral(") ") + reduziert(nummer);
}

QString faxnummer(const QString& eingabe) {
    return faxnummer(eingabe, frame::getglobsetting(QStringLiteral("faxmit0"), QStringLiteral("0")).trimmed() == QLatin1String("1"));
}

}  // namespace mivo::office::mail
