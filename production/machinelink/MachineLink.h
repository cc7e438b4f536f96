#pragma once

#include "time/devices/Stempel.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace mivo::production::machinelink {

// One position of an order as the machine's production system gets it.
struct Maschinenposition {
    qint64 id = 0;
    QString position;
    QString bezeichnung;
    QString materialcode;  // art_cbystronic
    QString menge;         // as stored, point decimal
};

struct Maschinenauftrag {
    qint64 id = 0;
    QString nummer;
    QDate liefertermin;
    std::vector<Maschinenposition> positionen;
};

// Which of the maker's interfaces an order list goes to.
enum class Schnittstelle {
    Produktion,      // `bystronic`: the production system
    Fertigungsleit,  // `bystronic_pmc`: the production management
    Altschnittstelle // `import_bystronic`: the older interface ("pmcbysoft" = "1")
};

// The link to the laser machine maker's systems. Their file formats and libraries are the
// maker's; an adapter for them registers itself, the default one refuses.
class MachineLink {
public:
    virtual ~MachineLink() = default;
    virtual bool verfuegbar() const { return true; }
    // Hands the orders over; false with the German reason.
    virtual bool senden(Schnittstelle ziel, const std::vector<Maschinenauftrag>& auftraege, QString& fehler) = 0;
    // The stamps the machine data hold since the last call; nullopt with the reason.
    virtual std::optional<std::vector<time::devices::Stempel>> maschinendaten(QString& fehler) = 0;
};

inline const char* const kMaschinenanbindungNichtVerfuegbar = "Maschinenanbindung nicht verfügbar";

class KeineMaschinenanbindung final : public MachineLink {
public:
    bool verfuegbar() const override { return false; }
    bool senden(Schnittstelle, const std::vector<Maschinenauftrag>&, QString& fehler) override;
    std::optional<std::vector<time::devices::Stempel>> maschinendaten(QString& fehler) override;
};

// Keeps every hand-over in order and hands back the stamps queued in `bereit` once.
class AufzeichnendeMaschinenanbindung final : public MachineLink {
public:
    bool senden(Schnittstelle ziel, const std::vector<Maschinenauftrag>& auftraege, QString& fehler) override;
    std::optional<std::vector<time::devices::Stempel>> maschinendaten(QString& fehler) override;

    std::vector<std::pair<Schnittstelle, std::vector<Maschinenauftrag>>> gesendet;
    std::vector<time::devices::Stempel> bereit;
};

MachineLink& machineLink();
// Registers the link (null: back to the default).
void setMachineLink(std::unique_ptr<MachineLink> link);

}  // namespace mivo::production::machinelink
