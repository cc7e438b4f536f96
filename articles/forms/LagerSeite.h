#pragma once

#include "articles/forms/ArtikelSeite.h"

class QTabWidget;

namespace mivo::articles {

class ContainerSeite;

// Page "Lager" of a laser part: the stock per place and the stock movements of the article,
// each a container of the stock subsystem (`lagerbestand`, `lagerbewegungen`) added on its
// first activation and reloaded on every one.
class LagerSeite : public ArtikelSeite {
    Q_OBJECT
public:
    LagerSeite(ArtikelSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    QTabWidget* seiten = nullptr;
    ContainerSeite* bestand() const { return inhalt_[0]; }
    ContainerSeite* bewegungen() const { return inhalt_[1]; }

private:
    void innenAktivieren(int i);
    ArtikelSeitenKontext& kontext_;
    ContainerSeite* inhalt_[2] = {nullptr, nullptr};
};

}  // namespace mivo::articles
