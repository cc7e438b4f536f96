#pragma once

#include "time/devices/Stempel.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace mivo::time::devices {

// One time terminal of the table `datafox`.
struct Terminal {
    qint64 id = 0;
    QString bezeichnung, ort, ip;
    int port = 0;
    int timeout = 0;
    int typ = 0;
    bool zutritt = false;
};

// One person allowed to book: personnel number, name, both badges and the access model.
struct Ausweis {
    qint64 person = 0;
    QString personalnummer, name, karte, karte2;
    qint64 zutrittsmodell = 0;
};

// One weekday window of an access model.
struct Zutrittsfenster {
    int wochentag = 0;
    QString von, bis;
};
struct Zutrittsmodell {
    qint64 id = 0;
    QString bezeichnung;
    qint64 terminal = 0;  // zum_ndafid
    std::vector<Zutrittsfenster> fenster;
};

// What goes to one terminal in one synchronisation.
struct Terminaldaten {
    Terminal terminal;
    std::vector<Ausweis> ausweise;
    std::vector<Zutrittsmodell> modelle;
};

// The link to the time terminals. The device protocol lives in the maker's library; an adapter
// for it registers itself, the default one refuses.
class TerminalDevice {
public:
    virtual ~TerminalDevice() = default;
    // False when no device library stands behind the adapter.
    virtual bool verfuegbar() const { return true; }
    // Sends the master data; false with the German reason.
    virtual bool senden(const Terminaldaten& daten, QString& fehler) = 0;
    // The stamps the terminal holds since the last call; nullopt with the reason.
    virtual std::optional<std::vector<Stempel>> abholen(const Terminal& terminal, QString& fehler) = 0;
};

inline const char* const kDatafoxNichtVerfuegbar = "DataFox-Anbindung nicht verfügbar";

// Refuses everything with kDatafoxNichtVerfuegbar.
class KeinTerminalgeraet final : public TerminalDevice {
public:
    bool verfuegbar() const override { return false; }
    bool senden(const Terminaldaten&, QString& fehler) override;
    std::optional<std::vector<Stempel>> abholen(const Terminal&, QString& fehler) override;
};

// Keeps what it is sent, in order, and hands back the stamps queued per terminal id.
class AufzeichnendesTerminalgeraet final : public TerminalDevice {
public:
    bool senden(const Terminaldaten& daten, QString& fehler) override;
    std::optional<std::vector<Stempel>> abholen(const Terminal& terminal, QString& fehler) override;

    std::vector<Terminaldaten> gesendet;
    std::vector<std::pair<qint64, Stempel>> bereit;  // terminal id, stamp
    std::vector<qint64> abgeholt;                   // the terminal ids asked, in order
};

// The registered device; the default one when none is.
TerminalDevice& terminalDevice();
// Registers the device (null: back to the default).
void setTerminalDevice(std::unique_ptr<TerminalDevice> geraet);

}  // namespace mivo::time::devices
