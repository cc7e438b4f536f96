/*
 * Matches time lines against a search text that may also read as a date.
 */
#include "sales/postcosting/Nachkalkergebnis.h"

#include <QRegularExpression>

namespace mivo::sales::postcosting {

QDate suchdatum(const QString& text) {
    static const QRegularExpression muster(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})$"));
    const QRegularExpressionMatch m = muster.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    int jahr = m.captured(3).toInt();
    // 49 becomes 2049, 50 becomes 1950.
    if (m.captured(3).size() == 2)
        jahr += jahr < 50 ? 2000 : 1900;
    // A day such as 31.02. passes the pattern but yields an invalid QDate.
    return QDate(jahr, m.captured(2).toInt(), m.captured(1).toInt());
}

// datum_ is parsed from text_, so text_ must stay declared first.
Suchfilter::Suchfilter(const QString& text) : text_(text.trimmed()), datum_(suchdatum(text_)) {}

bool Suchfilter::passt(const Zeitzeile& z) const {
    if (leer())
        return true;
    for (const QString* t : {&z.pos, &z.werker, &z.kostenstelle, &z.arbeitsschritt, &z.zgnr, &z.name, &z.vorname, &z.persnr, &z.lohCbez})
        if (t->contains(text_, Qt::CaseInsensitive))
            return true;
    if (!datum_.isValid())
        return false;
    return z.datum == datum_ || z.beginn.date() == datum_ || z.ende.date() == datum_;
}

}  // namespace mivo::sales::postcosting
