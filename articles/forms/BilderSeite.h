#pragma once

#include "articles/forms/ArtikelSeite.h"
#include "platform/os/PathMapper.h"

#include <functional>

class QLabel;
class QTableWidget;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::articles {

// "Bilder": the article's picture files (`artikelbilder`, the path as chosen, the file not
// copied) with the current one shown large, and an icon and a thumbnail in the extension row.
// Rows stay in the form's buffer until it saves.
class BilderSeite : public ArtikelSeite {
    Q_OBJECT
public:
    BilderSeite(ArtikelSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    void auffrischen() override;

    void hinzufuegen(const QString& datei);
    void loeschen();
    void ShowPicture();
    // The icon or thumbnail ("arz_micon", "arz_mthumb"): a picture file, or none.
    void SetPicture(const QString& feld, const QString& datei);
    void DeletePicture(const QString& feld);

    // The picture-file dialog; an empty text when cancelled.
    std::function<QString()> dateiWaehlen;
    os::PathMapper pfade;

    QTableWidget* liste = nullptr;
    QLabel* bild = nullptr;
    QLabel *icon = nullptr, *thumb = nullptr;

private:
    void listeAufbauen(int zeile);
    void zusatzZeigen();
    ArtikelSeitenKontext& kontext_;
};

}  // namespace mivo::articles
