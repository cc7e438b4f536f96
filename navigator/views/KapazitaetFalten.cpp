#include "navigator/views/KapazitaetFalten.h"

#include <QRegularExpression>

namespace mivo::navigator::views {

namespace {
const QString kSchema = QStringLiteral("Tessavorn:");
bool imBereich(qint64 gruppe) { return gruppe >= 1 && gruppe <= 100; }
}  // namespace

void Kapazitaetsfalten::kapadetails(qint64 gruppe) {
    if (!imBereich(gruppe))
        return;
    if (!gruppen_.remove(gruppe))
        gruppen_.insert(gruppe);
}

void Kapazitaetsfalten::kapadetails2(qint64 gruppe, qint64 person) {
    if (!imBereich(gruppe))
        return;
    const auto paar = std::make_pair(gruppe, person);
    if (!paare_.remove(paar))
        paare_.insert(paar);
}

bool Kapazitaetsfalten::offen(qint64 gruppe) const { return imBereich(gruppe) && gruppen_.contains(gruppe); }

bool Kapazitaetsfalten::offen(qint64 gruppe, qint64 person) const {
    return imBereich(gruppe) && paare_.contains(std::make_pair(gruppe, person));
}

QString gruppenLink(qint64 gruppe) { return kSchema + QStringLiteral("kapadetails(%1)").arg(gruppe); }
QString werkerLink(qint64 gruppe, qint64 person) { return kSchema + QStringLiteral("kapadetails2(%1,%2)").arg(gruppe).arg(person); }
QString positionsLink(qint64 position) { return kSchema + QStringLiteral("position(%1)").arg(position); }

std::optional<Seitenaktion> seitenaktion(const QString& ziel) {
    if (!ziel.startsWith(kSchema, Qt::CaseInsensitive))
        return std::nullopt;
    // Ids of at most nine digits: a longer or signed number names no entry.
    static const QRegularExpression form(QStringLiteral("^\\s*(kapadetails2|kapadetails|position)\\((\\d{1,9})(?:,(\\d{1,9}))?\\)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(ziel.mid(kSchema.size()));
    if (!m.hasMatch())
        return std::nullopt;
    const QString name = m.captured(1).toLower();
    const bool zwei = !m.captured(3).isEmpty();
    Seitenaktion s;
    s.a = m.captured(2).toLongLong();
    if (name == u"kapadetails2") {
        if (!zwei)
            return std::nullopt;
        s.art = Seitenaktion::Werker;
        s.b = m.captured(3).toLongLong();
    } else {
        if (zwei)
            return std::nullopt;
        s.art = name == u"position" ? Seitenaktion::Position : Seitenaktion::Gruppe;
    }
    return s;
}

}  // namespace mivo::navigator::views
