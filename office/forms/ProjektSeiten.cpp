#include "office/forms/ProjektSeiten.h"

#include "office/forms/ProjektAktivitaetenSeite.h"
#include "office/forms/ProjektDokumenteSeite.h"
#include "office/forms/ProjektKalkulationenSeite.h"
#include "office/forms/ProjektNachkalkSeite.h"
#include "office/forms/ProjektSeite.h"

#include <QLabel>
#include <QVBoxLayout>

#include <array>

namespace mivo::office::forms {

namespace {

constexpr std::array<const char*, kSeitenAnzahl> kTitel{
    "Daten",       "Kategorien", "Unterprojekte",   "Texte",         "Zahlungsbedingungen", "Aktivitäten",
    "Angebote/Rechnungen", "Dokumente", "Nachkalkulation", "Kalkulationen", "Bestellungen",        "Notizen",
};

// A page whose editor is not part of this program yet: it says so and touches no buffer.
class FehlendeSeite : public ProjektSeite {
public:
    FehlendeSeite(int nr, projekte::Projekt& projekt, QWidget* parent) : ProjektSeite(projekt, parent) {
        auto* l = new QVBoxLayout(this);
        auto* text = new QLabel(QStringLiteral("Die Seite \"%1\" ist nicht verfügbar.").arg(seitenTitel(nr)), this);
        text->setObjectName(QStringLiteral("nichtverfuegbar"));
        text->setAlignment(Qt::AlignCenter);
        l->addWidget(text);
    }
};

}  // namespace

QString seitenTitel(int nr) {
    return nr >= 1 && nr <= kSeitenAnzahl ? QString::fromUtf8(kTitel[std::size_t(nr - 1)]) : QString();
}

std::unique_ptr<ProjektSeite> erzeugeSeite(int nr, projekte::Projekt& projekt, QWidget* parent) {
    switch (nr) {
    // Each built page replaces its line here, e.g.
    // case 1: return std::make_unique<ProjektDatenSeite>(projekt, parent);
    case 6: return std::make_unique<ProjektAktivitaetenSeite>(projekt, parent);
    case 8: return std::make_unique<ProjektDokumenteSeite>(projekt, parent);
    case 9: return std::make_unique<ProjektNachkalkSeite>(projekt, parent);
    case 10: return std::make_unique<ProjektKalkulationenSeite>(projekt, parent);
    default:
        return std::make_unique<FehlendeSeite>(nr, projekt, parent);
    }
}

QWidget* erzeugeKopfaktionen(projekte::Projekt&, QWidget* parent) {
    auto* text = new QLabel(QStringLiteral("Fix, Drucken, Bestellungen, Material und Wiedervorlage sind nicht verfügbar."), parent);
    text->setObjectName(QStringLiteral("kopfaktionen"));
    text->setWordWrap(true);
    text->setMaximumWidth(220);
    return text;
}

}  // namespace mivo::office::forms
